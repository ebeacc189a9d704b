// SPDX-License-Identifier: MIT
#include "core/game/carry_over.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/base/platform_error.h"
#include "core/files/path_style.h"
#include "core/formats/list_files.h"
#include "core/game/working_folder.h"

namespace tarnix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first `n` words of a line, split at blanks and tabs (the words
// GetWord(Blanks, line, i) gives), as views into the line; empty where the
// line has fewer.
template <size_t n>
std::array<TextView, n> WordsOf(TextView line) {
  std::array<TextView, n> words;
  GetBlankWordsView(line, words);
  return words;
}

TextView FirstWord(TextView line) { return WordsOf<1>(line)[0]; }

// A left-list line's names: its initial name (empty for a line that names no
// type) and its present one, the current name where it has one.
struct LeftNames {
  TextView initial;
  TextView present;
  bool Renamed() const { return present != initial; }
};

LeftNames LeftNamesOf(TextView line) {
  const auto [initial, current] = WordsOf<2>(line);
  return {initial, current.empty() ? initial : current};
}

// An orders line "T from to": its words; an order of two words renames to
// the name it has (as the generate command takes it). `verb` is empty for a
// line that gives no order.
struct OrderNames {
  TextView verb;
  TextView from;
  TextView to;
};

OrderNames OrderNamesOf(TextView line) {
  const auto [verb, from, to] = WordsOf<3>(line);
  return {verb, from, to.empty() ? from : to};
}

// A hash of a name, eight bytes at a time: names are short, and a call of
// the library's hash for each would cost more than the rest of a look-up.
size_t HashOf(TextView name) {
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
  const auto mix = [&hash](uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  };
  size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + at, 8);
    mix(word);
  }
  if (at < name.size()) {
    uint64_t word = 0;
    std::memcpy(&word, name.data() + at, name.size() - at);
    mix(word);
  }
  hash *= 0x94D049BB133111EBull;
  return static_cast<size_t>(hash ^ (hash >> 29));
}

// Names held as 32-bit numbers in one array, open addressing with linear
// probing, at most half full: a name costs eight bytes and no allocation.
// same(number, name) tells whether a number stands for the name (its bytes
// are the caller's, kept where the list holds them), a part of each name's
// hash screens the names compared. The first number added under a name
// wins.
template <typename Same>
class NameTable {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  NameTable(size_t names, Same same) : same_(std::move(same)) {
    size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    slots_.assign(capacity, Slot{kNone, 0});
  }
  // Starts fetching the place of a name of this hash from memory, for an
  // Add soon after; changes nothing.
  void Prefetch(size_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
#else
    (void)hash;
#endif
  }
  // The name's number; kNone when it is not held.
  uint32_t Find(TextView name, size_t hash) const { return slots_[Probe(name, hash)].number; }
  // Adds the name (not empty) as `number` unless it is held; the number it
  // has then.
  uint32_t Add(TextView name, size_t hash, uint32_t number) {
    Slot& slot = slots_[Probe(name, hash)];
    if (slot.number == kNone) slot = {number, TagOf(hash)};
    return slot.number;
  }

 private:
  struct Slot {
    uint32_t number;  // kNone: a free slot
    uint32_t tag;
  };
  static uint32_t TagOf(size_t hash) { return static_cast<uint32_t>(uint64_t{hash} >> 32); }
  // The index of the name's slot, or of the free slot where it would go.
  size_t Probe(TextView name, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = TagOf(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.number == kNone || (slot.tag == tag && same_(slot.number, name))) return at;
    }
  }

  std::vector<Slot> slots_;
  Same same_;
};

// Whether orders pair with the left list, told an orders line at a time.
class PairCheck {
 public:
  explicit PairCheck(size_t leftLines) : leftLines_(leftLines) {}
  // The next orders line's verb; fits() tells whether the left line of its
  // number names a type and the order gives that line's present name. It
  // is asked only of a line that gives an order.
  template <typename Fits>
  void Take(TextView verb, Fits fits) {
    ++lines_;
    if (verb.empty()) return;  // no order: the line stays as it was
    if (verb != "T" || !fits()) paired_ = false;
  }
  bool Paired() const { return lines_ == 0 || (paired_ && lines_ == leftLines_); }

 private:
  size_t leftLines_;
  size_t lines_ = 0;
  bool paired_ = true;
};

// The left list's lines, each split into its names once: where a line's
// present name starts, so that a name is compared with it by its own bytes
// alone. A line whose present name starts too far in for a 16-bit place is
// split again when asked.
class LeftIndex {
 public:
  explicit LeftIndex(const LineList& left) : left_(left), presentAt_(left.Count()) {}
  const LineList& Left() const { return left_; }

  // Notes line i, `line`, and its names as LeftNamesOf gives them.
  void Note(size_t i, TextView line, const LeftNames& names) {
    const auto at = static_cast<size_t>(names.present.data() - line.data());
    presentAt_[i] = static_cast<uint16_t>(std::min<size_t>(at, kSplitAgain));
    longestInitial_ = std::max(longestInitial_, names.initial.size());
  }
  // Whether line i (noted) names a type.
  bool NamesType(size_t i) const {
    const TextView line = left_.Get(i);
    if (presentAt_[i] == kSplitAgain) return !LeftNamesOf(line).initial.empty();
    return presentAt_[i] < line.size();
  }
  // Whether line i's (noted) present name is `name`: the name's bytes at its
  // place, and no more of the word after them.
  bool PresentIs(size_t i, TextView name) const {
    const TextView line = left_.Get(i);
    const size_t at = presentAt_[i];
    if (at == kSplitAgain) return LeftNamesOf(line).present == name;
    const size_t end = at + name.size();
    return end <= line.size() && line.substr(at, name.size()) == name &&
           (end == line.size() || IsBlank(line[end]));
  }
  // The longest initial name of the lines noted.
  size_t LongestInitial() const { return longestInitial_; }

 private:
  static constexpr size_t kSplitAgain = UINT16_MAX;
  const LineList& left_;
  std::vector<uint16_t> presentAt_;
  size_t longestInitial_ = 0;
};

// The names the report lists that the left list's current names do not
// know, and the best line each of the other names gives it. A rank orders
// the claims as the lists are looked through: the orders' from-names, the
// left list's initial names, ts0.seen's current names, its initial names,
// and the same two of ts0.da~; within each, by line. The lowest rank wins,
// as the first claim would where the lists were looked through in turn.
class Misses {
 public:
  enum Pass : uint64_t {
    kFromNames,
    kLeftInitials,
    kSeenCurrents,
    kSeenInitials,
    kBackupCurrents,
    kBackupInitials,
    kUnclaimed
  };
  struct Claim {
    uint64_t rank = uint64_t{kUnclaimed} << 32;
    CarriedKind kind = CarriedKind::New;
    // The initial name: of line `line` of the left list, or `size` bytes
    // at `at` of the names kept from the other lists.
    bool ofLeft = true;
    uint32_t line = 0;
    size_t at = 0;
    size_t size = 0;
  };

  explicit Misses(size_t lines) : table_(lines, Same{&names_}) {}
  Misses(const Misses&) = delete;
  Misses& operator=(const Misses&) = delete;

  // The number of the name (not empty), added when it is new.
  uint32_t Add(TextView name) {
    const auto number = static_cast<uint32_t>(names_.size());
    const uint32_t held = table_.Add(name, HashOf(name), number);
    sketch_[SketchOf(name)] = true;
    if (held == number) {
      names_.push_back(name);
      claims_.emplace_back();
      ++unclaimed_;
    }
    return held;
  }
  bool Empty() const { return names_.empty(); }
  size_t Unclaimed() const { return unclaimed_; }
  const Claim& ClaimOf(uint32_t number) const { return claims_[number]; }
  TextView KeptName(const Claim& claim) const {
    return TextView(kept_).substr(claim.at, claim.size);
  }
  // The longest initial name kept from the other lists.
  size_t LongestKept() const { return longestKept_; }
  // False for a name that is surely not missing (it may be missing when
  // true): a quick look before the name is looked up or compared.
  bool MayHold(TextView name) const { return !name.empty() && sketch_[SketchOf(name)]; }

  // A name of line `line` of the left list in the pass.
  void OfferLeft(TextView name, Pass pass, uint32_t line, CarriedKind kind) {
    if (Claim* claim = Better(name, pass, line)) {
      *claim = {Rank(pass, line), kind, true, line, 0, 0};
    }
  }
  // A name of line `line` of another list, whose initial name is `initial`.
  void OfferOther(TextView name, Pass pass, uint32_t line, CarriedKind kind, TextView initial) {
    if (Claim* claim = Better(name, pass, line)) {
      *claim = {Rank(pass, line), kind, false, line, kept_.size(), initial.size()};
      kept_.append(initial);
      longestKept_ = std::max(longestKept_, initial.size());
    }
  }
  // Every claim of the pass and those after it goes: their list was no list.
  void DropFrom(Pass pass) {
    for (Claim& claim : claims_) {
      if (claim.rank >= Rank(pass, 0) && claim.rank < Rank(kUnclaimed, 0)) {
        claim = Claim{};
        ++unclaimed_;
      }
    }
  }

 private:
  struct Same {
    const std::vector<TextView>* names;
    bool operator()(uint32_t number, TextView name) const { return (*names)[number] == name; }
  };
  static uint64_t Rank(Pass pass, uint32_t line) { return (uint64_t{pass} << 32) | line; }
  // A name's size and its first and last bytes, in 15 bits: the names of
  // the lists that no missing name shares them with are passed over
  // without being hashed.
  static size_t SketchOf(TextView name) {
    return (name.size() & 31) << 10 | (static_cast<unsigned char>(name.front()) & 31u) << 5 |
           (static_cast<unsigned char>(name.back()) & 31u);
  }
  // The claim of a missing name that the pass's line would better; nullptr
  // for a name that is not missing or has a better claim.
  Claim* Better(TextView name, Pass pass, uint32_t line) {
    if (!MayHold(name)) return nullptr;
    const uint32_t number = table_.Find(name, HashOf(name));
    if (number == NameTable<Same>::kNone) return nullptr;
    Claim& claim = claims_[number];
    if (claim.rank <= Rank(pass, line)) return nullptr;
    if (claim.rank == Rank(kUnclaimed, 0)) --unclaimed_;
    return &claim;
  }

  std::vector<TextView> names_;
  std::vector<Claim> claims_;
  NameTable<Same> table_;
  Text kept_;
  size_t longestKept_ = 0;
  std::vector<bool> sketch_ = std::vector<bool>(size_t{1} << 15);
  size_t unclaimed_ = 0;
};

// The orders list read once: whether it pairs, and, where it does, each
// missing name that an order renamed a type from. False when it could not
// be read to its end (`result` then tells which).
bool ReadOrders(const EarlierLists& earlier, const LeftIndex& index, Misses& misses,
                CarryOverResult& result) {
  const size_t leftLines = earlier.left.Count();
  PairCheck pair(leftLines);
  uint32_t i = 0;
  const bool read = earlier.orders.ForEachLine([&](TextView line) {
    const OrderNames order = OrderNamesOf(line);
    const bool ofLeft = i < leftLines;
    pair.Take(order.verb,
              [&] { return ofLeft && index.NamesType(i) && index.PresentIs(i, order.to); });
    if (!ofLeft) return;
    if (misses.MayHold(order.from) && !index.PresentIs(i, order.from)) {
      misses.OfferLeft(order.from, Misses::kFromNames, i, CarriedKind::NotApplied);
    }
    ++i;
  });
  if (!read) result.unreadable = earlier.orders.File();
  result.unpaired = read && !pair.Paired();
  if (!read || result.unpaired) misses.DropFrom(Misses::kFromNames);
  return read;
}

// ts0.seen or ts0.da~, read as a left list, in the passes of its current
// and its initial names. False when it could not be read to its end: its
// claims then go, and `result` tells which.
bool ReadOtherList(const EarlierList& list, Misses::Pass currents, Misses& misses,
                   CarryOverResult& result) {
  const auto initials = static_cast<Misses::Pass>(currents + 1);
  uint32_t i = 0;
  const bool read = list.ForEachLine([&](TextView line) {
    const LeftNames names = LeftNamesOf(line);
    if (names.Renamed()) {
      misses.OfferOther(names.present, currents, i, CarriedKind::Carried, names.initial);
    }
    misses.OfferOther(names.initial, initials, i,
                      names.Renamed() ? CarriedKind::NotApplied : CarriedKind::Carried,
                      names.initial);
    ++i;
  });
  if (!read) {
    result.unreadable = list.File();
    misses.DropFrom(currents);
  }
  return read;
}

// The other names of the earlier lists for the names missing from the left
// list's current names: the orders' from-names and the left list's initial
// names, then, for those still missing, ts0.seen and ts0.da~.
void ClaimMissingNames(const EarlierLists& earlier, const LeftIndex& index, Misses& misses,
                       CarryOverResult& result) {
  // The orders list is read even where no name is missing: whether it pairs
  // is told.
  const bool ordersRead = ReadOrders(earlier, index, misses, result);
  const LineList& left = earlier.left;
  for (uint32_t i = 0; i < left.Count() && misses.Unclaimed() > 0; ++i) {
    const TextView initial = FirstWord(left.Get(i));
    if (!misses.MayHold(initial)) continue;
    misses.OfferLeft(initial, Misses::kLeftInitials, i,
                     index.PresentIs(i, initial) ? CarriedKind::Carried : CarriedKind::NotApplied);
  }
  // An orders list that could not be read takes the lists after it along.
  if (!ordersRead || misses.Unclaimed() == 0) return;
  if (!ReadOtherList(earlier.seen, Misses::kSeenCurrents, misses, result)) return;
  if (misses.Unclaimed() == 0) return;
  // Where the last generate started from the names the game knew, ts0.da~
  // holds the lines of ts0.seen: every name it knows, ts0.seen told first.
  if (earlier.backup.SameLinesAs(earlier.seen)) return;
  (void)ReadOtherList(earlier.backup, Misses::kBackupCurrents, misses, result);
}

// Looks every report line's name up once in a table of the left list's
// current names, noting every left line in `index` on the way: the line it
// finds (kind Carried) goes into `found`; the report lines whose names it
// does not hold (kind New) are answered.
std::vector<uint32_t> FindCurrentNames(const LineList& reportTypes, LeftIndex& index,
                                       std::vector<CarriedKind>& kinds,
                                       std::vector<uint32_t>& found) {
  const LineList& left = index.Left();
  const auto same = [&index](uint32_t line, TextView name) { return index.PresentIs(line, name); };
  NameTable<decltype(same)> current(left.Count(), same);
  // The lines whose current name no line before them has: a report that
  // lists the types in the left list's order finds each at its place, with
  // no look into the table, when the place's line is one of them.
  std::vector<bool> first(left.Count());
  // A batch of names at a time, the places of all of them fetched from
  // memory before the first goes in, so that the fetches overlap.
  constexpr size_t kBatch = 16;
  std::array<TextView, kBatch> names;
  std::array<size_t, kBatch> hashes;
  for (size_t from = 0; from < left.Count(); from += kBatch) {
    const size_t n = std::min(kBatch, left.Count() - from);
    for (size_t k = 0; k < n; ++k) {
      const TextView text = left.Get(from + k);
      const LeftNames line = LeftNamesOf(text);
      index.Note(from + k, text, line);
      names[k] = line.Renamed() ? line.present : TextView();
      hashes[k] = HashOf(names[k]);
      current.Prefetch(hashes[k]);
    }
    for (size_t k = 0; k < n; ++k) {
      if (names[k].empty()) continue;
      const auto line = static_cast<uint32_t>(from + k);
      first[from + k] = current.Add(names[k], hashes[k], line) == line;
    }
  }
  std::vector<uint32_t> missing;
  size_t place = 0;  // the line after the one found last
  for (size_t r = 0; r < reportTypes.Count(); ++r) {
    const TextView name = FirstWord(reportTypes.Get(r));
    if (name.empty()) continue;
    uint32_t line = decltype(current)::kNone;
    if (place < left.Count() && first[place] && index.PresentIs(place, name)) {
      line = static_cast<uint32_t>(place);
    } else {
      line = current.Find(name, HashOf(name));
    }
    if (line != decltype(current)::kNone) {
      kinds[r] = CarriedKind::Carried;
      found[r] = line;
      place = size_t{line} + 1;
    } else {
      kinds[r] = CarriedKind::New;
      missing.push_back(static_cast<uint32_t>(r));
    }
  }
  return missing;
}

void Count(CarriedKind kind, CarryOverResult& result) {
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

// One line of the new left list: its initial name where it has one other
// than the report's name, then that name.
struct NewLine {
  TextView initial;
  TextView name;
  size_t Size() const { return initial.empty() ? name.size() : initial.size() + 1 + name.size(); }
};

// Writes the new left list, a line for each report line, and counts the
// kinds, each New one as its claim tells. The list is written once, into
// room for the longest lines it could have (which no page of memory holds
// until written), or, where that room would be much larger than the lists,
// at its size, counted first.
void WriteNewLeft(const LineList& reportTypes, const LineList& left, const Misses& misses,
                  const std::vector<uint32_t>& found, size_t longestInitial,
                  CarryOverResult& result) {
  const size_t count = reportTypes.Count();
  const auto lineOf = [&](size_t r) {
    NewLine line{{}, FirstWord(reportTypes.Get(r))};
    if (result.kinds[r] == CarriedKind::Carried) {
      line.initial = FirstWord(left.Get(found[r]));
    } else if (result.kinds[r] != CarriedKind::Empty) {
      const Misses::Claim& claim = misses.ClaimOf(found[r]);
      if (claim.kind != CarriedKind::New) {
        line.initial = claim.ofLeft ? FirstWord(left.Get(claim.line)) : misses.KeptName(claim);
      }
    }
    if (line.initial == line.name) line.initial = {};
    return line;
  };
  // No name is longer than its report line, no initial name than the
  // longest one.
  const size_t longest = std::max(longestInitial, misses.LongestKept());
  size_t bytes = reportTypes.BufferSize() + count * (longest + 1);
  if (bytes > 2 * (reportTypes.BufferSize() + left.BufferSize())) {
    bytes = 0;
    for (size_t r = 0; r < count; ++r) bytes += lineOf(r).Size();
  }
  result.left.TakeFinalLineEndOf(reportTypes);
  result.left.Reserve(count, bytes);
  for (size_t r = 0; r < count; ++r) {
    const NewLine line = lineOf(r);
    if (line.initial.empty()) {
      result.left.Append(line.name);
    } else {
      result.left.AppendJoined({line.initial, " ", line.name});
    }
    if (result.kinds[r] == CarriedKind::New) result.kinds[r] = misses.ClaimOf(found[r]).kind;
    Count(result.kinds[r], result);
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

// Two files are compared in parts of this many bytes.
constexpr size_t kComparedPart = size_t{1} << 16;

// Reads into all of `into`, or as far as the file goes: the bytes read;
// nullopt when a read fails.
std::optional<size_t> ReadFull(FileReader& file, std::string& into) {
  size_t filled = 0;
  while (filled < into.size()) {
    const Result<size_t> n = file.Read(std::span<char>(into.data() + filled, into.size() - filled));
    if (!n) return std::nullopt;
    if (*n == 0) break;
    filled += *n;
  }
  return filled;
}

}  // namespace

EarlierList::EarlierList(LineList lines) : lines_(std::move(lines)) {}

bool EarlierList::SameLinesAs(const EarlierList& other) const {
  if (fs_ == nullptr || other.fs_ == nullptr) {
    return fs_ == nullptr && other.fs_ == nullptr && lines_ == other.lines_;
  }
  const Result<std::unique_ptr<FileReader>> mine = fs_->OpenToRead(file_);
  const Result<std::unique_ptr<FileReader>> theirs = other.fs_->OpenToRead(other.file_);
  if (!mine || !theirs || (*mine)->SizeWhenOpened() != (*theirs)->SizeWhenOpened()) return false;
  // Room for a small file whole, with a byte more to meet its end.
  const auto part =
      static_cast<size_t>(std::min<uint64_t>(kComparedPart, (*mine)->SizeWhenOpened() + 1));
  std::string a(part, '\0');
  std::string b(part, '\0');
  for (;;) {
    const std::optional<size_t> n = ReadFull(**mine, a);
    if (!n || ReadFull(**theirs, b) != n || a.compare(0, *n, b, 0, *n) != 0) return false;
    if (*n < a.size()) return true;
  }
}

bool OrdersPairWithLeft(const LineList& left, const EarlierList& orders) {
  PairCheck pair(left.Count());
  size_t i = 0;
  const bool read = orders.ForEachLine([&](TextView line) {
    const OrderNames order = OrderNamesOf(line);
    pair.Take(order.verb, [&] {
      if (i >= left.Count()) return false;
      const LeftNames names = LeftNamesOf(left.Get(i));
      return !names.initial.empty() && order.to == names.present;
    });
    ++i;
  });
  return !read || pair.Paired();
}

CarryOverResult CarryOverTypes(const LineList& reportTypes, const EarlierLists& earlier) {
  CarryOverResult result;
  // Each report line's line of the left list by its current name, or its
  // number among the missing names (kind New until claimed).
  result.kinds.assign(reportTypes.Count(), CarriedKind::Empty);
  std::vector<uint32_t> found(reportTypes.Count());
  std::optional<Misses> misses;
  size_t longestInitial = 0;
  {
    // The index goes before the new list is written.
    LeftIndex index(earlier.left);
    const std::vector<uint32_t> missing = FindCurrentNames(reportTypes, index, result.kinds, found);
    misses.emplace(missing.size());
    for (const uint32_t r : missing) found[r] = misses->Add(FirstWord(reportTypes.Get(r)));
    ClaimMissingNames(earlier, index, *misses, result);
    longestInitial = index.LongestInitial();
  }
  WriteNewLeft(reportTypes, earlier.left, *misses, found, longestInitial, result);
  return result;
}

EarlierLists LoadEarlierLists(FileSystem& fs, std::string_view folder) {
  EarlierLists lists;
  const std::string left = InFolder(folder, LeftFileName);
  try {
    lists.left = LoadLines(fs, left);
  } catch (const PlatformError&) {
    lists.unreadable = left;
    return lists;
  }
  for (const auto& [name, list] :
       {std::pair{OrdersFileName, &lists.orders}, std::pair{SeenFileName, &lists.seen},
        std::pair{LeftBackupName, &lists.backup}}) {
    std::string file = InFolder(folder, name);
    if (!fs.FileExists(file)) continue;
    if (!fs.OpenToRead(file).ok()) {
      lists.unreadable = std::move(file);
      return lists;
    }
    *list = EarlierList(fs, std::move(file));
  }
  return lists;
}

std::optional<std::string> FindEarlierTurnFolder(FileSystem& fs, std::string_view programFolder,
                                                 TextView gameName, int32_t turn) {
  if (turn <= 0 || !IsUsableGameName(gameName) || programFolder.empty()) return std::nullopt;
  const PathStyle style = fs.Style();
  const std::string gameFolder =
      WithTrailingSeparator(style, programFolder) + GameFolderName(gameName) + Separator(style);

  std::vector<std::pair<int32_t, std::string>> earlier;
  for (std::string& name : fs.Subfolders(gameFolder).value_or({})) {
    const auto folderTurn = TurnOfFolderName(name);
    if (folderTurn && *folderTurn < turn) earlier.emplace_back(*folderTurn, std::move(name));
  }
  std::sort(earlier.begin(), earlier.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [folderTurn, name] : earlier) {
    std::string folder = gameFolder + name + Separator(style);
    if (CarriesMarker(fs, folder)) return folder;
  }
  return std::nullopt;
}

}  // namespace tarnix
