// SPDX-License-Identifier: MIT
#include "core/base/date.h"

namespace tarnix {

namespace {

// A century year is a leap year only when 400 divides it: 2000 is, 1900 is not.
bool IsLeapYear(uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void AppendTwoDigits(Text& out, uint16_t value) {
  if (value < 10) out += '0';
  out += NumToText(value, 0);
}

}  // namespace

uint16_t CheckDate(uint16_t year, uint16_t month, uint16_t day) {
  static constexpr uint16_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked first because month - 1 indexes the table below, and 0 or 13 would read
  // outside it.
  if (month == 0 || month > 12) return DateBadMonth;
  uint16_t days = kDaysInMonth[month - 1];
  if (month == 2 && IsLeapYear(year)) days = 29;
  if (day == 0 || day > days) return DateBadDay;
  return DateOk;
}

bool FormatDate(Text& out, uint16_t year, uint16_t month, uint16_t day) {
  out = "00.00.0000";
  if (CheckDate(year, month, day) != DateOk) return false;
  // Only a valid date gets here; a refused one leaves the zero placeholder in out.
  out.clear();
  AppendTwoDigits(out, day);
  out += '.';
  AppendTwoDigits(out, month);
  out += '.';
  out += NumToText(year, 0);
  return true;
}

}  // namespace tarnix
