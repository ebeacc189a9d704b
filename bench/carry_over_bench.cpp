// SPDX-License-Identifier: MIT
// Speed of carrying 1,000,000 ship types over from an earlier turn's lists
// (ts0.dat, ts1.dat and ts0.da~) into a new report's left list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "core/base/strings.h"
#include "core/formats/line_list.h"
#include "core/game/carry_over.h"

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
  LineList report;
  EarlierLists earlier;
};

// Every type paired with a current name in ts0.dat, renamed to it from
// another by its order in ts1.dat, and with that other name in ts0.da~. The
// report lists 90% of the types under their current names, 5% under the
// initial name, 3% under the name the order renamed from, and 2% are new
// types.
Lists MakeLists() {
  Lists lists;
  LineList orders;
  LineList backup;
  const auto n = static_cast<uint32_t>(kShipTypes);
  for (int32_t i = 0; i < kShipTypes; ++i) {
    const auto u = static_cast<uint32_t>(i);
    const Text initial = InitialName(i);
    const Text current = RandomLookingName(u);
    const Text previous = RandomLookingName(n + u);
    lists.earlier.left.Append(initial + ' ' + current);
    orders.Append("T " + previous + ' ' + current);
    backup.Append(initial + ' ' + previous);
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
  lists.earlier.orders = std::move(orders);
  lists.earlier.backup = std::move(backup);
  return lists;
}

void BM_CarryOverTypes(benchmark::State& state) {
  const Lists lists = MakeLists();
  for (auto _ : state) {
    CarryOverResult result = CarryOverTypes(lists.report, lists.earlier);
    state.PauseTiming();
    if (result.left.Count() != size_t{kShipTypes} || result.carried != 900000u ||
        result.notApplied != 80000u || result.newTypes != 20000u || result.unpaired ||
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
