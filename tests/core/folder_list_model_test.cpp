// SPDX-License-Identifier: MIT
// The folder list as both windows show it: the highlight after new rows,
// the row kept in sight, the folder a row enters and where a row is painted.
#include "core/window/folder_list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnix {
namespace {

// The root, two ancestors, the current folder (depth 3) and `below`
// subfolders of it.
std::vector<FolderRow> Rows(int below) {
  std::vector<FolderRow> rows = {{"C:\\", "C:\\", 0, true, false},
                                 {"C:\\Games\\", "Games", 1, true, false},
                                 {"C:\\Games\\Tarnix\\", "Tarnix", 2, true, false},
                                 {"C:\\Games\\Tarnix\\Orion7\\", "Orion7", 3, true, true}};
  for (int i = 0; i < below; ++i) {
    const std::string name = "T" + std::to_string(i);
    rows.push_back({rows[3].path + name + "\\", name, 4, false, false});
  }
  return rows;
}

TEST(FolderListModelTest, HighlightsTheCurrentFolderOnlyWhenAsked) {
  FolderListModel model;
  EXPECT_EQ(model.SetRows(Rows(2), true), 3);
  EXPECT_EQ(model.CurrentRow(), 3);
  EXPECT_EQ(model.SetRows(Rows(2), false), -1);
  EXPECT_EQ(model.CurrentRow(), 3);
  std::vector<FolderRow> none = Rows(2);
  none[3].current = false;
  EXPECT_EQ(model.SetRows(none, true), -1);
  EXPECT_EQ(model.CurrentRow(), -1);
}

TEST(FolderListModelTest, EntersTheFolderOfARowAndNothingForNoRow) {
  FolderListModel model;
  model.SetRows(Rows(2), false);
  EXPECT_EQ(model.FolderOf(0), "C:\\");
  EXPECT_EQ(model.FolderOf(5), "C:\\Games\\Tarnix\\Orion7\\T1\\");
  EXPECT_EQ(model.FolderOf(-1), "");
  EXPECT_EQ(model.FolderOf(6), "");
  model.SetRows({}, true);
  EXPECT_EQ(model.FolderOf(0), "");
}

TEST(FolderListModelTest, TheCurrentRowStaysInSight) {
  struct Case {
    int below, visible, top;
  };
  // Rows 0-3 and the subfolders below the current row 3.
  const Case cases[] = {
      {0, 10, 0},  // everything fits
      {2, 6, 0},   // everything fits exactly
      {2, 4, 2},   // as far down as the last row allows
      {20, 4, 3},  // the current row at the top, subfolders below it
      {20, 1, 3},  // one row: the current one
      {0, 0, 3},   // a list too small for a whole row still shows it first
  };
  for (const Case& test : cases) {
    FolderListModel model;
    model.SetRows(Rows(test.below), true);
    EXPECT_EQ(model.TopRow(test.visible), test.top) << test.below << " below, " << test.visible;
  }
  std::vector<FolderRow> none = Rows(20);
  none[3].current = false;
  FolderListModel model;
  model.SetRows(none, false);
  EXPECT_EQ(model.TopRow(4), 0);
}

TEST(FolderListModelTest, EachLevelIsIndentedOneStepAtEveryDpi) {
  FolderListModel model;
  model.SetRows(Rows(1), false);
  struct Case {
    int row, dpi;
    FolderRowLook look;
  };
  const Case cases[] = {
      {0, 96, {2, 22, true}},      // the root
      {1, 96, {14, 34, true}},     // one step of 12 in
      {3, 96, {38, 58, true}},     // the current folder, open
      {4, 96, {50, 70, false}},    // its subfolder, closed
      {4, 144, {75, 105, false}},  // 3 + 4 * 18; 24 wide and 6 apart
      {1, 120, {18, 43, true}},    // 2.5 rounded to 3, a step of 15; 20 wide, 5 apart
      {9, 96, {2, 22, false}},     // past the end
  };
  for (const Case& test : cases) {
    EXPECT_EQ(model.LookOf(test.row, test.dpi), test.look) << test.row << " at " << test.dpi;
  }
}

}  // namespace
}  // namespace tarnix
