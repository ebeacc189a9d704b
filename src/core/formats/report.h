// SPDX-License-Identifier: MIT
// Reading a turn report: its header, and the table of the player's ship types.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/formats/line_list.h"

namespace tarnix {

struct ReportHeader {
  bool FullReport = false;
  Text GameName;
  Text PlayerName;
  Text GameVersion;
  Text ReportDate;
  int32_t TurnNo = -1;
  int32_t MapSize = -1;
  int32_t PlayerCount = -1;
  int32_t PlanetCount = -1;

  friend bool operator==(const ReportHeader&, const ReportHeader&) = default;
};

// processMessages is called once before each line taken.
bool ReadReportHeader(const LineList& report, ReportHeader& header,
                      const std::function<void()>& processMessages = {});
// "Mar 11 2003" -> "11.03.2003"; empty when a part is missing or zero.
Text ParseReportDate(TextView text);

// Appends the rows of the first "Your Ship Types" table to left.
void ExtractShipTypes(const LineList& report, LineList& left);
// Cuts every line down to its first word (blanks and tabs split words).
void KeepFirstWords(LineList& left);

// A line whose text an import takes (a game name, a ship type's name) and
// that holds a UTF-8 character code page 1251 has no byte for: its number in
// the file, from 1, and the text, that character as '?'.
struct MisfitLine {
  size_t line = 0;
  Text text;
  friend bool operator==(const MisfitLine&, const MisfitLine&) = default;
};

// The longest line a report can hold: the game writes lines of some
// hundred bytes. Of a longer line a scan takes the first LongestReportLine
// bytes, as if the line ended there, and reads past the rest without keeping
// it.
inline constexpr size_t LongestReportLine = size_t{64} << 10;

// Why a report whose ship types take more memory than there is was not read.
inline constexpr std::string_view ReportTooLargeForMemory =
    "Not enough memory for the ship types it lists";

// What an import takes from a report, in one pass over its lines.
//
// A report whose bytes are well-formed UTF-8 with characters beyond ASCII
// (Utf8FormOf) is read as UTF-8, one whose bytes are not as code page 1251;
// ASCII alone reads alike either way.
struct ReportScan {
  // The report's first lines, as many as ReadReportHeader ever looks at, as
  // the file holds them (ReadScannedHeader reads them).
  LineList head;
  // The first word of every row of the first "Your Ship Types" table: the
  // lines that ExtractShipTypes and then KeepFirstWords make of the rows, in
  // code page 1251.
  LineList names;
  // The report was read as UTF-8.
  bool utf8 = false;
  // In a report read as UTF-8, the first row whose name code page 1251
  // cannot hold.
  std::optional<MisfitLine> misfit;
  // The failure of a read that failed: the lines after it are missing; ok
  // where every read succeeded.
  Status read;
  // The file was not, when the reading ended, as it was when it was opened
  // (FileReader::ChangedSinceOpened): another program wrote it meanwhile,
  // so what was read may be part old, part new.
  bool changed = false;
};
// Reads the file a part at a time, as far as the head and the table go (and,
// when those are UTF-8, on to its end, to know whether the whole file is):
// only the head and the names are ever held, so the memory it takes is the
// names' and at most 202 lines of LongestReportLine bytes, whatever the
// file's size. A UTF-8 byte-order mark at the file's start is left out.
ReportScan ScanReport(FileReader& file);
// ScanReport of the file at `path`; raises PlatformError "Cannot open file
// %s", with the system's reason, when it cannot be opened or a read fails,
// and with ReportTooLargeForMemory when its names do not fit in memory.
ReportScan ScanReportFile(FileSystem& fs, std::string_view path);

// ReadReportHeader of a scan's head, with the header's texts in code page
// 1251. When the header is valid but its game name holds a character that
// code page 1251 has no byte for, `misfit` names the game name's line.
bool ReadScannedHeader(const ReportScan& scan, ReportHeader& header,
                       std::optional<MisfitLine>& misfit,
                       const std::function<void()>& processMessages = {});

// What an import takes from a plain list: KeepFirstWords, and for a list
// whose lines are UTF-8 (Utf8FormOf of them all), the names converted to
// code page 1251. When a name holds a character that code page 1251 has no
// byte for, the first such line, and then no name is converted.
std::optional<MisfitLine> TakeListNames(LineList& list);

}  // namespace tarnix
