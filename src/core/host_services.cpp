/*
 * Formats the local time as text for the environment's locale and draws evenly spread random
 * integers. NowText passes the broken-down current time to LocalDateTimeText, which falls back to
 * a fixed numeric form when no usable locale is named. Seed sets the state of the one engine that
 * Below and FillBelow both advance.
 */
#include "core/host_services.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarnix {
namespace {

// The locale name that the environment gives the time category.
std::string TimeLocaleName() {
  // The first variable that is set and not empty wins, so LC_ALL overrides LC_TIME, and LANG comes
  // last.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

Text FixedForm(const std::tm& local, bool withTime) {
  char buffer[64];
  // tm_mon counts from 0 and tm_year from 1900: day 5, month 2, year 124 gives "05.03.2024".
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
  // Exactly 00:00:00 counts as a date without a time, so a real midnight also shows only the date.
  const bool withTime = local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0;
  const std::string name = TimeLocaleName();
  if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) {
    return FixedForm(local, withTime);
  }
  std::locale locale;
  try {
    // Throws when the system does not know the name.
    locale = std::locale(name);
  } catch (const std::runtime_error&) {
    return FixedForm(local, withTime);
  }
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&local, "%x");
  if (withTime) out << ' ' << std::put_time(&local, "%X");
  return out.str();
}

Text HostClock::NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return LocalDateTimeText(local);
}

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
}

namespace {

// Draws below 2^64 mod n are rejected, so every remainder has the same
// number of draws behind it.
uint64_t RejectionThreshold(uint64_t bound) { return (0 - bound) % bound; }

uint32_t DrawBelow(std::mt19937_64& engine, uint64_t bound, uint64_t threshold) {
  for (;;) {
    const uint64_t draw = engine();
    // For a bound of 6 the threshold is 4: draws 0 to 3 are repeated, and the 2^64 - 4 values left
    // divide evenly by 6.
    if (draw >= threshold) return static_cast<uint32_t>(draw % bound);
  }
}

}  // namespace

uint32_t HostRandom::Below(uint32_t n) {
  // Zero must not reach the remainder, which would divide by it; neither 0 nor 1 uses up a draw.
  if (n <= 1) return 0;
  return DrawBelow(engine_, n, RejectionThreshold(n));
}

void HostRandom::FillBelow(uint32_t n, std::span<uint32_t> out) {
  if (n <= 1) {
    for (uint32_t& draw : out) draw = 0;
    return;
  }
  // Computed once for the whole span; the results equal those of repeated Below calls.
  const uint64_t threshold = RejectionThreshold(n);
  for (uint32_t& draw : out) draw = DrawBelow(engine_, n, threshold);
}

}  // namespace tarnix
