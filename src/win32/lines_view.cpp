// SPDX-License-Identifier: MIT
#include "win32/lines_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "win32/painting.h"
#include "win32/wide.h"
#include "win32/window_class.h"
#include "win32/window_services.h"

namespace tarnix::win32 {
namespace {

// Shows lines of text with a selection, marks and scroll bars, leaving the decisions to a model.
// Input messages become calls on the model, and the ListEffect each returns goes to Apply, which
// updates the scroll bars, repaints, copies, runs the scroll timer and tells assistive technology.
// Painting goes the other way: Paint asks the model for a plan of rows and marks and draws it off
// screen. The marks' tooltip is handled beside this path, by the pointer's hovering and leaving.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr int kTipWidth96 = 400;

// The nearest pixel, within the range of an int.
int Rounded(double x) {
  // Clamped before the cast, because converting a double outside the range of an int is undefined.
  // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return static_cast<int>(std::clamp<double>(std::round(x), std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

// The keys of the model and the scroll bars' requests that are steps.
constexpr std::pair<WPARAM, ListKey> kKeys[] = {
    {VK_UP, ListKey::Up},         {VK_DOWN, ListKey::Down}, {VK_PRIOR, ListKey::PageUp},
    {VK_NEXT, ListKey::PageDown}, {VK_LEFT, ListKey::Left}, {VK_RIGHT, ListKey::Right},
    {VK_HOME, ListKey::Home},     {VK_END, ListKey::End}};
// One table serves both bars, since SB_LINELEFT, SB_PAGELEFT and their like have the same values
// as the vertical names. Dragging the thumb is no step and is left to OnScroll.
constexpr std::pair<WORD, ListStep> kSteps[] = {
    {SB_LINEUP, ListStep::LineBack}, {SB_LINEDOWN, ListStep::LineOn},
    {SB_PAGEUP, ListStep::PageBack}, {SB_PAGEDOWN, ListStep::PageOn},
    {SB_TOP, ListStep::ToStart},     {SB_BOTTOM, ListStep::ToEnd}};

template <typename Key, typename Value, size_t N>
std::optional<Value> Find(const std::pair<Key, Value> (&table)[N], Key key) {
  for (const auto& [from, to] : table) {
    if (from == key) return to;
  }
  return std::nullopt;
}

// The key of the model that a key press is; none for a key that does
// nothing here (the text cannot be changed).
std::optional<ListKey> KeyOf(WPARAM key, bool control) {
  // A letter's virtual key code is its capital, with or without Shift. Other keys held with Ctrl
  // still go to the table, and OnKey passes the Ctrl state on to the model.
  if (control && (key == 'C' || key == VK_INSERT)) return ListKey::Copy;
  if (control && key == 'A') return ListKey::SelectAll;
  return Find(kKeys, key);
}

}  // namespace

LinesView::LinesView(HWND parent, int id, Language language) : language_(language) {
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click would count as
  // two presses.
  Create(parent, id, {ClassName, nullptr, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_IBEAM}, L"",
         WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL);
  OnSize();
}

bool LinesView::Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  answer = 0;
  // The mouse comes first, then the messages below, then the tooltip and accessibility ones; what
  // none of them takes goes back to FrameWindow::Procedure for the default handling.
  if (OnMouse(message, wParam, lParam)) return true;
  switch (message) {
    case WM_SIZE:
      OnSize();
      return true;
    case WM_GETDLGCODE:
      // Without this, dialog navigation would use the arrow keys to move between controls. Tab is
      // not asked for, so it still leaves the view.
      answer = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return true;
    case WM_KEYDOWN:
      OnKey(wParam);
      return true;
    case WM_CHAR:
    case WM_UNICHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
      return true;  // the text cannot be changed here
    case WM_COPY:
      Apply(model_.Run(ListCommand::Copy));
      return true;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return true;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer) Apply(model_.AutoScrollTick());
      return true;
    case WM_CONTEXTMENU:
      ShowMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return true;
    case WM_COMMAND:
      RunMenuCommand(LOWORD(wParam));
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus ring is drawn only while the view has the focus, so both gaining and losing it
      // need a repaint.
      InvalidateRect(window_, nullptr, FALSE);
      if (message == WM_SETFOCUS) AnnounceFocus();
      return true;
    default:
      return OnTipOrReader(message, wParam, lParam, answer);
  }
}

bool LinesView::OnTipOrReader(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  answer = 0;
  switch (message) {
    case WM_GETOBJECT:
      // Compared as a 32-bit LONG because OBJID_CLIENT is negative and a 64-bit lParam may carry
      // it without its sign extended.
      if (static_cast<LONG>(lParam) != OBJID_CLIENT) return false;
      // Made at the first request and kept until WM_DESTROY, so a view that nothing reads never
      // makes one.
      if (accessibility_ == nullptr) accessibility_ = std::make_unique<LinesAccessibility>(*this);
      answer = accessibility_->Answer(wParam);
      return true;
    case WM_MOUSEHOVER:
      ShowMarkTip({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return true;
    case WM_MOUSELEAVE:
      HideMarkTip();
      tipLine_.reset();
      return true;
    case WM_DESTROY:
      if (tooltip_ != nullptr && IsWindow(tooltip_)) DestroyWindow(tooltip_);
      tooltip_ = nullptr;
      accessibility_.reset();  // what assistive technology still holds answers no more
      return true;
    default:
      return false;
  }
}

bool LinesView::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The signed macros matter: with the mouse captured, a point above or left of the view is
  // negative. For WM_MOUSEWHEEL these would be screen coordinates, and that case does not use
  // them.
  const ListPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus(window_);
      // Keeps moves and the release coming here when a selection is dragged beyond the window's
      // edge.
      SetCapture(window_);
      Apply(model_.Press(at, (wParam & MK_SHIFT) != 0));
      return true;
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) != 0) Apply(model_.Move(at));
      if (tooltip_ != nullptr && model_.LineAt(at) != tipLine_) {
        // Onto another line: its tooltip once the pointer rests there.
        HideMarkTip();
        tipLine_ = model_.LineAt(at);
        // A tracking request is spent once it has reported, so each change of line asks anew.
        // Without TME_LEAVE the tooltip would stay up after the pointer has left.
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, window_, HOVER_DEFAULT};
        TrackMouseEvent(&track);
      }
      return true;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      Apply(message == WM_LBUTTONUP ? model_.Release() : model_.DoubleClick(at));
      // ReleaseCapture sends WM_CAPTURECHANGED, which calls the model's Release again. One letting
      // go of the button thus reaches the model twice, and Release has to bear that.
      if (GetCapture() == window_) ReleaseCapture();
      return true;
    case WM_CAPTURECHANGED:
      Apply(model_.Release());
      return true;
    case WM_MOUSEWHEEL: {
      // Stays at 3 lines if the system's setting cannot be read.
      UINT perNotch = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
      // The setting for a whole page per notch is a marker, not a count; the model gets 0 for it.
      const int lines = perNotch == WHEEL_PAGESCROLL ? 0 : static_cast<int>(perNotch);
      Apply(model_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam), lines));
      return true;
    }
    default:
      return false;
  }
}

void LinesView::OnKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (const std::optional<ListKey> listKey = KeyOf(key, control)) {
    Apply(model_.Key(*listKey, control));
  }
}

void LinesView::OnScroll(int bar, WORD request) {
  const ListBar which = bar == SB_VERT ? ListBar::Vertical : ListBar::Horizontal;
  if (const std::optional<ListStep> step = Find(kSteps, request)) {
    Apply(model_.Scroll(which, *step));
    return;
  }
  // Other requests, such as SB_ENDSCROLL, change nothing.
  if (request != SB_THUMBTRACK && request != SB_THUMBPOSITION) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // The message itself carries only 16 bits of the thumb's position, where 70000 would arrive as
  // 4464. SIF_TRACKPOS gives the full value during the drag.
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(window_, bar, &info);
  Apply(model_.ThumbTo(which, info.nTrackPos));
}

void LinesView::OnSize() {
  RECT client{};
  if (window_ != nullptr) GetClientRect(window_, &client);
  // Starts from the model's present metrics so that the font's measures survive; SetFont does the
  // same and leaves the size alone.
  ListMetrics metrics = model_.Metrics();
  metrics.width = client.right;
  metrics.height = client.bottom;
  Apply(model_.SetMetrics(metrics));
}

void LinesView::SetFont(HFONT font, int dpi) {
  font_ = font;
  HDC dc = GetDC(window_);
  // The fallback must be the same font as in Paint, or the cells measured here would not fit the
  // text drawn there.
  const HGDIOBJ old =
      SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRICW text{};
  GetTextMetricsW(dc, &text);
  SIZE cell{};
  // The width of one "M" stands for every character's cell; PaintRow forces that advance on the
  // text.
  GetTextExtentPoint32W(dc, L"M", 1, &cell);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  ListMetrics metrics = model_.Metrics();
  metrics.charWidth = cell.cx;
  metrics.lineHeight = text.tmHeight;
  metrics.dpi = dpi;
  Apply(model_.SetMetrics(metrics));
}

void LinesView::SetMarks(const std::vector<CarriedKind>* marks) {
  Apply(model_.SetMarks(marks));
  // The tooltip is made once, with the first marks given, and stays when they are taken away
  // again.
  if (marks == nullptr || tooltip_ != nullptr || window_ == nullptr) return;
  tooltip_ = MakeTooltips(window_);
  SendTool(tooltip_, TTM_ADDTOOLW, window_, MarkTool, tipText_.data(), TTF_TRACK | TTF_ABSOLUTE);
  // A maximum width also lets the tooltip break its text into lines. It is scaled for the model's
  // dots per inch at this moment: 400 pixels at 96, 600 at 144.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTipWidth96, model_.Metrics().dpi, 96));
}

std::wstring LinesView::MarkTipAt(POINT point) const {
  return FromUtf8(model_.MarkTipAt({point.x, point.y}, language_));
}

void LinesView::ShowMarkTip(POINT at) {
  if (tooltip_ == nullptr) return;
  tipText_ = MarkTipAt(at);
  // With nothing to say the tooltip stays hidden, as OnMouse hid it on the change of line.
  if (tipText_.empty()) return;
  SendTool(tooltip_, TTM_UPDATETIPTEXTW, window_, MarkTool, tipText_.data());
  // Below the pointer, clear of its arrow.
  POINT screen{at.x, at.y + LineHeight()};
  ClientToScreen(window_, &screen);
  SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y));
  SendTool(tooltip_, TTM_TRACKACTIVATE, window_, MarkTool, nullptr, 0, TRUE);
}

void LinesView::HideMarkTip() {
  if (tooltip_ == nullptr) return;
  SendTool(tooltip_, TTM_TRACKACTIVATE, window_, MarkTool, nullptr, 0, FALSE);
}

// The lines are bytes in code page 1251, unlike the tooltip and menu texts, which are UTF-8.
std::wstring LinesView::AllText() const { return FromCp1251(model_.AllText()); }

std::wstring LinesView::SelectedText() const { return FromCp1251(model_.SelectedText()); }

HMENU LinesView::CreateContextMenu() const {
  // The caller owns the menu and must destroy it, as ShowMenu does.
  HMENU menu = CreatePopupMenu();
  for (const ListMenuItem& item : model_.Menu()) {
    const bool copying = item.command == ListCommand::Copy;
    if (!copying) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // A menu names an item's keys after a tab.
    const std::wstring text = FromUtf8(Say(item.text, language_)) + L"\t" + FromUtf8(item.keys);
    // Ids start at 1 because TrackPopupMenu returns 0 when nothing was chosen; RunMenuCommand
    // takes the 1 off again.
    AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                1 + static_cast<UINT>(item.command), text.c_str());
  }
  return menu;
}

void LinesView::ShowMenu(POINT screen) {
  if (screen.x == -1 && screen.y == -1) {  // from the keyboard: at the view's top left corner
    screen = {0, 0};
    ClientToScreen(window_, &screen);
  }
  HMENU menu = CreateContextMenu();
  // TPM_RETURNCMD hands the choice back and TPM_NONOTIFY keeps the menu from sending
  // notifications, so the command runs once, through the call below.
  const auto chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                       screen.x, screen.y, 0, window_, nullptr));
  DestroyMenu(menu);
  RunMenuCommand(chosen);
}

void LinesView::RunMenuCommand(UINT id) {
  if (id == CopyCommand || id == SelectAllCommand) {
    Apply(model_.Run(static_cast<ListCommand>(id - 1)));
  }
}

POINT LinesView::PointOf(TextPlace place) const {
  const ListPoint point = model_.PointOf(place);
  return {point.x, point.y};
}

void LinesView::Apply(const ListEffect& effect) {
  // Without a window the model has still taken the change; only its visible effects are dropped.
  if (window_ == nullptr) return;
  if (effect.scrollBars) {
    UpdateScrollBars();
    HideMarkTip();  // the lines moved under the pointer
  }
  // New scroll positions move the rows, so they need a repaint even if the model did not ask for
  // one. No erasing is requested, as Paint covers the whole area.
  if (effect.repaint || effect.scrollBars) InvalidateRect(window_, nullptr, FALSE);
  if (effect.copy) PutOnClipboard(window_, SelectedText());
  if (effect.autoScroll == ListEffect::Timer::Start) {
    // Setting a timer with an id already in use replaces it, so repeated starts never add a second
    // one.
    SetTimer(window_, kAutoScrollTimer, AutoScrollMilliseconds, nullptr);
  }
  if (effect.autoScroll == ListEffect::Timer::Stop) KillTimer(window_, kAutoScrollTimer);
  if (effect.lines) NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
  if (effect.selection) {
    NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, window_, OBJID_CLIENT, CHILDID_SELF);
    if (GetFocus() == window_) AnnounceFocus();
  }
}

void LinesView::AnnounceFocus() const {
  const LONG child =
      model_.RowCount() > 0 ? static_cast<LONG>(model_.Cursor().line) + 1 : CHILDID_SELF;
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, child);
}

void LinesView::UpdateScrollBars() {
  for (const auto& [bar, which] :
       {std::pair{SB_VERT, ListBar::Vertical}, std::pair{SB_HORZ, ListBar::Horizontal}}) {
    const ListBarState state = model_.BarState(which);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys a bar that is not needed instead of hiding it. Hiding would change
    // the client area and bring a WM_SIZE in the middle of the update.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = state.total - 1;  // the range ends at its last place
    // The page also limits the thumb: with a total of 100 and a page of 20, the last position is
    // 80.
    info.nPage = static_cast<UINT>(state.page);
    info.nPos = state.position;
    SetScrollInfo(window_, bar, &info, TRUE);
  }
}

void LinesView::Paint(HDC target, const RECT& client) const {
  if (client.right <= 0 || client.bottom <= 0) return;
  // Painted off screen first, so that scrolling does not flicker.
  HDC dc = CreateCompatibleDC(target);
  // Made to match `target`, not `dc`: a new memory context holds a one-pixel monochrome bitmap,
  // and a canvas made to match that would have no colours.
  HBITMAP canvas = CreateCompatibleBitmap(target, client.right, client.bottom);
  const HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  const HGDIOBJ oldFont =
      SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
  FillArea(dc, client, ColourOf(ListsColour));
  SetBkMode(dc, TRANSPARENT);
  const ListPaintPlan plan = model_.PaintPlan(0, client.bottom);
  // The clip keeps rows scrolled sideways out of the strip left of the text. It is lifted before
  // the marks are drawn, so they may use that strip.
  SaveDC(dc);
  if (plan.textLeft > 0) IntersectClipRect(dc, plan.textLeft, 0, client.right, client.bottom);
  for (const ListRow& row : plan.rows) PaintRow(dc, row);
  RestoreDC(dc, -1);
  for (const ListMarkShape& mark : plan.marks) PaintMark(dc, mark);
  if (GetFocus() == window_) PaintFocusRing(dc, client, model_.Metrics().dpi);
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // The old font and bitmap go back first, because a bitmap cannot be deleted while selected. The
  // view's font is not deleted here.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(dc);
}

void LinesView::PaintRow(HDC dc, const ListRow& row) const {
  const ListMetrics& metrics = model_.Metrics();
  const std::wstring cells = FromCp1251(row.cells);
  // Every character keeps its cell, so that columns line up with the bytes.
  const std::vector<INT> advances(cells.size(), static_cast<INT>(metrics.charWidth));
  const auto draw = [&](COLORREF colour, const RECT* clip) {
    SetTextColor(dc, colour);
    ExtTextOutW(dc, Rounded(row.left), row.top, clip != nullptr ? ETO_CLIPPED : 0, clip,
                cells.c_str(), static_cast<UINT>(cells.size()),
                advances.empty() ? nullptr : advances.data());
  };
  // The whole row is drawn in the plain colour first. The selected part is then filled and the
  // same text drawn again from the same origin, clipped to it, so a glyph crossing the edge
  // changes colour exactly there. With cells 8 wide and the row at 0, selecting the third to fifth
  // cells marks pixels 16 to 40.
  draw(ColourOf(ListsTextColour), nullptr);
  const int bottom = row.top + metrics.lineHeight;
  if (row.selectedRight <= row.selectedLeft) return;
  const RECT marked{Rounded(row.selectedLeft), row.top, Rounded(row.selectedRight), bottom};
  FillArea(dc, marked, GetSysColor(COLOR_HIGHLIGHT));
  draw(GetSysColor(COLOR_HIGHLIGHTTEXT), &marked);
}

void LinesView::PaintMark(HDC dc, const ListMarkShape& mark) const {
  std::vector<POINT> outline;
  for (const MarkPoint& point : mark.outline) {
    outline.push_back({Rounded(point.x), Rounded(point.y)});
  }
  const COLORREF colour = ColourOf(mark.colour);
  // Polygon fills inside its outline and draws the edge with the pen, so pen and brush share the
  // colour to give one solid shape. It also closes the figure from the last point to the first.
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  Polygon(dc, outline.data(), static_cast<int>(outline.size()));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace tarnix::win32
