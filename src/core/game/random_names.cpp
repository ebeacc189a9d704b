// SPDX-License-Identifier: MIT
#include "core/game/random_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarnix {
namespace {

constexpr std::string_view kNameAlphabet = "._-._-";
constexpr uint32_t kEmptySlot = 0xffffffffu;
static_assert(RandomTypeNameCount < kEmptySlot);

// Four draws below 6 read as one number below 6^4: their characters and the
// base-3 number of those characters.
struct DrawQuads {
  struct Quad {
    std::array<char, 4> chars;
    uint8_t number;
  };
  std::array<Quad, 1296> quads{};
  constexpr DrawQuads() {
    for (unsigned v = 0; v < 1296; ++v) {
      unsigned rest = v;
      unsigned number = 0;
      unsigned power = 1;
      for (int i = 3; i >= 0; --i) {
        const unsigned draw = rest % 6;
        rest /= 6;
        quads[v].chars[static_cast<size_t>(i)] = kNameAlphabet[draw];
        number += (draw % 3) * power;
        power *= 3;
      }
      quads[v].number = static_cast<uint8_t>(number);
    }
  }
};
constexpr DrawQuads kDrawQuads;

// RandomTypeName, answering the name's number too (from the draws, so the
// characters are not read again). The 16 draws come as one number below
// 6^16, the first draw its highest digit.
uint32_t DrawTypeName(RandomSource& random, std::span<char, RandomTypeNameLength> name) {
  const uint64_t draws = random.DrawDigits(static_cast<uint32_t>(kNameAlphabet.size()),
                                           static_cast<unsigned>(RandomTypeNameLength));
  constexpr uint32_t kEightDraws = 1679616;  // 6^8
  const auto high = static_cast<uint32_t>(draws / kEightDraws);
  const auto low = static_cast<uint32_t>(draws % kEightDraws);
  const DrawQuads::Quad* const quads[4] = {
      &kDrawQuads.quads[high / 1296], &kDrawQuads.quads[high % 1296], &kDrawQuads.quads[low / 1296],
      &kDrawQuads.quads[low % 1296]};
  uint32_t number = 0;
  for (size_t q = 0; q < 4; ++q) {
    std::copy(quads[q]->chars.begin(), quads[q]->chars.end(), name.begin() + 4 * q);
    number = number * 81 + quads[q]->number;
  }
  return number;
}

}  // namespace

void RandomTypeName(RandomSource& random, std::span<char, RandomTypeNameLength> name) {
  (void)DrawTypeName(random, name);
}

Text RandomTypeName(RandomSource& random) {
  Text name(RandomTypeNameLength, ' ');
  RandomTypeName(random, std::span<char, RandomTypeNameLength>(name.data(), name.size()));
  return name;
}

void NameNumberSet::Clear() {
  slots_ = {};
  size_ = 0;
  shift_ = 32;
}

void NameNumberSet::Reserve(size_t count) {
  // At most half of the slots are taken.
  size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

void NameNumberSet::Rehash(size_t slotCount) {
  std::vector<uint32_t> old = std::move(slots_);
  slots_.clear();
  slots_.assign(slotCount, kEmptySlot);
  shift_ = 32;
  for (size_t n = slotCount; n > 1; n /= 2) --shift_;
  size_ = 0;
  for (const uint32_t number : old) {
    if (number != kEmptySlot) Insert(number);
  }
}

size_t NameNumberSet::SlotOf(uint32_t number) const {
  // Fibonacci hashing: the high bits of the product spread near numbers apart.
  return static_cast<uint32_t>(number * 0x9E3779B1u) >> shift_;
}

void NameNumberSet::Prefetch(uint32_t number) const {
#if defined(__GNUC__)
  if (!slots_.empty()) __builtin_prefetch(slots_.data() + SlotOf(number));
#else
  (void)number;
#endif
}

bool NameNumberSet::Insert(uint32_t number) {
  if (2 * (size_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
  const size_t mask = slots_.size() - 1;
  size_t at = SlotOf(number);
  for (;; at = (at + 1) & mask) {
    if (slots_[at] == number) return false;
    if (slots_[at] == kEmptySlot) {
      slots_[at] = number;
      ++size_;
      return true;
    }
  }
}

RunNames::RunNames(RandomSource& random, size_t count) : random_(random), remaining_(count) {
  set_.Reserve(count);
  DrawAhead();
}

void RunNames::DrawAhead() {
  while (queued_ < kAhead && queued_ < remaining_) {
    Candidate& candidate = ahead_[(first_ + queued_) % kAhead];
    candidate.number = DrawTypeName(random_, candidate.name);
    set_.Prefetch(candidate.number);
    ++queued_;
  }
}

TextView RunNames::Next() {
  // One name more than was asked for is drawn as a plain loop would draw it.
  if (remaining_ == 0) remaining_ = 1;
  for (;;) {
    if (queued_ == 0) DrawAhead();
    const Candidate& candidate = ahead_[first_];
    first_ = (first_ + 1) % kAhead;
    --queued_;
    const bool handedOut = set_.Size() >= RandomTypeNameCount || set_.Insert(candidate.number);
    if (handedOut) {
      current_ = candidate.name;
      --remaining_;
    }
    DrawAhead();
    if (handedOut) return {current_.data(), current_.size()};
  }
}

}  // namespace tarnix
