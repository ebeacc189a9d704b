// Random type names: 16 characters, each '.', '_' or '-', and the set of the
// names one generate run has handed out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/services.h"
#include "core/text.h"

namespace tarnix {

// The number of different random type names: 3 to the power 16.
inline constexpr uint32_t RandomTypeNameCount = 43046721;
inline constexpr size_t RandomTypeNameLength = 16;

// A new random type name: 16 characters, each drawn as random.Below(6) and
// taken from "._-._-", so '.', '_' and '-' have one chance in three each.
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
  size_t Size() const { return size_; }

 private:
  void Rehash(size_t slotCount);

  std::vector<uint32_t> slots_;  // kEmptySlot or a number
  size_t size_ = 0;
  unsigned shift_ = 32;  // 32 - log2(slot count)
};

}  // namespace tarnix
