// SPDX-License-Identifier: MIT
// What the Workbench shows is what its folder's files hold, whatever fails:
// every write of every command failed one at a time, other programs in the
// same folder, files left by killed writes, and files that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/messages_1251.h"
#include "core/platform_error.h"
#include "core/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

constexpr std::string_view kGameFolder = "C:\\Tool\\Orion7\\012\\";
constexpr std::string_view kMarkedInfo =
    "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n";

// The lines a list file holds on the memory disk; none when it is missing.
std::vector<std::string> FileLines(const MemoryFileSystem& fs, std::string_view folder,
                                   std::string_view name) {
  const auto bytes = fs.GetFile(Text(folder) + Text(name));
  return bytes ? LinesOf(LineList::FromBytes(*bytes)) : std::vector<std::string>{};
}

struct Scenario {
  const char* name;
  // Puts the files in place; the program folder is C:\Tool\.
  std::function<void(MemoryFileSystem&)> prepare;
  // Runs the command on a started Workbench.
  std::function<CommandResult(Workbench&)> command;
  // Whether the game/turn folder is opened before the command.
  bool inGameFolder;
};

void GeneratedPair(MemoryFileSystem& fs) {
  fs.PutFile(Text(kGameFolder) + "Tarnix.ini", kMarkedInfo);
  fs.PutFile(Text(kGameFolder) + "ts0.dat", "Alpha ________________\r\nBeta ---------------_\r\n");
  fs.PutFile(Text(kGameFolder) + "ts1.dat",
             "T Alpha ________________\r\nT Beta ---------------_\r\n");
}

const Scenario kScenarios[] = {
    {"generate, first time",
     [](MemoryFileSystem& fs) {
       fs.PutFile(Text(kGameFolder) + "Tarnix.ini", kMarkedInfo);
       fs.PutFile(Text(kGameFolder) + "ts0.dat", "Alpha\r\n\r\nBeta\r\n");
     },
     [](Workbench& wb) { return wb.Generate(); }, true},
    {"generate, later", GeneratedPair, [](Workbench& wb) { return wb.Generate(); }, true},
    {"generate, line counts differ",
     [](MemoryFileSystem& fs) {
       GeneratedPair(fs);
       fs.PutFile(Text(kGameFolder) + "ts0.dat", "Alpha\r\nBeta\r\nGamma\r\n");
     },
     [](Workbench& wb) { return wb.Generate(); }, true},
    {"restore", GeneratedPair, [](Workbench& wb) { return wb.Restore(); }, true},
    {"import of a report over generated orders",
     [](MemoryFileSystem& fs) {
       GeneratedPair(fs);
       fs.PutFile("C:\\Reports\\turn12.rep", MakeReport("Orion7", 12, {"Scout 1", "Cruiser 2"}));
     },
     [](Workbench& wb) { return wb.ImportFile("C:\\Reports\\turn12.rep"); }, false},
    {"import of a plain list",
     [](MemoryFileSystem& fs) {
       fs.PutFile("C:\\Tool\\ts0.dat", "Old X\r\n");
       fs.PutFile("C:\\Tool\\ts1.dat", "T Old X\r\n");
       fs.PutFile("C:\\Reports\\types.txt", "Scout 1\r\nCruiser 2\r\n");
     },
     [](Workbench& wb) { return wb.ImportFile("C:\\Reports\\types.txt"); }, false},
    {"opening a folder", GeneratedPair, [](Workbench& wb) { return wb.OpenFolder(); }, false},
};

class EveryWriteFailsTest : public ::testing::TestWithParam<Scenario> {};

// The two lists of a folder and their two backups, as the files hold them.
struct Pairs {
  std::optional<std::string> left, orders, leftBackup, ordersBackup;
};

Pairs PairsIn(const MemoryFileSystem& fs, std::string_view folder) {
  const auto file = [&](std::string_view name) { return fs.GetFile(Text(folder) + Text(name)); };
  return {file("ts0.dat"), file("ts1.dat"), file("ts0.da~"), file("ts1.da~")};
}

// A started Workbench on the scenario's files, in its folder.
void Begin(const Scenario& scenario, Desk& desk) {
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  desk.wb.EnterFolder(kGameFolder);
  if (scenario.inGameFolder) {
    ASSERT_EQ(desk.wb.OpenFolder(), CommandResult::Done);
  }
}

// Each write, and each rename, that the command makes fails once, in turn;
// after every stop the lists are what the working folder's files hold, the
// lists and the backups are each the pair from before the command or the
// pair the command makes, never a mix, and the same command then runs
// through.
TEST_P(EveryWriteFailsTest, ListsAreTheFilesAfterEveryStop) {
  const Scenario& scenario = GetParam();
  // What the command makes when nothing fails (the random names are the
  // same in every run: a fixed seed).
  Pairs after;
  Text workedIn;
  {
    MemoryFileSystem fs("C");
    scenario.prepare(fs);
    Desk desk(fs);
    Begin(scenario, desk);
    scenario.command(desk.wb);
    workedIn = desk.wb.WorkingFolder();
    after = PairsIn(fs, workedIn);
  }
  for (const bool renames : {false, true}) {
    bool ranThrough = false;
    for (int skipped = 0; !ranThrough && skipped < 100; ++skipped) {
      SCOPED_TRACE((renames ? "rename " : "write ") + std::to_string(skipped) + " fails");
      MemoryFileSystem fs("C");
      scenario.prepare(fs);
      Desk desk(fs);
      Begin(scenario, desk);
      const Pairs beforeThere = PairsIn(fs, workedIn);

      if (renames) {
        fs.FailRename(skipped);
      } else {
        fs.FailWrite(skipped);
      }
      std::string error;
      try {
        scenario.command(desk.wb);
      } catch (const PlatformError& e) {
        error = e.what();
      }
      // A failed probe only skips an info value; any other failed write stops
      // the command.
      ranThrough = fs.FailurePending();
      if (ranThrough) {
        EXPECT_EQ(error, "");
      }
      const Text& folder = desk.wb.WorkingFolder();
      EXPECT_EQ(LinesOf(desk.wb.LeftList()), FileLines(fs, folder, "ts0.dat"));
      EXPECT_EQ(LinesOf(desk.wb.OrdersList()), FileLines(fs, folder, "ts1.dat"));
      EXPECT_FALSE(fs.Locked(folder)) << "the folder is let go";
      const Pairs now = PairsIn(fs, workedIn);
      EXPECT_TRUE((now.left == beforeThere.left && now.orders == beforeThere.orders) ||
                  (now.left == after.left && now.orders == after.orders))
          << "the lists are a mixed pair";
      EXPECT_TRUE((now.leftBackup == beforeThere.leftBackup &&
                   now.ordersBackup == beforeThere.ordersBackup) ||
                  (now.leftBackup == after.leftBackup && now.ordersBackup == after.ordersBackup))
          << "the backups are a mixed pair";

      if (!error.empty()) {
        fs.FailWrite(-1);
        fs.FailRename(-1);
        ASSERT_NO_THROW(scenario.command(desk.wb)) << "the next command works";
        EXPECT_EQ(LinesOf(desk.wb.LeftList()), FileLines(fs, desk.wb.WorkingFolder(), "ts0.dat"));
        EXPECT_EQ(LinesOf(desk.wb.OrdersList()),
                  FileLines(fs, desk.wb.WorkingFolder(), "ts1.dat"));
        for (const std::string& order : LinesOf(desk.wb.OrdersList())) {
          if (!order.empty()) {
            EXPECT_EQ(order.substr(0, 2), "T ") << "no bare type names as orders";
          }
        }
      }
    }
    EXPECT_TRUE(ranThrough) << "the command never ran through";
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryWriteFailsTest, ::testing::ValuesIn(kScenarios),
                         CaseName<Scenario>);

// Another program holds the folder: the command waits for it, then stops
// before it writes anything.
TEST(WorkbenchLockTest, FolderHeldByAnotherProgramStopsEveryCommandThere) {
  const struct {
    const char* name;
    std::function<CommandResult(Workbench&)> command;
    std::string_view held;
  } cases[] = {
      {"generate", [](Workbench& wb) { return wb.Generate(); }, kGameFolder},
      {"restore", [](Workbench& wb) { return wb.Restore(); }, kGameFolder},
      {"open", [](Workbench& wb) { return wb.OpenFolder(); }, kGameFolder},
      {"import", [](Workbench& wb) { return wb.ImportFile("C:\\Reports\\turn12.rep"); },
       kGameFolder},
      {"import of a list", [](Workbench& wb) { return wb.ImportFile("C:\\Reports\\types.txt"); },
       "C:\\Tool\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem fs("C");
    GeneratedPair(fs);
    fs.PutFile("C:\\Reports\\turn12.rep", MakeReport("Orion7", 12, {"Scout 1"}));
    fs.PutFile("C:\\Reports\\types.txt", "Scout\r\n");
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    desk.wb.EnterFolder(kGameFolder);
    if (std::string_view(c.name) != "open") {
      ASSERT_EQ(desk.wb.OpenFolder(), CommandResult::Done);
    }
    const LineList left = desk.wb.LeftList(), orders = desk.wb.OrdersList();
    const Text working = desk.wb.WorkingFolder(), info = desk.wb.InfoLine();
    const auto other = fs.LockFolder(c.held, std::chrono::milliseconds(0));
    ASSERT_NE(other, nullptr);
    fs.ClearLog();
    EXPECT_EQ(PlatformErrorOf([&] { c.command(desk.wb); }),
              "The folder " + Text(c.held) + " is in use by another program");
    EXPECT_TRUE(fs.Attempts(MemoryFileSystem::Op::Write).empty());
    EXPECT_EQ(desk.wb.WorkingFolder(), working);
    EXPECT_EQ(desk.wb.InfoLine(), info);
    EXPECT_EQ(desk.wb.LeftList(), left);
    EXPECT_EQ(desk.wb.OrdersList(), orders);
  }
}

// Another program changed the folder's files since they were shown: the
// command works from what the files hold now, not from an older copy.
TEST_F(WorkbenchTest, RenameCommandsStartFromTheFilesAsTheyAreNow) {
  temp.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  temp.Write("ts0.dat", "Beta X1\r\n");
  temp.Write("ts1.dat", "T Beta X1\r\n");
  ASSERT_EQ(wb.Restore(PendingOrders::Applied), CommandResult::Done);
  EXPECT_EQ(LinesOf(wb.OrdersList()), Split("T X1 Beta"));
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Beta"));
  EXPECT_EQ(temp.Read("ts1.dat"), "T X1 Beta\r\n");
}

// Stopped by a file it cannot read, "-->" and "<--" show the files as they
// are then, not what was on screen before another program changed them.
TEST_F(WorkbenchTest, AStoppedRenameCommandShowsTheFilesAsTheyAreThen) {
  for (const bool generate : {true, false}) {
    SCOPED_TRACE(generate ? "generate" : "restore");
    fs.unreadableNames.clear();
    temp.Write("ts0.dat", "Alpha\r\n");
    temp.Write("ts1.dat", "T Alpha X1\r\n");
    ASSERT_TRUE(Start());
    temp.Write("ts0.dat", "Beta\r\nGamma\r\n");
    fs.unreadableNames = {"ts1.dat"};
    EXPECT_EQ(PlatformErrorOf([&] { generate ? wb.Generate() : wb.Restore(); }),
              "Cannot open file " + temp.At("ts1.dat") + ". " + std::string(FailingFileSystem::kRefused));
    EXPECT_EQ(LinesOf(wb.LeftList()), Split("Beta;Gamma"));
    EXPECT_TRUE(wb.OrdersList().Empty()) << "a file that cannot be read shows as nothing";
  }
}

TEST_F(WorkbenchTest, WritesThatAKilledProgramLeftAreRemovedByTheNextCommandThere) {
  temp.Write("ts0.dat", "Alpha\r\n");
  temp.Write(".tarnix-1f2e-3-4d5c.tmp", "half a list");
  temp.Write("Orion7/012/Tarnix.ini", Text(kMarkedInfo));
  temp.Write("Orion7/012/.tarnix-9-9-9.tmp", "half a list");
  ASSERT_TRUE(Start());
  EXPECT_FALSE(temp.Exists(".tarnix-1f2e-3-4d5c.tmp"));
  EXPECT_TRUE(temp.Exists("Orion7/012/.tarnix-9-9-9.tmp")) << "another folder is not touched";
  wb.EnterFolder(temp.At("Orion7/012/"));
  ASSERT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_FALSE(temp.Exists("Orion7/012/.tarnix-9-9-9.tmp"));
}

#ifndef _WIN32
// A pipe would make the reading wait for a writer for ever.
TEST_F(WorkbenchTest, PipesAreNoFilesToReadAndChangeNothing) {
  temp.Write("ts0.dat", "Alpha\r\n");
  temp.Write("Orion7/012/Tarnix.ini", Text(kMarkedInfo));
  ASSERT_EQ(::mkfifo(temp.At("Orion7/012/ts0.dat").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(temp.At("pipe.rep").c_str(), 0600), 0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(PlatformErrorOf([&] { wb.ImportFile(temp.At("pipe.rep")); }),
            "Cannot open file " + temp.At("pipe.rep") + ". Not a regular file");
  wb.EnterFolder(temp.At("Orion7/012/"));
  EXPECT_EQ(PlatformErrorOf([&] { wb.OpenFolder(); }),
            "Cannot open file " + temp.At("Orion7/012/ts0.dat") + ". Not a regular file");
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Alpha"));
}
#endif

}  // namespace
}  // namespace tarnix
