// Random type names: 16 characters, each '.', '_' or '-', and the set of the
// names one generate run has handed out.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "core/services.h"
#include "core/text.h"

namespace tarnix {

// The number of different random type names: 3 to the power 16.
inline constexpr uint32_t RandomTypeNameCount = 43046721;
inline constexpr size_t RandomTypeNameLength = 16;

// A new random type name: 16 characters, each a draw below 6 (the digits of
// random.DrawDigits(6, 16), by default 16 calls of random.Below(6)) taken
// from "._-._-", so '.', '_' and '-' have one chance in three each.
Text RandomTypeName(RandomSource& random);
// The same draws into the caller's 16 characters.
void RandomTypeName(RandomSource& random, std::span<char, RandomTypeNameLength> name);

// The number of a random type name, 0 .. RandomTypeNameCount - 1: its
// characters read as base-3 digits ('.' 0, '_' 1, '-' 2).
uint32_t RandomTypeNameNumber(std::string_view name);

// The numbers of the names handed out in one generate run (each below
// RandomTypeNameCount): a hash set with open addressing in one array, so a
// lookup touches one place in memory and an insert allocates nothing.
class RunNameSet {
 public:
  void Clear();
  // Room for `count` numbers without growing.
  void Reserve(size_t count);
  // False when the number is in the set already.
  bool Insert(uint32_t number);
  // Starts fetching the place of the number from memory, for an Insert soon
  // after; changes nothing.
  void Prefetch(uint32_t number) const;
  size_t Size() const { return size_; }

 private:
  void Rehash(size_t slotCount);

  size_t SlotOf(uint32_t number) const;

  std::vector<uint32_t> slots_;  // kEmptySlot or a number
  size_t size_ = 0;
  unsigned shift_ = 32;  // 32 - log2(slot count)
};

// The names of one generate run, handed out as a plain loop would draw them
// (a name is drawn again while it repeats one handed out before in the run,
// until every possible name is taken), from a few candidates drawn ahead so
// that their places in the set are fetched from memory meanwhile. Never draws
// more candidates than the names still to come, so the source gives exactly
// the draws the plain loop takes.
class RunNameDraws {
 public:
  // `names` is how many names the run hands out.
  RunNameDraws(RandomSource& random, RunNameSet& set, size_t names);
  // The next name; valid until the next call.
  std::string_view Next();

 private:
  static constexpr size_t kAhead = 16;
  struct Candidate {
    std::array<char, RandomTypeNameLength> name;
    uint32_t number;
  };
  void DrawAhead();

  RandomSource& random_;
  RunNameSet& set_;
  size_t remaining_;  // names still to hand out
  std::array<Candidate, kAhead> ahead_{};
  size_t first_ = 0;  // the oldest candidate in ahead_
  size_t queued_ = 0;
  std::array<char, RandomTypeNameLength> current_{};
};

// All names of one generate run, drawn by RunNameDraws on a thread of their
// own into one buffer, so that the lists can be built from the first names
// while the later ones are drawn: the same names in the same order as
// RunNameDraws hands them out. The random source and the set are used by
// that thread alone until the object is destroyed, which waits for it.
class RunNamesAhead {
 public:
  RunNamesAhead(RandomSource& random, RunNameSet& set, size_t names);
  ~RunNamesAhead();
  RunNamesAhead(const RunNamesAhead&) = delete;
  RunNamesAhead& operator=(const RunNamesAhead&) = delete;

  // Name k (below `names`), once it is drawn; may be called from several
  // threads. Raises what the drawing raised, if it failed.
  std::string_view Name(size_t k) const;

 private:
  void Draw(RunNameDraws& draws);

  size_t count_;
  std::unique_ptr<char[]> names_;
  std::atomic<size_t> drawn_{0};
  std::atomic<bool> failed_{false};
  std::exception_ptr failure_;
  std::thread drawer_;
};

}  // namespace tarnix
