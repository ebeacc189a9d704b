// Report reading on arbitrary bytes: line splitting, header, ship-type table,
// first words, and the write-read round trip of line lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/linelist.h"
#include "core/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnix;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LineList report = LineList::FromBytes(bytes);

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
  for (const Text& name : left.Lines()) {
    if (name.find_first_of(" \t\r\n") != Text::npos) std::abort();
  }

  // What is written reads back as the same lines.
  for (const LineList* list : {&report, static_cast<const LineList*>(&left)}) {
    const std::string written = list->ToBytes();
    if (LineList::FromBytes(written).Lines() != list->Lines()) std::abort();
  }
  return 0;
}
