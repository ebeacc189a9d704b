// Reading a turn report: its header, and the table of the player's ship types.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/filesystem.h"
#include "core/linelist.h"
#include "core/text.h"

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
Text ParseReportDate(std::string_view text);

// Appends the rows of the first "Your Ship Types" table to left.
void ExtractShipTypes(const LineList& report, LineList& left);
// Cuts every line down to its first word (blanks and tabs split words).
void KeepFirstWords(LineList& left);

// What an import takes from a report, in one pass over its lines.
struct ReportScan {
  // The report's first lines, as many as ReadReportHeader ever looks at.
  LineList head;
  // The first word of every row of the first "Your Ship Types" table: the
  // lines that ExtractShipTypes and then KeepFirstWords make of the rows.
  LineList names;
  // False when a read failed: the lines after it are missing.
  bool complete = true;
};
// Reads the file a part at a time, as far as the head and the table go: only
// the head and the names are ever held.
ReportScan ScanReport(FileReader& file);

}  // namespace tarnix
