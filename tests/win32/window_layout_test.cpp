// SPDX-License-Identifier: MIT
// How the Windows window looks: the nesting, docking and sizes of its
// controls, their captions, hints, colours and fonts, the focus ring, the
// button pictures, and the same again at 144 dots per inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/form_oracle.h"
#include "tests/win32/window_fixture.h"
#include "win32/dir_list.h"
#include "win32/fonts.h"
#include "win32/frames.h"
#include "win32/lines_view.h"
#include "win32/painting.h"
#include "win32/pictures.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

// These follow the 0xRRGGBB order of Picture's pixels, not the COLORREF order with red in the
// lowest byte. As a COLORREF, 0x000080 would be a dark red instead of navy.
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kAqua = 0x00FFFF;

// Turns a place and a size into the edges that RectIn answers, so At(8, 4, 97, 25) is the
// rectangle with left 8, top 4, right 105 and bottom 29. Right and bottom lie one past the last
// pixel.
RECT At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// The structure starts zeroed, so a font that GetObjectW can't describe gives a height of 0 and
// fails the comparisons instead of leaving stray values.
LOGFONTW LogFontOf(HFONT font) {
  LOGFONTW log{};
  GetObjectW(font, sizeof log, &log);
  return log;
}

// Measures the height on the screen's device context, since the real height depends on the face
// that Windows picks for the font. The old font goes back before the context is released.
int TextHeightOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

// Makes the window's client area this size.
void SetClientSize(HWND window, int width, int height) {
  // SetWindowPos takes the outer size, so the frame's share is kept by adding the difference
  // between the wanted and the present client size. A window 650 wide outside and 634 inside
  // becomes 916 wide for a client width of 900. The window may still refuse a size, so callers
  // check what they got.
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  SetWindowPos(window, nullptr, 0, 0, (outer.right - outer.left) + width - client.right,
               (outer.bottom - outer.top) + height - client.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Googletest builds a new object of this class for each test, so a size, drag or text changed in
// one test doesn't reach the next.
class WindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before Start() for the list to show it at once:
    // FolderListRowsAreIndentedWithPictures expects Orion7 as the last row. A failed ASSERT here
    // keeps the test's body from running.
    window_.Write("Orion7/012/Tarnix.ini", "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
    ASSERT_TRUE(window_.Start());
  }
  // The rectangle is relative to the control's own parent, so numbers of controls with different
  // parents can't be compared directly.
  RECT Rect(const char* name) const { return RectIn(window_.Control(name)); }
  std::string ParentName(const char* name) const {
    return window_.form->NameOf(GetParent(window_.Control(name)));
  }
  // The height that a group box's caption takes from its docked children. It is measured from the
  // form's font rather than written as a number, because the text height varies with the installed
  // face.
  int Caption() const { return TextHeightOf(window_.form->Fonts().form) + 2; }

  WindowFixture window_;
};

TEST_F(WindowLayoutTest, WindowIsCentredAtItsOuterSizeWithItsCaption) {
  const HWND form = window_.form->Handle();
  EXPECT_EQ(window_.Control("Form1"), form);
  EXPECT_EQ(TextOf(form), L"ZETT. Переименовальщик типов кораблей (военная хитрость)");
  wchar_t type[64] = {};
  GetClassNameW(form, type, 64);
  EXPECT_STREQ(type, L"TForm1");
  EXPECT_TRUE(IsWindowVisible(form));
  RECT outer{};
  GetWindowRect(form, &outer);
  EXPECT_EQ(outer.right - outer.left, 650);
  EXPECT_EQ(outer.bottom - outer.top, 397);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The sum of two opposite edges is twice their middle, which avoids halving odd numbers. With a
  // work area 1921 wide and the window at 635, the sums are 1920 and 1921: one off. The limit of 2
  // allows such a rounding on both axes.
  const long offX = (outer.left + outer.right) - (monitor.rcWork.left + monitor.rcWork.right);
  const long offY = (outer.top + outer.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom);
  EXPECT_LE(std::abs(offX) + std::abs(offY), 2) << "twice the distance from the centre";
  // An ordinary sizable frame.
  const auto style = GetWindowLongPtrW(form, GWL_STYLE);
  EXPECT_TRUE((style & WS_THICKFRAME) != 0);
  // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared. A test
  // for nonzero would pass for a window that only has a border.
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
  EXPECT_TRUE((GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0);
}

TEST_F(WindowLayoutTest, ControlsAreNestedAsLaidOut) {
  for (const auto& [child, parent] : ::tarnix::testing::kFormNesting) {
    SCOPED_TRACE(child);
    EXPECT_EQ(ParentName(child), parent);
  }
  EXPECT_EQ(window_.form->ControlNames().size(), std::size(::tarnix::testing::kFormNesting));
  // Buttons stand where they are placed, at their sizes.
  for (const auto& [name, left, top, width, height] : ::tarnix::testing::kButtonPlaces) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Rect(name), At(left, top, width, height));
  }
  EXPECT_EQ(window_.form->Control("RE1"), nullptr) << "the report's lines live in the Workbench";
}

// Each parameter is a client width and height; a width of 0 leaves the window at the size it
// starts with.
class DockedControls : public WindowLayoutTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DockedControls, FollowTheWindow) {
  const HWND form = window_.form->Handle();
  const auto [wanted, wantedHeight] = GetParam();
  if (wanted > 0) SetClientSize(form, wanted, wantedHeight);
  RECT client{};
  GetClientRect(form, &client);
  const int w = client.right;
  const int h = client.bottom;
  if (wanted > 0) {
    // The expectations below are computed from the real client size and would hold at a size the
    // window chose itself, so a refused resize has to stop the test here.
    ASSERT_EQ(w, wanted);
    ASSERT_EQ(h, wantedHeight);
  }

  // The window: folder area and splitter on top, the empty strip at the
  // bottom, the lists in the rest.
  EXPECT_EQ(Rect("GroupBox3"), At(0, 0, w, 113));
  // The heights add up from the top: 113 and 3 put Panel3 at 116, and the 20 of Panel2 at the
  // bottom leave it h - 136. At a height of 600 Panel3 runs from 116 to 580.
  EXPECT_EQ(Rect("Splitter1"), At(0, 113, w, 3));
  EXPECT_EQ(Rect("Panel2"), At(0, h - 20, w, 20));
  EXPECT_EQ(Rect("Panel3"), At(0, 116, w, h - 136));

  // Inside a group box the docked controls start below the caption and
  // keep off the border.
  const int caption = Caption();
  const int folderHeight = 113 - caption - 2;
  // From left to right: 2 for the border, 223 for the list and 3 for the splitter put Panel6 at
  // 228. It takes the rest up to the right border, w - 228 - 2.
  EXPECT_EQ(Rect("DirList"), At(2, caption, 223, folderHeight));
  EXPECT_EQ(Rect("Splitter2"), At(225, caption, 3, folderHeight));
  EXPECT_EQ(Rect("Panel6"), At(228, caption, w - 230, folderHeight));
  // Inside the lowered bevels of Panel6.
  EXPECT_EQ(Rect("LabelInfo"), At(2, folderHeight - 18, w - 234, 16));

  // Panel3 keeps its one-pixel bevel free.
  const int listsHeight = h - 136 - 2;
  // Only GroupBox1 grows with the window: 1 + 296 + 48 puts it at 345, and the bevel on the right
  // takes one more pixel. At a width of 900 it is 554 wide, and its children are 4 less, 550.
  EXPECT_EQ(Rect("GroupBox2"), At(1, 1, 296, listsHeight));
  EXPECT_EQ(Rect("Panel1"), At(297, 1, 48, listsHeight));
  EXPECT_EQ(Rect("GroupBox1"), At(345, 1, w - 346, listsHeight));
  const int boxHeight = listsHeight - caption - 2;
  EXPECT_EQ(Rect("Panel4"), At(2, caption, 292, 29));
  // The list gets what its button panel leaves: it starts below the 29 pixels of Panel4 and ends
  // at the border. Memo2 does the same below the 26 pixels of Panel5.
  EXPECT_EQ(Rect("Memo1"), At(2, caption + 29, 292, boxHeight - 29));
  EXPECT_EQ(Rect("Panel5"), At(2, caption, w - 350, 26));
  EXPECT_EQ(Rect("Memo2"), At(2, caption + 26, w - 350, boxHeight - 26));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DockedControls,
                         ::testing::Values(std::pair{0, 0}, std::pair{900, 600},
                                           std::pair{600, 330}),
                         [](const auto& size) {
                           // Googletest takes only letters, digits and underscores in a test's
                           // name, so the sizes are joined with an x, as in 900x600.
                           return size.param.first == 0 ? std::string("AtTheStart")
                                                        : std::to_string(size.param.first) + "x" +
                                                              std::to_string(size.param.second);
                         });

// One drag of a splitter: the docked control changes its size and the rest control takes up the
// difference.
struct SplitterCase {
  const char* name;
  const char* splitter;
  const char* docked;
  const char* rest;
  // Pixels along the splitter's direction of travel; positive is to the right or down.
  int drag;
  int expected;  // the docked control's width or height afterwards
};

class Splitters : public WindowLayoutTest, public ::testing::WithParamInterface<SplitterCase> {};

TEST_P(Splitters, ResizeTheirNeighbours) {
  const SplitterCase& c = GetParam();
  const HWND bar = window_.Control(c.splitter);
  const HWND neighbour = window_.Control(c.docked);
  const HWND other = window_.Control(c.rest);
  const RECT barRect = RectIn(bar);
  // A splitter is 3 pixels thick, so a width of 3 marks the one that is dragged sideways. This
  // holds at 96 dots per inch, where these cases run.
  const bool upright = barRect.right - barRect.left == 3;
  const auto extent = [upright](HWND control) {
    const RECT r = RectIn(control);
    return upright ? r.right - r.left : r.bottom - r.top;
  };
  // Taken before the drag: what one neighbour gains the other has to lose, as the bar keeps its
  // thickness.
  const int together = extent(neighbour) + extent(other);
  const POINT from{1, 1};
  const POINT to = upright ? POINT{1 + c.drag, 1} : POINT{1, 1 + c.drag};

  // The points are in the bar's own client area and are packed as signed 16-bit values, so a drag
  // of -500 arrives as -499. SendMessageW returns after the message is handled, so the sizes can
  // be read right after the release.
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));

  EXPECT_EQ(extent(neighbour), c.expected);
  EXPECT_EQ(extent(neighbour) + extent(other), together);
  // A bar that kept the mouse capture after the release would go on taking the mouse from the
  // other controls.
  EXPECT_NE(GetCapture(), bar);
}

// The starting sizes are 223 for DirList and 113 for GroupBox3. So 223 + 50 is 273 and 113 + 40 is
// 153, while 223 - 500 and 113 - 100 fall below the minimum and stop at 30.
INSTANTIATE_TEST_SUITE_P(
    Drags, Splitters,
    ::testing::Values(SplitterCase{"Splitter2Wider", "Splitter2", "DirList", "Panel6", 50, 273},
                      SplitterCase{"Splitter2NarrowerDownToTheMinimum", "Splitter2", "DirList",
                                   "Panel6", -500, 30},
                      SplitterCase{"Splitter1Higher", "Splitter1", "GroupBox3", "Panel3", 40, 153},
                      SplitterCase{"Splitter1LowerDownToTheMinimum", "Splitter1", "GroupBox3",
                                   "Panel3", -100, 30}),
    [](const auto& drag) { return std::string(drag.param.name); });

TEST_F(WindowLayoutTest, CaptionsAndHints) {
  struct Case {
    const char* name;
    const wchar_t* caption;
    const wchar_t* hint;  // null for a control without a hint
  } cases[] = {
      // A button's tooltip: its hint, then its shortcut.
      {"BitBtn5", L"Прочитать", L"Прочитать инфу по заданной партии за заданный ход\nКлавиши: F5"},
      {"BitBtn6", L"\"Домой\"", L"Вернуться в каталог программы\nКлавиши: Ctrl+H"},
      // A button drawn as its picture alone carries its name as its text.
      {"BitBtn1", L"Прочитать типы кораблей",
       L"Прочитать исходные типы кораблей из отчета или текстового файла\nКлавиши: Ctrl+O"},
      {"BitBtn3", L"-->", L"Сгенерировать случайные имена\nКлавиши: Ctrl+G"},
      {"BitBtn4", L"<--", L"Вернуть исходные имена\nКлавиши: Ctrl+R"},
      {"BitBtn2", L"Копировать приказы", L"Копировать в Clipboard\nКлавиши: Ctrl+Shift+C"},
      {"GroupBox3", L"Игра-Ход (выбрать) : ", nullptr},
      {"GroupBox2", L"Исходные типы кораблей : ", nullptr},
      {"GroupBox1", L"В приказ : ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(window_.Control(c.name)), c.caption);
    if (c.hint != nullptr) {
      EXPECT_EQ(TooltipOf(window_.form->Tooltips(), window_.Control(c.name)), c.hint);
    }
  }
  EXPECT_EQ(std::wstring(L"\"Домой\"").size(), 7u);
}

// The control with the focus shows a solid ring of the layout's colour
// along the inside of its client area (a button's inside its bevel); the
// others show none.
TEST_F(WindowLayoutTest, TheFocusedControlShowsASolidRing) {
  SetForegroundWindow(window_.form->Handle());
  Pump();
  const int dpi = window_.form->Dpi();
  const char* const focusable[] = {"DirList", "BitBtn5", "BitBtn6", "BitBtn1", "Memo1",
                                   "BitBtn3", "BitBtn4", "BitBtn2", "Memo2"};
  // The middle of each side of the ring, as painted.
  const auto sides = [&](const char* name) {
    const Picture painted = Render(window_.Control(name));
    const int inset =
        std::string_view(name).starts_with("BitBtn") ? MulDiv(ButtonRingInset96, dpi, 96) : 0;
    const int w = painted.width, h = painted.height;
    return std::vector<uint32_t>{painted.At(inset, h / 2), painted.At(w / 2, inset),
                                 painted.At(w - 1 - inset, h / 2),
                                 painted.At(w / 2, h - 1 - inset)};
  };
  for (const char* name : focusable) {
    SCOPED_TRACE(name);
    SetFocus(window_.Control(name));
    ASSERT_EQ(GetFocus(), window_.Control(name));
    EXPECT_EQ(sides(name), std::vector<uint32_t>(4, FocusRingColour));
    for (const char* other : focusable) {
      if (other == name) continue;
      SCOPED_TRACE(other);
      for (const uint32_t side : sides(other)) EXPECT_NE(side, FocusRingColour);
    }
  }
}

TEST_F(WindowLayoutTest, ColoursAsPainted) {
  for (const char* bar : {"Splitter1", "Splitter2"}) {
    SCOPED_TRACE(bar);
    const Picture painted = Render(window_.Control(bar));
    ASSERT_FALSE(painted.pixels.empty());
    EXPECT_TRUE(std::all_of(painted.pixels.begin(), painted.pixels.end(),
                            [](uint32_t p) { return p == kNavy; }));
  }
  for (const char* list : {"DirList", "Memo1", "Memo2"}) {
    SCOPED_TRACE(list);
    const Picture painted = Render(window_.Control(list));
    // The bottom right corner of the client area, inside the focus ring of
    // the list that has the focus, holds no row and no text.
    const int inside = MulDiv(FocusRing96, window_.form->Dpi(), 96) + 2;
    ASSERT_GT(painted.height, 2 * inside);
    EXPECT_EQ(painted.At(painted.width - inside, painted.height - inside), kSilver);
  }
  // The info line: aqua on blue, empty at the start.
  EXPECT_EQ(window_.Info(), L"");
  window_.form->Info().SetText(L"Game: Orion7  Turn=012");
  const Picture info = Render(window_.Control("LabelInfo"));
  ASSERT_FALSE(info.pixels.empty());
  EXPECT_EQ(info.At(info.width - 1, 0), kBlue);
  EXPECT_GT(std::count(info.pixels.begin(), info.pixels.end(), kAqua), 20);
}

TEST_F(WindowLayoutTest, FontsShowCyrillicAtTheirSizes) {
  const FormFonts& fonts = window_.form->Fonts();
  const LOGFONTW form = LogFontOf(fonts.form);
  EXPECT_EQ(form.lfHeight, -11) << "8 points at 96 dots per inch";
  EXPECT_EQ(form.lfCharSet, RUSSIAN_CHARSET);
  const LOGFONTW info = LogFontOf(fonts.info);
  EXPECT_EQ(info.lfHeight, -13);
  EXPECT_GE(info.lfWeight, FW_BOLD);
  // Bold as drawn, Latin and Cyrillic: the same face at its regular weight
  // puts clearly less ink on the page.
  LOGFONTW regular = info;
  regular.lfWeight = FW_NORMAL;
  const HFONT regularInfo = CreateFontIndirectW(&regular);
  for (const wchar_t* text : {L"Game: Orion7  Turn=012", L"Игра: Жёлтая"}) {
    EXPECT_GT(InkOf(fonts.info, text), InkOf(regularInfo, text) * 6 / 5)
        << ToUtf8(text) << " in " << ToUtf8(FaceOf(fonts.info));
  }
  DeleteObject(regularInfo);
  const LOGFONTW lists = LogFontOf(fonts.lists);
  EXPECT_EQ(lists.lfHeight, -11);
  EXPECT_EQ(lists.lfCharSet, RUSSIAN_CHARSET);
  for (HFONT font : {fonts.form, fonts.info, fonts.lists}) {
    EXPECT_TRUE(ShowsCyrillic(font)) << ToUtf8(FaceOf(font));
  }
  // Fixed pitch, Cyrillic included, so that the names line up in columns.
  EXPECT_TRUE(SameWidths(fonts.lists, L"W.Жы_-i")) << ToUtf8(FaceOf(fonts.lists));
  EXPECT_EQ(window_.form->LeftView().Model().Metrics().charWidth,
            window_.form->OrdersView().Model().Metrics().charWidth);
  for (const char* button : {"BitBtn1", "BitBtn5", "BitBtn6"}) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window_.Control(button), WM_GETFONT, 0, 0)),
              fonts.form);
  }
  EXPECT_EQ(window_.form->Info().Font(), fonts.info);
}

class ListBoxes : public WindowLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListBoxes, AreReadOnlyUnwrappedWithBothScrollBars) {
  const char* name = GetParam();
  // Both lists hold a line far wider than their boxes.
  const std::string wide = "T " + std::string(300, 'W') + " end";
  WindowFixture window;
  window.Write("ts0.dat", "Short\r\n" + wide + "\r\nLast\r\n");
  window.Write("ts1.dat", "Short\r\n" + wide + "\r\nLast\r\n");
  ASSERT_TRUE(window.Start());
  const HWND memo = window.Control(name);
  const std::vector<std::wstring> shown{L"Short", W(wide), L"Last"};
  EXPECT_EQ(window.Lines(name), shown);
  const auto style = GetWindowLongPtrW(memo, GWL_STYLE);
  EXPECT_TRUE((style & WS_HSCROLL) != 0 && (style & WS_VSCROLL) != 0);
  for (const LONG bar : {OBJID_HSCROLL, OBJID_VSCROLL}) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetScrollBarInfo(memo, bar, &info));
    EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u);
  }
  // Not wrapped: the wide line stays one line, reached by scrolling sideways
  // to its end.
  const LinesView& view =
      std::string_view(name) == "Memo1" ? window.form->LeftView() : window.form->OrdersView();
  SCROLLINFO range{};
  range.cbSize = sizeof range;
  range.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(memo, SB_HORZ, &range);
  EXPECT_GE(range.nMax + 1,
            static_cast<int>(wide.size()) * static_cast<int>(view.Model().Metrics().charWidth));
  // Typing, deleting, pasting and cutting change nothing.
  SetClipboardText(L"pasted");
  SetFocus(memo);
  for (const wchar_t c : std::wstring(L"typed\b\r")) SendMessageW(memo, WM_CHAR, c, 0);
  for (const WPARAM key : {VK_BACK, VK_DELETE, VK_RETURN}) SendMessageW(memo, WM_KEYDOWN, key, 0);
  HoldControl(true);
  for (const WPARAM key : {'V', 'X', 'A'}) SendMessageW(memo, WM_KEYDOWN, key, 0);
  HoldControl(false);
  for (const UINT message : {WM_PASTE, WM_CUT, WM_CLEAR, WM_UNDO})
    SendMessageW(memo, message, 0, 0);
  EXPECT_EQ(window.Lines(name), shown);
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"pasted"));
}

INSTANTIATE_TEST_SUITE_P(Memos, ListBoxes, ::testing::Values("Memo1", "Memo2"));

TEST_F(WindowLayoutTest, FolderListRowsAreIndentedWithPictures) {
  const HWND list = window_.Control("DirList");
  const std::vector<std::wstring> rows = window_.FolderRows();
  // The checks below need a row above the current folder, the current folder itself and a
  // subfolder.
  ASSERT_GE(rows.size(), 3u);
  for (size_t row = 0; row < rows.size(); ++row) {
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.bottom - rect.top, 16);
  }
  // Every row is indented one step more than the one above it, down to the
  // current folder; its subfolders share one level below it.
  const int current = window_.form->FolderList().CurrentRow();
  // Orion7 is the only subfolder of the program folder, so it is the last row and the current
  // folder is the one before it. The folder 012 lies inside Orion7 and has no row.
  const int last = static_cast<int>(rows.size()) - 1;
  EXPECT_EQ(rows.back(), L"Orion7");
  EXPECT_EQ(current, last - 1);
  // Rows above the current one out of sight would not be painted: the list
  // is made tall enough for all of them.
  const RECT was = RectIn(list);
  // There are last + 1 rows of 16 pixels, and one more row's height leaves room for the border.
  // With last at 5, six rows need 96 and the list gets 112.
  SetWindowPos(list, nullptr, 0, 0, was.right - was.left, 16 * (last + 2),
               SWP_NOMOVE | SWP_NOZORDER);
  // The list may have been scrolled down to the current folder; row 0 has to be on top for its
  // rectangle to lie inside the picture.
  SendMessageW(list, LB_SETTOPINDEX, 0, 0);
  const Picture painted = Render(list);
  // Goes column by column from the left, so the first hit is the leftmost coloured pixel in any
  // line of the row. It answers -1 when there is none, which the ASSERT below catches for row 0.
  const auto pictureLeft = [&](int row) {
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    // The first column with a coloured pixel: the folder picture.
    for (int x = rect.left; x < rect.right && x < painted.width; ++x) {
      for (int y = rect.top; y < rect.bottom && y < painted.height; ++y) {
        // Navy counts as coloured too and is passed over: in a row filled with it the search would
        // stop at the row's edge instead of at the picture.
        if (Coloured(painted.At(x, y)) && (painted.At(x, y) & 0xFFFFFF) != 0x000080) return x;
      }
    }
    return -1;
  };
  ASSERT_GE(pictureLeft(0), 0);
  EXPECT_GT(pictureLeft(1), pictureLeft(0));
  // Checks that the steps are equal all the way down: with last at 5, the last picture lies four
  // steps of 12, or 48 pixels, to the right of that in row 1.
  EXPECT_EQ(pictureLeft(last) - pictureLeft(1), (last - 1) * (pictureLeft(1) - pictureLeft(0)));
  EXPECT_EQ(pictureLeft(1) - pictureLeft(0), 12);
}

// Draws one image of a list over a background; answers the pixels.
std::vector<uint32_t> ImageOver(HIMAGELIST list, int index, COLORREF background) {
  HDC screen = GetDC(nullptr);
  // A new memory context holds a monochrome bitmap of one pixel. The bitmap below is therefore
  // made to match the screen; one made to match this context would lose the colours.
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 16, 16};
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // GetPixel answers red in the lowest byte; the bytes are turned round to 0xRRGGBB, as
      // Coloured and Picture use them.
      pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  // The bitmap has to be out of the context before it is deleted, as GDI doesn't delete a bitmap
  // that is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

class ButtonPictures : public WindowLayoutTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonPictures, HaveTheirGreyedFormForTheDisabledState) {
  BUTTON_IMAGELIST settings{};
  // The button fills in the structure with the image list it uses. The test only reads that list
  // and doesn't destroy it.
  ASSERT_TRUE(SendMessageW(window_.Control(GetParam()), BCM_GETIMAGELIST, 0,
                           reinterpret_cast<LPARAM>(&settings)));
  ASSERT_NE(settings.himl, nullptr);
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(settings.himl, &width, &height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  // One image per state: normal, hot, pressed, disabled, defaulted, stylus hot.
  ASSERT_EQ(ImageList_GetImageCount(settings.himl), 6);
  // Draws the image over black and over white and counts the pixels that come out the same. Such a
  // pixel hides the background; a transparent one is black in one drawing and white in the other.
  const auto look = [&](int index) {
    const std::vector<uint32_t> onBlack = ImageOver(settings.himl, index, RGB(0, 0, 0));
    const std::vector<uint32_t> onWhite = ImageOver(settings.himl, index, RGB(255, 255, 255));
    int opaque = 0;
    int coloured = 0;
    for (size_t i = 0; i < onBlack.size(); ++i) {
      if (onBlack[i] != onWhite[i]) continue;  // the background shows through
      ++opaque;
      if (Coloured(onBlack[i])) ++coloured;
    }
    return std::pair{opaque, coloured};
  };
  const auto [normalOpaque, normalColoured] = look(0);
  EXPECT_GT(normalOpaque, 40);
  EXPECT_GT(normalColoured, 10);
  // An image has 16 * 16 = 256 pixels, so fewer opaque ones means that some of the background
  // shows.
  EXPECT_LT(normalOpaque, 256) << "olive is transparent";
  // The images follow the order of the states counted from 0, which puts the disabled one at index
  // 3.
  const auto [greyedOpaque, greyedColoured] = look(3);
  EXPECT_GT(greyedOpaque, 40);
  EXPECT_EQ(greyedColoured, 0);
  // Only the disabled state has a look of its own; the button needs the others filled as well, and
  // they repeat the normal picture.
  for (const int state : {1, 2, 4, 5}) {
    EXPECT_EQ(ImageOver(settings.himl, state, RGB(0, 0, 0)),
              ImageOver(settings.himl, 0, RGB(0, 0, 0)));
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonPictures,
                         ::testing::Values("BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5",
                                           "BitBtn6"));

// The folder list's pictures, the open folder and the closed one, found by
// their drawings' names like the buttons' and scaled to the size asked.
TEST(FolderPictures, AreTheOpenAndTheClosedFolderAtTheirSize) {
  HIMAGELIST folders = FolderPictures(GetModuleHandleW(nullptr), 24);
  ASSERT_NE(folders, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(folders), 2);
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(folders, &width, &height);
  EXPECT_EQ(width, 24);
  EXPECT_EQ(height, 24);
  ImageList_Destroy(folders);
}

TEST_F(WindowLayoutTest, EverythingScalesWithTheDotsPerInch) {
  const HWND form = window_.form->Handle();
  RECT outer{};
  GetWindowRect(form, &outer);
  // Stands for the rectangle that Windows proposes with the message: 650 * 1.5 is 975, and 397 *
  // 1.5 is 595.5, rounded up to 596. The window is expected to take exactly this size.
  RECT suggested{outer.left, outer.top, outer.left + 975, outer.top + 596};
  SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  EXPECT_EQ(window_.form->Dpi(), 144);
  GetWindowRect(form, &outer);
  EXPECT_EQ(outer.right - outer.left, 975);
  EXPECT_EQ(outer.bottom - outer.top, 596);
  // Halves are rounded up: the width 97 becomes 145.5 and then 146, the height 25 becomes 37.5 and
  // then 38. From (12, 6) that gives the edges 158 and 44.
  EXPECT_EQ(Rect("BitBtn5"), (RECT{12, 6, 158, 44}));
  EXPECT_EQ(Rect("GroupBox3").bottom, 170);
  EXPECT_EQ(Rect("DirList").right - Rect("DirList").left, 335);
  EXPECT_EQ(Rect("LabelInfo").bottom - Rect("LabelInfo").top, 24);
  // The heights are scaled from the pixels at 96 dots per inch, not worked out again from the
  // points: 11 * 1.5 is 16.5, rounded to 17, whereas 8 points at 144 would give 16. In the same
  // way 13 becomes 19.5 and then 20.
  EXPECT_EQ(LogFontOf(window_.form->Fonts().form).lfHeight, -17);
  EXPECT_EQ(LogFontOf(window_.form->Fonts().lists).lfHeight, -17);
  EXPECT_EQ(LogFontOf(window_.form->Fonts().info).lfHeight, -20);
  EXPECT_EQ(window_.form->FolderList().RowHeight(), 24);
  BUTTON_IMAGELIST settings{};
  // The list is asked for again after the change, because the pictures have to come at the new
  // size: 16 * 1.5 is 24.
  SendMessageW(window_.Control("BitBtn3"), BCM_GETIMAGELIST, 0,
               reinterpret_cast<LPARAM>(&settings));
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(settings.himl, &width, &height);
  EXPECT_EQ(width, 24);
  // A splitter's drag is scaled too: the least width is 30 at 96 dots per inch.
  const HWND bar = window_.Control("Splitter2");
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-999, 1));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(-999, 1));
  // The drag goes 1000 pixels to the left, far beyond the list's 335, so the width stops at the
  // scaled minimum of 30 * 1.5.
  EXPECT_EQ(Rect("DirList").right - Rect("DirList").left, 45);

  // Back at 96 dots per inch, the sizes of the layout again.
  suggested = {outer.left, outer.top, outer.left + 650, outer.top + 397};
  SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(Rect("BitBtn5"), At(8, 4, 97, 25));
  // Returning to 113 from 170 shows that the sizes don't gather rounding errors: 170 / 1.5 alone
  // would be 113.33. DirList isn't compared here, as the drag has changed its width.
  EXPECT_EQ(Rect("GroupBox3").bottom, 113);
  EXPECT_EQ(LogFontOf(window_.form->Fonts().form).lfHeight, -11);
}

}  // namespace
}  // namespace tarnix::win32::testing
