// SPDX-License-Identifier: MIT
// A read-only, scrollable view of a LineList in code page 1251, for Memo1
// and Memo2: a virtual list that reads the list where it lives and converts
// and paints only the lines in sight, so a list of any length costs nothing
// more to show than a short one. Text is selected with the mouse (drag,
// shift+click, double-click on a word) or as a whole (Ctrl+A, the menu) and
// copied as CR LF text (Ctrl+C, Ctrl+Insert, the menu); nothing edits it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/carry_over.h"
#include "core/linelist.h"
#include "core/text_grid.h"
#include "core/windows_lean.h"

namespace tarnix::win32 {

class LinesView final {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixLines";
  // The commands of the view's menu, sent to it as WM_COMMAND.
  static constexpr UINT CopyCommand = 1;
  static constexpr UINT SelectAllCommand = 2;
  // Blank space around the text at 96 dots per inch.
  static constexpr int Margin96 = 4;

  // Registers the window class once per process.
  static void Register(HINSTANCE instance);

  // Creates the view as a child of `parent`, with a sunken border and both
  // scroll bars, which stay shown even when there is nothing to scroll.
  LinesView(HWND parent, int id);
  ~LinesView();
  LinesView(const LinesView&) = delete;
  LinesView& operator=(const LinesView&) = delete;

  HWND Handle() const { return window_; }

  // Shows `lines`, which its owner keeps alive while the view shows it; the
  // view never copies it. nullptr shows nothing. Starts at the first line
  // with nothing selected.
  void SetLines(const LineList* lines);
  // To be called after the shown list may have changed: one pass over the
  // list tells whether anything changed and how wide it is. A changed list
  // loses the selection; the scroll position stays when the number of lines
  // stayed, else the view goes back to the first line.
  void Refresh();
  // The font of the text (fixed pitch expected) and the dots per inch that
  // the margin is scaled for; the view does not own the font.
  void SetFont(HFONT font, int dpi);
  void SetColours(COLORREF background, COLORREF text);
  // How the lines came about (the kinds of a carry-over), kept alive by the
  // owner like the lines: a line whose rename the game did not apply and a
  // new type get a mark of their colour in the margin before them, while
  // there is one kind per line.
  void SetMarks(const std::vector<CarriedKind>* marks);
  // The colour of a line's mark; CLR_INVALID for a kind without one.
  static COLORREF MarkColour(CarriedKind kind);

  // Every line, joined with '\n'.
  std::wstring AllText() const;
  // The selected characters, lines separated by CR LF.
  std::wstring SelectedText() const;
  bool HasSelection() const { return anchor_ != cursor_; }
  void SelectAll();
  void ClearSelection();
  // Puts the selected text on the clipboard; with nothing selected the
  // clipboard stays as it is.
  void Copy() const;
  // The view's menu: Copy (enabled with a selection) and Select All (enabled
  // when there are lines); its items send the commands above.
  HMENU CreateContextMenu() const;

  size_t FirstVisibleLine() const { return top_; }
  int HorizontalOffset() const { return xOffset_; }
  // The place nearest to a point of the client area.
  TextPlace PlaceAt(POINT point) const;
  // The point of the client area at the left edge of a place, half-way down
  // its line.
  POINT PointOf(TextPlace place) const;
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  size_t LineCount() const;
  std::string_view LineBytes(size_t line) const;
  TextPlace SelectionStart() const;
  TextPlace SelectionEnd() const;
  int FullyVisibleRows() const;
  size_t LargestTop() const;
  int LargestOffset() const;
  void UpdateScrollBars();
  void ScrollTo(long long top, long long offset);
  void Paint(HDC target, const RECT& area) const;
  void OnKey(WPARAM key);
  void OnScroll(int bar, WORD request);
  void OnWheel(short delta);
  void OnMouseDown(POINT point, bool extend);
  void ExtendDragTo(POINT point);
  void OnAutoScroll();
  void SelectRunAt(POINT point);
  void ShowMenu(POINT screen);
  void Invalidate() const;

  HWND window_ = nullptr;
  const LineList* lines_ = nullptr;
  const std::vector<CarriedKind>* marks_ = nullptr;
  LinesSummary shown_;
  TextPlace anchor_;
  TextPlace cursor_;
  bool dragging_ = false;
  POINT dragPoint_{};
  size_t top_ = 0;
  int xOffset_ = 0;
  HFONT font_ = nullptr;
  int margin_ = Margin96;
  int lineHeight_ = 1;
  int charWidth_ = 1;
  COLORREF background_ = RGB(0xC0, 0xC0, 0xC0);
  COLORREF text_ = RGB(0, 0, 0);
  int wheelRest_ = 0;
};

}  // namespace tarnix::win32
