// SPDX-License-Identifier: MIT
// Carrying ship-type names from an earlier turn's folder into a new turn's
// left list, and finding that folder.
#include "core/game/carry_over.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/files/host_filesystem.h"
#include "core/game/working_folder.h"
#include "tests/support/expectations.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/temp_folder.h"

namespace tarnix {
namespace {

using ::tarnix::testing::CaseName;
using ::tarnix::testing::Cp;
using ::tarnix::testing::MemoryFileSystem;
using ::tarnix::testing::Split;
using ::tarnix::testing::TempFolder;

// "a;b" -> the list of lines a and b.
LineList ListOf(TextView lines) { return ::tarnix::testing::ListOf(Split(lines)); }

// The lines an earlier list gives, read to its end.
std::vector<Text> LinesOf(const EarlierList& list) {
  std::vector<Text> lines;
  EXPECT_TRUE(list.ForEachLine([&](TextView line) { lines.emplace_back(line); }));
  return lines;
}
using ::tarnix::testing::LinesOf;

// An earlier turn's lists: its left list, its ts0.da~, its orders and its
// ts0.seen.
EarlierLists Earlier(const LineList& left, const LineList& backup = {}, const LineList& orders = {},
                     const LineList& seen = {}) {
  EarlierLists lists;
  lists.left = left;
  lists.backup = backup;
  lists.orders = orders;
  lists.seen = seen;
  return lists;
}

struct CarryCase {
  const char* name;
  const char* report;
  const char* earlier;
  const char* backup;
  const char* expected;
  size_t carried, notApplied, newTypes;
};

// GoogleTest prints a parameter through this operator when a case fails. Without it the message
// would show the raw bytes of the struct, which are mostly pointers.
std::ostream& operator<<(std::ostream& out, const CarryCase& c) { return out << c.name; }

class CarryOverTypesTest : public ::testing::TestWithParam<CarryCase> {};

TEST_P(CarryOverTypesTest, BuildsLeftListAndCounts) {
  const CarryCase& c = GetParam();
  const CarryOverResult result =
      CarryOverTypes(ListOf(c.report), Earlier(ListOf(c.earlier), ListOf(c.backup)));
  EXPECT_EQ(LinesOf(result.left), Split(c.expected));
  EXPECT_EQ(result.carried, c.carried);
  EXPECT_EQ(result.notApplied, c.notApplied);
  EXPECT_EQ(result.newTypes, c.newTypes);
  ASSERT_EQ(result.kinds.size(), result.left.Count()) << "a kind for every line";
  const auto count = [&](CarriedKind kind) {
    return static_cast<size_t>(std::count(result.kinds.begin(), result.kinds.end(), kind));
  };
  EXPECT_EQ(count(CarriedKind::Carried), c.carried);
  EXPECT_EQ(count(CarriedKind::NotApplied), c.notApplied);
  EXPECT_EQ(count(CarriedKind::New), c.newTypes);
}

// Which line is which: what the window marks and the command line names.
TEST(CarryOverTypesKindsTest, EachLineTellsHowItCameAbout) {
  const CarryOverResult result =
      CarryOverTypes(ListOf("X1;Beta;;X7;Delta"),
                     Earlier(ListOf("Alpha X1;Beta X2;Gamma X6"), ListOf("Gamma X7")));
  EXPECT_EQ(result.kinds,
            (std::vector<CarriedKind>{CarriedKind::Carried, CarriedKind::NotApplied,
                                      CarriedKind::Empty, CarriedKind::Carried, CarriedKind::New}));
}

// X1 to X9 stand for random names; lines are separated by semicolons.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarryOverTypesTest,
    ::testing::Values(CarryCase{"rename applied: the pair goes on", "X1;X2", "Alpha X1;Beta X2", "",
                                "Alpha X1;Beta X2", 2, 0, 0},
                      CarryCase{"rename not applied: the initial name alone", "Alpha", "Alpha X1",
                                "", "Alpha", 0, 1, 0},
                      CarryCase{"never renamed or restored: known and unchanged", "Alpha", "Alpha",
                                "", "Alpha", 1, 0, 0},
                      CarryCase{"new type", "Gamma", "Alpha X1", "", "Gamma", 0, 0, 1},
                      CarryCase{"current name found only in the backup", "X1;X3",
                                "Alpha X2;Beta X3", "Alpha X1;Beta X4", "Alpha X1;Beta X3", 2, 0,
                                0},
                      CarryCase{"initial name found only in the backup", "Beta", "Alpha X2",
                                "Beta X5", "Beta", 0, 1, 0},
                      CarryCase{"the left list before the backup", "X1;Alpha", "Beta X1;Alpha X2",
                                "Gamma X1;Alpha", "Beta X1;Alpha", 1, 1, 0},
                      CarryCase{"in the backup too, the first line wins, a current name first",
                                "X1;Beta;X1", "Gamma X9", "X1;Alpha X1;Delta X1;Beta X5;Beta",
                                "Alpha X1;Beta;Alpha X1", 2, 1, 0},
                      CarryCase{"a current name before an initial name", "X1", "X1;Alpha X1", "",
                                "Alpha X1", 1, 0, 0},
                      CarryCase{"each of the four kinds", "X1;Beta;X7;Delta",
                                "Alpha X1;Beta X2;Gamma X6", "Gamma X7",
                                "Alpha X1;Beta;Gamma X7;Delta", 2, 1, 1},
                      CarryCase{"a name listed twice gives a line each", "X1;Alpha;X1;Delta;Delta",
                                "Alpha X1", "", "Alpha X1;Alpha;Alpha X1;Delta;Delta", 2, 1, 2},
                      CarryCase{"duplicate current names: the first line wins", "X1",
                                "Alpha X1;Beta X1", "", "Alpha X1", 1, 0, 0},
                      CarryCase{"duplicate initial names, first without a current name", "Alpha",
                                "Alpha;Alpha X9", "", "Alpha", 1, 0, 0},
                      CarryCase{"duplicate initial names, first with a current name", "Alpha",
                                "Alpha X9;Alpha", "", "Alpha", 0, 1, 0},
                      CarryCase{"empty and blank report lines stay empty", ";X1; \t ;;Delta;",
                                "Alpha X1", "", ";Alpha X1;;;Delta;", 1, 0, 1},
                      CarryCase{"types the report does not list are gone", "X2",
                                "Alpha X1;Beta X2;Gamma", "", "Beta X2", 1, 0, 0},
                      CarryCase{"words split at blanks and tabs", " X1\tjunk;\tBeta  ",
                                " \tAlpha\t X1  extra;;  ;Beta", "", "Alpha X1;Beta", 2, 0, 0},
                      CarryCase{"names match byte for byte", "x1;alpha;X1.;\xc0\xeb\xfc\xf4\xe0",
                                "Alpha X1;\xe0\xeb\xfc\xf4\xe0 X2", "",
                                "x1;alpha;X1.;\xc0\xeb\xfc\xf4\xe0", 0, 0, 4},
                      CarryCase{"no earlier lists: every type is new", "Alpha;Beta", "", "",
                                "Alpha;Beta", 0, 0, 2},
                      CarryCase{"empty report", "", "Alpha X1", "Alpha", "", 0, 0, 0}),
    CaseName<CarryCase>);

// With the earlier orders: what the game was told last decides whether a
// name it lists is the one the orders gave or one they were to replace.
struct PairedCase {
  const char* name;
  const char* report;
  const char* left;
  const char* orders;
  const char* seen;
  const char* backup;
  const char* expected;
  std::vector<CarriedKind> kinds;
  bool unpaired;
};

std::ostream& operator<<(std::ostream& out, const PairedCase& c) { return out << c.name; }

class CarryOverPairedTest : public ::testing::TestWithParam<PairedCase> {};

TEST_P(CarryOverPairedTest, TheOrdersTellWhichNamesTheGameWasToSee) {
  const PairedCase& c = GetParam();
  const EarlierLists earlier =
      Earlier(ListOf(c.left), ListOf(c.backup), ListOf(c.orders), ListOf(c.seen));
  const CarryOverResult result = CarryOverTypes(ListOf(c.report), earlier);
  EXPECT_EQ(LinesOf(result.left), Split(c.expected));
  EXPECT_EQ(result.kinds, c.kinds);
  EXPECT_EQ(result.unpaired, c.unpaired);
  EXPECT_EQ(OrdersPairWithLeft(earlier.left, earlier.orders), !c.unpaired);
}

constexpr CarriedKind kCarried = CarriedKind::Carried;
constexpr CarriedKind kNotApplied = CarriedKind::NotApplied;
constexpr CarriedKind kNew = CarriedKind::New;

INSTANTIATE_TEST_SUITE_P(
    Cases, CarryOverPairedTest,
    ::testing::Values(
        PairedCase{
            "first rename applied", "X1", "A X1", "T A X1", "", "", "A X1", {kCarried}, false},
        PairedCase{
            "first rename not applied", "A", "A X1", "T A X1", "", "", "A", {kNotApplied}, false},
        PairedCase{"a later rename not applied",
                   "X1",
                   "A X2",
                   "T X1 X2",
                   "",
                   "",
                   "A X1",
                   {kNotApplied},
                   false},
        PairedCase{"restore applied", "A", "A", "T X2 A", "", "", "A", {kCarried}, false},
        PairedCase{
            "restore not applied", "X2", "A", "T X2 A", "", "", "A X2", {kNotApplied}, false},
        PairedCase{"an order of two words keeps the name", "A;X1", "A;B X1", "T A;T B X1", "", "",
                   "A;B X1", (std::vector{kCarried, kCarried}), false},
        PairedCase{"empty lines pair with empty lines", "X1;X3", "A X1;;B X3", "T A X1;;T X2 X3",
                   "", "", "A X1;B X3", (std::vector{kCarried, kCarried}), false},
        // The orders were made again from the seen list and not sent either:
        // the game still knows the name the seen list gives.
        PairedCase{"orders made again and not sent",
                   "X1",
                   "A X3",
                   "T X1 X3",
                   "A X1",
                   "A",
                   "A X1",
                   {kNotApplied},
                   false},
        PairedCase{"more orders than types: found by the seen list",
                   "X1",
                   "A X3;B",
                   "T X1 X3",
                   "A X1;B",
                   "",
                   "A X1",
                   {kCarried},
                   true},
        PairedCase{"a hand-edited order: found by the left list", "X2;X9", "A X2", "T X1 X9", "",
                   "", "A X2;X9", (std::vector{kCarried, kNew}), true},
        PairedCase{"an order of another command",
                   "X2",
                   "A X2",
                   "W A X2",
                   "",
                   "",
                   "A X2",
                   {kCarried},
                   true}),
    CaseName<PairedCase>);

TEST(CarryOverTypesListTest, KeepsTheReportListsFinalLineEnd) {
  const LineList earlier = ListOf("Alpha X1");
  EXPECT_EQ(CarryOverTypes(LineList::FromBytes("X1\r\nBeta"), Earlier(earlier)).left.ToBytes(),
            "Alpha X1\r\nBeta");
  EXPECT_EQ(CarryOverTypes(LineList::FromBytes("Beta\r\nX1"), Earlier(earlier)).left.ToBytes(),
            "Beta\r\nAlpha X1");
  EXPECT_EQ(CarryOverTypes(LineList::FromBytes("X1\r\nBeta\r\n"), Earlier(earlier)).left.ToBytes(),
            "Alpha X1\r\nBeta\r\n");
}

// The left list's own names, against the rule written out plainly: a
// report name is the current name of the first line that has it as one
// (carried), else the initial name of the first line that has it as one
// (renamed there: not applied; else carried), else new. Few names, so that
// lines share their names; lists in the left list's order, shuffled, or
// with new names among them; short lists and one of thousands of lines.
TEST(CarryOverTypesListTest, TheLeftListsNamesAgreeWithTheRuleWrittenOutPlainly) {
  std::mt19937 random(5);
  const auto nameOf = [&](size_t names) { return "N" + std::to_string(random() % names); };
  for (int round = 0; round < 300; ++round) {
    const size_t lines = round == 0 ? 5000 : 1 + random() % 40;
    const size_t names = 2 + random() % (round == 0 ? 20000 : 60);
    std::vector<std::string> left;
    for (size_t i = 0; i < lines; ++i) {
      left.push_back(random() % 4 == 0 ? nameOf(names) : nameOf(names) + " " + nameOf(names));
    }
    std::vector<std::string> report;
    for (const std::string& line : left) report.push_back(line.substr(line.rfind(' ') + 1));
    if (round % 3 == 1) std::shuffle(report.begin(), report.end(), random);
    for (std::string& name : report) {
      if (random() % 8 == 0) name = nameOf(2 * names);
    }
    std::vector<Text> expected;
    std::vector<CarriedKind> kinds;
    for (const std::string& name : report) {
      std::string line = name;
      CarriedKind kind = CarriedKind::New;
      // A line "A A" has no current name other than its initial one.
      const auto current = std::find_if(left.begin(), left.end(), [&](const std::string& l) {
        return l.find(' ') != std::string::npos && l.substr(l.find(' ') + 1) == name &&
               l.substr(0, l.find(' ')) != name;
      });
      const auto initial = std::find_if(left.begin(), left.end(), [&](const std::string& l) {
        return l.substr(0, l.find(' ')) == name;
      });
      if (current != left.end()) {
        kind = CarriedKind::Carried;
        line = current->substr(0, current->find(' ')) + " " + name;
      } else if (initial != left.end()) {
        const bool renamed = initial->find(' ') != std::string::npos &&
                             initial->substr(initial->find(' ') + 1) != name;
        kind = renamed ? CarriedKind::NotApplied : CarriedKind::Carried;
      }
      expected.push_back(Cp(line));
      kinds.push_back(kind);
    }
    LineList leftList;
    for (const std::string& line : left) leftList.Append(AsText(line));
    LineList reportList;
    for (const std::string& name : report) reportList.Append(AsText(name));
    const CarryOverResult result = CarryOverTypes(reportList, Earlier(leftList));
    ASSERT_EQ(LinesOf(result.left), expected) << "round " << round;
    ASSERT_EQ(result.kinds, kinds) << "round " << round;
  }
}

// Three turns of one game, the generate command's left lists written out.
// Turn 12: Alpha, Beta and Gamma renamed to X1, X2 and X3; the game applies
// the renames of Alpha and Gamma only. Turn 13 renames again from the
// present names (the first-time case of the generate command: word 2, else
// word 1) to Y1, Y2 and Y3, and a new type Delta turns up in turn 14.
TEST(CarryOverTypesListTest, ChainOfThreeTurns) {
  const LineList leftAfterGenerate12 = ListOf("Alpha X1;Beta X2;Gamma X3");

  const CarryOverResult turn13 = CarryOverTypes(ListOf("X1;Beta;X3"), Earlier(leftAfterGenerate12));
  EXPECT_EQ(LinesOf(turn13.left), Split("Alpha X1;Beta;Gamma X3"));
  EXPECT_EQ(turn13.carried, 2u);
  EXPECT_EQ(turn13.notApplied, 1u);
  EXPECT_EQ(turn13.newTypes, 0u);

  // Generate in turn 13: orders T X1 Y1; T Beta Y2; T X3 Y3.
  const LineList leftAfterGenerate13 = ListOf("Alpha Y1;Beta Y2;Gamma Y3");
  const CarryOverResult turn14 =
      CarryOverTypes(ListOf("Y1;Y2;Delta;Y3"), Earlier(leftAfterGenerate13, turn13.left));
  EXPECT_EQ(LinesOf(turn14.left), Split("Alpha Y1;Beta Y2;Delta;Gamma Y3"));
  EXPECT_EQ(turn14.carried, 3u);
  EXPECT_EQ(turn14.notApplied, 0u);
  EXPECT_EQ(turn14.newTypes, 1u);

  // Had the orders of turn 13 not been sent, turn 14 would list X1, Beta and
  // X3 again: found through the backup, Beta as known and never renamed.
  const CarryOverResult unsent =
      CarryOverTypes(ListOf("X1;Beta;X3"), Earlier(leftAfterGenerate13, turn13.left));
  EXPECT_EQ(LinesOf(unsent.left), Split("Alpha X1;Beta;Gamma X3"));
  EXPECT_EQ(unsent.carried, 2u);
  EXPECT_EQ(unsent.notApplied, 1u) << "Beta Y2 in the left list comes first";
}

// An info file that marks its folder as one of the tool's own. A folder holding it can be chosen,
// while one with NoMarker as the value of the same key is passed over.
constexpr std::string_view kMarkedIni = "[ABOUT]\r\nItsMe=YesOfCouse\r\n";

class EarlierTurnFolderTest : public ::testing::Test {
 protected:
  // C:\Tool\<game>\<turn>\ with the marker (or the given info file) and ts0.dat.
  void PutTurn(std::string_view game, std::string_view turn, bool marked = true,
               bool withLeft = true) {
    const std::string folder = Folder(game, turn);
    fs_.PutFolder(folder);
    if (marked) fs_.PutFile(folder + std::string(InfoFileName), kMarkedIni);
    if (withLeft) fs_.PutFile(folder + std::string(LeftFileName), "Alpha X1\r\n");
  }
  static std::string Folder(std::string_view game, std::string_view turn) {
    return "C:\\Tool\\" + std::string(game) + "\\" + std::string(turn) + "\\";
  }
  std::optional<std::string> Find(int32_t turn, std::string_view game = "Orion7") {
    return FindEarlierTurnFolder(fs_, "C:\\Tool\\", Cp(game), turn);
  }

  MemoryFileSystem fs_{"C"};
};

TEST_F(EarlierTurnFolderTest, HighestTurnBelowOnly) {
  for (const char* turn : {"005", "011", "012", "013", "020"}) PutTurn("Orion7", turn);
  // Folders 013 and 020 exist too, but only turns below 13 count, and 012 is the highest of these.
  EXPECT_EQ(Find(13), Folder("Orion7", "012"));
  EXPECT_EQ(Find(12), Folder("Orion7", "011"));
  EXPECT_EQ(Find(99), Folder("Orion7", "020"));
  EXPECT_EQ(Find(6), Folder("Orion7", "005"));
  EXPECT_EQ(Find(5), std::nullopt) << "not the same turn, not a later one";
  EXPECT_EQ(FindEarlierTurnFolder(fs_, "C:\\Tool", "Orion7", 13), Folder("Orion7", "012"))
      << "a program folder without its final separator";
}

TEST_F(EarlierTurnFolderTest, PassesOverFoldersThatAreNoEarlierTurnOfThisGame) {
  PutTurn("Orion8", "012");
  EXPECT_EQ(Find(13), std::nullopt) << "another game";

  PutTurn("Orion7", "012", /*marked=*/false);
  PutTurn("Orion7", "011");
  fs_.PutFile(Folder("Orion7", "011") + std::string(InfoFileName), "[ABOUT]\r\nItsMe=NoMarker\r\n");
  for (const char* name : {"12", "0012", "012x", "-12", "+12", "abc", "00012", "1e3"}) {
    PutTurn("Orion7", name);
  }
  PutTurn("Orion7", "008");
  EXPECT_EQ(Find(13), Folder("Orion7", "008"));

  // A marked turn whose lists are gone is still the earlier turn: passing
  // over it would carry older names as if they were the latest.
  PutTurn("Orion7", "010", /*marked=*/true, /*withLeft=*/false);
  EXPECT_EQ(Find(13), Folder("Orion7", "010"));
}

TEST_F(EarlierTurnFolderTest, TurnsOfFourDigitsAndMore) {
  for (const char* turn : {"999", "1000", "1234", "12345"}) PutTurn("Orion7", turn);
  EXPECT_EQ(Find(1235), Folder("Orion7", "1234"));
  EXPECT_EQ(Find(1234), Folder("Orion7", "1000"));
  // Compared as text, "999" would come after "1000" and "1234" and would win the two searches
  // above as well.
  EXPECT_EQ(Find(1000), Folder("Orion7", "999")) << "by number, not by name";
  // The largest int32_t: adding even 1 to the turn during the search would overflow.
  EXPECT_EQ(Find(2147483647), Folder("Orion7", "12345"));
}

TEST_F(EarlierTurnFolderTest, AmongMoreThanAThousandTurns) {
  // The names run from 001 to 1200, so the width changes from three digits to four within the
  // series.
  for (int32_t turn = 1; turn <= 1200; ++turn) PutTurn("Orion7", TurnFolderName(turn));
  EXPECT_EQ(Find(1201), Folder("Orion7", "1200"));
  EXPECT_EQ(Find(1000), Folder("Orion7", "999"));
  EXPECT_EQ(Find(2), Folder("Orion7", "001"));
  // Folder 001 is the turn itself, and there is no 000 below it.
  EXPECT_EQ(Find(1), std::nullopt);
}

TEST_F(EarlierTurnFolderTest, NothingForNoTurnOrAGameNameThatIsNoFolderName) {
  PutTurn("Orion7", "000");
  EXPECT_EQ(Find(1), Folder("Orion7", "000"));
  EXPECT_EQ(Find(0), std::nullopt);
  EXPECT_EQ(Find(-5), std::nullopt);
  // Turn folders where a game name that is no folder name could lead.
  for (const char* folder : {"C:\\000\\", "C:\\Tool\\000\\"}) {
    fs_.PutFile(std::string(folder) + std::string(InfoFileName), kMarkedIni);
    fs_.PutFile(std::string(folder) + std::string(LeftFileName), "");
  }
  for (const char* game : {"", "..", "Tool\\..\\..", "C:"}) {
    EXPECT_EQ(Find(1, game), std::nullopt) << game;
  }
}

TEST(EarlierTurnFolderHostTest, FindsTheFolderOnTheDisk) {
  TempFolder temp;
  temp.Write("Orion7/011/Tarnix.ini", std::string(kMarkedIni));
  temp.Write("Orion7/011/ts0.dat", "Alpha X1\r\n");
  // Turn 12 is nearer to 13 but has no info file, and turn 14 is complete but later, which leaves
  // turn 11.
  temp.Write("Orion7/012/ts0.dat", "Alpha X1\r\n");  // no marker
  temp.Write("Orion7/014/Tarnix.ini", std::string(kMarkedIni));
  temp.Write("Orion7/014/ts0.dat", "Alpha X1\r\n");
  HostFileSystem fs;
  EXPECT_EQ(FindEarlierTurnFolder(fs, temp.Folder(), "Orion7", 13), temp.At("Orion7/011/"));
}

TEST(LoadEarlierListsTest, ReadsLeftListAndBackupWhenThere) {
  MemoryFileSystem fs("C");
  const std::string folder = "C:\\Tool\\Orion7\\012\\";
  fs.PutFile(folder + "ts0.dat", "Alpha X2\r\nBeta X3\r\n");
  EarlierLists lists = LoadEarlierLists(fs, folder);
  EXPECT_EQ(LinesOf(lists.left), Split("Alpha X2;Beta X3"));
  EXPECT_TRUE(LinesOf(lists.backup).empty());

  fs.PutFile(folder + "ts0.da~", "Alpha X1\r\nBeta");
  lists = LoadEarlierLists(fs, folder);
  EXPECT_EQ(LinesOf(lists.backup), Split("Alpha X1;Beta"));
  EXPECT_EQ(LinesOf(CarryOverTypes(ListOf("X1;X3"), lists).left), Split("Alpha X1;Beta X3"));
}

// A left list that cannot be read stops nothing: it is told, and the lists
// read before it stay.
TEST(LoadEarlierListsTest, TellsTheLeftListThatCannotBeRead) {
  MemoryFileSystem fs("C");
  const std::string folder = "C:\\Tool\\Orion7\\012\\";
  fs.PutFolder(folder);
  EXPECT_EQ(LoadEarlierLists(fs, folder).unreadable, folder + "ts0.dat") << "a missing ts0.dat";

  fs.PutFile(folder + "ts0.dat", "Alpha X2\r\n");
  fs.PutFile(folder + "ts0.da~", "Alpha X1\r\n");
  EarlierLists both = LoadEarlierLists(fs, folder);
  EXPECT_EQ(both.unreadable, std::nullopt);
  EXPECT_EQ(LinesOf(both.backup), Split("Alpha X1"));

  fs.SetUnreadable(folder + "ts0.da~", true);
  const EarlierLists leftOnly = LoadEarlierLists(fs, folder);
  EXPECT_EQ(leftOnly.unreadable, folder + "ts0.da~");
  EXPECT_EQ(LinesOf(leftOnly.left), Split("Alpha X2"));
  EXPECT_TRUE(LinesOf(leftOnly.backup).empty());

  fs.SetUnreadable(folder + "ts0.dat", true);
  const EarlierLists none = LoadEarlierLists(fs, folder);
  EXPECT_EQ(none.unreadable, folder + "ts0.dat");
  EXPECT_TRUE(none.left.Empty());
}

// ts0.da~ is passed over where it holds the lines of ts0.seen, which are
// looked through first: so only for the same bytes, and never for a file
// that cannot be read to its end.
TEST(EarlierListTest, SameLinesOnlyForTheSameBytesReadWhole) {
  MemoryFileSystem fs("C");
  const std::string folder = "C:\\Tool\\Orion7\\012\\";
  const std::string big(100000, 'x');  // more than one part of the comparison
  const struct {
    const char* name;
    std::string seen, backup;
    bool unreadable;
    bool same;
  } cases[] = {
      {"the same bytes", "A X1\r\nB\r\n", "A X1\r\nB\r\n", false, true},
      {"the same long line", big + "1\r\n", big + "1\r\n", false, true},
      {"one byte differs past the first part", big + "1\r\n", big + "2\r\n", false, false},
      {"a line more", "A X1\r\n", "A X1\r\nB\r\n", false, false},
      {"another line end", "A X1\r\n", "A X1\n", false, false},
      {"the backup cannot be read", "A X1\r\n", "A X1\r\n", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs.PutFile(folder + "ts0.seen", c.seen);
    fs.PutFile(folder + "ts0.da~", c.backup);
    const EarlierList seen(fs, folder + "ts0.seen");
    const EarlierList backup(fs, folder + "ts0.da~");
    fs.SetUnreadable(folder + "ts0.da~", c.unreadable);
    EXPECT_EQ(backup.SameLinesAs(seen), c.same);
    EXPECT_EQ(seen.SameLinesAs(backup), c.same);
  }
  EXPECT_TRUE(EarlierList(ListOf("A X1;B")).SameLinesAs(EarlierList(ListOf("A X1;B"))));
  EXPECT_FALSE(EarlierList(ListOf("A X1;B")).SameLinesAs(EarlierList(ListOf("A X1;C"))));
  EXPECT_FALSE(EarlierList(ListOf("A X1")).SameLinesAs(EarlierList(fs, folder + "ts0.seen")));
}

// Where ts0.da~ holds what ts0.seen holds, the names are found as where it
// was read: each by the first of them that names it.
TEST(CarryOverFromFolderTest, ABackupLikeTheSeenListFindsWhatTheSeenListFinds) {
  MemoryFileSystem fs("C");
  const std::string folder = "C:\\Tool\\Orion7\\012\\";
  fs.PutFile(folder + "ts0.dat", "A X2\r\n");
  fs.PutFile(folder + "ts1.dat", "T X1 X2\r\n");
  fs.PutFile(folder + "ts0.seen", "A X1\r\nD Y1\r\nD\r\n");
  fs.PutFile(folder + "ts0.da~", "A X1\r\nD Y1\r\nD\r\n");
  const CarryOverResult result = CarryOverTypes(ListOf("X1;Y1;D;Z1"), LoadEarlierLists(fs, folder));
  EXPECT_EQ(LinesOf(result.left), Split("A X1;D Y1;D;Z1"));
  EXPECT_EQ(result.kinds, (std::vector<CarriedKind>{CarriedKind::NotApplied, CarriedKind::Carried,
                                                    CarriedKind::NotApplied, CarriedKind::New}));
  EXPECT_EQ(result.unreadable, std::nullopt);
}

// The whole road from one turn to the next through the folders: the earlier
// folder found, its lists read, the new turn's types carried over.
TEST(CarryOverFromFolderTest, NextTurnFromTheEarlierFolder) {
  MemoryFileSystem fs("C");
  const std::string turn12 = "C:\\Tool\\Orion7\\012\\";
  fs.PutFile(turn12 + "Tarnix.ini", kMarkedIni);
  fs.PutFile(turn12 + "ts0.dat", "Alpha X2\r\nBeta X3\r\n\r\nGamma X4\r\n");
  fs.PutFile(turn12 + "ts0.da~", "Alpha X1\r\nBeta\r\n\r\nGamma\r\n");

  const auto earlier = FindEarlierTurnFolder(fs, "C:\\Tool\\", "Orion7", 13);
  ASSERT_EQ(earlier, turn12);
  const CarryOverResult result =
      CarryOverTypes(ListOf("X1;Beta;;X4;Delta"), LoadEarlierLists(fs, *earlier));
  EXPECT_EQ(LinesOf(result.left), Split("Alpha X1;Beta;;Gamma X4;Delta"));
  EXPECT_EQ(result.carried, 2u);
  EXPECT_EQ(result.notApplied, 1u);
  EXPECT_EQ(result.newTypes, 1u);
}

// The orders, the seen list and the backup are read from their files only
// when they are taken: one that opened but fails to be read to its end is
// told, and the carry-over goes on as if it and the lists after it were
// none. The left list's own names are still used.
TEST(CarryOverFromFolderTest, AListThatFailsWhenTakenIsToldAndTakesTheListsAfterItAlong) {
  const std::string folder = "C:\\Tool\\Orion7\\012\\";
  const struct {
    const char* name;
    const char* failing;  // the file that fails once opened, or nullptr
    const char* expected;
    std::vector<CarriedKind> kinds;
  } cases[] = {
      {"every list read",
       nullptr,
       "A X1;B;D Y1;E Z1;C X5",
       {kNotApplied, kNotApplied, kCarried, kCarried, kCarried}},
      {"the backup fails",
       "ts0.da~",
       "A X1;B;D Y1;Z1;C X5",
       {kNotApplied, kNotApplied, kCarried, kNew, kCarried}},
      {"the seen list fails",
       "ts0.seen",
       "A X1;B;Y1;Z1;C X5",
       {kNotApplied, kNotApplied, kNew, kNew, kCarried}},
      {"the orders fail", "ts1.dat", "X1;B;Y1;Z1;C X5", {kNew, kNotApplied, kNew, kNew, kCarried}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs("C");
    fs.PutFile(folder + "ts0.dat", "A X2\r\nB X3\r\nC X5\r\n");
    fs.PutFile(folder + "ts1.dat", "T X1 X2\r\nT B X3\r\nT C X5\r\n");
    fs.PutFile(folder + "ts0.seen", "D Y1\r\n");
    fs.PutFile(folder + "ts0.da~", "E Z1\r\n");
    const EarlierLists lists = LoadEarlierLists(fs, folder);
    ASSERT_EQ(lists.unreadable, std::nullopt);
    if (c.failing != nullptr) fs.SetUnreadable(folder + c.failing, true);
    const CarryOverResult result = CarryOverTypes(ListOf("X1;B;Y1;Z1;X5"), lists);
    EXPECT_EQ(LinesOf(result.left), Split(c.expected));
    EXPECT_EQ(result.kinds, c.kinds);
    EXPECT_FALSE(result.unpaired);
    EXPECT_EQ(result.unreadable,
              c.failing == nullptr ? std::nullopt : std::optional<std::string>(folder + c.failing));
  }
}

}  // namespace
}  // namespace tarnix
