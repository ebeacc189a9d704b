// SPDX-License-Identifier: MIT
#include "core/base/host_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include "core/base/windows_lean.h"
#endif

namespace tarnix {
namespace {

// The locale name that the environment gives the time category.
std::string TimeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

Text FixedForm(const std::tm& local, bool withTime) {
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", local.tm_mday,
                             local.tm_mon + 1, local.tm_year + 1900);
  if (withTime) {
    length += std::snprintf(buffer + length, sizeof buffer - static_cast<size_t>(length),
                            " %02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  }
  return Text(buffer, static_cast<size_t>(length));
}

}  // namespace

Text LocalDateTimeText(const std::tm& local) {
  const bool withTime = local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0;
  const std::string name = TimeLocaleName();
  if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) {
    return FixedForm(local, withTime);
  }
  std::locale locale;
  try {
    locale = std::locale(name);
  } catch (const std::runtime_error&) {
    return FixedForm(local, withTime);
  }
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&local, "%x");
  if (withTime) out << ' ' << std::put_time(&local, "%X");
  const std::string formed = out.str();
  return Text(formed.data(), formed.size());
}

#if defined(_WIN32)
namespace {

// A text of the Windows formatting functions in code page 1251.
Text Narrowed(const wchar_t* wide, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(1251, 0, wide, length, nullptr, 0, "?", nullptr);
  Text out(static_cast<size_t>(std::max(size, 0)), '\0');
  if (size > 0) WideCharToMultiByte(1251, 0, wide, length, out.data(), size, "?", nullptr);
  return out;
}

}  // namespace

Text WindowsDateTimeText(const std::tm& local, std::wstring_view localeName) {
  SYSTEMTIME at{};
  at.wYear = static_cast<WORD>(local.tm_year + 1900);
  at.wMonth = static_cast<WORD>(local.tm_mon + 1);
  at.wDay = static_cast<WORD>(local.tm_mday);
  at.wDayOfWeek = static_cast<WORD>(local.tm_wday);
  at.wHour = static_cast<WORD>(local.tm_hour);
  at.wMinute = static_cast<WORD>(local.tm_min);
  at.wSecond = static_cast<WORD>(local.tm_sec);
  const std::wstring name(localeName);
  const wchar_t* locale = name.empty() ? LOCALE_NAME_USER_DEFAULT : name.c_str();
  wchar_t buffer[128];
  const int date = GetDateFormatEx(locale, DATE_SHORTDATE, &at, nullptr, buffer, 128, nullptr);
  // The length counts the final NUL.
  Text text = Narrowed(buffer, date - 1);
  if (at.wHour != 0 || at.wMinute != 0 || at.wSecond != 0) {
    const int time = GetTimeFormatEx(locale, 0, &at, nullptr, buffer, 128);
    text += ' ';
    text += Narrowed(buffer, time - 1);
  }
  return text;
}

Text HostClock::NowText() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::tm local{};
  local.tm_year = now.wYear - 1900;
  local.tm_mon = now.wMonth - 1;
  local.tm_mday = now.wDay;
  local.tm_wday = now.wDayOfWeek;
  local.tm_hour = now.wHour;
  local.tm_min = now.wMinute;
  local.tm_sec = now.wSecond;
  return WindowsDateTimeText(local, {});
}
#else
Text HostClock::NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDateTimeText(local);
}
#endif

void HostRandom::Seed() {
  // Eight words from the entropy source and two from the clock. A
  // random_device that cannot give entropy throws; the clock alone is never
  // taken instead.
  std::random_device entropy;
  const auto ticks =
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq seed{entropy(),
                     entropy(),
                     entropy(),
                     entropy(),
                     entropy(),
                     entropy(),
                     entropy(),
                     entropy(),
                     static_cast<uint32_t>(ticks),
                     static_cast<uint32_t>(ticks >> 32)};
  engine_.seed(seed);
  halfLeft_ = false;
}

// Each 64-bit output of the engine gives two 32-bit draws, its low half
// first.
uint32_t HostRandom::Next32() {
  if (halfLeft_) {
    halfLeft_ = false;
    return static_cast<uint32_t>(word_ >> 32);
  }
  word_ = engine_();
  halfLeft_ = true;
  return static_cast<uint32_t>(word_);
}

namespace {

// The share of 32-bit draws that is rejected so that every result has the
// same number of draws behind it: 2^32 mod n.
uint32_t RejectionThreshold(uint32_t bound) { return (0u - bound) % bound; }

}  // namespace

// A 32-bit draw times n, in 64 bits: the high half is the result, and draws
// whose low half falls below the threshold are drawn again (Lemire's method,
// which needs no division per draw).
uint32_t HostRandom::DrawBelow(uint32_t bound, uint32_t threshold) {
  for (;;) {
    const uint64_t product = uint64_t{Next32()} * bound;
    if (static_cast<uint32_t>(product) >= threshold) return static_cast<uint32_t>(product >> 32);
  }
}

uint32_t HostRandom::Below(uint32_t n) {
  if (n <= 1) return 0;
  return DrawBelow(n, RejectionThreshold(n));
}

namespace {

struct Product128 {
  uint64_t high;
  uint64_t low;
};

// a * b in full: one instruction where the compiler has 128-bit numbers,
// else four products of 32-bit halves.
Product128 Multiply64(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
  const uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
  const uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
  const uint64_t lowLow = aLow * bLow;
  const uint64_t highLow = aHigh * bLow;
  const uint64_t lowHigh = aLow * bHigh;
  const uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + (lowHigh & 0xffffffffu);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xffffffffu)};
#endif
}

}  // namespace

uint64_t HostRandom::DrawDigits(uint32_t n, unsigned count) {
  if (n != digitBase_ || count != digitCount_) {
    digitBase_ = n;
    digitCount_ = count;
    digitBound_ = 1;
    for (unsigned i = 0; i < count && digitBound_ != 0; ++i) {
      digitBound_ = digitBound_ > UINT64_MAX / n ? 0 : digitBound_ * n;  // 0: too large
    }
    digitThreshold_ = digitBound_ <= 1 ? 0 : (0 - digitBound_) % digitBound_;  // 2^64 mod bound
  }
  if (n <= 1 || count == 0) return 0;
  if (digitBound_ == 0) return RandomSource::DrawDigits(n, count);
  if (digitBound_ <= 0xffffffffu) return Below(static_cast<uint32_t>(digitBound_));
  // Below's method in 64 bits: a 64-bit draw times the bound, in 128 bits.
  for (;;) {
    const Product128 product = Multiply64(engine_(), digitBound_);
    if (product.low >= digitThreshold_) return product.high;
  }
}

}  // namespace tarnix
