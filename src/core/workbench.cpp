#include "core/workbench.h"

#include <array>
#include <utility>

#include "core/listfile.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/pathstyle.h"
#include "core/probe.h"
#include "core/report.h"
#include "core/working_folder.h"

namespace tarnix {
namespace {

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
  RunScope(LineList& names, RunNameSet& set) : names_(names), set_(set) { Clear(); }
  ~RunScope() { Clear(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  void Clear() {
    names_.Clear();
    set_.Clear();
  }
  LineList& names_;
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

bool Workbench::Start(std::string_view executablePath) {
  FileSystem& fs = services_.fs;
  programFolder_ = FolderPart(fs.Style(), executablePath);
  if (!programFolder_.empty()) programFolder_ = WithTrailingSeparator(fs.Style(), programFolder_);
  workingFolder_ = programFolder_;
  folderListCurrent_ = workingFolder_;
  folderHighlighted_ = true;
  services_.random.Seed();
  infoLine_.clear();
  dialogFolder_ = programFolder_;
  LoadListFiles();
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
  FileSystem& fs = services_.fs;
  workingFolder_ = programFolder_;
  orders_.Clear();
  left_.Clear();
  infoLine_.clear();

  CommandResult result = CommandResult::Done;
  if (UpperCopy(ExtensionOf(fs.Style(), path)) == ".REP") {
    reportLines_ = LoadLines(fs, path);
    if (!reportLines_.Empty()) {
      if (!ReadHeaderAccepted()) {
        services_.notifier.ShowMessage(MsgNotAReport);
        result = CommandResult::Refused;
      }
      // The table's rows cut to their first words as they are taken.
      ExtractShipTypeNames(reportLines_, left_);
    }
  } else {
    left_ = LoadLines(fs, path);
    KeepFirstWords(left_);
  }
  SaveLines(fs, InWorkingFolder(LeftFileName), left_);
  SaveLines(fs, InWorkingFolder(OrdersFileName), orders_);
  return result;
}

// Reads the header of the report lines; when it is accepted, makes the
// game/turn folder the working folder and fills it and the info line.
bool Workbench::ReadHeaderAccepted() {
  ReportHeader header;
  bool valid = false;
  {
    ImportingScope scope(importing_);
    valid = ReadReportHeader(reportLines_, header, [this] { services_.events.ProcessMessages(); });
  }
  if (!valid || !IsUsableGameName(header.GameName)) return false;

  const PathStyle style = services_.fs.Style();
  const Text turn = TurnFolderName(header.TurnNo);
  workingFolder_ = programFolder_ + header.GameName + Separator(style) + turn + Separator(style);
  MakePath(services_.fs, workingFolder_);
  WriteInfoFile(services_.fs, workingFolder_, header.GameName, turn, services_.clock.NowText());
  folderListCurrent_ = workingFolder_;
  folderHighlighted_ = true;
  infoLine_ = InfoLineText(header.GameName, turn, services_.clock.NowText());
  return true;
}

// The left list from ts0.dat, then the orders list from ts1.dat, of the
// working folder; a missing file leaves its list as it was.
void Workbench::LoadListFiles() {
  FileSystem& fs = services_.fs;
  if (const Text file = InWorkingFolder(LeftFileName); fs.FileExists(file)) {
    left_ = LoadLines(fs, file);
  }
  if (const Text file = InWorkingFolder(OrdersFileName); fs.FileExists(file)) {
    orders_ = LoadLines(fs, file);
  }
}

// A name not handed out before in this run. Once every possible name is
// taken (more types than names) a name may repeat rather than draw forever.
std::string_view Workbench::NewRunName() {
  std::array<char, RandomTypeNameLength> drawn;
  const std::string_view name(drawn.data(), drawn.size());
  for (;;) {
    RandomTypeName(services_.random, drawn);
    if (runNameSet_.Size() >= RandomTypeNameCount || runNameSet_.Insert(RandomTypeNameNumber(name))) {
      runNames_.Append(name);
      return runNames_.Get(runNames_.Count() - 1);
    }
  }
}

CommandResult Workbench::Generate() {
  if (importing_) return CommandResult::Busy;
  FileSystem& fs = services_.fs;
  RunScope run(runNames_, runNameSet_);

  uint8_t base = 2;
  if (orders_.Empty()) {
    for (size_t i = 0; i < left_.Count(); ++i) orders_.Append(left_.Get(i));
    base = 1;
  }
  if (orders_.Empty()) return CommandResult::Nothing;
  runNameSet_.Reserve(orders_.Count());
  runNames_.Reserve(orders_.Count(), orders_.Count() * RandomTypeNameLength);

  SaveLines(fs, InWorkingFolder(OrdersBackupName), orders_);
  for (size_t i = 0; i < orders_.Count(); ++i) {
    const std::string_view line = TrimSpacesView(orders_.Get(i));
    std::string_view present;
    if (!line.empty()) {
      present = Word(line, static_cast<uint8_t>(base + 1));
      if (present.empty()) present = Word(line, base);
    }
    if (present.empty()) {
      // A line of blanks becomes empty; a line with no present name to
      // rename from gets no order.
      orders_.Replace(i, {});
      continue;
    }
    // Neither name has a blank at its ends, so the order needs no trim.
    orders_.ReplaceJoined(i, {"T ", present, " ", NewRunName()});
  }
  SaveLines(fs, InWorkingFolder(OrdersFileName), orders_);
  StampWorkTime(fs, workingFolder_, services_.clock.NowText());

  if (left_.Count() != orders_.Count()) {
    services_.notifier.Beep();
    services_.notifier.ShowMessage(MsgLineCountsDiffer);
    return CommandResult::Refused;
  }
  SaveLines(fs, InWorkingFolder(LeftBackupName), left_);
  for (size_t i = 0; i < left_.Count(); ++i) {
    const std::string_view line = TrimSpacesView(left_.Get(i));
    if (line.empty()) continue;
    const std::string_view newName = Word(orders_.Get(i), 3);
    // A line that got no order keeps its names.
    if (newName.empty()) continue;
    left_.ReplaceJoined(i, {Word(line, 1), " ", newName});
  }
  SaveLines(fs, InWorkingFolder(LeftFileName), left_);
  return CommandResult::Done;
}

CommandResult Workbench::Restore() {
  if (importing_) return CommandResult::Busy;
  if (left_.Empty()) return CommandResult::Nothing;
  FileSystem& fs = services_.fs;
  orders_.Clear();
  for (size_t i = 0; i < left_.Count(); ++i) {
    const std::string_view initial = Word(left_.Get(i), 1);
    if (initial.empty()) {
      // A line that names no type (empty, blanks or tabs only) gets an empty
      // orders line, which keeps the lists paired by index, and stays as it
      // was.
      orders_.Append({});
      continue;
    }
    const std::string_view current = Word(left_.Get(i), 2);
    orders_.AppendJoined({"T ", current.empty() ? initial : current, " ", initial});
    left_.Replace(i, initial);
  }
  SaveLines(fs, InWorkingFolder(OrdersFileName), orders_);
  SaveLines(fs, InWorkingFolder(LeftFileName), left_);
  StampWorkTime(fs, workingFolder_, services_.clock.NowText());
  return CommandResult::Done;
}

CommandResult Workbench::OpenFolder() {
  if (importing_) return CommandResult::Busy;
  if (!folderHighlighted_) return CommandResult::Nothing;
  FileSystem& fs = services_.fs;
  const Text folder = WithTrailingSeparator(fs.Style(), folderListCurrent_);
  if (!CarriesMarker(fs, folder)) {
    services_.notifier.ShowMessage(MsgNotOurFolder);
    return CommandResult::Refused;
  }
  workingFolder_ = folder;
  dialogFolder_ = workingFolder_;
  infoLine_ = InfoLineOf(fs, workingFolder_);
  LoadListFiles();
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
