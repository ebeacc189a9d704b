#include "core/carry_over.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/listfile.h"
#include "core/pathstyle.h"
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

// Probes announced to the memory ahead of their use, so that the cache
// misses of a large table overlap.
constexpr size_t kProbesAhead = 16;

void PrefetchForWrite(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(at, 1);
#else
  (void)at;
#endif
}

size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

// What one earlier left list says about a name.
struct NameFacts {
  // The first line whose current name this is.
  uint32_t currentLine = 0;
  bool isCurrent = false;
  // The name is the initial name of a line; the first such line had a
  // current name too.
  bool isInitial = false;
  bool initialWasRenamed = false;

  bool Known() const { return isCurrent || isInitial; }
};

// Slots name lines in 31 bits: lines of an earlier list from the 2^31st on
// are not indexed, and report lines from there on are not looked for in the
// backup.
constexpr size_t kMaxLines = (size_t{1} << 31) - 1;

// A set of names with their facts: a flat table of open addressing (linear
// probing, at most half full) of 16-byte slots. A slot names its key by line
// and word of the key list and holds part of the key's hash, so a probe reads
// the list's text only when that part matches. The key list must outlive the
// table.
class NameTable {
 public:
  NameTable(const LineList& keyList, size_t keys) : keyList_(keyList) {
    size_t capacity = 16;
    while (capacity < keys * 2) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
  }

  // How a slot names word 1 or word 2 of a line of the key list.
  static uint32_t RefOf(size_t line, bool secondWord) {
    return static_cast<uint32_t>(line) * 2 + (secondWord ? 2 : 1);
  }
  static bool IsFirstWord(uint32_t ref) { return (ref - 1) % 2 == 0; }
  static uint32_t LineOf(uint32_t ref) { return (ref - 1) / 2; }

  // The slot where a probe for this hash starts, fetched ahead.
  void Prefetch(size_t hash) const { PrefetchForWrite(&slots_[hash & mask_]); }

  // The facts of the name that `ref` names, whose hash is `hash`; a new
  // name gets facts that know nothing.
  NameFacts& Claim(size_t hash, uint32_t ref) {
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.ref == 0) {
        slot.tag = tag;
        slot.ref = ref;
        return slot.facts;
      }
      if (slot.tag == tag && NameOf(slot.ref) == NameOf(ref)) return slot.facts;
    }
  }

  // The facts of a name whose hash is HashOf(name); nullptr when the table
  // does not hold it.
  NameFacts* Find(std::string_view name, size_t hash) {
    const uint32_t tag = Tag(hash);
    for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.ref == 0) return nullptr;
      if (slot.tag == tag && NameOf(slot.ref) == name) return &slot.facts;
    }
  }

 private:
  struct Slot {
    uint32_t tag = 0;
    uint32_t ref = 0;  // 0: free
    NameFacts facts;
  };

  static uint32_t Tag(size_t hash) {
    const auto wide = static_cast<uint64_t>(hash);
    return static_cast<uint32_t>(wide >> 32) ^ static_cast<uint32_t>(wide);
  }

  std::string_view NameOf(uint32_t ref) const {
    const FirstWords words = FirstWordsOf(keyList_.Get(LineOf(ref)));
    return IsFirstWord(ref) ? words.first : words.second;
  }

  const LineList& keyList_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

// Records a line of an earlier list that has this name as its initial name
// (`renamed`: the line has a current name too) or as its current name. Lines
// come in list order, and the first of each kind wins.
void LearnInitial(NameFacts& facts, bool renamed) {
  if (facts.isInitial) return;
  facts.isInitial = true;
  facts.initialWasRenamed = renamed;
}
void LearnCurrent(NameFacts& facts, uint32_t line) {
  if (facts.isCurrent) return;
  facts.isCurrent = true;
  facts.currentLine = line;
}

// Every name of an earlier left list with what the list says of it.
NameTable IndexEarlierList(const LineList& list) {
  struct Key {
    size_t hash;
    uint32_t ref;
    bool renamed;  // an initial name whose line has a current name
  };
  const size_t lines = std::min(list.Count(), kMaxLines);
  std::vector<Key> keys;
  keys.reserve(lines * 2);
  for (size_t i = 0; i < lines; ++i) {
    const FirstWords words = FirstWordsOf(list.Get(i));
    if (words.first.empty()) continue;
    const bool hasCurrent = !words.second.empty();
    keys.push_back({HashOf(words.first), NameTable::RefOf(i, false), hasCurrent});
    if (hasCurrent) keys.push_back({HashOf(words.second), NameTable::RefOf(i, true), false});
  }
  NameTable table(list, keys.size());
  // In list order, initial name before current name.
  for (size_t j = 0; j < keys.size(); ++j) {
    if (j + kProbesAhead < keys.size()) table.Prefetch(keys[j + kProbesAhead].hash);
    const Key& key = keys[j];
    NameFacts& facts = table.Claim(key.hash, key.ref);
    if (NameTable::IsFirstWord(key.ref)) {
      LearnInitial(facts, key.renamed);
    } else {
      LearnCurrent(facts, NameTable::LineOf(key.ref));
    }
  }
  return table;
}

// The new left list's line for a report's name, from what an earlier list
// `earlier` says of it (`facts` nullptr: nothing), counted in `result`.
Text LineFor(std::string_view name, const LineList& earlier, const NameFacts* facts,
             CarryOverResult& result) {
  if (name.empty()) return Text();
  if (facts != nullptr && facts->isCurrent) {
    const std::string_view initial = FirstWordsOf(earlier.Get(facts->currentLine)).first;
    Text pair;
    pair.reserve(initial.size() + 1 + name.size());
    pair += initial;
    pair += ' ';
    pair += name;
    ++result.carried;
    return pair;
  }
  if (facts == nullptr || !facts->Known()) {
    ++result.newTypes;
  } else if (facts->initialWasRenamed) {
    ++result.keptInitial;
  } else {
    ++result.carried;
  }
  return Text(name);
}

// A list of these lines with the final line end of `model`. LineList keeps a
// list's note of its final line end through Replace and Append, and only
// FromBytes sets it.
LineList ListLike(const LineList& model, std::vector<Text>&& lines) {
  LineList list;
  size_t next = 0;
  if (!model.HasFinalLineEnd() && !lines.empty()) {
    list = LineList::FromBytes("-");  // one line, no final line end
    list.Replace(0, std::move(lines[next++]));
  }
  for (; next < lines.size(); ++next) list.Append(std::move(lines[next]));
  return list;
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
  const size_t count = reportTypes.Count();
  std::vector<std::string_view> names(count);
  std::vector<size_t> hashes(count);
  for (size_t i = 0; i < count; ++i) {
    names[i] = FirstWordsOf(reportTypes.Get(i)).first;
    hashes[i] = HashOf(names[i]);
  }
  CarryOverResult result;
  std::vector<Text> lines(count);

  // The report's names looked up among the names of ts0.dat.
  NameTable left = IndexEarlierList(earlierLeft);
  std::vector<size_t> unknown;  // lines whose names ts0.dat does not know
  for (size_t i = 0; i < count; ++i) {
    if (i + kProbesAhead < count) left.Prefetch(hashes[i + kProbesAhead]);
    if (names[i].empty()) continue;
    const NameFacts* facts = left.Find(names[i], hashes[i]);
    if (facts == nullptr && i < kMaxLines) {
      unknown.push_back(i);
    } else {
      lines[i] = LineFor(names[i], earlierLeft, facts, result);
    }
  }

  if (!unknown.empty()) {
    // The names still unknown, usually few, looked for in one pass over the
    // backup's lines.
    NameTable rest(reportTypes, unknown.size());
    for (const size_t i : unknown) rest.Claim(hashes[i], NameTable::RefOf(i, false));
    const size_t backupLines = std::min(earlierBackup.Count(), kMaxLines);
    for (size_t line = 0; line < backupLines; ++line) {
      const FirstWords words = FirstWordsOf(earlierBackup.Get(line));
      if (words.first.empty()) continue;
      if (NameFacts* facts = rest.Find(words.first, HashOf(words.first))) {
        LearnInitial(*facts, !words.second.empty());
      }
      if (words.second.empty()) continue;
      if (NameFacts* facts = rest.Find(words.second, HashOf(words.second))) {
        LearnCurrent(*facts, static_cast<uint32_t>(line));
      }
    }
    for (const size_t i : unknown) {
      lines[i] = LineFor(names[i], earlierBackup, rest.Find(names[i], hashes[i]), result);
    }
  }
  result.left = ListLike(reportTypes, std::move(lines));
  return result;
}

EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder) {
  EarlierLists lists;
  lists.left = LoadLines(fs, InFolder(folder, LeftFileName));
  const Text backup = InFolder(folder, LeftBackupName);
  if (fs.FileExists(backup)) lists.backup = LoadLines(fs, backup);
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
