// SPDX-License-Identifier: MIT
// The list view on its own: selecting and copying with mouse, keys and
// menu, painting the selection, scrolling, refreshing, and a list of a
// million lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/linelist.h"
#include "core/text_grid.h"
#include "tests/win32/window_fixture.h"
#include "win32/fonts.h"
#include "win32/lines_view.h"
#include "tests/support/expectations.h"

namespace tarnix::win32::testing {
namespace {

using ::tarnix::testing::ListOf;

constexpr uint32_t kSilver = 0xC0C0C0;

uint32_t Rgb(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// A view of 300 x 200 pixels in a window of its own, on silver.
struct ShownView {
  explicit ShownView(const LineList& lines, SIZE size = {300, 200}) : fonts(96) {
    parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, size.cx + 40,
                             size.cy + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    view = std::make_unique<LinesView>(parent, 1);
    view->SetFont(fonts.lists, 96);
    view->SetColours(RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0));
    view->SetLines(&lines);
    MoveWindow(view->Handle(), 0, 0, size.cx, size.cy, TRUE);
    SetFocus(view->Handle());
    Pump();
  }
  ~ShownView() {
    view.reset();
    DestroyWindow(parent);
    Pump();
  }
  HWND Handle() const { return view->Handle(); }
  void Mouse(UINT message, TextPlace at, WPARAM keys = 0) const {
    const POINT point = view->PointOf(at);
    SendMessageW(Handle(), message, keys, MAKELPARAM(point.x, point.y));
  }
  void Key(WPARAM key, bool control = false) const {
    HoldControl(control);
    SendMessageW(Handle(), WM_KEYDOWN, key, 0);
    HoldControl(false);
  }
  int Rows() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return (client.bottom - LinesView::Margin96) / view->LineHeight();
  }

  FormFonts fonts;
  HWND parent = nullptr;
  std::unique_ptr<LinesView> view;
};

enum class Gesture { Drag, ShiftClick, DoubleClick };

struct SelectCase {
  const char* name;
  Gesture gesture;
  TextPlace from;
  TextPlace to;
  std::wstring copied;
};

class MouseSelection : public ::testing::TestWithParam<SelectCase> {};

TEST_P(MouseSelection, CopiesAsCrLfText) {
  const SelectCase& c = GetParam();
  const LineList lines = ListOf({"Alpha one", "Beta two", "\xa8\xeb\xea\xe0 ._-x  end"});
  ShownView shown(lines);
  SetClipboardText(L"before");

  switch (c.gesture) {
    case Gesture::Drag:
      shown.Mouse(WM_LBUTTONDOWN, c.from, MK_LBUTTON);
      shown.Mouse(WM_MOUSEMOVE, c.to, MK_LBUTTON);
      shown.Mouse(WM_LBUTTONUP, c.to);
      break;
    case Gesture::ShiftClick:
      shown.Mouse(WM_LBUTTONDOWN, c.from, MK_LBUTTON);
      shown.Mouse(WM_LBUTTONUP, c.from);
      shown.Mouse(WM_LBUTTONDOWN, c.to, MK_LBUTTON | MK_SHIFT);
      shown.Mouse(WM_LBUTTONUP, c.to, MK_SHIFT);
      break;
    case Gesture::DoubleClick: {
      POINT at = shown.view->PointOf(c.from);
      at.x += 2;  // over the character after the place
      const LPARAM point = MAKELPARAM(at.x, at.y);
      SendMessageW(shown.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
      SendMessageW(shown.Handle(), WM_LBUTTONUP, 0, point);
      SendMessageW(shown.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
      SendMessageW(shown.Handle(), WM_LBUTTONUP, 0, point);
      break;
    }
  }
  EXPECT_EQ(shown.view->SelectedText(), c.copied);
  EXPECT_NE(GetCapture(), shown.Handle()) << "the mouse is let go";
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"before")) << "selecting copies nothing";

  shown.Key('C', true);
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(c.copied));
  SetClipboardText(L"again");
  shown.Key(VK_INSERT, true);
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(c.copied));
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, MouseSelection,
    ::testing::Values(
        SelectCase{"DragAcrossTwoLines", Gesture::Drag, {0, 6}, {1, 4}, L"one\r\nBeta"},
        SelectCase{"DragUpwards", Gesture::Drag, {1, 4}, {0, 6}, L"one\r\nBeta"},
        SelectCase{"DragOverAllLinesCyrillicIncluded",
                   Gesture::Drag,
                   {0, 0},
                   {2, 14},
                   L"Alpha one\r\nBeta two\r\nЁлка ._-x  end"},
        SelectCase{"DragWithinALine", Gesture::Drag, {2, 5}, {2, 9}, L"._-x"},
        SelectCase{
            "ShiftClickExtendsFromThePress", Gesture::ShiftClick, {0, 2}, {1, 2}, L"pha one\r\nBe"},
        SelectCase{
            "DoubleClickTakesTheWordOfDotsAndDashes", Gesture::DoubleClick, {2, 7}, {}, L"._-x"},
        SelectCase{"DoubleClickOnBlanksTakesTheBlanks", Gesture::DoubleClick, {2, 9}, {}, L"  "}),
    [](const auto& select) { return std::string(select.param.name); });

TEST(LinesView, TheSelectionIsPaintedOverItsCharacters) {
  const LineList lines = ListOf({"Alpha one", "Beta two"});
  ShownView shown(lines);
  shown.Mouse(WM_LBUTTONDOWN, {0, 6}, MK_LBUTTON);
  shown.Mouse(WM_MOUSEMOVE, {0, 9}, MK_LBUTTON);
  shown.Mouse(WM_LBUTTONUP, {0, 9});

  const Picture painted = Render(shown.Handle());
  const uint32_t highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  const auto highlighted = [&](TextPlace from, TextPlace to) {
    const POINT left = shown.view->PointOf(from);
    const POINT right = shown.view->PointOf(to);
    int marked = 0;
    int all = 0;
    for (int x = left.x + 1; x < right.x - 1; ++x) {
      ++all;
      if (painted.At(x, left.y) == highlight) ++marked;
    }
    return std::pair{marked, all};
  };
  const auto [selected, selectedAll] = highlighted({0, 6}, {0, 9});
  EXPECT_GT(selected, selectedAll / 2) << "the word \"one\" is marked";
  EXPECT_EQ(highlighted({0, 0}, {0, 5}).first, 0) << "\"Alpha\" is not";
  EXPECT_EQ(highlighted({1, 0}, {1, 8}).first, 0) << "nor the next line";
  // Text is painted over the mark in the highlighted text colour.
  const POINT left = shown.view->PointOf({0, 6});
  const POINT right = shown.view->PointOf({0, 9});
  const uint32_t ink = Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
  bool inked = false;
  for (int y = left.y - shown.view->LineHeight() / 2; y < left.y + shown.view->LineHeight() / 2;
       ++y) {
    for (int x = left.x; x < right.x; ++x) inked = inked || painted.At(x, y) == ink;
  }
  EXPECT_TRUE(inked);
}

UINT MenuState(HMENU menu, UINT command) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STATE;
  GetMenuItemInfoW(menu, command, FALSE, &item);
  return item.fState;
}

TEST(LinesView, SelectAllAndTheMenu) {
  const LineList lines = ListOf({"T a b", "T c d"});
  ShownView shown(lines);
  SetClipboardText(L"before");

  HMENU menu = shown.view->CreateContextMenu();
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_TRUE(MenuState(menu, LinesView::CopyCommand) & MFS_GRAYED) << "nothing selected yet";
  EXPECT_FALSE(MenuState(menu, LinesView::SelectAllCommand) & MFS_GRAYED);
  DestroyMenu(menu);

  SendMessageW(shown.Handle(), WM_COMMAND, LinesView::SelectAllCommand, 0);
  EXPECT_EQ(shown.view->SelectedText(), L"T a b\r\nT c d");
  menu = shown.view->CreateContextMenu();
  EXPECT_FALSE(MenuState(menu, LinesView::CopyCommand) & MFS_GRAYED);
  DestroyMenu(menu);
  SendMessageW(shown.Handle(), WM_COMMAND, LinesView::CopyCommand, 0);
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"T a b\r\nT c d"));

  shown.view->ClearSelection();
  EXPECT_FALSE(shown.view->HasSelection());
  shown.Key('A', true);
  EXPECT_EQ(shown.view->SelectedText(), L"T a b\r\nT c d");

  const LineList none;
  ShownView empty(none);
  menu = empty.view->CreateContextMenu();
  EXPECT_TRUE(MenuState(menu, LinesView::SelectAllCommand) & MFS_GRAYED);
  DestroyMenu(menu);
}

LineList Numbered(size_t count, const std::string& tail = "") {
  LineList list;
  for (size_t i = 0; i < count; ++i) list.Append("line " + std::to_string(i) + tail);
  return list;
}

struct ScrollCase {
  const char* name;
  WPARAM key;
  bool control;
  int wheel;            // a wheel turn instead of a key when not 0
  long long firstLine;  // -1: the last page's first line; -2: one page below the third line
  int offset;           // -1: the widest line's end in sight; -2: one character
};

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, ByKeysAndWheel) {
  const ScrollCase& c = GetParam();
  const LineList lines = Numbered(100, std::string(100, '-'));
  ShownView shown(lines);
  shown.Key(VK_DOWN);
  shown.Key(VK_DOWN);
  ASSERT_EQ(shown.view->FirstVisibleLine(), 2u);

  if (c.wheel != 0) {
    SendMessageW(shown.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, c.wheel), 0);
  } else {
    shown.Key(c.key, c.control);
  }

  const long long last = 100 - shown.Rows();
  const long long firstLine = c.firstLine == -1   ? last
                              : c.firstLine == -2 ? 2 + shown.Rows()
                                                  : c.firstLine;
  EXPECT_EQ(static_cast<long long>(shown.view->FirstVisibleLine()), firstLine);
  RECT client{};
  GetClientRect(shown.Handle(), &client);
  const int widest = 2 * LinesView::Margin96 +
                     static_cast<int>(CellsOf(lines.Get(99))) * shown.view->CharWidth() -
                     client.right;
  const int offset = c.offset == -1 ? widest : c.offset == -2 ? shown.view->CharWidth() : c.offset;
  EXPECT_EQ(shown.view->HorizontalOffset(), offset);
  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_POS;
  GetScrollInfo(shown.Handle(), SB_VERT, &vertical);
  EXPECT_EQ(vertical.nPos, static_cast<int>(shown.view->FirstVisibleLine())) << "the bar follows";
}

INSTANTIATE_TEST_SUITE_P(Keys, Scrolling,
                         ::testing::Values(ScrollCase{"Up", VK_UP, false, 0, 1, 0},
                                           ScrollCase{"Down", VK_DOWN, false, 0, 3, 0},
                                           ScrollCase{"PageDown", VK_NEXT, false, 0, -2, 0},
                                           ScrollCase{"PageUp", VK_PRIOR, false, 0, 0, 0},
                                           ScrollCase{"ControlEnd", VK_END, true, 0, -1, 0},
                                           ScrollCase{"ControlHome", VK_HOME, true, 0, 0, 0},
                                           ScrollCase{"End", VK_END, false, 0, 2, -1},
                                           ScrollCase{"Right", VK_RIGHT, false, 0, 2, -2},
                                           ScrollCase{"WheelTowardsTheUser", 0, false, -120, 5, 0},
                                           ScrollCase{"WheelAway", 0, false, 120, 0, 0}),
                         [](const auto& scroll) { return std::string(scroll.param.name); });

TEST(LinesView, TheHorizontalRangeReachesTheWidestLineTabsIncluded) {
  const std::string wide = "a\tb\tc" + std::string(60, 'x');
  const LineList lines = ListOf({"short", wide.c_str(), "mid"});
  ShownView shown(lines);
  SCROLLINFO range{};
  range.cbSize = sizeof range;
  range.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(shown.Handle(), SB_HORZ, &range);
  EXPECT_EQ(range.nMax + 1, 2 * LinesView::Margin96 + (16 + 1 + 60) * shown.view->CharWidth());
  // The place after the last character lies at its cells' end.
  const POINT end = shown.view->PointOf({1, 65});
  EXPECT_EQ(end.x, LinesView::Margin96 + 77 * shown.view->CharWidth());
  EXPECT_EQ(shown.view->PlaceAt(end), (TextPlace{1, 65}));
}

struct RefreshCase {
  const char* name;
  std::vector<std::string> after;
  bool keepsSelection;
  bool keepsPlace;
};

class Refreshing : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(Refreshing, KeepsOrDropsSelectionAndPlace) {
  const RefreshCase& c = GetParam();
  LineList lines = Numbered(60);
  ShownView shown(lines);
  shown.Key(VK_NEXT);
  const size_t first = shown.view->FirstVisibleLine();
  ASSERT_GT(first, 0u);
  shown.view->SelectAll();

  lines.Clear();
  for (const std::string& line : c.after) lines.Append(line);
  shown.view->Refresh();

  EXPECT_EQ(shown.view->HasSelection(), c.keepsSelection);
  EXPECT_EQ(shown.view->FirstVisibleLine(), c.keepsPlace ? first : 0u);
}

std::vector<std::string> NumberedTexts(size_t count, const char* prefix = "line ") {
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Refreshing,
    ::testing::Values(RefreshCase{"Unchanged", NumberedTexts(60), true, true},
                      RefreshCase{"SameCountOtherLines", NumberedTexts(60, "name "), false, true},
                      RefreshCase{"OtherCount", NumberedTexts(61), false, false}),
    [](const auto& refresh) { return std::string(refresh.param.name); });

TEST(LinesView, AMillionLinesAreReadWhereTheyLie) {
  const size_t count = 1'000'000;
  const LineList lines = Numbered(count);
  ShownView shown(lines);
  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_RANGE;
  GetScrollInfo(shown.Handle(), SB_VERT, &vertical);
  EXPECT_EQ(vertical.nMax, static_cast<int>(count) - 1);

  shown.Key(VK_END, true);
  const size_t first = count - static_cast<size_t>(shown.Rows());
  EXPECT_EQ(shown.view->FirstVisibleLine(), first);
  // The last line is painted, from the list itself.
  const Picture painted = Render(shown.Handle());
  const POINT last = shown.view->PointOf({count - 1, 0});
  bool inked = false;
  for (int x = last.x; x < last.x + 10 * shown.view->CharWidth(); ++x) {
    inked = inked || painted.At(x, last.y) != kSilver;
  }
  EXPECT_TRUE(inked);
  EXPECT_EQ(shown.view->PlaceAt(last).line, count - 1);
  shown.Mouse(WM_LBUTTONDOWN, {count - 2, 5}, MK_LBUTTON);
  shown.Mouse(WM_MOUSEMOVE, {count - 1, 11}, MK_LBUTTON);
  shown.Mouse(WM_LBUTTONUP, {count - 1, 11});
  EXPECT_EQ(shown.view->SelectedText(), L"999998\r\nline 999999");
}

}  // namespace
}  // namespace tarnix::win32::testing
