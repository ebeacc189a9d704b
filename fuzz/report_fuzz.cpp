// Report reading on arbitrary bytes: line splitting, header, ship-type table,
// first words, the scan of a file read in parts, and the write-read round trip
// of line lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "core/linelist.h"
#include "core/report.h"
#include "tests/support/parts_reader.h"

namespace {

std::vector<std::string_view> LinesOf(const tarnix::LineList& list) {
  std::vector<std::string_view> lines;
  for (size_t i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnix;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LineList report = LineList::FromBytes(bytes);

  // Counting and reading the lines without a list agree with the list.
  if (LineList::LinesIn(bytes) != report.Count()) std::abort();
  LineReader reader(bytes);
  std::string_view line;
  for (size_t i = 0; reader.Next(line); ++i) {
    if (i >= report.Count() || line != report.Get(i)) std::abort();
  }

  size_t calls = 0;
  ReportHeader header;
  const bool valid = ReadReportHeader(report, header, [&calls] { ++calls; });
  // At most the lines with indices 0 to 201 are taken.
  if (calls > report.Count() || calls > 202) std::abort();
  if (valid && (header.GameName.empty() || header.TurnNo < 0 || header.MapSize <= 0 ||
                header.PlayerCount <= 0 || header.PlanetCount <= 0)) {
    std::abort();
  }
  if (!valid) {
    ReportHeader reset;
    reset.FullReport = header.FullReport;
    if (!(header == reset)) std::abort();
  }

  LineList left;
  ExtractShipTypes(report, left);
  const size_t rows = left.Count();
  KeepFirstWords(left);
  if (left.Count() != rows) std::abort();
  for (size_t i = 0; i < left.Count(); ++i) {
    if (left.Get(i).find_first_of(" \t\r\n") != std::string_view::npos) std::abort();
  }
  // The names and the head a scan takes, reading the bytes in parts of a
  // size the input chooses, are the rows cut to their first words and the
  // lines that tell the same header.
  const size_t part = size > 0 ? 1 + data[0] % 64 : 1;
  tarnix::testing::PartsReader file(bytes, part);
  const ReportScan scan = ScanReport(file);
  if (!scan.complete || !(LinesOf(scan.names) == LinesOf(left))) std::abort();
  ReportHeader fromHead;
  if (ReadReportHeader(scan.head, fromHead) != valid || !(fromHead == header)) std::abort();

  // What is written reads back as the same lines, and a buffer that holds
  // the byte form answers the same bytes.
  for (const LineList* list : {&report, static_cast<const LineList*>(&left)}) {
    const std::string written = list->ToBytes();
    const LineList read = LineList::FromBytes(written);
    if (read.Count() != list->Count()) std::abort();
    for (size_t i = 0; i < read.Count(); ++i) {
      if (read.Get(i) != list->Get(i)) std::abort();
    }
    const std::optional<std::string_view> view = list->ByteView();
    if (view && *view != written) std::abort();
  }
  return 0;
}
