// SPDX-License-Identifier: MIT
#include "core/formats/report.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/base/date.h"
#include "core/base/encoding.h"
#include "core/base/platform_error.h"

namespace tarnix {

namespace {

// The last line index the header reader takes (so indices 0 to 201).
constexpr size_t kLastHeaderLineIndex = 201;
// A report is read in parts of this size.
constexpr size_t kReportPart = size_t{1} << 20;
// The room that a report scan gives its names at first: the names of a
// million types fit; more grow it.
constexpr size_t kNamesRoom = size_t{32} << 20;

// What follows the marker at pos, trimmed of spaces.
Text RestAfter(TextView line, size_t pos, size_t markerLength) {
  Text rest(line.substr(pos + markerLength));
  TrimSpaces(rest);
  return rest;
}

// A number field: the first word of text, converted as a whole; -1 otherwise.
int32_t ReadNumber(TextView text) {
  int32_t value = -1;
  Text word;
  if (GetWord(Blanks, text, 1, word)) TextToInt(word, value);
  return value;
}

void ReadLine1(TextView line, ReportHeader& header) {
  const Text upper = UpperCopy(line);
  const size_t marker = upper.find("KORVAXIS");
  if (marker == Text::npos) return;

  if (upper.find("FULL REPORT") != Text::npos) {
    header.FullReport = true;
  } else {
    Text player;
    if (GetWord(Blanks, line, 1, player)) header.PlayerName = player;
  }

  Text word;
  if (!GetWord(Blanks, RestAfter(line, marker, 8), 1, word)) return;
  header.GameName = word;

  // The first "TURN" anywhere in the line, in front of the marker too.
  const size_t turn = upper.find("TURN");
  if (turn == Text::npos) return;
  const Text rest = RestAfter(line, turn, 4);
  header.TurnNo = ReadNumber(rest);

  // Month, day and year are words 3, 4 and 6 after the turn number's start
  // (word 2 is the weekday, word 5 the time of day).
  Text date;
  for (uint8_t index : {uint8_t{3}, uint8_t{4}, uint8_t{6}}) {
    date += ' ';
    date += GetWord(Blanks, rest, index);
  }
  TrimSpaces(date);
  header.ReportDate = ParseReportDate(date);
}

void ReadLine2(TextView line, ReportHeader& header) {
  const Text upper = UpperCopy(line);
  const TextView marker = "KORVAXIS VERSION";
  const size_t pos = upper.find(marker);
  if (pos == Text::npos) return;
  Text rest(line.substr(pos + marker.size()));
  TrimSet(Blanks, rest);
  Text version = GetWord(BlanksAndDash, rest, 1);
  TrimSet(Blanks, version);
  header.GameVersion = version;
}

void ReadLine3(TextView line, ReportHeader& header) {
  // The numbers are read from the upper-case copy: it holds the same digits.
  const Text upper = UpperCopy(line);
  const size_t size = upper.find("SIZE:");
  if (size == Text::npos) return;
  header.MapSize = ReadNumber(RestAfter(upper, size, 5));
  const size_t planets = upper.find("PLANETS:");
  if (planets == Text::npos) return;
  header.PlanetCount = ReadNumber(RestAfter(upper, planets, 8));
  const size_t players = upper.find("PLAYERS:");
  if (players == Text::npos) return;
  header.PlayerCount = ReadNumber(RestAfter(upper, players, 8));
}

bool IsValid(const ReportHeader& header) {
  return !header.GameName.empty() && header.TurnNo >= 0 && header.MapSize > 0 &&
         header.PlayerCount > 0 && header.PlanetCount > 0;
}

// "YOUR SHIP TYPES" is what UpperCopy makes of the title.
constexpr TextView kUpperTitle = "YOUR SHIP TYPES";

// Compares UpperCopy(text) with the upper-case title without building a copy.
bool IsTitleLine(TextView text) {
  if (text.size() != kUpperTitle.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    UpperCyrChar(c);
    if (c != kUpperTitle[i]) return false;
  }
  return true;
}

}  // namespace

bool ReadReportHeader(const LineList& report, ReportHeader& header,
                      const std::function<void()>& processMessages) {
  header = ReportHeader{};
  int headerLine = 0;
  // The list is asked for a further line each time: processing messages may
  // run a command that changes it.
  for (size_t index = 0; index < report.Count(); ++index) {
    if (processMessages) processMessages();
    const TextView line = TrimSetView(Blanks, report.Get(index));
    if (!line.empty()) {
      ++headerLine;
      if (headerLine == 1) {
        ReadLine1(line, header);
      } else if (headerLine == 2) {
        ReadLine2(line, header);
      } else {
        ReadLine3(line, header);
        break;
      }
    }
    if (index >= kLastHeaderLineIndex) break;
  }

  const bool valid = IsValid(header);
  if (!valid) {
    const bool fullReport = header.FullReport;
    header = ReportHeader{};
    header.FullReport = fullReport;
  }
  return valid;
}

Text ParseReportDate(TextView text) {
  static constexpr TextView kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const Text copy = TrimCopy(text);

  Text word = GetWord(Blanks, copy, 1);
  TrimSet(Blanks, word);
  UpperCyr(word);
  uint16_t month = 0;
  for (uint16_t m = 0; m < 12; ++m) {
    if (word == kMonths[m]) month = static_cast<uint16_t>(m + 1);
  }

  // Only the low 16 bits of a converted day or year count.
  auto number = [&copy](uint8_t index) -> uint16_t {
    Text w = GetWord(Blanks, copy, index);
    TrimSet(Blanks, w);
    int32_t value = 0;
    if (!TextToInt(w, value)) return 0;
    return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
  };
  const uint16_t day = number(2);
  const uint16_t year = number(3);

  Text result;
  if (day != 0 && month != 0 && year != 0) FormatDate(result, year, month, day);
  return result;
}

namespace {

// Calls row(text) with every row of the first "Your Ship Types" table,
// trimmed of tabs and blanks, in order; next(line) gives the lines one after
// the other and answers false after the last.
template <typename Next, typename Row>
void ForEachShipTypeRow(Next next, Row row) {
  // 0: no title yet; 1: the title was the last non-empty line; 2: the column
  // headings were; 3: rows. The count stops at 3, which is all it tells.
  int state = 0;
  TextView line;
  while (next(line)) {
    const TextView text = TrimSetView(Blanks, line);
    if (text.empty()) {
      if (state >= 2) return;
      continue;
    }
    if (IsTitleLine(text)) {
      state = 1;
    } else if (state >= 1 && state < 3) {
      ++state;
    }
    if (state >= 3) row(text);
  }
}

template <typename Row>
void ForEachShipTypeRow(const LineList& report, Row row) {
  size_t i = 0;
  ForEachShipTypeRow(
      [&](TextView& line) {
        if (i >= report.Count()) return false;
        line = report.Get(i++);
        return true;
      },
      row);
}

// What KeepFirstWords makes of a line: its first word (words split at tabs
// and blanks) trimmed of blanks, empty for a line of tabs and blanks; a view
// into the line. The trims of blanks around the line and the word that the
// procedure makes change nothing here: GetWord trims the line itself, and a
// word split at blanks holds none.
TextView FirstWordOf(TextView line) { return GetWordView(Blanks, line, 1); }

}  // namespace

void ExtractShipTypes(const LineList& report, LineList& left) {
  ForEachShipTypeRow(report, [&left](TextView text) { left.Append(text); });
}

ReportScan ScanReportFile(FileSystem& fs, std::string_view path) {
  const std::unique_ptr<FileReader> file = OpenToReadOrRaise(fs, path);
  ReportScan scan;
  const Status tooLarge =
      Status::Failed(Step::Read, std::string(path), std::string(ReportTooLargeForMemory));
  try {
    scan = ScanReport(*file);
  } catch (const std::bad_alloc&) {
    throw PlatformError(CannotOpenFile, tooLarge);
  } catch (const std::length_error&) {
    // More names than one list holds.
    throw PlatformError(CannotOpenFile, tooLarge);
  }
  ThrowIfFailed(scan.read, CannotOpenFile);
  return scan;
}

ReportScan ScanReport(FileReader& file) {
  ReportScan scan;
  FileLineReader lines(file, kReportPart, LongestReportLine);
  size_t taken = 0;
  // The form of the lines taken so far and of the last one; once a line is
  // malformed, the file is code page 1251 and the lines need no more
  // looking at (the last one's form stays Malformed).
  Utf8Form form = Utf8Form::Ascii;
  Utf8Form lineForm = Utf8Form::Ascii;
  const auto take = [&](TextView& line) {
    std::string_view bytes;
    if (!lines.Next(bytes)) return false;
    line = AsText(bytes);
    ++taken;
    if (form != Utf8Form::Malformed) {
      lineForm = Utf8FormOf(AsBytes(line));
      form = std::max(form, lineForm);
    }
    return true;
  };
  // The names go into one buffer as the lines of a list file, which the
  // list is then made of. Its room at first is the report's size, which the
  // names do not exceed where the report's lines end with CR LF (a row's
  // first word and CR LF are no longer than the row and its line end), up to
  // kNamesRoom; the room they do not take is never touched.
  ListBytes names;
  names.reserve(static_cast<size_t>(std::min<uint64_t>(file.SizeWhenOpened(), kNamesRoom)));
  ForEachShipTypeRow(
      [&](TextView& line) {
        if (!take(line)) return false;
        if (taken <= kLastHeaderLineIndex + 1) scan.head.Append(line);
        return true;
      },
      [&](TextView text) {
        const TextView name = FirstWordOf(text);
        if (!scan.misfit && lineForm == Utf8Form::Utf8 &&
            HoldsCharacterOutsideCp1251(AsBytes(name))) {
          scan.misfit = MisfitLine{taken, Utf8ToCp1251(AsBytes(name))};
        }
        names.append(AsBytes(name));
        names.append("\r\n");
      });
  // The header's lines may go on past the table.
  TextView line;
  while (taken <= kLastHeaderLineIndex && take(line)) scan.head.Append(line);
  // Lines of ASCII alone read alike either way, so only lines that are UTF-8
  // so far make the rest of the file count: it must be UTF-8 too.
  while (form == Utf8Form::Utf8 && take(line)) {
  }
  scan.utf8 = form == Utf8Form::Utf8;
  if (scan.utf8) {
    names.resize(Utf8ToCp1251Into(names, names.data()));
  } else {
    scan.misfit.reset();
  }
  scan.names = LineList::FromBytes(std::move(names));
  scan.read = lines.Failure();
  scan.changed = file.ChangedSinceOpened();
  return scan;
}

namespace {

// The number, from 1, of header line 1: the first line that is not blank.
size_t FirstHeaderLineNumber(const LineList& head) {
  for (size_t i = 0; i < head.Count(); ++i) {
    if (!TrimSetView(Blanks, head.Get(i)).empty()) return i + 1;
  }
  return 0;
}

}  // namespace

bool ReadScannedHeader(const ReportScan& scan, ReportHeader& header,
                       std::optional<MisfitLine>& misfit,
                       const std::function<void()>& processMessages) {
  misfit.reset();
  const bool valid = ReadReportHeader(scan.head, header, processMessages);
  if (!scan.utf8) return valid;
  // The markers, the numbers and the blanks and tabs between the words are
  // ASCII, written alike in UTF-8 and in code page 1251: read from the UTF-8
  // lines, the header's texts are those of the converted lines, in UTF-8.
  if (valid && HoldsCharacterOutsideCp1251(AsBytes(header.GameName))) {
    misfit = MisfitLine{FirstHeaderLineNumber(scan.head), Utf8ToCp1251(AsBytes(header.GameName))};
  }
  for (Text* text :
       {&header.GameName, &header.PlayerName, &header.GameVersion, &header.ReportDate}) {
    *text = Utf8ToCp1251(AsBytes(*text));
  }
  return valid;
}

std::optional<MisfitLine> TakeListNames(LineList& list) {
  // Every byte of the file counts, so the form is taken before the lines are
  // cut to their names: of the buffer at once where it holds the lines as
  // they stand, since line ends are ASCII.
  Utf8Form form = Utf8Form::Ascii;
  if (const std::optional<std::string_view> bytes = list.ByteView()) {
    form = Utf8FormOf(*bytes);
  } else {
    for (size_t i = 0; i < list.Count() && form != Utf8Form::Malformed; ++i) {
      form = std::max(form, Utf8FormOf(AsBytes(list.Get(i))));
    }
  }
  KeepFirstWords(list);
  if (form != Utf8Form::Utf8) return std::nullopt;
  for (size_t i = 0; i < list.Count(); ++i) {
    if (HoldsCharacterOutsideCp1251(AsBytes(list.Get(i)))) {
      return MisfitLine{i + 1, Utf8ToCp1251(AsBytes(list.Get(i)))};
    }
  }
  Text converted;
  for (size_t i = 0; i < list.Count(); ++i) {
    const TextView name = list.Get(i);
    if (Utf8FormOf(AsBytes(name)) == Utf8Form::Ascii) continue;
    converted.resize(name.size());
    converted.resize(Utf8ToCp1251Into(AsBytes(name), converted.data()));
    // No longer than the name: written over its place.
    list.Replace(i, converted);
  }
  return std::nullopt;
}

void KeepFirstWords(LineList& left) {
  const size_t count = left.Count();
  for (size_t i = 0; i < count; ++i) {
    const TextView line = left.Get(i);
    const TextView word = FirstWordOf(line);
    // The word lies inside the line, so the list writes it over the line's
    // own place.
    if (word != line) left.Replace(i, word);
  }
}

}  // namespace tarnix
