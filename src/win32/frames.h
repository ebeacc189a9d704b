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

namespace tarnix::win32 {

// Registers the window classes of this file once per process.
void RegisterFrameClasses(HINSTANCE instance);

// The window of one of the controls below: made by its object's constructor
// and destroyed with the object, which its window procedure finds through
// AttachedObject (win32/window_class.h).
class FrameWindow {
 public:
  HWND Handle() const { return window_; }

 protected:
  FrameWindow() = default;
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  // Makes the window, a child of `parent` with the control id `id`.
  void Create(HWND parent, int id, const wchar_t* className, const wchar_t* text, DWORD exStyle,
              DWORD style);
  HWND window_ = nullptr;
};

enum class PanelKind {
  GroupBox,  // an etched frame through the middle of its caption
  Lowered,   // a lowered inner and outer bevel
  Raised,    // a raised outer bevel
};

class Panel final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixPanel";
  // The window procedure of the class.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Panel(HWND parent, int id, PanelKind kind, const std::wstring& caption);
  // The caption's font and the dots per inch that the borders are scaled
  // for; the panel does not own the font.
  void SetFont(HFONT font, int dpi);

 private:
  void Paint(HDC dc) const;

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
  // The window procedure of the class.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Splitter(HWND parent, int id, bool upright, COLORREF colour);

  std::function<void()> pressed;
  std::function<void(int moved)> dragged;

 private:
  int Along(POINT screen) const { return upright_ ? screen.x : screen.y; }

  bool upright_;
  COLORREF colour_;
  bool dragging_ = false;
  int start_ = 0;
};

// A one-line label on a background of its own; its text is the window text.
class InfoLabel final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixLabel";
  // The window procedure of the class.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  InfoLabel(HWND parent, int id, COLORREF background, COLORREF text);
  // The label does not own the font.
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }
  void SetText(const std::wstring& text);
  std::wstring GetText() const;

 private:
  void Paint(HDC dc) const;

  COLORREF background_;
  COLORREF text_;
  HFONT font_ = nullptr;
};

}  // namespace tarnix::win32
