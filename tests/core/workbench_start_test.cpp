// Start-up of the Workbench: the program folder, its lists and the write probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/ini.h"
#include "tests/support/messages_1251.h"
#include "core/platform_error.h"
#include "core/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

TEST_F(WorkbenchTest, FirstStartShowsTheProgramFolderWithEmptyLists) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(wb.ProgramFolder(), Prog());
  EXPECT_EQ(wb.WorkingFolder(), Prog());
  EXPECT_EQ(wb.FolderListCurrent(), Prog());
  EXPECT_TRUE(wb.FolderHighlighted());
  EXPECT_EQ(wb.DialogInitialFolder(), Prog());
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

TEST(WorkbenchStartTest, ReadOnlyDriveRefusesAfterLoadingTheLists) {
  MemoryFileSystem fs("C");
  fs.PutFile("C:\\Tool\\Tarnix.exe", "");
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.SetReadOnly('C', true);
  Desk desk(fs);
  // Start returns false, yet what it set up before the refusal stays: ProgramFolder is filled in
  // and the left list holds Alpha. A refusal does not undo the loading.
  EXPECT_FALSE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(desk.notifier.events, std::vector<Text>{Text(stored::MsgReadOnlyDisk)});
  EXPECT_EQ(desk.wb.ProgramFolder(), "C:\\Tool\\");
  EXPECT_EQ(LinesOf(desk.wb.LeftList()), Split("Alpha"));
  // Comparing the whole list of files catches both a leftover of the write probe and a ts1.dat
  // created along the way.
  EXPECT_EQ(fs.AllFiles(), (std::vector<Text>{"C:\\Tool\\Tarnix.exe", "C:\\Tool\\ts0.dat"}));
}

}  // namespace
}  // namespace tarnix
