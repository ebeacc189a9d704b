// SPDX-License-Identifier: MIT
// The folder list: the root, every ancestor of the current folder, the
// current folder and its subfolders, one indented row each with a folder
// picture, in an owner-drawn list box. A double-click or Enter on a row asks
// to enter that folder; a single click or the arrow keys only highlight a
// row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/windows_lean.h"
#include "core/game/folder_list.h"
#include "core/window/folder_list_model.h"

#include <commctrl.h>

namespace tarnix::win32 {

class DirList final {
 public:
  DirList(HWND parent, int id, COLORREF background);
  ~DirList();
  DirList(const DirList&) = delete;
  DirList& operator=(const DirList&) = delete;

  HWND Handle() const { return window_; }

  // Replaces the rows; the current folder's row is highlighted when asked
  // and scrolled into sight.
  void SetRows(const std::vector<FolderRow>& rows, bool highlightCurrent);
  // The font of the captions, the folder pictures (the list does not own
  // either) and the dots per inch that rows and indents are scaled for.
  void SetLook(HFONT font, HIMAGELIST pictures, int dpi);

  // The row of the current folder, -1 for none.
  int CurrentRow() const { return model_.CurrentRow(); }
  // The highlighted row, -1 for none.
  int HighlightedRow() const;
  int RowHeight() const { return rowHeight_; }
  // The brush of the list box's empty area, for WM_CTLCOLORLISTBOX.
  HBRUSH BackgroundBrush() const { return brush_; }

  // What the top-level window passes on: the list box's WM_DRAWITEM and its
  // notifications (LBN_DBLCLK, LBN_SELCHANGE).
  void Draw(const DRAWITEMSTRUCT& item) const;
  void Notified(WORD code);

  // A row's folder (UTF-8) is to be entered.
  std::function<void(const std::string& folder)> entered;
  // The user highlighted a row or took the highlight away.
  std::function<void(bool highlighted)> highlightChanged;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self);
  void EnterHighlighted();

  HWND window_ = nullptr;
  FolderListModel model_;
  HBRUSH brush_;
  HFONT font_ = nullptr;
  HIMAGELIST pictures_ = nullptr;
  int rowHeight_ = FolderRowHeight96;
  int dpi_ = 96;
  bool filling_ = false;
};

}  // namespace tarnix::win32
