// Speed of carrying 1,000,000 ship types over from an earlier turn's left
// lists (ts0.dat and ts0.da~) into a new report's left list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/carry_over.h"
#include "core/linelist.h"
#include "core/text.h"

namespace tarnix {
namespace {

constexpr int32_t kShipTypes = 1000000;

// A distinct 16-character name of '.', '_' and '-' for every number below
// 3^16: its base-3 digits.
Text RandomLookingName(uint32_t number) {
  static constexpr char kAlphabet[] = "._-";
  Text name(16, '.');
  for (int i = 15; i >= 0; --i) {
    name[static_cast<size_t>(i)] = kAlphabet[number % 3];
    number /= 3;
  }
  return name;
}

Text InitialName(int32_t i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Type%012d", i);
  return buf;
}

struct Lists {
  LineList report, earlier, backup;
};

// Every type paired with a current name in ts0.dat and another in ts0.da~.
// The report lists 90% of the types under their current names, 5% under the
// initial name, 3% under the backup's name, and 2% are new types.
Lists MakeLists() {
  Lists lists;
  const auto n = static_cast<uint32_t>(kShipTypes);
  for (int32_t i = 0; i < kShipTypes; ++i) {
    const auto u = static_cast<uint32_t>(i);
    const Text initial = InitialName(i);
    const Text current = RandomLookingName(u);
    const Text previous = RandomLookingName(n + u);
    lists.earlier.Append(initial + ' ' + current);
    lists.backup.Append(initial + ' ' + previous);
    const int32_t kind = i % 100;
    if (kind < 90) {
      lists.report.Append(current);
    } else if (kind < 95) {
      lists.report.Append(initial);
    } else if (kind < 98) {
      lists.report.Append(previous);
    } else {
      lists.report.Append("New" + initial);
    }
  }
  return lists;
}

void BM_CarryOverTypes(benchmark::State& state) {
  const Lists lists = MakeLists();
  for (auto _ : state) {
    CarryOverResult result = CarryOverTypes(lists.report, lists.earlier, lists.backup);
    state.PauseTiming();
    if (result.left.Count() != size_t{kShipTypes} || result.carried != 930000u ||
        result.keptInitial != 50000u || result.newTypes != 20000u ||
        result.left.Get(0) != "Type000000000000 ................") {
      state.SkipWithError("unexpected result");
    }
    result = CarryOverResult{};
    state.ResumeTiming();
  }
  state.counters["types"] = benchmark::Counter(static_cast<double>(state.iterations()) * kShipTypes,
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CarryOverTypes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnix
