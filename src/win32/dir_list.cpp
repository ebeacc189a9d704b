// SPDX-License-Identifier: MIT
#include "win32/dir_list.h"

#include <algorithm>

#include "core/window/form_layout.h"
#include "win32/lines_view.h"
#include "win32/painting.h"
#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

// Wraps an owner-drawn list box of folder rows. The model keeps the rows and decides their look
// and the first row shown, while the list box keeps the selection, so SetRows fills both in the
// same order and a row number means the same in each. The owner passes drawing requests to Draw
// and notification codes to Notified; keys, focus changes and painting arrive in the subclass
// procedure. A double click and Enter both end in EnterHighlighted, which hands the folder to the
// entered callback.
constexpr UINT_PTR kSubclassId = 1;
constexpr int kFolderOpen = 0;
constexpr int kFolderClosed = 1;

}  // namespace

DirList::DirList(HWND parent, int id, COLORREF background) : brush_(CreateSolidBrush(background)) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  window_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                                LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            instance, nullptr);
  // The window keeps this address, so the object must stay where it is until the subclass is
  // removed.
  SetWindowSubclass(window_, &DirList::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(window_, LB_SETITEMHEIGHT, 0, rowHeight_);
}

DirList::~DirList() {
  // window_ is null when the window was destroyed earlier, for instance with its parent. Otherwise
  // the subclass goes first, so that the messages of the destruction don't reach an object that is
  // itself ending.
  if (window_ != nullptr) {
    RemoveWindowSubclass(window_, &DirList::Subclass, kSubclassId);
    DestroyWindow(window_);
  }
  DeleteObject(brush_);
}

void DirList::SetLook(HFONT font, HIMAGELIST pictures, int dpi) {
  // The font and the pictures are borrowed: they aren't freed here and must stay valid while the
  // list draws with them.
  font_ = font;
  pictures_ = pictures;
  dpi_ = dpi;
  // Scales from 96 dpi with rounding; a height of 20 would become 30 at 144 dpi.
  rowHeight_ = MulDiv(FolderRowHeight96, dpi, 96);
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(window_, LB_SETITEMHEIGHT, 0, rowHeight_);
  InvalidateRect(window_, nullptr, TRUE);
}

void DirList::SetRows(const std::vector<FolderRow>& rows, bool highlightCurrent) {
  // While this is set Notified ignores the list box, so refilling isn't taken for a choice of the
  // user.
  filling_ = true;
  SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(window_, LB_RESETCONTENT, 0, 0);
  const int highlighted = model_.SetRows(rows, highlightCurrent);
  for (const FolderRow& row : rows) {
    const std::wstring caption = FromUtf8(row.caption);
    SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
  }
  // An index of -1 clears the selection.
  SendMessageW(window_, LB_SETCURSEL, static_cast<WPARAM>(highlighted), 0);
  if (const int current = CurrentRow(); current >= 0) {
    SendMessageW(window_, LB_SETCARETINDEX, static_cast<WPARAM>(current), FALSE);
    RECT client{};
    GetClientRect(window_, &client);
    // Only whole rows count: a client area 105 high with rows of 20 holds 5. The lower bound of 1
    // prevents a division by zero.
    const int top = model_.TopRow(static_cast<int>(client.bottom) / std::max(1, rowHeight_));
    SendMessageW(window_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  }
  SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  // Nothing was painted while redrawing was off, so the whole list has to be painted now.
  InvalidateRect(window_, nullptr, TRUE);
  filling_ = false;
}

int DirList::HighlightedRow() const {
  const auto selected = static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0));
  return selected == LB_ERR ? -1 : selected;
}

void DirList::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HBRUSH fill = selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : brush_;
  FillRect(dc, &rect, fill);
  const int row = static_cast<int>(item.itemID);
  // An empty list box asks for item -1 when it has the focus. Such a request gets the background
  // and the ring, but no row is looked up.
  if (row >= 0 && row < model_.RowCount()) {
    const FolderRowLook look = model_.LookOf(row, dpi_);
    if (pictures_ != nullptr) {
      // Centres the picture: one 16 high in a row of 20 starts 2 below the row's top.
      const int y = rect.top + (rect.bottom - rect.top - MulDiv(FolderPicture96, dpi_, 96)) / 2;
      ImageList_Draw(pictures_, look.open ? kFolderOpen : kFolderClosed, dc,
                     rect.left + look.pictureLeft, y, ILD_TRANSPARENT);
    }
    const std::wstring caption = FromUtf8(model_.Rows()[static_cast<size_t>(row)].caption);
    const HGDIOBJ old =
        SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{rect.left + look.textLeft, rect.top, rect.right, rect.bottom};
    // DT_NOPREFIX keeps an ampersand in a folder's name visible instead of underlining the letter
    // after it.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
  }
  // With the focus the list shows the ring around its rows, and a frame
  // around the row the arrow keys move from. The ring is painted here as
  // far as the row reaches, for a row the list box paints alone, and after
  // each WM_PAINT over the rest.
  if (GetFocus() != item.hwndItem) return;
  if ((item.itemState & ODS_FOCUS) != 0) {
    HBRUSH frame = CreateSolidBrush(ColourOf(FocusRingColour));
    FrameRect(dc, &rect, frame);
    DeleteObject(frame);
  }
  RECT client{};
  GetClientRect(item.hwndItem, &client);
  const int saved = SaveDC(dc);
  // The ring is computed for the whole client area; the clip confines it to this row, and
  // RestoreDC lifts the clip for the next item drawn with the same context.
  IntersectClipRect(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
  PaintFocusRing(dc, client, dpi_);
  RestoreDC(dc, saved);
}

void DirList::Notified(WORD code) {
  if (filling_) return;
  if (code == LBN_DBLCLK) {
    EnterHighlighted();
  } else if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) {
    if (highlightChanged) highlightChanged(HighlightedRow() >= 0);
  }
}

void DirList::EnterHighlighted() {
  const int row = HighlightedRow();
  if (row < 0 || !entered) return;
  // The rows are replaced while the folder is entered: the path is copied.
  const std::string folder = model_.FolderOf(row);
  entered(folder);
}

LRESULT CALLBACK DirList::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR self) {
  auto* list = reinterpret_cast<DirList*>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter belongs to the list, not to the window's default button.
      if (lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
          reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
        // Claimed for the Enter key alone, so Tab and the other dialog keys keep working as usual.
        return DLGC_WANTALLKEYS;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        list->EnterHighlighted();
        return 0;
      }
      break;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // The list box paints first, because its rows would otherwise cover the ring.
      const LRESULT painted = DefSubclassProc(window, message, wParam, lParam);
      if (GetFocus() == window) {
        RECT client{};
        GetClientRect(window, &client);
        const bool printing = message == WM_PRINTCLIENT;
        // WM_PRINTCLIENT brings its context in wParam. After WM_PAINT the list box has ended its
        // own painting, so a fresh context is fetched, and only that one is released.
        HDC dc = printing ? reinterpret_cast<HDC>(wParam) : GetDC(window);
        PaintFocusRing(dc, client, list->dpi_);
        if (!printing) ReleaseDC(window, dc);
      }
      return painted;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
      // The ring and the row's frame depend on the focus, so the whole list is repainted when it
      // comes or goes.
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &DirList::Subclass, kSubclassId);
      // Tells the destructor that the window is already gone and must not be destroyed again.
      list->window_ = nullptr;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tarnix::win32
