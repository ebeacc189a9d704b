// SPDX-License-Identifier: MIT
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

// The next word of a line from `at` on, split at blanks and tabs (the words
// GetWord(Blanks, line, n) gives), as a view into the line; empty at its end.
std::string_view NextWord(std::string_view line, size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  const size_t start = at;
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return line.substr(start, at - start);
}

// A left-list line's names: its initial name (empty for a line that names no
// type) and its present one, the current name where it has one.
struct LeftNames {
  std::string_view initial;
  std::string_view present;
  bool Renamed() const { return present != initial; }
};

LeftNames LeftNamesOf(std::string_view line) {
  size_t at = 0;
  LeftNames names;
  names.initial = NextWord(line, at);
  const std::string_view current = NextWord(line, at);
  names.present = current.empty() ? names.initial : current;
  return names;
}

// An orders line "T from to": its words; an order of two words renames to
// the name it has (as the generate command takes it). `verb` is empty for a
// line that gives no order.
struct OrderNames {
  std::string_view verb;
  std::string_view from;
  std::string_view to;
};

OrderNames OrderNamesOf(std::string_view line) {
  size_t at = 0;
  OrderNames names;
  names.verb = NextWord(line, at);
  names.from = NextWord(line, at);
  names.to = NextWord(line, at);
  if (names.to.empty()) names.to = names.from;
  return names;
}

// The earlier list a name was found in.
enum class Source : uint8_t { Left, Seen, Backup };

// What the earlier lists say of a name: the line whose initial name goes on
// with it, and what the name was there.
struct Claim {
  size_t line = 0;
  Source source = Source::Left;
  CarriedKind kind = CarriedKind::New;
};

// Names with their claims: a hash table of views into the earlier lists,
// which must outlive it; open addressing in one array (linear probing, at
// most half full), so that a million names cost no allocation each. The
// first claim of a name wins.
class NameIndex {
 public:
  explicit NameIndex(size_t names) {
    size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    slots_.resize(capacity);
  }
  void Add(std::string_view name, const Claim& claim) {
    if (name.empty()) return;
    Slot& slot = slots_[Probe(name)];
    if (slot.name.data() != nullptr) return;
    slot.name = name;
    slot.claim = claim;
  }
  // nullptr when the name is not held.
  const Claim* Find(std::string_view name) const {
    const Slot& slot = slots_[Probe(name)];
    return slot.name.data() == nullptr ? nullptr : &slot.claim;
  }

 private:
  struct Slot {
    std::string_view name;  // no data: a free slot (a name is never empty)
    Claim claim;
  };
  // The index of the name's slot, or of the free slot where it would go.
  size_t Probe(std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = std::hash<std::string_view>{}(name) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.name.data() == nullptr || slot.name == name) return at;
    }
  }

  std::vector<Slot> slots_;
};

// Every renamed line's current name, carried.
void AddCurrentNames(NameIndex& index, const LineList& list, Source source) {
  for (size_t i = 0; i < list.Count(); ++i) {
    const LeftNames names = LeftNamesOf(list.Get(i));
    if (names.Renamed()) index.Add(names.present, {i, source, CarriedKind::Carried});
  }
}

// Every line's other names: the name its order renamed it from (with
// `orders`), not applied; then, in a pass of their own, its initial name,
// carried where it is its present name too, else not applied.
void AddOtherNames(NameIndex& index, const LineList& list, const LineList* orders,
                   Source source) {
  if (orders != nullptr && !orders->Empty()) {
    for (size_t i = 0; i < list.Count(); ++i) {
      const std::string_view from = OrderNamesOf(orders->Get(i)).from;
      if (from != LeftNamesOf(list.Get(i)).present) {
        index.Add(from, {i, source, CarriedKind::NotApplied});
      }
    }
  }
  for (size_t i = 0; i < list.Count(); ++i) {
    const LeftNames names = LeftNamesOf(list.Get(i));
    index.Add(names.initial,
              {i, source, names.Renamed() ? CarriedKind::NotApplied : CarriedKind::Carried});
  }
}

// The names of the earlier lists in three tiers, each made only when a
// report's name is not in the ones before: the left list's current names;
// its other names; ts0.seen's and ts0.da~'s names, each a left list.
class EarlierNames {
 public:
  EarlierNames(const EarlierLists& lists, bool paired) : lists_(lists), paired_(paired) {}

  const Claim* Find(std::string_view name) {
    if (!current_) {
      current_.emplace(lists_.left.Count());
      AddCurrentNames(*current_, lists_.left, Source::Left);
    }
    if (const Claim* claim = current_->Find(name)) return claim;
    if (!other_) {
      other_.emplace(2 * lists_.left.Count());
      AddOtherNames(*other_, lists_.left, paired_ ? &lists_.orders : nullptr, Source::Left);
    }
    if (const Claim* claim = other_->Find(name)) return claim;
    if (!others_) {
      others_.emplace(2 * (lists_.seen.Count() + lists_.backup.Count()));
      for (const auto& [list, source] : {std::pair{&lists_.seen, Source::Seen},
                                         std::pair{&lists_.backup, Source::Backup}}) {
        AddCurrentNames(*others_, *list, source);
        AddOtherNames(*others_, *list, nullptr, source);
      }
    }
    return others_->Find(name);
  }

  const LineList& ListOf(Source source) const {
    switch (source) {
      case Source::Seen:
        return lists_.seen;
      case Source::Backup:
        return lists_.backup;
      case Source::Left:
        break;
    }
    return lists_.left;
  }

 private:
  const EarlierLists& lists_;
  bool paired_;
  std::optional<NameIndex> current_;
  std::optional<NameIndex> other_;
  std::optional<NameIndex> others_;
};

// Appends the new left list's line for a report's name and counts it.
void AppendLineFor(std::string_view name, EarlierNames& earlier, CarryOverResult& result) {
  const Claim* claim = earlier.Find(name);
  const CarriedKind kind = claim == nullptr ? CarriedKind::New : claim->kind;
  if (claim == nullptr) {
    result.left.Append(name);
  } else {
    const std::string_view initial =
        LeftNamesOf(earlier.ListOf(claim->source).Get(claim->line)).initial;
    if (initial == name) {
      result.left.Append(name);
    } else {
      result.left.AppendJoined({initial, " ", name});
    }
  }
  result.kinds.push_back(kind);
  switch (kind) {
    case CarriedKind::Carried:
      ++result.carried;
      break;
    case CarriedKind::NotApplied:
      ++result.notApplied;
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

bool OrdersPairWithLeft(const LineList& left, const LineList& orders) {
  if (orders.Empty()) return true;
  if (orders.Count() != left.Count()) return false;
  for (size_t i = 0; i < orders.Count(); ++i) {
    const OrderNames order = OrderNamesOf(orders.Get(i));
    if (order.verb.empty()) continue;  // no order: the line stays as it was
    const LeftNames names = LeftNamesOf(left.Get(i));
    if (order.verb != "T" || names.initial.empty() || order.to != names.present) return false;
  }
  return true;
}

CarryOverResult CarryOverTypes(const LineList& reportTypes, const EarlierLists& earlier) {
  CarryOverResult result;
  const bool paired = OrdersPairWithLeft(earlier.left, earlier.orders);
  result.unpaired = !paired;
  EarlierNames names(earlier, paired);
  result.left.TakeFinalLineEndOf(reportTypes);
  result.kinds.reserve(reportTypes.Count());
  for (size_t i = 0; i < reportTypes.Count(); ++i) {
    size_t at = 0;
    const std::string_view name = NextWord(reportTypes.Get(i), at);
    if (name.empty()) {
      result.left.Append({});
      result.kinds.push_back(CarriedKind::Empty);
      continue;
    }
    AppendLineFor(name, names, result);
  }
  return result;
}

EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder) {
  EarlierLists lists;
  const Text left = InFolder(folder, LeftFileName);
  try {
    lists.left = LoadLines(fs, left);
  } catch (const PlatformError&) {
    lists.unreadable = left;
    return lists;
  }
  for (const auto& [name, list] : {std::pair{OrdersFileName, &lists.orders},
                                   std::pair{SeenFileName, &lists.seen},
                                   std::pair{LeftBackupName, &lists.backup}}) {
    const Text file = InFolder(folder, name);
    try {
      if (fs.FileExists(file)) *list = LoadLines(fs, file);
    } catch (const PlatformError&) {
      lists.unreadable = file;
      return lists;
    }
  }
  return lists;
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
    if (CarriesMarker(fs, folder)) return folder;
  }
  return std::nullopt;
}

}  // namespace tarnix
