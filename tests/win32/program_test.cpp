// SPDX-License-Identifier: MIT
// The program's entry: the window appears only after start-up agreed, owned
// by the application window that names the task bar button, at its place;
// the message loop ends when it is closed.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "core/files/native_path.h"
#include "tests/win32/window_fixture.h"
#include "win32/program.h"
#include "win32/resources.h"
#include "win32/system_dialogs.h"

namespace tarnix::win32::testing {
namespace {

std::vector<HWND> VisibleWindowsOfThisThread() {
  std::vector<HWND> shown;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// What the running program showed, looked at from inside its message loop.
struct Seen {
  std::wstring caption;
  std::wstring ownerTitle;
  bool ownerShown = false;
  bool ownerIsToolWindow = true;
  RECT outer{};
  RECT work{};
  HICON formIcon = nullptr;
  HICON ownerIcon = nullptr;
  std::vector<std::wstring> left;
};

// The window the test looks at once the loop runs.
Seen* gSeen = nullptr;
HWND gForm = nullptr;

// Runs the program over the fixture's folder and services; should it wait
// in its message loop when it must not, a timer ends it with an exit code
// that no check expects.
int RunTheProgram(WindowFixture& window) {
  const UINT_PTR guard =
      SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
  const int status =
      RunProgram({window.fs, window.clock, window.random, window.dialogs, Language::Russian},
                 window.Folder() + "Tarnix.exe");
  KillTimer(nullptr, guard);
  Pump();
  return status;
}

TEST(Program, ReadOnlyDiskEndsWithoutAWindow) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  window.fs.readOnly = true;

  EXPECT_EQ(RunTheProgram(window), 1);

  EXPECT_EQ(window.dialogs.messages,
            std::vector<std::wstring>{
                L"Эту программу нельзя запускать на диске \"Только для чтения\" !!!"});
  EXPECT_TRUE(VisibleWindowsOfThisThread().empty());
}

TEST(Program, TheWindowOpensAfterStartUpAndClosingItEndsTheLoop) {
  WindowFixture window;
  window.Write("ts0.dat", "Alpha\r\n");
  std::vector<size_t> shownWhileReading;
  window.fs.beforeRead = [&](std::string_view) {
    shownWhileReading.push_back(VisibleWindowsOfThisThread().size());
  };
  Seen seen;
  gSeen = &seen;
  const UINT_PTR look = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    for (HWND shown : VisibleWindowsOfThisThread()) {
      if (ClassOf(shown) == Form::ClassName) gForm = shown;
    }
    if (gForm == nullptr) return;
    gSeen->caption = TextOf(gForm);
    const HWND owner = GetWindow(gForm, GW_OWNER);
    gSeen->ownerTitle = TextOf(owner);
    gSeen->ownerShown = IsWindowVisible(owner) != FALSE;
    gSeen->ownerIsToolWindow = (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    GetWindowRect(gForm, &gSeen->outer);
    gSeen->formIcon = reinterpret_cast<HICON>(GetClassLongPtrW(gForm, GCLP_HICON));
    gSeen->ownerIcon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(gForm, MONITOR_DEFAULTTOPRIMARY), &monitor);
    gSeen->work = monitor.rcWork;
    PostMessageW(gForm, WM_CLOSE, 0, 0);
  });

  EXPECT_EQ(RunTheProgram(window), 0);
  KillTimer(nullptr, look);

  EXPECT_EQ(seen.caption, L"ZETT. Переименовальщик типов кораблей (военная хитрость)");
  // The task bar button is the application window's: a shown window without
  // an owner of its own and not a tool window, titled with the application
  // title; Form1 is owned by it and so has no button.
  EXPECT_EQ(seen.ownerTitle, L"Shipmask");
  EXPECT_EQ(seen.ownerTitle, ApplicationTitle);
  EXPECT_TRUE(seen.ownerShown);
  EXPECT_FALSE(seen.ownerIsToolWindow);
  // The title bar and the task bar button show the program's icon.
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TARNIX));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(seen.formIcon, icon);
  EXPECT_EQ(seen.ownerIcon, icon);
  EXPECT_EQ(seen.outer.right - seen.outer.left, 650);
  EXPECT_EQ(seen.outer.bottom - seen.outer.top, 397);
  const long offX = (seen.outer.left + seen.outer.right) - (seen.work.left + seen.work.right);
  const long offY = (seen.outer.top + seen.outer.bottom) - (seen.work.top + seen.work.bottom);
  EXPECT_LE(std::abs(offX) + std::abs(offY), 2);
  // The files were read during start-up, before any window was shown.
  EXPECT_FALSE(shownWhileReading.empty());
  EXPECT_EQ(std::count(shownWhileReading.begin(), shownWhileReading.end(), size_t{0}),
            static_cast<std::ptrdiff_t>(shownWhileReading.size()));
  EXPECT_FALSE(IsWindow(gForm));
  EXPECT_TRUE(VisibleWindowsOfThisThread().empty());
  gSeen = nullptr;
}

TEST(Program, ExecutablePathIsThisProgramsOwnInUtf8) {
  const std::string path = tarnix::OwnExecutablePath();
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_EQ(path[1], ':');
  EXPECT_NE(GetFileAttributesW(W(path).c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace tarnix::win32::testing
