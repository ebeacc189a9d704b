// SPDX-License-Identifier: MIT
// Opening a working folder, sending the folder list home, and the orders text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

// Exercises switching the workbench between folders on disk: EnterFolder picks a row in the folder
// list, and OpenFolder then tries to make it the working folder. An open succeeds when the
// folder's Tarnix.ini has ItsMe=YesOfCouse under [ABOUT], ignoring case and surrounding spaces.
// Success replaces the working folder, dialog folder, info line and both lists together; a refusal
// or a failed read leaves them all as they were. Home moves the folder list alone, so the list and
// the working folder can point to different places.
TEST_F(WorkbenchTest, FoldersWithoutTheMarkerAreRefused) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  // Importing the types file returns the working folder to the program folder, so the next
  // Generate writes Tarnix.ini there and not in Orion7/012.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  ASSERT_EQ(wb.Generate(), CommandResult::Done);  // an info file with WORK alone
  ASSERT_TRUE(temp.Exists("Tarnix.ini"));
  // Two near misses: 001 has the right section with the value spelled YesOfCourse, 002 has the
  // exact value under [GAME] instead of [ABOUT].
  temp.Write("Other/001/Tarnix.ini", "[ABOUT]\r\nItsMe=YesOfCourse\r\n");
  temp.Write("Other/002/Tarnix.ini", "[GAME]\r\nItsMe=YesOfCouse\r\n");
  std::filesystem::create_directories(temp.Path() / "Empty");

  const LineList left = wb.LeftList(), orders = wb.OrdersList();
  const Text info = wb.InfoLine();
  for (const char* folder : {"", "Orion7", "Other/001", "Other/002", "Empty"}) {
    SCOPED_TRACE(folder);
    // Cleared on each pass, so the comparison below demands exactly one message per refused
    // folder.
    desk.notifier.events.clear();
    wb.EnterFolder(temp.At(folder));
    EXPECT_EQ(wb.OpenFolder(), CommandResult::Refused);
    EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgNotOurFolder)});
    EXPECT_EQ(wb.WorkingFolder(), Prog());
    EXPECT_EQ(wb.DialogSettings().initialFolder, FixturePath("")) << "where the list came from";
    EXPECT_EQ(wb.InfoLine(), info);
    EXPECT_EQ(wb.LeftList(), left);
    EXPECT_EQ(wb.OrdersList(), orders);
  }
}

TEST_F(WorkbenchTest, MarkerInAnyCaseOpensAndAMissingListFileIsAnEmptyList) {
  // Start loads these into the boxes, so lines left over from the program folder would show up in
  // the first case.
  temp.Write("ts0.dat", "Scout\r\n");
  temp.Write("ts1.dat", "T Scout X\r\n");
  temp.Write("Hand/007/Tarnix.ini",
             "[ABOUT]\r\nItsMe=  yesofcouse  \r\n[GAME]\r\nName=Hand\r\nTurn=007\r\n");
  // No line break after Eagle: the last line still counts as a row.
  temp.Write("Hand/007/ts0.dat", "Hawk\r\nEagle");
  temp.Write("Hand/008/Tarnix.ini", "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
  temp.Write("Hand/008/ts1.dat", "T Hawk Y\r\n");
  ASSERT_TRUE(Start());

  // Neither box keeps the lines of another folder: the next "-->" would
  // write them into this one.
  const struct {
    const char* folder;
    const char* info;
    const char* left;
    const char* orders;
  } cases[] = {
      {"Hand/007/", "Game: Hand  Turn=007  []", "Hawk;Eagle", ""},
      {"Hand/008/", "Game:   Turn=  []", "", "T Hawk Y"},
  };
  // Order matters: 007 leaves Hawk and Eagle on the left, and 008, which has no ts0.dat, must then
  // clear them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    wb.EnterFolder(temp.At(c.folder));
    EXPECT_EQ(wb.OpenFolder(), CommandResult::Done);
    EXPECT_EQ(wb.WorkingFolder(), temp.At(c.folder));
    EXPECT_EQ(wb.DialogSettings().initialFolder, temp.At(c.folder));
    EXPECT_EQ(wb.InfoLine(), c.info);
    EXPECT_EQ(LinesOf(wb.LeftList()), Split(c.left));
    EXPECT_EQ(LinesOf(wb.OrdersList()), Split(c.orders));
  }
  EXPECT_TRUE(desk.notifier.events.empty());
}

TEST(WorkbenchOpenTest, ListFileThatCannotBeReadChangesNothing) {
  // Both unreadable: the left list's file is named, as when read one by one.
  for (const char* unreadable : {"ts0.dat", "ts1.dat", "both"}) {
    SCOPED_TRACE(unreadable);
    MemoryFileSystem fs("C");
    fs.PutFile("C:\\Tool\\ts0.dat", "Home\r\n");
    fs.PutFile("C:\\Tool\\ts1.dat", "T Home X\r\n");
    // The marker is valid here, so the open gets past that check and fails only while reading the
    // lists.
    fs.PutFile("C:\\Tool\\Orion7\\012\\Tarnix.ini",
               "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n"
               "[WORK]\r\nDateTime=06.09.2003 14:35:10\r\n");
    fs.PutFile("C:\\Tool\\Orion7\\012\\ts0.dat", "Drone X1\r\n");
    fs.PutFile("C:\\Tool\\Orion7\\012\\ts1.dat", "T Drone X1\r\n");
    const bool both = std::string_view(unreadable) == "both";
    const std::string file =
        std::string("C:\\Tool\\Orion7\\012\\") + (both ? "ts0.dat" : unreadable);
    fs.SetUnreadable(file, true);
    if (both) fs.SetUnreadable("C:\\Tool\\Orion7\\012\\ts1.dat", true);
    Desk desk(fs);
    ASSERT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
    desk.wb.EnterFolder("C:\\Tool\\Orion7\\012");
    // An unreadable list surfaces as a platform error carrying the file's full path, not as a
    // Refused result.
    EXPECT_EQ(PlatformErrorOf([&] { desk.wb.OpenFolder(); }),
              "Cannot open file " + file + ". " + std::string(MemoryFileSystem::kUnreadable));
    EXPECT_EQ(desk.wb.WorkingFolder(), "C:\\Tool\\");
    EXPECT_EQ(desk.wb.DialogSettings().initialFolder, "C:\\Tool\\");
    EXPECT_EQ(desk.wb.InfoLine(), "");
    EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Home"));
    EXPECT_EQ(LinesOf(desk.wb.OrdersList()), Split("T Home X"));
    EXPECT_FALSE(fs.Locked("C:\\Tool\\Orion7\\012\\")) << "the folder is let go";
  }
}

TEST_F(WorkbenchTest, OpenFolderWithoutAHighlightedRowDoesNothing) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  // Puts the working folder back to the program folder, so that opening Orion7/012 below is a
  // visible change.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  wb.EnterFolder(temp.At("Orion7/012/"));
  wb.SetFolderHighlighted(false);
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Nothing);
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  // Unlike a refusal, an open with no highlighted row shows no message.
  EXPECT_TRUE(desk.notifier.events.empty());
  wb.SetFolderHighlighted(true);
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));

  // Sending the list home highlights the program folder's row again.
  wb.SetFolderHighlighted(false);
  EXPECT_EQ(wb.Home(), CommandResult::Done);
  EXPECT_TRUE(wb.FolderHighlighted());
  // Refused rather than Nothing proves that a row is highlighted again and that the open was
  // attempted on it.
  EXPECT_EQ(wb.OpenFolder(), CommandResult::Refused);
}

TEST_F(WorkbenchTest, HomeMovesOnlyTheFolderList) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  const Text info = wb.InfoLine();
  EXPECT_EQ(wb.Home(), CommandResult::Done);
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_EQ(wb.WorkingFolder(), temp.At("Orion7/012/"));
  EXPECT_EQ(wb.InfoLine(), info);
  EXPECT_EQ(wb.DialogSettings().initialFolder, FixturePath(""));
  // Generate follows the working folder, not the list: its output lands in Orion7/012 although the
  // list shows the program folder.
  ASSERT_EQ(wb.Generate(), CommandResult::Done);
  EXPECT_TRUE(temp.Exists("Orion7/012/ts1.da~"));
  EXPECT_FALSE(temp.Exists("ts1.dat"));
}

TEST_F(WorkbenchTest, OrdersTextIsTheWholeBox) {
  // The blank middle line must survive, and since the file ends without a line break, the text
  // must not gain one.
  temp.Write("ts1.dat", "T A B\r\n\r\nT C D");
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.OrdersText(), "T A B\r\n\r\nT C D");
  // Importing types empties the orders box, and the text follows.
  ASSERT_EQ(wb.ImportFile(FixturePath("types.txt")), CommandResult::Done);
  EXPECT_EQ(wb.OrdersText(), "");
}

}  // namespace
}  // namespace tarnix
