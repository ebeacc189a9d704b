// SPDX-License-Identifier: MIT
#include "win32/lines_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/form_layout.h"
#include "win32/wide.h"
#include "win32/window_services.h"

namespace tarnix::win32 {
namespace {

constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollInterval = 50;  // milliseconds
constexpr int kWheelDelta = 120;

bool ControlHeld() { return GetKeyState(VK_CONTROL) < 0; }

int ClampedInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void LinesView::Register(HINSTANCE instance) {
  WNDCLASSEXW type{};
  if (GetClassInfoExW(instance, ClassName, &type)) return;
  type.cbSize = sizeof type;
  type.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = &LinesView::Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  type.lpszClassName = ClassName;
  RegisterClassExW(&type);
}

LinesView::LinesView(HWND parent, int id) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  Register(instance);
  CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, L"",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL, 0, 0, 10, 10,
                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  UpdateScrollBars();
}

LinesView::~LinesView() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT CALLBACK LinesView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* view = static_cast<LinesView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    view->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  }
  auto* view = reinterpret_cast<LinesView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    view->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return view->Handle(message, wParam, lParam);
}

LRESULT LinesView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      Paint(dc, paint.rcPaint);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(window_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // painting covers every pixel
    case WM_SIZE:
      UpdateScrollBars();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    case WM_CHAR:
    case WM_UNICHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
      return 0;  // the text cannot be changed here
    case WM_COPY:
      Copy();
      return 0;
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_HSCROLL:
      OnScroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnMouseDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_ && (wParam & MK_LBUTTON) != 0) {
        ExtendDragTo({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        RECT client;
        GetClientRect(window_, &client);
        // Past an edge the view scrolls on while the button is held.
        if (PtInRect(&client, dragPoint_)) {
          KillTimer(window_, kAutoScrollTimer);
        } else {
          SetTimer(window_, kAutoScrollTimer, kAutoScrollInterval, nullptr);
        }
      }
      return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer) OnAutoScroll();
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        dragging_ = false;
        KillTimer(window_, kAutoScrollTimer);
        if (GetCapture() == window_) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      KillTimer(window_, kAutoScrollTimer);
      return 0;
    case WM_LBUTTONDBLCLK:
      SelectRunAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the view's top left corner.
        at = {0, 0};
        ClientToScreen(window_, &at);
      }
      ShowMenu(at);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == CopyCommand) Copy();
      if (LOWORD(wParam) == SelectAllCommand) SelectAll();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

COLORREF LinesView::MarkColour(CarriedKind kind) {
  const std::optional<uint32_t> colour = MarkColourOf(kind);
  if (!colour) return CLR_INVALID;
  return RGB(*colour >> 16, (*colour >> 8) & 0xFF, *colour & 0xFF);
}

void LinesView::SetMarks(const std::vector<CarriedKind>* marks) {
  marks_ = marks;
  Invalidate();
}

void LinesView::SetLines(const LineList* lines) {
  lines_ = lines;
  shown_ = lines_ == nullptr ? LinesSummary{} : Summarise(*lines_);
  anchor_ = cursor_ = {};
  top_ = 0;
  xOffset_ = 0;
  UpdateScrollBars();
  Invalidate();
}

void LinesView::Refresh() {
  const LinesSummary now = lines_ == nullptr ? LinesSummary{} : Summarise(*lines_);
  if (now != shown_) {
    anchor_ = cursor_ = {};
    dragging_ = false;
    if (window_ != nullptr) KillTimer(window_, kAutoScrollTimer);
    if (now.count != shown_.count) {
      top_ = 0;
      xOffset_ = 0;
    }
    shown_ = now;
  }
  UpdateScrollBars();
  Invalidate();
}

void LinesView::SetFont(HFONT font, int dpi) {
  font_ = font;
  margin_ = MulDiv(Margin96, dpi, 96);
  HDC dc = GetDC(window_);
  const HGDIOBJ old =
      SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SIZE cell{};
  GetTextExtentPoint32W(dc, L"M", 1, &cell);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  lineHeight_ = std::max<int>(1, metrics.tmHeight);
  charWidth_ = std::max<int>(1, cell.cx);
  UpdateScrollBars();
  Invalidate();
}

void LinesView::SetColours(COLORREF background, COLORREF text) {
  background_ = background;
  text_ = text;
  Invalidate();
}

size_t LinesView::LineCount() const { return lines_ == nullptr ? 0 : lines_->Count(); }

std::string_view LinesView::LineBytes(size_t line) const { return lines_->Get(line); }

TextPlace LinesView::SelectionStart() const {
  if (lines_ == nullptr) return {};
  return std::min(Clamped(*lines_, anchor_), Clamped(*lines_, cursor_));
}

TextPlace LinesView::SelectionEnd() const {
  if (lines_ == nullptr) return {};
  return std::max(Clamped(*lines_, anchor_), Clamped(*lines_, cursor_));
}

std::wstring LinesView::AllText() const {
  if (lines_ == nullptr) return {};
  return FromCp1251(TextBetween(*lines_, {}, EndOf(*lines_), "\n"));
}

std::wstring LinesView::SelectedText() const {
  if (lines_ == nullptr) return {};
  return FromCp1251(TextBetween(*lines_, anchor_, cursor_, "\r\n"));
}

void LinesView::SelectAll() {
  anchor_ = {};
  cursor_ = lines_ == nullptr ? TextPlace{} : EndOf(*lines_);
  Invalidate();
}

void LinesView::ClearSelection() {
  if (lines_ != nullptr) cursor_ = Clamped(*lines_, cursor_);
  anchor_ = cursor_;
  Invalidate();
}

void LinesView::Copy() const {
  if (!HasSelection()) return;
  const std::wstring text = SelectedText();
  if (text.empty()) return;
  PutOnClipboard(window_, text);
}

HMENU LinesView::CreateContextMenu() const {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | (HasSelection() ? MF_ENABLED : MF_GRAYED), CopyCommand,
              L"&Копировать\tCtrl+C");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (LineCount() > 0 ? MF_ENABLED : MF_GRAYED), SelectAllCommand,
              L"Выделить &всё\tCtrl+A");
  return menu;
}

void LinesView::ShowMenu(POINT screen) {
  HMENU menu = CreateContextMenu();
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                       screen.x, screen.y, 0, window_, nullptr));
  DestroyMenu(menu);
  if (chosen == CopyCommand) Copy();
  if (chosen == SelectAllCommand) SelectAll();
}

int LinesView::FullyVisibleRows() const {
  RECT client{};
  if (window_ != nullptr) GetClientRect(window_, &client);
  return std::max(1, (static_cast<int>(client.bottom) - margin_) / lineHeight_);
}

size_t LinesView::LargestTop() const {
  const auto rows = static_cast<size_t>(FullyVisibleRows());
  return shown_.count > rows ? shown_.count - rows : 0;
}

int LinesView::LargestOffset() const {
  RECT client{};
  if (window_ != nullptr) GetClientRect(window_, &client);
  const long long content = 2LL * margin_ + static_cast<long long>(shown_.widestCells) * charWidth_;
  return ClampedInt(std::max<long long>(0, content - client.right));
}

void LinesView::UpdateScrollBars() {
  if (window_ == nullptr) return;
  top_ = std::min(top_, LargestTop());
  xOffset_ = std::clamp(xOffset_, 0, LargestOffset());
  RECT client{};
  GetClientRect(window_, &client);

  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  vertical.nMin = 0;
  vertical.nMax = ClampedInt(static_cast<long long>(shown_.count) - 1);
  vertical.nPage = static_cast<UINT>(FullyVisibleRows());
  vertical.nPos = ClampedInt(static_cast<long long>(top_));
  SetScrollInfo(window_, SB_VERT, &vertical, TRUE);

  SCROLLINFO horizontal{};
  horizontal.cbSize = sizeof horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  horizontal.nMin = 0;
  horizontal.nMax =
      ClampedInt(2LL * margin_ + static_cast<long long>(shown_.widestCells) * charWidth_ - 1);
  horizontal.nPage = static_cast<UINT>(std::max<LONG>(0, client.right));
  horizontal.nPos = xOffset_;
  SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void LinesView::ScrollTo(long long top, long long offset) {
  const auto newTop =
      static_cast<size_t>(std::clamp<long long>(top, 0, static_cast<long long>(LargestTop())));
  const int newOffset = ClampedInt(std::clamp<long long>(offset, 0, LargestOffset()));
  if (newTop == top_ && newOffset == xOffset_) return;
  top_ = newTop;
  xOffset_ = newOffset;
  UpdateScrollBars();
  Invalidate();
}

void LinesView::OnScroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window_, bar, &info);
  const bool vertical = bar == SB_VERT;
  const long long now = vertical ? static_cast<long long>(top_) : xOffset_;
  const long long step = vertical ? 1 : charWidth_;
  const long long page = vertical ? FullyVisibleRows() : std::max<long long>(1, info.nPage);
  long long wanted = now;
  switch (request) {
    case SB_LINEUP:
      wanted = now - step;
      break;
    case SB_LINEDOWN:
      wanted = now + step;
      break;
    case SB_PAGEUP:
      wanted = now - page;
      break;
    case SB_PAGEDOWN:
      wanted = now + page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      wanted = info.nTrackPos;
      break;
    case SB_TOP:
      wanted = 0;
      break;
    case SB_BOTTOM:
      wanted = std::numeric_limits<int>::max();
      break;
    default:
      return;
  }
  if (vertical) {
    ScrollTo(wanted, xOffset_);
  } else {
    ScrollTo(static_cast<long long>(top_), wanted);
  }
}

void LinesView::OnWheel(short delta) {
  UINT perNotch = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
  wheelRest_ += delta;
  const int notches = wheelRest_ / kWheelDelta;
  wheelRest_ %= kWheelDelta;
  if (notches == 0) return;
  const long long lines = perNotch == WHEEL_PAGESCROLL ? static_cast<long long>(FullyVisibleRows())
                                                       : static_cast<long long>(perNotch);
  ScrollTo(static_cast<long long>(top_) - notches * lines, xOffset_);
}

void LinesView::OnKey(WPARAM key) {
  const bool control = ControlHeld();
  if (control && (key == 'C' || key == VK_INSERT)) {
    Copy();
    return;
  }
  if (control && key == 'A') {
    SelectAll();
    return;
  }
  const auto top = static_cast<long long>(top_);
  const long long rows = FullyVisibleRows();
  switch (key) {
    case VK_UP:
      ScrollTo(top - 1, xOffset_);
      break;
    case VK_DOWN:
      ScrollTo(top + 1, xOffset_);
      break;
    case VK_PRIOR:
      ScrollTo(top - rows, xOffset_);
      break;
    case VK_NEXT:
      ScrollTo(top + rows, xOffset_);
      break;
    case VK_LEFT:
      ScrollTo(top, static_cast<long long>(xOffset_) - charWidth_);
      break;
    case VK_RIGHT:
      ScrollTo(top, static_cast<long long>(xOffset_) + charWidth_);
      break;
    case VK_HOME:
      ScrollTo(control ? 0 : top, 0);
      break;
    case VK_END:
      if (control) {
        ScrollTo(static_cast<long long>(LargestTop()), xOffset_);
      } else {
        ScrollTo(top, LargestOffset());
      }
      break;
    default:
      break;  // nothing else does anything: the text cannot be changed here
  }
}

TextPlace LinesView::PlaceAt(POINT point) const {
  const size_t count = LineCount();
  if (count == 0) return {};
  const int offset = point.y - margin_;
  const int row = offset >= 0 ? offset / lineHeight_ : -((-offset + lineHeight_ - 1) / lineHeight_);
  const long long line = std::clamp<long long>(static_cast<long long>(top_) + row, 0,
                                               static_cast<long long>(count) - 1);
  const double cells = static_cast<double>(point.x + xOffset_ - margin_) / charWidth_;
  const std::string_view bytes = LineBytes(static_cast<size_t>(line));
  return {static_cast<size_t>(line), ColumnAtCells(bytes, cells, false)};
}

POINT LinesView::PointOf(TextPlace place) const {
  size_t cells = 0;
  if (lines_ != nullptr && LineCount() > 0) {
    place = Clamped(*lines_, place);
    cells = CellsOf(LineBytes(place.line).substr(0, place.column));
  }
  const long long row = static_cast<long long>(place.line) - static_cast<long long>(top_);
  const long long y = margin_ + row * lineHeight_ + lineHeight_ / 2;
  const long long x = margin_ + static_cast<long long>(cells) * charWidth_ - xOffset_;
  return {ClampedInt(x), ClampedInt(y)};
}

void LinesView::OnMouseDown(POINT point, bool extend) {
  SetFocus(window_);
  const TextPlace place = PlaceAt(point);
  if (!extend) anchor_ = place;
  cursor_ = place;
  dragging_ = true;
  dragPoint_ = point;
  SetCapture(window_);
  Invalidate();
}

void LinesView::ExtendDragTo(POINT point) {
  dragPoint_ = point;
  const TextPlace place = PlaceAt(point);
  if (place == cursor_) return;
  cursor_ = place;
  Invalidate();
}

void LinesView::OnAutoScroll() {
  if (!dragging_) {
    KillTimer(window_, kAutoScrollTimer);
    return;
  }
  RECT client;
  GetClientRect(window_, &client);
  long long top = static_cast<long long>(top_);
  long long offset = xOffset_;
  if (dragPoint_.y < client.top) --top;
  if (dragPoint_.y >= client.bottom) ++top;
  if (dragPoint_.x < client.left) offset -= charWidth_;
  if (dragPoint_.x >= client.right) offset += charWidth_;
  ScrollTo(top, offset);
  ExtendDragTo(dragPoint_);
}

void LinesView::SelectRunAt(POINT point) {
  dragging_ = false;
  if (GetCapture() == window_) ReleaseCapture();
  const TextPlace nearest = PlaceAt(point);
  anchor_ = cursor_ = nearest;
  if (LineCount() > 0) {
    const std::string_view bytes = LineBytes(nearest.line);
    if (!bytes.empty()) {
      const double cells = static_cast<double>(point.x + xOffset_ - margin_) / charWidth_;
      const auto [begin, end] = RunAround(bytes, ColumnAtCells(bytes, cells, true));
      anchor_ = {nearest.line, begin};
      cursor_ = {nearest.line, end};
    }
  }
  Invalidate();
}

void LinesView::Invalidate() const {
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void LinesView::Paint(HDC target, const RECT& area) const {
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right;
  const int height = client.bottom;
  if (width <= 0 || height <= 0) return;
  // Painted off screen first, so that scrolling does not flicker.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP canvas = CreateCompatibleBitmap(target, width, height);
  const HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  const HGDIOBJ oldFont =
      SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  HBRUSH background = CreateSolidBrush(background_);
  FillRect(dc, &client, background);
  DeleteObject(background);
  SetBkMode(dc, TRANSPARENT);

  const size_t count = LineCount();
  const size_t firstCell = static_cast<size_t>(std::max(0, (xOffset_ - margin_) / charWidth_));
  const size_t endCell =
      static_cast<size_t>(std::max(0, (xOffset_ + width - margin_) / charWidth_ + 2));
  const TextPlace start = SelectionStart();
  const TextPlace end = SelectionEnd();
  const bool selecting = start < end;
  const bool withMarks = marks_ != nullptr && marks_->size() == count;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  std::vector<INT> advances;

  for (size_t line = top_; line < count; ++line) {
    const long long top = margin_ + static_cast<long long>(line - top_) * lineHeight_;
    if (top >= height) break;
    const std::string_view bytes = LineBytes(line);
    const Text shown = ShownCells(bytes);
    const std::wstring slice =
        firstCell < shown.size()
            ? FromCp1251(std::string_view(shown).substr(firstCell, endCell - firstCell))
            : std::wstring();
    const int left =
        ClampedInt(margin_ + static_cast<long long>(firstCell) * charWidth_ - xOffset_);
    const int y = static_cast<int>(top);
    advances.assign(slice.size(), charWidth_);
    const auto draw = [&](COLORREF colour, const RECT* clip) {
      SetTextColor(dc, colour);
      ExtTextOutW(dc, left, y, clip != nullptr ? ETO_CLIPPED : 0, clip, slice.c_str(),
                  static_cast<UINT>(slice.size()), advances.empty() ? nullptr : advances.data());
    };
    draw(text_, nullptr);
    if (withMarks) {
      const COLORREF mark = MarkColour((*marks_)[line]);
      if (mark != CLR_INVALID) {
        const RECT gutter{1, y, margin_, y + lineHeight_};
        HBRUSH brush = CreateSolidBrush(mark);
        FillRect(dc, &gutter, brush);
        DeleteObject(brush);
      }
    }

    if (!selecting || line < start.line || line > end.line) continue;
    const size_t from = line == start.line ? CellsOf(bytes.substr(0, start.column)) : 0;
    // A selection that goes on past the line's end also covers its line break.
    const size_t to = line == end.line ? CellsOf(bytes.substr(0, end.column)) : shown.size() + 1;
    if (to <= from) continue;
    RECT marked{ClampedInt(margin_ + static_cast<long long>(from) * charWidth_ - xOffset_), y,
                ClampedInt(margin_ + static_cast<long long>(to) * charWidth_ - xOffset_),
                y + lineHeight_};
    HBRUSH brush = CreateSolidBrush(highlight);
    FillRect(dc, &marked, brush);
    DeleteObject(brush);
    draw(highlightText, &marked);
  }

  // A view with the focus shows it by a dotted frame.
  if (GetFocus() == window_) {
    SetTextColor(dc, text_);
    DrawFocusRect(dc, &client);
  }
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc, area.left,
         area.top, SRCCOPY);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(dc);
}

}  // namespace tarnix::win32
