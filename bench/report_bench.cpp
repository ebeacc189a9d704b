// SPDX-License-Identifier: MIT
// Speed of reading a large turn report: line splitting, header, ship-type
// table and first words, on a generated report of about 100 MB held in
// memory (no disk).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/base/strings.h"
#include "core/formats/line_list.h"
#include "core/formats/report.h"

namespace tarnix {
namespace {

constexpr int kShipTypes = 1000000;
constexpr int kFillerLines = 20000;

// A valid header, filler tables, then "Your Ship Types" with one row of
// about 100 bytes per ship type, each named `typePrefix` and 12 digits, then
// a closing blank line and more filler.
std::string MakeReport(const char* typePrefix = "Type") {
  std::string r;
  r.reserve(size_t{kShipTypes} * 104 + size_t{kFillerLines} * 64 + 4096);
  r += "\r\n";
  r += "Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003\r\n";
  r += "KORVAXIS version 3.02-beta\r\n";
  r += "Size: 200  Planets: 150  Players: 12\r\n\r\n";
  r += "Your Planets\r\n\r\n N    Name        X        Y      Size   Pop    Ind\r\n";
  char buf[160];
  for (int i = 0; i < kFillerLines; ++i) {
    std::snprintf(buf, sizeof buf, " %6d  P%-9d  %7.2f  %7.2f  %7.2f  %5d  %5d\r\n", i, i, i * 0.37,
                  i * 0.91, 1000.0, i % 977, i % 311);
    r += buf;
  }
  r += "\r\nYour Ship Types\r\n\r\n";
  r += "N                 D        A      W        S        C        Mass     Count\r\n";
  for (int i = 0; i < kShipTypes; ++i) {
    // 16-character name, tabs and blanks between the columns: ~100 bytes.
    std::snprintf(buf, sizeof buf,
                  "%s%012d\t%8.2f %6d %8.2f %8.2f %8.2f %8.2f %8d  \t%10.3f %5d\r\n", typePrefix, i,
                  (i % 97) * 1.5, i % 7, (i % 13) * 2.25, (i % 31) * 0.5, (i % 5) * 1.0,
                  (i % 211) * 3.75, i % 1000, i * 0.001, i % 99);
    r += buf;
  }
  r += "\r\nAlien Ship Types\r\n\r\n N  D  A  W  S  C  Mass\r\n";
  for (int i = 0; i < kFillerLines; ++i) {
    std::snprintf(buf, sizeof buf, "Alien%08d  1.00  1  1.00  1.00  0.00  4.00\r\n", i);
    r += buf;
  }
  return r;
}

const std::string& Report() {
  static const std::string report = MakeReport();
  return report;
}

const LineList& ReportLines() {
  static const LineList lines = LineList::FromBytes(Report());
  return lines;
}

void CheckResult(benchmark::State& state, const ReportHeader& header, const LineList& left) {
  if (header.GameName != "Orion7" || left.Count() != size_t{kShipTypes} ||
      left.Get(0) != "Type000000000000") {
    state.SkipWithError("unexpected result");
  }
}

// A list file's reading: its bytes read straight into the list's buffer,
// which is then split.
void BM_ReadFrom(benchmark::State& state) {
  const std::string& bytes = Report();
  for (auto _ : state) {
    BytesReader file(bytes);
    std::optional<Result<LineList>> list(LineList::ReadFrom(file));
    benchmark::DoNotOptimize(list);
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadFrom)->Unit(benchmark::kMillisecond);

// From bytes in memory, copied into the list first.
void BM_FromBytesCopied(benchmark::State& state) {
  const std::string& bytes = Report();
  for (auto _ : state) {
    LineList list = LineList::FromBytes(std::string_view(bytes));
    benchmark::DoNotOptimize(list);
    state.PauseTiming();
    list = LineList{};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_FromBytesCopied)->Unit(benchmark::kMillisecond);

// Touches only the first lines; the bytes are those of the whole report, as
// its share of the path.
void BM_ReadReportHeader(benchmark::State& state) {
  const LineList& lines = ReportLines();
  ReportHeader header;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadReportHeader(lines, header));
  }
  if (header.GameName != "Orion7") state.SkipWithError("header not read");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Report().size()));
}
BENCHMARK(BM_ReadReportHeader)->Unit(benchmark::kMicrosecond);

void BM_ExtractShipTypesAndKeepFirstWords(benchmark::State& state) {
  const LineList& lines = ReportLines();
  ReportHeader header;
  ReadReportHeader(lines, header);
  for (auto _ : state) {
    LineList left;
    ExtractShipTypes(lines, left);
    KeepFirstWords(left);
    benchmark::DoNotOptimize(left);
    state.PauseTiming();
    CheckResult(state, header, left);
    left = LineList{};
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Report().size()));
}
BENCHMARK(BM_ExtractShipTypesAndKeepFirstWords)->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

// The timed part: the scan of the report's bytes, again and again.
void TimeScans(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    BytesReader file(bytes);
    ReportScan scan = ScanReport(file);
    benchmark::DoNotOptimize(scan);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}

// What the import does: the report read a part at a time, its head and
// the table's names kept. The counter gives the heap the scan holds at its
// end over the report's size.
void BM_ScanReport(benchmark::State& state) {
  const std::string& bytes = Report();
  {
    BytesReader file(bytes);
    const size_t base = HeapInUse();
    const ReportScan scan = ScanReport(file);
    const size_t held = HeapInUse() - base;
    ReportHeader header;
    ReadReportHeader(scan.head, header);
    CheckResult(state, header, scan.names);
    state.counters["held_x_file"] = static_cast<double>(held) / static_cast<double>(bytes.size());
  }
  TimeScans(state, bytes);
}
BENCHMARK(BM_ScanReport)->Unit(benchmark::kMillisecond);

// The same report with the types named in Cyrillic ("Тип" and 12 digits), in
// code page 1251 (0) and saved as UTF-8 (1), which the scan converts.
void BM_ScanReportOfCyrillicNames(benchmark::State& state) {
  static const std::string cp1251 = MakeReport("\xd2\xe8\xef");
  static const std::string utf8 = MakeReport("\xd0\xa2\xd0\xb8\xd0\xbf");
  const std::string& bytes = state.range(0) == 0 ? cp1251 : utf8;
  {
    BytesReader file(bytes);
    const ReportScan scan = ScanReport(file);
    const std::string first = std::string("\xd2\xe8\xef") + "000000000000";
    if (scan.names.Count() != size_t{kShipTypes} || scan.names.Get(0) != AsText(first) ||
        scan.utf8 != (state.range(0) == 1)) {
      state.SkipWithError("unexpected result");
    }
  }
  TimeScans(state, bytes);
}
BENCHMARK(BM_ScanReportOfCyrillicNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const Text kRow =
    "Type000000123456\t  148.50      3    29.25    12.50     2.00   783.75      456  \t   "
    "123.456    42";

void BM_ScanWord(benchmark::State& state) {
  const auto index = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    WordScan scan = ScanWord(Blanks, kRow, index);
    benchmark::DoNotOptimize(scan);
  }
}
BENCHMARK(BM_ScanWord)->Arg(1)->Arg(5)->Arg(10);

void BM_GetWord(benchmark::State& state) {
  const auto index = static_cast<uint8_t>(state.range(0));
  Text word;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetWord(Blanks, kRow, index, word));
    benchmark::DoNotOptimize(word);
  }
}
BENCHMARK(BM_GetWord)->Arg(1)->Arg(5)->Arg(10);

}  // namespace
}  // namespace tarnix
