// SPDX-License-Identifier: MIT
// The list boxes' model without a window: the scenarios both windows replay
// (tests/support/list_view_scenarios.h), and what only the model shows: the
// effects it asks of a window and the rows it gives to paint.
#include "core/window/list_view_model.h"

#include <gtest/gtest.h>

#include "core/base/encoding.h"
#include "core/window/control_texts.h"
#include "core/window/form_layout.h"
#include "tests/support/expectations.h"
#include "tests/support/list_view_scenarios.h"

namespace tarnix {
namespace {

using testing::Cp;
using testing::ListOf;
using Timer = ListEffect::Timer;

// A view of 280 x 180 pixels in cells of 7 x 13 at 96 dots per inch (a
// margin of 4), as a window measures one.
constexpr ListMetrics kMetrics{7, 13, 280, 180, 96};

// The model alone: the clipboard and the timer are what its effects asked
// for; a tick of the timer is one call.
class ModelDriver final : public testing::ListViewDriver {
 public:
  void Show(const LineList& lines, Language language) override {
    language_ = language;
    Apply(model_.SetLines(&lines));
    Apply(model_.SetMetrics(kMetrics));
  }
  void Refresh() override { Apply(model_.Refresh()); }
  void Press(ListPoint at, bool shift) override { Apply(model_.Press(at, shift)); }
  void Move(ListPoint at) override { Apply(model_.Move(at)); }
  void Release(ListPoint) override { Apply(model_.Release()); }
  void DoubleClick(ListPoint at) override {
    Press(at, false);
    Release(at);
    Apply(model_.DoubleClick(at));
    Release(at);
  }
  void Key(ListKey key, bool control) override { Apply(model_.Key(key, control)); }
  void Wheel(int delta) override { Apply(model_.Wheel(delta, WheelLines())); }
  int WheelLines() override { return 3; }
  std::vector<std::pair<std::string, bool>> Menu() override {
    std::vector<std::pair<std::string, bool>> items;
    for (const ListMenuItem& item : model_.Menu()) {
      items.emplace_back(Say(item.text, language_), item.enabled);
    }
    return items;
  }
  void Choose(ListCommand command) override { Apply(model_.Run(command)); }
  void ClearSelection() override { Apply(model_.ClearSelection()); }
  bool WaitForTop(size_t top) override {
    for (int tick = 0; timer_ && model_.Top() < top && tick < 1000; ++tick) {
      Apply(model_.AutoScrollTick());
    }
    return model_.Top() >= top;
  }
  std::string Selected() override { return Cp1251ToUtf8(model_.SelectedText()); }
  bool HasSelection() override { return model_.HasSelection(); }
  size_t Top() override { return model_.Top(); }
  int Offset() override { return model_.Offset(); }
  testing::ListGeometry Geometry() override {
    return {model_.FullyVisibleRows(), model_.CellStep(),     model_.LargestTop(),
            model_.LargestOffset(),    model_.ContentWidth(), ListMargin96,
            kMetrics.charWidth,        kMetrics.width,        kMetrics.height};
  }
  ListPoint PointOf(TextPlace place) override { return model_.PointOf(place); }
  TextPlace PlaceAt(ListPoint point) override { return model_.PlaceAt(point); }
  std::optional<std::string> Clipboard() override { return clipboard_; }
  void SetClipboard(const std::string& text) override { clipboard_ = text; }

 private:
  void Apply(const ListEffect& effect) {
    if (effect.copy) clipboard_ = Cp1251ToUtf8(model_.SelectedText());
    if (effect.autoScroll != Timer::Keep) timer_ = effect.autoScroll == Timer::Start;
  }

  ListViewModel model_;
  Language language_ = Language::Russian;
  std::optional<std::string> clipboard_;
  bool timer_ = false;
};

class ListScenarioTest : public ::testing::TestWithParam<testing::ListScenario> {};

TEST_P(ListScenarioTest, WithoutAWindow) {
  ModelDriver driver;
  GetParam().run(driver);
}

INSTANTIATE_TEST_SUITE_P(Model, ListScenarioTest, ::testing::ValuesIn(testing::ListScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

LineList Numbered(size_t count) {
  LineList lines;
  for (size_t i = 0; i < count; ++i) lines.Append(Cp("line " + std::to_string(i)));
  return lines;
}

// The timer runs while a drag is held past an edge, from the move that
// leaves the view to the one that comes back or to the release; each tick
// scrolls one step towards the pointer and extends the selection there.
TEST(ListViewModelTest, TheAutoScrollRunsWhileTheDragIsPastAnEdge) {
  const LineList lines = Numbered(100);
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMetrics(kMetrics);
  EXPECT_EQ(model.Press(model.PointOf({5, 2}), false).autoScroll, Timer::Keep);
  EXPECT_EQ(model.Move({50, 90}).autoScroll, Timer::Keep) << "inside";
  EXPECT_EQ(model.Move({50, -5}).autoScroll, Timer::Start);
  EXPECT_EQ(model.Move({50, -8}).autoScroll, Timer::Keep) << "already running";
  EXPECT_EQ(model.AutoScrollTick().scrollBars, false) << "at the top already";
  EXPECT_EQ(model.Move({50, 90}).autoScroll, Timer::Stop);

  model.ScrollTo(10, 0);
  EXPECT_EQ(model.Move({50, 190}).autoScroll, Timer::Start);
  const ListEffect tick = model.AutoScrollTick();
  EXPECT_TRUE(tick.scrollBars && tick.repaint);
  EXPECT_EQ(model.Top(), 11u);
  EXPECT_EQ(model.SelectedText().substr(0, 8), "ne 5\r\nli") << "from the press down";
  EXPECT_EQ(model.Release().autoScroll, Timer::Stop);
  EXPECT_EQ(model.AutoScrollTick().autoScroll, Timer::Stop) << "a late tick stops the timer";
  EXPECT_EQ(model.Top(), 11u);
  EXPECT_EQ(model.Move({50, 190}).autoScroll, Timer::Keep) << "no drag without the button";
}

// Rests of a notch add up; a wheel set to pages scrolls the rows in sight.
TEST(ListViewModelTest, TheWheelAddsUpItsRestsAndMayScrollPages) {
  const LineList lines = Numbered(100);
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMetrics(kMetrics);
  EXPECT_FALSE(model.Wheel(-60, 3).scrollBars);
  EXPECT_TRUE(model.Wheel(-60, 3).scrollBars);
  EXPECT_EQ(model.Top(), 3u);
  model.Wheel(-120, 0);
  EXPECT_EQ(model.Top(), 3u + static_cast<size_t>(model.FullyVisibleRows()));
  EXPECT_EQ(model.FullyVisibleRows(), 13);
}

// A smaller view keeps the place within reach; a list of other lines of
// the same count keeps the place but loses the drag, and is told as other
// lines.
TEST(ListViewModelTest, TheRangesFollowTheAreaAndTheList) {
  LineList lines = Numbered(30);
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMetrics(kMetrics);
  model.Key(ListKey::End, true);
  EXPECT_EQ(model.Top(), 17u);
  ListMetrics taller = kMetrics;
  taller.height = 300;
  EXPECT_TRUE(model.SetMetrics(taller).scrollBars);
  EXPECT_EQ(model.Top(), 8u);
  EXPECT_FALSE(model.SetMetrics(taller).repaint) << "nothing changed";

  EXPECT_TRUE(model.Press(model.PointOf({9, 0}), false).selection);
  EXPECT_FALSE(model.Refresh().lines) << "the same lines";
  lines.Replace(0, "other");
  const ListEffect refreshed = model.Refresh();
  EXPECT_TRUE(refreshed.lines);
  EXPECT_TRUE(refreshed.selection) << "the selection went with the old lines";
  EXPECT_EQ(refreshed.autoScroll, Timer::Stop);
  EXPECT_FALSE(model.Dragging());
  EXPECT_EQ(model.Top(), 8u);
  EXPECT_EQ(model.ScrollTo(-5, 1'000'000).scrollBars, true);
  EXPECT_EQ(model.Top(), 0u);
  EXPECT_EQ(model.Offset(), 0) << "nothing is wider than the view";
}

// The scroll bars: every line (and the width of the text with its margins)
// the range, the rows fully in sight (and the width) the page, the place
// the position; a thumb dragged past the end stops at the last place.
TEST(ListViewModelTest, TheBarsShowTheRangeThePageAndThePlace) {
  ListViewModel model;
  model.SetMetrics(kMetrics);
  EXPECT_EQ(model.BarState(ListBar::Vertical), (ListBarState{0, 13, 0, 1})) << "no list";
  EXPECT_EQ(model.BarState(ListBar::Horizontal), (ListBarState{2 * 4, 280, 0, 7}));

  const LineList lines = ListOf({Text(100, 'a') + "#", "b"});
  model.SetLines(&lines);
  EXPECT_TRUE(model.ThumbTo(ListBar::Horizontal, 27).scrollBars);
  EXPECT_EQ(model.BarState(ListBar::Horizontal), (ListBarState{2 * 4 + 101 * 7, 280, 27, 7}));
  model.ThumbTo(ListBar::Horizontal, 100'000);
  EXPECT_EQ(model.BarState(ListBar::Horizontal).position, 2 * 4 + 101 * 7 - 280);
  model.ThumbTo(ListBar::Vertical, 1);
  EXPECT_EQ(model.BarState(ListBar::Vertical), (ListBarState{2, 13, 0, 1})) << "all in sight";
  EXPECT_EQ(model.Offset(), 2 * 4 + 101 * 7 - 280) << "the other bar stays";

  const LineList many = Numbered(30);
  model.SetLines(&many);
  model.ThumbTo(ListBar::Vertical, 12);
  EXPECT_EQ(model.BarState(ListBar::Vertical), (ListBarState{30, 13, 12, 1}));
  model.ThumbTo(ListBar::Vertical, 40);
  EXPECT_EQ(model.BarState(ListBar::Vertical).position, 30 - 13);
}

// The rows in a band of the view, each with its cells in sight, the part of
// the selection on it (covering the line break of a line it goes past) and
// the colour of its mark.
TEST(ListViewModelTest, TheRowsToPaint) {
  const LineList lines = ListOf({"Alpha\tone", "Beta", "Gamma"});
  const std::vector<CarriedKind> marks = {CarriedKind::Carried, CarriedKind::NotApplied,
                                          CarriedKind::New};
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMarks(&marks);
  model.SetMetrics(kMetrics);
  model.Press(model.PointOf({0, 2}), false);
  model.Move(model.PointOf({1, 2}));

  const std::vector<ListRow> rows = model.RowsInSight(0, 180);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, "Alpha   one") << "the tab reaches the next stop";
  EXPECT_EQ(rows[0].top, 4);
  // The text begins past the margin and the marks' room.
  EXPECT_EQ(rows[0].left, 4 + 10);
  EXPECT_EQ(rows[0].selectedLeft, 4 + 10 + 2 * 7);
  EXPECT_EQ(rows[0].selectedRight, 4 + 10 + 12 * 7) << "the line and its break";
  EXPECT_EQ(rows[1].selectedLeft, 4 + 10);
  EXPECT_EQ(rows[1].selectedRight, 4 + 10 + 2 * 7);
  EXPECT_EQ(rows[2].selectedLeft, rows[2].selectedRight) << "not selected";
  EXPECT_EQ(rows[0].mark, std::nullopt) << "a carried line has no mark";
  EXPECT_EQ(rows[1].mark, CarriedKind::NotApplied);
  EXPECT_EQ(rows[2].mark, CarriedKind::New);

  const std::vector<ListRow> band = model.RowsInSight(20, 30);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].line, 1u);
  const std::vector<CarriedKind> fewer = {CarriedKind::New};
  model.SetMarks(&fewer);
  EXPECT_EQ(model.RowsInSight(0, 180)[2].mark, std::nullopt) << "marks only with one per line";
}

// A list with marks keeps their room (10 pixels at 96 dots per inch)
// between its margin and its text; a point's line, a line's mark and text
// and the selection's ends are what a tooltip and assistive technology are
// told.
TEST(ListViewModelTest, AListWithMarksKeepsTheirRoomAndTellsEachLine) {
  const LineList lines = ListOf({"Alpha x", "Beta", "Gamma"});
  const std::vector<CarriedKind> marks = {CarriedKind::Carried, CarriedKind::NotApplied,
                                          CarriedKind::New};
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMetrics(kMetrics);
  EXPECT_TRUE(model.SetMarks(&marks).scrollBars) << "the text moved over for the marks";
  EXPECT_EQ(model.RowsInSight(0, 180)[0].left, 4 + 10);
  EXPECT_EQ(model.PointOf({0, 2}).x, 4 + 10 + 2 * 7);
  EXPECT_EQ(model.PlaceAt({4 + 10 + 2 * 7, 10}), (TextPlace{0, 2}));
  EXPECT_EQ(model.ContentWidth(), 2 * 4 + 10 + 7 * 7);

  EXPECT_EQ(model.LineAt({0, 4}), 0u);
  EXPECT_EQ(model.LineAt({200, 4 + 13 + 12}), 1u);
  EXPECT_EQ(model.LineAt({0, 3}), std::nullopt) << "above the first line";
  EXPECT_EQ(model.LineAt({0, 4 + 3 * 13}), std::nullopt) << "below the last";
  EXPECT_EQ(model.MarkOf(0), std::nullopt);
  EXPECT_EQ(model.MarkOf(1), CarriedKind::NotApplied);
  EXPECT_EQ(model.MarkOf(2), CarriedKind::New);
  EXPECT_EQ(model.MarkOf(3), std::nullopt);
  EXPECT_EQ(model.LineText(1), "Beta");
  EXPECT_EQ(model.LineText(3), "");
  EXPECT_EQ(model.RowTop(2), 4 + 2 * 13);
  EXPECT_EQ(model.MarkTipAt({200, 4 + 13 + 12}, Language::English),
            MarkTip("Beta", CarriedKind::NotApplied, Language::English));
  EXPECT_EQ(model.MarkTipAt({0, 4}, Language::English), "") << "a line without a mark";
  EXPECT_EQ(model.MarkTipAt({0, 4 + 3 * 13}, Language::English), "") << "below the last line";

  // The painter's plan: the rows' text clipped beside the marks' room, the
  // marks' outlines in their square, 9 pixels at 96 dots per inch and 14 at
  // 144, centred on the row; none for a line without a mark.
  const ListPaintPlan plan = model.PaintPlan(0, 180);
  EXPECT_EQ(plan.textLeft, 4 + 10);
  EXPECT_EQ(plan.rows.size(), 3u);
  ASSERT_EQ(plan.marks.size(), 2u);
  const ListMarkShape& triangle = plan.marks[0];
  EXPECT_EQ(triangle.colour, 0xA04000u);
  const std::vector<std::pair<double, double>> corners = {{6, 19}, {10, 27}, {2, 27}};
  ASSERT_EQ(triangle.outline.size(), corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(triangle.outline[i].x, corners[i].first) << i;
    EXPECT_EQ(triangle.outline[i].y, corners[i].second) << i;
  }
  ListMetrics at144Metrics = kMetrics;
  at144Metrics.dpi = 144;
  model.SetMetrics(at144Metrics);
  const ListPaintPlan at144 = model.PaintPlan(0, 180);
  EXPECT_EQ(at144.textLeft, 6 + 15) << "the margin and the marks' room scaled";
  ASSERT_EQ(at144.marks.size(), 2u);
  EXPECT_EQ(at144.marks[1].colour, 0x006400u);
  ASSERT_EQ(at144.marks[1].outline.size(), 12u);
  EXPECT_EQ(at144.marks[1].outline[4].x, 3 + 13.0) << "the right arm's end, the square's right";
  model.SetMetrics(kMetrics);

  // Dragged backwards: the selection runs in order, the cursor where the
  // drag went.
  model.Press(model.PointOf({1, 2}), false);
  model.Move(model.PointOf({0, 1}));
  EXPECT_EQ(model.SelectionStart(), (TextPlace{0, 1}));
  EXPECT_EQ(model.SelectionEnd(), (TextPlace{1, 2}));
  EXPECT_EQ(model.Cursor(), (TextPlace{0, 1}));
  EXPECT_TRUE(model.LineSelected(0));
  EXPECT_TRUE(model.LineSelected(1));
  EXPECT_FALSE(model.LineSelected(2));
  // Up to the start of a line: the line before and its break only.
  model.Press(model.PointOf({0, 5}), false);
  model.Move(model.PointOf({2, 0}));
  EXPECT_TRUE(model.LineSelected(1));
  EXPECT_FALSE(model.LineSelected(2));
  model.ClearSelection();
  EXPECT_FALSE(model.LineSelected(2)) << "nothing selected";
}

// Scrolled sideways a row starts with the first cell partly in sight.
TEST(ListViewModelTest, ARowScrolledSidewaysStartsAtTheCellsInSight) {
  const LineList lines = ListOf({Text(100, 'a') + "#", "b"});
  ListViewModel model;
  model.SetLines(&lines);
  model.SetMetrics(kMetrics);
  model.ScrollTo(0, 27);
  const std::vector<ListRow> rows = model.RowsInSight(0, 180);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].left, 4 + 3 * 7 - 27) << "cell 3 starts left of the view";
  EXPECT_EQ(rows[0].cells.size(), 42u) << "up to the cell just past the right edge";
  EXPECT_EQ(rows[1].cells, "") << "a short line is out of sight";
  EXPECT_EQ(model.PlaceAt({0, 10}).column, 3u);
}

TEST(ListViewModelTest, TheMenuNamesItsKeys) {
  const ListViewModel model;
  const auto items = model.Menu();
  EXPECT_EQ(items[0].keys, "Ctrl+C");
  EXPECT_EQ(items[1].keys, "Ctrl+A");
  EXPECT_FALSE(items[0].enabled || items[1].enabled) << "no list";
  EXPECT_EQ(model.AllText(), "");
}

}  // namespace
}  // namespace tarnix
