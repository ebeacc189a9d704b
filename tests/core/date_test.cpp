// SPDX-License-Identifier: MIT
#include "core/base/date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tarnix {
namespace {

// Checks the validation and the formatting of dates against one table, whose rows hold a date, the
// status CheckDate must give and the text FormatDate must write. The test runs both functions on
// each row and labels failures with Describe. The two must agree: FormatDate returns true just
// when the status is DateOk, and for a refused date it writes zeros.
struct DateCase {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t status;
  const char* text;  // what FormatDate writes
};

// Writes the plain numbers without FormatDate, so a failing row can be recognised even when
// FormatDate is what fails.
std::string Describe(const DateCase& c) {
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

TEST(DateTest, CheckAndFormatTable) {
  // Day and month are padded to two digits but the year is not, so year 5 gives "07.03.5". For the
  // leap years, 1900 divides by 100 but not by 400 and has no 29 February, while 2000 divides by
  // 400 and has one.
  const DateCase cases[] = {
      {2003, 9, 6, DateOk, "06.09.2003"},
      {5, 3, 7, DateOk, "07.03.5"},
      {2003, 12, 25, DateOk, "25.12.2003"},
      {2003, 10, 10, DateOk, "10.10.2003"},
      // Month out of range, whatever the day.
      {2003, 0, 1, DateBadMonth, "00.00.0000"},
      {2003, 13, 1, DateBadMonth, "00.00.0000"},
      {2003, 0, 0, DateBadMonth, "00.00.0000"},
      {2003, 13, 0, DateBadMonth, "00.00.0000"},
      {2003, 65535, 40, DateBadMonth, "00.00.0000"},
      // Day 0 of a valid month.
      {2003, 1, 0, DateBadDay, "00.00.0000"},
      {2003, 7, 0, DateBadDay, "00.00.0000"},
      // Leap years by the Gregorian rule, year 0 included.
      {2000, 2, 29, DateOk, "29.02.2000"},
      {2004, 2, 29, DateOk, "29.02.2004"},
      {1900, 2, 29, DateBadDay, "00.00.0000"},
      {2003, 2, 29, DateBadDay, "00.00.0000"},
      {2003, 2, 28, DateOk, "28.02.2003"},
      {2000, 2, 30, DateBadDay, "00.00.0000"},
      {0, 2, 29, DateOk, "29.02.0"},
      {65535, 1, 1, DateOk, "01.01.65535"},
      // The 30-day months refuse the 31st; the others take it.
      {2003, 4, 31, DateBadDay, "00.00.0000"},
      {2003, 6, 31, DateBadDay, "00.00.0000"},
      {2003, 9, 31, DateBadDay, "00.00.0000"},
      {2003, 11, 31, DateBadDay, "00.00.0000"},
      {2003, 4, 30, DateOk, "30.04.2003"},
      {2003, 1, 31, DateOk, "31.01.2003"},
      {2003, 3, 31, DateOk, "31.03.2003"},
      {2003, 5, 31, DateOk, "31.05.2003"},
      {2003, 7, 31, DateOk, "31.07.2003"},
      {2003, 8, 31, DateOk, "31.08.2003"},
      {2003, 10, 31, DateOk, "31.10.2003"},
      {2003, 12, 31, DateOk, "31.12.2003"},
      {2003, 1, 32, DateBadDay, "00.00.0000"},
      {2003, 1, 65535, DateBadDay, "00.00.0000"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(Describe(c));
    EXPECT_EQ(CheckDate(c.year, c.month, c.day), c.status);
    // The caller's earlier text never survives.
    Text text = "previous text";
    // The text starts out filled, so a FormatDate that appended, or left it alone on a bad date,
    // would fail the comparison below.
    EXPECT_EQ(FormatDate(text, c.year, c.month, c.day), c.status == DateOk);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace tarnix
