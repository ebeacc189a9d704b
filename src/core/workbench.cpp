#include "workbench.h"

#include <array>
#include <utility>

#include "files.h"
#include "pathstyle.h"
#include "report.h"

namespace tarnix {
namespace {

constexpr std::string_view AboutSection = "ABOUT";
constexpr std::string_view GameSection = "GAME";
constexpr std::string_view WorkSection = "WORK";
constexpr std::string_view DateTimeKey = "DateTime";
constexpr std::string_view MarkerKey = "ItsMe";

// "Korvaxis. Переименование типов кораблей случайным образом (военная хитрость)"
constexpr std::string_view AboutText =
    "Korvaxis. \xcf\xe5\xf0\xe5\xe8\xec\xe5\xed\xee\xe2\xe0\xed\xe8\xe5 "
    "\xf2\xe8\xef\xee\xe2 \xea\xee\xf0\xe0\xe1\xeb\xe5\xe9 "
    "\xf1\xeb\xf3\xf7\xe0\xe9\xed\xfb\xec \xee\xe1\xf0\xe0\xe7\xee\xec "
    "(\xe2\xee\xe5\xed\xed\xe0\xff \xf5\xe8\xf2\xf0\xee\xf1\xf2\xfc)";

struct IniValue {
  std::string_view key;
  std::string_view value;
};

// The ABOUT keys in the order the import writes them: the program's own
// seven, then the maker's credit line and name. There is no web address or
// mail address to give, so those two hold "-".
constexpr IniValue AboutValues[] = {
    {"About", AboutText},
    {"EXE", "Tarnix.exe"},
    {"Version", "1.01  [06.09.2003]"},
    {"OS", "Win-95/98/2000"},
    {"http", "-"},
    {"mailto", "-"},
    {MarkerKey, WorkingFolderMarker},
    {"(c)", "(c) Tarnix developers"},
    {"Author", "Tarnix developers"},
};

constexpr std::string_view NameAlphabet = "._-._-";
constexpr size_t NameLength = 16;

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

// The number of a random type name, 0 .. RandomTypeNameCount - 1: its
// characters read as base-3 digits ('.' 0, '_' 1, '-' 2).
uint32_t NameNumber(std::string_view name) {
  uint32_t number = 0;
  for (const char c : name) number = number * 3 + (c == '.' ? 0u : c == '_' ? 1u : 2u);
  return number;
}

// Word `index` of a list line, split at blanks and tabs. GetWord trims the
// line of blanks before it splits it, and a word holds no blank, so neither
// the line nor the word needs a TrimCopy of its own.
Text Word(std::string_view line, uint8_t index) { return GetWord(Blanks, line, index); }

// a + ' ' + b, built once.
Text Joined(std::string_view a, std::string_view b) {
  Text out;
  out.reserve(a.size() + 1 + b.size());
  out += a;
  out += ' ';
  out += b;
  return out;
}

// "T " + from + ' ' + to, built once.
Text RenameOrder(std::string_view from, std::string_view to) {
  Text out;
  out.reserve(2 + from.size() + 1 + to.size());
  out += "T ";
  out += from;
  out += ' ';
  out += to;
  return out;
}

constexpr uint32_t EmptySlot = 0xffffffffu;
static_assert(RandomTypeNameCount < EmptySlot);

}  // namespace

Text RandomTypeName(RandomSource& random) {
  std::array<uint32_t, NameLength> draws;
  random.FillBelow(static_cast<uint32_t>(NameAlphabet.size()), draws);
  Text name(NameLength, ' ');
  for (size_t i = 0; i < NameLength; ++i) name[i] = NameAlphabet[draws[i]];
  return name;
}

void RunNameSet::Clear() {
  slots_ = {};
  size_ = 0;
  shift_ = 32;
}

void RunNameSet::Reserve(size_t count) {
  // At most half of the slots are taken.
  size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void RunNameSet::Rehash(size_t slotCount) {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.assign(slotCount, EmptySlot);
  shift_ = 32;
  for (size_t n = slotCount; n > 1; n /= 2) --shift_;
  size_ = 0;
  for (const uint32_t number : old) {
    if (number != EmptySlot) Insert(number);
  }
}

bool RunNameSet::Insert(uint32_t number) {
  if (2 * (size_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
  const size_t mask = slots_.size() - 1;
  // Fibonacci hashing: the high bits of the product spread near numbers apart.
  size_t at = static_cast<uint32_t>(number * 0x9E3779B1u) >> shift_;
  for (;; at = (at + 1) & mask) {
    if (slots_[at] == number) return false;
    if (slots_[at] == EmptySlot) {
      slots_[at] = number;
      ++size_;
      return true;
    }
  }
}

bool IsUsableGameName(std::string_view name) {
  if (name.empty()) return false;
  bool dotsAlone = true;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || code < 32) return false;
    if (c != '.') dotsAlone = false;
  }
  return !dotsAlone;
}

Workbench::Workbench(WorkbenchServices services) : services_(services) {}

Text Workbench::InWorkingFolder(std::string_view name) const {
  Text path = workingFolder_;
  path += name;
  return path;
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
      ExtractShipTypes(reportLines_, left_);
    }
  } else {
    left_ = LoadLines(fs, path);
  }
  KeepFirstWords(left_);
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
  const Text turn = NumToText(header.TurnNo, 3);
  workingFolder_ = programFolder_ + header.GameName + Separator(style) + turn + Separator(style);
  MakePath(services_.fs, workingFolder_);
  WriteInfoFile(header.GameName, turn);
  folderListCurrent_ = workingFolder_;
  folderHighlighted_ = true;
  infoLine_ =
      "Game: " + header.GameName + "  Turn=" + turn + "  [" + services_.clock.NowText() + "]";
  return true;
}

void Workbench::WriteInfoFile(const Text& gameName, const Text& turn) {
  FileSystem& fs = services_.fs;
  const Text ini = InWorkingFolder(InfoFileName);
  for (const IniValue& about : AboutValues) {
    WriteIniTextGuarded(fs, ini, AboutSection, about.key, about.value);
  }
  WriteIniTextGuarded(fs, ini, GameSection, "Name", gameName);
  WriteIniTextGuarded(fs, ini, GameSection, "Turn", turn);
  WriteIniTextGuarded(fs, ini, WorkSection, DateTimeKey, services_.clock.NowText());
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

void Workbench::StampWorkTime() {
  WriteIniTextGuarded(services_.fs, InWorkingFolder(InfoFileName), WorkSection, DateTimeKey,
                      services_.clock.NowText());
}

// A name not handed out before in this run. Once every possible name is
// taken (more types than names) a name may repeat rather than draw forever.
const Text& Workbench::NewRunName() {
  for (;;) {
    Text name = RandomTypeName(services_.random);
    if (runNameSet_.Size() >= RandomTypeNameCount || runNameSet_.Insert(NameNumber(name))) {
      runNames_.Append(std::move(name));
      return runNames_.Lines().back();
    }
  }
}

CommandResult Workbench::Generate() {
  if (importing_) return CommandResult::Busy;
  FileSystem& fs = services_.fs;
  RunScope run(runNames_, runNameSet_);

  uint8_t base = 2;
  if (orders_.Empty()) {
    for (const Text& line : left_.Lines()) orders_.Append(line);
    base = 1;
  }
  if (orders_.Empty()) return CommandResult::Nothing;
  runNameSet_.Reserve(orders_.Count());

  SaveLines(fs, InWorkingFolder(OrdersBackupName), orders_);
  for (size_t i = 0; i < orders_.Count(); ++i) {
    const std::string_view line = TrimSpacesView(orders_.Get(i));
    Text present;
    if (!line.empty()) {
      present = Word(line, static_cast<uint8_t>(base + 1));
      if (present.empty()) present = Word(line, base);
    }
    if (present.empty()) {
      // A line of blanks becomes empty; a line with no present name to
      // rename from gets no order.
      orders_.Replace(i, Text());
      continue;
    }
    // Neither name has a blank at its ends, so the order needs no trim.
    orders_.Replace(i, RenameOrder(present, NewRunName()));
  }
  SaveLines(fs, InWorkingFolder(OrdersFileName), orders_);
  StampWorkTime();

  if (left_.Count() != orders_.Count()) {
    services_.notifier.Beep();
    services_.notifier.ShowMessage(MsgLineCountsDiffer);
    return CommandResult::Refused;
  }
  SaveLines(fs, InWorkingFolder(LeftBackupName), left_);
  for (size_t i = 0; i < left_.Count(); ++i) {
    const std::string_view line = TrimSpacesView(left_.Get(i));
    if (line.empty()) continue;
    const Text newName = Word(orders_.Get(i), 3);
    // A line that got no order keeps its names.
    if (newName.empty()) continue;
    left_.Replace(i, Joined(Word(line, 1), newName));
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
    Text initial = Word(left_.Get(i), 1);
    if (initial.empty()) {
      // A line that names no type (empty, blanks or tabs only) gets an empty
      // orders line, which keeps the lists paired by index, and stays as it
      // was.
      orders_.Append(Text());
      continue;
    }
    const Text current = Word(left_.Get(i), 2);
    orders_.Append(RenameOrder(current.empty() ? initial : current, initial));
    left_.Replace(i, std::move(initial));
  }
  SaveLines(fs, InWorkingFolder(OrdersFileName), orders_);
  SaveLines(fs, InWorkingFolder(LeftFileName), left_);
  StampWorkTime();
  return CommandResult::Done;
}

CommandResult Workbench::OpenFolder() {
  if (importing_) return CommandResult::Busy;
  if (!folderHighlighted_) return CommandResult::Nothing;
  FileSystem& fs = services_.fs;
  const Text folder = WithTrailingSeparator(fs.Style(), folderListCurrent_);
  Text ini = folder;
  ini += InfoFileName;
  const Text marker = UpperCopy(TrimCopy(ReadIniText(fs, ini, AboutSection, MarkerKey, "")));
  if (marker != UpperCopy(WorkingFolderMarker)) {
    services_.notifier.ShowMessage(MsgNotOurFolder);
    return CommandResult::Refused;
  }
  workingFolder_ = folder;
  dialogFolder_ = workingFolder_;
  const Text name = TrimCopy(ReadIniText(fs, ini, GameSection, "Name", ""));
  const Text turn = TrimCopy(ReadIniText(fs, ini, GameSection, "Turn", ""));
  const Text when = TrimCopy(ReadIniText(fs, ini, WorkSection, DateTimeKey, ""));
  infoLine_ = "Game: " + name + "  Turn=" + turn + "  [" + when + "]";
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

}  // namespace tarnix
