// The program's entry: the window appears only after start-up agreed, at its
// place, and the event loop ends when it is closed.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "gui/program.h"
#include "tests/gui/window_fixture.h"

using tarnix::gui::TForm1;
using tarnix::gui::testing::WindowFixture;

namespace {

QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) shown.append(widget);
  }
  return shown;
}

int Run(WindowFixture& window) {
  // Should the program wait in its event loop when it must not, this ends it
  // with an exit code that no check expects.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  return tarnix::gui::runProgram(App(), {window.fs, window.clock, window.random, window.dialogs},
                                 QFile::encodeName(window.folder() + QStringLiteral("Tarnix")));
}

}  // namespace

class ProgramTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void readOnlyDiskEndsWithoutAWindow();
  void windowOpensAfterStartUpAndClosingEndsTheLoop();
};

void ProgramTest::initTestCase() {
  tarnix::gui::setApplicationTitle(App());
  QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Shipmask"));
}

void ProgramTest::readOnlyDiskEndsWithoutAWindow() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  window.fs.readOnly = true;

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
  window.fs.beforeRead = [&](std::string_view) {
    shownWhileReading.append(static_cast<int>(VisibleWindows().size()));
  };
  QString title;
  QString windowTitle;
  QSize outer;
  QPoint offCentre;
  QStringList left;
  QTimer::singleShot(0, [&] {
    const QList<QWidget*> shown = VisibleWindows();
    if (shown.size() != 1) return;
    auto* form = qobject_cast<TForm1*>(shown.front());
    if (form == nullptr) return;
    title = form->windowTitle();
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
  QCOMPARE(outer, QSize(tarnix::gui::OuterWidth, tarnix::gui::OuterHeight));
  QVERIFY(offCentre.manhattanLength() <= 1);
  QCOMPARE(left, QStringList{"Alpha"});
  // The list file was read during start-up, before any window was shown.
  QCOMPARE(shownWhileReading, QList<int>{0});
  QVERIFY(VisibleWindows().isEmpty());
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
