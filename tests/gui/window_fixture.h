// SPDX-License-Identifier: MIT
// A main window on a real temporary program folder, with its dialogs
// answered by script and a file system that can be told to fail.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/host_services.h"
#include "core/base/services.h"
#include "core/files/host_filesystem.h"
#include "gui/dialog_seam.h"
#include "gui/lines_view.h"
#include "gui/tform1.h"
#include "tests/support/failing_filesystem.h"
#include "tests/support/fakes.h"
#include "tests/support/orion7.h"

class QPushButton;

namespace tarnix::gui::testing {

// Answers the dialogs from a script and records what was asked.
class ScriptedDialogs final : public DialogSeam {
 public:
  std::optional<QString> chooseFile(const FileDialogRequest& request) override;
  void showMessage(const QString& text) override {
    messages.append(text);
    if (whileMessage) whileMessage();
  }
  void showError(const QString& text) override { errors.append(text); }
  Answer ask(const QString& question, const Captions& captions) override {
    questions.append(question);
    askedCaptions.push_back(captions);
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    if (answersToQuestions.empty()) return Answer::Cancel;
    const Answer answer = answersToQuestions.front();
    answersToQuestions.pop_front();
    return answer;
  }

  // One answer per dialog, in order; nullopt is a cancel. A dialog asked for
  // with no answer left is cancelled and counted in `unexpectedDialogs`.
  std::deque<std::optional<QString>> answers;
  // Runs once, while the next dialog is open, before it answers.
  std::function<void()> whileOpen;
  // Runs while each message is shown, as a box that takes the focus would.
  std::function<void()> whileMessage;
  std::vector<FileDialogRequest> requests;
  int unexpectedDialogs = 0;
  QStringList messages;
  QStringList errors;
  // The questions asked, and their answers in order (Cancel when none is left).
  QStringList questions;
  std::vector<Captions> askedCaptions;
  std::deque<Answer> answersToQuestions;
  // Runs once, while the next question is asked, before it is answered.
  std::function<void()> whileAsked;
};

using tarnix::testing::FailingFileSystem;

struct WindowFixture {
  WindowFixture();
  ~WindowFixture();

  // The program folder with '/' at its end.
  QString folder() const;
  // Writes bytes to a file below the program folder; answers its full path.
  QString write(const QString& relative, const QByteArray& bytes) const;
  QByteArray read(const QString& relative) const;
  bool exists(const QString& relative) const;
  // Every file below the program folder with its bytes, to see what changed.
  QStringList snapshot() const;

  // Creates the window and runs its start-up; shows it when start-up agrees.
  bool start();

  template <typename Widget>
  Widget* control(const char* name) const {
    return form->findChild<Widget*>(QString::fromLatin1(name));
  }
  void click(const char* button) const;
  // The lines a list box shows.
  QStringList lines(const char* memo) const;
  QString info() const;
  const Workbench& workbench() const { return form->workbench(); }
  // The captions of the folder list's rows, the current folder's caption,
  // and the highlighted row (-1 for none).
  QStringList folderRows() const;
  QString currentFolderRow() const;
  int highlightedRow() const;
  int folderRow(const QString& caption) const;

  QTemporaryDir dir;
  FailingFileSystem fs;
  tarnix::testing::FakeClock clock;
  // Draws 0, 1, 2, ... 5, 0, ... in turn: names differ from run to run of
  // the generator only through how many were drawn before.
  tarnix::testing::ScriptedRandom random{{0, 1, 2, 3, 4, 5}};
  ScriptedDialogs dialogs;
  // The window's language, for the next start().
  Language language = Language::Russian;
  std::unique_ptr<TForm1> form;
};

// The fixture game's report and info file (tests/support/orion7.h).
inline QByteArray Orion7Report() {
  return QByteArray::fromStdString(tarnix::testing::Orion7Report());
}
inline QByteArray Orion7Info() { return QByteArray::fromStdString(tarnix::testing::Orion7Info()); }
// The text of a QString in code page 1251 bytes, for writing test files.
QByteArray Cp1251(const QString& text);

}  // namespace tarnix::gui::testing
