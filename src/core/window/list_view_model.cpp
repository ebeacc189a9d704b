// SPDX-License-Identifier: MIT
#include "core/window/list_view_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/window/control_texts.h"
#include "core/window/form_layout.h"

namespace tarnix {
namespace {

// Keeps the scroll place and selection of a read-only list of text lines, and answers each input
// with a ListEffect that tells the window what to do: repaint, set its scroll bars, copy, or start
// or stop a timer. Bars, keys, wheel and timer all scroll through ScrollTo, which keeps the place
// within reach. The selection runs between anchor_ and cursor_, in either order. Lines and marks
// are held by pointer, so they must outlive their use here, and Refresh has to follow a change of
// the lines because the scroll ranges come from the summary in shown_. Painting reads this state
// through PaintPlan.
constexpr int kWheelNotch = 120;

int ClampedInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The quotient rounded towards minus infinity.
long long FloorDivided(long long value, long long by) {
  // Plain division would cut -1 / 16 to 0 and count a point just above a row as inside it; this
  // gives -1. The divisor must be positive.
  return value >= 0 ? value / by : -((-value + by - 1) / by);
}

ListEffect Painted() { return {.repaint = true}; }
ListEffect Scrolled() { return {.repaint = true, .scrollBars = true}; }
ListEffect Selected() { return {.repaint = true, .selection = true}; }

}  // namespace

ListEffect& ListEffect::operator|=(const ListEffect& later) {
  repaint = repaint || later.repaint;
  scrollBars = scrollBars || later.scrollBars;
  copy = copy || later.copy;
  lines = lines || later.lines;
  selection = selection || later.selection;
  // The flags add up, but of two timer orders the later one wins, and Keep leaves the earlier one
  // standing.
  if (later.autoScroll != Timer::Keep) autoScroll = later.autoScroll;
  return *this;
}

// A null pointer stands for an empty list. The marks stay as they are, and MarkOf passes over them
// while their number differs from that of the lines.
ListEffect ListViewModel::SetLines(const LineList* lines) {
  lines_ = lines;
  shown_ = lines_ == nullptr ? LinesSummary{} : Summarise(*lines_);
  ListEffect effect = Reset();
  top_ = 0;
  offset_ = 0;
  wheelRest_ = 0;
  return effect;
}

ListEffect ListViewModel::SetMarks(const std::vector<CarriedKind>* marks) {
  // The gutter comes and goes with the marks and changes the content's width, so only then do the
  // offset and the bars need care; other marks in place of the old ones just need a repaint.
  const bool roomChanged = (marks_ != nullptr) != (marks != nullptr);
  marks_ = marks;
  if (!roomChanged) return Painted();
  offset_ = std::clamp(offset_, 0, LargestOffset());
  return Scrolled();
}

ListEffect ListViewModel::Refresh() {
  const LinesSummary now = lines_ == nullptr ? LinesSummary{} : Summarise(*lines_);
  ListEffect effect;
  if (now != shown_) {
    effect = Reset();
    // With the same number of lines the view keeps its place, although the selection is gone.
    if (now.count != shown_.count) {
      top_ = 0;
      offset_ = 0;
    }
    // Must come before ScrollTo, whose limits are worked out from shown_. That call moves to the
    // same place, which pulls it back if the content became narrower.
    shown_ = now;
  }
  effect |= ScrollTo(static_cast<long long>(top_), offset_);
  effect |= Scrolled();
  return effect;
}

ListEffect ListViewModel::Reset() {
  // The drag ends first, since its places belong to the lines as they were.
  ListEffect effect = StopDrag();
  anchor_ = cursor_ = {};
  effect |= Scrolled();
  effect.lines = true;
  effect.selection = true;
  return effect;
}

ListEffect ListViewModel::SetMetrics(const ListMetrics& metrics) {
  if (metrics == metrics_) return {};
  metrics_ = metrics;
  // Both sizes are divisors further on, so they are raised to at least 1 before LargestTop and the
  // others use them.
  metrics_.charWidth = std::max(1.0, metrics_.charWidth);
  metrics_.lineHeight = std::max(1, metrics_.lineHeight);
  // A smaller area may have room for more: the place stays within reach.
  top_ = std::min(top_, LargestTop());
  offset_ = std::clamp(offset_, 0, LargestOffset());
  return Scrolled();
}

int ListViewModel::Margin() const { return ScaledBy(ListMargin96, metrics_.dpi, 96); }

int ListViewModel::Gutter() const {
  return marks_ != nullptr ? ScaledBy(MarkGutter96, metrics_.dpi, 96) : 0;
}

size_t ListViewModel::LineCount() const { return lines_ == nullptr ? 0 : lines_->Count(); }

TextView ListViewModel::LineBytes(size_t line) const { return lines_->Get(line); }

int ListViewModel::FullyVisibleRows() const {
  // A height of 100 with a margin of 2 and lines of 16 gives 98 / 16 = 6 rows. At least one row is
  // counted, so that a page always moves the view.
  return std::max(1, (metrics_.height - Margin()) / metrics_.lineHeight);
}

size_t ListViewModel::LargestTop() const {
  const auto rows = static_cast<size_t>(FullyVisibleRows());
  // The comparison guards the unsigned subtraction: 5 lines in room for 6 rows give 0, not a huge
  // number.
  return shown_.count > rows ? shown_.count - rows : 0;
}

long long ListViewModel::ContentWidth() const {
  const double text = static_cast<double>(shown_.widestCells) * metrics_.charWidth;
  // The margin counts on both sides, and a part of a pixel in the text's width is rounded up so
  // that the last cell can be scrolled fully into view.
  return 2LL * Margin() + Gutter() + static_cast<long long>(std::ceil(text));
}

int ListViewModel::LargestOffset() const {
  return ClampedInt(std::max<long long>(0, ContentWidth() - metrics_.width));
}

int ListViewModel::CellStep() const {
  // A cell 7.2 pixels wide gives a step of 8.
  return std::max(1, ClampedInt(std::llround(std::ceil(metrics_.charWidth))));
}

// The arguments are signed and may lie outside the range, so callers add and subtract freely. An
// unchanged place gives an empty effect, which saves a repaint.
ListEffect ListViewModel::ScrollTo(long long top, long long offset) {
  const auto newTop =
      static_cast<size_t>(std::clamp<long long>(top, 0, static_cast<long long>(LargestTop())));
  const int newOffset = ClampedInt(std::clamp<long long>(offset, 0, LargestOffset()));
  if (newTop == top_ && newOffset == offset_) return {};
  top_ = newTop;
  offset_ = newOffset;
  return Scrolled();
}

ListBarState ListViewModel::BarState(ListBar bar) const {
  // The vertical bar counts in lines and the horizontal one in pixels; ThumbTo takes positions in
  // the same units.
  if (bar == ListBar::Vertical) {
    return {ClampedInt(static_cast<long long>(shown_.count)), FullyVisibleRows(),
            ClampedInt(static_cast<long long>(top_)), 1};
  }
  return {ClampedInt(ContentWidth()), std::max(0, metrics_.width), offset_, CellStep()};
}

ListEffect ListViewModel::ThumbTo(ListBar bar, long long position) {
  return bar == ListBar::Vertical ? ScrollTo(position, offset_)
                                  : ScrollTo(static_cast<long long>(top_), position);
}

ListEffect ListViewModel::Scroll(ListBar bar, ListStep step) {
  const bool vertical = bar == ListBar::Vertical;
  const long long now = vertical ? static_cast<long long>(top_) : offset_;
  const long long line = vertical ? 1 : CellStep();
  const long long page = vertical ? FullyVisibleRows() : std::max(1, metrics_.width);
  const long long end = vertical ? static_cast<long long>(LargestTop()) : LargestOffset();
  // The wanted place is worked out without limits, as ScrollTo applies them.
  long long wanted = now;
  switch (step) {
    case ListStep::LineBack:
      wanted = now - line;
      break;
    case ListStep::LineOn:
      wanted = now + line;
      break;
    case ListStep::PageBack:
      wanted = now - page;
      break;
    case ListStep::PageOn:
      wanted = now + page;
      break;
    case ListStep::ToStart:
      wanted = 0;
      break;
    case ListStep::ToEnd:
      wanted = end;
      break;
  }
  return vertical ? ScrollTo(wanted, offset_) : ScrollTo(static_cast<long long>(top_), wanted);
}

ListEffect ListViewModel::Wheel(int delta, int linesPerNotch) {
  // Small movements add up until a notch is full: three deltas of 40 scroll once. The remainder
  // keeps its sign, so -150 gives one notch and leaves -30.
  wheelRest_ += delta;
  const int notches = wheelRest_ / kWheelNotch;
  wheelRest_ %= kWheelNotch;
  if (notches == 0) return {};
  // A setting of zero or less scrolls by a page for each notch.
  const long long lines = linesPerNotch > 0 ? linesPerNotch : FullyVisibleRows();
  return ScrollTo(static_cast<long long>(top_) - notches * lines, offset_);
}

ListEffect ListViewModel::Key(ListKey key, bool control) {
  switch (key) {
    case ListKey::Up:
      return Scroll(ListBar::Vertical, ListStep::LineBack);
    case ListKey::Down:
      return Scroll(ListBar::Vertical, ListStep::LineOn);
    case ListKey::PageUp:
      return Scroll(ListBar::Vertical, ListStep::PageBack);
    case ListKey::PageDown:
      return Scroll(ListBar::Vertical, ListStep::PageOn);
    case ListKey::Left:
      return Scroll(ListBar::Horizontal, ListStep::LineBack);
    case ListKey::Right:
      return Scroll(ListBar::Horizontal, ListStep::LineOn);
    case ListKey::Home:
      // With control, Home goes back to the first line and the left edge, while End goes to the
      // last lines and keeps the sideways offset.
      return control ? ScrollTo(0, 0) : Scroll(ListBar::Horizontal, ListStep::ToStart);
    case ListKey::End:
      return Scroll(control ? ListBar::Vertical : ListBar::Horizontal, ListStep::ToEnd);
    case ListKey::Copy:
      return Run(ListCommand::Copy);
    case ListKey::SelectAll:
      return Run(ListCommand::SelectAll);
  }
  return {};
}

double ListViewModel::CellsAt(int x) const {
  // With no offset, text starting at 12 and cells 8 wide, x = 32 is cell 2.5. Left of the text the
  // result is negative. XOfCells is the inverse.
  return static_cast<double>(x + offset_ - TextLeft()) / metrics_.charWidth;
}

double ListViewModel::XOfCells(size_t cells) const {
  return TextLeft() + static_cast<double>(cells) * metrics_.charWidth - offset_;
}

TextPlace ListViewModel::PlaceAt(ListPoint point) const {
  const size_t count = LineCount();
  if (count == 0) return {};
  const long long row = FloorDivided(point.y - Margin(), metrics_.lineHeight);
  const auto line = static_cast<size_t>(std::clamp<long long>(static_cast<long long>(top_) + row, 0,
                                                              static_cast<long long>(count) - 1));
  return {line, ColumnAtCells(LineBytes(line), CellsAt(point.x), false)};
}

ListPoint ListViewModel::PointOf(TextPlace place) const {
  size_t cells = 0;
  if (LineCount() > 0) {
    // The place may be older than the lines, so it is clamped before its line is read. The point
    // is at the middle of the row's height and may lie outside the view.
    place = Clamped(*lines_, place);
    cells = CellsOf(LineBytes(place.line).substr(0, place.column));
  } else {
    place = {};
  }
  const long long row = static_cast<long long>(place.line) - static_cast<long long>(top_);
  const long long y = Margin() + row * metrics_.lineHeight + metrics_.lineHeight / 2;
  return {ClampedInt(std::llround(XOfCells(cells))), ClampedInt(y)};
}

bool ListViewModel::Inside(ListPoint point) const {
  return point.x >= 0 && point.y >= 0 && point.x < metrics_.width && point.y < metrics_.height;
}

ListEffect ListViewModel::Press(ListPoint at, bool extend) {
  const TextPlace place = PlaceAt(at);
  // Extending keeps the anchor, so the selection stretches from where it began to the new place.
  if (!extend) anchor_ = place;
  cursor_ = place;
  dragging_ = true;
  dragPoint_ = at;
  return Selected();
}

ListEffect ListViewModel::ExtendTo(ListPoint point) {
  // Stored even when the place stays the same, because AutoScrollTick looks at how far outside the
  // pointer is.
  dragPoint_ = point;
  const TextPlace place = PlaceAt(point);
  if (place == cursor_) return {};
  cursor_ = place;
  return Selected();
}

ListEffect ListViewModel::Move(ListPoint at) {
  if (!dragging_) return {};
  ListEffect effect = ExtendTo(at);
  // Past an edge the view scrolls on while the button is held.
  if (Inside(at) == autoScrolling_) {
    autoScrolling_ = !autoScrolling_;
    effect.autoScroll = autoScrolling_ ? ListEffect::Timer::Start : ListEffect::Timer::Stop;
  }
  return effect;
}

ListEffect ListViewModel::StopDrag() {
  dragging_ = false;
  autoScrolling_ = false;
  return {.autoScroll = ListEffect::Timer::Stop};
}

ListEffect ListViewModel::Release() { return dragging_ ? StopDrag() : ListEffect{}; }

ListEffect ListViewModel::DoubleClick(ListPoint at) {
  // The press that came before the double click may have begun a drag, which would otherwise
  // change the word's selection at the next move.
  ListEffect effect = StopDrag();
  const TextPlace nearest = PlaceAt(at);
  anchor_ = cursor_ = nearest;
  const TextView bytes = LineCount() > 0 ? LineBytes(nearest.line) : TextView();
  // On an empty line both ends stay at the same place, so nothing is selected.
  if (!bytes.empty()) {
    // A word is a run of characters other than blanks and tabs (type names
    // are made of dots, dashes and underscores); a run of blanks is taken
    // as a whole too.
    const auto [begin, end] = RunAround(bytes, ColumnAtCells(bytes, CellsAt(at.x), true));
    anchor_ = {nearest.line, begin};
    cursor_ = {nearest.line, end};
  }
  effect |= Selected();
  return effect;
}

ListEffect ListViewModel::AutoScrollTick() {
  // A tick that arrives after the drag has ended asks for the timer to stop again.
  if (!dragging_) return StopDrag();
  long long top = static_cast<long long>(top_);
  long long offset = offset_;
  if (dragPoint_.y < 0) --top;
  if (dragPoint_.y >= metrics_.height) ++top;
  if (dragPoint_.x < 0) offset -= CellStep();
  if (dragPoint_.x >= metrics_.width) offset += CellStep();
  // Scrolling comes first: the pointer rests, but another line or column now lies under it, and
  // ExtendTo takes the selection there.
  ListEffect effect = ScrollTo(top, offset);
  effect |= ExtendTo(dragPoint_);
  return effect;
}

bool ListViewModel::HasSelection() const {
  // Both ends are clamped before they are compared, since two different places past the end of
  // shortened lines can come down to the same one.
  return lines_ != nullptr && Clamped(*lines_, anchor_) != Clamped(*lines_, cursor_);
}

Text ListViewModel::SelectedText() const {
  return lines_ == nullptr ? Text() : TextBetween(*lines_, anchor_, cursor_, "\r\n");
}

Text ListViewModel::AllText() const {
  return lines_ == nullptr ? Text() : TextBetween(*lines_, {}, EndOf(*lines_), "\n");
}

ListEffect ListViewModel::SelectAll() {
  anchor_ = {};
  cursor_ = lines_ == nullptr ? TextPlace{} : EndOf(*lines_);
  return Selected();
}

ListEffect ListViewModel::ClearSelection() {
  // The selection closes at the cursor, the end that moved last, and not at the anchor.
  if (lines_ != nullptr) cursor_ = Clamped(*lines_, cursor_);
  anchor_ = cursor_;
  return Selected();
}

std::array<ListMenuItem, 2> ListViewModel::Menu() const {
  // The last value of each entry tells whether its command has something to work on.
  return {{{ListCommand::Copy, TextId::MenuCopy, "Ctrl+C", HasSelection()},
           {ListCommand::SelectAll, TextId::MenuSelectAll, "Ctrl+A", LineCount() > 0}}};
}

ListEffect ListViewModel::Run(ListCommand command) {
  if (command == ListCommand::SelectAll) return SelectAll();
  // The model only asks for the copy; the text itself comes from SelectedText.
  return {.copy = HasSelection()};
}

std::vector<ListRow> ListViewModel::RowsInSight(int top, int bottom) const {
  std::vector<ListRow> rows;
  const size_t count = LineCount();
  if (count == 0) return rows;
  const TextPlace start = SelectionStart();
  const TextPlace end = SelectionEnd();
  for (size_t line = top_; line < count; ++line) {
    // Rows partly inside the band count too: with a margin of 2 and lines of 16, a band from 20 to
    // 40 leaves out the row at 2 and takes those at 18 and 34.
    const long long rowTop = Margin() + static_cast<long long>(line - top_) * metrics_.lineHeight;
    if (rowTop >= bottom) break;
    if (rowTop + metrics_.lineHeight <= top) continue;
    rows.push_back(RowOf(line, start, end));
    rows.back().top = static_cast<int>(rowTop);
  }
  return rows;
}

ListRow ListViewModel::RowOf(size_t line, TextPlace start, TextPlace end) const {
  const TextView bytes = LineBytes(line);
  const Text shown = ShownCells(bytes);
  // The cells in sight, from the first partly shown to the last.
  const double width = metrics_.charWidth;
  const auto firstCell =
      static_cast<size_t>(std::max(0.0, std::floor((offset_ - TextLeft()) / width)));
  // One cell more than fits is taken, so that a cell cut by the right edge is drawn; the length is
  // limited to the text below.
  const auto endCell = static_cast<size_t>(
      std::max(0.0, std::ceil((offset_ + metrics_.width - TextLeft()) / width) + 1));
  ListRow row;
  row.line = line;
  row.left = XOfCells(firstCell);
  if (firstCell < shown.size()) {
    row.cells = shown.substr(firstCell, std::min(endCell, shown.size()) - firstCell);
  }
  if (start < end && line >= start.line && line <= end.line) {
    // Places count columns in the line's bytes while the band is drawn in cells, so the part
    // before the column is measured.
    const size_t from = line == start.line ? CellsOf(bytes.substr(0, start.column)) : 0;
    // A selection that goes on past the line's end also covers its line break.
    const size_t to = line == end.line ? CellsOf(bytes.substr(0, end.column)) : shown.size() + 1;
    // A selection that ends at the start of this line has no width here and gets no band.
    if (to > from) {
      row.selectedLeft = XOfCells(from);
      row.selectedRight = XOfCells(to);
    }
  }
  row.mark = MarkOf(line);
  return row;
}

TextView ListViewModel::LineText(size_t line) const {
  return line < LineCount() ? LineBytes(line) : TextView();
}

std::string ListViewModel::MarkTipAt(ListPoint point, Language language) const {
  // The point's height alone decides, so the tip appears along the whole row and not just over the
  // mark.
  const std::optional<size_t> line = LineAt(point);
  const std::optional<CarriedKind> mark = line ? MarkOf(*line) : std::nullopt;
  return mark ? MarkTip(LineText(*line), *mark, language) : std::string();
}

ListMarkShape ListViewModel::MarkShapeOf(const ListRow& row, const MarkLook& look) const {
  const int size = ScaledBy(MarkSize96, metrics_.dpi, 96);
  const double left = ScaledBy(MarkLeft96, metrics_.dpi, 96);
  const double top = row.top + (metrics_.lineHeight - size) / 2;
  ListMarkShape shape{look.colour, {}};
  for (const MarkPoint& point : look.outline) {
    // Multiplying by size - 1 puts the outline's far edge on the square's last pixel: a square of
    // 9 runs from 0 to 8.
    shape.outline.push_back({left + point.x * (size - 1), top + point.y * (size - 1)});
  }
  return shape;
}

ListPaintPlan ListViewModel::PaintPlan(int top, int bottom) const {
  // The first value is the left edge of the text while marks take up room, and 0 when there is no
  // gutter.
  ListPaintPlan plan{Gutter() > 0 ? TextLeft() : 0, RowsInSight(top, bottom), {}};
  for (const ListRow& row : plan.rows) {
    const std::optional<MarkLook> look = row.mark ? MarkLookOf(*row.mark) : std::nullopt;
    if (look) plan.marks.push_back(MarkShapeOf(row, *look));
  }
  return plan;
}

std::optional<CarriedKind> ListViewModel::MarkOf(size_t line) const {
  // If the numbers differ, the marks belong to other lines, and none is shown rather than one
  // beside the wrong line.
  if (marks_ == nullptr || marks_->size() != LineCount() || line >= marks_->size()) {
    return std::nullopt;
  }
  const CarriedKind kind = (*marks_)[line];
  return MarkLookOf(kind) ? std::optional(kind) : std::nullopt;
}

std::optional<size_t> ListViewModel::LineAt(ListPoint point) const {
  const long long row = FloorDivided(point.y - Margin(), metrics_.lineHeight);
  const long long line = static_cast<long long>(top_) + row;
  // Unlike PlaceAt, this does not move to the nearest line, so the space above and below the lines
  // has no mark tip.
  if (line < 0 || line >= static_cast<long long>(LineCount())) return std::nullopt;
  return static_cast<size_t>(line);
}

long long ListViewModel::RowTop(size_t line) const {
  // Signed arithmetic, as a line above the view has a negative top.
  return Margin() +
         (static_cast<long long>(line) - static_cast<long long>(top_)) * metrics_.lineHeight;
}

TextPlace ListViewModel::SelectionStart() const {
  if (lines_ == nullptr) return {};
  // A drag upwards leaves the cursor before the anchor, so the smaller of the two is the start.
  return std::min(Clamped(*lines_, anchor_), Clamped(*lines_, cursor_));
}

TextPlace ListViewModel::SelectionEnd() const {
  if (lines_ == nullptr) return {};
  return std::max(Clamped(*lines_, anchor_), Clamped(*lines_, cursor_));
}

bool ListViewModel::LineSelected(size_t line) const {
  const TextPlace start = SelectionStart();
  const TextPlace end = SelectionEnd();
  if (start == end || line < start.line || line > end.line) return false;
  // A selection that ends at a line's start covers the break before it only.
  return !(line == end.line && end.column == 0 && end.line > start.line);
}

TextPlace ListViewModel::Cursor() const {
  // The clamped place is returned but not stored; cursor_ stays as it was.
  return lines_ == nullptr ? TextPlace{} : Clamped(*lines_, cursor_);
}

}  // namespace tarnix
