// SPDX-License-Identifier: MIT
// What the read-only list boxes of lines (Memo1, Memo2) do, once for both
// windows: the selection between an anchor and a cursor, made by a drag
// (which scrolls on past an edge), a shift+click or a double-click on a
// word; keys, the wheel and scroll-bar steps moving the first line and the
// offset in sight; the refresh rule; the context menu; and which rows are
// painted with what. A window measures its font and client area, turns its
// events into these calls, paints the rows the model gives and does what
// each call's effect asks. Points are pixels of the client area (the text's
// viewport) in both axes; places are those of core/text_grid.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/strings.h"
#include "core/formats/line_list.h"
#include "core/formats/text_grid.h"
#include "core/game/carry_over.h"
#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"

namespace tarnix {

// Blank space around the text at 96 dots per inch, as in a text box.
inline constexpr int ListMargin96 = 4;
// A drag held past an edge scrolls one step this often.
inline constexpr int AutoScrollMilliseconds = 50;

// What the window measured: one cell of its fixed-pitch font, its client
// area, and the dots per inch that the margin (ListMargin96), the room a
// list with marks keeps for them between its margin and its text
// (MarkGutter96) and the marks are scaled for.
struct ListMetrics {
  double charWidth = 1;
  int lineHeight = 1;
  int width = 0;
  int height = 0;
  int dpi = 96;
  friend bool operator==(const ListMetrics&, const ListMetrics&) = default;
};

struct ListPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ListPoint&, const ListPoint&) = default;
};

// The keys a list answers; Copy and SelectAll stand for the platform's own
// combinations (Ctrl+C or Ctrl+Insert; Ctrl+A). Home and End with control
// go to the first and the last page, without it to the line's ends.
enum class ListKey { Up, Down, PageUp, PageDown, Left, Right, Home, End, Copy, SelectAll };

enum class ListBar { Vertical, Horizontal };
// A scroll bar's steps: a line (a row, or a cell sideways), a page (the
// rows fully in sight, or the width), or an end.
enum class ListStep { LineBack, LineOn, PageBack, PageOn, ToStart, ToEnd };

// What a scroll bar shows, in the int that both platforms' bars take:
// `total` places (the lines, or the pixels of the text's width with its
// margins), `page` of them in sight, the first in sight at `position`, and
// `step` for a line (a row, or a cell sideways). The last place the first
// in sight reaches is total - page, 0 when all is in sight.
struct ListBarState {
  int total = 0;
  int page = 0;
  int position = 0;
  int step = 1;
  friend bool operator==(const ListBarState&, const ListBarState&) = default;
};

enum class ListCommand { Copy, SelectAll };

// An item of the context menu: its text in the catalogue, the keys a menu
// shows beside it, and whether it can be chosen now.
struct ListMenuItem {
  ListCommand command;
  TextId text;
  std::string_view keys;
  bool enabled;
};

// What the window does after a call.
struct ListEffect {
  enum class Timer { Keep, Start, Stop };
  bool repaint = false;            // the picture changed
  bool scrollBars = false;         // their ranges or places changed (and the picture)
  bool copy = false;               // SelectedText goes on the clipboard
  bool lines = false;              // other lines are shown: assistive technology reads them again
  bool selection = false;          // the selection or its cursor moved
  Timer autoScroll = Timer::Keep;  // every AutoScrollMilliseconds: AutoScrollTick
  ListEffect& operator|=(const ListEffect& later);
};

// A row in sight as it is painted: the cells of its line in sight from
// `left`, a band of the selection from `selectedLeft` to `selectedRight`
// (none when they are equal), and the kind of the mark in the margin
// (MarkLookOf), none for a line without one.
struct ListRow {
  size_t line = 0;
  int top = 0;
  double left = 0;
  Text cells;  // ShownCells, code page 1251
  double selectedLeft = 0;
  double selectedRight = 0;
  std::optional<CarriedKind> mark;
};

// A row's mark as it is painted: its colour (0xRRGGBB) and its outline's
// corners in pixels of the client area, MarkLookOf's outline in a square of
// MarkSize96 at MarkLeft96 (both scaled to the dots per inch) centred on
// the row. The painter's pen covers the outline's last pixels: corner to
// corner is a pixel less than the square.
struct ListMarkShape {
  uint32_t colour = 0;
  std::vector<MarkPoint> outline;
};

// What a painter walks, in this order: the rows (their text clipped at
// `textLeft` where it is above 0, so that a line scrolled sideways passes
// under the marks' room and not through it), then the marks unclipped.
struct ListPaintPlan {
  int textLeft = 0;
  std::vector<ListRow> rows;
  std::vector<ListMarkShape> marks;
};

class ListViewModel {
 public:
  // The list shown, kept alive by its owner and never copied; nullptr shows
  // nothing. Starts at the first line with nothing selected.
  ListEffect SetLines(const LineList* lines);
  // How the lines came about, kept alive by the owner: a line whose rename
  // the game did not apply and a new type get their mark in the margin,
  // while there is one kind per line. A list with marks (not nullptr) keeps
  // room for them, whatever its lines.
  ListEffect SetMarks(const std::vector<CarriedKind>* marks);
  // After the list may have changed: one pass over its bytes tells whether
  // anything changed. A changed list loses the selection and the drag; the
  // place stays when the number of lines stayed, else the view goes back
  // to the first line.
  ListEffect Refresh();
  ListEffect SetMetrics(const ListMetrics& metrics);
  const ListMetrics& Metrics() const { return metrics_; }

  // The lines of the list at its last refresh, which the ranges follow.
  size_t RowCount() const { return shown_.count; }
  size_t Top() const { return top_; }
  int Offset() const { return offset_; }
  size_t LargestTop() const;
  int LargestOffset() const;
  int FullyVisibleRows() const;
  // The text's width with its margins, the horizontal range.
  long long ContentWidth() const;
  // One step sideways: a whole cell.
  int CellStep() const;
  ListBarState BarState(ListBar bar) const;
  ListEffect ScrollTo(long long top, long long offset);
  ListEffect Scroll(ListBar bar, ListStep step);
  // A bar's thumb dragged to `position`.
  ListEffect ThumbTo(ListBar bar, long long position);
  // `delta` in 120ths of a notch, positive away from the user; rests of a
  // notch add up. `linesPerNotch` 0 scrolls a page per notch.
  ListEffect Wheel(int delta, int linesPerNotch);
  ListEffect Key(ListKey key, bool control);

  // The place nearest to a point; the point at the left edge of a place,
  // half-way down its line.
  TextPlace PlaceAt(ListPoint point) const;
  ListPoint PointOf(TextPlace place) const;
  // The left button pressed (with shift: the selection extends from its
  // anchor), the pointer moved with it held, let go, double-clicked (the
  // run of the character under the pointer).
  ListEffect Press(ListPoint at, bool extend);
  ListEffect Move(ListPoint at);
  ListEffect Release();
  ListEffect DoubleClick(ListPoint at);
  // The auto-scroll's timer: a step towards the pointer past the edge.
  ListEffect AutoScrollTick();
  bool Dragging() const { return dragging_; }

  // Whether any character is selected.
  bool HasSelection() const;
  // The selected characters, lines separated by CR LF; every line joined
  // with '\n'.
  Text SelectedText() const;
  Text AllText() const;
  ListEffect SelectAll();
  ListEffect ClearSelection();

  // Copy (enabled with a selection) and Select All (enabled when there are
  // lines), in this order with a separator between them.
  std::array<ListMenuItem, 2> Menu() const;
  ListEffect Run(ListCommand command);

  // The rows that reach into the band of y from `top` to `bottom`
  // (exclusive), first to last.
  std::vector<ListRow> RowsInSight(int top, int bottom) const;

  // What assistive technology and a line's tooltip are told. A line's bytes
  // (code page 1251), empty past the list's end; its mark, none for a line
  // without one; the line whose row a point is on, none above the first
  // line or below the last; the top of a line's row, above the client area
  // for a line before the first in sight.
  TextView LineText(size_t line) const;
  std::optional<CarriedKind> MarkOf(size_t line) const;
  // What the mark of the line at a point means, its tooltip (UTF-8); empty
  // where there is no marked line.
  std::string MarkTipAt(ListPoint point, Language language) const;
  // The rows that reach into the band of y from `top` to `bottom`
  // (exclusive) and their marks.
  ListPaintPlan PaintPlan(int top, int bottom) const;
  std::optional<size_t> LineAt(ListPoint point) const;
  long long RowTop(size_t line) const;
  // The selection from its first place to just past its last (equal when
  // nothing is selected), and the place a drag or a shift+click moved to.
  TextPlace SelectionStart() const;
  TextPlace SelectionEnd() const;
  TextPlace Cursor() const;
  // Whether the selection covers a character of the line or its line break.
  bool LineSelected(size_t line) const;

 private:
  size_t LineCount() const;
  TextView LineBytes(size_t line) const;
  // Where the text starts, beside the margin and the marks' room.
  int TextLeft() const { return Margin() + Gutter(); }
  // The blank space around the text, and the marks' room, in pixels.
  int Margin() const;
  int Gutter() const;
  double CellsAt(int x) const;
  double XOfCells(size_t cells) const;
  ListRow RowOf(size_t line, TextPlace start, TextPlace end) const;
  ListMarkShape MarkShapeOf(const ListRow& row, const MarkLook& look) const;
  bool Inside(ListPoint point) const;
  ListEffect ExtendTo(ListPoint point);
  ListEffect StopDrag();
  ListEffect Reset();

  const LineList* lines_ = nullptr;
  const std::vector<CarriedKind>* marks_ = nullptr;
  LinesSummary shown_;
  ListMetrics metrics_;
  TextPlace anchor_;
  TextPlace cursor_;
  size_t top_ = 0;
  int offset_ = 0;
  bool dragging_ = false;
  bool autoScrolling_ = false;
  ListPoint dragPoint_;
  int wheelRest_ = 0;
};

}  // namespace tarnix
