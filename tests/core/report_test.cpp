// SPDX-License-Identifier: MIT
#include "core/formats/report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/base/encoding.h"
#include "tests/support/expectations.h"
#include "tests/support/orion7.h"
#include "tests/support/parts_reader.h"

namespace tarnix {
namespace {

using ::tarnix::testing::Bytes;
using ::tarnix::testing::Cp;
using ::tarnix::testing::MakeReport;
using ::tarnix::testing::PartsReader;
// Lines as their bytes: the tables build report lines of UTF-8 and code page
// 1251 bytes alike.
using Lines = std::vector<std::string>;

// Copies the list out through Count and Get, so a test can compare it with one brace list, and a
// mismatch prints the lines as plain bytes.
Lines LinesOf(const LineList& list) {
  Lines lines;
  for (size_t i = 0; i < list.Count(); ++i) lines.push_back(Bytes(list.Get(i)));
  return lines;
}

// The way back from LinesOf. Nothing is added for an empty vector, so ListOf({}) gives a list
// without lines, which differs from a list holding one empty line.
LineList ListOf(const Lines& lines) {
  LineList list;
  for (const std::string& line : lines) list.Append(AsText(line));
  return list;
}

// The words after TURN are counted from the number: 12 is word 1, Mar word 3, 11 word 4, the time
// word 5 and 2003 word 6. Many cases below change just one of them.
const std::string kLine1 = "Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003";
// The expected version is "3.02": a dash ends the version word just as a blank or a tab does.
const std::string kLine2 = "KORVAXIS version 3.02-beta";
const std::string kLine3 = "Size: 200  Planets: 150  Players: 12";

ReportHeader Expected(bool full, const char* game, const char* player, const char* version,
                      const char* date, int32_t turn, int32_t size, int32_t players,
                      int32_t planets) {
  ReportHeader h;
  h.FullReport = full;
  h.GameName = game;
  h.PlayerName = player;
  h.GameVersion = version;
  h.ReportDate = date;
  h.TurnNo = turn;
  h.MapSize = size;
  h.PlayerCount = players;
  h.PlanetCount = planets;
  return h;
}

// Compares field by field, so a failure names the field that differs, and the checks go on after
// the first mismatch. A field added to ReportHeader needs a line here, or the header tables will
// not look at it.
void ExpectHeader(const ReportHeader& actual, const ReportHeader& expected) {
  EXPECT_EQ(actual.FullReport, expected.FullReport);
  EXPECT_EQ(actual.GameName, expected.GameName);
  EXPECT_EQ(actual.PlayerName, expected.PlayerName);
  EXPECT_EQ(actual.GameVersion, expected.GameVersion);
  EXPECT_EQ(actual.ReportDate, expected.ReportDate);
  EXPECT_EQ(actual.TurnNo, expected.TurnNo);
  EXPECT_EQ(actual.MapSize, expected.MapSize);
  EXPECT_EQ(actual.PlayerCount, expected.PlayerCount);
  EXPECT_EQ(actual.PlanetCount, expected.PlanetCount);
}

// The fields after a failed read: start values, FullReport as line 1 gave it.
ReportHeader Failed(bool full = false) {
  // Apart from FullReport the values are ReportHeader's own defaults, so a changed default changes
  // what the failing cases demand.
  ReportHeader h;
  h.FullReport = full;
  return h;
}

// What kLine1 to kLine3 must give: the version without "-beta", and "Mar 11 ... 2003" turned into
// day, month and year with dots.
ReportHeader Example() {
  return Expected(false, "Orion7", "Zorgans", "3.02", "11.03.2003", 12, 200, 12, 150);
}

// The header is compared for failing cases too, so an invalid report still has to leave the fields
// as Failed describes.
struct HeaderCase {
  const char* name;
  Lines lines;
  bool valid;
  ReportHeader header;
};

TEST(ReadReportHeaderTest, TableOfHeaders) {
  // Some results need a trace. "Saturnians" holds TURN, so the word after the first TURN is
  // "ians", which is no number, and the header fails. In "Turn 7 Zorgans KORVAXIS Orion7" the
  // player is simply the first word, "Turn", and word 3 after TURN is no month, so the date stays
  // empty. The hexadecimal 0xc8, $96 and xc are 200, 150 and 12. 2147483648 is one more than an
  // int32_t can hold. A bad date leaves the header valid; a bad turn, size or count does not.
  const HeaderCase cases[] = {
      {"worked example", {"", kLine1, kLine2, kLine3}, true, Example()},
      {"empty list", {}, false, Failed()},
      {"blank and tab lines are skipped and not counted",
       {" \t ", "\t", kLine1, "", "   ", kLine2, "\t\t", kLine3},
       true,
       Example()},
      {"header lines trimmed of tabs and spaces",
       {"\t " + kLine1 + " \t", "\t" + kLine2, "  " + kLine3 + "\t"},
       true,
       Example()},
      {"first line without the game marker",
       {"Zorgans Orion7 Turn 12 Tue Mar 11 09:15:40 2003", kLine2, kLine3, kLine1, kLine2, kLine3},
       false,
       Failed()},
      {"markers in any case",
       {"Zorgans korVaxis Orion7 tUrN 12 Tue mAR 11 09:15:40 2003", "Korvaxis VERSION 3.02",
        "sIZE: 200 planets: 150 PLAYERS: 12"},
       true,
       Example()},
      {"TURN inside the player name takes the turn's place",
       {"Saturnians KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003", kLine2, kLine3},
       false,
       Failed()},
      {"TURN in front of the game marker",
       {"Turn 7 Zorgans KORVAXIS Orion7", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Turn", "3.02", "", 7, 200, 12, 150)},
      {"full report leaves the player name empty",
       {"Zorgans KORVAXIS Orion7 Full Report Turn 12 Tue Mar 11 09:15:40 2003", kLine2, kLine3},
       true,
       Expected(true, "Orion7", "", "3.02", "11.03.2003", 12, 200, 12, 150)},
      {"full report that fails keeps FullReport",
       {"KORVAXIS Orion7 FULL REPORT Turn 12 Tue Mar 11 09:15:40 2003", kLine2,
        "Size: 200 Players: 12"},
       false,
       Failed(true)},
      {"turn 0 is valid",
       {"Zorgans KORVAXIS Orion7 Turn 0 Tue Mar 11 09:15:40 2003", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "3.02", "11.03.2003", 0, 200, 12, 150)},
      {"turn word that does not convert",
       {"Zorgans KORVAXIS Orion7 Turn 12a Tue Mar 11 09:15:40 2003", kLine2, kLine3},
       false,
       Failed()},
      {"negative turn", {"Zorgans KORVAXIS Orion7 Turn -1", kLine2, kLine3}, false, Failed()},
      {"no TURN in line 1", {"Zorgans KORVAXIS Orion7", kLine2, kLine3}, false, Failed()},
      {"nothing after the game marker", {"Zorgans KORVAXIS\t", kLine2, kLine3}, false, Failed()},
      {"map size 0", {kLine1, kLine2, "Size: 0 Planets: 150 Players: 12"}, false, Failed()},
      {"planets 0", {kLine1, kLine2, "Size: 200 Planets: 0 Players: 12"}, false, Failed()},
      {"players 0", {kLine1, kLine2, "Size: 200 Planets: 150 Players: 0"}, false, Failed()},
      {"no planets: the header fails", {kLine1, kLine2, "Size: 200  Players: 12"}, false, Failed()},
      {"no size: the header fails", {kLine1, kLine2, "Planets: 150 Players: 12"}, false, Failed()},
      {"line 3 markers in any order",
       {kLine1, kLine2, "Players: 12 Planets: 150 Size: 200"},
       true,
       Example()},
      {"numbers in hexadecimal, read from the upper-case copy",
       {kLine1, kLine2, "size: 0xc8 planets: $96 players: xc"},
       true,
       Example()},
      {"a number that overflows",
       {kLine1, kLine2, "Size: 2147483648 Planets: 150 Players: 12"},
       false,
       Failed()},
      {"version after a tab and a dash",
       {kLine1, "KORVAXIS VERSION\t-4.1\t", kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "4.1", "11.03.2003", 12, 200, 12, 150)},
      {"nothing after the version marker",
       {kLine1, "KORVAXIS VERSION  ", kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "", "11.03.2003", 12, 200, 12, 150)},
      {"line 2 without the version marker still counts as line 2",
       {kLine1, "Some other line", kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "", "11.03.2003", 12, 200, 12, 150)},
      {"a month word that is not one of the twelve",
       {"Zorgans KORVAXIS Orion7 Turn 12 Thu Sept 11 09:15:40 2003", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "3.02", "", 12, 200, 12, 150)},
      {"an impossible day",
       {"Zorgans KORVAXIS Orion7 Turn 12 Thu Apr 31 09:15:40 2003", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "3.02", "00.00.0000", 12, 200, 12, 150)},
      {"missing year, valid header",
       {"Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "3.02", "", 12, 200, 12, 150)},
      {"the year is word 6 after TURN, not the last word",
       {"Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003 MSK", kLine2, kLine3},
       true,
       Example()},
      {"without the time of day word 6 is missing",
       {"Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 2003", kLine2, kLine3},
       true,
       Expected(false, "Orion7", "Zorgans", "3.02", "", 12, 200, 12, 150)},
      {"two header lines only", {kLine1, kLine2}, false, Failed()},
      // "Орион" as game name and "Зорги" as player: bytes kept as they are.
      {"Cyrillic names keep their case",
       {"\xC7\xEE\xF0\xE3\xE8 korvaxis \xCE\xF0\xE8\xEE\xED turn 3 Wed Jan 01 00:00:00 2003",
        kLine2, kLine3},
       true,
       Expected(false, "\xCE\xF0\xE8\xEE\xED", "\xC7\xEE\xF0\xE3\xE8", "3.02", "01.01.2003", 3, 200,
                12, 150)},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineList report = ListOf(c.lines);
    // Every field is written, whatever it held before.
    ReportHeader header = Expected(true, "old", "old", "old", "old", 99, 99, 99, 99);
    // The header goes in filled with values that no case expects, so a field the reader forgets to
    // write shows up as "old" or 99.
    EXPECT_EQ(ReadReportHeader(report, header), c.valid);
    ExpectHeader(header, c.header);
  }
}

// Puts kLine3 at the given index, counted from 0, by filling the gap after kLine2 with blank
// lines, in turn empty and made of blanks and a tab. The index must be 2 or more: with 2 nothing
// is filled in, and a smaller one still gives 2. The line "trailing" makes the list index + 2
// lines long.
LineList HeaderWithLine3At(size_t index) {
  Lines lines = {kLine1, kLine2};
  while (lines.size() < index) lines.push_back(lines.size() % 2 ? "" : " \t ");
  lines.push_back(kLine3);
  lines.push_back("trailing");
  return ListOf(lines);
}

TEST(ReadReportHeaderTest, LooksAtLineIndicesUpTo201) {
  int calls = 0;
  const auto count = [&calls] { ++calls; };
  ReportHeader header;

  EXPECT_TRUE(ReadReportHeader(HeaderWithLine3At(201), header, count));
  ExpectHeader(header, Example());
  EXPECT_EQ(calls, 202);

  calls = 0;
  EXPECT_FALSE(ReadReportHeader(HeaderWithLine3At(202), header, count));
  // The header still held the good values of the first read, so this also checks that a failed
  // read puts the start values back.
  ExpectHeader(header, Failed());
  EXPECT_EQ(calls, 202);
}

// The head a report scan keeps tells the same header as the whole report,
// with or without a table after it.
TEST(ReadReportHeaderTest, TheScannedHeadIsEveryLineTheHeaderIsReadFrom) {
  for (const size_t line3 : {size_t{2}, size_t{201}, size_t{202}}) {
    SCOPED_TRACE(line3);
    for (const bool table : {false, true}) {
      LineList whole = HeaderWithLine3At(line3);
      if (table) {
        // The empty line closes the table. For the two larger indices the whole table lies past
        // the lines the head keeps, so its name is found only if the scan goes on after the head
        // is full.
        for (const char* line : {"Your Ship Types", "N", "Drone", ""}) whole.Append(line);
      }
      const std::string bytes = whole.ToBytes();
      BytesReader file(bytes);
      const ReportScan scan = ScanReport(file);
      const LineList& head = scan.head;
      EXPECT_EQ(head.Count(), std::min<size_t>(whole.Count(), 202));
      for (size_t i = 0; i < head.Count(); ++i) EXPECT_EQ(head.Get(i), whole.Get(i));
      ReportHeader fromWhole;
      ReportHeader fromHead;
      // Agreement is what counts here, not success: for index 202 both sides are false, and the
      // headers must still be equal.
      EXPECT_EQ(ReadReportHeader(head, fromHead), ReadReportHeader(whole, fromWhole));
      EXPECT_EQ(fromHead, fromWhole);
      EXPECT_EQ(LinesOf(scan.names), table ? Lines{"Drone"} : Lines{});
    }
  }
}

TEST(ReadReportHeaderTest, ProcessesMessagesOnceBeforeEachLineTaken) {
  int calls = 0;
  const auto count = [&calls] { ++calls; };
  ReportHeader header;

  // Stops after header line 3; the lines after it are not taken.
  EXPECT_TRUE(
      ReadReportHeader(ListOf({"", kLine1, "\t", kLine2, kLine3, "x", "y"}), header, count));
  // The five are the empty line, kLine1, the tab line, kLine2 and kLine3. Blank lines cost a call
  // although they do not count as header lines.
  EXPECT_EQ(calls, 5);

  // Fewer than three header lines: read to the last line and no further.
  calls = 0;
  EXPECT_FALSE(ReadReportHeader(ListOf({kLine1, "", kLine2, ""}), header, count));
  EXPECT_EQ(calls, 4);

  calls = 0;
  EXPECT_FALSE(ReadReportHeader(LineList{}, header, count));
  EXPECT_EQ(calls, 0);

  // The call comes before its line: line 1 is read between calls 1 and 2.
  header.GameName = "old";
  std::vector<std::string> namesSeen;
  // The callback looks at the header while it is being filled, so it must hold it by reference,
  // and the reader must write to the caller's object as it goes.
  EXPECT_TRUE(ReadReportHeader(ListOf({kLine1, kLine2, kLine3}), header,
                               [&] { namesSeen.push_back(Bytes(header.GameName)); }));
  EXPECT_EQ(namesSeen, (Lines{"", "Orion7", "Orion7"}));
}

TEST(ReadReportHeaderTest, TakesLinesWhileTheListHasAFurtherOne) {
  // A command run while messages are processed may change the list being
  // read: the reader looks for a further line each time.
  LineList report = ListOf({"", kLine1, kLine2, kLine3});
  ReportHeader header;
  int calls = 0;
  // The second call swaps in a list of two lines. The reader stands at index 1, where kLine2 now
  // is, and there is no index 2 left, so it stops after two calls without a full header. A line
  // count taken at the start would send it past the end.
  EXPECT_FALSE(ReadReportHeader(report, header, [&] {
    if (++calls == 2) report = ListOf({kLine1, kLine2});
  }));
  EXPECT_EQ(calls, 2);
  ExpectHeader(header, Failed());

  // The other direction: the list starts with two lines and grows to four in the first call. A
  // count taken at the start would stop the reader after kLine1; instead it makes four calls and
  // finds the whole header.
  report = ListOf({"", kLine1});
  calls = 0;
  EXPECT_TRUE(ReadReportHeader(report, header, [&] {
    if (++calls == 1) report = ListOf({"", kLine1, kLine2, kLine3});
  }));
  EXPECT_EQ(calls, 4);
  ExpectHeader(header, Example());
}

TEST(ParseReportDateTest, TableOfDates) {
  // Two kinds of failure are told apart. An unknown month word, a missing word, a word that is no
  // number, or a day or year of 0 gives an empty text. Numbers that form no real day, such as Feb
  // 29 1900, give "00.00.0000". In 16 bits 65536 becomes 0, 65537 becomes 1 and 65547 becomes 11,
  // while -1 becomes 65535, impossible as a day but accepted as a year. The year is not padded,
  // hence "11.03.1". $B and 0x7D3 are 11 and 2003.
  const struct {
    const char* text;
    const char* date;
  } cases[] = {
      {"Mar 11 2003", "11.03.2003"},
      {"  mar 11 2003  ", "11.03.2003"},
      {"Dec\t31\t1999", "31.12.1999"},
      {"jan 1 2003", "01.01.2003"},
      {"FEB 29 2000", "29.02.2000"},
      {"Feb 29 1900", "00.00.0000"},
      {"Apr 31 2003", "00.00.0000"},
      {"Sept 11 2003", ""},
      {"March 11 2003", ""},
      {"Mar 11", ""},
      {"Mar", ""},
      {"", ""},
      {"11 Mar 2003", ""},
      {"Mar 0 2003", ""},
      {"Mar x 2003", ""},
      {"Mar 11 2003 extra words", "11.03.2003"},
      {"Mar $B 0x7D3", "11.03.2003"},
      // Only the low 16 bits of day and year count.
      {"Mar 11 65536", ""},
      {"Mar 11 65537", "11.03.1"},
      {"Mar 65547 2003", "11.03.2003"},
      {"Mar -1 2003", "00.00.0000"},
      {"Mar 11 -1", "11.03.65535"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseReportDate(c.text), c.date);
  }
}

struct ExtractCase {
  const char* name;
  Lines report;
  // The rows as ExtractShipTypes leaves them: trimmed at the ends but with their columns. The test
  // cuts them to names afterwards.
  Lines rows;
};

TEST(ExtractShipTypesTest, TableOfReports) {
  // The title must be the whole trimmed line, in any case. Blank lines after it are skipped, the
  // next line is dropped as headings, and rows follow up to a blank line. A title line met before
  // that blank line starts this again and is no row itself. So with two titles in a row "N" serves
  // as the headings of the second, and just "Drone" is left; in the case with "N again" that line
  // is dropped and "Drone" from before it stays.
  const ExtractCase cases[] = {
      {"no title line", {"Your Planets", "", "N Name", "17 Castor", ""}, {}},
      {"title, two blank lines, headings, three rows",
       {"x", "Your Ship Types", "", " \t", "N D A", "Drone 1 0", "Scout 2 0", "Cruiser 3 1", "",
        "Ghost 1 0"},
       {"Drone 1 0", "Scout 2 0", "Cruiser 3 1"}},
      {"title in any case with tabs and spaces around it",
       {"\t YOUR ship TYPES \t", "N", "Drone"},
       {"Drone"}},
      {"a blank line right after the headings", {"Your Ship Types", "N D A", "", "Drone"}, {}},
      {"table to the end without a closing blank line",
       {"Your Ship Types", "N D A", "Drone", "Scout"},
       {"Drone", "Scout"}},
      {"a second table is not read",
       {"Your Ship Types", "N", "Drone", "", "Your Ship Types", "N", "Ghost"},
       {"Drone"}},
      {"rows trimmed of tabs and spaces",
       {"Your Ship Types", "N", "\t Drone\t1  0 \t"},
       {"Drone\t1  0"}},
      {"a title again before the blank line starts afresh",
       {"Your Ship Types", "N", "Drone", "your ship types", "N again", "Scout", ""},
       {"Drone", "Scout"}},
      {"the headings can be anything, even a second title line",
       {"Your Ship Types", "", "Your Ship Types", "N", "Drone"},
       {"Drone"}},
      {"title and headings only", {"Your Ship Types", "N D A"}, {}},
      {"title with a colon", {"Your Ship Types:", "N", "Drone"}, {}},
      {"title with a count", {"Your Ship Types 3", "N", "Drone"}, {}},
      {"title with a word in front", {"All Your Ship Types", "N", "Drone"}, {}},
      {"title with two blanks inside", {"Your  Ship Types", "N", "Drone"}, {}},
      {"title with a tab inside", {"Your Ship\tTypes", "N", "Drone"}, {}},
      // Cyrillic lower-case letters upper-case to Cyrillic, never to Latin.
      {"a Cyrillic look-alike", {"Your Ship Typ\xE5s", "N", "Drone"}, {}},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case, because ExtractShipTypes appends and rows of the case before would
    // stay in it.
    LineList left;
    ExtractShipTypes(ListOf(c.report), left);
    EXPECT_EQ(LinesOf(left), c.rows);

    // The names a scan takes are the rows cut to their first words, whatever
    // ends their lines.
    KeepFirstWords(left);
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
      std::string bytes;
      // The last line gets its end as well, so the bytes close with a line end in each of the
      // three styles.
      for (const std::string& line : c.report) bytes.append(line).append(end);
      BytesReader file(bytes);
      const ReportScan scan = ScanReport(file);
      EXPECT_EQ(LinesOf(scan.names), LinesOf(left)) << ::testing::PrintToString(end);
      // Asked of the list of names, and so also for the reports that yield no name.
      EXPECT_TRUE(scan.names.HasFinalLineEnd());
      EXPECT_TRUE(scan.read.ok());
    }
  }
}

TEST(ExtractShipTypesTest, AppendsToWhatTheLeftListHolds) {
  LineList left = ListOf({"kept"});
  ExtractShipTypes(ListOf({"Your Ship Types", "N", "Drone"}), left);
  EXPECT_EQ(LinesOf(left), (Lines{"kept", "Drone"}));
}

TEST(KeepFirstWordsTest, CutsEveryLineToItsFirstWordAndKeepsTheCount) {
  // Ten lines go in and ten come out: a line without a word becomes an empty line and is not
  // dropped, so line numbers stay the same. Blanks and tabs part the words here, but a dash does
  // not, unlike in the version of a report header.
  LineList left =
      ListOf({"Cruiser\t33\t1\t73.00", "\t\t", "", "  Scout  2.5 0  ", "\tDrone 1", "Single",
              " \t Ghost", "\xCA\xF0\xE5\xE9\xF1\xE5\xF0 5", "Mk-2\t-1", "-._-.__-_.-._.-- x"});
  KeepFirstWords(left);
  // "Крейсер" (Cyrillic), and dashes that belong to names.
  EXPECT_EQ(LinesOf(left), (Lines{"Cruiser", "", "", "Scout", "Drone", "Single", "Ghost",
                                  "\xCA\xF0\xE5\xE9\xF1\xE5\xF0", "Mk-2", "-._-.__-_.-._.--"}));
}

std::string ReadFixture(const std::string& relative) {
  // Binary mode keeps CR LF as it is in the file. In text mode Windows would turn it into LF, and
  // the tests would no longer see the line ends they are about.
  std::ifstream in(std::string(TARNIX_FIXTURES) + "/" + relative, std::ios::binary);
  // EXPECT and not ASSERT, as a fatal check cannot be used in a function that returns a value.
  // With a missing file the test is marked as failed, and the caller goes on with an empty string.
  EXPECT_TRUE(in.good()) << relative;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ReportFileTest, ReadsHeaderAndShipTypesOfAReportFile) {
  // CR LF lines; other tables before and after, and a second ship-type table.
  const LineList report = LineList::FromBytes(ReadFixture("report/orion7_turn012.rep"));
  ReportHeader header;
  ASSERT_TRUE(ReadReportHeader(report, header));
  ExpectHeader(header, Example());

  LineList left;
  ExtractShipTypes(report, left);
  KeepFirstWords(left);
  // The names come in the order of the file, neither sorted nor joined with those of the second
  // table.
  EXPECT_EQ(LinesOf(left), (Lines{"Drone", "Cruiser", "Scout"}));
}

// What an import takes from a report read in parts of `part` bytes.
struct Scanned {
  ReportScan scan;
  ReportHeader header;
  bool valid = false;
  // Set when the game name holds a character that code page 1251 lacks. One in a type's name is
  // told by scan.misfit instead.
  std::optional<MisfitLine> gameMisfit;
};

// Runs the two steps in the order they depend on: ScanReport goes through the file, then
// ReadScannedHeader works from the scan alone. The part size must not change anything in the
// result, which is why the tests call this in a loop over sizes.
Scanned ScanInParts(const std::string& bytes, size_t part) {
  Scanned s;
  PartsReader file(bytes, part);
  s.scan = ScanReport(file);
  EXPECT_TRUE(s.scan.read.ok());
  s.valid = ReadScannedHeader(s.scan, s.header, s.gameMisfit);
  return s;
}

// The part sizes split every line, CR LF, byte-order mark and two- or
// three-byte character of the reports below somewhere.
const size_t kParts[] = {1, 2, 3, 5, 7, 64, size_t{1} << 20};

// A report saved as UTF-8, with or without a byte-order mark, gives what
// its code page 1251 twin gives: a Cyrillic game name, player and types.
TEST(ReportScanTest, AUtf8ReportReadsAsItsCp1251Twin) {
  const std::string cp1251 = ReadFixture("workbench/orion_cp1251.rep");
  const std::string utf8 = ReadFixture("workbench/orion_utf8.rep");
  // The fixtures must stay the same text in two encodings. An edit to one without the other stops
  // the test here, before it can look like a fault of the scan.
  ASSERT_EQ(Cp1251ToUtf8(Cp(cp1251)), utf8);
  const Lines names = {"\xd0\xe0\xe7\xe2\xe5\xe4\xf7\xe8\xea", "\xca\xf0\xe5\xe9\xf1\xe5\xf0",
                       "\xa8\xe6-2", "Drone"};  // Разведчик, Крейсер, Ёж-2
  for (const size_t part : kParts) {
    SCOPED_TRACE(part);
    const Scanned twin = ScanInParts(cp1251, part);
    EXPECT_FALSE(twin.scan.utf8);
    ASSERT_TRUE(twin.valid);
    EXPECT_EQ(twin.header.GameName, "\xce\xf0\xe8\xee\xed");    // Орион
    EXPECT_EQ(twin.header.PlayerName, "\xc7\xee\xf0\xe3\xe8");  // Зорги
    EXPECT_EQ(LinesOf(twin.scan.names), names);
    for (const std::string& bytes : {utf8, "\xef\xbb\xbf" + utf8}) {
      const Scanned read = ScanInParts(bytes, part);
      EXPECT_TRUE(read.scan.utf8);
      EXPECT_TRUE(read.valid);
      EXPECT_EQ(read.header, twin.header);
      EXPECT_EQ(read.gameMisfit, std::nullopt);
      EXPECT_EQ(read.scan.misfit, std::nullopt);
      EXPECT_EQ(LinesOf(read.scan.names), names);
      // Compares the lists as bytes too, so their line ends must agree and not just their lines.
      EXPECT_EQ(read.scan.names.ToBytes(), twin.scan.names.ToBytes());
    }
  }
}

// A character that code page 1251 lacks matters in the game name and in a
// type's name, and only in a file that is UTF-8 to its end.
TEST(ReportScanTest, ACharacterThatCp1251LacksMattersInTheNamesTaken) {
  const std::string check = "\xe2\x9c\x93";              // ✓
  const std::string scout = "\xd0\xa0\xd0\xb0\xd0\xb7";  // Раз in UTF-8
  const std::string scout1251 = "\xd0\xe0\xe7";
  const struct {
    const char* name;
    std::string report;
    bool utf8;
    std::optional<MisfitLine> gameMisfit;
    std::optional<MisfitLine> typeMisfit;
    Lines names;
  } cases[] = {
      {"in the game name",
       "\r\n" + MakeReport("Or" + check, 1, {scout}),
       true,
       MisfitLine{2, "Or?"},
       std::nullopt,
       {scout1251}},
      {"in a type's name",
       MakeReport("Orion", 1, {scout, "Ha" + check + "wk 1", "Eagle" + check}),
       true,
       std::nullopt,
       MisfitLine{8, "Ha?wk"},
       {scout1251, "Ha?wk", "Eagle?"}},
      {"in the player's name, the other columns and the other tables",
       "Me" + check + " " + MakeReport("Orion", 1, {scout + " " + check}) + "N " + check + "\r\n",
       true,
       std::nullopt,
       std::nullopt,
       {scout1251}},
      // A byte of code page 1251 after the table: the file is not UTF-8.
      {"in a name, with a 1251 byte far after the table",
       MakeReport("Or" + check, 1, {"Ha" + check}) + std::string(300, '\n') + "\xe0\r\n",
       false,
       std::nullopt,
       std::nullopt,
       {"Ha" + check}},
      {"ASCII names, a 1251 byte after the table",
       MakeReport("Orion", 1, {"Hawk"}) + "\xe0",
       false,
       std::nullopt,
       std::nullopt,
       {"Hawk"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const size_t part : kParts) {
      SCOPED_TRACE(part);
      const Scanned read = ScanInParts(c.report, part);
      EXPECT_EQ(read.scan.utf8, c.utf8);
      // A misfit does not make the header invalid. It is told apart from it, and a caller has to
      // look at both.
      EXPECT_TRUE(read.valid);
      EXPECT_EQ(read.gameMisfit, c.gameMisfit);
      EXPECT_EQ(read.scan.misfit, c.typeMisfit);
      EXPECT_EQ(LinesOf(read.scan.names), c.names);
    }
  }
}

// Of a line longer than a report's line can be only its first
// LongestReportLine bytes count: the rest is read past, and the lines after
// it come as they are, whatever ends the lines and wherever the parts split
// them.
TEST(ReportScanTest, OfALineLongerThanAReportsLineOnlyItsStartCounts) {
  const size_t longest = LongestReportLine;
  // Longer than two full lines, so what is left after the cut, longest + 3 bytes, is itself too
  // long for one line and must still be read past.
  const std::string xs(2 * longest + 3, 'x');
  // One byte over the limit. As its letters are all the same, ds.substr(1) is both the longest
  // line that fits and what is left of ds after the cut.
  const std::string ds(longest + 1, 'D');
  // Fills the part of a line that counts, so that "Ghost" behind it is cut off and the line is
  // blank to the scan.
  const std::string blanks(longest, ' ');
  const Lines header = {kLine1, kLine2, kLine3, "", "Your Ship Types", "N D A"};
  const struct {
    const char* name;
    Lines lines;
    Lines names;
  } cases[] = {
      {"a row far longer: its name, and the rows after it",
       {"Drone " + xs, "Scout 2", ""},
       {"Drone", "Scout"}},
      {"a row of the longest line is whole", {ds.substr(1), "Scout"}, {ds.substr(1), "Scout"}},
      {"a row one byte longer is cut", {ds, "Scout"}, {ds.substr(1), "Scout"}},
      {"a line blank in its first part ends the table",
       {"Drone", blanks + "Ghost", "Scout"},
       {"Drone"}},
      {"the longest line's first word is all of it",
       {xs, "Scout"},
       {xs.substr(0, longest), "Scout"}},
      {"no line end after it", {"Drone", "Scout " + xs}, {"Drone", "Scout"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(::testing::PrintToString(end));
      Lines lines = {kLine1 + " " + xs};
      lines.insert(lines.end(), header.begin() + 1, header.end());
      lines.insert(lines.end(), c.lines.begin(), c.lines.end());
      std::string bytes;
      for (size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        // An empty last line adds no bytes at all, not even an end, so the report closes with the
        // end of the line before it.
        if (i + 1 < lines.size() || !c.lines.back().empty()) bytes += end;
      }
      // Sizes just below and just above the limit make a part's edge fall close to the cut, and
      // the largest takes many of these reports in one piece.
      for (const size_t part : {size_t{1}, size_t{7}, longest - 1, longest + 1, size_t{1} << 20}) {
        SCOPED_TRACE(part);
        const Scanned read = ScanInParts(bytes, part);
        EXPECT_TRUE(read.valid) << "line 1's first part is the header's line";
        EXPECT_EQ(read.header.GameName, "Orion7");
        // An empty last line has left no trace in the bytes and is not counted. These reports are
        // far shorter than the 202 lines of a head, so the other lines must be there. The check is
        // fatal because the loop uses the same indices for both lists.
        ASSERT_EQ(read.scan.head.Count(), lines.size() - (c.lines.back().empty() ? 1 : 0));
        for (size_t i = 0; i < read.scan.head.Count(); ++i) {
          EXPECT_EQ(read.scan.head.Get(i), AsText(lines[i]).substr(0, longest)) << i;
        }
        EXPECT_EQ(LinesOf(read.scan.names), c.names);
      }
    }
  }
}

// A plain list is UTF-8 when all of it is; then only the names taken must
// fit code page 1251.
TEST(TakeListNamesTest, ConvertsTheNamesOfAUtf8List) {
  const std::string check = "\xe2\x9c\x93";
  // The list is converted as a whole or not at all. With one name that does not fit, the others
  // keep their UTF-8 bytes too, so \xd0\xaf stays and does not become \xdf, and the "?" stands
  // just in the MisfitLine. This differs from a report scan, which puts it into the names. The
  // first such name is the one told.
  const struct {
    const char* name;
    std::string bytes;
    Lines names;
    std::optional<MisfitLine> misfit;
  } cases[] = {
      {"UTF-8",
       "\xd0\xa0\xd0\xb0\xd0\xb7 1\r\n\r\nDrone \xd0\xaf\r\n",
       {"\xd0\xe0\xe7", "", "Drone"},
       std::nullopt},
      {"code page 1251", "\xd0\xe0\xe7 1\r\nDrone\r\n", {"\xd0\xe0\xe7", "Drone"}, std::nullopt},
      {"ASCII", "Drone 1\nHawk", {"Drone", "Hawk"}, std::nullopt},
      {"a character 1251 lacks after the name",
       "\xd0\xaf " + check + "\r\n",
       {"\xdf"},
       std::nullopt},
      {"a character 1251 lacks in a name",
       "\xd0\xaf\r\nDrone\r\n\tHa" + check + "wk 1\r\nEa" + check + "gle\r\n",
       {"\xd0\xaf", "Drone", "Ha" + check + "wk", "Ea" + check + "gle"},
       MisfitLine{3, "Ha?wk"}},
      {"UTF-8 names, a 1251 byte after one",
       "\xd0\xaf " + check + "\r\nDrone \xe0\r\n",
       {"\xd0\xaf", "Drone"},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // CR LF lines are looked at in one piece, others line by line.
    std::string lf = c.bytes;
    // The search goes on from the same position, because erasing the CR moves the LF there.
    for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at)) {
      lf.erase(at, 1);
    }
    for (const std::string& bytes : {c.bytes, lf}) {
      LineList list = LineList::FromBytes(bytes);
      // Must run before the next check: TakeListNames changes the list in place and returns the
      // misfit.
      EXPECT_EQ(TakeListNames(list), c.misfit);
      EXPECT_EQ(LinesOf(list), c.names);
    }
  }
}

}  // namespace
}  // namespace tarnix
