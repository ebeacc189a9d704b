// SPDX-License-Identifier: MIT
// The window's own simple controls: panels with bevels, group boxes with an
// etched frame and a caption, splitter bars and the info line. Each is a
// child window whose C++ object lives as long as its owner keeps it; the
// containers pass the notifications of their children (WM_COMMAND,
// WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*) on to their own
// parent, so that the top-level window gets them all.
#pragma once

#include <functional>
#include <string>

#include "core/base/windows_lean.h"
#include "win32/window_class.h"

namespace tarnix::win32 {

// The window of one of the program's own controls: made by its object's
// constructor and destroyed with the object, which the one window procedure
// of every such class finds through AttachedObject (win32/window_class.h).
// The control paints its whole client area; WM_ERASEBKGND does nothing.
class FrameWindow {
 public:
  HWND Handle() const { return window_; }

 protected:
  FrameWindow() = default;
  virtual ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  // Makes the window, a child of `parent` with the control id `id`, of the
  // class `type` (registered once per process; its procedure is the one
  // below). Called last in the control's constructor.
  void Create(HWND parent, int id, WindowClass type, const wchar_t* text, DWORD exStyle,
              DWORD style);
  // Paints the whole client area `client` into `dc`, for WM_PAINT (whose
  // device context keeps to the part to be painted) and WM_PRINTCLIENT.
  virtual void Paint(HDC dc, const RECT& client) const = 0;
  // Any other message: true, with its answer, for one the control answers
  // itself; the rest go to DefWindowProcW.
  virtual bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);

  HWND window_ = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Fills `area` with a solid colour.
void FillArea(HDC dc, const RECT& area, COLORREF colour);
// The window text of `window`; empty for a window without one.
std::wstring WindowText(HWND window);

enum class PanelKind {
  GroupBox,  // an etched frame through the middle of its caption
  Lowered,   // a lowered inner and outer bevel
  Raised,    // a raised outer bevel
};

class Panel final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixPanel";

  Panel(HWND parent, int id, PanelKind kind, const std::wstring& caption);
  // The caption's font and the dots per inch that the borders are scaled
  // for; the panel does not own the font.
  void SetFont(HFONT font, int dpi);

 private:
  void Paint(HDC dc, const RECT& client) const override;
  bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;

  PanelKind kind_;
  HFONT font_ = nullptr;
  int dpi_ = 96;
};

// A thin bar whose drag changes the size of a neighbour. While the left
// button is held after a press on the bar, `dragged` is told how far the
// pointer has moved since the press, in pixels along the bar's axis
// (sideways for an upright bar); `pressed` is told when the press starts.
class Splitter final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixSplitter";

  Splitter(HWND parent, int id, bool upright, COLORREF colour);

  std::function<void()> pressed;
  std::function<void(int moved)> dragged;

 private:
  void Paint(HDC dc, const RECT& client) const override;
  bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
  // How far along the bar's axis a point of its client area is on the screen.
  int Along(LPARAM clientPoint) const;

  bool upright_;
  COLORREF colour_;
  bool dragging_ = false;
  int start_ = 0;
};

// A one-line label on a background of its own; its text is the window text.
class InfoLabel final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixLabel";

  InfoLabel(HWND parent, int id, COLORREF background, COLORREF text);
  // The label does not own the font.
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }
  void SetText(const std::wstring& text);
  std::wstring GetText() const;

 private:
  void Paint(HDC dc, const RECT& client) const override;

  COLORREF background_;
  COLORREF text_;
  HFONT font_ = nullptr;
};

}  // namespace tarnix::win32
