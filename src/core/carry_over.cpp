#include "core/carry_over.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/listfile.h"
#include "core/pathstyle.h"
#include "core/platform_error.h"
#include "core/working_folder.h"

namespace tarnix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Words 1 and 2 of a line, split at blanks and tabs (the words that
// GetWord(Blanks, line, 1) and GetWord(Blanks, line, 2) give), as views into
// the line; a missing word is empty.
struct FirstWords {
  std::string_view first;
  std::string_view second;
};

std::string_view NextWord(std::string_view line, size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  const size_t start = at;
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return line.substr(start, at - start);
}

FirstWords FirstWordsOf(std::string_view line) {
  size_t at = 0;
  FirstWords words;
  words.first = NextWord(line, at);
  words.second = NextWord(line, at);
  return words;
}

// What one earlier left list says about a name.
struct NameFacts {
  // The first line whose current name this is.
  size_t currentLine = 0;
  bool isCurrent = false;
  // The name is the initial name of a line; the first such line had a
  // current name too.
  bool isInitial = false;
  bool initialWasRenamed = false;

  bool Known() const { return isCurrent || isInitial; }
};

// Names with their facts: a hash table of views into a list, which must
// outlive it; open addressing in one array (linear probing, at most half
// full), so that a million names cost no allocation each.
class NameIndex {
 public:
  explicit NameIndex(size_t names) {
    size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    slots_.resize(capacity);
  }
  // The facts of the name, made empty for a new one.
  NameFacts& operator[](std::string_view name) { return *Probe(name, true); }
  // The facts of the name; nullptr when it is not held.
  const NameFacts* Find(std::string_view name) const {
    return const_cast<NameIndex*>(this)->Probe(name, false);
  }

 private:
  struct Slot {
    std::string_view name;  // no data: a free slot (a name is never empty)
    NameFacts facts;
  };
  NameFacts* Probe(std::string_view name, bool claim) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>{}(name) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.name.data() == nullptr) {
        if (!claim) return nullptr;
        slot.name = name;
        return &slot.facts;
      }
      if (slot.name == name) return &slot.facts;
    }
  }

  std::vector<Slot> slots_;
};

// Every name of an earlier left list with what the list says of it.
NameIndex IndexEarlierList(const LineList& list) {
  NameIndex index(2 * list.Count());
  // In list order, initial name before current name; the first line of each
  // kind wins.
  for (size_t i = 0; i < list.Count(); ++i) {
    const FirstWords words = FirstWordsOf(list.Get(i));
    if (words.first.empty()) continue;
    NameFacts& initial = index[words.first];
    if (!initial.isInitial) {
      initial.isInitial = true;
      initial.initialWasRenamed = !words.second.empty();
    }
    if (words.second.empty()) continue;
    NameFacts& current = index[words.second];
    if (!current.isCurrent) {
      current.isCurrent = true;
      current.currentLine = i;
    }
  }
  return index;
}

// Appends the new left list's line for a report's name, from what an
// earlier list `earlier` says of it (`facts` nullptr: nothing), and counts it.
void AppendLineFor(std::string_view name, const LineList& earlier, const NameFacts* facts,
                   CarryOverResult& result) {
  CarriedKind kind = CarriedKind::Carried;
  if (facts != nullptr && facts->isCurrent) {
    result.left.AppendJoined({FirstWordsOf(earlier.Get(facts->currentLine)).first, " ", name});
  } else {
    result.left.Append(name);
    if (facts == nullptr || !facts->Known()) {
      kind = CarriedKind::New;
    } else if (facts->initialWasRenamed) {
      kind = CarriedKind::KeptInitial;
    }
  }
  result.kinds.push_back(kind);
  switch (kind) {
    case CarriedKind::Carried:
      ++result.carried;
      break;
    case CarriedKind::KeptInitial:
      ++result.keptInitial;
      break;
    case CarriedKind::New:
      ++result.newTypes;
      break;
    case CarriedKind::Empty:
      break;
  }
}

// Digits only, and exactly as TurnFolderName writes the turn: the turn, or
// nullopt for any other folder name.
std::optional<int32_t> TurnOfFolderName(std::string_view name) {
  if (name.size() < 3 || name.size() > 10) return std::nullopt;
  int64_t turn = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    turn = turn * 10 + (c - '0');
  }
  if (turn > INT32_MAX) return std::nullopt;
  const auto value = static_cast<int32_t>(turn);
  if (TurnFolderName(value) != name) return std::nullopt;  // "0012", not "012"
  return value;
}

}  // namespace

CarryOverResult CarryOverTypes(const LineList& reportTypes, const LineList& earlierLeft,
                               const LineList& earlierBackup) {
  const NameIndex left = IndexEarlierList(earlierLeft);
  // The backup is asked only for names that ts0.dat does not know.
  std::optional<NameIndex> backup;
  CarryOverResult result;
  result.left.TakeFinalLineEndOf(reportTypes);
  result.kinds.reserve(reportTypes.Count());
  for (size_t i = 0; i < reportTypes.Count(); ++i) {
    const std::string_view name = FirstWordsOf(reportTypes.Get(i)).first;
    if (name.empty()) {
      result.left.Append({});
      result.kinds.push_back(CarriedKind::Empty);
      continue;
    }
    if (const NameFacts* facts = left.Find(name)) {
      AppendLineFor(name, earlierLeft, facts, result);
      continue;
    }
    if (!backup) backup = IndexEarlierList(earlierBackup);
    AppendLineFor(name, earlierBackup, backup->Find(name), result);
  }
  return result;
}

EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder) {
  EarlierLists lists;
  const Text left = InFolder(folder, LeftFileName);
  const Text backup = InFolder(folder, LeftBackupName);
  try {
    lists.left = LoadLines(fs, left);
  } catch (const PlatformError&) {
    lists.unreadable = left;
    return lists;
  }
  try {
    if (fs.FileExists(backup)) lists.backup = LoadLines(fs, backup);
  } catch (const PlatformError&) {
    lists.unreadable = backup;
  }
  return lists;
}

CarryOverResult CarryOverTypes(const LineList& reportTypes, const EarlierLists& earlier) {
  return CarryOverTypes(reportTypes, earlier.left, earlier.backup);
}

std::optional<Text> FindEarlierTurnFolder(FileSystem& fs, std::string_view programFolder,
                                          std::string_view gameName, int32_t turn) {
  if (turn <= 0 || !IsUsableGameName(gameName) || programFolder.empty()) return std::nullopt;
  const PathStyle style = fs.Style();
  const Text gameFolder =
      WithTrailingSeparator(style, programFolder) + GameFolderName(gameName) + Separator(style);

  std::vector<std::pair<int32_t, Text>> earlier;
  for (Text& name : fs.Subfolders(gameFolder)) {
    const auto folderTurn = TurnOfFolderName(name);
    if (folderTurn && *folderTurn < turn) earlier.emplace_back(*folderTurn, std::move(name));
  }
  std::sort(earlier.begin(), earlier.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [folderTurn, name] : earlier) {
    Text folder = gameFolder + name + Separator(style);
    if (CarriesMarker(fs, folder) && fs.FileExists(InFolder(folder, LeftFileName))) return folder;
  }
  return std::nullopt;
}

}  // namespace tarnix
