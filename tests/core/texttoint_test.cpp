// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/support/expectations.h"

#include <cstdint>
#include <string>

#include "core/base/strings.h"

namespace tarnix {
namespace {

constexpr int32_t kUntouched = 12345;

struct IntCase {
  Text word;
  bool ok;
  int32_t value;  // the value after the call; kUntouched when it must not change
};

TEST(TextToIntTest, TableOfWholeWordConversions) {
  const IntCase cases[] = {
      // Decimal, with and without a sign; leading zeros are digits.
      {"0", true, 0},
      {"12", true, 12},
      {"+12", true, 12},
      {"-12", true, -12},
      {"-0", true, 0},
      {"00000000000000000042", true, 42},
      // The signed 32-bit range, and one past each end.
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, kUntouched},
      {"-2147483649", false, kUntouched},
      {"99999999999999999999999", false, kUntouched},
      // Hexadecimal after $, x, X, 0x and 0X, in either case of digits.
      {"$1F", true, 31},
      {"$ff", true, 255},
      {"x10", true, 16},
      {"X10", true, 16},
      {"0x10", true, 16},
      {"0XaB", true, 171},
      {"-$10", true, -16},
      {"+0x10", true, 16},
      {"$7FFFFFFF", true, INT32_MAX},
      {"-$80000000", true, INT32_MIN},
      {"$80000000", false, kUntouched},
      {"$FFFFFFFF", false, kUntouched},
      // Not a whole number word.
      {"", false, kUntouched},
      {"+", false, kUntouched},
      {"-", false, kUntouched},
      {"$", false, kUntouched},
      {"0x", false, kUntouched},
      {"x", false, kUntouched},
      {"12a", false, kUntouched},
      {"1.5", false, kUntouched},
      {" 12", false, kUntouched},
      {"12 ", false, kUntouched},
      {"1 2", false, kUntouched},
      {"+-1", false, kUntouched},
      {"$-1", false, kUntouched},
      {"$G", false, kUntouched},
      {"1e3", false, kUntouched},
      {"0b101", false, kUntouched},
      {"\xB3", false, kUntouched},  // a Cyrillic letter
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("[" + c.word + "]");
    int32_t value = kUntouched;
    EXPECT_EQ(TextToInt(c.word, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

TEST(TextToIntTest, ZeroFollowedByXIsAHexPrefixOnlyAtTheStart) {
  int32_t value = kUntouched;
  EXPECT_TRUE(TextToInt("0x0", value));
  EXPECT_EQ(value, 0);
  value = kUntouched;
  EXPECT_FALSE(TextToInt("10x1", value));
  EXPECT_EQ(value, kUntouched);
  // "x0x1": after the prefix x, a second x is not a digit.
  EXPECT_FALSE(TextToInt("x0x1", value));
  EXPECT_EQ(value, kUntouched);
}

}  // namespace
}  // namespace tarnix
