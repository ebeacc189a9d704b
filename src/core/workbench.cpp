#include "core/workbench.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <utility>
#include <vector>

#include "core/carry_over.h"
#include "core/listfile.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/pathstyle.h"
#include "core/platform_error.h"
#include "core/probe.h"
#include "core/report.h"
#include "core/working_folder.h"

namespace tarnix {
namespace {

// How long a command waits for a folder that another process works in.
constexpr std::chrono::milliseconds kFolderPatience{3000};

// Marks the reading of a report header; cleared however the reading ends.
class ImportingScope {
 public:
  explicit ImportingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~ImportingScope() { flag_ = false; }
  ImportingScope(const ImportingScope&) = delete;
  ImportingScope& operator=(const ImportingScope&) = delete;

 private:
  bool& flag_;
};

// Empties the names of a generate run however the run ends.
class RunScope {
 public:
  explicit RunScope(RunNameSet& set) : set_(set) { set_.Clear(); }
  ~RunScope() { set_.Clear(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  RunNameSet& set_;
};

// Word `index` of a list line, split at blanks and tabs, as a view into the
// line. GetWord trims the line of blanks before it splits it, and a word
// holds no blank, so neither the line nor the word needs a TrimCopy of its
// own.
std::string_view Word(std::string_view line, uint8_t index) {
  return GetWordView(Blanks, line, index);
}

}  // namespace

Workbench::Workbench(WorkbenchServices services) : services_(services) {}

Text Workbench::InWorkingFolder(std::string_view name) const {
  return InFolder(workingFolder_, name);
}

OpenDialogSettings Workbench::DialogSettings() const {
  return {Text(OpenDialogFilter), Text(OpenDialogDefaultExtension), dialogFolder_};
}

std::unique_ptr<FolderLock> Workbench::Hold(std::string_view folder) {
  FileSystem& fs = services_.fs;
  std::unique_ptr<FolderLock> lock = fs.LockFolder(folder, kFolderPatience);
  if (!lock) throw PlatformError(FormatPlatformMessage(FolderInUse, folder));
  fs.RemoveUnfinishedWrites(folder);
  return lock;
}

void Workbench::ShowFolderLists() {
  FolderLists lists = ReadFolderLists(services_.fs, workingFolder_);
  left_ = std::move(lists.left);
  orders_ = std::move(lists.orders);
}

void Workbench::Save(std::span<ListSave> saves) {
  std::vector<Text> paths;
  std::vector<ListFile> lists;
  paths.reserve(saves.size());
  for (const ListSave& save : saves) paths.push_back(InWorkingFolder(save.name));
  for (size_t i = 0; i < saves.size(); ++i) lists.push_back({paths[i], &saves[i].lines});
  const GroupWriteResult written = SaveLineGroup(services_.fs, lists);
  for (size_t i = 0; i < written.replaced; ++i) {
    if (saves[i].shown != nullptr) *saves[i].shown = std::move(saves[i].lines);
  }
  if (written.replaced < saves.size()) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, paths[written.failed]));
  }
}

bool Workbench::Start(std::string_view executablePath) {
  FileSystem& fs = services_.fs;
  const PathStyle style = fs.Style();
  programFolder_ = FolderPart(style, executablePath);
  executableName_ = Text(executablePath.substr(programFolder_.size()));
  if (!programFolder_.empty()) programFolder_ = WithTrailingSeparator(style, programFolder_);
  workingFolder_ = programFolder_;
  folderListCurrent_ = workingFolder_;
  folderHighlighted_ = true;
  services_.random.Seed();
  infoLine_.clear();
  dialogFolder_ = programFolder_;
  {
    const auto lock = Hold(programFolder_);
    // Each list is shown once it is read: a list file that cannot be read
    // leaves the lists read before it.
    left_ = ReadListFile(fs, InWorkingFolder(LeftFileName));
    orders_ = ReadListFile(fs, InWorkingFolder(OrdersFileName));
  }
  if (!CanWriteTo(fs, programFolder_)) {
    services_.notifier.ShowMessage(MsgReadOnlyDisk);
    return false;
  }
  return true;
}

CommandResult Workbench::Import() {
  if (importing_) return CommandResult::Busy;
  const std::optional<Text> chosen = services_.chooser.ChooseFile(DialogSettings());
  if (!chosen) return CommandResult::Nothing;
  return ImportFile(*chosen);
}

CommandResult Workbench::ImportFile(std::string_view path) {
  if (importing_) return CommandResult::Busy;
  // A fresh piece of work: the lists, which may be large, are let go at once.
  // Should the import stop, they are shown again as the files hold them.
  left_.Clear();
  orders_.Clear();
  try {
    ImportedTypes imported = ReadImportedTypes(path);
    SaveImport(imported);
    return imported.result;
  } catch (...) {
    ShowFolderListsAfterFailure();
    throw;
  }
}

Workbench::ImportedTypes Workbench::ReadImportedTypes(std::string_view path) {
  FileSystem& fs = services_.fs;
  ImportedTypes imported;
  if (UpperCopy(ExtensionOf(fs.Style(), path)) == ".REP") {
    // The report is only read through: its bytes are let go with this call.
    const FileView report = LoadView(fs, path);
    if (!report.bytes.empty()) {
      imported.header = ReadAcceptedHeader(ReportHeadLines(report.bytes));
      if (!imported.header) {
        services_.notifier.ShowMessage(MsgNotAReport);
        imported.result = CommandResult::Refused;
      }
      // The table's rows cut to their first words as they are taken.
      ExtractShipTypeNames(report.bytes, imported.left);
    }
  } else {
    imported.left = LoadLines(fs, path);
    KeepFirstWords(imported.left);
  }
  if (const auto& header = imported.header) {
    // Types renamed in an earlier turn of the game keep their initial names.
    if (auto earlier =
            FindEarlierTurnFolder(fs, programFolder_, header->GameName, header->TurnNo)) {
      CarryOverResult carried = CarryOverTypes(imported.left, LoadEarlierLists(fs, *earlier));
      imported.left = std::move(carried.left);
      imported.carryOver = CarryOver{std::move(*earlier), carried.carried, carried.keptInitial,
                                     carried.newTypes};
    }
  }
  return imported;
}

void Workbench::SaveImport(ImportedTypes& imported) {
  FileSystem& fs = services_.fs;
  const PathStyle style = fs.Style();
  Text folder = programFolder_;
  Text turn;
  if (imported.header) {
    turn = TurnFolderName(imported.header->TurnNo);
    folder += GameFolderName(imported.header->GameName) + Separator(style) + turn +
              Separator(style);
    MakePath(fs, folder);
  }
  const auto lock = Hold(folder);

  // The reading is done: the import's folder is the working folder.
  workingFolder_ = std::move(folder);
  infoLine_.clear();
  carryOver_ = std::move(imported.carryOver);
  if (const auto& header = imported.header) {
    WriteInfoFile(fs, workingFolder_, header->GameName, turn, services_.clock.NowText());
    folderListCurrent_ = workingFolder_;
    folderHighlighted_ = true;
    infoLine_ = InfoLineText(header->GameName, turn, services_.clock.NowText());
  }
  KeepReplacedOrders();
  ListSave saves[] = {{LeftFileName, std::move(imported.left), &left_},
                      {OrdersFileName, LineList(), &orders_}};
  Save(saves);
}

void Workbench::KeepReplacedOrders() {
  FileSystem& fs = services_.fs;
  const auto bytesOf = [&fs](const Text& file) {
    if (!fs.FileExists(file)) return std::string();
    std::optional<std::string> bytes = fs.ReadWhole(file);
    if (!bytes) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file));
    return std::move(*bytes);
  };
  const std::string orders = bytesOf(InWorkingFolder(OrdersFileName));
  if (orders.empty()) return;
  const std::string left = bytesOf(InWorkingFolder(LeftFileName));
  for (const auto& [name, bytes] : {std::pair{LeftBackupName, &left},
                                    std::pair{OrdersBackupName, &orders}}) {
    const Text file = InWorkingFolder(name);
    if (!fs.WriteWhole(file, *bytes)) {
      throw PlatformError(FormatPlatformMessage(CannotCreateFile, file));
    }
  }
}

void Workbench::ShowFolderListsAfterFailure() {
  FileSystem& fs = services_.fs;
  for (const auto& [name, list] : {std::pair{LeftFileName, &left_},
                                   std::pair{OrdersFileName, &orders_}}) {
    try {
      *list = ReadListFile(fs, InWorkingFolder(name));
    } catch (const PlatformError&) {
      list->Clear();  // a file that cannot be read shows as nothing
    }
  }
}

std::optional<ReportHeader> Workbench::ReadAcceptedHeader(const LineList& headLines) {
  ReportHeader header;
  bool valid = false;
  {
    ImportingScope scope(importing_);
    valid = ReadReportHeader(headLines, header, [this] { services_.events.ProcessMessages(); });
  }
  if (!valid || !IsUsableGameName(header.GameName, executableName_)) return std::nullopt;
  return header;
}

namespace {

// The orders of a generate run: a line with word `base` renames its present
// name (word base + 1, or word base when there is none) to the next name
// drawn; the others become empty.
LineList NewOrders(const LineList& previous, uint8_t base, const RunNamesAhead& drawn) {
  LineList orders;
  orders.TakeFinalLineEndOf(previous);
  // An order is at most its line and "T ", a blank and a new name.
  orders.Reserve(previous.Count(),
                 previous.BufferSize() + previous.Count() * (3 + RandomTypeNameLength));
  std::string_view words[3];
  const std::span<std::string_view> upToPresent(words, base + 1u);
  size_t next = 0;
  for (size_t i = 0; i < previous.Count(); ++i) {
    const size_t found = GetBlankWordsView(previous.Get(i), upToPresent);
    if (found < base) {
      // A line of blanks becomes empty; a line with no present name to
      // rename from gets no order.
      orders.Append({});
      continue;
    }
    const std::string_view present = found > base ? words[base] : words[base - 1];
    orders.AppendJoined({"T ", present, " ", drawn.Name(next++)});
  }
  return orders;
}

// The left list after a generate run: a line that names a type and whose
// line in `previous` got an order pairs its initial name with the new name;
// the others stay as they were.
LineList PairedLeft(const LineList& previous, uint8_t base, const LineList& left,
                    const RunNamesAhead& drawn) {
  LineList paired;
  paired.TakeFinalLineEndOf(left);
  // A paired line is at most its line, a blank and a new name.
  paired.Reserve(left.Count(), left.BufferSize() + left.Count() * (1 + RandomTypeNameLength));
  std::string_view words[3];
  const std::span<std::string_view> upToBase(words, base);
  size_t next = 0;
  for (size_t i = 0; i < left.Count(); ++i) {
    const std::string_view line = left.Get(i);
    if (GetBlankWordsView(previous.Get(i), upToBase) < base) {
      paired.Append(line);
      continue;
    }
    const std::string_view newName = drawn.Name(next++);
    if (TrimSpacesView(line).empty()) {
      paired.Append(line);
    } else {
      paired.AppendJoined({Word(line, 1), " ", newName});
    }
  }
  return paired;
}

// How many lines get an order: those with word `base`. Large lists are
// counted in parts side by side.
size_t CountRenamed(const LineList& previous, uint8_t base) {
  const auto countPart = [&previous, base](size_t begin, size_t end) {
    std::string_view words[3];
    const std::span<std::string_view> upToBase(words, base);
    size_t renamed = 0;
    for (size_t i = begin; i < end; ++i) {
      if (GetBlankWordsView(previous.Get(i), upToBase) == base) ++renamed;
    }
    return renamed;
  };
  constexpr size_t kLinesPerPart = 1 << 17;
  constexpr size_t kMostParts = 8;
  const size_t count = previous.Count();
  const size_t parts = std::min(kMostParts, (count + kLinesPerPart - 1) / kLinesPerPart);
  if (parts <= 1) return countPart(0, count);
  std::vector<std::future<size_t>> others;
  const size_t step = (count + parts - 1) / parts;
  for (size_t part = 1; part < parts; ++part) {
    others.push_back(std::async(std::launch::async, countPart, part * step,
                                std::min(count, (part + 1) * step)));
  }
  size_t renamed = countPart(0, step);
  for (std::future<size_t>& other : others) renamed += other.get();
  return renamed;
}

}  // namespace

Workbench::RenamedLists Workbench::Rename(const LineList& previous, uint8_t base,
                                          const LineList* left) {
  const size_t names = CountRenamed(previous, base);
  // The names are drawn, the orders and the left list built, side by side.
  const RunNamesAhead drawn(services_.random, runNameSet_, names);
  std::future<LineList> pairedLeft;
  if (left != nullptr) {
    pairedLeft = std::async(std::launch::async,
                            [&] { return PairedLeft(previous, base, *left, drawn); });
  }
  RenamedLists lists;
  lists.orders = NewOrders(previous, base, drawn);
  if (left != nullptr) lists.left = pairedLeft.get();
  return lists;
}

CommandResult Workbench::Generate() {
  if (importing_) return CommandResult::Busy;
  FileSystem& fs = services_.fs;
  const auto lock = Hold(workingFolder_);
  ShowFolderLists();
  RunScope run(runNameSet_);

  // First-time case: the orders start as a copy of the left list, and the
  // names are words 1 and 2 of its lines; later, words 2 and 3 of the orders.
  const bool firstTime = orders_.Empty();
  const LineList& previous = firstTime ? left_ : orders_;
  if (previous.Empty()) return CommandResult::Nothing;
  const bool paired = left_.Count() == previous.Count();

  // The backups are written while the new lists are made from the lists
  // they hold, which nothing changes meanwhile; the new lists are saved only
  // once the backups are.
  const Text ordersBackup = InWorkingFolder(OrdersBackupName);
  const Text leftBackup = InWorkingFolder(LeftBackupName);
  const ListFile backups[] = {{ordersBackup, &previous}, {leftBackup, &left_}};
  const std::span<const ListFile> backupGroup(backups, paired ? 2 : 1);
  std::future<GroupWriteResult> backedUp =
      std::async(std::launch::async, [&fs, backupGroup] { return SaveLineGroup(fs, backupGroup); });
  RenamedLists renamed = Rename(previous, firstTime ? 1 : 2, paired ? &left_ : nullptr);
  const GroupWriteResult written = backedUp.get();
  if (written.replaced < backupGroup.size()) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, backupGroup[written.failed].file));
  }

  if (paired) {
    ListSave saves[] = {{OrdersFileName, std::move(renamed.orders), &orders_},
                        {LeftFileName, std::move(renamed.left), &left_}};
    Save(saves);
  } else {
    ListSave saves[] = {{OrdersFileName, std::move(renamed.orders), &orders_}};
    Save(saves);
  }
  StampWorkTime(fs, workingFolder_, services_.clock.NowText());
  if (!paired) {
    services_.notifier.Beep();
    services_.notifier.ShowMessage(MsgLineCountsDiffer);
    return CommandResult::Refused;
  }
  return CommandResult::Done;
}

CommandResult Workbench::Restore() {
  if (importing_) return CommandResult::Busy;
  FileSystem& fs = services_.fs;
  const auto lock = Hold(workingFolder_);
  ShowFolderLists();
  if (left_.Empty()) return CommandResult::Nothing;

  LineList orders;
  LineList left = left_;
  for (size_t i = 0; i < left.Count(); ++i) {
    const std::string_view initial = Word(left.Get(i), 1);
    if (initial.empty()) {
      // A line that names no type (empty, blanks or tabs only) gets an empty
      // orders line, which keeps the lists paired by index, and stays as it
      // was.
      orders.Append({});
      continue;
    }
    const std::string_view current = Word(left.Get(i), 2);
    orders.AppendJoined({"T ", current.empty() ? initial : current, " ", initial});
    left.Replace(i, initial);
  }
  ListSave saves[] = {{OrdersFileName, std::move(orders), &orders_},
                      {LeftFileName, std::move(left), &left_}};
  Save(saves);
  StampWorkTime(fs, workingFolder_, services_.clock.NowText());
  return CommandResult::Done;
}

CommandResult Workbench::OpenFolder() { return OpenHighlightedFolder(true); }

CommandResult Workbench::OpenFolderForCommand() { return OpenHighlightedFolder(false); }

CommandResult Workbench::OpenHighlightedFolder(bool readLists) {
  if (importing_) return CommandResult::Busy;
  if (!folderHighlighted_) return CommandResult::Nothing;
  FileSystem& fs = services_.fs;
  Text folder = WithTrailingSeparator(fs.Style(), folderListCurrent_);
  if (!CarriesMarker(fs, folder)) {
    services_.notifier.ShowMessage(MsgNotOurFolder);
    return CommandResult::Refused;
  }
  const auto lock = Hold(folder);
  Text info = InfoLineOf(fs, folder);
  FolderLists lists = readLists ? ReadFolderLists(fs, folder) : FolderLists{};
  workingFolder_ = std::move(folder);
  dialogFolder_ = workingFolder_;
  infoLine_ = std::move(info);
  left_ = std::move(lists.left);
  orders_ = std::move(lists.orders);
  return CommandResult::Done;
}

CommandResult Workbench::Home() {
  if (importing_) return CommandResult::Busy;
  folderListCurrent_ = programFolder_;
  folderHighlighted_ = true;
  return CommandResult::Done;
}

Text Workbench::OrdersText() const {
  if (orders_.Empty()) return {};
  return orders_.ToBytes();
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
