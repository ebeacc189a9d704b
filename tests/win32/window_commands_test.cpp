// SPDX-License-Identifier: MIT
// The Windows window's commands: the scenarios of every front end
// (tests/support/window_scenarios.h) driven through the messages of its
// buttons, folder list, drops and close box on a real program folder, and
// what is Windows' own: the open dialog's filter and owner, a disabled
// button, the clipboard's formats, the names of a drop, paths outside the
// ANSI code page, and the English captions fitting their controls.
#include <gtest/gtest.h>

#include "core/base/windows_lean.h"

#include <commctrl.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/base/encoding.h"
#include "tests/support/window_scenarios.h"
#include "tests/win32/window_fixture.h"
#include "win32/dir_list.h"
#include "win32/lines_view.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

using Lines = std::vector<std::wstring>;
using tarnix::testing::ButtonOf;
using tarnix::testing::Meanwhile;
using tarnix::testing::WindowSight;

// The code page 1251 bytes of a UTF-8 text, as a file holds them.
std::string Cp1251Bytes(std::string_view utf8) {
  const Text cp1251 = Utf8ToCp1251(utf8);
  return std::string(cp1251.data(), cp1251.size());
}

std::vector<std::string> Utf8(const Lines& texts) {
  std::vector<std::string> out;
  for (const std::wstring& text : texts) out.push_back(ToUtf8(text));
  return out;
}

// Records, for every click and drop that reaches the window from its making
// on, whether an import was reading a report header at that moment.
class Witness {
 public:
  Witness(HWND form, const Workbench& workbench) : form_(form), workbench_(workbench) {
    SetWindowSubclass(form_, &Witness::Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~Witness() { RemoveWindowSubclass(form_, &Witness::Procedure, 1); }
  Witness(const Witness&) = delete;
  Witness& operator=(const Witness&) = delete;
  std::vector<bool> duringImport;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    auto* witness = reinterpret_cast<Witness*>(self);
    // Importing() is asked before the message is passed on. The click that starts an import is
    // thus recorded as false, and one handled in the middle of an import as true.
    if ((message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) || message == WM_DROPFILES) {
      witness->duringImport.push_back(witness->workbench_.Importing());
    }
    // The message goes on unchanged, so watching does not alter what the form does.
    return DefSubclassProc(window, message, wParam, lParam);
  }
  HWND form_;
  const Workbench& workbench_;
};

class Win32WindowDriver final : public tarnix::testing::WindowDriver {
 public:
  std::string Folder() override { return window_.Folder(); }
  tarnix::testing::FailingFileSystem& Files() override { return window_.fs; }
  tarnix::testing::FakeClock& Clock() override { return window_.clock; }
  bool Start(Language language) override {
    window_.language = language;
    return window_.Start();
  }
  const Workbench& Bench() override { return window_.workbench(); }

  void Click(FormCommand command) override { window_.Click(ButtonOf(command).c_str()); }
  void Drop(const std::string& path) override {
    SendMessageW(window_.form->Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({W(path)})), 0);
  }
  void ClickRow(const std::string& caption) override { window_.ClickRow(W(caption)); }
  void EnterRow(const std::string& caption, bool byKeyboard) override {
    if (!byKeyboard) {
      window_.DoubleClickRow(W(caption));
      return;
    }
    const HWND list = window_.Control("DirList");
    SetFocus(list);
    window_.ClickRow(W(caption));
    SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
  }
  bool Close() override {
    SendMessageW(window_.form->Handle(), WM_CLOSE, 0, 0);
    return window_.form->Handle() == nullptr;
  }
  void SelectAllLeft() override { window_.form->LeftView().SelectAll(); }

  void AnswerFile(std::optional<std::string> path) override {
    window_.dialogs.answers.push_back(path ? std::optional<std::wstring>(W(*path)) : std::nullopt);
  }
  void AnswerQuestion(Answer answer) override {
    window_.dialogs.answersToQuestions.push_back(answer);
  }
  void WhileTheQuestionIsAsked(std::function<void()> what) override {
    window_.dialogs.whileAsked = std::move(what);
  }
  // The window's activation, and what it posted for it.
  void Activate() override {
    SendMessageW(window_.form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    Pump();
  }
  // Posted, what comes in is handled when the import lets the window
  // process its messages.
  void WhileTheDialogIsOpen(Meanwhile what, FormCommand command, const std::string& path) override {
    window_.dialogs.whileOpen = [this, what, command, path] {
      const HWND form = window_.form->Handle();
      witness_ = std::make_unique<Witness>(form, window_.workbench());
      if (what == Meanwhile::Click)
        PostMessageW(window_.Control(ButtonOf(command).c_str()), BM_CLICK, 0, 0);
      if (what == Meanwhile::Drop) {
        PostMessageW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({W(path)})), 0);
      }
      if (what == Meanwhile::Close) PostMessageW(form, WM_CLOSE, 0, 0);
    };
  }

  WindowSight Sight() override {
    WindowSight sight;
    const ScriptedDialogs& dialogs = window_.dialogs;
    sight.shown = IsWindowVisible(window_.form->Handle()) != FALSE;
    sight.left = Utf8(window_.Lines("Memo1"));
    sight.orders = Utf8(window_.Lines("Memo2"));
    sight.leftSelected = ToUtf8(window_.form->LeftView().SelectedText());
    sight.ordersSelected = ToUtf8(window_.form->OrdersView().SelectedText());
    sight.info = ToUtf8(window_.Info());
    sight.status = ToUtf8(TextOf(window_.form->Control("LabelStatus")));
    sight.folderRows = Utf8(window_.FolderRows());
    sight.currentRow = ToUtf8(window_.CurrentFolderRow());
    sight.highlightedRow = window_.HighlightedRow();
    sight.messages = Utf8(dialogs.messages);
    sight.errors = Utf8(dialogs.errors);
    sight.questions = Utf8(dialogs.questions);
    sight.dialogs = dialogs.requests.size();
    if (!dialogs.requests.empty())
      sight.dialogFolder = ToUtf8(dialogs.requests.back().initialFolder);
    sight.unexpectedDialogs = dialogs.unexpectedDialogs;
    if (witness_) sight.meanwhile = witness_->duringImport;
    return sight;
  }
  std::optional<std::string> Clipboard() override {
    const std::optional<std::wstring> text = ClipboardText();
    if (!text) return std::nullopt;
    return ToUtf8(*text);
  }
  void SetClipboard(const std::string& text) override { SetClipboardText(W(text)); }

 private:
  WindowFixture window_;
  std::unique_ptr<Witness> witness_;
};

class WindowScenarioTest : public ::testing::TestWithParam<tarnix::testing::WindowScenario> {};

TEST_P(WindowScenarioTest, InTheWin32Window) {
  Win32WindowDriver driver;
  GetParam().run(driver);
}

INSTANTIATE_TEST_SUITE_P(Win32, WindowScenarioTest,
                         ::testing::ValuesIn(tarnix::testing::WindowScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

// The open dialog, owned by the window, offers reports, text files and
// every file in the window's language, and starts in the program folder
// before any report was read.
TEST(WindowDialogs, TheOpenDialogOffersReportsAndTextFilesFromTheProgramFolder) {
  for (const Language language : {Language::Russian, Language::English}) {
    WindowFixture window;
    window.language = language;
    ASSERT_TRUE(window.Start());
    window.dialogs.answers = {std::nullopt};
    window.Click("BitBtn1");
    ASSERT_EQ(window.dialogs.requests.size(), 1u);
    const OpenFileRequest& asked = window.dialogs.requests.front();
    EXPECT_EQ(
        asked.filter,
        language == Language::Russian
            ? std::wstring(L"Отчеты ZETT\0*.REP\0Текстовые файлы\0*.TXT\0Все файлы\0*.*\0\0", 55)
            : std::wstring(L"ZETT reports\0*.REP\0Text files\0*.TXT\0All files\0*.*\0\0", 51));
    EXPECT_EQ(asked.defaultExtension, L"TXT");
    EXPECT_EQ(asked.initialFolder, W(window.Folder()));
    EXPECT_EQ(window.dialogs.owners.front(), window.form->Handle());
  }
}

// The window refuses a disabled button's click itself, whatever the system
// delivers.
TEST(WindowCommands, ADisabledButtonRunsNothing) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  EnableWindow(window.Control("BitBtn3"), FALSE);
  window.Click("BitBtn3");
  SendMessageW(window.Control("Panel1"), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(window.Control("BitBtn3")), BN_CLICKED),
               reinterpret_cast<LPARAM>(window.Control("BitBtn3")));
  EXPECT_EQ(window.Lines("Memo2"), Lines{});
  EXPECT_FALSE(window.Exists("ts1.dat"));

  EnableWindow(window.Control("BitBtn3"), TRUE);
  window.Click("BitBtn3");
  ASSERT_EQ(window.Lines("Memo2").size(), 1u);
  EXPECT_TRUE(std::regex_match(window.Lines("Memo2")[0], std::wregex(L"T Alpha [._-]{16}")));
}

// The copied orders carry the Russian locale, so that programs that read
// plain 8-bit text get code page 1251.
TEST(WindowClipboard, CopiedOrdersReadAsCodePage1251InEightBitText) {
  WindowFixture window;
  const std::string orders = "T Type1 X\r\n" + Cp1251Bytes("T Ёлка Щука\r\n");
  window.Write("ts1.dat", orders);
  ASSERT_TRUE(window.Start());

  window.Click("BitBtn2");

  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE locale = GetClipboardData(CF_LOCALE);
  ASSERT_NE(locale, nullptr);
  EXPECT_EQ(*static_cast<const LCID*>(GlobalLock(locale)), 0x0419u);
  GlobalUnlock(locale);
  const HANDLE plain = GetClipboardData(CF_TEXT);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(plain))), orders);
  GlobalUnlock(plain);
  CloseClipboard();
}

// Of the names a drop gives, the first file is imported: folders and names
// that are gone are passed over, and a drop of folders alone does nothing.
TEST(WindowDrop, TakesTheFirstFileOfItsNames) {
  WindowFixture window;
  const std::string types = window.Write("types.txt", "Alpha 1\r\nBeta 2\r\n");
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  ASSERT_TRUE(window.Start());
  const std::vector<std::string> files = window.Snapshot();
  SendMessageW(window.form->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({W(window.Folder() + "Orion7")})), 0);
  EXPECT_EQ(window.Lines("Memo1"), Lines{});
  EXPECT_EQ(window.Snapshot(), files);

  SendMessageW(window.form->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({W(window.Folder() + "Orion7"), W(window.Folder()),
                                                  W(window.Folder() + "gone.txt"), W(types)})),
               0);
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  EXPECT_TRUE(window.dialogs.errors.empty());
}

// Code page 1251 texts shown as their characters and paths outside any ANSI
// code page reached: a Cyrillic game name names its folder in the folder
// list, and a program folder named in Cyrillic, Greek and Japanese works.
TEST(WindowTexts, ACyrillicGameAndAProgramFolderOutsideTheAnsiCodePage) {
  WindowFixture window;
  const std::string place = "\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b \xce\xa9 \xe6\x97\xa5";  // Игры Ω 日
  window.Write(place + "/ts0.dat", Cp1251Bytes("Разведчик\r\n"));
  const std::string report = window.Write(
      place + "/turn3.rep",
      Cp1251Bytes("Зорги KORVAXIS Орион Turn 3 Tue Mar 11 09:15:40 2003\r\nKORVAXIS version 3\r\n"
                  "Size: 200  Planets: 150  Players: 12\r\n\r\nYour Ship Types\r\nName Drive\r\n"
                  "Крейсер 1\r\n\r\n"));
  window.form = std::make_unique<Form>(
      FormServices{window.fs, window.clock, window.random, window.dialogs, Language::Russian});
  const std::string program = window.folder.At(place + "/");
  ASSERT_TRUE(window.form->Start(program + "Tarnix.exe"));
  window.form->ShowCentred();
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Разведчик"});
  EXPECT_EQ(window.CurrentFolderRow(), L"Игры Ω 日");
  EXPECT_TRUE(window.dialogs.errors.empty());

  window.dialogs.answers = {W(report)};
  window.Click("BitBtn1");
  EXPECT_EQ(window.dialogs.requests.front().initialFolder, W(program));
  EXPECT_EQ(window.Info(), L"Game: Орион  Turn=003  [20.12.2026 04:18:18]");
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Крейсер"});
  const Lines rows = window.FolderRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], L"Орион");
  EXPECT_EQ(rows.back(), L"003");
  EXPECT_EQ(window.Read(place + "/Орион/003/ts0.dat"), Cp1251Bytes("Крейсер\r\n"));
  EXPECT_TRUE(window.dialogs.errors.empty());
}

// The width of a control's text in the control's own font.
int TextWidth(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

// Every caption and hint of the window in English, each fitting its
// control.
TEST(WindowInEnglish, EveryCaptionFitsItsControl) {
  WindowFixture window;
  window.language = Language::English;
  ASSERT_TRUE(window.Start());
  EXPECT_EQ(TextOf(window.form->Handle()), L"ZETT. Ship type renamer (a military ruse)");
  const struct {
    const char* name;
    const wchar_t* caption;
    const wchar_t* hint;
    bool drawn = true;  // false for a button drawn as its picture alone
  } controls[] = {
      {"GroupBox3", L"Game-Turn (choose) : ", nullptr},
      {"BitBtn5", L"Open", L"Open the lists of the chosen game and turn\nShortcut: F5"},
      {"BitBtn6", L"\"Home\"", L"Back to the program folder\nShortcut: Ctrl+H"},
      {"GroupBox2", L"Initial ship types : ", nullptr},
      {"BitBtn1", L"Read the ship types",
       L"Read the initial ship types from a report or a text file\nShortcut: Ctrl+O", false},
      {"BitBtn3", L"-->", L"Generate random names\nShortcut: Ctrl+G"},
      {"BitBtn4", L"<--", L"Give back the initial names\nShortcut: Ctrl+R"},
      {"GroupBox1", L"For the orders : ", nullptr},
      {"BitBtn2", L"Copy the orders", L"Copy to the clipboard\nShortcut: Ctrl+Shift+C", false},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    const HWND control = window.Control(c.name);
    EXPECT_EQ(TextOf(control), c.caption);
    if (c.hint != nullptr) {
      EXPECT_EQ(TooltipOf(window.form->Tooltips(), control), c.hint);
    }
    // A button's caption fits beside its picture; a box's caption takes
    // less than half of its frame.
    if (!c.drawn) continue;
    const RECT place = RectIn(control);
    const int width = place.right - place.left;
    const int text = TextWidth(control, c.caption);
    EXPECT_LE(c.hint != nullptr ? text + 16 + 8 : 2 * text, width);
  }
}

}  // namespace
}  // namespace tarnix::win32::testing
