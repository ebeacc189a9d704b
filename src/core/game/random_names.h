// SPDX-License-Identifier: MIT
// Random type names: 16 characters, each '.', '_' or '-', and the set of the
// names one generate run has handed out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/services.h"
#include "core/base/strings.h"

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

// A set of random type name numbers (each below RandomTypeNameCount): a
// hash set with open addressing in one array, so a lookup touches one place
// in memory and an insert allocates nothing.
class NameNumberSet {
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

// The names of one generate run: each a new random type name, drawn again
// while it repeats a name handed out before in the run (until every
// possible name is taken). Candidates are drawn a few ahead, so that their
// places in the set are fetched from memory meanwhile, but never more than
// the names still to come, so the source gives exactly the draws of a plain
// loop.
class RunNames {
 public:
  // `count` is how many names the run hands out.
  RunNames(RandomSource& random, size_t count);
  // The next name; valid until the next call.
  TextView Next();

 private:
  static constexpr size_t kAhead = 16;
  struct Candidate {
    std::array<char, RandomTypeNameLength> name;
    uint32_t number;
  };
  void DrawAhead();

  RandomSource& random_;
  NameNumberSet set_;
  size_t remaining_;  // names still to hand out
  std::array<Candidate, kAhead> ahead_{};
  size_t first_ = 0;  // the oldest candidate in ahead_
  size_t queued_ = 0;
  std::array<char, RandomTypeNameLength> current_{};
};

}  // namespace tarnix
