// SPDX-License-Identifier: MIT
#include "core/window/folder_list_model.h"

#include <algorithm>
#include <utility>

#include "core/window/form_layout.h"

namespace tarnix {
namespace {

// The blank space before the root's picture, and between a picture and its
// caption, at 96 dots per inch.
constexpr int kPictureLeft96 = 2;
constexpr int kCaptionGap96 = 4;

}  // namespace

int FolderListModel::SetRows(std::vector<FolderRow> rows, bool highlightCurrent) {
  rows_ = std::move(rows);
  // The qualifier is needed: inside the class the plain name finds the member CurrentRow(), which
  // takes no rows and would only hand back the old index.
  current_ = tarnix::CurrentRow(rows_);
  return highlightCurrent ? current_ : -1;
}

std::string FolderListModel::FolderOf(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return rows_[static_cast<size_t>(row)].path;
}

int FolderListModel::TopRow(int visibleRows) const {
  if (current_ < 0) return 0;
  // With 10 rows, 4 visible and row 8 current, the top is min(8, 6) = 6; with row 3 current it is
  // 3. With fewer rows than fit, the difference goes negative and the outer max makes it 0.
  return std::max(0, std::min(current_, RowCount() - std::max(1, visibleRows)));
}

FolderRowLook FolderListModel::LookOf(int row, int dpi) const {
  const bool known = row >= 0 && row < RowCount();
  const int depth = known ? rows_[static_cast<size_t>(row)].depth : 0;
  FolderRowLook look;
  // At 96 dpi a row of depth 2 has its picture at 2 + 2 * 12 = 26 and its caption at 26 + 16 + 4 =
  // 46.
  look.pictureLeft = ScaledBy(kPictureLeft96, dpi, 96) + depth * ScaledBy(FolderIndent96, dpi, 96);
  look.textLeft =
      look.pictureLeft + ScaledBy(FolderPicture96, dpi, 96) + ScaledBy(kCaptionGap96, dpi, 96);
  look.open = known && rows_[static_cast<size_t>(row)].open;
  return look;
}

}  // namespace tarnix
