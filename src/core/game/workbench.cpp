// SPDX-License-Identifier: MIT
#include "core/game/workbench.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/base/encoding.h"
#include "core/base/platform_error.h"
#include "core/files/path_style.h"
#include "core/files/paths.h"
#include "core/files/probe.h"
#include "core/files/replace.h"
#include "core/formats/list_files.h"
#include "core/formats/report.h"
#include "core/game/carry_over.h"
#include "core/game/working_folder.h"
#include "core/texts/catalogue.h"

namespace tarnix {
namespace {

// The text without the line ends at its end.
std::string_view TrimLineEnds(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// How a command waits for a folder that another process works in: it asks
// for the folder again every kFolderRetry, processing the window's messages
// between, says that it waits once kFolderWaitTold has passed, and gives up
// after kFolderPatience. The time is counted in the patience each attempt
// was given.
constexpr std::chrono::milliseconds kFolderRetry{100};
constexpr std::chrono::milliseconds kFolderWaitTold{1000};
constexpr std::chrono::milliseconds kFolderPatience{5 * 60 * 1000};

// Lists read to be shown, which the windows take a line at a time, keep the
// start of every second line only; the lists a command reads to work on
// keep every line's.
constexpr LineStarts kShownStarts = LineStarts::EverySecondLine;

// Raises a flag (reading a report header, waiting for a folder) for a scope;
// lowered however the scope ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Word `index` of a list line, split at blanks and tabs, as a view into the
// line. GetWord trims the line of blanks before it splits it, and a word
// holds no blank, so neither the line nor the word needs a TrimCopy of its
// own.
TextView Word(TextView line, uint8_t index) { return GetWordView(Blanks, line, index); }

// Makes every folder of the path (MakePath); whether the folder it names
// is new: it was not there before, and is now.
bool MakeNewPath(FileSystem& fs, const std::string& folder) {
  const bool there = fs.FolderExists(folder);
  (void)MakePath(fs, folder);
  return !there && fs.FolderExists(folder);
}

}  // namespace

Workbench::Workbench(WorkbenchServices services, Language language)
    : services_(services), language_(language) {}

void Workbench::Show(TextId message, std::initializer_list<std::string_view> values) {
  services_.notifier.ShowMessage(Message(message, language_, values));
}

std::string Workbench::InWorkingFolder(std::string_view name) const {
  return InFolder(workingFolder_, name);
}

OpenDialogSettings Workbench::DialogSettings() const {
  // Descriptions and patterns alternate, the first entry selected; a name
  // typed without an extension gets "TXT".
  const Text filter =
      Utf8ToCp1251(Fill("%1|*.REP|%2|*.TXT|%3|*.*", {Say(TextId::DialogReports, language_),
                                                     Say(TextId::DialogTextFiles, language_),
                                                     Say(TextId::DialogAllFiles, language_)}));
  return {filter, Text("TXT"), dialogFolder_};
}

std::unique_ptr<FolderLock> Workbench::LockAndRepairFolder(std::string_view folder,
                                                           Status* unfinished) {
  if (HoldsFolder(folder)) return nullptr;
  FileSystem& fs = services_.fs;
  LetFoldersGo();
  std::unique_ptr<FolderLock> lock = WaitForFolder(folder);
  // A group that a killed program left half done and that cannot be put
  // right now would show a mix of old and new lists.
  if (Status failure = FinishInterruptedWrites(fs, folder); !failure.ok()) {
    if (unfinished == nullptr) throw PlatformError(CannotCreateFile, failure);
    *unfinished = std::move(failure);
  }
  if (!holdFolders_) return lock;
  held_.push_back({std::string(folder), std::move(lock)});
  return nullptr;
}

std::unique_ptr<FolderLock> Workbench::WaitForFolder(std::string_view folder) {
  std::chrono::milliseconds waited{0};
  bool told = false;
  for (;;) {
    Result<std::unique_ptr<FolderLock>> lock = services_.fs.LockFolder(folder, kFolderRetry);
    if (lock) return std::move(*lock);
    waited += kFolderRetry;
    if (waited >= kFolderPatience || givingUp_) throw PlatformError(FolderInUse, lock.status());
    if (!told && waited >= kFolderWaitTold) {
      told = true;
      services_.notifier.TellWaiting(folder);
    }
    FlagScope scope(waiting_);
    services_.events.ProcessMessages();
  }
}

bool Workbench::HoldsFolder(std::string_view folder) const {
  for (const HeldFolder& held : held_) {
    if (held.folder == folder) return true;
  }
  return false;
}

void Workbench::ReadListsFromDisk() {
  // Read under a hold that has lasted since: nobody else has changed them.
  if (HoldsFolder(workingFolder_)) return;
  ReadWorkingLists();
}

void Workbench::ReadWorkingLists(LineStarts starts) {
  NoteShownFiles();
  FolderLists lists = ReadFolderLists(services_.fs, workingFolder_, starts);
  left_ = std::move(lists.left);
  orders_ = std::move(lists.orders);
  DropKindsThatDoNotFit();
}

void Workbench::NoteShownFiles() { shownStamps_ = StampsOf(services_.fs, workingFolder_); }

bool Workbench::FilesChanged() { return StampsOf(services_.fs, workingFolder_) != shownStamps_; }

bool Workbench::FollowFiles() {
  if (Busy() || !FilesChanged()) return false;
  FileSystem& fs = services_.fs;
  try {
    const auto lock = LockAndRepairFolder(workingFolder_);
    leftKinds_.clear();
    ReadWorkingLists(kShownStarts);
    if (FolderInfo info = ReadFolderInfo(fs, workingFolder_); info.marked) {
      infoLine_ = info.Line();
      infoGame_ = std::move(info.game);
      infoTurn_ = std::move(info.turn);
    }
  } catch (...) {
    ReadListsAfterFailure();
    throw;
  }
  return true;
}

void Workbench::DropKindsThatDoNotFit() {
  if (leftKinds_.size() != left_.Count()) leftKinds_.clear();
}

void Workbench::Save(std::span<const ListSave> saves, const std::optional<InfoFileWrite>& info) {
  std::vector<std::string> paths;
  std::vector<ListFile> lists;
  paths.reserve(saves.size());
  for (const ListSave& save : saves) paths.push_back(InWorkingFolder(save.name));
  for (size_t i = 0; i < saves.size(); ++i) {
    lists.push_back({paths[i], saves[i].lines, saves[i].keepOldAs, saves[i].lineEndAfterLast});
  }
  // The info file first: it is the last to take its place.
  std::vector<FileWrite> ahead;
  if (info) ahead.push_back({info->path, info->bytes});
  const GroupFolder kind = info && info->marks ? GroupFolder::MarkedByFirstFile : GroupFolder::Any;
  if (const Status failed = ReplaceLineGroup(services_.fs, ahead, lists, kind); !failed.ok()) {
    const bool ini = info && failed.path() == info->path;
    throw PlatformError(ini ? UnableToWriteTo : CannotCreateFile, failed);
  }
  for (const ListSave& save : saves) {
    if (save.shown != nullptr) *save.shown = std::move(*save.lines);
  }
  NoteShownFiles();
}

bool Workbench::Start(std::string_view executablePath, std::string_view dialogFolder) {
  FileSystem& fs = services_.fs;
  const PathStyle style = fs.Style();
  programFolder_ = FolderPart(style, executablePath);
  executableName_ = std::string(executablePath.substr(programFolder_.size()));
  if (!programFolder_.empty()) programFolder_ = WithTrailingSeparator(style, programFolder_);
  workingFolder_ = programFolder_;
  folderListCurrent_ = workingFolder_;
  folderHighlighted_ = true;
  services_.random.Seed();
  infoLine_.clear();
  infoGame_.clear();
  infoTurn_.clear();
  dialogFolder_ = dialogFolder.empty() ? programFolder_ : std::string(dialogFolder);
  reportFolderKnown_ = false;
  if (const Result<std::string> note =
          fs.ReadWhole(InFolder(programFolder_, ReportFolderFileName))) {
    const std::string noted(TrimLineEnds(*note));
    if (!noted.empty() && fs.FolderExists(noted)) {
      dialogFolder_ = noted;
      reportFolderKnown_ = true;
    }
  }
  {
    const auto lock = LockAndRepairFolder(programFolder_);
    // Each list is shown once it is read: a list file that cannot be read
    // leaves the lists read before it.
    leftKinds_.clear();
    NoteShownFiles();
    left_ = ReadListFile(fs, InWorkingFolder(LeftFileName), kShownStarts);
    orders_ = ReadListFile(fs, InWorkingFolder(OrdersFileName), kShownStarts);
  }
  if (!CanWriteTo(fs, programFolder_)) {
    Show(TextId::MsgReadOnlyDisk);
    return false;
  }
  return true;
}

CommandResult Workbench::Import() {
  if (Busy()) return CommandResult::Busy;
  const std::optional<std::string> chosen = services_.chooser.ChooseFile(DialogSettings());
  if (!chosen) return CommandResult::Nothing;
  return ImportFile(*chosen);
}

void Workbench::RememberReportFolder(std::string_view path) {
  std::string folder = FolderPart(services_.fs.Style(), path);
  if (folder.empty()) return;
  reportFolderKnown_ = true;
  if (folder == dialogFolder_) return;
  dialogFolder_ = std::move(folder);
  (void)ReplaceWholeFile(services_.fs, InFolder(programFolder_, ReportFolderFileName),
                         dialogFolder_ + "\n");
}

CommandResult Workbench::ImportFile(std::string_view path) {
  if (Busy()) return CommandResult::Busy;
  // A fresh piece of work: the lists, which may be large, are let go at once,
  // and so is a folder held since a command before. Should the import stop,
  // the lists are shown again as the files hold them.
  LetFoldersGo();
  left_.Clear();
  orders_.Clear();
  leftKinds_.clear();
  try {
    ImportedTypes imported = ReadImportedTypes(path);
    if (imported.changed) {
      // What was read may be part old, part new: nothing is made or written.
      lastImport_.emplace();
      lastImport_->kind = ImportOutcome::Kind::FileChanged;
      Show(TextId::MsgFileChanged, {path});
      ReadListsAfterFailure();
      return CommandResult::Refused;
    }
    if (imported.misfit) {
      // A name that the lists cannot hold: nothing is made or written.
      lastImport_.emplace();
      lastImport_->kind = ImportOutcome::Kind::NotInCp1251;
      lastImport_->misfitLine = imported.misfit->line;
      Show(TextId::MsgNotInCp1251,
           {std::to_string(imported.misfit->line), Cp1251ToUtf8(imported.misfit->text)});
      ReadListsAfterFailure();
      return CommandResult::Refused;
    }
    if (!SaveImport(imported)) {
      ReadListsAfterFailure();
      return CommandResult::Refused;
    }
    RememberReportFolder(path);
    return imported.result;
  } catch (...) {
    ReadListsAfterFailure();
    throw;
  }
}

Workbench::ImportedTypes Workbench::ReadImportedTypes(std::string_view path) {
  FileSystem& fs = services_.fs;
  ImportedTypes imported;
  if (UpperCopy(AsText(ExtensionOf(fs.Style(), path))) == ".REP") {
    // The report is read a part at a time; only its head and its table's
    // names are kept.
    ReportScan scan = ScanReportFile(fs, path);
    if (scan.changed) {
      imported.changed = true;
      return imported;
    }
    if (!scan.head.Empty()) {
      imported.header = ReadAcceptedHeader(scan, imported.misfit);
      // The game name's line comes before the table's.
      if (!imported.misfit) imported.misfit = std::move(scan.misfit);
      if (imported.misfit) return imported;
      if (!imported.header) {
        Show(TextId::MsgNotAReport);
        imported.result = CommandResult::Refused;
      }
    }
    imported.left = std::move(scan.names);
  } else {
    bool changed = false;
    imported.left = LoadLines(fs, path, changed);
    if (changed) {
      imported.changed = true;
      return imported;
    }
    imported.misfit = TakeListNames(imported.left);
    if (imported.misfit) return imported;
  }
  if (imported.header) imported.carryOver = CarryFromEarlierTurn(*imported.header, imported);
  return imported;
}

std::optional<CarryOver> Workbench::CarryFromEarlierTurn(const ReportHeader& header,
                                                         ImportedTypes& imported) {
  FileSystem& fs = services_.fs;
  std::optional<std::string> earlier =
      FindEarlierTurnFolder(fs, programFolder_, header.GameName, header.TurnNo);
  if (!earlier) return std::nullopt;
  // The earlier lists as its last command left them, read under its lock. A
  // list that cannot be read (or put right) does not stop this turn: what
  // it knows is not carried, and the import says so.
  EarlierLists lists;
  {
    Status unfinished;
    const auto lock = LockAndRepairFolder(*earlier, &unfinished);
    if (!unfinished.ok()) {
      lists.unreadable = unfinished.path();
    } else {
      lists = LoadEarlierLists(fs, *earlier);
    }
  }
  CarryOver carryOver;
  carryOver.turn = LastName(fs.Style(), *earlier);
  carryOver.folder = std::move(*earlier);
  carryOver.unreadable = lists.unreadable;
  if (lists.left.Empty() && lists.unreadable) return carryOver;
  CarryOverResult carried = CarryOverTypes(imported.left, lists);
  carryOver.carried = carried.carried;
  carryOver.notApplied = carried.notApplied;
  carryOver.newTypes = carried.newTypes;
  carryOver.unpaired = carried.unpaired;
  // A list that opened but could not be read to its end is told as one
  // that could not be opened.
  if (carried.unreadable) carryOver.unreadable = std::move(carried.unreadable);
  for (size_t i = 0; i < carried.kinds.size(); ++i) {
    if (carried.kinds[i] == CarriedKind::NotApplied) {
      carryOver.notAppliedNames.emplace_back(Word(carried.left.Get(i), 1));
    } else if (carried.kinds[i] == CarriedKind::New) {
      carryOver.newNames.emplace_back(Word(carried.left.Get(i), 1));
    }
  }
  imported.left = std::move(carried.left);
  imported.kinds = std::move(carried.kinds);
  return carryOver;
}

std::optional<std::string> Workbench::OtherGameOf(TextView gameName, std::string_view folder) {
  FileSystem& fs = services_.fs;
  // The game folder must be the game's own, by its real name: a name that
  // reaches a folder of another name (letter case folded by the disk, a
  // short name) belongs to that folder's game.
  const std::string gameFolder = GameFolderName(gameName);
  const std::string onDisk = fs.NameOnDisk(InFolder(programFolder_, gameFolder));
  if (!onDisk.empty() && onDisk != gameFolder) return onDisk;
  // A turn folder that an import made names its game in its info file.
  if (const FolderInfo info = ReadFolderInfo(fs, folder); info.marked) {
    if (info.game != TrimCopy(gameName)) return Cp1251ToUtf8(info.game);
  }
  return std::nullopt;
}

bool Workbench::SaveImport(ImportedTypes& imported) {
  FileSystem& fs = services_.fs;
  const PathStyle style = fs.Style();
  std::string folder = programFolder_;
  Text turn;
  bool folderMadeNow = false;
  if (imported.header) {
    turn = NumToText(imported.header->TurnNo, 3);
    folder += GameFolderName(imported.header->GameName) + Separator(style) +
              TurnFolderName(imported.header->TurnNo) + Separator(style);
    if (const std::optional<std::string> other = OtherGameOf(imported.header->GameName, folder)) {
      lastImport_.emplace();
      lastImport_->kind = ImportOutcome::Kind::OtherGame;
      Show(TextId::MsgFolderOfAnotherGame, {folder, *other});
      return false;
    }
    folderMadeNow = MakeNewPath(fs, folder);
  }
  const auto lock = LockAndRepairFolder(folder);

  // The reading is done: the import's folder is the working folder.
  workingFolder_ = std::move(folder);
  infoLine_.clear();
  infoGame_.clear();
  infoTurn_.clear();
  carryOver_ = std::move(imported.carryOver);
  leftKinds_.clear();
  ImportOutcome outcome;
  outcome.kind = imported.header                             ? ImportOutcome::Kind::Report
                 : imported.result == CommandResult::Refused ? ImportOutcome::Kind::NotAReport
                                                             : ImportOutcome::Kind::PlainList;
  outcome.types = imported.left.Count();
  // A report's folder gets its info file in the lists' group, so that it is
  // marked only while its lists are whole.
  const Text now = services_.clock.NowText();
  std::optional<InfoFileWrite> info;
  if (const auto& header = imported.header) {
    info = ImportedInfoFile(fs, workingFolder_, header->GameName, turn, now, folderMadeNow);
  }
  // Orders that ts1.dat held go on as ts1.da~, beside the left list they
  // belong to as ts0.da~.
  const bool backUp = HoldsOrders(InWorkingFolder(OrdersFileName));
  LineList noOrders;
  const ListSave saves[] = {
      {LeftFileName, &imported.left, &left_, backUp ? LeftBackupName : std::string_view()},
      {OrdersFileName, &noOrders, &orders_, backUp ? OrdersBackupName : std::string_view()}};
  Save(saves, info);
  if (const auto& header = imported.header) {
    folderListCurrent_ = workingFolder_;
    folderHighlighted_ = true;
    infoLine_ = InfoLineText(header->GameName, turn, now);
    infoGame_ = outcome.game = header->GameName;
    infoTurn_ = outcome.turn = turn;
  }
  leftKinds_ = std::move(imported.kinds);
  outcome.backedUp = backUp;
  lastImport_ = std::move(outcome);
  return true;
}

bool Workbench::HoldsOrders(const std::string& ordersFile) {
  FileSystem& fs = services_.fs;
  if (!fs.FileExists(ordersFile)) return false;
  return OpenToReadOrRaise(fs, ordersFile)->SizeWhenOpened() > 0;
}

void Workbench::ReadListsAfterFailure() {
  FileSystem& fs = services_.fs;
  NoteShownFiles();
  for (const auto& [name, list] :
       {std::pair{LeftFileName, &left_}, std::pair{OrdersFileName, &orders_}}) {
    try {
      *list = ReadListFile(fs, InWorkingFolder(name), kShownStarts);
    } catch (const PlatformError&) {
      list->Clear();  // a file that cannot be read shows as nothing
    }
  }
  DropKindsThatDoNotFit();
}

std::optional<ReportHeader> Workbench::ReadAcceptedHeader(const ReportScan& scan,
                                                          std::optional<MisfitLine>& misfit) {
  ReportHeader header;
  bool valid = false;
  {
    FlagScope scope(importing_);
    valid = ReadScannedHeader(scan, header, misfit, [this] { services_.events.ProcessMessages(); });
  }
  if (!valid || misfit || !IsUsableGameName(header.GameName, executableName_)) return std::nullopt;
  return header;
}

namespace {

// The name that line `line` of the previous list renames from, when it gets
// an order: its word base + 1 (the present name), or word base when it has
// no more. None for a line without word base.
std::optional<TextView> PresentName(TextView line, uint8_t base) {
  TextView words[3];
  const size_t found = GetBlankWordsView(line, std::span<TextView>(words, base + 1u));
  if (found < base) return std::nullopt;
  return found > base ? words[base] : words[base - 1];
}

// The left list after a generate: each initial name of `left` that got an
// order in `orders` (line by line) paired with the name the order gives,
// its last 16 characters; the other lines as they were. Written once at its
// size, as the left list was read.
LineList PairedLeft(const LineList& left, const LineList& orders) {
  const auto initialOf = [&](size_t i) {
    const TextView line = left.Get(i);
    const bool renamed = !orders.Get(i).empty() && !TrimSpacesView(line).empty();
    return renamed ? std::optional(Word(line, 1)) : std::nullopt;
  };
  size_t bytes = 0;
  for (size_t i = 0; i < left.Count(); ++i) {
    const std::optional<TextView> initial = initialOf(i);
    bytes += initial ? initial->size() + 1 + RandomTypeNameLength : left.Get(i).size();
  }
  LineList paired;
  paired.TakeFinalLineEndOf(left);
  paired.Reserve(left.Count(), bytes);
  for (size_t i = 0; i < left.Count(); ++i) {
    if (const std::optional<TextView> initial = initialOf(i)) {
      const TextView order = orders.Get(i);
      paired.AppendJoined({*initial, " ", order.substr(order.size() - RandomTypeNameLength)});
    } else {
      paired.Append(left.Get(i));
    }
  }
  return paired;
}

}  // namespace

Workbench::RenamedLists Workbench::Rename(const LineList& previous, uint8_t base,
                                          const LineList* left) {
  // The names to hand out and the new orders' bytes, counted first, so that
  // the run knows how many names it hands out and the orders are written
  // once at their size. New orders end with CR LF, as built line by line;
  // orders from orders end as those did.
  size_t names = 0;
  size_t orderBytes = 0;
  bool eachFits = true;  // no new order is longer than the line it comes from
  for (size_t i = 0; i < previous.Count(); ++i) {
    const TextView line = previous.Get(i);
    if (const std::optional<TextView> present = PresentName(line, base)) {
      ++names;
      const size_t order = 3 + present->size() + RandomTypeNameLength;
      orderBytes += order;
      eachFits = eachFits && order <= line.size();
    }
  }
  RenamedLists lists;
  {
    RunNames drawn(services_.random, names);
    if (&previous == &orders_ && eachFits) {
      // The orders renamed from are not needed any more (ts1.dat goes on as
      // ts1.da~ by a rename, and a command that stops shows the lists as the
      // files hold them): each new order is written over the one it comes
      // from, in its place, as from the second rename of a type on, where
      // the names it renames from are new names too.
      for (size_t i = 0; i < orders_.Count(); ++i) {
        // A line with no present name to rename from (a line of blanks among
        // them) gets an empty order; its left line stays as it was.
        if (const std::optional<TextView> present = PresentName(orders_.Get(i), base)) {
          orders_.ReplaceJoined(i, {"T ", *present, " ", drawn.Next()});
        } else if (!orders_.Get(i).empty()) {
          orders_.Replace(i, {});
        }
      }
      lists.orders = std::move(orders_);
    } else {
      if (base > 1) lists.orders.TakeFinalLineEndOf(previous);
      lists.orders.Reserve(previous.Count(), orderBytes);
      for (size_t i = 0; i < previous.Count(); ++i) {
        if (const std::optional<TextView> present = PresentName(previous.Get(i), base)) {
          lists.orders.AppendJoined({"T ", *present, " ", drawn.Next()});
        } else {
          lists.orders.Append({});
        }
      }
    }
  }
  // The orders renamed from go before the left list is made.
  if (&previous == &orders_) orders_.Clear();
  if (left != nullptr) lists.left = PairedLeft(*left, lists.orders);
  return lists;
}

CommandResult Workbench::Generate(PendingOrders pending) {
  if (Busy()) return CommandResult::Busy;
  try {
    return GenerateLocked(pending);
  } catch (...) {
    ReadListsAfterFailure();
    throw;
  }
}

PendingOrders Workbench::AskPending() {
  const Text yes = Message(TextId::AnswerYes, language_);
  const Text no = Message(TextId::AnswerNo, language_);
  const Text cancel = Message(TextId::AnswerCancel, language_);
  switch (services_.notifier.Ask(Message(TextId::AskPendingOrders, language_), {yes, no, cancel})) {
    case Answer::Yes:
      return PendingOrders::Applied;
    case Answer::No:
      return PendingOrders::Again;
    case Answer::Cancel:
      break;
  }
  return PendingOrders::Refuse;
}

std::unique_ptr<FolderLock> Workbench::LockForRename(PendingOrders& pending, bool restoring,
                                                     bool& cancelled) {
  for (bool first = true;; first = false) {
    std::unique_ptr<FolderLock> lock = LockAndRepairFolder(workingFolder_);
    // Once let go, the folder may hold other lists, whatever was held.
    if (first) {
      ReadListsFromDisk();
    } else {
      ReadWorkingLists();
    }
    const bool wouldStart = !orders_.Empty() && !(restoring && left_.Empty());
    if (pending != PendingOrders::Ask || !wouldStart) return lock;
    // The player may take a while: the folder is not kept from others
    // meanwhile.
    const FolderStamps asked = shownStamps_;
    lock.reset();
    LetFoldersGo();
    const PendingOrders answer = AskPending();
    lock = LockAndRepairFolder(workingFolder_);
    const bool unchanged = StampsOf(services_.fs, workingFolder_) == asked;
    cancelled = answer == PendingOrders::Refuse;
    if (unchanged || cancelled) {
      if (!unchanged) ReadWorkingLists();
      pending = answer;
      return lock;
    }
  }
}

std::optional<CommandResult> Workbench::DecidePending(PendingOrders pending, bool& again,
                                                      LineList& seen) {
  if (pending == PendingOrders::Refuse) return CommandResult::Undecided;
  if (pending == PendingOrders::Applied) return std::nullopt;
  FileSystem& fs = services_.fs;
  const std::string file = InWorkingFolder(SeenFileName);
  if (!fs.FileExists(file)) {
    Show(TextId::MsgNoSeenList);
    return CommandResult::Refused;
  }
  seen = LoadLines(fs, file);
  again = true;
  return std::nullopt;
}

CommandResult Workbench::GenerateLocked(PendingOrders pending) {
  FileSystem& fs = services_.fs;
  bool cancelled = false;
  auto lock = LockForRename(pending, false, cancelled);
  if (cancelled) return CommandResult::Undecided;
  if (left_.Empty() && orders_.Empty()) return CommandResult::Nothing;

  // Pending orders that were not sent: the names come from the list the
  // game last saw, as in the first-time case.
  bool again = false;
  LineList seen;
  if (!orders_.Empty()) {
    if (const auto end = DecidePending(pending, again, seen)) return *end;
  }
  const LineList noOrders;
  const LineList& left = again ? seen : left_;
  const LineList& orders = again ? noOrders : orders_;

  // First-time case: the orders start as a copy of the left list, and the
  // names are words 1 and 2 of its lines; later, words 2 and 3 of the orders.
  const bool firstTime = orders.Empty();
  const LineList& previous = firstTime ? left : orders;
  if (previous.Empty()) return CommandResult::Nothing;
  const bool paired = left.Count() == previous.Count();

  RenamedLists renamed = Rename(previous, firstTime ? 1 : 2, paired ? &left : nullptr);

  // One group: the new lists, and the lists before as their backups, the
  // files themselves; in the first-time case ts1.dat held no orders, and
  // ts1.da~ gets the left list. Started from the names the game knows, the
  // left list goes on as the seen list too.
  std::vector<ListSave> saves;
  if (firstTime && !again) saves.push_back({OrdersBackupName, &left_, nullptr, {}, true});
  saves.push_back({OrdersFileName, &renamed.orders, &orders_,
                   firstTime && !again ? std::string_view() : OrdersBackupName});
  if (paired) saves.push_back({LeftFileName, &renamed.left, &left_, LeftBackupName});
  if (!again) saves.push_back({SeenFileName, &left_});
  // The time stamp too, in the same group.
  Save(saves, StampedInfoFile(fs, workingFolder_, services_.clock.NowText()));
  DropKindsThatDoNotFit();
  if (!paired) {
    // The work is done: the folder goes before a message that may wait for
    // the player.
    lock.reset();
    services_.notifier.Beep();
    Show(TextId::MsgLineCountsDiffer);
    return CommandResult::Refused;
  }
  return CommandResult::Done;
}

CommandResult Workbench::Restore(PendingOrders pending) {
  if (Busy()) return CommandResult::Busy;
  try {
    return RestoreLocked(pending);
  } catch (...) {
    ReadListsAfterFailure();
    throw;
  }
}

CommandResult Workbench::RestoreLocked(PendingOrders pending) {
  FileSystem& fs = services_.fs;
  bool cancelled = false;
  const auto lock = LockForRename(pending, true, cancelled);
  if (cancelled) return CommandResult::Undecided;
  if (left_.Empty()) return CommandResult::Nothing;

  // Pending orders that were not sent: the initial names come back from the
  // names the game last saw.
  bool again = false;
  LineList seen;
  if (!orders_.Empty()) {
    if (const auto end = DecidePending(pending, again, seen)) return *end;
  }
  LineList left = again ? std::move(seen) : left_;
  if (left.Empty()) return CommandResult::Nothing;

  LineList orders;
  for (size_t i = 0; i < left.Count(); ++i) {
    const TextView initial = Word(left.Get(i), 1);
    if (initial.empty()) {
      // A line that names no type (empty, blanks or tabs only) gets an empty
      // orders line, which keeps the lists paired by index, and stays as it
      // was.
      orders.Append({});
      continue;
    }
    const TextView current = Word(left.Get(i), 2);
    orders.AppendJoined({"T ", current.empty() ? initial : current, " ", initial});
    left.Replace(i, initial);
  }
  // The seen list becomes the left list before: where ts0.dat holds it
  // byte for byte, ts0.dat's file goes on as ts0.seen, by a rename.
  const bool leftFileSeen = !again && FileHoldsLines(fs, InWorkingFolder(LeftFileName), left_);
  std::vector<ListSave> saves = {
      {OrdersFileName, &orders, &orders_},
      {LeftFileName, &left, &left_, leftFileSeen ? SeenFileName : std::string_view()}};
  if (!again && !leftFileSeen) saves.push_back({SeenFileName, &left_});
  Save(saves, StampedInfoFile(fs, workingFolder_, services_.clock.NowText()));
  DropKindsThatDoNotFit();
  return CommandResult::Done;
}

CommandResult Workbench::OpenFolder() {
  if (Busy()) return CommandResult::Busy;
  if (!folderHighlighted_) return CommandResult::Nothing;
  FileSystem& fs = services_.fs;
  std::string folder = WithTrailingSeparator(fs.Style(), folderListCurrent_);
  // One read of the info file tells both whether the folder is ours and
  // what the info line shows; it is replaced whole, never torn. A folder
  // that is not marked and holds no name of ours is not locked at all. One
  // that holds names of ours may be in the midst of another program's group
  // (its info file moved aside for a moment), or hold what an import killed
  // before it marked the folder left, which then goes: it is read again
  // under its lock, as the last command there left it.
  FolderInfo info = ReadFolderInfo(fs, folder);
  if (!info.marked && !HoldsNamesOfOurs(fs, folder)) {
    Show(TextId::MsgNotOurFolder);
    return CommandResult::Refused;
  }
  const auto lock = LockAndRepairFolder(folder);
  FolderStamps stamps = StampsOf(fs, folder);
  info = ReadFolderInfo(fs, folder);
  if (!info.marked) {
    Show(TextId::MsgNotOurFolder);
    return CommandResult::Refused;
  }
  FolderLists lists = ReadFolderLists(fs, folder, kShownStarts);
  workingFolder_ = std::move(folder);
  shownStamps_ = std::move(stamps);
  if (!reportFolderKnown_) dialogFolder_ = workingFolder_;
  infoLine_ = info.Line();
  infoGame_ = std::move(info.game);
  infoTurn_ = std::move(info.turn);
  leftKinds_.clear();
  left_ = std::move(lists.left);
  orders_ = std::move(lists.orders);
  return CommandResult::Done;
}

CommandResult Workbench::Home() {
  if (Busy()) return CommandResult::Busy;
  folderListCurrent_ = programFolder_;
  folderHighlighted_ = true;
  return CommandResult::Done;
}

Text Workbench::OrdersText() const {
  if (orders_.Empty()) return {};
  const std::string bytes = orders_.ToBytes();
  return Text(bytes.data(), bytes.size());
}

void Workbench::EnterFolder(std::string_view folder) {
  folderListCurrent_ = WithTrailingSeparator(services_.fs.Style(), folder);
  folderHighlighted_ = true;
}

void Workbench::SetFolderHighlighted(bool highlighted) { folderHighlighted_ = highlighted; }

std::vector<FolderRow> Workbench::FolderListRows() const {
  return FolderRows(services_.fs, folderListCurrent_);
}

}  // namespace tarnix
