// SPDX-License-Identifier: MIT
// The window's scenarios (tests/support/window_scenarios.h) once in the
// core without a window: FormBehaviour on a real temporary program folder,
// its two lists shown by list-view models, its dialogs answered from the
// script and the window's events handled when the behaviour lets them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/base/encoding.h"
#include "core/window/form_behaviour.h"
#include "core/window/list_view_model.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_scenarios.h"

namespace tarnix {
namespace {

using testing::Meanwhile;
using testing::WindowSight;

// Plays both sides of a window for the scenarios. NoWindow is the side FormBehaviour calls: it
// records what it is told to show in a WindowSight and answers dialogs from queues. CoreDriver is
// the side a scenario calls: it turns clicks, drops and closing into calls on the form, fills
// those queues and puts the whole sight together on request. Start has to come before any action
// on the form, since it creates the form and connects the two list models to its lists.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  // Empty text gives no lines, but a final line break gives a last empty one: "a\n" becomes "a"
  // and "".
  for (size_t at = 0; !text.empty();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? end : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Everything a window would be: what it shows, its dialogs and its events.
class NoWindow final : public FormView, public FileChooser, public Notifier, public EventPump {
 public:
  void ShowLists() override {
    left.Refresh();
    orders.Refresh();
  }
  void ShowInfoLine(const Text& info) override { sight.info = Cp1251ToUtf8(info); }
  void ShowFolderRows(const std::vector<FolderRow>& shown, bool highlighted) override {
    rows = shown;
    // -1 stands for no highlighted row.
    sight.highlightedRow = highlighted ? CurrentRow(rows) : -1;
  }
  void ShowError(const std::string& text) override { sight.errors.push_back(text); }
  void SelectAllOrders() override { orders.SelectAll(); }
  void PutOnClipboard(const Text& text) override { clipboard = Cp1251ToUtf8(text); }
  void Close() override { closed = true; }
  void ShowStatus(const std::string& text, const std::string&) override { sight.status = text; }

  // A dialog the script has no answer for is counted as unexpected and returns no file. A scripted
  // empty answer also returns no file but is not counted.
  std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) override {
    ++sight.dialogs;
    sight.dialogFolder = settings.initialFolder;
    // What comes in meanwhile is handled when the import lets events through.
    pending = std::exchange(whileOpen, nullptr);
    if (answers.empty()) {
      ++sight.unexpectedDialogs;
      return std::nullopt;
    }
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(TextView text) override { sight.messages.push_back(Cp1251ToUtf8(text)); }
  Answer Ask(TextView question, const AnswerCaptions&) override {
    sight.questions.push_back(Cp1251ToUtf8(question));
    // Runs before the answer is taken, so the callback can still queue one. It is cleared first,
    // so a question asked from inside it does not run it again.
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    if (answersToQuestions.empty()) return Answer::Cancel;
    const Answer answer = answersToQuestions.front();
    answersToQuestions.pop_front();
    return answer;
  }
  void Beep() override {}
  void ProcessMessages() override {
    // Cleared before it runs, because the callback may start a command that processes messages
    // again.
    if (pending) std::exchange(pending, nullptr)();
  }

  ListViewModel left;
  ListViewModel orders;
  std::vector<FolderRow> rows;
  WindowSight sight;
  std::optional<std::string> clipboard;
  bool closed = false;
  std::deque<std::optional<std::string>> answers;
  std::deque<Answer> answersToQuestions;
  std::function<void()> whileOpen;
  std::function<void()> whileAsked;
  // Set when a file dialog opens and run by the next ProcessMessages, so the event arrives after
  // the dialog has returned its answer.
  std::function<void()> pending;
};

class CoreDriver final : public testing::WindowDriver {
 public:
  CoreDriver() { clock_.now = "20.12.2026 04:18:18"; }
  std::string Folder() override { return folder_.Folder(); }
  testing::FailingFileSystem& Files() override { return fs_; }
  testing::FakeClock& Clock() override { return clock_; }
  bool Start(Language language) override {
    // The one window serves as file chooser, notifier and event pump, and once more as the form's
    // view.
    form_ = std::make_unique<FormBehaviour>(
        WorkbenchServices{fs_, window_, window_, window_, clock_, random_}, window_, language);
    // The models get the addresses of lists inside this form's workbench. That must happen before
    // form_->Start, which may already ask for the lists to be shown, and again for every new form.
    window_.left.SetLines(&form_->workbench().LeftList());
    window_.left.SetMarks(&form_->workbench().LeftKinds());
    window_.orders.SetLines(&form_->workbench().OrdersList());
    started_ = form_->Start(Folder() + "Tarnix");
    return started_;
  }
  const Workbench& Bench() override { return form_->workbench(); }

  void Click(FormCommand command) override { form_->Press(command); }
  void Drop(const std::string& path) override { form_->DropFile(path); }
  void ClickRow(const std::string& caption) override {
    // The driver moves the highlight itself, as a window's own list would on a click, and only
    // then tells the form.
    window_.sight.highlightedRow = RowOf(caption);
    form_->HighlightFolder(true);
  }
  void EnterRow(const std::string& caption, bool) override {
    ClickRow(caption);
    const int row = RowOf(caption);
    // Stops here for a caption that is not shown; RowOf gives -1, which the cast below would turn
    // into a huge index.
    ASSERT_GE(row, 0) << caption;
    form_->EnterFolder(window_.rows[static_cast<size_t>(row)].path);
  }
  bool Close() override {
    // The form can also close the window through NoWindow::Close, so the result is the window's
    // state and not just this call's answer.
    if (form_->Close()) window_.closed = true;
    return window_.closed;
  }
  void SelectAllLeft() override { window_.left.SelectAll(); }

  void AnswerFile(std::optional<std::string> path) override { window_.answers.push_back(path); }
  void AnswerQuestion(Answer answer) override { window_.answersToQuestions.push_back(answer); }
  void WhileTheQuestionIsAsked(std::function<void()> what) override {
    window_.whileAsked = std::move(what);
  }
  void Activate() override { form_->Activated(); }
  void WhileTheDialogIsOpen(Meanwhile what, FormCommand command, const std::string& path) override {
    // Command and path are captured by value because the callback runs later, after this call has
    // returned.
    window_.whileOpen = [this, what, command, path] {
      // Noted before the action, which could itself change whether an import is running.
      if (what != Meanwhile::Close) window_.sight.meanwhile.push_back(Bench().Importing());
      if (what == Meanwhile::Click) form_->Press(command);
      if (what == Meanwhile::Drop) form_->DropFile(path);
      if (what == Meanwhile::Close) Close();
    };
  }

  WindowSight Sight() override {
    // Works on a copy: rows appended to the window's own sight would pile up with each call.
    WindowSight sight = window_.sight;
    sight.shown = started_ && !window_.closed;
    // The lists hold Windows-1251 text; scenarios see UTF-8.
    sight.left = SplitLines(Cp1251ToUtf8(window_.left.AllText()));
    sight.orders = SplitLines(Cp1251ToUtf8(window_.orders.AllText()));
    sight.leftSelected = Cp1251ToUtf8(window_.left.SelectedText());
    sight.ordersSelected = Cp1251ToUtf8(window_.orders.SelectedText());
    for (const FolderRow& row : window_.rows) {
      sight.folderRows.push_back(row.caption);
      if (row.current) sight.currentRow = row.caption;
    }
    return sight;
  }
  std::optional<std::string> Clipboard() override { return window_.clipboard; }
  void SetClipboard(const std::string& text) override { window_.clipboard = text; }

 private:
  int RowOf(const std::string& caption) const {
    for (size_t i = 0; i < window_.rows.size(); ++i) {
      if (window_.rows[i].caption == caption) return static_cast<int>(i);
    }
    return -1;
  }

  // Members are destroyed in reverse order, so form_ goes before the window, clock and file system
  // it uses, and the temporary folder goes last.
  testing::TempFolder folder_;
  testing::FailingFileSystem fs_;
  testing::FakeClock clock_;
  // Fixed numbers, so that a scenario does not vary from run to run.
  testing::ScriptedRandom random_{{0, 1, 2, 3, 4, 5}};
  NoWindow window_;
  std::unique_ptr<FormBehaviour> form_;
  bool started_ = false;
};

class WindowScenarioTest : public ::testing::TestWithParam<testing::WindowScenario> {};

TEST_P(WindowScenarioTest, WithoutAWindow) {
  // A new driver for each scenario, so no files, queued answers or clipboard carry over.
  CoreDriver driver;
  GetParam().run(driver);
}

INSTANTIATE_TEST_SUITE_P(Core, WindowScenarioTest, ::testing::ValuesIn(testing::WindowScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

}  // namespace
}  // namespace tarnix
