// SPDX-License-Identifier: MIT
// The program's entry: the window appears only after start-up agreed, at its
// place, and the event loop ends when it is closed.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/version.h"
#include "gui/codepage.h"
#include "gui/command_line.h"
#include "gui/dir_list.h"
#include "gui/program.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/environment.h"

using tarnix::gui::TForm1;
using tarnix::gui::testing::WindowFixture;

namespace {

// The cast holds because QTEST_MAIN creates a QApplication in a program built with Qt Widgets.
QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Qt's list of top-level widgets also holds hidden ones, so these are left out.
    if (widget->isVisible()) shown.append(widget);
  }
  return shown;
}

int Run(WindowFixture& window, const QByteArray& startPath) {
  // Should the program wait in its event loop when it must not, this ends it
  // with an exit code that no check expects.
  QTimer guard;
  guard.setSingleShot(true);
  // The guard is local, so it is destroyed when runProgram returns and cannot end the loop of a
  // later test.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  return tarnix::gui::runProgram(
      App(), {window.fs, window.clock, window.random, window.dialogs, tarnix::Language::Russian},
      startPath);
}

int Run(WindowFixture& window) {
  // The start path names the program's file, and the folder before the last slash becomes the
  // program folder. encodeName gives the bytes as the file system expects them.
  return Run(window, QFile::encodeName(window.folder() + QStringLiteral("Tarnix")));
}

// The window's program folder and its folder list's rows, read once it is
// shown, and then closed.
struct ShownFolder {
  QString programFolder;
  QStringList rows;
};

ShownFolder RunAndReadFolder(WindowFixture& window, const QByteArray& startPath) {
  ShownFolder shown;
  // Queued before Run, which blocks until the loop ends. The timer fires only once events are
  // handled, and by then the window is there to be read.
  QTimer::singleShot(0, [&] {
    const QList<QWidget*> windows = VisibleWindows();
    auto* form = windows.size() == 1 ? qobject_cast<TForm1*>(windows.front()) : nullptr;
    // Leaves the window open on purpose: the guard then ends the loop with 99, Run does not return
    // 0, and the caller gets an empty result that fails its checks.
    if (form == nullptr) return;
    shown.programFolder = tarnix::gui::fromNativePath(form->workbench().ProgramFolder());
    const auto* list = form->findChild<tarnix::gui::DirList*>(QStringLiteral("DirList"));
    for (int i = 0; i < list->count(); ++i) shown.rows.append(list->item(i)->text());
    form->close();
  });
  if (Run(window, startPath) != 0) return {};
  return shown;
}

std::optional<QByteArray> StartPath(WindowFixture& window, const std::vector<std::string>& args) {
  // The views point into the strings of args, which have to live until startPath returns.
  const std::vector<std::string_view> views(args.begin(), args.end());
  return tarnix::gui::startPath(window.fs, views,
                                tarnix::gui::toNativePath(window.folder() + "bin/tarnix"));
}

// Sets an environment variable for one test and gives the old value back.
class VariableForTest {
 public:
  VariableForTest(const char* name, const QString& value)
      : name_(name), old_(qEnvironmentVariable(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    // The old value has been read by the initialisers above, before it is overwritten here.
    tarnix::testing::SetEnvironment(name_, value.toStdString());
  }
  ~VariableForTest() {
    // A variable that was not set must be cleared again. Its old value reads as an empty string,
    // so without the flag it would come back as set but empty.
    if (wasSet_) {
      tarnix::testing::SetEnvironment(name_, old_.toStdString());
    } else {
      tarnix::testing::ClearEnvironment(name_);
    }
  }
  // A copy would restore the old value a second time, at the end of its own life.
  VariableForTest(const VariableForTest&) = delete;
  VariableForTest& operator=(const VariableForTest&) = delete;

 private:
  std::string name_;
  QString old_;
  bool wasSet_;
};

}  // namespace

class ProgramTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void readOnlyDiskEndsWithoutAWindow();
  void windowOpensAfterStartUpAndClosingEndsTheLoop();
  void applicationHasTheProgramsDrawingAsItsIcon();
  void homeOptionIsMadeWithItsParentsAndIsTheProgramFolder();
  void withoutHomeTheWindowShowsTheGamesOfTheUsersDataFolder();
  void aUsageErrorStartsNothing();
};

// Qt Test runs this once before the other slots, so the title is in place for every window they
// open.
void ProgramTest::initTestCase() {
  tarnix::gui::setApplicationTitle(App());
  QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Shipmask"));
}

void ProgramTest::readOnlyDiskEndsWithoutAWindow() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  window.fs.readOnly = true;

  // The exit code 1 comes from start-up itself. Had the program entered its loop, the guard would
  // have made it 99.
  QCOMPARE(Run(window), 1);

  QCOMPARE(window.dialogs.messages,
           QStringList{QStringLiteral(
               "Эту программу нельзя запускать на диске \"Только для чтения\" !!!")});
  QVERIFY(VisibleWindows().isEmpty());
}

void ProgramTest::windowOpensAfterStartUpAndClosingEndsTheLoop() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  QList<int> shownWhileReading;
  // Called when a file is read, this notes how many windows are visible at that moment.
  window.fs.beforeRead = [&](std::string_view) {
    shownWhileReading.append(static_cast<int>(VisibleWindows().size()));
  };
  QString title;
  QString windowTitle;
  QSize outer;
  QPoint offCentre;
  QStringList left;
  // Only copies values out. A failed QVERIFY in here would leave just the lambda and not the test,
  // and after Run the window is already closed.
  QTimer::singleShot(0, [&] {
    const QList<QWidget*> shown = VisibleWindows();
    if (shown.size() != 1) return;
    auto* form = qobject_cast<TForm1*>(shown.front());
    if (form == nullptr) return;
    title = form->windowTitle();
    // The title is also read from the native window, which must show the caption and not the
    // application's display name.
    windowTitle = form->windowHandle()->title();
    outer = form->frameGeometry().size();
    offCentre = form->frameGeometry().center() - form->screen()->availableGeometry().center();
    left = form->findChild<tarnix::gui::LinesView*>(QStringLiteral("Memo1"))->text().split('\n');
    form->close();
  });

  QCOMPARE(Run(window), 0);

  const QString caption =
      QStringLiteral("ZETT. Переименовальщик типов кораблей (военная хитрость)");
  QCOMPARE(title, caption);
  QCOMPARE(windowTitle, caption);
  QCOMPARE(outer, QSize(tarnix::Form1Width96, tarnix::Form1Height96));
  // Centres are whole pixels, so rounding may cost one. On a screen 801 wide the centre is 400; a
  // window 100 wide placed at 350 ends at 449 and has its centre at 399.
  QVERIFY(offCentre.manhattanLength() <= 1);
  QCOMPARE(left, QStringList{"Alpha"});
  // The files were read during start-up, before any window was shown.
  QVERIFY(!shownWhileReading.isEmpty());
  QCOMPARE(shownWhileReading.count(0), shownWhileReading.size());
  QVERIFY(VisibleWindows().isEmpty());
}

void ProgramTest::applicationHasTheProgramsDrawingAsItsIcon() {
  tarnix::gui::setDesktopIdentity();
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(TARNIX_APP_ID));
  const QImage icon = QApplication::windowIcon().pixmap(QSize(32, 32)).toImage();
  QCOMPARE(icon.size(), QSize(32, 32));
  // A round sky: drawn in the middle, transparent in the corners.
  QCOMPARE(icon.pixelColor(16, 16).alpha(), 255);
  QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
}

void ProgramTest::homeOptionIsMadeWithItsParentsAndIsTheProgramFolder() {
  WindowFixture window;
  const QString home = window.folder() + QStringLiteral("games/korvaxis");
  for (const QString& option : {QStringLiteral("--home"), QStringLiteral("--home=")}) {
    // Removed before each form of the option, so the folder found below was made by this very
    // call. In the first round its parent "games" does not exist yet either.
    QDir(home).removeRecursively();
    std::vector<std::string> args{option.toStdString()};
    // With the equals sign the folder belongs to the same argument; without it, it is the next
    // one.
    if (option.endsWith('=')) {
      args.back() += home.toStdString();
    } else {
      args.push_back(home.toStdString());
    }
    const std::optional<QByteArray> start = StartPath(window, args);
    QVERIFY(start.has_value());
    QCOMPARE(*start, QFile::encodeName(home + QStringLiteral("/tarnix")));
    QVERIFY(QFileInfo(home).isDir());
  }
  // Written only after the loop, whose clean-up would have deleted it.
  window.write(QStringLiteral("games/korvaxis/Orion7/012/Tarnix.ini"),
               "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
  const ShownFolder shown =
      RunAndReadFolder(window, QFile::encodeName(home + QStringLiteral("/tarnix")));
  QCOMPARE(shown.programFolder, home + QLatin1Char('/'));
  QVERIFY2(shown.rows.contains(QStringLiteral("Orion7")), qPrintable(shown.rows.join(',')));
  // The program's own path was given as bin/tarnix, yet that folder must not be made when --home
  // names another.
  QVERIFY(!window.exists(QStringLiteral("bin")));
}

void ProgramTest::withoutHomeTheWindowShowsTheGamesOfTheUsersDataFolder() {
  WindowFixture window;
  // Points the user's data folder into the fixture's, so the real one is left alone. It must be
  // set before StartPath asks for it.
  const VariableForTest dataHome("XDG_DATA_HOME", window.folder() + QStringLiteral("data"));
  const std::optional<QByteArray> first = StartPath(window, {});
  QVERIFY(first.has_value());
  // The first "tarnix" is the folder, the second the name of the program's file in it.
  QCOMPARE(*first, QFile::encodeName(window.folder() + QStringLiteral("data/tarnix/tarnix")));
  QVERIFY(QFileInfo(window.folder() + QStringLiteral("data/tarnix")).isDir());

  window.write(QStringLiteral("data/tarnix/Orion7/012/Tarnix.ini"),
               "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
  const ShownFolder shown = RunAndReadFolder(window, *first);
  QCOMPARE(shown.programFolder, window.folder() + QStringLiteral("data/tarnix/"));
  QVERIFY2(shown.rows.contains(QStringLiteral("Orion7")), qPrintable(shown.rows.join(',')));
}

void ProgramTest::aUsageErrorStartsNothing() {
  WindowFixture window;
  const QString home = window.folder() + QStringLiteral("games");
  // An option without its value, one with an empty value, an unknown option before a good one, and
  // a surplus argument after a good one.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--home"},
                                               {"--home="},
                                               {"--bogus", "--home", home.toStdString()},
                                               {"--home", home.toStdString(), "report.rep"}}) {
    QVERIFY(!StartPath(window, args).has_value());
    // The last two cases name a usable folder. It must still not be made, so the whole line has to
    // be accepted before the disk is touched.
    QVERIFY(!window.exists(QStringLiteral("games")));
  }
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
