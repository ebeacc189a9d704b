// SPDX-License-Identifier: MIT
// What the Workbench shows is what its folder's files hold, whatever fails:
// every write of every command failed one at a time, every command killed
// at every step, other programs in the same folder, files left by killed
// writes, and files that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/platform_error.h"
#include "core/formats/ini.h"
#include "core/game/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/dying_filesystem.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/messages_1251.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

constexpr std::string_view kGameFolder = "C:\\Tool\\Orion7\\012\\";
constexpr std::string_view kMarkedInfo =
    "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n";

// The lines a list file holds on the memory disk; none when it is missing.
std::vector<Text> FileLines(const MemoryFileSystem& fs, std::string_view folder,
                            std::string_view name) {
  const auto bytes = fs.GetFile(std::string(folder) + std::string(name));
  return bytes ? LinesOf(LineList::FromBytes(*bytes)) : std::vector<Text>{};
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
  fs.PutFile(std::string(kGameFolder) + "Tarnix.ini", kMarkedInfo);
  fs.PutFile(std::string(kGameFolder) + "ts0.dat",
             "Alpha ________________\r\nBeta ---------------_\r\n");
  fs.PutFile(std::string(kGameFolder) + "ts1.dat",
             "T Alpha ________________\r\nT Beta ---------------_\r\n");
}

const Scenario kScenarios[] = {
    {"generate, first time",
     [](MemoryFileSystem& fs) {
       fs.PutFile(std::string(kGameFolder) + "Tarnix.ini", kMarkedInfo);
       fs.PutFile(std::string(kGameFolder) + "ts0.dat", "Alpha\r\n\r\nBeta\r\n");
     },
     [](Workbench& wb) { return wb.Generate(); }, true},
    // The orders in ts1.dat were sent and applied, or not sent.
    {"generate, later", GeneratedPair,
     [](Workbench& wb) { return wb.Generate(PendingOrders::Applied); }, true},
    {"generate, orders not sent",
     [](MemoryFileSystem& fs) {
       GeneratedPair(fs);
       fs.PutFile(std::string(kGameFolder) + "ts0.seen", "Alpha\r\nBeta\r\n");
     },
     [](Workbench& wb) { return wb.Generate(PendingOrders::Again); }, true},
    {"generate, line counts differ",
     [](MemoryFileSystem& fs) {
       GeneratedPair(fs);
       fs.PutFile(std::string(kGameFolder) + "ts0.dat", "Alpha\r\nBeta\r\nGamma\r\n");
     },
     [](Workbench& wb) { return wb.Generate(PendingOrders::Applied); }, true},
    {"restore", GeneratedPair, [](Workbench& wb) { return wb.Restore(PendingOrders::Applied); },
     true},
    {"import of a report, the first of its game",
     [](MemoryFileSystem& fs) {
       fs.PutFile("C:\\Tool\\ts0.dat", "Old X\r\n");
       fs.PutFile("C:\\Reports\\turn12.rep", MakeReport("Orion7", 12, {"Scout 1", "Cruiser 2"}));
     },
     [](Workbench& wb) { return wb.ImportFile("C:\\Reports\\turn12.rep"); }, false},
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

// The files a command replaces as one group, by name, as a folder holds
// them: the lists, their backups, the seen list and the info file.
using GroupFiles = std::map<std::string, std::optional<std::string>>;

GroupFiles GroupIn(const MemoryFileSystem& fs, std::string_view folder) {
  GroupFiles files;
  for (const char* name : {"ts0.dat", "ts1.dat", "ts0.da~", "ts1.da~", "ts0.seen", "Tarnix.ini"}) {
    files[name] = fs.GetFile(std::string(folder) + name);
  }
  return files;
}

// The names of ours that a folder holds.
std::vector<std::string> OursIn(MemoryFileSystem& fs, std::string_view folder) {
  std::vector<std::string> ours;
  for (const std::string& name : fs.FileNames(folder).value_or({})) {
    if (name.starts_with(".tarnix-")) ours.push_back(name);
  }
  return ours;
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
  GroupFiles after;
  std::string workedIn;
  {
    MemoryFileSystem fs("C");
    scenario.prepare(fs);
    Desk desk(fs);
    Begin(scenario, desk);
    scenario.command(desk.wb);
    workedIn = desk.wb.WorkingFolder();
    after = GroupIn(fs, workedIn);
  }
  for (const bool renames : {false, true}) {
    bool ranThrough = false;
    for (int skipped = 0; !ranThrough && skipped < 100; ++skipped) {
      SCOPED_TRACE((renames ? "rename " : "write ") + std::to_string(skipped) + " fails");
      MemoryFileSystem fs("C");
      scenario.prepare(fs);
      Desk desk(fs);
      Begin(scenario, desk);
      const GroupFiles beforeThere = GroupIn(fs, workedIn);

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
      const std::string& folder = desk.wb.WorkingFolder();
      EXPECT_EQ(LinesOf(desk.wb.LeftList()), FileLines(fs, folder, "ts0.dat"));
      EXPECT_EQ(LinesOf(desk.wb.OrdersList()), FileLines(fs, folder, "ts1.dat"));
      EXPECT_FALSE(fs.Locked(folder)) << "the folder is let go";
      EXPECT_EQ(OursIn(fs, workedIn), std::vector<std::string>{}) << "nothing of a group is left";
      GroupFiles now = GroupIn(fs, workedIn);
      if (!error.empty()) {
        EXPECT_EQ(now, beforeThere) << "a command that fails changes no file of its group";
      } else {
        // Where the probe of the info file's drive failed, the info file
        // alone is skipped.
        if (now["Tarnix.ini"] == beforeThere.at("Tarnix.ini"))
          now["Tarnix.ini"] = after["Tarnix.ini"];
        EXPECT_EQ(now, after) << "a command that did not fail did all of its work";
      }

      if (!error.empty()) {
        fs.FailWrite(-1);
        fs.FailRename(-1);
        ASSERT_NO_THROW(scenario.command(desk.wb)) << "the next command works";
        EXPECT_EQ(LinesOf(desk.wb.LeftList()), FileLines(fs, desk.wb.WorkingFolder(), "ts0.dat"));
        EXPECT_EQ(LinesOf(desk.wb.OrdersList()), FileLines(fs, desk.wb.WorkingFolder(), "ts1.dat"));
        for (const Text& order : LinesOf(desk.wb.OrdersList())) {
          if (!order.empty()) {
            EXPECT_EQ(order.substr(0, 2), "T ") << "no bare type names as orders";
          }
        }
      }
    }
    EXPECT_TRUE(ranThrough) << "the command never ran through";
  }
}

// Where the probe of the info file's drive fails, the command does all of
// its work but the info file, without a word. An import that has just made
// its folder does not probe it: the making told what the probe would.
TEST_P(EveryWriteFailsTest, AFailedProbeSkipsTheInfoFileAlone) {
  const Scenario& scenario = GetParam();
  MemoryFileSystem clean("C");
  scenario.prepare(clean);
  Desk cleanDesk(clean);
  Begin(scenario, cleanDesk);
  clean.ClearLog();
  const CommandResult done = scenario.command(cleanDesk.wb);
  const std::string workedIn = cleanDesk.wb.WorkingFolder();

  MemoryFileSystem fs("C");
  scenario.prepare(fs);
  const GroupFiles before = GroupIn(fs, workedIn);
  GroupFiles expected = GroupIn(clean, workedIn);
  if (expected.at("Tarnix.ini") == before.at("Tarnix.ini")) GTEST_SKIP() << "no info file written";
  if (clean.Attempts(MemoryFileSystem::Op::MakeEmptyFile).empty()) {
    EXPECT_FALSE(fs.FolderExists(workedIn)) << "an info file written without a probe";
    GTEST_SKIP() << "the command made its folder: no probe";
  }
  expected["Tarnix.ini"] = before.at("Tarnix.ini");
  Desk desk(fs);
  Begin(scenario, desk);
  fs.FailWrite(0);  // the command's first write: the probe
  EXPECT_EQ(scenario.command(desk.wb), done);
  EXPECT_FALSE(fs.FailurePending());
  EXPECT_EQ(GroupIn(fs, workedIn), expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryWriteFailsTest, ::testing::ValuesIn(kScenarios),
                         CaseName<Scenario>);

class EveryKillTest : public ::testing::TestWithParam<Scenario> {};

// Whether the info file that a folder holds now carries the marker.
bool MarkedNow(FileSystem& fs, std::string_view folder) {
  return ReadIniText(fs, std::string(folder) + "Tarnix.ini", "ABOUT", "ItsMe", "") == "YesOfCouse";
}

// What a kill may leave of a group in a folder that held none of its files
// (an import into the folder it made): no info file, so no mark, and each
// other file missing or whole as the command makes it; lists that nothing
// reads, which the next import there replaces.
bool UnmarkedLeftovers(const GroupFiles& now, const GroupFiles& before, const GroupFiles& after) {
  for (const auto& [name, bytes] : before) {
    if (bytes) return false;
  }
  if (now.at("Tarnix.ini")) return false;
  for (const auto& [name, bytes] : now) {
    if (bytes && bytes != after.at(name)) return false;
  }
  return true;
}

// The command killed at each step in turn: whenever the folder's info file
// marks it, its lists are there, the pair from before or the pair after,
// the one its info file's stamp belongs to; the next run opens the folder
// where it is marked, before or after, and finds the group's files all as
// they were or all as the command makes them, the info file with them (or,
// in a folder that held none, an unmarked folder of leftovers), and nothing
// of ours left. (A kill between the creation and the deletion of the probe
// file leaves it; it is no file of the group.)
TEST_P(EveryKillTest, TheFolderIsAllBeforeOrAllAfter) {
  const Scenario& scenario = GetParam();
  GroupFiles after;
  std::string workedIn;
  {
    MemoryFileSystem fs("C");
    scenario.prepare(fs);
    Desk desk(fs);
    Begin(scenario, desk);
    scenario.command(desk.wb);
    workedIn = desk.wb.WorkingFolder();
    after = GroupIn(fs, workedIn);
  }
  bool survived = false;
  for (int step = 0; !survived; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    MemoryFileSystem fs("C");
    scenario.prepare(fs);
    const GroupFiles before = GroupIn(fs, workedIn);
    {
      DyingFileSystem dying(fs, -1);
      Desk killed(dying);
      Begin(scenario, killed);
      dying.DieAt(step);
      try {
        scenario.command(killed.wb);
      } catch (const Killed&) {
      }
      survived = dying.Survived();
    }
    if (MarkedNow(fs, workedIn)) {
      const auto pair = [&](const GroupFiles& files) {
        return std::pair{files.at("ts0.dat"), files.at("ts1.dat")};
      };
      const GroupFiles raw = GroupIn(fs, workedIn);
      EXPECT_TRUE(pair(raw) == pair(before) || pair(raw) == pair(after))
          << "a marked folder without its lists, or with a mixed pair";
      // The info file's stamp goes with the lists: the new one beside the
      // new lists only, the one before beside the lists before only.
      const std::optional<std::string>& info = raw.at("Tarnix.ini");
      if (after.at("Tarnix.ini") != before.at("Tarnix.ini") && pair(after) != pair(before)) {
        EXPECT_EQ(pair(raw), info == after.at("Tarnix.ini") ? pair(after) : pair(before))
            << "the info file's stamp disagrees with the lists";
      }
    }
    Desk next(fs);
    ASSERT_TRUE(next.wb.Start("C:\\Tool\\Tarnix.exe"));
    next.wb.EnterFolder(workedIn);
    const CommandResult opened = next.wb.OpenFolder();
    EXPECT_EQ(opened == CommandResult::Done, MarkedNow(fs, workedIn))
        << "a folder marked before or after is opened";
    const GroupFiles now = GroupIn(fs, workedIn);
    EXPECT_TRUE(now == before || now == after || UnmarkedLeftovers(now, before, after))
        << "a mix of old and new files";
    if (survived) {
      EXPECT_EQ(now, after);
    }
    EXPECT_EQ(OursIn(fs, workedIn), std::vector<std::string>{}) << "nothing of a group is left";
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryKillTest, ::testing::ValuesIn(kScenarios),
                         CaseName<Scenario>);

// Another program holds the folder: the command waits for it, says so once,
// processes the window's messages meanwhile, then stops before it writes
// anything.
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
    const std::string working = desk.wb.WorkingFolder();
    const Text info = desk.wb.InfoLine();
    const auto other = fs.LockFolder(c.held, std::chrono::milliseconds(0)).value_or(nullptr);
    ASSERT_NE(other, nullptr);
    fs.ClearLog();
    EXPECT_EQ(PlatformErrorOf([&] { c.command(desk.wb); }),
              "The folder " + std::string(c.held) + " is in use by another program");
    EXPECT_EQ(desk.notifier.waits, std::vector<std::string>{std::string(c.held)});
    EXPECT_GE(desk.events.calls, 60 * 10) << "it waited at least a minute, a try each 100 ms";
    EXPECT_FALSE(desk.wb.Busy());
    EXPECT_TRUE(fs.Attempts(MemoryFileSystem::Op::Write).empty());
    EXPECT_EQ(desk.wb.WorkingFolder(), working);
    EXPECT_EQ(desk.wb.InfoLine(), info);
    EXPECT_EQ(desk.wb.LeftList(), left);
    EXPECT_EQ(desk.wb.OrdersList(), orders);
  }
}

// A command waits for a folder that another program holds and does its work
// once it is let go: it says so after a second, and every command asked
// meanwhile (a button of the window, whose messages the wait processes) is
// refused as busy, changing nothing. A wait given up (the window closes)
// stops the command at once, writing nothing.
TEST(WorkbenchLockTest, ACommandWaitsForTheFolderAndWorksOnceItIsLetGo) {
  MemoryFileSystem fs("C");
  GeneratedPair(fs);
  Desk desk(fs);
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  desk.wb.EnterFolder(kGameFolder);
  ASSERT_EQ(desk.wb.OpenFolder(), CommandResult::Done);
  std::unique_ptr<FolderLock> other =
      fs.LockFolder(kGameFolder, std::chrono::milliseconds(0)).value_or(nullptr);
  ASSERT_NE(other, nullptr);
  std::vector<CommandResult> meanwhile;
  int pumpsBeforeTold = 0;
  desk.events.hook = [&] {
    if (desk.notifier.waits.empty()) {
      ++pumpsBeforeTold;
      return;
    }
    EXPECT_TRUE(desk.wb.Busy());
    meanwhile = {desk.wb.Generate(), desk.wb.Restore(), desk.wb.OpenFolder(),
                 desk.wb.ImportFile("C:\\Reports\\none.rep"), desk.wb.Home()};
    other.reset();
  };
  EXPECT_EQ(desk.wb.Generate(PendingOrders::Applied), CommandResult::Done);
  EXPECT_EQ(desk.notifier.waits, std::vector<std::string>{std::string(kGameFolder)});
  EXPECT_EQ(pumpsBeforeTold, 9) << "told once it had waited a second, ten tries";
  EXPECT_EQ(meanwhile, std::vector<CommandResult>(5, CommandResult::Busy));
  const LineList renamed = LineList::FromBytes(*fs.GetFile(std::string(kGameFolder) + "ts1.dat"));
  ASSERT_EQ(renamed.Count(), 2u);
  EXPECT_TRUE(renamed.Get(0).starts_with("T ________________ ")) << renamed.Get(0);
  EXPECT_TRUE(renamed.Get(1).starts_with("T ---------------_ ")) << renamed.Get(1);
  EXPECT_FALSE(fs.Locked(kGameFolder)) << "the command let its folder go";

  // Given up: no more tries after the one that saw it.
  const std::string orders = *fs.GetFile(std::string(kGameFolder) + "ts1.dat");
  other = fs.LockFolder(kGameFolder, std::chrono::milliseconds(0)).value_or(nullptr);
  desk.events.calls = 0;
  desk.events.hook = [&] { desk.wb.GiveUpWaiting(); };
  EXPECT_EQ(PlatformErrorOf([&] { desk.wb.Generate(PendingOrders::Applied); }),
            "The folder " + std::string(kGameFolder) + " is in use by another program");
  EXPECT_EQ(desk.events.calls, 1);
  EXPECT_EQ(*fs.GetFile(std::string(kGameFolder) + "ts1.dat"), orders);
}

// A program that runs a command or two (the command line) holds one folder
// at a time, and only while it works there: the program folder from its
// start until it opens another folder, that folder through its command until
// it lets go; an import lets go at once, and reads its report holding none.
// The count message of "-->" waits for the player: the folder is let go
// before it, its work done.
TEST(WorkbenchLockTest, TheCountMessageComesOnceTheFolderIsLetGo) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\nBeta\r\n");
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha ________________\r\n");
  // Notes whether the folder was held when each message came.
  class Witness final : public Notifier {
   public:
    explicit Witness(MemoryFileSystem& files) : files_(files) {}
    void ShowMessage(TextView) override { heldAtMessage.push_back(files_.Locked("C:\\Tool\\")); }
    Answer Ask(TextView, const AnswerCaptions&) override { return Answer::Cancel; }
    void Beep() override {}
    std::vector<bool> heldAtMessage;

   private:
    MemoryFileSystem& files_;
  } witness(fs);
  FakeChooser chooser;
  FakeEvents events;
  FakeClock clock;
  SeededRandom random;
  Workbench wb(WorkbenchServices{fs, chooser, witness, events, clock, random}, Language::Russian);
  ASSERT_TRUE(wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(wb.Generate(PendingOrders::Applied), CommandResult::Refused);
  EXPECT_EQ(witness.heldAtMessage, std::vector<bool>{false});
  EXPECT_EQ(LinesOf(wb.OrdersList()).size(), 1u) << "the new orders were written first";
}

TEST(WorkbenchLockTest, AProgramThatHoldsItsFolderHoldsOneAtATime) {
  MemoryFileSystem fs("C");
  GeneratedPair(fs);
  fs.PutFile("C:\\Reports\\turn13.rep", MakeReport("Orion7", 13, {"Alpha 1"}));
  Desk desk(fs);
  desk.wb.HoldLastFolder();
  ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_TRUE(fs.Locked("C:\\Tool\\"));
  desk.wb.EnterFolder(kGameFolder);
  ASSERT_EQ(desk.wb.OpenFolder(), CommandResult::Done);
  EXPECT_FALSE(fs.Locked("C:\\Tool\\"));
  EXPECT_TRUE(fs.Locked(kGameFolder));
  fs.ClearLog();
  ASSERT_EQ(desk.wb.Generate(PendingOrders::Applied), CommandResult::Done);
  EXPECT_TRUE(fs.Locked(kGameFolder)) << "held through the command there";
  desk.wb.LetFoldersGo();
  EXPECT_FALSE(fs.Locked(kGameFolder));

  ASSERT_EQ(desk.wb.OpenFolder(), CommandResult::Done);
  std::vector<bool> heldWhileReading;
  desk.events.hook = [&] {
    heldWhileReading.push_back(fs.Locked("C:\\Tool\\") || fs.Locked(kGameFolder));
  };
  ASSERT_EQ(desk.wb.ImportFile("C:\\Reports\\turn13.rep"), CommandResult::Done);
  ASSERT_FALSE(heldWhileReading.empty());
  EXPECT_EQ(heldWhileReading, std::vector<bool>(heldWhileReading.size(), false));
  EXPECT_TRUE(fs.Locked("C:\\Tool\\Orion7\\013\\"));
  EXPECT_FALSE(fs.Locked(kGameFolder)) << "the earlier turn, let go once its lists were read";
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
    EXPECT_EQ(
        PlatformErrorOf([&] { generate ? wb.Generate() : wb.Restore(); }),
        "Cannot open file " + temp.At("ts1.dat") + ". " + std::string(FailingFileSystem::kRefused));
    EXPECT_EQ(LinesOf(wb.LeftList()), Split("Beta;Gamma"));
    EXPECT_TRUE(wb.OrdersList().Empty()) << "a file that cannot be read shows as nothing";
  }
}

TEST_F(WorkbenchTest, WritesThatAKilledProgramLeftAreRemovedByTheNextCommandThere) {
  temp.Write("ts0.dat", "Alpha\r\n");
  temp.Write(".tarnix-1f2e-3-4d5c.tmp", "half a list");
  temp.Write("Orion7/012/Tarnix.ini", std::string(kMarkedInfo));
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
  temp.Write("Orion7/012/Tarnix.ini", std::string(kMarkedInfo));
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
