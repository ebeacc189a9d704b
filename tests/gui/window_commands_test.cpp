// SPDX-License-Identifier: MIT
// The window's commands: the scenarios of every front end
// (tests/support/window_scenarios.h) driven through the buttons, the folder
// list and drops of the Qt window on a real program folder, and what is
// Qt's own: the open dialog's filters, the question's captions, which drags
// are accepted, and the English captions fitting their controls.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "gui/dir_list.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/window_scenarios.h"

namespace tarnix::gui::testing {
namespace {

using tarnix::testing::ButtonOf;
using tarnix::testing::Meanwhile;
using tarnix::testing::WindowSight;

// Keeps order and count, so a scenario can compare a list in the window line by line with its own
// UTF-8 strings.
std::vector<std::string> Utf8(const QStringList& texts) {
  std::vector<std::string> out;
  for (const QString& text : texts) out.push_back(text.toStdString());
  return out;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Records, for every click and drop that reaches a widget it watches,
// whether an import was reading a report header at that moment.
class Witness final : public QObject {
 public:
  // Holds the fixture by reference, so the fixture must outlive the witness.
  explicit Witness(const WindowFixture& window) : window_(window) {}
  // One entry for each release or drop, in order of arrival. Nothing clears it, so Sight() reports
  // all entries since the driver was made.
  std::vector<bool> duringImport;

 protected:
  // A filter runs before the widget handles the event, so the entry tells the state the event met,
  // not what its handling led to.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the release counts for a click and only the drop for a drag. The press and the drag's
    // entering pass unrecorded, so each action gives one entry.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Drop) {
      duringImport.push_back(window_.workbench().Importing());
    }
    // The base class returns false here, which lets the event go on to the widget. Returning true
    // would swallow the click or drop being watched.
    return QObject::eventFilter(watched, event);
  }

 private:
  const WindowFixture& window_;
};

// A missing row fails the assertion and leaves only this helper; the caller goes on with its next
// statement.
void ClickFolderRow(WindowFixture& window, const QString& caption, bool twice = false) {
  auto* list = window.control<DirList>("DirList");
  const int row = window.folderRow(caption);
  ASSERT_GE(row, 0) << caption.toStdString();
  // The item's rectangle is in the viewport's coordinates, so the clicks go to the viewport and
  // not to the list itself.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  // A real double-click starts with a press and a release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Turns the scenarios' commands into Qt events and reads the outcome back from the widgets through
// Sight(). The scripted answers and the hooks for what happens meanwhile have to be set before the
// Click() that opens the dialog or question, since that click uses them.
class QtWindowDriver final : public tarnix::testing::WindowDriver {
 public:
  std::string Folder() override { return window_.folder().toStdString(); }
  tarnix::testing::FailingFileSystem& Files() override { return window_.fs; }
  tarnix::testing::FakeClock& Clock() override { return window_.clock; }
  bool Start(Language language) override {
    // The language is set before start(), as in the tests below, so that the window can come up in
    // it.
    window_.language = language;
    return window_.start();
  }
  const Workbench& Bench() override { return window_.workbench(); }

  // The string from ButtonOf() is a temporary that lives to the end of the whole expression, so
  // its c_str() stays valid throughout the click.
  void Click(FormCommand command) override { window_.click(ButtonOf(command).c_str()); }
  // Sends the entering and then the drop, as a real drag does. sendEvent() returns only when the
  // event has been handled, so the events and their data can live on the stack here, unlike those
  // of Post().
  void Drop(const std::string& path) override {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(Q(path))});
    const QPoint at = window_.form->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.form.get(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.form.get(), &drop);
  }
  void ClickRow(const std::string& caption) override { ClickFolderRow(window_, Q(caption)); }
  // By keyboard, the row gets one click to make it current and then Return; by mouse, it gets a
  // click and a double-click. Hence the negated flag passed as "twice".
  void EnterRow(const std::string& caption, bool byKeyboard) override {
    auto* list = window_.control<DirList>("DirList");
    if (byKeyboard) list->setFocus();
    ClickFolderRow(window_, Q(caption), !byKeyboard);
    if (byKeyboard) QTest::keyClick(list, Qt::Key_Return);
  }
  // False when the window refused its close event and stays open.
  bool Close() override { return window_.form->close(); }
  void SelectAllLeft() override { window_.control<LinesView>("Memo1")->selectAll(); }

  void AnswerFile(std::optional<std::string> path) override {
    // An empty path becomes an empty answer, a dialog left without a file. The explicit optional
    // is needed because QString and nullopt have no common type for the conditional. Answers are
    // appended, so several can be lined up.
    window_.dialogs.answers.push_back(path ? std::optional<QString>(Q(*path)) : std::nullopt);
  }
  void AnswerQuestion(Answer answer) override {
    window_.dialogs.answersToQuestions.push_back(answer);
  }
  void WhileTheQuestionIsAsked(std::function<void()> what) override {
    window_.dialogs.whileAsked = std::move(what);
  }
  // Qt's activation of the window, and what the window posted for it.
  void Activate() override {
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window_.form.get(), &activated);
    // Calls the window queued for itself would otherwise wait for an event loop. Only those
    // addressed to the form are delivered here, so other posted events stay pending.
    QCoreApplication::sendPostedEvents(window_.form.get(), QEvent::MetaCall);
  }
  // The path is stored now, but the events are posted only when the dialog runs the hook. The path
  // matters only for a drop. A second call replaces both the path and the hook.
  void WhileTheDialogIsOpen(Meanwhile what, FormCommand command, const std::string& path) override {
    dropped_.setUrls({QUrl::fromLocalFile(Q(path))});
    window_.dialogs.whileOpen = [this, what, command] { Post(what, command); };
  }

  // Copies everything into plain values, so a sight taken earlier can be compared with a later one
  // after the window has changed.
  WindowSight Sight() override {
    WindowSight sight;
    const ScriptedDialogs& dialogs = window_.dialogs;
    sight.shown = window_.form->isVisible();
    sight.left = Utf8(window_.lines("Memo1"));
    sight.orders = Utf8(window_.lines("Memo2"));
    sight.leftSelected = window_.control<LinesView>("Memo1")->selectedText().toStdString();
    sight.ordersSelected = window_.control<LinesView>("Memo2")->selectedText().toStdString();
    sight.info = window_.info().toStdString();
    sight.status = window_.control<QLabel>("LabelStatus")->text().toStdString();
    sight.folderRows = Utf8(window_.folderRows());
    sight.currentRow = window_.currentFolderRow().toStdString();
    sight.highlightedRow = window_.highlightedRow();
    sight.messages = Utf8(dialogs.messages);
    sight.errors = Utf8(dialogs.errors);
    sight.questions = Utf8(dialogs.questions);
    sight.dialogs = dialogs.requests.size();
    // Without a request there is no last one to read, and the sight's folder keeps its initial
    // value.
    if (!dialogs.requests.empty()) {
      sight.dialogFolder = dialogs.requests.back().initialFolder.toStdString();
    }
    sight.unexpectedDialogs = dialogs.unexpectedDialogs;
    sight.meanwhile = witness_.duringImport;
    return sight;
  }
  std::optional<std::string> Clipboard() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No text gives nullopt and not an empty string, so a scenario can tell the two apart.
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
  }
  void SetClipboard(const std::string& text) override {
    QGuiApplication::clipboard()->setText(Q(text));
  }

 private:
  // Posts what comes in meanwhile: it is handled when the import lets the
  // window process its events.
  void Post(Meanwhile what, FormCommand command) {
    QWidget* form = window_.form.get();
    if (what == Meanwhile::Close) {
      // The queued call runs when events are next processed, not inside the dialog's hook. With
      // the form as its context, the call is dropped if the form is destroyed first.
      QMetaObject::invokeMethod(
          form, [form] { form->close(); }, Qt::QueuedConnection);
      return;
    }
    QWidget* target =
        what == Meanwhile::Drop ? form : window_.control<QPushButton>(ButtonOf(command).c_str());
    // Installing the same filter again on a widget only moves it, so repeated posts don't double
    // the entries. The filter stays on, so later clicks on this widget are recorded as well; a
    // posted close never gets this far.
    target->installEventFilter(&witness_);
    const QPointF at = QRectF(target->rect()).center();
    // Posted events belong to Qt's queue, which deletes them after delivery, so they must come
    // from new. They only point to dropped_, which therefore is a member and not a local. Events
    // of equal priority keep their order, so the entering arrives before the drop.
    if (what == Meanwhile::Drop) {
      // A drop reaches the widget that accepted the drag's entering.
      QCoreApplication::postEvent(
          target, new QDragEnterEvent(at.toPoint(), Qt::CopyAction, &dropped_, Qt::LeftButton,
                                      Qt::NoModifier));
      QCoreApplication::postEvent(
          target, new QDropEvent(at, Qt::CopyAction, &dropped_, Qt::LeftButton, Qt::NoModifier));
      return;
    }
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // Qt's buttons() gives the state after the event: a press includes the button just pressed,
      // a release no longer does.
      const Qt::MouseButtons held =
          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at),
                                                          Qt::LeftButton, held, Qt::NoModifier));
    }
  }

  // The order matters: witness_ binds to window_ and so is declared after it, and is destroyed
  // before it.
  WindowFixture window_;
  Witness witness_{window_};
  QMimeData dropped_;
};

class WindowScenarioTest : public ::testing::TestWithParam<tarnix::testing::WindowScenario> {};

TEST_P(WindowScenarioTest, InTheQtWindow) {
  // Each scenario gets its own driver, and with it a new window, new scripted answers and an empty
  // record of the witness.
  QtWindowDriver driver;
  GetParam().run(driver);
}

// The scenario's name becomes part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Qt, WindowScenarioTest,
                         ::testing::ValuesIn(tarnix::testing::WindowScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

// Qt's open dialog offers reports, text files and every file in the
// window's language, and starts in the user's home before any report was
// read.
TEST(WindowDialogs, TheOpenDialogOffersReportsAndTextFilesFromTheHomeFolder) {
  for (const Language language : {Language::Russian, Language::English}) {
    WindowFixture window;
    window.language = language;
    ASSERT_TRUE(window.start());
    // The dialog is left without a file, so nothing is imported and its request is all there is to
    // check.
    window.dialogs.answers = {std::nullopt};
    window.click("BitBtn1");
    ASSERT_EQ(window.dialogs.requests.size(), 1u);
    const FileDialogRequest& asked = window.dialogs.requests.front();
    EXPECT_EQ(asked.nameFilters.toStdString(),
              language == Language::Russian
                  ? "Отчеты ZETT (*.REP *.rep);;Текстовые файлы (*.TXT *.txt);;Все файлы (*)"
                  : "ZETT reports (*.REP *.rep);;Text files (*.TXT *.txt);;All files (*)");
    EXPECT_EQ(asked.defaultSuffix.toStdString(), "TXT");
    // homePath() uses forward slashes on every platform, while the request holds the platform's
    // own notation.
    EXPECT_EQ(asked.initialFolder, QDir::toNativeSeparators(QDir::homePath()));
  }
}

// The question about pending orders names its answers as the player reads
// them.
TEST(WindowDialogs, TheQuestionNamesItsAnswers) {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  ASSERT_TRUE(window.start());
  // The generated names leave orders pending, so giving back the initial names with the next click
  // has to ask first.
  window.click("BitBtn3");
  window.click("BitBtn4");
  ASSERT_EQ(window.dialogs.askedCaptions.size(), 1u);
  const DialogSeam::Captions& captions = window.dialogs.askedCaptions[0];
  EXPECT_EQ(captions.yes.toStdString(), "Да");
  EXPECT_EQ(captions.no.toStdString(), "Нет");
  EXPECT_EQ(captions.cancel.toStdString(), "Отмена");
}

// A drag is taken only with a local file in it; of a drop's names the
// first file is imported, past addresses and folders.
TEST(WindowDrops, TakeTheFirstLocalFile) {
  WindowFixture window;
  const QString types = window.write(QStringLiteral("types.txt"), "Alpha 1\r\nBeta 2\r\n");
  ASSERT_TRUE(window.start());
  const QUrl remote(QStringLiteral("https://example.org/types.txt"));
  QMimeData files;
  // The file comes last on purpose: the import has to pass over the remote address and the folder
  // to reach it.
  files.setUrls({remote, QUrl::fromLocalFile(window.folder()), QUrl::fromLocalFile(types)});
  QMimeData elsewhere;
  elsewhere.setUrls({remote});
  const QPoint at = window.form->rect().center();

  QDragEnterEvent refused(at, Qt::CopyAction, &elsewhere, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  QDragEnterEvent accepted(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &accepted);
  EXPECT_TRUE(accepted.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &drop);

  // Only the names are left of the file's lines: "Alpha 1" reads as "Alpha".
  EXPECT_EQ(window.lines("Memo1"), (QStringList{"Alpha", "Beta"}));
  EXPECT_TRUE(window.dialogs.requests.empty());
}

// Every caption and hint of the window in English, each fitting its
// control; a button's tooltip shows its shortcut on a second line.
TEST(WindowInEnglish, EveryCaptionFitsItsControl) {
  WindowFixture window;
  window.language = Language::English;
  ASSERT_TRUE(window.start());
  EXPECT_EQ(window.form->windowTitle().toStdString(), "ZETT. Ship type renamer (a military ruse)");
  const struct {
    const char* name;
    QString caption;
    QString hint;
  } controls[] = {
      {"GroupBox3", "Game-Turn (choose) : ", ""},
      {"BitBtn5", "Open", "Open the lists of the chosen game and turn\nShortcut: F5"},
      {"BitBtn6", "\"Home\"", "Back to the program folder\nShortcut: Ctrl+H"},
      {"GroupBox2", "Initial ship types : ", ""},
      {"BitBtn1", "", "Read the initial ship types from a report or a text file\nShortcut: Ctrl+O"},
      {"BitBtn3", "-->", "Generate random names\nShortcut: Ctrl+G"},
      {"BitBtn4", "<--", "Give back the initial names\nShortcut: Ctrl+R"},
      {"GroupBox1", "For the orders : ", ""},
      {"BitBtn2", "", "Copy to the clipboard\nShortcut: Ctrl+Shift+C"},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    QWidget* control = window.form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->toolTip(), c.hint);
    // The cast picks the checks: a button shows its caption as text, a group box as title. A
    // control of another kind fails the assertion below.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      EXPECT_EQ(button->text(), c.caption);
      // The caption and the picture beside it fit inside the button.
      const int needed =
          button->fontMetrics().horizontalAdvance(c.caption) + button->iconSize().width() + 4;
      EXPECT_LE(needed, button->width());
    } else {
      auto* box = qobject_cast<QGroupBox*>(control);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->title(), c.caption);
      // The bound is strict: in a box 200 pixels wide, a title of 99 passes and one of 100 fails.
      EXPECT_LT(box->fontMetrics().horizontalAdvance(c.caption), box->width() / 2);
    }
  }
}

}  // namespace
}  // namespace tarnix::gui::testing
