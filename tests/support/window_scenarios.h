// SPDX-License-Identifier: MIT
// What the window Form1 does, as one table of scenarios that a small driver
// per front end replays on a real temporary program folder: the core's
// FormBehaviour with two list-view models and no window, the Qt window and
// the Win32 window. A driver presses the buttons, works the folder list and
// drops files as its platform's user would, answers the dialogs from the
// script, and reads back what its window shows. Texts are UTF-8; files
// below the program folder are named with '/' between their parts.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/services.h"
#include "core/game/workbench.h"
#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"
#include "tests/support/failing_filesystem.h"
#include "tests/support/fakes.h"

namespace tarnix::testing {

// What the window shows and what its dialogs were asked, read at once.
struct WindowSight {
  bool shown = false;
  std::vector<std::string> left;    // Memo1
  std::vector<std::string> orders;  // Memo2
  std::string leftSelected;         // lines separated by CR LF
  std::string ordersSelected;
  std::string info;
  std::string status;
  std::vector<std::string> folderRows;
  std::string currentRow;   // the folder list's current folder
  int highlightedRow = -1;  // none
  std::vector<std::string> messages;
  std::vector<std::string> errors;
  std::vector<std::string> questions;
  size_t dialogs = 0;         // open dialogs asked for
  std::string dialogFolder;   // where the last one started
  int unexpectedDialogs = 0;  // asked for with no answer in the script
  // For each click or drop that came while a dialog was open, whether an
  // import was reading a report header when it reached the window.
  std::vector<bool> meanwhile;
};

// What comes in while the next open dialog is open, to be handled when the
// import lets the window's events through.
enum class Meanwhile { Click, Drop, Close };

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  // The program folder, absolute, ending with the platform's separator.
  virtual std::string Folder() = 0;
  virtual FailingFileSystem& Files() = 0;
  virtual FakeClock& Clock() = 0;
  // Creates the window on the program folder and runs its start-up; shows
  // it when start-up agrees.
  virtual bool Start(Language language = Language::Russian) = 0;
  virtual const Workbench& Bench() = 0;

  // A click on the button of a command; a file dropped on the window; a
  // click on a folder row, and a double-click or Enter on one.
  virtual void Click(FormCommand command) = 0;
  virtual void Drop(const std::string& path) = 0;
  virtual void ClickRow(const std::string& caption) = 0;
  virtual void EnterRow(const std::string& caption, bool byKeyboard) = 0;
  // The user closes the window; whether it went.
  virtual bool Close() = 0;
  virtual void SelectAllLeft() = 0;

  // The script of the dialogs: the next open dialog's answer (nullopt
  // cancels), the next question's, and what comes in while the next open
  // dialog is open: a click on `command`'s button, a drop of `path`, or the
  // user's close.
  virtual void AnswerFile(std::optional<std::string> path) = 0;
  virtual void AnswerQuestion(Answer answer) = 0;
  virtual void WhileTheDialogIsOpen(Meanwhile what, FormCommand command = FormCommand::None,
                                    const std::string& path = {}) = 0;
  // Runs once, while the next question is asked, before it is answered.
  virtual void WhileTheQuestionIsAsked(std::function<void()> what) = 0;
  // The window becomes the active one again, as when the player comes back
  // to it from another program, and handles what that brings.
  virtual void Activate() = 0;

  virtual WindowSight Sight() = 0;
  virtual std::optional<std::string> Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;

  // Files below the program folder: written (answers the full path), read
  // ("" when missing), there or not; every file with its bytes.
  std::string Write(const std::string& relative, const std::string& bytes);
  std::string Read(const std::string& relative);
  bool Exists(const std::string& relative);
  std::vector<std::string> Snapshot();
  // Folder() followed by a relative path in the platform's style.
  std::string At(const std::string& relative);
};

struct WindowScenario {
  std::string name;
  std::function<void(WindowDriver&)> run;
};
inline void PrintTo(const WindowScenario& scenario, std::ostream* out) { *out << scenario.name; }

// Every scenario, each with a name fit for a test's name.
std::vector<WindowScenario> WindowScenarios();

// The name of the button of a command ("BitBtn1" for Import).
std::string ButtonOf(FormCommand command);

}  // namespace tarnix::testing
