// SPDX-License-Identifier: MIT
// The rename commands "-->" and "<--": the lists, the files and their backups.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/platform_error.h"
#include "core/formats/ini.h"
#include "core/game/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/messages_1251.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

struct RenameCase {
  const char* name;
  bool generate;  // else restore
  const char* leftBefore;
  const char* ordersBefore;
  CommandResult result;
  const char* ordersAfter;
  const char* leftAfter;
  const char* ordersBackup;  // nullptr: not written
  const char* leftBackup;    // nullptr: not written
};

constexpr CommandResult kDone = CommandResult::Done;
constexpr CommandResult kRefused = CommandResult::Refused;
constexpr CommandResult kNothing = CommandResult::Nothing;

// Lists are written as lines separated by ';'.
const RenameCase kRenameCases[] = {
    {"generate, first-time case", true, "Alpha;Beta", "", kDone, "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2", "Alpha;Beta", "Alpha;Beta"},
    {"generate, later case", true, "Alpha X1", "T Alpha X1", kDone, "T X1 X3", "Alpha X3",
     "T Alpha X1", "Alpha X1"},
    {"generate, later case, order of two words", true, "Alpha", "T Alpha", kDone, "T Alpha X4",
     "Alpha X4", "T Alpha", "Alpha"},
    {"generate, first-time case, left line with a current name", true, "Alpha X7", "", kDone,
     "T X7 X8", "Alpha X8", "Alpha X7", "Alpha X7"},
    {"restore", false, "Alpha X3", "T X1 X3", kDone, "T X3 Alpha", "Alpha", nullptr, nullptr},
    {"generate keeps empty lines in their places", true, "Alpha X1;;Beta X2",
     "T Alpha X1;;T Beta X2", kDone, "T X1 X3;;T X2 X4", "Alpha X3;;Beta X4",
     "T Alpha X1;;T Beta X2", "Alpha X1;;Beta X2"},
    {"generate, left list longer than the orders", true, "Alpha;Beta;Gamma", "T Alpha X1;T Beta X2",
     kRefused, "T X1 X3;T X2 X4", "Alpha;Beta;Gamma", "T Alpha X1;T Beta X2", nullptr},
    {"generate, left list empty", true, "", "T Alpha X1", kRefused, "T X1 X2", "", "T Alpha X1",
     nullptr},
    {"generate, both lists empty", true, "", "", kNothing, "", "", nullptr, nullptr},
    {"restore, empty left list", false, "", "T Alpha X1", kNothing, "T Alpha X1", "", nullptr,
     nullptr},
    // An empty left line gives an empty orders line, so the lists stay paired.
    {"restore keeps empty left lines paired", false, "Alpha X1;;Beta X2", "T Alpha X1;;T Beta X2",
     kDone, "T X1 Alpha;;T X2 Beta", "Alpha;;Beta", nullptr, nullptr},
    // A type without a current name is renamed to its own name.
    {"restore of a type without a current name", false, "Alpha;Beta X2", "T Beta X2", kDone,
     "T Alpha Alpha;T X2 Beta", "Alpha;Beta", nullptr, nullptr},
    // A left line of tabs names no type: no order, and the line stays as it was.
    {"restore, left line of tabs", false, "Alpha X1;\t\t;Beta X2", "T Alpha X1;;T Beta X2", kDone,
     "T X1 Alpha;;T X2 Beta", "Alpha;\t\t;Beta", nullptr, nullptr},
    // Lines that name no present name give no order and keep their left line.
    {"generate, first-time line of tabs", true, "Alpha;\t\t;Beta", "", kDone,
     "T Alpha X1;;T Beta X2", "Alpha X1;\t\t;Beta X2", "Alpha;\t\t;Beta", "Alpha;\t\t;Beta"},
    {"generate, later order of one word", true, "Alpha X1;Beta X2", "T;T Beta X2", kDone,
     ";T X2 X5", "Alpha X1;Beta X5", "T;T Beta X2", "Alpha X1;Beta X2"},
    // Orders that rename from names given before: each new order as long as
    // the one it comes from.
    {"generate, later case from given names", true, "Alpha X2;Beta X4", "T X1 X2;T X3 X4", kDone,
     "T X2 X5;T X4 X6", "Alpha X5;Beta X6", "T X1 X2;T X3 X4", "Alpha X2;Beta X4"},
    {"generate, later case from given names, an order of blanks", true, "Alpha X2;;Beta X4",
     "T X1 X2; \t ;T X3 X4", kDone, "T X2 X5;;T X4 X6", "Alpha X5;;Beta X6", "T X1 X2; \t ;T X3 X4",
     "Alpha X2;;Beta X4"},
};

class RenameTableTest : public WorkbenchTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTableTest, ListsFilesAndMessages) {
  const RenameCase& c = GetParam();
  std::map<Text, Text> names;
  const std::vector<Text> left = WithFixedNames(c.leftBefore, names);
  const std::vector<Text> orders = WithFixedNames(c.ordersBefore, names);
  if (!left.empty()) temp.Write("ts0.dat", CrlfBytes(left));
  if (!orders.empty()) temp.Write("ts1.dat", CrlfBytes(orders));
  ASSERT_TRUE(Start());

  // Orders in the table's folders were applied by the game; the question
  // asked otherwise has its own tests.
  constexpr PendingOrders kApplied = PendingOrders::Applied;
  EXPECT_EQ(c.generate ? wb.Generate(kApplied) : wb.Restore(kApplied), c.result);
  EXPECT_TRUE(Matches(c.ordersAfter, LinesOf(wb.OrdersList()), names));
  EXPECT_TRUE(Matches(c.leftAfter, LinesOf(wb.LeftList()), names));

  const std::vector<Text> countMessage = {FakeNotifier::BeepEvent,
                                          Text(stored::MsgLineCountsDiffer)};
  EXPECT_EQ(desk.notifier.events, c.result == kRefused ? countMessage : std::vector<Text>{});
  if (c.result == kNothing) {
    EXPECT_EQ(temp.Exists("ts1.dat"), !orders.empty());
    EXPECT_EQ(temp.Read("ts1.dat"), CrlfBytes(orders));
    EXPECT_FALSE(temp.Exists("Tarnix.ini"));
  } else {
    EXPECT_EQ(temp.Read("ts1.dat"), CrlfBytes(LinesOf(wb.OrdersList())));
    // The program folder's info file gets the WORK section alone.
    EXPECT_EQ(IniEntries(temp.Read("Tarnix.ini")),
              (std::vector<IniEntry>{{"WORK", "DateTime", kNow}}));
  }
  EXPECT_EQ(temp.Read("ts0.dat"),
            c.result == kDone ? CrlfBytes(LinesOf(wb.LeftList())) : CrlfBytes(left));
  // The left list it started from is what the game knows now.
  EXPECT_EQ(temp.Exists("ts0.seen"), c.result != kNothing);
  if (c.result != kNothing) {
    EXPECT_EQ(temp.Read("ts0.seen"), CrlfBytes(left));
  }
  EXPECT_EQ(temp.Exists("ts0.dat"), c.result == kDone || !left.empty());

  std::map<Text, Text> unused;
  EXPECT_EQ(temp.Exists("ts1.da~"), c.ordersBackup != nullptr);
  if (c.ordersBackup != nullptr) {
    EXPECT_EQ(temp.Read("ts1.da~"), CrlfBytes(WithFixedNames(c.ordersBackup, unused)));
  }
  EXPECT_EQ(temp.Exists("ts0.da~"), c.leftBackup != nullptr);
  if (c.leftBackup != nullptr) {
    EXPECT_EQ(temp.Read("ts0.da~"), CrlfBytes(WithFixedNames(c.leftBackup, unused)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameTableTest, ::testing::ValuesIn(kRenameCases),
                         CaseName<RenameCase>);

TEST_F(WorkbenchTest, CourseOfATurnAcrossTwoRuns) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  const std::string game = "Orion7/012/";
  std::map<Text, Text> names;

  // First-time case.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_TRUE(Matches("T Scout X1;T Cruiser X2;T Dreadnought X3", LinesOf(wb.OrdersList()), names));
  EXPECT_TRUE(Matches("Scout X1;Cruiser X2;Dreadnought X3", LinesOf(wb.LeftList()), names));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read(game + "ts0.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_EQ(temp.Read(game + "ts1.dat"), Bytes(wb.OrdersText()));
  EXPECT_EQ(temp.Read(game + "ts0.dat"), wb.LeftList().ToBytes());
  EXPECT_EQ(Bytes(wb.OrdersText()), CrlfBytes(LinesOf(wb.OrdersList())))
      << "the copy gives every line";

  // kLater case.
  const std::string orders1 = temp.Read(game + "ts1.dat"), left1 = temp.Read(game + "ts0.dat");
  desk.clock.now = kLater;
  ASSERT_EQ(wb.Generate(PendingOrders::Applied), CommandResult::Done);
  EXPECT_TRUE(Matches("T X1 X4;T X2 X5;T X3 X6", LinesOf(wb.OrdersList()), names));
  EXPECT_TRUE(Matches("Scout X4;Cruiser X5;Dreadnought X6", LinesOf(wb.LeftList()), names));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders1);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), left1);
  EXPECT_EQ(ReadIniText(fs, temp.At(game + "Tarnix.ini"), "WORK", "DateTime", ""), kLater);
  EXPECT_EQ(wb.InfoLine(), "Game: Orion7  Turn=012  [" + kNow + "]")
      << "the info line shows the import's time until the folder is opened again";

  // Restore writes no backups.
  const std::string orders2 = temp.Read(game + "ts1.dat"), left2 = temp.Read(game + "ts0.dat");
  ASSERT_EQ(wb.Restore(PendingOrders::Applied), CommandResult::Done);
  EXPECT_TRUE(Matches("T X4 Scout;T X5 Cruiser;T X6 Dreadnought", LinesOf(wb.OrdersList()), names));
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Scout;Cruiser;Dreadnought"));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders1);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), left1);
  EXPECT_EQ(temp.Read(game + "ts1.dat"), Bytes(wb.OrdersText()));
  EXPECT_EQ(temp.Read(game + "ts0.dat"), "Scout\r\nCruiser\r\nDreadnought\r\n");

  // A new run starts in the program folder, then opens the game/turn folder.
  const std::string orders3 = temp.Read(game + "ts1.dat");
  ::tarnix::testing::SeededRandom otherSeed(777);  // a new run draws other names
  Desk next(fs, &otherSeed);
  ASSERT_TRUE(next.wb.Start(temp.At("Tarnix.exe")));
  EXPECT_TRUE(next.wb.LeftList().Empty());
  next.wb.EnterFolder(temp.At("Orion7/012"));
  ASSERT_EQ(next.wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(next.wb.WorkingFolder(), temp.At(game));
  EXPECT_EQ(next.wb.DialogSettings().initialFolder, FixturePath("")) << "the report's folder";
  EXPECT_EQ(next.wb.InfoLine(), "Game: Orion7  Turn=012  [" + kLater + "]");
  EXPECT_EQ(next.wb.LeftList(), wb.LeftList());
  EXPECT_EQ(next.wb.OrdersList(), wb.OrdersList());

  // Generate again: the later case takes the initial names from the restore orders.
  ASSERT_EQ(next.wb.Generate(PendingOrders::Applied), CommandResult::Done);
  EXPECT_TRUE(
      Matches("T Scout X7;T Cruiser X8;T Dreadnought X9", LinesOf(next.wb.OrdersList()), names));
  EXPECT_TRUE(Matches("Scout X7;Cruiser X8;Dreadnought X9", LinesOf(next.wb.LeftList()), names));
  EXPECT_EQ(temp.Read(game + "ts1.da~"), orders3);
  EXPECT_EQ(temp.Read(game + "ts0.da~"), "Scout\r\nCruiser\r\nDreadnought\r\n");
  EXPECT_FALSE(temp.Exists("ts0.dat")) << "nothing of the turn went to the program folder";
}

// A list long enough to be counted, drawn for and built in parts side by
// side: every line as a short list would have it, twice over.
TEST_F(WorkbenchTest, LongListsAreRenamedLineByLine) {
  constexpr size_t kLines = 300'000;
  std::string bytes;
  for (size_t i = 0; i < kLines; ++i) {
    // Now and then a line of blanks or a line with a second word.
    bytes += i % 1000 == 7   ? " \t "
             : i % 1000 == 8 ? "Type" + std::to_string(i) + " old"
                             : "Type" + std::to_string(i);
    bytes += "\r\n";
  }
  temp.Write("ts0.dat", bytes);
  ASSERT_TRUE(Start());
  const LineList initial = LineList::FromBytes(bytes);
  std::vector<Text> given(kLines);  // the name each line was given last
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(wb.Generate(PendingOrders::Applied), CommandResult::Done);
    const LineList& orders = wb.OrdersList();
    const LineList& left = wb.LeftList();
    ASSERT_EQ(orders.Count(), kLines);
    ASSERT_EQ(left.Count(), kLines);
    std::set<Text> names;
    for (size_t i = 0; i < kLines; ++i) {
      if (i % 1000 == 7) {
        ASSERT_EQ(orders.Get(i), "") << i;
        ASSERT_EQ(left.Get(i), initial.Get(i)) << i;
        continue;
      }
      const Text type = Cp("Type" + std::to_string(i));
      // The first run renames from the second word or the only one, the
      // next from the name the first gave.
      const Text present = run == 1 ? given[i] : i % 1000 == 8 ? "old" : type;
      const std::vector<Text> words = Split(Text(orders.Get(i)), " ");
      ASSERT_EQ(words.size(), 3u) << i;
      ASSERT_EQ(words[0], "T") << i;
      ASSERT_EQ(words[1], present) << i;
      ASSERT_EQ(left.Get(i), type + " " + words[2]) << i;
      given[i] = words[2];
      names.insert(words[2]);
    }
    EXPECT_EQ(names.size(), kLines - kLines / 1000) << "every new name differs";
    EXPECT_EQ(temp.Read("ts1.dat"), orders.ToBytes());
    EXPECT_EQ(temp.Read("ts0.dat"), left.ToBytes());
  }
}

TEST_F(WorkbenchTest, NamesOfOneRunAreDrawnAgainWhenTheyRepeat) {
  const Text a = "................", b = "________________", c = "-._-._-._-._-._-";
  std::vector<uint32_t> script;
  for (const Text* name : {&a, &a, &b, &a, &b, &c}) {
    const auto draws = DrawsFor(*name);
    script.insert(script.end(), draws.begin(), draws.end());
  }
  ScriptedRandom scripted(script);
  Desk own(fs, &scripted);
  temp.Write("ts0.dat", "One\r\nTwo\r\nThree\r\n");
  ASSERT_TRUE(own.wb.Start(temp.At("Tarnix.exe")));
  ASSERT_EQ(own.wb.Generate(), CommandResult::Done);
  EXPECT_EQ(LinesOf(own.wb.OrdersList()),
            (std::vector<Text>{"T One " + a, "T Two " + b, "T Three " + c}));
  EXPECT_EQ(scripted.bounds.size(), 6u * 16u) << "three repeats were drawn again";
}

// A file that cannot be written stops the command before it replaces any:
// the lists, their backups, the seen list and the info file's time stamp
// are one group, and the lists shown are what the list files hold.
struct StopCase {
  const char* name;
  bool generate;  // else restore
  const char* failing;
  const char* error;
  const char* ordersAfter;
  const char* leftAfter;
};

const StopCase kStopCases[] = {
    {"generate at the orders backup", true, "ts1.da~", "Cannot create file ", "", "Alpha;Beta"},
    {"generate at the left backup", true, "ts0.da~", "Cannot create file ", "", "Alpha;Beta"},
    {"generate at the orders", true, "ts1.dat", "Cannot create file ", "", "Alpha;Beta"},
    {"generate at the left list", true, "ts0.dat", "Cannot create file ", "", "Alpha;Beta"},
    {"generate at the seen list", true, "ts0.seen", "Cannot create file ", "", "Alpha;Beta"},
    {"generate at the time stamp", true, "Tarnix.ini", "Unable to write to ", "", "Alpha;Beta"},
    {"restore at the orders", false, "ts1.dat", "Cannot create file ", "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2"},
    {"restore at the left list", false, "ts0.dat", "Cannot create file ", "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2"},
    {"restore at the seen list", false, "ts0.seen", "Cannot create file ", "T Alpha X1;T Beta X2",
     "Alpha X1;Beta X2"},
    {"restore at the time stamp", false, "Tarnix.ini", "Unable to write to ",
     "T Alpha X1;T Beta X2", "Alpha X1;Beta X2"},
};

class StopTableTest : public WorkbenchTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTableTest, NoFileChangesWhenOneOfTheGroupCannotBeWritten) {
  const StopCase& c = GetParam();
  std::map<Text, Text> names;
  // The generate command starts in the first-time case, the restore command
  // from a generated pair.
  const std::vector<Text> left =
      WithFixedNames(c.generate ? "Alpha;Beta" : "Alpha X1;Beta X2", names);
  const std::vector<Text> orders = WithFixedNames(c.generate ? "" : "T Alpha X1;T Beta X2", names);
  temp.Write("ts0.dat", CrlfBytes(left));
  if (!orders.empty()) temp.Write("ts1.dat", CrlfBytes(orders));
  temp.Write("Tarnix.ini", "[WORK]\r\nDateTime=" + Bytes(kLater) + "\r\n");
  ASSERT_TRUE(Start());
  fs.unwritableNames = {c.failing};
  const auto before = Snapshot();

  // The restore's orders were applied by the game.
  EXPECT_EQ(
      PlatformErrorOf([&] { c.generate ? wb.Generate() : wb.Restore(PendingOrders::Applied); }),
      c.error + temp.At(c.failing) + ". " + std::string(FailingFileSystem::kRefused));
  EXPECT_TRUE(Matches(c.ordersAfter, LinesOf(wb.OrdersList()), names));
  EXPECT_TRUE(Matches(c.leftAfter, LinesOf(wb.LeftList()), names));
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_EQ(Snapshot(), before) << "no file changed, nothing of the group is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, StopTableTest, ::testing::ValuesIn(kStopCases), CaseName<StopCase>);

// The restore's seen list is the left list before it: ts0.dat's own file,
// moved on by a rename, where that holds the list byte for byte; written
// anew where it does not (lone LF line ends), the same lines.
TEST(WorkbenchRenameTest, RestoreMovesTheLeftFileOnAsTheSeenListWhereItHoldsItAsWritten) {
  const struct {
    const char* left;
    bool moved;
  } cases[] = {{"Alpha X1\r\nBeta X2\r\n", true}, {"Alpha X1\nBeta X2\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    MemoryFileSystem fs("C");
    fs.PutFile("C:\\Tool\\ts0.dat", c.left);
    fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha X1\r\nT Beta X2\r\n");
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    fs.ClearLog();
    ASSERT_EQ(desk.wb.Restore(PendingOrders::Applied), CommandResult::Done);
    EXPECT_EQ(fs.GetFile("C:\\Tool\\ts0.seen"), c.moved ? c.left : "Alpha X1\r\nBeta X2\r\n");
    EXPECT_EQ(fs.GetFile("C:\\Tool\\ts0.dat"), "Alpha\r\nBeta\r\n");
    const std::vector<std::string> writes = fs.Attempts(MemoryFileSystem::Op::Write);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "C:\\Tool\\ts0.seen"), c.moved ? 0 : 1);
  }
}

TEST(WorkbenchRenameTest, FailedSaveLeavesTheOldFile) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\ts1.da~", "old backup\r\n");
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  fs.FailWrite(1);  // the group's first write, after the probe of the info file's drive
  EXPECT_THROW(desk.wb.Generate(), PlatformError);
  EXPECT_EQ(fs.GetFile("C:\\Tool\\ts1.da~"), "old backup\r\n");
  EXPECT_FALSE(fs.GetFile("C:\\Tool\\ts1.dat").has_value());
}

// The orders are a list built line by line: CR LF follows every order, also
// when the left list they come from was read without a final line end, so
// that "orders >> file" never glues what follows onto the last order. The
// left list keeps the form it was read in.
TEST_F(WorkbenchTest, TheFirstOrdersEndWithALineEndWhateverTheLeftListEndsWith) {
  temp.Write("ts0.dat", "Alpha\r\nBeta");
  ASSERT_TRUE(Start());
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_EQ(temp.Read("ts1.da~"), "Alpha\r\nBeta\r\n");
  const std::string orders = temp.Read("ts1.dat");
  EXPECT_TRUE(orders.ends_with("\r\n")) << orders;
  EXPECT_EQ(std::count(orders.begin(), orders.end(), '\n'), 2);
  EXPECT_EQ(temp.Read("ts0.da~"), "Alpha\r\nBeta") << "the file itself";
  EXPECT_FALSE(temp.Read("ts0.dat").ends_with("\r\n"));
  EXPECT_EQ(Bytes(wb.OrdersText()), orders) << "the clipboard gets the same";
}

}  // namespace
}  // namespace tarnix
