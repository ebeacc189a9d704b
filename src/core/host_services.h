// The host's own clock and random generator.
#pragma once

#include <cstdint>
#include <random>

#include "services.h"

namespace tarnix {

// Date and time in the user's locale (LC_TIME from the environment).
class HostClock final : public Clock {
 public:
  Text NowText() override;
};

// Seeded from the operating system's entropy source mixed with the clock,
// so the names of one run cannot be replayed from the time they were made.
class HostRandom final : public RandomSource {
 public:
  void Seed() override;
  uint32_t Below(uint32_t n) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace tarnix
