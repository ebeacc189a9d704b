// SPDX-License-Identifier: MIT
#include "win32/frames.h"

#include <windowsx.h>

#include <algorithm>

#include "win32/fonts.h"
#include "win32/window_class.h"

namespace tarnix::win32 {
namespace {

constexpr int kCaptionLeft = 8;

const auto kFace = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);

HINSTANCE InstanceOf(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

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
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right - 1, rect.top);
    SelectObject(dc, dark);
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left - 1, rect.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
    InflateRect(&rect, -1, -1);
  }
}

// WM_ERASEBKGND, WM_PAINT and WM_PRINTCLIENT of a control that paints its
// whole client area with `paint`: true, with the message's answer, for
// those; false for every other message.
template <typename Paint>
bool Painted(HWND window, UINT message, WPARAM wParam, Paint paint, LRESULT& answer) {
  switch (message) {
    case WM_ERASEBKGND:
      answer = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      paint(dc);
      EndPaint(window, &ps);
      answer = 0;
      return true;
    }
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(wParam));
      answer = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

FrameWindow::~FrameWindow() {
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void FrameWindow::Create(HWND parent, int id, const wchar_t* className, const wchar_t* text,
                         DWORD exStyle, DWORD style) {
  const HINSTANCE instance = InstanceOf(parent);
  RegisterFrameClasses(instance);
  CreateWindowExW(exStyle, className, text, style, 0, 0, 10, 10, parent, IdOf(id), instance, this);
}

void RegisterFrameClasses(HINSTANCE instance) {
  // A panel's bevels and caption depend on its size: it is painted whole
  // when it changes, as when a splitter is dragged.
  const UINT whole = CS_HREDRAW | CS_VREDRAW;
  RegisterWindowClass(instance, {Panel::ClassName, &Panel::Procedure, whole, IDC_ARROW, {}, kFace});
  RegisterWindowClass(instance,
                      {Splitter::ClassName, &Splitter::Procedure, 0, IDC_ARROW, {}, kFace});
  RegisterWindowClass(instance,
                      {InfoLabel::ClassName, &InfoLabel::Procedure, whole, IDC_ARROW, {}, kFace});
}

// --- Panel ---

Panel::Panel(HWND parent, int id, PanelKind kind, const std::wstring& caption) : kind_(kind) {
  Create(parent, id, ClassName, caption.c_str(), WS_EX_CONTROLPARENT,
         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

void Panel::SetFont(HFONT font, int dpi) {
  font_ = font;
  dpi_ = dpi;
  InvalidateRect(window_, nullptr, TRUE);
}

void Panel::Paint(HDC dc) const {
  RECT rect{};
  GetClientRect(window_, &rect);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const int line = std::max(1, MulDiv(1, dpi_, 96));
  switch (kind_) {
    case PanelKind::Lowered:
      Frame(dc, rect, shadow, light, line);
      Frame(dc, rect, shadow, light, line);
      break;
    case PanelKind::Raised:
      Frame(dc, rect, light, shadow, line);
      break;
    case PanelKind::GroupBox: {
      const HGDIOBJ font = font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT);
      const HGDIOBJ old = SelectObject(dc, font);
      const int height = HeightOf(font);
      // The etched frame: a lowered line with a raised one inside it.
      RECT frame{rect.left, rect.top + height / 2 - 1, rect.right, rect.bottom};
      Frame(dc, frame, shadow, light, line);
      Frame(dc, frame, light, shadow, line);
      wchar_t caption[256];
      const int length = GetWindowTextW(window_, caption, 256);
      if (length > 0) {
        RECT text{MulDiv(kCaptionLeft, dpi_, 96), 0, rect.right, height};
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

LRESULT CALLBACK Panel::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Panel* panel = AttachedObject<Panel>(window, message, lParam, &Panel::window_);
  if (panel == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (PassedToParent(message)) return SendMessageW(GetParent(window), message, wParam, lParam);
  LRESULT answer = 0;
  if (Painted(
          window, message, wParam, [panel](HDC dc) { panel->Paint(dc); }, answer)) {
    return answer;
  }
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// --- Splitter ---

Splitter::Splitter(HWND parent, int id, bool upright, COLORREF colour)
    : upright_(upright), colour_(colour) {
  Create(parent, id, ClassName, L"", 0, WS_CHILD | WS_VISIBLE);
}

LRESULT CALLBACK Splitter::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Splitter* bar = AttachedObject<Splitter>(window, message, lParam, &Splitter::window_);
  if (bar == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT answer = 0;
  const auto paint = [window, bar](HDC dc) {
    RECT rect;
    GetClientRect(window, &rect);
    HBRUSH brush = CreateSolidBrush(bar->colour_);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  if (Painted(window, message, wParam, paint, answer)) return answer;
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, bar->upright_ ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    case WM_LBUTTONDOWN: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &at);
      bar->dragging_ = true;
      bar->start_ = bar->Along(at);
      SetCapture(window);
      if (bar->pressed) bar->pressed();
      return 0;
    }
    case WM_MOUSEMOVE:
      if (bar->dragging_ && (wParam & MK_LBUTTON) != 0) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &at);
        if (bar->dragged) bar->dragged(bar->Along(at) - bar->start_);
      }
      return 0;
    case WM_LBUTTONUP:
      bar->dragging_ = false;
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      bar->dragging_ = false;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// --- InfoLabel ---

InfoLabel::InfoLabel(HWND parent, int id, COLORREF background, COLORREF text)
    : background_(background), text_(text) {
  Create(parent, id, ClassName, L"", 0, WS_CHILD | WS_VISIBLE);
}

void InfoLabel::SetFont(HFONT font) {
  font_ = font;
  InvalidateRect(window_, nullptr, TRUE);
}

void InfoLabel::SetText(const std::wstring& text) {
  if (GetText() == text) return;
  SetWindowTextW(window_, text.c_str());
  InvalidateRect(window_, nullptr, TRUE);
}

std::wstring InfoLabel::GetText() const {
  const int length = GetWindowTextLengthW(window_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window_, text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

void InfoLabel::Paint(HDC dc) const {
  RECT rect;
  GetClientRect(window_, &rect);
  HBRUSH brush = CreateSolidBrush(background_);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  const std::wstring text = GetText();
  if (text.empty()) return;
  const HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

LRESULT CALLBACK InfoLabel::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  InfoLabel* label = AttachedObject<InfoLabel>(window, message, lParam, &InfoLabel::window_);
  if (label == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT answer = 0;
  if (Painted(
          window, message, wParam, [label](HDC dc) { label->Paint(dc); }, answer)) {
    return answer;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tarnix::win32
