// SPDX-License-Identifier: MIT
// The host's random source and its date-and-time text.
#include <gtest/gtest.h>

#include "tests/support/expectations.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/host_services.h"
#include "core/base/windows_lean.h"
#include "tests/support/environment.h"

namespace tarnix {
namespace {

using ::tarnix::testing::ClearEnvironment;
using ::tarnix::testing::SetEnvironment;

TEST(HostRandomTest, BelowStaysInRangeAndSeedsDiffer) {
  HostRandom a, b;
  a.Seed();
  b.Seed();
  EXPECT_EQ(a.Below(1), 0u);
  for (const uint32_t n : {2u, 6u, 1000u, 0x80000001u, 0xffffffffu}) {
    for (int i = 0; i < 200; ++i) EXPECT_LT(a.Below(n), n);
    std::array<uint64_t, 200> draws{};
    for (uint64_t& draw : draws) draw = a.DrawDigits(n, 1);
    for (const uint64_t draw : draws) EXPECT_LT(draw, n);
    EXPECT_NE(std::set<uint64_t>(draws.begin(), draws.end()).size(), 1u) << n;
  }
  // Two generators seeded at once give other draws: entropy, not the clock.
  std::vector<uint32_t> drawsA, drawsB;
  for (int i = 0; i < 8; ++i) {
    drawsA.push_back(a.Below(0xffffffffu));
    drawsB.push_back(b.Below(0xffffffffu));
  }
  EXPECT_NE(drawsA, drawsB);
}

// Numbers of digits: below n to the power count, in 32 or 64 bits, and the
// form that makes a call of Below per digit where the power is too large.
TEST(HostRandomTest, DrawDigitsStaysBelowItsPower) {
  HostRandom random;
  random.Seed();
  const struct {
    uint32_t n;
    unsigned count;
    uint64_t bound;  // 0: 2^64
  } cases[] = {{6, 16, 2821109907456ull},
               {6, 12, 2176782336ull},
               {2, 64, 0},
               {3, 40, 12157665459056928801ull},
               {0xffffffffu, 2, 0xfffffffe00000001ull},
               {7, 1, 7},
               {1000, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "^" + std::to_string(c.count));
    std::set<uint64_t> seen;
    for (int i = 0; i < 200; ++i) {
      const uint64_t number = random.DrawDigits(c.n, c.count);
      if (c.bound != 0) {
        EXPECT_LT(number, c.bound);
      }
      seen.insert(number);
    }
    // Every value of a small bound turns up; few repeat among many.
    EXPECT_GE(seen.size(), c.bound != 0 && c.bound < 150 ? c.bound : 150u);
  }
  EXPECT_EQ(random.DrawDigits(1, 16), 0u);
  EXPECT_EQ(random.DrawDigits(6, 0), 0u);
}

// The characters of names: every digit and every pair of digits in a row
// as often as chance has it (within five standard deviations).
TEST(HostRandomTest, DigitsBelowSixAreUniformAndIndependent) {
  HostRandom random;
  random.Seed();
  constexpr size_t kNumbers = 25000;
  std::array<double, 6> digits{};
  std::array<double, 36> pairs{};
  for (size_t i = 0; i < kNumbers; ++i) {
    uint64_t number = random.DrawDigits(6, 16);
    ASSERT_LT(number, 2821109907456ull);
    unsigned previous = 6;
    for (int d = 0; d < 16; ++d) {
      const auto digit = static_cast<unsigned>(number % 6);
      number /= 6;
      ++digits[digit];
      if (d % 2 == 1) ++pairs[previous * 6 + digit];
      previous = digit;
    }
  }
  const auto expectNear = [](const auto& counts, double total) {
    const double p = 1.0 / static_cast<double>(counts.size());
    const double sigma = std::sqrt(total * p * (1 - p));
    for (size_t v = 0; v < counts.size(); ++v) {
      EXPECT_NEAR(counts[v], total * p, 5 * sigma) << "value " << v;
    }
  };
  expectNear(digits, 16.0 * kNumbers);
  expectNear(pairs, 8.0 * kNumbers);
}

#ifndef _WIN32
// Makes the C library read TZ again.
void ResetTimeZone() { tzset(); }
#endif

class LocalDateTimeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      ClearEnvironment(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        SetEnvironment(name, *value);
      } else {
        ClearEnvironment(name);
      }
    }
  }
  static std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocalDateTimeTextTest, PlainLocalesGiveDayMonthYearAndTheTimeUnlessMidnight) {
  struct Case {
    const char* variable;
    const char* locale;
  } cases[] = {{nullptr, nullptr},  {"LC_ALL", "C"},      {"LC_TIME", "POSIX"},
               {"LANG", "C.UTF-8"}, {"LC_ALL", "C.utf8"}, {"LANG", "xx_NOWHERE.bogus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale ? c.locale : "(none)");
    if (c.variable) SetEnvironment(c.variable, c.locale);
    EXPECT_EQ(LocalDateTimeText(At(2003, 9, 6, 14, 35, 10)), "06.09.2003 14:35:10");
    EXPECT_EQ(LocalDateTimeText(At(2003, 9, 6, 0, 0, 0)), "06.09.2003");
    EXPECT_EQ(LocalDateTimeText(At(2003, 9, 6, 0, 0, 1)), "06.09.2003 00:00:01");
    if (c.variable) ClearEnvironment(c.variable);
  }
}

TEST_F(LocalDateTimeTextTest, LcAllComesBeforeLcTime) {
  SetEnvironment("LC_TIME", "xx_NOWHERE.bogus");
  SetEnvironment("LC_ALL", "C");
  EXPECT_EQ(LocalDateTimeText(At(2003, 9, 6, 14, 35, 10)), "06.09.2003 14:35:10");
}

#ifndef _WIN32
// The clock's text is the local time of the moment it is asked, in a zone
// five hours east of UTC so that a clock reading UTC cannot pass.
TEST_F(LocalDateTimeTextTest, HostClockGivesTheLocalTimeOfNow) {
  const char* saved = std::getenv("TZ");
  const std::optional<std::string> savedZone =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  SetEnvironment("TZ", "XYZ-5");
  ResetTimeZone();
  HostClock clock;
  bool stood = false;
  for (int attempt = 0; attempt < 5 && !stood; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const Text now = clock.NowText();
    if (std::time(nullptr) != before) continue;  // a second passed meanwhile
    stood = true;
    std::tm utc = *std::gmtime(&before);
    utc.tm_hour += 5;
    (void)std::mktime(&utc);  // carries into the date; any zone's fields normalise alike
    char expected[64];
    std::snprintf(expected, sizeof expected, "%02d.%02d.%04d %02d:%02d:%02d", utc.tm_mday,
                  utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    const Text text = expected;
    EXPECT_EQ(now, text.substr(11) == "00:00:00" ? text.substr(0, 10) : text);
  }
  if (savedZone) {
    SetEnvironment("TZ", *savedZone);
  } else {
    ClearEnvironment("TZ");
  }
  ResetTimeZone();
  EXPECT_TRUE(stood) << "the clock never stood still for one call";
}
#else
TEST(WindowsDateTimeTextTest, TheLocalesShortDateAndLongTimeUnlessMidnight) {
  const auto at = [](int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = 2003 - 1900;
    t.tm_mon = 8;
    t.tm_mday = 6;
    t.tm_wday = 6;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
  };
  // Formats that wine and Windows agree on.
  struct Case {
    const wchar_t* locale;
    std::tm local;
    const char* text;
  } cases[] = {
      {L"ru-RU", at(14, 35, 10), "06.09.2003 14:35:10"},
      {L"ru-RU", at(0, 0, 0), "06.09.2003"},
      {L"ru-RU", at(10, 0, 1), "06.09.2003 10:00:01"},
      {L"en-US", at(14, 35, 10), "9/6/2003 2:35:10 PM"},
      {L"en-US", at(0, 0, 0), "9/6/2003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WindowsDateTimeText(c.local, c.locale), c.text);
  }
}

// The clock reads the local time of the moment it is asked and writes it in
// the user's own formats.
TEST(WindowsDateTimeTextTest, HostClockGivesTheLocalTimeOfNowInTheUsersFormats) {
  // In UTC a clock that reads UTC would pass: the test runs with TZ=XYZ-5,
  // which wine takes for the zone of its processes.
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID || zone.Bias == 0) {
    GTEST_SKIP() << "the local time is UTC here";
  }
  HostClock clock;
  bool stood = false;
  for (int attempt = 0; attempt < 5 && !stood; ++attempt) {
    SYSTEMTIME before{};
    GetLocalTime(&before);
    const Text now = clock.NowText();
    SYSTEMTIME after{};
    GetLocalTime(&after);
    if (before.wSecond != after.wSecond || before.wMinute != after.wMinute) continue;
    stood = true;
    std::tm local{};
    local.tm_year = before.wYear - 1900;
    local.tm_mon = before.wMonth - 1;
    local.tm_mday = before.wDay;
    local.tm_wday = before.wDayOfWeek;
    local.tm_hour = before.wHour;
    local.tm_min = before.wMinute;
    local.tm_sec = before.wSecond;
    EXPECT_EQ(now, WindowsDateTimeText(local, L""));
    EXPECT_NE(now.find(::tarnix::testing::Cp(std::to_string(before.wYear))), Text::npos) << now;
  }
  EXPECT_TRUE(stood) << "the clock never stood still for one call";
}
#endif

}  // namespace
}  // namespace tarnix
