// SPDX-License-Identifier: MIT
// The Windows window's commands, driven through its buttons, folder list,
// drops and close box, on a real program folder.
#include <gtest/gtest.h>

#include "core/windows_lean.h"

#include <commctrl.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/host_filesystem.h"
#include "tests/win32/window_fixture.h"
#include "win32/dir_list.h"
#include "win32/lines_view.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

using Lines = std::vector<std::wstring>;

// The reason after a platform message where the test's file system refused.
const std::string kRefused = ". " + std::string(tarnix::testing::FailingFileSystem::kRefused);

const std::wstring kNotAReport = L"ВНИМАНИЕ!  Это не отчет ZETT  !!!";
const std::wstring kNotOurFolder = L"Шалишь, милок. Это не наш каталог ...";
const std::wstring kCountsDiffer =
    L"ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке";
const std::wstring kReadOnlyDisk =
    L"Эту программу нельзя запускать на диске \"Только для чтения\" !!!";

// A random type name: 16 characters of '.', '_' and '-'.
const std::wstring kName = L"[._-]{16}";

// Code page 1251 bytes of UTF-8 text, for writing test files.
std::string Cp1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }

bool Matches(const Lines& lines, const std::vector<std::wstring>& patterns) {
  if (lines.size() != patterns.size()) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_match(lines[i], std::wregex(patterns[i]))) return false;
  }
  return true;
}

std::string Joined(const Lines& lines) {
  std::string out;
  for (const std::wstring& line : lines) out += ToUtf8(line) + "|";
  return out;
}

// The word of an order line after its second blank.
std::wstring Third(const std::wstring& order) { return order.substr(order.rfind(L' ') + 1); }

// Records, for every click and drop that reaches the window, whether an
// import was reading a report header at that moment.
class Witness {
 public:
  Witness(HWND form, const Workbench& workbench) : form_(form), workbench_(workbench) {
    SetWindowSubclass(form_, &Witness::Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~Witness() { RemoveWindowSubclass(form_, &Witness::Procedure, 1); }
  std::vector<bool> duringImport;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    auto* witness = reinterpret_cast<Witness*>(self);
    if ((message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) || message == WM_DROPFILES) {
      witness->duringImport.push_back(witness->workbench_.Importing());
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }
  HWND form_;
  const Workbench& workbench_;
};

struct StartCase {
  const char* name;
  std::string left;    // empty: no ts0.dat
  std::string orders;  // empty: no ts1.dat
  Lines shownLeft;
  Lines shownOrders;
};

class StartShows : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartShows, TheProgramFoldersLists) {
  const StartCase& c = GetParam();
  WindowFixture window;
  if (!c.left.empty()) window.Write("ts0.dat", c.left);
  if (!c.orders.empty()) window.Write("ts1.dat", c.orders);
  // A game/turn folder of an earlier run lies below the program folder.
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());

  ASSERT_TRUE(window.Start());
  EXPECT_TRUE(IsWindowVisible(window.form->Handle()));
  EXPECT_EQ(window.Lines("Memo1"), c.shownLeft);
  EXPECT_EQ(window.Lines("Memo2"), c.shownOrders);
  EXPECT_EQ(window.Info(), L"");
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_TRUE(window.dialogs.errors.empty());

  // The folder list stands at the program folder, its row highlighted, with
  // the drive and every ancestor above it and the game folder below it.
  const std::string folder = window.Folder();
  const std::wstring programFolder = window.folder.Path().filename().wstring();
  const Lines rows = window.FolderRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), W(folder.substr(0, 3)));
  EXPECT_EQ(window.CurrentFolderRow(), programFolder);
  EXPECT_EQ(window.HighlightedRow(), window.FolderRow(programFolder));
  EXPECT_EQ(rows.back(), L"Orion7");
  EXPECT_EQ(rows.size(), static_cast<size_t>(std::count(folder.begin(), folder.end(), '\\')) + 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, StartShows,
                         ::testing::Values(StartCase{"FirstStartNoListFiles", "", "", {}, {}},
                                           StartCase{"BothListFilesCyrillicInCodePage1251",
                                                     Cp1251("Альфа X\r\nЁж\r\n"),
                                                     "T X Y\r\n",
                                                     {L"Альфа X", L"Ёж"},
                                                     {L"T X Y"}}),
                         [](const auto& start) { return std::string(start.param.name); });

TEST(WindowStart, OnAReadOnlyDiskRefusesWithoutShowingTheWindow) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  window.fs.readOnly = true;

  EXPECT_FALSE(window.Start());
  EXPECT_EQ(window.dialogs.messages, Lines{kReadOnlyDisk});
  EXPECT_FALSE(IsWindowVisible(window.form->Handle()));
}

TEST(WindowStart, WithAnUnreadableListOpensWithWhatWasLoaded) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  window.Write("ts1.dat", "T Alpha X\r\n");
  window.fs.unreadableNames = {"ts1.dat"};

  ASSERT_TRUE(window.Start());
  EXPECT_TRUE(IsWindowVisible(window.form->Handle()));
  EXPECT_EQ(window.dialogs.errors, Lines{W("Cannot open file " + window.Folder() + "ts1.dat" + kRefused)});
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  EXPECT_EQ(window.Lines("Memo2"), Lines{});
}

struct ImportCase {
  const char* name;
  std::string file;
  std::string content;
  Lines shownLeft;
  std::wstring shownInfo;
  Lines messages;
  std::string listFolder;   // where ts0.dat and ts1.dat go, below the program folder
  std::wstring currentRow;  // the folder list's current row afterwards; empty: unchanged
};

class Import : public ::testing::TestWithParam<ImportCase> {};

TEST_P(Import, AsksTheDialogAndFillsTheLists) {
  const ImportCase& c = GetParam();
  WindowFixture window;
  window.Write("ts0.dat", "Old\r\n");
  window.Write("ts1.dat", "T Old X\r\n");
  const std::string chosen = window.Write("reports/" + c.file, c.content);
  ASSERT_TRUE(window.Start());
  const std::wstring currentRow = c.currentRow.empty() ? window.CurrentFolderRow() : c.currentRow;
  window.dialogs.answers = {W(chosen)};

  window.Click("BitBtn1");

  ASSERT_EQ(window.dialogs.requests.size(), 1u);
  const OpenFileRequest& asked = window.dialogs.requests.front();
  EXPECT_EQ(asked.filter,
            std::wstring(L"Отчеты ZETT\0*.REP\0Текстовые файлы\0*.TXT\0Все файлы\0*.*\0\0", 55));
  EXPECT_EQ(asked.defaultExtension, L"TXT");
  EXPECT_EQ(asked.initialFolder, W(window.Folder()));
  EXPECT_EQ(window.dialogs.owners.front(), window.form->Handle());

  EXPECT_EQ(window.Lines("Memo1"), c.shownLeft);
  EXPECT_EQ(window.Lines("Memo2"), Lines{});
  EXPECT_EQ(window.Info(), c.shownInfo);
  EXPECT_EQ(window.dialogs.messages, c.messages);
  EXPECT_TRUE(window.dialogs.errors.empty());
  EXPECT_EQ(window.CurrentFolderRow(), currentRow);
  EXPECT_TRUE(window.Exists(c.listFolder + "ts1.dat"));
  EXPECT_EQ(window.Read(c.listFolder + "ts1.dat"), "");
  std::string left;
  for (const std::wstring& line : c.shownLeft) left += ToCp1251(line) + "\r\n";
  EXPECT_EQ(window.Read(c.listFolder + "ts0.dat"), left);
  std::string listFolder = c.listFolder;
  std::replace(listFolder.begin(), listFolder.end(), '/', '\\');
  EXPECT_EQ(window.workbench().WorkingFolder(), window.Folder() + listFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Import,
    ::testing::Values(ImportCase{"ReportExtensionInLowerCase", "turn12.rep", Orion7Report(),
                                 Lines{L"Drone", L"Big"},
                                 L"Game: Orion7  Turn=012  [20.12.2026 04:18:18]", Lines{},
                                 "Orion7/012/", L"012"},
                      ImportCase{"ReportWhoseHeaderIsNotRecognised", "odd.REP",
                                 "Hello\r\n\r\nYour Ship Types\r\nName\r\nScout 1\r\n",
                                 Lines{L"Scout"}, L"", Lines{kNotAReport}, "", L""},
                      ImportCase{"ReportSavedAsATextFile", "turn12.txt", Orion7Report(),
                                 Lines{L"", L"Zorgans", L"KORVAXIS", L"Size:", L"", L"Your",
                                       L"Name", L"Drone", L"Big", L"", L"Your"},
                                 L"", Lines{}, "", L""},
                      ImportCase{"TextFileFirstWordsBlankLinesKeptCyrillic", "types.txt",
                                 Cp1251("Ёрш 1 2\r\n\r\nBeta\tx\r\n"), Lines{L"Ёрш", L"", L"Beta"},
                                 L"", Lines{}, "", L""},
                      ImportCase{"TextFileSavedAsUtf8WithAByteOrderMark", "types.txt",
                                 "\xEF\xBB\xBF" "Ёрш 1 2\r\n\r\nBeta\tx\r\n",
                                 Lines{L"Ёрш", L"", L"Beta"}, L"", Lines{}, "", L""}),
    [](const auto& import) { return std::string(import.param.name); });

TEST(WindowCommands, CancelledImportChangesNothing) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha X\r\n");
  window.Write("ts1.dat", "T Alpha X\r\n");
  ASSERT_TRUE(window.Start());
  const std::vector<std::string> files = window.Snapshot();
  window.dialogs.answers = {std::nullopt};

  window.Click("BitBtn1");

  EXPECT_EQ(window.dialogs.requests.size(), 1u);
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Alpha X"});
  EXPECT_EQ(window.Lines("Memo2"), Lines{L"T Alpha X"});
  EXPECT_EQ(window.Snapshot(), files);
  EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(WindowCommands, PlatformErrorsAreShownAndTheWindowGoesOn) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());

  // A chosen file that has gone before it is read.
  window.dialogs.answers = {W(window.Folder() + "gone.txt")};
  window.Click("BitBtn1");
  EXPECT_EQ(window.dialogs.errors, Lines{W("Cannot open file " + window.Folder() + "gone.txt. " + SystemReason(ERROR_FILE_NOT_FOUND))});
  // A file that cannot be read changes nothing.
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Alpha"});
  EXPECT_TRUE(IsWindowVisible(window.form->Handle()));

  // A backup that cannot be written stops the generate command at once.
  window.dialogs.errors.clear();
  const std::string types = window.Write("types.txt", "Alpha\r\nBeta\r\n");
  window.dialogs.answers = {W(types)};
  window.Click("BitBtn1");
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  window.fs.unwritableNames = {"ts1.da~"};
  window.Click("BitBtn3");
  EXPECT_EQ(window.dialogs.errors, Lines{W("Cannot create file " + window.Folder() + "ts1.da~" + kRefused)});
  // The orders box shows what ts1.dat holds: no bare type names to copy
  // into the game as orders.
  EXPECT_EQ(window.Lines("Memo2"), Lines{});
  EXPECT_EQ(window.Read("ts1.dat"), "");

  // The next command works.
  window.fs.unwritableNames.clear();
  window.Click("BitBtn4");
  EXPECT_EQ(window.Lines("Memo2"), (Lines{L"T Alpha Alpha", L"T Beta Beta"}));
  EXPECT_EQ(window.dialogs.errors.size(), 1u);
}

TEST(WindowCommands, GenerateThenRestore) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.Start());

  window.Click("BitBtn3");
  const Lines orders = window.Lines("Memo2");
  ASSERT_TRUE(Matches(orders, {L"T Alpha " + kName, L"T Beta " + kName})) << Joined(orders);
  const std::wstring alpha = Third(orders[0]);
  const std::wstring beta = Third(orders[1]);
  EXPECT_NE(alpha, beta);
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha " + alpha, L"Beta " + beta}));
  EXPECT_EQ(window.Read("ts1.dat"), ToUtf8(orders[0]) + "\r\n" + ToUtf8(orders[1]) + "\r\n");
  EXPECT_EQ(window.Read("ts1.da~"), "Alpha\r\nBeta\r\n");
  EXPECT_TRUE(window.dialogs.messages.empty());

  // The orders are pending: "<--" asks whether the game applied them;
  // Cancel changes nothing.
  window.Click("BitBtn4");
  ASSERT_EQ(window.dialogs.questions.size(), 1u);
  EXPECT_NE(window.dialogs.questions[0].find(W("Игра их выполнила?")), std::wstring::npos);
  EXPECT_EQ(window.Lines("Memo2"), orders);

  window.dialogs.answersToQuestions = {Answer::Yes};
  window.Click("BitBtn4");
  EXPECT_EQ(window.Lines("Memo2"), (Lines{L"T " + alpha + L" Alpha", L"T " + beta + L" Beta"}));
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha\r\nBeta\r\n");

  // The restore was not sent: "-->" answered No starts again from the
  // names the game saw, the lists before kept as backups.
  window.dialogs.answersToQuestions = {Answer::No};
  window.Click("BitBtn3");
  EXPECT_TRUE(Matches(window.Lines("Memo2"), {L"T " + alpha + L" " + kName, L"T " + beta + L" " + kName}))
      << Joined(window.Lines("Memo2"));
  EXPECT_EQ(window.Read("ts0.da~"), "Alpha\r\nBeta\r\n");
  EXPECT_EQ(window.dialogs.questions.size(), 3u);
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
  EXPECT_TRUE(Matches(window.Lines("Memo2"), {L"T Alpha " + kName}));
}

TEST(WindowCommands, GenerateWithDifferentLineCountsWarns) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha X1\r\nBeta X2\r\nGamma X3\r\n");
  window.Write("ts1.dat", "T Alpha X1\r\nT Beta X2\r\n");
  ASSERT_TRUE(window.Start());

  window.dialogs.answersToQuestions = {Answer::Yes};
  window.Click("BitBtn3");

  EXPECT_EQ(window.dialogs.messages, Lines{kCountsDiffer});
  EXPECT_TRUE(Matches(window.Lines("Memo2"), {L"T X1 " + kName, L"T X2 " + kName}));
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha X1", L"Beta X2", L"Gamma X3"}));
}

TEST(WindowClipboard, CopyPutsTheWholeOrdersOnTheClipboardWithTheRussianLocale) {
  WindowFixture window;
  std::string orders;
  std::wstring expected;
  for (int i = 0; i < 200; ++i) {
    orders += "T Type" + std::to_string(i) + " X\r\n";
    expected += L"T Type" + std::to_wstring(i) + L" X\r\n";
  }
  orders += Cp1251("T Ёлка Щука\r\n");
  expected += L"T Ёлка Щука\r\n";
  window.Write("ts1.dat", orders);
  ASSERT_TRUE(window.Start());
  SetClipboardText(L"before");

  window.Click("BitBtn2");

  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(expected));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE locale = GetClipboardData(CF_LOCALE);
  ASSERT_NE(locale, nullptr);
  EXPECT_EQ(*static_cast<const LCID*>(GlobalLock(locale)), 0x0419u);
  GlobalUnlock(locale);
  // Programs that read plain 8-bit text get code page 1251.
  const HANDLE plain = GetClipboardData(CF_TEXT);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(plain))), orders);
  GlobalUnlock(plain);
  CloseClipboard();
  // The whole text stays selected: from the first line to the end of the last.
  EXPECT_EQ(window.form->OrdersView().SelectedText(), expected.substr(0, expected.size() - 2));
  EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(WindowClipboard, CopyOfAnEmptyOrdersListLeavesTheClipboard) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  SetClipboardText(L"before");

  window.Click("BitBtn2");

  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"before"));
}

TEST(WindowCommands, AListsSelectionLastsUntilTheListChanges) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.Start());
  LinesView& left = window.form->LeftView();
  left.SelectAll();

  // "Домой" leaves the lists as they were, and so the selection.
  window.Click("BitBtn6");
  EXPECT_EQ(left.SelectedText(), L"Alpha\r\nBeta");

  // "-->" rewrites the left list: what was selected is gone.
  window.Click("BitBtn3");
  EXPECT_TRUE(Matches(window.Lines("Memo1"), {L"Alpha " + kName, L"Beta " + kName}));
  EXPECT_FALSE(left.HasSelection());
  EXPECT_EQ(left.SelectedText(), L"");
}

class EnteringAFolder : public ::testing::TestWithParam<bool> {};

TEST_P(EnteringAFolder, FeedsRead) {
  const bool byKeyboard = GetParam();
  WindowFixture window;
  window.Write("ts0.dat", "Home\r\n");
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  window.Write("Orion7/012/ts0.dat", "Drone X1\r\n");
  window.Write("Orion7/012/ts1.dat", "T Drone X1\r\n");
  ASSERT_TRUE(window.Start());
  const HWND list = window.Control("DirList");
  const auto enter = [&](const std::wstring& caption) {
    if (byKeyboard) {
      SetFocus(list);
      window.ClickRow(caption);
      SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    } else {
      window.DoubleClickRow(caption);
    }
  };

  enter(L"Orion7");
  EXPECT_EQ(window.CurrentFolderRow(), L"Orion7");
  EXPECT_EQ(window.FolderRows().back(), L"012");
  // Moving in the folder list changes neither the lists nor the info line.
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Home"});
  EXPECT_EQ(window.Info(), L"");
  EXPECT_EQ(window.workbench().WorkingFolder(), window.Folder());

  enter(L"012");
  EXPECT_EQ(window.CurrentFolderRow(), L"012");
  window.Click("BitBtn5");
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_EQ(window.Info(), L"Game: Orion7  Turn=012  [06.09.2003 14:35:10]");
  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Drone X1"});
  EXPECT_EQ(window.Lines("Memo2"), Lines{L"T Drone X1"});

  // The next import's dialog starts in the opened folder.
  window.dialogs.answers = {std::nullopt};
  window.Click("BitBtn1");
  EXPECT_EQ(window.dialogs.requests.back().initialFolder, W(window.Folder() + "Orion7\\012\\"));
}

INSTANTIATE_TEST_SUITE_P(Ways, EnteringAFolder, ::testing::Values(false, true),
                         [](const auto& way) {
                           return std::string(way.param ? "Enter" : "DoubleClick");
                         });

TEST(WindowFolderList, SingleClickOnlyHighlights) {
  WindowFixture window;
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  ASSERT_TRUE(window.Start());

  window.DoubleClickRow(L"Orion7");
  window.ClickRow(L"012");
  EXPECT_EQ(window.HighlightedRow(), window.FolderRow(L"012"));
  EXPECT_EQ(window.FolderRows().back(), L"012");  // not entered

  // "Прочитать" reads the current folder, Orion7, which is not a working folder.
  window.Click("BitBtn5");
  EXPECT_EQ(window.dialogs.messages, Lines{kNotOurFolder});
  EXPECT_EQ(window.Info(), L"");
  EXPECT_EQ(window.workbench().WorkingFolder(), window.Folder());
}

TEST(WindowFolderList, HomeMovesOnlyTheFolderList) {
  WindowFixture window;
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  window.Write("Orion7/012/ts0.dat", "Drone\r\n");
  ASSERT_TRUE(window.Start());
  const std::wstring home = window.CurrentFolderRow();
  window.DoubleClickRow(L"Orion7");
  window.DoubleClickRow(L"012");
  window.Click("BitBtn5");
  const std::wstring opened = window.Info();
  EXPECT_FALSE(opened.empty());
  // A folder made meanwhile shows once the list goes home.
  window.Write("Vega/003/Tarnix.ini", Orion7Info());

  window.Click("BitBtn6");

  EXPECT_EQ(window.CurrentFolderRow(), home);
  EXPECT_EQ(window.HighlightedRow(), window.FolderRow(home));
  EXPECT_EQ(window.FolderRows().back(), L"Vega");
  EXPECT_EQ(window.Info(), opened);
  // The working folder is still the game/turn folder: generate writes there.
  window.Click("BitBtn3");
  EXPECT_TRUE(
      std::regex_match(window.Read("Orion7/012/ts1.dat"), std::regex("T Drone [._-]{16}\r\n")));
  EXPECT_FALSE(window.Exists("ts1.dat"));
}

// The state after an import of the Orion7 report while another command came
// in during the header's reading and was refused.
void ExpectTheImportAlone(const WindowFixture& window) {
  EXPECT_EQ(window.dialogs.requests.size(), 1u);
  EXPECT_EQ(window.dialogs.unexpectedDialogs, 0);
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_TRUE(window.dialogs.errors.empty());
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");
  EXPECT_FALSE(window.Exists("Orion7/012/ts1.da~"));
  EXPECT_FALSE(window.Exists("ts1.da~"));
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha X1\r\n");
}

class DuringAnImport : public ::testing::TestWithParam<const char*> {};

TEST_P(DuringAnImport, CommandsAreRefused) {
  const std::string meanwhile = GetParam();
  WindowFixture window;
  window.Write("ts0.dat", "Alpha X1\r\n");
  window.Write("ts1.dat", "T Alpha X1\r\n");
  window.Write("Orion7/012/Tarnix.ini", Orion7Info());
  const std::string report = window.Write("turn12.rep", Orion7Report());
  const std::string other = window.Write("other.txt", "Other\r\n");
  ASSERT_TRUE(window.Start());
  window.DoubleClickRow(L"Orion7");
  window.DoubleClickRow(L"012");

  Witness witness(window.form->Handle(), window.workbench());
  SetClipboardText(L"before");
  // The click arrives while the dialog is open and is handled when the
  // import lets the window process its messages.
  window.dialogs.answers = {W(report)};
  window.dialogs.whileOpen = [&] {
    if (meanwhile == "drop") {
      PostMessageW(window.form->Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeDrop({W(other)})), 0);
    } else {
      PostMessageW(window.Control(meanwhile.c_str()), BM_CLICK, 0, 0);
    }
  };

  window.Click("BitBtn1");

  // The import's own click, then the one that came in meanwhile.
  EXPECT_EQ(witness.duringImport, (std::vector<bool>{false, true}));
  ExpectTheImportAlone(window);
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Drone", L"Big"}));
  EXPECT_EQ(window.Lines("Memo2"), Lines{});
  EXPECT_EQ(window.Info(), L"Game: Orion7  Turn=012  [20.12.2026 04:18:18]");
  EXPECT_EQ(window.CurrentFolderRow(), L"012");
  EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"before"));
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, DuringAnImport,
                         ::testing::Values("BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5",
                                           "BitBtn6", "drop"));

TEST(WindowClose, DuringAnImportWaitsForTheImportToEnd) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha X1\r\n");
  const std::string report = window.Write("turn12.rep", Orion7Report());
  ASSERT_TRUE(window.Start());
  window.dialogs.answers = {W(report)};
  window.dialogs.whileOpen = [&] { PostMessageW(window.form->Handle(), WM_CLOSE, 0, 0); };
  // The files the import writes after the header was read (not the
  // journals of its groups), with whether the window still stood then.
  std::vector<std::pair<std::string, bool>> writes;
  const HWND form = window.form->Handle();
  window.fs.beforeWrite = [&](std::string_view path) {
    const std::string name(path.substr(path.rfind('\\') + 1));
    if (!name.starts_with(".tarnix-")) writes.emplace_back(name, IsWindow(form) != FALSE);
  };

  window.Click("BitBtn1");

  EXPECT_EQ(window.form->Handle(), nullptr) << "closed once the import ended";
  EXPECT_FALSE(IsWindow(form));
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), (std::pair<std::string, bool>{"ts1.dat", true}));
  for (const auto& [file, standing] : writes) EXPECT_TRUE(standing) << file;
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");
  EXPECT_TRUE(window.Exists("Orion7/012/ts1.dat"));
  EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(WindowClose, AsksNothingAndWritesNothing) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  window.Click("BitBtn3");
  const std::vector<std::string> files = window.Snapshot();

  SendMessageW(window.form->Handle(), WM_CLOSE, 0, 0);

  EXPECT_EQ(window.form->Handle(), nullptr);
  EXPECT_EQ(window.Snapshot(), files);
  EXPECT_TRUE(window.dialogs.messages.empty());
}

TEST(WindowDrop, ADroppedFileIsImported) {
  WindowFixture window;
  const std::string types = window.Write("types.txt", "Alpha 1\r\nBeta 2\r\n");
  ASSERT_TRUE(window.Start());

  // A folder and a name that is gone are passed over.
  SendMessageW(window.form->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({W(window.Folder() + "Orion7"), W(window.Folder()),
                                                  W(window.Folder() + "gone.txt"), W(types)})),
               0);

  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Alpha", L"Beta"}));
  EXPECT_EQ(window.Read("ts0.dat"), "Alpha\r\nBeta\r\n");
  EXPECT_TRUE(window.dialogs.requests.empty());
  EXPECT_TRUE(window.dialogs.errors.empty());
}

TEST(WindowDrop, OfFoldersAloneDoesNothing) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.Start());
  const std::vector<std::string> files = window.Snapshot();

  SendMessageW(window.form->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({W(window.Folder())})), 0);

  EXPECT_EQ(window.Lines("Memo1"), Lines{L"Alpha"});
  EXPECT_EQ(window.Snapshot(), files);
}

// Code page 1251 texts shown as their characters and paths outside any ANSI
// code page reached: a Cyrillic game name names its folder in the folder
// list, and a program folder named in Cyrillic, Greek and Japanese works.
TEST(WindowTexts, ACyrillicGameAndAProgramFolderOutsideTheAnsiCodePage) {
  WindowFixture window;
  const std::string place = "\xd0\x98\xd0\xb3\xd1\x80\xd1\x8b \xce\xa9 \xe6\x97\xa5";  // Игры Ω 日
  window.Write(place + "/ts0.dat", Cp1251("Разведчик\r\n"));
  const std::string report = window.Write(
      place + "/turn3.rep",
      Cp1251("Зорги KORVAXIS Орион Turn 3 Tue Mar 11 09:15:40 2003\r\nKORVAXIS version 3\r\n"
             "Size: 200  Planets: 150  Players: 12\r\n\r\nYour Ship Types\r\nName Drive\r\n"
             "Крейсер 1\r\n\r\n"));
  window.form =
      std::make_unique<Form>(FormServices{window.fs, window.clock, window.random, window.dialogs});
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
  EXPECT_EQ(window.Read(place + "/Орион/003/ts0.dat"), Cp1251("Крейсер\r\n"));
  EXPECT_TRUE(window.dialogs.errors.empty());
}

// A whole turn in the window: the report imported through the dialog,
// "-->", the orders copied, "<--", and the game/turn folder opened again.
TEST(WindowTurn, ImportGenerateCopyRestoreAndReopen) {
  WindowFixture window;
  const std::string report = window.Write("reports/turn12.rep", Orion7Report());
  ASSERT_TRUE(window.Start());
  const std::wstring home = window.CurrentFolderRow();

  window.dialogs.answers = {W(report)};
  window.Click("BitBtn1");
  EXPECT_EQ(window.Info(), L"Game: Orion7  Turn=012  [20.12.2026 04:18:18]");
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Drone", L"Big"}));
  EXPECT_EQ(window.CurrentFolderRow(), L"012");

  window.clock.now = "20.12.2026 04:20:00";
  window.Click("BitBtn3");
  const Lines orders = window.Lines("Memo2");
  ASSERT_TRUE(Matches(orders, {L"T Drone " + kName, L"T Big " + kName})) << Joined(orders);

  SetClipboardText(L"before");
  window.Click("BitBtn2");
  EXPECT_EQ(ClipboardText(),
            std::optional<std::wstring>(orders[0] + L"\r\n" + orders[1] + L"\r\n"));
  EXPECT_EQ(ToUtf8(*ClipboardText()), window.Read("Orion7/012/ts1.dat"));

  window.clock.now = "20.12.2026 04:21:00";
  window.dialogs.answersToQuestions = {Answer::Yes};
  window.Click("BitBtn4");
  EXPECT_EQ(window.Lines("Memo2"),
            (Lines{L"T " + Third(orders[0]) + L" Drone", L"T " + Third(orders[1]) + L" Big"}));
  EXPECT_EQ(window.Read("Orion7/012/ts0.dat"), "Drone\r\nBig\r\n");

  // Home, then back into the game/turn folder and "Прочитать".
  window.Click("BitBtn6");
  EXPECT_EQ(window.CurrentFolderRow(), home);
  window.DoubleClickRow(L"Orion7");
  window.DoubleClickRow(L"012");
  window.Click("BitBtn5");
  EXPECT_TRUE(window.dialogs.messages.empty());
  EXPECT_EQ(window.Info(), L"Game: Orion7  Turn=012  [20.12.2026 04:21:00]");
  EXPECT_EQ(window.Lines("Memo1"), (Lines{L"Drone", L"Big"}));
  EXPECT_EQ(window.Lines("Memo2"),
            (Lines{L"T " + Third(orders[0]) + L" Drone", L"T " + Third(orders[1]) + L" Big"}));
  EXPECT_TRUE(window.dialogs.errors.empty());
}

// The width of a control's text in the control's own font.
int TextWidth(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

// Every text of the window in English, each fitting its control; the files
// do not change with the language.
TEST(WindowInEnglish, ShowsEveryTextInEnglish) {
  WindowFixture window;
  window.language = Language::English;
  ASSERT_TRUE(window.Start());
  EXPECT_EQ(TextOf(window.form->Handle()), L"ZETT. Ship type renamer (a military ruse)");
  const struct {
    const char* name;
    const wchar_t* caption;
    const wchar_t* hint;
  } controls[] = {
      {"GroupBox3", L"Game-Turn (choose) : ", nullptr},
      {"BitBtn5", L"Open", L"Open the lists of the chosen game and turn"},
      {"BitBtn6", L"\"Home\"", L"Back to the program folder"},
      {"GroupBox2", L"Initial ship types : ", nullptr},
      {"BitBtn1", L"", L"Read the initial ship types from a report or a text file (Ctrl+O)"},
      {"BitBtn3", L"-->", L"Generate random names"},
      {"BitBtn4", L"<--", L"Give back the initial names"},
      {"GroupBox1", L"For the orders : ", nullptr},
      {"BitBtn2", L"", L"Copy to the clipboard (Ctrl+Shift+C)"},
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
    const RECT place = RectIn(control);
    const int width = place.right - place.left;
    const int text = TextWidth(control, c.caption);
    EXPECT_LE(c.hint != nullptr ? text + 16 + 8 : 2 * text, width);
  }

  const std::string report = window.Write("notes.rep", "Just notes\r\nAlpha\r\n");
  window.dialogs.answers = {W(report)};
  window.Click("BitBtn1");
  ASSERT_EQ(window.dialogs.requests.size(), 1u);
  EXPECT_EQ(window.dialogs.requests.front().filter,
            std::wstring(L"ZETT reports\0*.REP\0Text files\0*.TXT\0All files\0*.*\0\0", 51));
  EXPECT_EQ(window.dialogs.messages,
            std::vector<std::wstring>{L"ATTENTION!  This is not a ZETT report  !!!"});
  EXPECT_EQ(TextOf(window.Control("LabelStatus")),
            L"Not a report: 0 types read into the program folder.");
  EXPECT_EQ(window.Read("ts1.dat"), "");
}

}  // namespace
}  // namespace tarnix::win32::testing
