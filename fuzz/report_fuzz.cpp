// SPDX-License-Identifier: MIT
// Report reading on arbitrary bytes: line splitting, header, ship-type table,
// first words, the scan of a file read in parts (UTF-8 or code page 1251),
// the names of a plain list, and the write-read round trip of line lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/encoding.h"
#include "core/formats/line_list.h"
#include "core/formats/report.h"
#include "tests/support/parts_reader.h"

namespace {

std::vector<tarnix::TextView> LinesOf(const tarnix::LineList& list) {
  std::vector<tarnix::TextView> lines;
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
    if (i >= report.Count() || AsText(line) != report.Get(i)) std::abort();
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
  // A scan reads the bytes in parts of a size the input chooses, leaves out
  // a byte-order mark, and reads a file that is UTF-8 as its code page 1251
  // conversion: the names and the header are those of that text.
  const size_t part = size > 0 ? 1 + data[0] % 64 : 1;
  tarnix::testing::PartsReader file(bytes, part);
  const ReportScan scan = ScanReport(file);
  if (!scan.read.ok()) std::abort();
  const std::string_view body =
      bytes.starts_with(Utf8ByteOrderMark) ? bytes.substr(Utf8ByteOrderMark.size()) : bytes;
  const Utf8Form form = Utf8FormOf(body);
  if (scan.utf8 && form != Utf8Form::Utf8) std::abort();
  const LineList read = LineList::FromBytes(scan.utf8 ? AsBytes(Utf8ToCp1251(body)) : body);
  LineList names;
  ExtractShipTypes(read, names);
  KeepFirstWords(names);
  if (!(LinesOf(scan.names) == LinesOf(names))) std::abort();
  // A UTF-8 file read as code page 1251 had ASCII names alone.
  if (!scan.utf8 && form == Utf8Form::Utf8) {
    for (const TextView name : LinesOf(names)) {
      if (Utf8FormOf(AsBytes(name)) != Utf8Form::Ascii) std::abort();
    }
  }
  if (scan.misfit) {
    const LineList raw = LineList::FromBytes(body);
    if (!scan.utf8 || scan.misfit->line == 0 || scan.misfit->line > raw.Count() ||
        !HoldsCharacterOutsideCp1251(AsBytes(raw.Get(scan.misfit->line - 1)))) {
      std::abort();
    }
  }
  ReportHeader fromRead;
  const bool readValid = ReadReportHeader(read, fromRead);
  ReportHeader fromHead;
  std::optional<MisfitLine> gameMisfit;
  if (ReadScannedHeader(scan, fromHead, gameMisfit) != readValid || !(fromHead == fromRead)) {
    std::abort();
  }
  if (gameMisfit && (!scan.utf8 || !readValid)) std::abort();

  // A plain list: its names, of the converted text when all of it is UTF-8.
  LineList list = LineList::FromBytes(bytes);
  const std::optional<MisfitLine> listMisfit = TakeListNames(list);
  const bool listUtf8 = Utf8FormOf(bytes) == Utf8Form::Utf8;
  if (listMisfit && !listUtf8) std::abort();
  if (!listMisfit) {
    LineList expected = LineList::FromBytes(listUtf8 ? AsBytes(Utf8ToCp1251(bytes)) : bytes);
    KeepFirstWords(expected);
    if (!(LinesOf(list) == LinesOf(expected))) std::abort();
  }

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
