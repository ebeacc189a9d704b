// SPDX-License-Identifier: MIT
// The Windows window on a real temporary program folder, with its dialogs
// answered by script and a file system that can be told to fail, driven
// through the messages its controls get.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/windows_lean.h"
#include "tests/support/failing_filesystem.h"
#include "tests/support/fakes.h"
#include "tests/support/orion7.h"
#include "tests/support/temp_folder.h"
#include "win32/dialog_seam.h"
#include "win32/form.h"

// Rectangles compared and printed in test expectations.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right - r.left << " x " << r.bottom - r.top
      << ")";
}

namespace tarnix::win32::testing {

// Answers the dialogs from a script and records what was asked.
class ScriptedDialogs final : public DialogSeam {
 public:
  std::optional<std::wstring> ChooseFile(HWND owner, const OpenFileRequest& request) override;
  void ShowMessage(HWND, const std::wstring& text) override {
    messages.push_back(text);
    if (whileMessage) whileMessage();
  }
  void ShowError(HWND, const std::wstring& text) override { errors.push_back(text); }
  Answer Ask(HWND, const std::wstring& question) override {
    questions.push_back(question);
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    if (answersToQuestions.empty()) return Answer::Cancel;
    const Answer answer = answersToQuestions.front();
    answersToQuestions.pop_front();
    return answer;
  }

  // One answer per dialog, in order; nullopt is a cancel. A dialog asked for
  // with no answer left is cancelled and counted in `unexpectedDialogs`.
  std::deque<std::optional<std::wstring>> answers;
  // Runs once, while the next dialog is open, before it answers.
  std::function<void()> whileOpen;
  // Runs while each message is shown, as a box that takes the focus would.
  std::function<void()> whileMessage;
  std::vector<OpenFileRequest> requests;
  std::vector<HWND> owners;
  int unexpectedDialogs = 0;
  std::vector<std::wstring> messages;
  std::vector<std::wstring> errors;
  // The questions asked, and their answers in order (Cancel when none is left).
  std::vector<std::wstring> questions;
  std::deque<Answer> answersToQuestions;
  // Runs once, while the next question is asked, before it is answered.
  std::function<void()> whileAsked;
};

// Where a control lies in its parent's client area.
RECT RectIn(HWND control);
// The text of a window.
std::wstring TextOf(HWND window);
// Handles the thread's pending messages.
void Pump();
// Renders a window's client area as WM_PRINTCLIENT paints it, as 0xRRGGBB
// pixels, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};
Picture Render(HWND window);
// Whether a pixel is clearly coloured rather than a shade of grey.
bool Coloured(uint32_t pixel);
// The text that a tooltip control shows for a control.
std::wstring TooltipOf(HWND tooltips, HWND control);
// The text on the clipboard as CF_UNICODETEXT; nullopt when there is none.
std::optional<std::wstring> ClipboardText();
// Replaces the clipboard's contents with text.
void SetClipboardText(const std::wstring& text);
// Holds the control key down (or lets it go) for GetKeyState.
void HoldControl(bool held);
// A drop of files on the window as the shell gives it.
HDROP MakeDrop(const std::vector<std::wstring>& files);
// UTF-16 text of UTF-8 bytes and back, for comparing with what the window shows.
std::wstring W(std::string_view utf8);
// Lines of a text, split at '\n'; none for the empty text.
std::vector<std::wstring> SplitLines(const std::wstring& text);

struct WindowFixture {
  WindowFixture();
  ~WindowFixture();

  // The program folder, ending with a backslash.
  std::string Folder() const { return folder.Folder(); }
  // Writes bytes to a file below the program folder (parts separated by
  // '/'); answers its full path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const { return folder.Read(relative); }
  bool Exists(const std::string& relative) const { return folder.Exists(relative); }
  // Every file below the program folder with its bytes, to see what changed.
  std::vector<std::string> Snapshot() const;

  // Creates the window and runs its start-up; shows it when start-up agrees.
  bool Start();

  HWND Control(const char* name) const;
  // A click on a button, as the button sends it.
  void Click(const char* button) const;
  // The lines a list box shows.
  std::vector<std::wstring> Lines(const char* memo) const;
  std::wstring Info() const;
  const Workbench& workbench() const { return form->workbench(); }
  // The captions of the folder list's rows, the current folder's caption,
  // and the highlighted row (-1 for none).
  std::vector<std::wstring> FolderRows() const;
  std::wstring CurrentFolderRow() const;
  int HighlightedRow() const;
  int FolderRow(const std::wstring& caption) const;
  // The middle of a folder row, in the list box's client area.
  POINT RowPoint(int row) const;
  void ClickRow(const std::wstring& caption) const;
  void DoubleClickRow(const std::wstring& caption) const;

  tarnix::testing::TempFolder folder;
  tarnix::testing::FailingFileSystem fs;
  tarnix::testing::FakeClock clock;
  // Draws 0, 1, 2, ... 5, 0, ... in turn.
  tarnix::testing::ScriptedRandom random{{0, 1, 2, 3, 4, 5}};
  ScriptedDialogs dialogs;
  // The window's language, for the next Start().
  Language language = Language::Russian;
  std::unique_ptr<Form> form;
};

using tarnix::testing::Orion7Info;
using tarnix::testing::Orion7Report;

}  // namespace tarnix::win32::testing
