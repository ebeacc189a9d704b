// SPDX-License-Identifier: MIT
#include "core/base/encoding.h"

#include <gtest/gtest.h>

#include "tests/support/expectations.h"

#include <string>

namespace tarnix {
namespace {

struct Pair {
  Text cp1251;
  std::string utf8;
};

TEST(EncodingTest, Cp1251AndUtf8TextsOfTheSameCharacters) {
  const Pair pairs[] = {
      {"", ""},
      {"Orion7 T x", "Orion7 T x"},
      // Разведчик, Ёж, ё, the Ukrainian and Belarusian letters.
      {"\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea", "Разведчик"},
      {"\xa8\xe6 \xb8", "Ёж ё"},
      {"\xaa\xba\xb2\xb3\xaf\xbf\xa5\xb4\xa1\xa2", "ЄєІіЇїҐґЎў"},
      {"\xc0\xdf\xe0\xff", "АЯая"},
      // The punctuation of the upper half: quotes, dashes, euro, numero, no-break space.
      {"\x84\x93\x94\x96\x97\x88\xb9\xa0\x85", "„“”–—€№\u00a0…"},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.utf8);
    EXPECT_EQ(Cp1251ToUtf8(pair.cp1251), pair.utf8);
    EXPECT_EQ(Utf8ToCp1251(pair.utf8), pair.cp1251);
  }
}

TEST(EncodingTest, EveryByteGoesThereAndBackUnchanged) {
  Text all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = Cp1251ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1251(utf8), all);
  // The byte that code page 1251 leaves undefined takes the code point Windows gives it.
  EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xc2\x98");
  EXPECT_EQ(Cp1251CodePoint(0x98), U'\u0098');
  EXPECT_EQ(Cp1251CodePoint(0xc0), U'\u0410');
}

TEST(EncodingTest, WhatCp1251CannotHoldBecomesTheReplacement) {
  struct Case {
    std::string utf8;
    Text cp1251;
  } cases[] = {
      {"a\xe2\x9c\x93z", "a?z"},          // a check mark, which code page 1251 lacks
      {"\xf0\x9f\x9a\x80!", "?!"},        // a character beyond U+FFFF
      {"\xe9", "?"},                      // Latin-1 é, not UTF-8
      {"\xd0", "?"},                      // a sequence cut short at the end
      {"\xd0x", "?x"},                    // a sequence cut short by an ASCII byte
      {"\xc0\xaf", "??"},                 // an overlong '/': no lead, then a stray byte
      {"\xed\xa0\x80", "?"},              // a surrogate
      {"\x80\xbf", "??"},                 // continuation bytes without a lead
      {"\xf8\x88\x80\x80\x80", "?????"},  // a lead byte no sequence has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp1251);
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
  }
  EXPECT_EQ(Utf8ToCp1251("\xe2\x9c\x93", '_'), "_");
}

TEST(EncodingTest, AConversionIntoTheTextsOwnBytesGivesTheSameText) {
  const std::string texts[] = {"Разведчик\r\nЁж-2 \xe2\x9c\x93\r\n", "a\xd0 \xc0\xaf\xe9z",
                               std::string(40, 'x') + "Крейсер"};
  for (const std::string& utf8 : texts) {
    SCOPED_TRACE(utf8);
    std::string bytes = utf8;
    bytes.resize(Utf8ToCp1251Into(bytes, bytes.data()));
    EXPECT_EQ(TextView(bytes.data(), bytes.size()), Utf8ToCp1251(utf8));
  }
}

// Long runs of ASCII on both sides of the character, so that it falls on
// every place of a 16-byte block.
TEST(EncodingTest, TheFormOfATextAndWhetherCp1251HoldsItsCharacters) {
  const struct {
    std::string bytes;
    Utf8Form form;
    bool outsideCp1251;
  } cases[] = {
      {"", Utf8Form::Ascii, false},
      {"Orion7 Turn 12\t\r\n", Utf8Form::Ascii, false},
      {"Разведчик", Utf8Form::Utf8, false},
      {"\xef\xbb\xbf", Utf8Form::Utf8, true},            // a byte-order mark
      {"a\xe2\x9c\x93z", Utf8Form::Utf8, true},          // a check mark
      {"\xf0\x9f\x9a\x80", Utf8Form::Utf8, true},        // beyond U+FFFF
      {"\xc2\x98", Utf8Form::Utf8, false},               // U+0098, the byte 0x98
      {"\xd0\xe0\xe7\xe2", Utf8Form::Malformed, false},  // Разв in code page 1251
      {"\xc4\xab", Utf8Form::Utf8, true},                // Д« in 1251 reads as U+012B
      {"\xd0", Utf8Form::Malformed, false},              // cut short at the end
      {"\xc0\xaf", Utf8Form::Malformed, false},          // overlong
      {"\xed\xa0\x80", Utf8Form::Malformed, false},      // a surrogate
      {"\xe2\x9c\x93\xd0", Utf8Form::Malformed, true},   // both
  };
  for (const auto& c : cases) {
    for (const size_t pad : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{31}}) {
      const std::string bytes = std::string(pad, 'x') + c.bytes + std::string(pad, 'y');
      SCOPED_TRACE(::testing::PrintToString(bytes));
      EXPECT_EQ(Utf8FormOf(bytes), c.form);
      EXPECT_EQ(HoldsCharacterOutsideCp1251(bytes), c.outsideCp1251);
    }
  }
}

}  // namespace
}  // namespace tarnix
