// SPDX-License-Identifier: MIT
#include "win32/frames.h"

#include <windowsx.h>

#include <algorithm>

#include "win32/fonts.h"
#include "win32/window_class.h"

namespace tarnix::win32 {
namespace {

// Draws and serves the simple child windows. A control's constructor hands its class, styles and
// own address to Create, and Procedure finds the object again for later messages. Procedure sends
// painting to Paint, offers the rest to Answer and leaves what Answer declines to DefWindowProcW.
// The setters store a value and invalidate the window, so a change shows with the next paint.
constexpr int kCaptionLeft = 8;

// A window class takes a system colour's index plus one in place of a brush. This is no GDI object
// and must not be passed to DeleteObject.
const auto kFace = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
// A panel's bevels and caption, and the label's text, depend on its size:
// it is painted whole when it changes, as when a splitter is dragged.
constexpr UINT kWhole = CS_HREDRAW | CS_VREDRAW;

HINSTANCE InstanceOf(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

// CreateWindowExW takes a child's control id in its menu parameter; going through INT_PTR widens
// the int to pointer size first.
HMENU IdOf(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// Messages of children that the top-level window handles.
bool PassedToParent(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      return true;
    default:
      return false;
  }
}

// A frame of one line on each side: `topLeft` above and to the left,
// `bottomRight` below and to the right, `width` lines deep; the rectangle
// moves inward by the frame.
void Frame(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
  for (int i = 0; i < width; ++i) {
    HPEN light = CreatePen(PS_SOLID, 1, topLeft);
    HPEN dark = CreatePen(PS_SOLID, 1, bottomRight);
    const HGDIOBJ old = SelectObject(dc, light);
    // LineTo leaves out its end point. The light line therefore stops short of the top right
    // corner, where the dark one begins, and the last dark line runs to left - 1 so that the
    // bottom left pixel is drawn too.
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right - 1, rect.top);
    SelectObject(dc, dark);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left - 1, rect.bottom - 1);
    // A pen still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
    // The next turn draws one pixel further in: with a width of 2, a rectangle of 0,0,100,50 comes
    // back as 2,2,98,48.
    InflateRect(&rect, -1, -1);
  }
}

}  // namespace

FrameWindow::~FrameWindow() {
  if (window_ == nullptr) return;
  // The derived part of the object is already gone here, so a virtual call would no longer reach
  // the control's own Paint or Answer. The link to the object is cut before DestroyWindow sends
  // its messages.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void FrameWindow::Create(HWND parent, int id, WindowClass type, const wchar_t* text, DWORD exStyle,
                         DWORD style) {
  const HINSTANCE instance = InstanceOf(parent);
  // Whatever procedure the caller put in `type` is replaced, which is why the constructors pass
  // nullptr there.
  type.procedure = &FrameWindow::Procedure;
  RegisterWindowClass(instance, type);
  // Messages arrive before this call returns, so the object travels with it as the creation
  // parameter, and the control's fields must be set by then. The size of 10 by 10 is only a start
  // until the owner moves the control.
  CreateWindowExW(exStyle, type.name, text, style, 0, 0, 10, 10, parent, IdOf(id), instance,
                  static_cast<FrameWindow*>(this));
}

bool FrameWindow::Answer(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void FillArea(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

std::wstring WindowText(HWND window) {
  // The length does not count the closing null, so one more place is needed; the resize then cuts
  // to what was really copied. For "Abc" the buffer has 4 places and ends with 3.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

LRESULT CALLBACK FrameWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  FrameWindow* frame = AttachedObject<FrameWindow>(window, message, lParam, &FrameWindow::window_);
  if (frame == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painting covers every pixel
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(window, &client);
      PAINTSTRUCT paint;
      const bool printing = message == WM_PRINTCLIENT;
      // WM_PRINTCLIENT brings the sender's device context in wParam. BeginPaint and EndPaint
      // belong to WM_PAINT alone and must stay paired.
      HDC dc = printing ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &paint);
      frame->Paint(dc, client);
      if (!printing) EndPaint(window, &paint);
      return 0;
    }
    default:
      break;
  }
  if (LRESULT answer = 0; frame->Answer(message, wParam, lParam, answer)) return answer;
  return DefWindowProcW(window, message, wParam, lParam);
}

// --- Panel ---

Panel::Panel(HWND parent, int id, PanelKind kind, const std::wstring& caption) : kind_(kind) {
  // WS_EX_CONTROLPARENT lets Tab navigation enter the panel's children, and WS_CLIPCHILDREN keeps
  // the panel's painting off them.
  Create(parent, id, {ClassName, nullptr, kWhole, IDC_ARROW, {}, kFace}, caption.c_str(),
         WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

void Panel::SetFont(HFONT font, int dpi) {
  // Paint selects this handle each time, so the font must live until another is set.
  font_ = font;
  dpi_ = dpi;
  InvalidateRect(window_, nullptr, TRUE);
}

void Panel::Paint(HDC dc, const RECT& client) const {
  RECT rect = client;
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // MulDiv rounds to the nearest whole number: 96 gives 1, 144 gives 2. The lower bound keeps a
  // line visible below 48 dots per inch, where the result would be 0.
  const int line = std::max(1, MulDiv(1, dpi_, 96));
  switch (kind_) {
    case PanelKind::Lowered:
      Frame(dc, rect, shadow, light, line);
      // The first call has shrunk `rect`, so this bevel lies inside the other.
      Frame(dc, rect, shadow, light, line);
      break;
    case PanelKind::Raised:
      Frame(dc, rect, light, shadow, line);
      break;
    case PanelKind::GroupBox: {
      const HGDIOBJ font = font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT);
      const HGDIOBJ old = SelectObject(dc, font);
      // Sets the frame's top edge at half the caption's height: a height of 16 puts it at 7.
      const int height = HeightOf(font);
      // The etched frame: a lowered line with a raised one inside it.
      RECT frame{rect.left, rect.top + height / 2 - 1, rect.right, rect.bottom};
      Frame(dc, frame, shadow, light, line);
      Frame(dc, frame, light, shadow, line);
      wchar_t caption[256];
      const int length = GetWindowTextW(window_, caption, 256);
      if (length > 0) {
        RECT text{MulDiv(kCaptionLeft, dpi_, 96), 0, rect.right, height};
        // DT_CALCRECT only measures, fitting `text` to the caption. The fill then breaks the frame
        // line just behind the words before they are drawn.
        DrawTextW(dc, caption, length, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, caption, length, &text, DT_SINGLELINE | DT_NOPREFIX);
      }
      SelectObject(dc, old);
      break;
    }
  }
}

bool Panel::Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  if (PassedToParent(message)) {
    // Sent rather than posted, because the sender waits for the answer, such as the brush for
    // WM_CTLCOLORLISTBOX. With nested panels the message climbs one level at a time.
    answer = SendMessageW(GetParent(window_), message, wParam, lParam);
    return true;
  }
  if (message != WM_SETTEXT) return false;
  // The default handling stores the new caption, which Paint reads back from the window.
  answer = DefWindowProcW(window_, message, wParam, lParam);
  InvalidateRect(window_, nullptr, TRUE);
  return true;
}

// --- Splitter ---

Splitter::Splitter(HWND parent, int id, bool upright, COLORREF colour)
    : upright_(upright), colour_(colour) {
  Create(parent, id, {ClassName, nullptr, 0, IDC_ARROW, {}, kFace}, L"", 0, WS_CHILD | WS_VISIBLE);
}

void Splitter::Paint(HDC dc, const RECT& client) const { FillArea(dc, client, colour_); }

int Splitter::Along(LPARAM clientPoint) const {
  POINT at{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
  // Screen coordinates stay comparable even when the drag moves the bar itself. A press at screen
  // position 203 and a pointer now at 250 give 47, wherever the bar is by then.
  ClientToScreen(window_, &at);
  return upright_ ? at.x : at.y;
}

bool Splitter::Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  answer = 0;
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, upright_ ? IDC_SIZEWE : IDC_SIZENS));
      // TRUE ends the handling of the cursor, so the class's arrow does not replace the sizing
      // one.
      answer = TRUE;
      return true;
    case WM_LBUTTONDOWN:
      dragging_ = true;
      start_ = Along(lParam);
      // The capture keeps the moves coming once the pointer has left the thin bar.
      SetCapture(window_);
      if (pressed) pressed();
      return true;
    case WM_MOUSEMOVE:
      if (dragging_ && (wParam & MK_LBUTTON) != 0 && dragged) dragged(Along(lParam) - start_);
      return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      dragging_ = false;
      // ReleaseCapture sends WM_CAPTURECHANGED straight back into this method; `dragging_` is
      // already false then, and the message test prevents a second release.
      if (message == WM_LBUTTONUP && GetCapture() == window_) ReleaseCapture();
      return true;
    default:
      return false;
  }
}

// --- InfoLabel ---

InfoLabel::InfoLabel(HWND parent, int id, COLORREF background, COLORREF text)
    : background_(background), text_(text) {
  Create(parent, id, {ClassName, nullptr, kWhole, IDC_ARROW, {}, kFace}, L"", 0,
         WS_CHILD | WS_VISIBLE);
}

void InfoLabel::SetFont(HFONT font) {
  font_ = font;
  InvalidateRect(window_, nullptr, TRUE);
}

void InfoLabel::SetText(const std::wstring& text) {
  // Setting the same text again costs no repaint.
  if (GetText() == text) return;
  SetWindowTextW(window_, text.c_str());
  InvalidateRect(window_, nullptr, TRUE);
}

std::wstring InfoLabel::GetText() const { return WindowText(window_); }

void InfoLabel::Paint(HDC dc, const RECT& client) const {
  FillArea(dc, client, background_);
  RECT rect = client;
  const std::wstring text = GetText();
  if (text.empty()) return;
  const HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace tarnix::win32
