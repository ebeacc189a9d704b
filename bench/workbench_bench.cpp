// SPDX-License-Identifier: MIT
// The generate command for 1,000 / 100,000 / 1,000,000 ship types and the
// import of a ~100 MB report, each as the whole command with its files, on a
// real temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "core/base/host_services.h"
#include "core/files/host_filesystem.h"
#include "core/formats/line_list.h"
#include "core/game/random_names.h"
#include "core/game/workbench.h"
#include "tests/support/fakes.h"

namespace tarnix {
namespace {

// Times whole Workbench commands on real files, and apart from them two inner loops: drawing names
// and joining order lines. The two command benchmarks write their input into a ScratchFolder and
// start a Host's workbench on a path in it before the timed loop, so that setting up is not
// measured. The folder is declared before the host and is therefore removed after the host is
// gone. A command that does not finish ends its benchmark with an error instead of a figure.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() / ("tarnix-bench-" + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Ends in a slash, so callers append a file name directly.
  std::string Folder() const { return path_.string() + "/"; }
  void Write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the "\r\n" of the input as it is; text mode on Windows would write
    // "\r\r\n".
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  int64_t Size(const std::string& relative) const {
    // Throws when the file is missing.
    return static_cast<int64_t>(std::filesystem::file_size(path_ / relative));
  }

 private:
  std::filesystem::path path_;
};

struct Host {
  HostFileSystem fs;
  testing::FakeChooser chooser;
  testing::FakeNotifier notifier;
  testing::FakeEvents events;
  HostClock clock;
  HostRandom random;
  // Declared last because it is built from the members above, which must exist first and outlive
  // it.
  Workbench wb{WorkbenchServices{fs, chooser, notifier, events, clock, random}, Language::Russian};
};

std::string TypeName(size_t i) {
  char name[32];
  // Seven digits give names of equal length, 11 characters, up to Type9999999: 42 becomes
  // Type0000042.
  std::snprintf(name, sizeof name, "Type%07zu", i);
  return name;
}

void BM_Generate(benchmark::State& state) {
  const auto types = static_cast<size_t>(state.range(0));
  ScratchFolder folder;
  std::string left;
  // Each line takes 13 bytes, so 1,000,000 types make a file of 13,000,000 bytes.
  for (size_t i = 0; i < types; ++i) left += TypeName(i) + "\r\n";
  folder.Write("ts0.dat", left);
  Host host;
  if (!host.wb.Start(folder.Folder() + "Tarnix.exe")) {
    state.SkipWithError("the temporary folder cannot be written");
    return;
  }
  int64_t bytes = 0;
  for (auto _ : state) {
    // The first run is the first-time case, every later one the later case,
    // its orders taken as applied.
    if (host.wb.Generate(PendingOrders::Applied) != CommandResult::Done) {
      state.SkipWithError("generate did not finish");
      return;
    }
    // Added up run by run, since the first run may leave other sizes than the later ones.
    bytes += folder.Size("ts1.da~") + folder.Size("ts1.dat") + folder.Size("ts0.da~") +
             folder.Size("ts0.dat");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(types));
  state.SetBytesProcessed(bytes);
  state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(BM_Generate)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A report of about 100 MB: the header, other sections, and one big table.
std::string BigReport(size_t& rows) {
  std::string report =
      "\r\nZorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003\r\n"
      "KORVAXIS version 3.02-beta\r\nSize: 200  Planets: 150  Players: 12\r\n\r\n";
  report += "Your Planets\r\n\r\nN  Name  X  Y\r\n";
  // These 20,000 rows stand before the ship types, so an import has to get past them.
  for (size_t i = 0; i < 20000; ++i)
    report += std::to_string(i) + "  P" + std::to_string(i) + "  10.00  20.00\r\n";
  report += "\r\nYour Ship Types\r\n\r\nName          D     A  W     S     C  Mass\r\n";
  rows = 0;
  // The size is tested before each row of 47 bytes, which gives a little over 2.1 million rows;
  // the count goes back through `rows` for the import to be checked against.
  while (report.size() < 100'000'000) {
    report += TypeName(rows++) + "\t10.00  2  5.00  8.00  1.00  30.00\r\n";
  }
  return report + "\r\nYour Groups\r\n";
}

// The names of one run alone: a million drawn from the host's source into
// the run's set.
void BM_RunNames(benchmark::State& state) {
  const auto names = static_cast<size_t>(state.range(0));
  HostRandom random;
  random.Seed();
  for (auto _ : state) {
    // Built anew in each iteration, so its setup and its release are timed too, while the seeding
    // is not.
    RunNames draws(random, names);
    size_t bytes = 0;
    for (size_t i = 0; i < names; ++i) bytes += draws.Next().size();
    // Uses the sum, so that the compiler cannot drop the draws as unused.
    benchmark::DoNotOptimize(bytes);
  }
  // The value is for one iteration; the flag makes the library multiply it by the iterations and
  // divide by the time.
  state.counters["names/s"] =
      benchmark::Counter(static_cast<double>(names), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RunNames)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A million orders lines built from four pieces each into a list reserved
// once, as generate builds them.
void BM_AppendJoined(benchmark::State& state) {
  const Text name = "Drone00000";
  const Text newName = "._-._-._-._-._-.";
  for (auto _ : state) {
    LineList orders;
    // A line has 2 + 10 + 1 + 16 = 29 bytes, or 31 with CR LF, within the 40 reserved for each.
    orders.Reserve(1'000'000, 1'000'000 * 40);
    for (size_t i = 0; i < 1'000'000; ++i) orders.AppendJoined({"T ", name, " ", newName});
    benchmark::DoNotOptimize(orders.Count());
  }
  state.counters["lines/s"] =
      benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AppendJoined)->Unit(benchmark::kMillisecond);

void BM_ImportReport(benchmark::State& state) {
  ScratchFolder folder;
  size_t rows = 0;
  const std::string report = BigReport(rows);
  folder.Write("big.rep", report);
  Host host;
  if (!host.wb.Start(folder.Folder() + "Tarnix.exe")) {
    state.SkipWithError("the temporary folder cannot be written");
    return;
  }
  for (auto _ : state) {
    // The count must match after every import, so rows left over from the previous one would also
    // fail here.
    if (host.wb.ImportFile(folder.Folder() + "big.rep") != CommandResult::Done ||
        host.wb.LeftList().Count() != rows) {
      state.SkipWithError("the import did not give the table");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(report.size()));
  state.counters["types"] = static_cast<double>(rows);
}
// Fixed at three runs, as each reads about 100 MB; otherwise the library would choose the number
// by time.
BENCHMARK(BM_ImportReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarnix
