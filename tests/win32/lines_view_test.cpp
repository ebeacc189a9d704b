// SPDX-License-Identifier: MIT
// The list view on its own: the scenarios of every front end
// (tests/support/list_view_scenarios.h) replayed through the messages of
// the real window, and what is Windows' own: the painting, the copy keys
// and the menu's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/formats/line_list.h"
#include "tests/support/expectations.h"
#include "tests/support/list_view_scenarios.h"
#include "tests/win32/window_fixture.h"
#include "win32/fonts.h"
#include "win32/lines_view.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

using ::tarnix::testing::ListOf;

// The colour an unmarked, empty part of the list is expected to have, in the 0xRRGGBB order Rgb
// gives; the million-line test takes a pixel that differs from it for ink.
constexpr uint32_t kSilver = 0xC0C0C0;

// A COLORREF keeps red in its lowest byte, while the pixels of a Picture are compared as 0xRRGGBB,
// so red and blue change places: RGB(0, 120, 215) is 0xD77800 as a COLORREF and 0x0078D7 here.
uint32_t Rgb(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
         (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// A view of 300 x 200 pixels in a window of its own, with the focus.
struct ShownView {
  // The view is handed the address of the list, so the list must outlive this object.
  explicit ShownView(const LineList& lines, Language language = Language::Russian) : fonts(96) {
    parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 340, 260, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    view = std::make_unique<LinesView>(parent, 1, language);
    view->SetFont(fonts.lists, 96);
    view->SetLines(&lines);
    MoveWindow(view->Handle(), 0, 0, 300, 200, TRUE);
    SetFocus(view->Handle());
    Pump();
  }
  ~ShownView() {
    // The view goes before its parent, because DestroyWindow also destroys child windows and would
    // take the view's window while the object still holds its handle.
    view.reset();
    DestroyWindow(parent);
    Pump();
  }
  HWND Handle() const { return view->Handle(); }
  // Takes client coordinates. Each is cut to 16 bits, so a point outside the window survives: -5
  // travels as 0xFFFB and reads back as -5 when taken as a signed word.
  void Mouse(UINT message, ListPoint at, WPARAM keys = 0) const {
    SendMessageW(Handle(), message, keys, MAKELPARAM(at.x, at.y));
  }
  // WM_KEYDOWN does not say whether Control is down, so the key state is set around the message.
  // SendMessageW returns only once the window has handled it, so letting go afterwards is not too
  // early.
  void Key(WPARAM key, bool control = false) const {
    HoldControl(control);
    SendMessageW(Handle(), WM_KEYDOWN, key, 0);
    HoldControl(false);
  }
  SCROLLINFO Bar(int bar) const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &info);
    return info;
  }

  // Declared before the view, so that the font it was given is destroyed after it.
  FormFonts fonts;
  HWND parent = nullptr;
  std::unique_ptr<LinesView> view;
};

// Turns the steps of a scenario into window messages and reads the results back from the window's
// scroll bars and the view's model. Show must come first: the other steps that reach the view go
// through shown_, which is null until then.
class Win32ListDriver final : public tarnix::testing::ListViewDriver {
 public:
  void Show(const LineList& lines, Language language) override {
    // Without this the new window would be built while the old one still existed, since the
    // assignment destroys the old object last.
    shown_.reset();
    shown_ = std::make_unique<ShownView>(lines, language);
  }
  void Refresh() override { shown_->view->Refresh(); }
  void Press(ListPoint at, bool shift) override {
    shown_->Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON | (shift ? MK_SHIFT : 0));
  }
  void Move(ListPoint at) override { shown_->Mouse(WM_MOUSEMOVE, at, MK_LBUTTON); }
  void Release(ListPoint at) override {
    shown_->Mouse(WM_LBUTTONUP, at);
    EXPECT_NE(GetCapture(), shown_->Handle()) << "the mouse is let go";
  }
  // Windows reports a double-click as down, up, double-click, up, with the second press replaced
  // by WM_LBUTTONDBLCLK. The last step goes through Release, so the mouse capture is checked here
  // too.
  void DoubleClick(ListPoint at) override {
    shown_->Mouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    shown_->Mouse(WM_LBUTTONUP, at);
    shown_->Mouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    Release(at);
  }
  void Key(ListKey key, bool control) override {
    // Indexed by the value of ListKey, so the order must match that enumeration; Copy and
    // SelectAll have no entry and are sent as Ctrl+C and Ctrl+A before the table is used.
    static constexpr WPARAM keys[] = {VK_UP,   VK_DOWN,  VK_PRIOR, VK_NEXT,
                                      VK_LEFT, VK_RIGHT, VK_HOME,  VK_END};
    if (key == ListKey::Copy || key == ListKey::SelectAll) {
      shown_->Key(key == ListKey::Copy ? 'C' : 'A', true);
    } else {
      shown_->Key(keys[static_cast<int>(key)], control);
    }
  }
  void Wheel(int delta) override {
    // The turn travels in the high word, where -120 becomes 0xFF88.
    SendMessageW(shown_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
  }
  int WheelLines() override {
    // Stays at 3 if the setting cannot be read. The setting for a whole page per notch is
    // UINT_MAX, which the cast returns as -1.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<int>(lines);
  }
  std::vector<std::pair<std::string, bool>> Menu() override {
    std::vector<std::pair<std::string, bool>> items;
    HMENU menu = shown_->view->CreateContextMenu();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {};
      MENUITEMINFOW item{};
      item.cbSize = sizeof item;
      item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
      item.dwTypeData = text;
      // GetMenuItemInfoW overwrites cch with the length of the text, so the structure is set up
      // afresh for each item.
      item.cch = 64;
      GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
      if ((item.fType & MFT_SEPARATOR) != 0) continue;
      const std::wstring shown = text;
      // Only the caption before the tab is kept, so "&Copy\tCtrl+C" gives "&Copy"; a caption
      // without a tab is kept whole.
      items.emplace_back(ToUtf8(shown.substr(0, shown.find(L'\t'))),
                         (item.fState & MFS_GRAYED) == 0);
    }
    DestroyMenu(menu);
    return items;
  }
  void Choose(ListCommand command) override {
    const UINT id =
        command == ListCommand::Copy ? LinesView::CopyCommand : LinesView::SelectAllCommand;
    SendMessageW(shown_->Handle(), WM_COMMAND, id, 0);
  }
  void ClearSelection() override { shown_->view->ClearSelection(); }
  bool WaitForTop(size_t top) override {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (shown_->view->Model().Top() < top && GetTickCount64() < deadline) {
      // Wakes at the latest after 100 ms even when no message comes, so the deadline is still
      // checked.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      Pump();
    }
    return shown_->view->Model().Top() >= top;
  }
  std::string Selected() override { return ToUtf8(shown_->view->SelectedText()); }
  bool HasSelection() override { return shown_->view->HasSelection(); }
  size_t Top() override {
    const int shown = shown_->Bar(SB_VERT).nPos;
    EXPECT_EQ(shown, static_cast<int>(shown_->view->Model().Top())) << "the bar follows";
    return static_cast<size_t>(shown);
  }
  int Offset() override {
    const int shown = shown_->Bar(SB_HORZ).nPos;
    EXPECT_EQ(shown, shown_->view->Model().Offset()) << "the bar follows";
    return shown;
  }
  tarnix::testing::ListGeometry Geometry() override {
    const SCROLLINFO vertical = shown_->Bar(SB_VERT);
    const SCROLLINFO horizontal = shown_->Bar(SB_HORZ);
    RECT client{};
    GetClientRect(shown_->Handle(), &client);
    // nMax is the last position, not a count, hence the 1 added here and below. With nMax 99 and a
    // page of 12 the furthest top is 88; with nMax 4 the result is negative and becomes 0. The
    // long long keeps the unsigned nPage from wrapping that difference round.
    const long long content = horizontal.nMax + 1LL;
    return {static_cast<int>(vertical.nPage),
            static_cast<int>(shown_->view->Model().Metrics().charWidth),
            static_cast<size_t>(std::max<long long>(0, vertical.nMax + 1LL - vertical.nPage)),
            static_cast<int>(std::max<long long>(0, content - horizontal.nPage)),
            content,
            ListMargin96,
            shown_->view->Model().Metrics().charWidth,
            client.right,
            client.bottom};
  }
  ListPoint PointOf(TextPlace place) override {
    const POINT point = shown_->view->PointOf(place);
    return {point.x, point.y};
  }
  TextPlace PlaceAt(ListPoint point) override { return shown_->view->PlaceAt({point.x, point.y}); }
  std::optional<std::string> Clipboard() override {
    const std::optional<std::wstring> text = ClipboardText();
    if (!text) return std::nullopt;
    return ToUtf8(*text);
  }
  void SetClipboard(const std::string& text) override { SetClipboardText(W(text)); }

 private:
  std::unique_ptr<ShownView> shown_;
};

class ListScenarioTest : public ::testing::TestWithParam<tarnix::testing::ListScenario> {};

// Each scenario gets a driver of its own, so no window or selection carries over to the next.
TEST_P(ListScenarioTest, InTheWin32Window) {
  Win32ListDriver driver;
  GetParam().run(driver);
}

INSTANTIATE_TEST_SUITE_P(Win32, ListScenarioTest,
                         ::testing::ValuesIn(tarnix::testing::ListScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

// Ctrl+C, Ctrl+Insert and WM_COPY copy the selection.
TEST(LinesView, CopiesByEveryCopyKey) {
  const LineList lines = ListOf({"T a b", "T c d"});
  ShownView shown(lines);
  shown.view->SelectAll();
  for (int way = 0; way < 3; ++way) {
    // Put back before each way, or the text left by the first copy would satisfy the checks of the
    // other two.
    SetClipboardText(L"before");
    if (way == 0) shown.Key('C', true);
    if (way == 1) shown.Key(VK_INSERT, true);
    if (way == 2) SendMessageW(shown.Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"T a b\r\nT c d")) << way;
  }
}

// A menu names an item's keys after a tab.
TEST(LinesView, TheMenuNamesItsKeys) {
  const LineList lines = ListOf({"T a b"});
  ShownView shown(lines, Language::English);
  HMENU menu = shown.view->CreateContextMenu();
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  wchar_t text[64] = {};
  GetMenuStringW(menu, LinesView::CopyCommand, text, 64, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(text), L"&Copy\tCtrl+C");
  GetMenuStringW(menu, LinesView::SelectAllCommand, text, 64, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(text), L"Select &All\tCtrl+A");
  DestroyMenu(menu);
}

// Drags from before character 6 to after character 8 of "Alpha one", which selects "one", then
// looks at the rendered pixels.
TEST(LinesView, TheSelectionIsPaintedOverItsCharacters) {
  const LineList lines = ListOf({"Alpha one", "Beta two"});
  ShownView shown(lines);
  const POINT from = shown.view->PointOf({0, 6});
  const POINT to = shown.view->PointOf({0, 9});
  shown.Mouse(WM_LBUTTONDOWN, {from.x, from.y}, MK_LBUTTON);
  shown.Mouse(WM_MOUSEMOVE, {to.x, to.y}, MK_LBUTTON);
  shown.Mouse(WM_LBUTTONUP, {to.x, to.y});

  const Picture painted = Render(shown.Handle());
  const uint32_t highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
  // Counts highlighted pixels along a single row at the height PointOf gives, leaving out the
  // pixels at both edges where neighbouring characters meet.
  const auto highlighted = [&](TextPlace begin, TextPlace end) {
    const POINT left = shown.view->PointOf(begin);
    const POINT right = shown.view->PointOf(end);
    int marked = 0;
    int all = 0;
    for (int x = left.x + 1; x < right.x - 1; ++x) {
      ++all;
      if (painted.At(x, left.y) == highlight) ++marked;
    }
    return std::pair{marked, all};
  };
  const auto [selected, selectedAll] = highlighted({0, 6}, {0, 9});
  // More than half is enough, because the letters themselves cover part of the mark on this row.
  EXPECT_GT(selected, selectedAll / 2) << "the word \"one\" is marked";
  EXPECT_EQ(highlighted({0, 0}, {0, 5}).first, 0) << "\"Alpha\" is not";
  EXPECT_EQ(highlighted({1, 0}, {1, 8}).first, 0) << "nor the next line";
  // Text is painted over the mark in the highlighted text colour.
  const uint32_t ink = Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
  bool inked = false;
  // Searches the full height of the line, as thin strokes may miss any single row of pixels.
  for (int y = from.y - shown.view->LineHeight() / 2; y < from.y + shown.view->LineHeight() / 2;
       ++y) {
    for (int x = from.x; x < to.x; ++x) inked = inked || painted.At(x, y) == ink;
  }
  EXPECT_TRUE(inked);
}

// The last of a million lines is painted, from the list itself.
TEST(LinesView, AMillionLinesArePaintedFromTheListItself) {
  const size_t count = 1'000'000;
  LineList lines;
  for (size_t i = 0; i < count; ++i)
    lines.Append(::tarnix::testing::Cp("line " + std::to_string(i)));
  ShownView shown(lines);
  // Ctrl+End brings the last line into view; PointOf is asked only afterwards, as the point
  // depends on the scroll position.
  shown.Key(VK_END, true);
  const POINT last = shown.view->PointOf({count - 1, 0});
  // Renders the window anew on each call, so the second call sees what changed in between.
  const auto inked = [&] {
    const Picture painted = Render(shown.Handle());
    bool any = false;
    for (int x = last.x;
         x < last.x + 10 * static_cast<int>(shown.view->Model().Metrics().charWidth); ++x) {
      any = any || painted.At(x, last.y) != kSilver;
    }
    return any;
  };
  EXPECT_TRUE(inked());
  // The view is not told of the change. That the ink disappears shows that painting reads the list
  // and not a copy, and the check before it shows there was ink to lose.
  lines.Replace(count - 1, "");
  EXPECT_FALSE(inked());
}

}  // namespace
}  // namespace tarnix::win32::testing
