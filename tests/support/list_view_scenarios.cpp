// SPDX-License-Identifier: MIT
#include "tests/support/list_view_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tests/support/expectations.h"

namespace tarnix::testing {
namespace {

// "Ёлка ._-x  end" in code page 1251, and as the views give it.
constexpr TextView kFirLine = "\xa8\xeb\xea\xe0 ._-x  end";
// The four Cyrillic letters take two bytes each here but one in the code page, so the line has 14
// characters where this text has 18 bytes.
constexpr std::string_view kFirText = "Ёлка ._-x  end";

// The number in a line's text is its index, counted from 0, so selected text shows which lines it
// came from.
LineList Numbered(size_t count, const std::string& tail = "") {
  LineList list;
  for (size_t i = 0; i < count; ++i) list.Append(Cp("line " + std::to_string(i) + tail));
  return list;
}

// The end point is worked out before the press, and the button is let go at the point of the last
// move, so the release brings no new position.
void Drag(ListViewDriver& view, TextPlace from, TextPlace to) {
  const ListPoint end = view.PointOf(to);
  view.Press(view.PointOf(from));
  view.Move(end);
  view.Release(end);
}

enum class Gesture { Drag, ShiftClick, DoubleClick };

// Places lie between characters: {0, 6} in "Alpha one" is just before "one". A double-click uses
// `from` alone, but its empty `to` is still turned into a point.
struct GestureCase {
  const char* name;
  Gesture gesture;
  TextPlace from;
  TextPlace to;
  std::string selected;
};

// A gesture selects, and the copy keys put what it selected on the
// clipboard as CR LF text; a click without a drag then selects nothing.
void SelectAndCopy(ListViewDriver& view, const GestureCase& c) {
  const LineList lines = ListOf({"Alpha one", "Beta two", kFirLine});
  view.Show(lines);
  // A marker: while it is still there, nothing has been copied.
  view.SetClipboard("before");
  const ListPoint from = view.PointOf(c.from);
  const ListPoint to = view.PointOf(c.to);
  switch (c.gesture) {
    case Gesture::Drag:
      Drag(view, c.from, c.to);
      break;
    case Gesture::ShiftClick:
      // The plain click sets the place from which the press with shift extends. It is released
      // first, so that the second press is a click of its own and not part of a drag.
      view.Press(from);
      view.Release(from);
      view.Press(to, true);
      view.Release(to);
      break;
    case Gesture::DoubleClick:
      view.DoubleClick({from.x + 2, from.y});  // over the character after the place
      break;
  }
  EXPECT_EQ(view.Selected(), c.selected);
  EXPECT_TRUE(view.HasSelection());
  EXPECT_EQ(view.Clipboard(), "before") << "selecting copies nothing";
  view.Key(ListKey::Copy);
  EXPECT_EQ(view.Clipboard(), c.selected);

  // The copy above replaced the marker. With it back, copying nothing can be told from copying the
  // old selection again.
  view.SetClipboard("before");
  const ListPoint click = view.PointOf({1, 1});
  view.Press(click);
  view.Release(click);
  EXPECT_FALSE(view.HasSelection());
  EXPECT_EQ(view.Selected(), "");
  view.Key(ListKey::Copy);
  EXPECT_EQ(view.Clipboard(), "before") << "copying nothing leaves the clipboard";
}

// The select-all key and the menu, whose texts are in the window's
// language and whose items are enabled when they can do something.
void SelectAllAndTheMenu(ListViewDriver& view, Language language) {
  const LineList lines = ListOf({"Alpha", "", "Gamma"});
  view.Show(lines, language);
  // The empty middle line shows as two line breaks in a row, and no break follows the last line.
  const std::string all = "Alpha\r\n\r\nGamma";
  view.Key(ListKey::SelectAll);
  EXPECT_EQ(view.Selected(), all);
  view.Key(ListKey::Copy);
  EXPECT_EQ(view.Clipboard(), all);

  // The key has left everything selected and copied. Both are undone so that the menu starts with
  // Copy disabled and its own copy can be seen.
  view.ClearSelection();
  view.SetClipboard("before");
  using Items = std::vector<std::pair<std::string, bool>>;
  const std::string copy(Say(TextId::MenuCopy, language));
  const std::string selectAll(Say(TextId::MenuSelectAll, language));
  EXPECT_EQ(view.Menu(), (Items{{copy, false}, {selectAll, true}}));
  view.Choose(ListCommand::SelectAll);
  EXPECT_EQ(view.Selected(), all);
  // Select all stays enabled when everything is already selected; it takes an empty list, as
  // below, to disable it.
  EXPECT_EQ(view.Menu(), (Items{{copy, true}, {selectAll, true}}));
  view.Choose(ListCommand::Copy);
  EXPECT_EQ(view.Clipboard(), all);

  const LineList none;
  view.Show(none, language);
  EXPECT_EQ(view.Menu(), (Items{{copy, false}, {selectAll, false}}));
}

// Where a scroll position goes from a line and two cells down and in.
enum class Goes { Stays, Back, On, PageBack, PageOn, WheelBack, WheelOn, ToStart, ToEnd };

// When `wheel` is not 0, `key` and `control` go unused, so the wheel rows of the table carry
// ListKey::Up just to fill the field.
struct ScrollCase {
  const char* name;
  ListKey key;
  bool control;
  int wheel;  // a turn of the wheel instead of the key when not 0
  Goes vertical;
  Goes horizontal;
};

long long Expected(Goes goes, long long now, long long line, long long page, long long wheel,
                   long long end) {
  const long long moved[] = {now,         now - line,  now + line, now - page, now + page,
                             now - wheel, now + wheel, 0,          end};
  return std::clamp(moved[static_cast<int>(goes)], 0LL, end);
}

void Scroll(ListViewDriver& view, const ScrollCase& c) {
  const LineList lines = Numbered(100, std::string(100, '-'));
  view.Show(lines);
  // Starting two steps in, one step back ends at 1, which differs both from staying and from going
  // to the start.
  for (const ListKey key : {ListKey::Down, ListKey::Down, ListKey::Right, ListKey::Right}) {
    view.Key(key);
  }
  const ListGeometry at = view.Geometry();
  // The values expected below are computed from this start, so a wrong one ends the scenario here.
  ASSERT_EQ(view.Top(), 2u);
  ASSERT_EQ(view.Offset(), 2 * at.cellStep);

  if (c.wheel != 0) {
    view.Wheel(c.wheel);
  } else {
    view.Key(c.key, c.control);
  }
  const long long wheel = view.WheelLines();
  // Both directions are checked in each case, so a key meant for one scroll bar is also seen to
  // leave the other alone.
  EXPECT_EQ(static_cast<long long>(view.Top()),
            Expected(c.vertical, 2, 1, at.rows, wheel, static_cast<long long>(at.largestTop)));
  EXPECT_EQ(view.Offset(),
            Expected(c.horizontal, 2LL * at.cellStep, at.cellStep, at.width, 0, at.largestOffset));
}

// The range reaches the widest line on screen, which tabs make wider than
// the longest one in characters; at the right end its last character is in
// sight and nothing lies beyond it but the margins.
void HorizontalRange(ListViewDriver& view) {
  const LineList lines = ListOf(
      {"short", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#", "\t\t\t\t\t\t\t\t\t\t#", "mid"});
  view.Show(lines);
  const ListGeometry at = view.Geometry();
  // Ten tabs of eight cells and the # make 81 cells out of 11 characters. Their width is rounded
  // up to whole pixels: with a margin of 4 and characters 7.5 wide, 607.5 becomes 608 and the
  // range 616.
  EXPECT_EQ(at.contentWidth, 2 * at.margin + static_cast<long long>(std::ceil(81 * at.charWidth)));
  const ListPoint end = view.PointOf({2, 11});
  // A point is rounded to the nearest pixel instead: in the same example 4 + 607.5 = 611.5 gives
  // 612.
  EXPECT_EQ(end.x, std::llround(at.margin + 81 * at.charWidth));
  EXPECT_EQ(view.PlaceAt(end), (TextPlace{2, 11}));

  view.Key(ListKey::End);
  EXPECT_EQ(view.Offset(), at.largestOffset);
  // Place 10 is the left edge of the # and place 11 its right edge, so the checks together keep
  // the whole character in view.
  EXPECT_GE(view.PointOf({2, 10}).x, 0);
  const int right = view.PointOf({2, 11}).x;
  EXPECT_LE(right, at.width);
  EXPECT_LE(at.width - right, 2 * at.margin);
}

struct RefreshCase {
  const char* name;
  // A plain function pointer, which the table's lambdas convert to because they capture nothing.
  void (*change)(LineList& lines);
  bool keepsSelection;
  bool keepsPlace;
};

// A changed list loses the selection; the place stays while the number of
// lines stays.
void Refresh(ListViewDriver& view, const RefreshCase& c) {
  LineList lines = Numbered(60);
  view.Show(lines);
  view.Key(ListKey::PageDown);
  const size_t first = view.Top();
  // At the first line, a kept place and a lost one would both read 0.
  ASSERT_GT(first, 0u);
  view.Key(ListKey::SelectAll);
  const std::string selected = view.Selected();

  c.change(lines);
  view.Refresh();

  EXPECT_EQ(view.HasSelection(), c.keepsSelection);
  EXPECT_EQ(view.Selected(), c.keepsSelection ? selected : "");
  EXPECT_EQ(view.Top(), c.keepsPlace ? first : 0u);
}

// A drag held below the view scrolls on, the selection following.
void DragPastTheBottom(ListViewDriver& view) {
  const LineList lines = Numbered(100);
  view.Show(lines);
  const ListGeometry at = view.Geometry();
  view.Press(view.PointOf({0, 0}));
  // Only one move is sent, so the scrolling that follows has to come from the view itself while
  // WaitForTop handles events.
  const ListPoint below{at.width - 1, at.height + 10};
  view.Move(below);
  EXPECT_TRUE(view.WaitForTop(3));
  view.Release(below);
  const std::string selected = view.Selected();
  EXPECT_TRUE(selected.starts_with("line 0\r\n"));
  EXPECT_NE(selected.find("\r\nline " + std::to_string(at.rows + 3) + "\r\n"), std::string::npos)
      << selected.size();
}

// A list of a million lines is read where it lies: its end is reached and
// selected like any other.
void AMillionLines(ListViewDriver& view) {
  const size_t count = 1'000'000;
  const LineList lines = Numbered(count);
  view.Show(lines);
  view.Key(ListKey::End, true);
  const ListGeometry at = view.Geometry();
  // With 12 rows in sight, the last page starts at 1,000,000 - 12 = 999,988.
  EXPECT_EQ(at.largestTop, count - static_cast<size_t>(at.rows));
  EXPECT_EQ(view.Top(), at.largestTop);
  EXPECT_EQ(view.PlaceAt(view.PointOf({count - 1, 0})).line, count - 1);
  Drag(view, {count - 2, 5}, {count - 1, 11});
  EXPECT_EQ(view.Selected(), "999998\r\nline 999999");
}

}  // namespace

std::vector<ListScenario> ListScenarios() {
  // The first two rows swap their places and expect the same text, as a selection reads in list
  // order whichever way it was dragged.
  const GestureCase gestures[] = {
      {"DragAcrossTwoLines", Gesture::Drag, {0, 6}, {1, 4}, "one\r\nBeta"},
      {"DragUpwards", Gesture::Drag, {1, 4}, {0, 6}, "one\r\nBeta"},
      {"DragOverAllLinesCyrillicIncluded",
       Gesture::Drag,
       {0, 0},
       {2, 14},
       "Alpha one\r\nBeta two\r\n" + std::string(kFirText)},
      {"DragWithinALine", Gesture::Drag, {2, 5}, {2, 9}, "._-x"},
      {"ShiftClickExtendsFromThePress", Gesture::ShiftClick, {0, 2}, {1, 2}, "pha one\r\nBe"},
      {"DoubleClickTakesTheWordOfDotsAndDashes", Gesture::DoubleClick, {2, 7}, {}, "._-x"},
      {"DoubleClickOnBlanksTakesTheBlanks", Gesture::DoubleClick, {2, 9}, {}, "  "},
  };
  // Home with control resets both directions, while End with control goes down and leaves the
  // offset sideways as it was.
  const ScrollCase scrolls[] = {
      {"Up", ListKey::Up, false, 0, Goes::Back, Goes::Stays},
      {"Down", ListKey::Down, false, 0, Goes::On, Goes::Stays},
      {"PageUp", ListKey::PageUp, false, 0, Goes::PageBack, Goes::Stays},
      {"PageDown", ListKey::PageDown, false, 0, Goes::PageOn, Goes::Stays},
      {"Left", ListKey::Left, false, 0, Goes::Stays, Goes::Back},
      {"Right", ListKey::Right, false, 0, Goes::Stays, Goes::On},
      {"Home", ListKey::Home, false, 0, Goes::Stays, Goes::ToStart},
      {"End", ListKey::End, false, 0, Goes::Stays, Goes::ToEnd},
      {"ControlHome", ListKey::Home, true, 0, Goes::ToStart, Goes::ToStart},
      {"ControlEnd", ListKey::End, true, 0, Goes::ToEnd, Goes::Stays},
      {"WheelTowardsTheUser", ListKey::Up, false, -120, Goes::WheelOn, Goes::Stays},
      {"WheelAway", ListKey::Up, false, 120, Goes::WheelBack, Goes::Stays},
  };
  const RefreshCase refreshes[] = {
      {"Unchanged", [](LineList&) {}, true, true},
      {"ALineRewritten", [](LineList& lines) { lines.Replace(30, "other 30"); }, false, true},
      {"ALineAdded", [](LineList& lines) { lines.Append("line 60"); }, false, false},
      {"Emptied", [](LineList& lines) { lines.Clear(); }, false, false},
  };

  std::vector<ListScenario> scenarios;
  for (const GestureCase& c : gestures) {
    // The case is copied into the closure, because the scenarios outlive the tables of this
    // function.
    scenarios.push_back({c.name, [c](ListViewDriver& view) { SelectAndCopy(view, c); }});
  }
  for (const Language language : {Language::Russian, Language::English}) {
    scenarios.push_back(
        {language == Language::Russian ? "SelectAllAndTheMenuInRussian"
                                       : "SelectAllAndTheMenuInEnglish",
         [language](ListViewDriver& view) { SelectAllAndTheMenu(view, language); }});
  }
  for (const ScrollCase& c : scrolls) {
    scenarios.push_back(
        {std::string("Scroll") + c.name, [c](ListViewDriver& view) { Scroll(view, c); }});
  }
  scenarios.push_back({"HorizontalRangeReachesTheWidestLine", HorizontalRange});
  for (const RefreshCase& c : refreshes) {
    scenarios.push_back(
        {std::string("Refresh") + c.name, [c](ListViewDriver& view) { Refresh(view, c); }});
  }
  scenarios.push_back({"DragPastTheBottomScrollsOn", DragPastTheBottom});
  scenarios.push_back({"AMillionLinesAreReadWhereTheyLie", AMillionLines});
  return scenarios;
}

}  // namespace tarnix::testing
