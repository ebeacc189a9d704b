// SPDX-License-Identifier: MIT
// The host's own clock and random generator.
#pragma once

#include <cstdint>
#include <ctime>
#include <random>
#include <string_view>

#include "core/base/services.h"

namespace tarnix {

// The standard date-and-time text of a local time: the short date, then,
// unless the time is exactly 00:00:00, one blank and the long time.
//
// The locale is the one that the environment names for LC_TIME (LC_ALL, then
// LC_TIME, then LANG, as POSIX orders them). A named locale gives its own
// forms, "%x" and "%X". Without a name, for "C", "POSIX" and the C locale in
// an encoding ("C.UTF-8", "C.utf8"), and for a name that the C++ library
// does not know, the form is dd.mm.yyyy and HH:MM:SS.
Text LocalDateTimeText(const std::tm& local);

#if defined(_WIN32)
// The standard date-and-time text of a local time in a Windows locale (a
// name such as "ru-RU"; empty for the user's own settings): the locale's
// short date format, then, unless the time is exactly 00:00:00, one blank and
// its long time format, as code page 1251 text (a character that code page
// 1251 lacks becomes '?').
Text WindowsDateTimeText(const std::tm& local, std::wstring_view localeName);
#endif

class HostClock final : public Clock {
 public:
  // The current local time: on Windows as WindowsDateTimeText in the user's
  // own formats, elsewhere as LocalDateTimeText.
  Text NowText() override;
};

// Seeded from the operating system's entropy source (std::random_device)
// mixed with the clock through a seed_seq, never from the clock alone, so the
// names of one run cannot be replayed from the time they were made. Below()
// is uniform by rejection sampling; DrawDigits draws its number the same way,
// at once, so its digits are exactly uniform and independent.
class HostRandom final : public RandomSource {
 public:
  void Seed() override;
  uint32_t Below(uint32_t n) override;
  uint64_t DrawDigits(uint32_t n, unsigned count) override;

 private:
  uint32_t Next32();
  uint32_t DrawBelow(uint32_t bound, uint32_t threshold);

  std::mt19937_64 engine_;
  uint64_t word_ = 0;
  bool halfLeft_ = false;
  // The last bound of DrawDigits, n to the power count, and its rejection
  // threshold.
  uint32_t digitBase_ = 0;
  unsigned digitCount_ = 0;
  uint64_t digitBound_ = 0;
  uint64_t digitThreshold_ = 0;
};

}  // namespace tarnix
