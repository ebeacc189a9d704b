// SPDX-License-Identifier: MIT
// What the folder list does, once for both windows: it keeps the rows of
// core/game/folder_list.h, says which row is highlighted after new rows,
// which row comes to the top to keep the current folder in sight, which
// folder Enter or a double-click on a row enters, and where each row's
// picture and caption go. A window shows the rows, keeps the highlight the
// user moves, passes Enter and the double-click on and paints each row as
// LookOf says.
#pragma once

#include <string>
#include <vector>

#include "core/game/folder_list.h"

namespace tarnix {

// A row's height, the indent of each level and the folder picture's size,
// at 96 dots per inch.
inline constexpr int FolderRowHeight96 = 16;
inline constexpr int FolderIndent96 = 12;
inline constexpr int FolderPicture96 = 16;

// Where a row is painted, in pixels right of its left edge: its picture,
// then its caption; and which picture, the open folder or the closed one.
struct FolderRowLook {
  int pictureLeft = 0;
  int textLeft = 0;
  bool open = false;
  friend bool operator==(const FolderRowLook&, const FolderRowLook&) = default;
};

class FolderListModel {
 public:
  // Replaces the rows; answers the row to highlight: the current folder's
  // when `highlightCurrent` (-1 without one), -1 (none) otherwise.
  int SetRows(std::vector<FolderRow> rows, bool highlightCurrent);
  const std::vector<FolderRow>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The row of the current folder, -1 for none.
  int CurrentRow() const { return current_; }
  // The folder (its full path) that Enter or a double-click on a row
  // enters; empty for no row.
  std::string FolderOf(int row) const;
  // The row at the top of a list that shows `visibleRows` whole rows, with
  // the current folder in sight: the current row itself when the rows below
  // it do not fill the list, the top that shows the last row at the bottom
  // otherwise; 0 without a current row.
  int TopRow(int visibleRows) const;
  // Where a row is painted at `dpi` (a row past the end looks like the
  // root's).
  FolderRowLook LookOf(int row, int dpi) const;

 private:
  std::vector<FolderRow> rows_;
  int current_ = -1;
};

}  // namespace tarnix
