// SPDX-License-Identifier: MIT
// What the window tells the player and how the keyboard reaches it: the
// status strip, its tooltip and the carry-over's marks through the turns of
// a game, a button's hint and shortcut while the pointer rests on it, a
// marked line's tooltip, Enter and every button's shortcut, the focus after
// a message box, and the smallest size.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/support/contrast.h"
#include "tests/win32/window_fixture.h"
#include "win32/lines_view.h"
#include "win32/wide.h"
#include "win32/window_services.h"

namespace tarnix::win32::testing {
namespace {

using Lines = std::vector<std::wstring>;

std::string Report(int turn, const std::vector<std::string>& rows) {
  return tarnix::testing::MakeReport("Orion7", turn, rows);
}

std::wstring Strip(const WindowFixture& window) { return TextOf(window.Control("LabelStatus")); }

// The mark before a line of the left list as it is painted: "none", or its
// shape and its colour (0xRRGGBB). Three pixels of the mark's square tell
// the shape: its centre, its lower left corner and the middle of its left
// side; a triangle covers the first two, a plus the first and the last.
std::string MarkAt(const WindowFixture& window, int line) {
  const LinesView& view = window.form->LeftView();
  const Picture painted = Render(view.Handle());
  const int dpi = window.form->Dpi();
  const int size = MulDiv(MarkSize96, dpi, 96);
  const int left = MulDiv(MarkLeft96, dpi, 96);
  const int top =
      MulDiv(ListMargin96, dpi, 96) + line * view.LineHeight() + (view.LineHeight() - size) / 2;
  const int last = size - 1;
  const uint32_t background = ListsColour;
  const uint32_t centre = painted.At(left + last / 2, top + last / 2);
  const bool lowerLeft = painted.At(left, top + last) != background;
  const bool leftMiddle = painted.At(left, top + last / 2) != background;
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", centre);
  if (centre == background && !lowerLeft && !leftMiddle) return "none";
  if (centre != background && lowerLeft && !leftMiddle) return std::string("triangle ") + colour;
  if (centre != background && !lowerLeft && leftMiddle) return std::string("plus ") + colour;
  return "unclear";
}

// The contrast of a line's mark against the left list as they are
// painted: the mark's centre against the list past the line's end.
double PaintedContrast(const WindowFixture& window, int line) {
  const LinesView& view = window.form->LeftView();
  const Picture painted = Render(view.Handle());
  const int dpi = window.form->Dpi();
  const int middle =
      MulDiv(ListMargin96, dpi, 96) + line * view.LineHeight() + view.LineHeight() / 2;
  const int centre = MulDiv(MarkLeft96, dpi, 96) + (MulDiv(MarkSize96, dpi, 96) - 1) / 2;
  return tarnix::testing::Contrast(painted.At(centre, middle),
                                   painted.At(painted.width - 2, middle));
}

std::string Triangle() { return "triangle A04000"; }
std::string Plus() { return "plus 006400"; }

// A point on a line of the left list, past its text.
POINT OnLine(const WindowFixture& window, int line) {
  const LinesView& view = window.form->LeftView();
  RECT client{};
  GetClientRect(view.Handle(), &client);
  return {client.right / 2, MulDiv(ListMargin96, window.form->Dpi(), 96) +
                                line * view.LineHeight() + view.LineHeight() / 2};
}

// The text of the tool of a tooltip control that is not a window's.
std::wstring ToolText(HWND tooltips, HWND owner, UINT_PTR id) {
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner;
  tool.uId = id;
  tool.lpszText = text.data();
  SendMessageW(tooltips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return text;
}

// A key pressed where the focus is, through the message loop's own steps.
void PressKey(WPARAM key, bool control = false, bool shift = false) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
  DispatchWindowMessage(message);
  keys[VK_CONTROL] = keys[VK_LCONTROL] = keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
  SetKeyboardState(keys);
}

TEST(WindowStrip, TellsEachCommandAndMarksTheCarriedOverLines) {
  WindowFixture window;
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(12));
  ASSERT_TRUE(window.Start());
  EXPECT_EQ(Strip(window),
            W("Начните с кнопки-картинки под «Исходные типы кораблей» (или Ctrl+O): прочитайте "
              "отчёт хода. Отчёт можно и перетащить на окно."));
  // The window the user started comes to the front (here another process's
  // window may hold the foreground): the focus is on the first control.
  SetForegroundWindow(window.form->Handle());
  Pump();
  EXPECT_EQ(GetFocus(), window.Control("DirList"));

  window.dialogs.answers = {
      W(window.Write("t12.rep", Report(12, {"Alpha 1", "Beta 1", "Gamma 1"})))};
  window.Click("BitBtn1");
  EXPECT_EQ(Strip(window), W("Игра Orion7, ход 012: 3 типа."));
  window.Click("BitBtn3");
  EXPECT_EQ(Strip(window), W("3 новых имени. Приказы готовы к копированию."));

  // While the pointer rests on a button, its hint and its shortcut; then
  // the line again.
  const HWND restore = window.Control("BitBtn4");
  SendMessageW(restore, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(Strip(window), W("Вернуть исходные имена. Клавиши: Ctrl+R"));
  SendMessageW(restore, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Strip(window), W("3 новых имени. Приказы готовы к копированию."));

  // A click tells its result while the pointer still rests on the button,
  // and moving on it does not bring the hint back. The orders are pending,
  // so "-->" asks first; Cancel changes nothing.
  const HWND generate = window.Control("BitBtn3");
  SendMessageW(generate, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  window.Click("BitBtn3");
  EXPECT_EQ(window.dialogs.questions.size(), 1u);
  EXPECT_EQ(Strip(window), W("Ничего не изменено: приказы этого каталога остались как были."));
  SendMessageW(generate, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
  EXPECT_EQ(Strip(window), W("Ничего не изменено: приказы этого каталога остались как были."));
  SendMessageW(generate, WM_MOUSELEAVE, 0, 0);

  // Turn 13: Alpha and Gamma under their new names, Beta still under its
  // initial one, Delta new.
  const Lines left = window.Lines("Memo1");
  const std::string alpha = ToUtf8(left[0].substr(6));
  const std::string gamma = ToUtf8(left[2].substr(6));
  window.dialogs.answers = {
      W(window.Write("t13.rep", Report(13, {alpha + " 1", "Beta 1", gamma + " 1", "Delta 1"})))};
  window.Click("BitBtn1");
  EXPECT_EQ(Strip(window), W("Игра Orion7, ход 013: 4 типа. С хода 012 перенесено 2 типа, не "
                             "выполнены последние приказы для 1 типа, 1 новый."));
  EXPECT_EQ(TooltipOf(window.form->Tooltips(), window.Control("LabelStatus")),
            W("Игра не выполнила последние приказы для: Beta\nНовые типы: Delta"));
  EXPECT_GT(SendMessageW(window.form->Tooltips(), TTM_GETMAXTIPWIDTH, 0, 0), 0)
      << "without a width the tooltip shows its two lines as one";
  EXPECT_EQ(window.Lines("Memo1"),
            (Lines{W("Alpha " + alpha), L"Beta", W("Gamma " + gamma), L"Delta"}));
  EXPECT_EQ(MarkAt(window, 0), "none");
  EXPECT_EQ(MarkAt(window, 1), Triangle());
  EXPECT_EQ(MarkAt(window, 2), "none");
  EXPECT_EQ(MarkAt(window, 3), Plus());
  EXPECT_GE(PaintedContrast(window, 1), tarnix::testing::kMarkContrast);
  EXPECT_GE(PaintedContrast(window, 3), tarnix::testing::kMarkContrast);
  // Resting on a marked line, the pointer shows what its mark means.
  const LinesView& memo1 = window.form->LeftView();
  EXPECT_EQ(memo1.MarkTipAt(OnLine(window, 0)), L"");
  EXPECT_EQ(memo1.MarkTipAt(OnLine(window, 3)),
            W("Delta: новый тип, его нет в списках прежнего хода; его нынешнее имя и есть "
              "исходное."));
  const POINT onBeta = OnLine(window, 1);
  SendMessageW(memo1.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(onBeta.x, onBeta.y));
  SendMessageW(memo1.Handle(), WM_MOUSEHOVER, 0, MAKELPARAM(onBeta.x, onBeta.y));
  EXPECT_EQ(ToolText(memo1.MarkTooltip(), memo1.Handle(), LinesView::MarkTool),
            W("Beta: игра не выполнила последний приказ для этого типа (он значится под "
              "прежним именем); следующие приказы начнутся с имени, которое знает игра."));
  SendMessageW(memo1.Handle(), WM_MOUSELEAVE, 0, 0);
  // In a narrow window the line ends in "…" and its tooltip begins with it.
  RECT outer{};
  GetWindowRect(window.form->Handle(), &outer);
  SetWindowPos(window.form->Handle(), nullptr, 0, 0, 200, 200,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(
      TooltipOf(window.form->Tooltips(), window.Control("LabelStatus")),
      Strip(window) + W("\nИгра не выполнила последние приказы для: Beta\nНовые типы: Delta"));
  SetWindowPos(window.form->Handle(), nullptr, 0, 0, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(TooltipOf(window.form->Tooltips(), window.Control("LabelStatus")),
            W("Игра не выполнила последние приказы для: Beta\nНовые типы: Delta"));

  // "-->" renames them all and the marks stay with their lines.
  window.Click("BitBtn3");
  EXPECT_EQ(MarkAt(window, 1), Triangle());
  EXPECT_EQ(window.Lines("Memo2").size(), 4u);
}

// Six turns of a game played with the slips players make: a rename and a
// restore the game did not apply, "-->" pressed twice, "<--" then "-->".
TEST(WindowStrip, TurnsWithSlipsKeepEveryInitialName) {
  WindowFixture window;
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(27));
  ASSERT_TRUE(window.Start());
  const auto read = [&](int turn, const std::vector<std::wstring>& names) {
    std::vector<std::string> rows;
    for (const std::wstring& name : names) rows.push_back(ToUtf8(name) + " 1");
    window.dialogs.answers = {
        W(window.Write("t" + std::to_string(turn) + ".rep", Report(turn, rows)))};
    window.Click("BitBtn1");
  };
  const auto given = [&](size_t line) {
    const std::wstring order = window.Lines("Memo2").at(line);
    return order.substr(order.rfind(L' ') + 1);
  };
  const auto ordersStartWith = [&](const std::wstring& first, const std::wstring& second) {
    const Lines orders = window.Lines("Memo2");
    return orders.size() == 2 && orders[0].starts_with(L"T " + first + L" ") &&
           orders[1].starts_with(L"T " + second + L" ");
  };

  read(12, {L"Alpha", L"Beta"});
  window.Click("BitBtn3");
  const std::wstring a1 = given(0);

  // Turn 13: Beta's rename refused. "-->", then "-->" again answered No.
  read(13, {a1, L"Beta"});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha " + a1, L"Beta"}));
  EXPECT_NE(Strip(window).find(W("не выполнены последние приказы для 1 типа")), std::wstring::npos);
  window.Click("BitBtn3");
  EXPECT_TRUE(window.dialogs.questions.empty());
  window.dialogs.answersToQuestions = {Answer::No};
  window.Click("BitBtn3");
  EXPECT_EQ(window.dialogs.questions.size(), 1u);
  EXPECT_TRUE(ordersStartWith(a1, L"Beta"));

  // Turn 14: nothing was sent. "<--", then "-->" answered Yes.
  read(14, {a1, L"Beta"});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha " + a1, L"Beta"}));
  window.Click("BitBtn4");
  EXPECT_EQ(window.Lines("Memo2"), (Lines{L"T " + a1 + L" Alpha", L"T Beta Beta"}));
  window.dialogs.answersToQuestions = {Answer::Yes};
  window.Click("BitBtn3");
  EXPECT_TRUE(ordersStartWith(L"Alpha", L"Beta"));

  // Turn 15: the restore applied, the renames after it not.
  read(15, {L"Alpha", L"Beta"});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  window.Click("BitBtn3");
  const std::wstring a6 = given(0), b6 = given(1);

  // Turn 16 applied; its restore refused, as turn 17 shows.
  read(16, {a6, b6});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha " + a6, L"Beta " + b6}));
  window.Click("BitBtn4");
  read(17, {a6, b6});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha " + a6, L"Beta " + b6}));
  EXPECT_EQ(MarkAt(window, 0), Triangle());
  window.Click("BitBtn4");
  EXPECT_EQ(window.Lines("Memo2"), (Lines{L"T " + a6 + L" Alpha", L"T " + b6 + L" Beta"}));
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_TRUE(window.dialogs.errors.empty());
}

TEST(WindowKeys, EnterAndTheShortcutsPressTheButtons) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  SetFocus(window.Control("BitBtn3"));
  PressKey(VK_RETURN);
  ASSERT_EQ(window.Lines("Memo2").size(), 1u);
  EXPECT_EQ(window.Lines("Memo2")[0].substr(0, 8), L"T Alpha ");

  // The shortcuts work wherever the focus is in the window.
  SetFocus(window.Control("Memo1"));
  SetClipboardText(L"before");
  PressKey('C', true, true);
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(window.Lines("Memo2")[0] + L"\r\n"));
  window.dialogs.answers = {std::nullopt};
  PressKey('O', true);
  EXPECT_EQ(window.dialogs.requests.size(), 1u);
  EXPECT_EQ(window.dialogs.unexpectedDialogs, 0);

  // Each of the other buttons has its keys too.
  PressKey('H', true);
  EXPECT_EQ(Strip(window), W("Список каталогов вернулся в каталог программы."));
  PressKey(VK_F5);
  EXPECT_EQ(window.dialogs.messages.size(), 1u);  // the program folder is no turn's
  EXPECT_EQ(Strip(window), W("Это не каталог хода: ничего не изменилось."));
  // The orders of the first "-->" are pending: "<--" and "-->" ask first.
  PressKey('R', true);
  EXPECT_EQ(window.dialogs.questions.size(), 1u);
  window.dialogs.answersToQuestions = {Answer::Yes};
  PressKey('G', true);
  EXPECT_EQ(window.dialogs.questions.size(), 2u);
  EXPECT_EQ(Strip(window), W("1 новое имя. Приказы готовы к копированию."));
}

TEST(WindowFocus, ComesBackAfterAMessageBox) {
  WindowFixture window;
  ASSERT_TRUE(window.Start());
  const HWND read = window.Control("BitBtn5");
  SetFocus(read);
  // The box takes the focus while it is shown.
  window.dialogs.whileMessage = [&] { SetFocus(window.Control("Memo2")); };
  PressKey(VK_RETURN);
  ASSERT_EQ(window.dialogs.messages.size(), 1u);
  EXPECT_EQ(GetFocus(), read);
}

TEST(WindowSize, TheSmallestKeepsEveryControlUsable) {
  WindowFixture window;
  ASSERT_TRUE(window.Start());
  const HWND form = window.form->Handle();
  SetWindowPos(form, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT outer{};
  GetWindowRect(form, &outer);
  EXPECT_GE(outer.right - outer.left, MulDiv(Form1MinWidth96, window.form->Dpi(), 96));
  EXPECT_GE(outer.bottom - outer.top, MulDiv(Form1MinHeight96, window.form->Dpi(), 96));
  RECT client{};
  GetClientRect(form, &client);
  for (const char* name :
       {"Memo2", "BitBtn2", "Memo1", "BitBtn1", "BitBtn3", "BitBtn4", "LabelStatus"}) {
    const HWND control = window.Control(name);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_GT(rect.right - rect.left, 10) << name;
    EXPECT_GT(rect.bottom - rect.top, 10) << name;
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= client.right &&
                rect.bottom <= client.bottom)
        << name;
  }
}

}  // namespace
}  // namespace tarnix::win32::testing
