// SPDX-License-Identifier: MIT
#include "core/window/folder_list_model.h"

#include <algorithm>
#include <utility>

namespace tarnix {
namespace {

// The blank space before the root's picture, and between a picture and its
// caption, at 96 dots per inch.
constexpr int kPictureLeft96 = 2;
constexpr int kCaptionGap96 = 4;

// Rounded to the nearest pixel, as the windows scale their other sizes.
int Scaled(int pixels96, int dpi) { return (pixels96 * dpi + 48) / 96; }

}  // namespace

int FolderListModel::SetRows(std::vector<FolderRow> rows, bool highlightCurrent) {
  rows_ = std::move(rows);
  current_ = tarnix::CurrentRow(rows_);
  return highlightCurrent ? current_ : -1;
}

std::string FolderListModel::FolderOf(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return rows_[static_cast<size_t>(row)].path;
}

int FolderListModel::TopRow(int visibleRows) const {
  if (current_ < 0) return 0;
  return std::max(0, std::min(current_, RowCount() - std::max(1, visibleRows)));
}

FolderRowLook FolderListModel::LookOf(int row, int dpi) const {
  const bool known = row >= 0 && row < RowCount();
  const int depth = known ? rows_[static_cast<size_t>(row)].depth : 0;
  FolderRowLook look;
  look.pictureLeft = Scaled(kPictureLeft96, dpi) + depth * Scaled(FolderIndent96, dpi);
  look.textLeft = look.pictureLeft + Scaled(FolderPicture96, dpi) + Scaled(kCaptionGap96, dpi);
  look.open = known && rows_[static_cast<size_t>(row)].open;
  return look;
}

}  // namespace tarnix
