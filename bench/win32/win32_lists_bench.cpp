// SPDX-License-Identifier: MIT
// The Windows window with lists of 1,000,000 lines: the start-up that loads
// them from the program folder, and "Прочитать" of a game/turn folder that
// holds them, each until the window has painted them. Prints the times.
//   win32_lists_bench [lines]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/host_services.h"
#include "core/files/host_filesystem.h"
#include "core/files/native_path.h"
#include "tests/support/fakes.h"
#include "win32/dialog_seam.h"
#include "win32/dir_list.h"
#include "win32/form.h"

namespace {

using Clock = std::chrono::steady_clock;

// Two sets of list files go into a scratch folder, one beside the program path and one in a game's
// turn folder, and a real form running on one thread reads each set in turn. No message loop runs,
// so each timed step calls the form directly and then forces the painting before the clock is
// read. The dialogs answer at once instead of waiting for a user, and their message count later
// decides whether the lists are reported as read.
class SilentDialogs final : public tarnix::win32::DialogSeam {
 public:
  std::optional<std::wstring> ChooseFile(HWND, const tarnix::win32::OpenFileRequest&) override {
    return std::nullopt;
  }
  void ShowMessage(HWND, const std::wstring&) override { ++messages; }
  void ShowError(HWND, const std::wstring&) override { ++messages; }
  tarnix::Answer Ask(HWND, const std::wstring&) override {
    ++messages;
    return tarnix::Answer::Cancel;
  }
  int messages = 0;
};

// Line i pairs prefix and number with one fixed 16-character name, so "Type" and 7 give "Type7
// ._-_.-__-..-_-._" in ts0.dat and the same after "T " in ts1.dat.
void WriteLists(const std::filesystem::path& folder, size_t lines, const char* prefix) {
  std::string left;
  std::string orders;
  for (size_t i = 0; i < lines; ++i) {
    const std::string type = prefix + std::to_string(i);
    left += type + " ._-_.-__-..-_-._\r\n";
    orders += "T " + type + " ._-_.-__-..-_-._\r\n";
  }
  // Each temporary stream closes at the end of its statement, so the file is flushed before the
  // form opens it.
  std::ofstream(folder / "ts0.dat", std::ios::binary) << left;
  std::ofstream(folder / "ts1.dat", std::ios::binary) << orders;
}

// RDW_UPDATENOW paints the window and its children before the call returns; a mere invalidation
// would wait for a message loop.
void Paint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

double Since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  const size_t lines = argc > 1 ? static_cast<size_t>(std::atoll(argv[1])) : 1'000'000;
  const auto scratch = std::filesystem::temp_directory_path() / "tarnix-lists-bench";
  // Leftovers of an interrupted run would otherwise mix with the new files.
  std::filesystem::remove_all(scratch);
  const auto turn = scratch / "Orion7" / "012";
  std::filesystem::create_directories(turn);
  WriteLists(scratch, lines, "Home");
  WriteLists(turn, lines, "Type");
  std::ofstream(turn / "Tarnix.ini", std::ios::binary)
      << "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n";
  const std::string program = tarnix::Utf8Path(scratch) + "\\Tarnix.exe";

  // Declared before the form, these outlive it.
  tarnix::HostFileSystem files;
  tarnix::testing::FakeClock clock;
  tarnix::HostRandom random;
  SilentDialogs dialogs;
  tarnix::win32::Form form({files, clock, random, dialogs, tarnix::Language::Russian});

  auto begin = Clock::now();
  const bool started = form.Start(program);
  form.ShowCentred();
  Paint(form.Handle());
  const double startTime = Since(begin);

  // Entering the game folder and then the turn folder stays outside the second timing, which
  // starts just before the click.
  form.FolderList().entered(tarnix::Utf8Path(scratch / "Orion7") + "\\");
  form.FolderList().entered(tarnix::Utf8Path(turn) + "\\");
  begin = Clock::now();
  // SendMessageW returns only after the button has handled the click, so work done in its handler
  // is timed.
  SendMessageW(form.Control("BitBtn5"), BM_CLICK, 0, 0);
  Paint(form.Handle());
  const double openTime = Since(begin);

  std::printf("lists of %zu lines in the Windows window (%s):\n", lines,
              started && dialogs.messages == 0 ? "all read" : "NOT READ");
  std::printf("  start-up, both lists loaded and painted   %8.1f ms\n", startTime);
  std::printf("  \"Прочитать\", both lists loaded and painted %8.1f ms\n", openTime);
  std::printf("  left list %zu lines, orders list %zu lines\n", form.workbench().LeftList().Count(),
              form.workbench().OrdersList().Count());
  std::filesystem::remove_all(scratch);
  return 0;
}
