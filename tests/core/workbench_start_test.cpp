// SPDX-License-Identifier: MIT
// Start-up of the Workbench: the program folder, its lists and the write probe.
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

TEST_F(WorkbenchTest, FirstStartShowsTheProgramFolderWithEmptyLists) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.ProgramFolder(), Prog());
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_TRUE(wb.FolderHighlighted());
  EXPECT_EQ(wb.DialogSettings().initialFolder, Prog());
  EXPECT_TRUE(wb.LeftList().Empty());
  EXPECT_TRUE(wb.OrdersList().Empty());
  EXPECT_EQ(wb.InfoLine(), "");
  EXPECT_EQ(desk.seeded.seeds, 1);
  EXPECT_TRUE(desk.notifier.events.empty());
  EXPECT_TRUE(Snapshot().empty()) << "the write probe leaves nothing behind";
}

TEST_F(WorkbenchTest, StartLoadsTheListFilesOfTheProgramFolderOnly) {
  // Beta has no line end after it and must still arrive as a whole second line.
  temp.Write("ts0.dat", "Alpha X1\r\nBeta");
  temp.Write("ts1.dat", "T Alpha X1\r\n");
  // This list lies two folders below the program folder. If Start looked into subfolders, "Other"
  // would turn up in one of the lists.
  temp.Write("Orion7/012/ts0.dat", "Other\r\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(LinesOf(wb.LeftList()), Split("Alpha X1;Beta"));
  EXPECT_EQ(LinesOf(wb.OrdersList()), Split("T Alpha X1"));
  EXPECT_EQ(wb.InfoLine(), "");
}

// The open dialog starts in the home folder given, then where the last
// imported file came from, in this run and the next; opening a turn folder
// does not move it away from there.
TEST_F(WorkbenchTest, TheDialogOpensWhereTheLastImportedFileCameFrom) {
  const std::string home = temp.At("Home/");
  std::filesystem::create_directories(temp.Path() / "Home");
  ASSERT_TRUE(wb.Start(Prog() + "Tarnix.exe", home));
  EXPECT_EQ(wb.DialogSettings().initialFolder, home);

  ASSERT_EQ(Choose(FixturePath("orion7_turn12.rep")), CommandResult::Done);
  EXPECT_EQ(desk.chooser.asked.back().initialFolder, home);
  EXPECT_EQ(wb.DialogSettings().initialFolder, FixturePath(""));
  EXPECT_EQ(temp.Read("Tarnix.dir"), FixturePath("") + "\n");
  wb.EnterFolder(temp.At("Orion7/012"));
  ASSERT_EQ(wb.OpenFolder(), CommandResult::Done);
  EXPECT_EQ(wb.DialogSettings().initialFolder, FixturePath(""));

  Desk next(fs);
  ASSERT_TRUE(next.wb.Start(Prog() + "Tarnix.exe", home));
  EXPECT_EQ(next.wb.DialogSettings().initialFolder, FixturePath("")) << "the note is read at start";

  // A note naming a folder that is gone leaves the dialog at home.
  temp.Write("Tarnix.dir", temp.At("Gone/") + "\n");
  Desk after(fs);
  ASSERT_TRUE(after.wb.Start(Prog() + "Tarnix.exe", home));
  EXPECT_EQ(after.wb.DialogSettings().initialFolder, home);
}

TEST(WorkbenchStartTest, ReadOnlyDriveRefusesAfterLoadingTheLists) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.SetReadOnly('C', true);
  Desk desk(fs);
  EXPECT_FALSE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgReadOnlyDisk)});
  EXPECT_EQ(desk.wb.ProgramFolder(), "C:\\Tool\\");
  EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Alpha"));
  EXPECT_EQ(fs.AllFiles(), (std::vector<std::string>{"C:\\Tool\\Tarnix.exe", "C:\\Tool\\ts0.dat"}));
}

}  // namespace
}  // namespace tarnix
