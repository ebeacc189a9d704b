// SPDX-License-Identifier: MIT
// The window's commands, driven through its buttons, folder list and drops,
// on a real program folder.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <cerrno>

#include "core/host_filesystem.h"
#include "gui/dir_list.h"
#include "tests/gui/window_fixture.h"

using tarnix::gui::DirList;
using tarnix::gui::testing::Cp1251;
using tarnix::gui::testing::Orion7Info;
using tarnix::gui::testing::Orion7Report;
using tarnix::gui::testing::WindowFixture;

namespace {

// The reason after a platform message where the test's file system refused.
const QString kRefused = QString::fromUtf8(tarnix::testing::FailingFileSystem::kRefused.data(),
                                           tarnix::testing::FailingFileSystem::kRefused.size());
const QString kNotAReport = QStringLiteral("ВНИМАНИЕ!  Это не отчет ZETT  !!!");
const QString kNotOurFolder = QStringLiteral("Шалишь, милок. Это не наш каталог ...");
const QString kCountsDiffer =
    QStringLiteral("ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке");
const QString kReadOnlyDisk =
    QStringLiteral("Эту программу нельзя запускать на диске \"Только для чтения\" !!!");

// A random type name: 16 characters of '.', '_' and '-'.
const QString kName = QStringLiteral("[._-]{16}");

bool Matches(const QStringList& lines, const QStringList& patterns) {
  if (lines.size() != patterns.size()) return false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(patterns[i]));
    if (!pattern.match(lines[i]).hasMatch()) return false;
  }
  return true;
}

void DoubleClickRow(WindowFixture& window, const QString& caption) {
  auto* list = window.control<DirList>("DirList");
  const int row = window.folderRow(caption);
  QVERIFY2(row >= 0, qPrintable(caption));
  const QPoint at = list->visualItemRect(list->item(row)).center();
  // A real double-click starts with a press and a release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void ClickRow(WindowFixture& window, const QString& caption) {
  auto* list = window.control<DirList>("DirList");
  const int row = window.folderRow(caption);
  QVERIFY2(row >= 0, qPrintable(caption));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// Records, for every click that reaches a button, whether an import was
// reading a report header at that moment.
class ClickWitness final : public QObject {
 public:
  explicit ClickWitness(const tarnix::Workbench& workbench) : workbench_(workbench) {}
  QList<bool> duringImport;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Drop) {
      duringImport.append(workbench_.Importing());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const tarnix::Workbench& workbench_;
};


}  // namespace

class WindowCommandsTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startShowsTheProgramFoldersLists_data();
  void startShowsTheProgramFoldersLists();
  void startOnAReadOnlyDiskRefuses();
  void startWithAnUnreadableListOpensWithWhatWasLoaded();
  void importAsksTheDialogAndFillsTheLists_data();
  void importAsksTheDialogAndFillsTheLists();
  void cancelledImportChangesNothing();
  void platformErrorsAreShownAndTheWindowGoesOn();
  void generateThenRestore();
  void generateWithDifferentLineCountsWarns();
  void copyPutsTheWholeOrdersOnTheClipboard();
  void copyOfAnEmptyOrdersListLeavesTheClipboard();
  void aListsSelectionLastsUntilTheListChanges();
  void enteringAFolderFeedsRead_data();
  void enteringAFolderFeedsRead();
  void singleClickOnlyHighlights();
  void homeMovesOnlyTheFolderList();
  void commandsDuringAnImportAreRefused_data();
  void commandsDuringAnImportAreRefused();
  void droppedFileIsImported();
  void closingAsksNothingAndWritesNothing();
  void theWindowInEnglish();
};

void WindowCommandsTest::startShowsTheProgramFoldersLists_data() {
  QTest::addColumn<QByteArray>("left");
  QTest::addColumn<QByteArray>("orders");
  QTest::addColumn<QStringList>("shownLeft");
  QTest::addColumn<QStringList>("shownOrders");

  QTest::newRow("first start, no list files")
      << QByteArray() << QByteArray() << QStringList() << QStringList();
  QTest::newRow("both list files, Cyrillic in code page 1251")
      << Cp1251(QStringLiteral("Альфа X\r\nЁж\r\n")) << QByteArray("T X Y\r\n")
      << QStringList{QStringLiteral("Альфа X"), QStringLiteral("Ёж")}
      << QStringList{QStringLiteral("T X Y")};
}

void WindowCommandsTest::startShowsTheProgramFoldersLists() {
  QFETCH(QByteArray, left);
  QFETCH(QByteArray, orders);
  QFETCH(QStringList, shownLeft);
  QFETCH(QStringList, shownOrders);
  WindowFixture window;
  if (!left.isNull()) window.write(QStringLiteral("ts0.dat"), left);
  if (!orders.isNull()) window.write(QStringLiteral("ts1.dat"), orders);
  // A game/turn folder of an earlier run lies below the program folder.
  window.write(QStringLiteral("Orion7/012/Tarnix.ini"), Orion7Info());

  QVERIFY(window.start());
  QVERIFY(window.form->isVisible());
  QCOMPARE(window.lines("Memo1"), shownLeft);
  QCOMPARE(window.lines("Memo2"), shownOrders);
  QCOMPARE(window.info(), QString());
  QVERIFY(window.dialogs.messages.isEmpty());
  QVERIFY(window.dialogs.errors.isEmpty());

  // The folder list stands at the program folder, its row highlighted, with
  // the root and every ancestor above it and the game folder below it.
  const QString programFolder = QDir(window.dir.path()).dirName();
  const QStringList rows = window.folderRows();
  QCOMPARE(rows.front(), QStringLiteral("/"));
  QCOMPARE(window.currentFolderRow(), programFolder);
  QCOMPARE(window.highlightedRow(), window.folderRow(programFolder));
  QCOMPARE(rows.back(), QStringLiteral("Orion7"));
  QCOMPARE(rows.size(), QDir(window.dir.path()).absolutePath().count(QLatin1Char('/')) + 2);
}

void WindowCommandsTest::startOnAReadOnlyDiskRefuses() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  window.fs.readOnly = true;

  QVERIFY(!window.start());
  QCOMPARE(window.dialogs.messages, QStringList{kReadOnlyDisk});
  QVERIFY(!window.form->isVisible());
}

void WindowCommandsTest::startWithAnUnreadableListOpensWithWhatWasLoaded() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\nBeta\r\n");
  window.write(QStringLiteral("ts1.dat"), "T Alpha X\r\n");
  window.fs.unreadableNames = {"ts1.dat"};

  QVERIFY(window.start());
  QVERIFY(window.form->isVisible());
  QCOMPARE(window.dialogs.errors,
           QStringList{QStringLiteral("Cannot open file ") + window.folder() + "ts1.dat. " +
                       kRefused});
  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha", "Beta"}));
  QCOMPARE(window.lines("Memo2"), QStringList());
}

void WindowCommandsTest::importAsksTheDialogAndFillsTheLists_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QStringList>("shownLeft");
  QTest::addColumn<QString>("shownInfo");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("listFolder");  // where ts0.dat and ts1.dat go
  QTest::addColumn<QString>("currentRow");  // the folder list's current row afterwards

  QTest::newRow("report, extension in lower case")
      << "turn12.rep" << Orion7Report() << QStringList{"Drone", "Big"}
      << "Game: Orion7  Turn=012  [20.12.2026 04:18:18]" << QStringList() << "Orion7/012/"
      << "012";
  QTest::newRow("report whose header is not recognised")
      << "odd.REP" << QByteArray("Hello\r\n\r\nYour Ship Types\r\nName\r\nScout 1\r\n")
      << QStringList{"Scout"} << QString() << QStringList{kNotAReport} << QString() << QString();
  QTest::newRow("report saved as a text file")
      << "turn12.txt" << Orion7Report()
      << QStringList{"",     "Zorgans", "KORVAXIS", "Size:", "",    "Your",
                     "Name", "Drone",   "Big",      "",      "Your"}
      << QString() << QStringList() << QString() << QString();
  QTest::newRow("text file: first words, blank lines kept, Cyrillic")
      << "types.txt" << Cp1251(QStringLiteral("Ёрш 1 2\r\n\r\nBeta\tx\r\n"))
      << QStringList{QStringLiteral("Ёрш"), "", "Beta"} << QString() << QStringList() << QString()
      << QString();
  QTest::newRow("text file saved as UTF-8 with a byte-order mark")
      << "types.txt" << QByteArray("\xEF\xBB\xBF" + QStringLiteral("Ёрш 1 2\r\n\r\nBeta\tx\r\n").toUtf8())
      << QStringList{QStringLiteral("Ёрш"), "", "Beta"} << QString() << QStringList() << QString()
      << QString();
}

void WindowCommandsTest::importAsksTheDialogAndFillsTheLists() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QFETCH(QStringList, shownLeft);
  QFETCH(QString, shownInfo);
  QFETCH(QStringList, messages);
  QFETCH(QString, listFolder);
  QFETCH(QString, currentRow);
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Old\r\n");
  window.write(QStringLiteral("ts1.dat"), "T Old X\r\n");
  const QString chosen = window.write(QStringLiteral("reports/") + file, content);
  QVERIFY(window.start());
  if (currentRow.isEmpty()) currentRow = window.currentFolderRow();
  window.dialogs.answers = {chosen};

  window.click("BitBtn1");

  QCOMPARE(window.dialogs.requests.size(), size_t{1});
  const tarnix::gui::FileDialogRequest& asked = window.dialogs.requests.front();
  QCOMPARE(
      asked.nameFilters,
      QStringLiteral("Отчеты ZETT (*.REP *.rep);;Текстовые файлы (*.TXT *.txt);;Все файлы (*)"));
  QCOMPARE(asked.defaultSuffix, QStringLiteral("TXT"));
  // No report read yet: the dialog starts in the user's home folder.
  QCOMPARE(asked.initialFolder, QDir::toNativeSeparators(QDir::homePath()));

  QCOMPARE(window.lines("Memo1"), shownLeft);
  QCOMPARE(window.lines("Memo2"), QStringList());
  QCOMPARE(window.info(), shownInfo);
  QCOMPARE(window.dialogs.messages, messages);
  QVERIFY(window.dialogs.errors.isEmpty());
  QCOMPARE(window.currentFolderRow(), currentRow);
  QCOMPARE(window.read(listFolder + "ts1.dat"), QByteArray());
  QVERIFY(window.exists(listFolder + "ts1.dat"));
  QCOMPARE(window.read(listFolder + "ts0.dat"), Cp1251(shownLeft.join("\r\n") + "\r\n"));
  QCOMPARE(window.workbench().WorkingFolder(), (window.folder() + listFolder).toStdString());
}

void WindowCommandsTest::cancelledImportChangesNothing() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha X\r\n");
  window.write(QStringLiteral("ts1.dat"), "T Alpha X\r\n");
  QVERIFY(window.start());
  const QStringList files = window.snapshot();
  window.dialogs.answers = {std::nullopt};

  window.click("BitBtn1");

  QCOMPARE(window.dialogs.requests.size(), size_t{1});
  QCOMPARE(window.lines("Memo1"), QStringList{"Alpha X"});
  QCOMPARE(window.lines("Memo2"), QStringList{"T Alpha X"});
  QCOMPARE(window.snapshot(), files);
  QVERIFY(window.dialogs.messages.isEmpty());
}

void WindowCommandsTest::platformErrorsAreShownAndTheWindowGoesOn() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  QVERIFY(window.start());

  // A chosen file that has gone before it is read.
  window.dialogs.answers = {window.folder() + "gone.txt"};
  window.click("BitBtn1");
  QCOMPARE(window.dialogs.errors,
           QStringList{QStringLiteral("Cannot open file ") + window.folder() + "gone.txt. " +
                       QString::fromStdString(tarnix::SystemReason(ENOENT))});
  // A file that cannot be read changes nothing.
  QCOMPARE(window.lines("Memo1"), QStringList{"Alpha"});
  QVERIFY(window.form->isVisible());

  // A backup that cannot be written stops the generate command at once.
  window.dialogs.errors.clear();
  const QString types = window.write(QStringLiteral("types.txt"), "Alpha\r\nBeta\r\n");
  window.dialogs.answers = {types};
  window.click("BitBtn1");
  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha", "Beta"}));
  window.fs.unwritableNames = {"ts1.da~"};
  window.click("BitBtn3");
  QCOMPARE(window.dialogs.errors,
           QStringList{QStringLiteral("Cannot create file ") + window.folder() + "ts1.da~. " +
                       kRefused});
  // The orders box shows what ts1.dat holds: no bare type names to copy
  // into the game as orders.
  QCOMPARE(window.lines("Memo2"), QStringList());
  QCOMPARE(window.read("ts1.dat"), QByteArray());

  // The next command works.
  window.fs.unwritableNames.clear();
  window.click("BitBtn4");
  QCOMPARE(window.lines("Memo2"), (QStringList{"T Alpha Alpha", "T Beta Beta"}));
  QCOMPARE(window.dialogs.errors.size(), 1);
}

void WindowCommandsTest::generateThenRestore() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\nBeta\r\n");
  QVERIFY(window.start());

  window.click("BitBtn3");
  const QStringList orders = window.lines("Memo2");
  QVERIFY2(Matches(orders, {"T Alpha " + kName, "T Beta " + kName}), qPrintable(orders.join('|')));
  const QString alpha = orders[0].section(' ', 2);
  const QString beta = orders[1].section(' ', 2);
  QVERIFY(alpha != beta);
  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha " + alpha, "Beta " + beta}));
  QCOMPARE(window.read("ts1.dat"), (orders.join("\r\n") + "\r\n").toLatin1());
  QCOMPARE(window.read("ts1.da~"), QByteArray("Alpha\r\nBeta\r\n"));
  QVERIFY(window.dialogs.messages.isEmpty());

  // The orders are pending: "<--" asks whether the game applied them, with
  // the answers as the player reads them; Cancel changes nothing.
  window.click("BitBtn4");
  QCOMPARE(window.dialogs.questions.size(), 1);
  QVERIFY(window.dialogs.questions[0].contains(QStringLiteral("Игра их выполнила?")));
  QCOMPARE(window.dialogs.askedCaptions[0].yes, QStringLiteral("Да"));
  QCOMPARE(window.dialogs.askedCaptions[0].cancel, QStringLiteral("Отмена"));
  QCOMPARE(window.lines("Memo2"), orders);
  QCOMPARE(window.read("ts1.dat"), (orders.join("\r\n") + "\r\n").toLatin1());

  window.dialogs.answersToQuestions = {tarnix::Answer::Yes};
  window.click("BitBtn4");
  QCOMPARE(window.lines("Memo2"), (QStringList{"T " + alpha + " Alpha", "T " + beta + " Beta"}));
  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha", "Beta"}));
  QCOMPARE(window.read("ts0.dat"), QByteArray("Alpha\r\nBeta\r\n"));

  // The restore was not sent: "-->" answered No starts again from the
  // names the game saw, the lists before kept as backups.
  window.dialogs.answersToQuestions = {tarnix::Answer::No};
  window.click("BitBtn3");
  const QStringList again = window.lines("Memo2");
  QVERIFY2(Matches(again, {"T " + alpha + " " + kName, "T " + beta + " " + kName}),
           qPrintable(again.join('|')));
  QCOMPARE(window.read("ts0.da~"), QByteArray("Alpha\r\nBeta\r\n"));
  QCOMPARE(window.dialogs.questions.size(), 3);
}

void WindowCommandsTest::generateWithDifferentLineCountsWarns() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha X1\r\nBeta X2\r\nGamma X3\r\n");
  window.write(QStringLiteral("ts1.dat"), "T Alpha X1\r\nT Beta X2\r\n");
  QVERIFY(window.start());

  window.dialogs.answersToQuestions = {tarnix::Answer::Yes};
  window.click("BitBtn3");

  QCOMPARE(window.dialogs.messages, QStringList{kCountsDiffer});
  QVERIFY(Matches(window.lines("Memo2"), {"T X1 " + kName, "T X2 " + kName}));
  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha X1", "Beta X2", "Gamma X3"}));
}

void WindowCommandsTest::copyPutsTheWholeOrdersOnTheClipboard() {
  WindowFixture window;
  QByteArray orders;
  for (int i = 0; i < 200; ++i) orders += "T Type" + QByteArray::number(i) + " X\r\n";
  orders += Cp1251(QStringLiteral("T Ёлка Щука\r\n"));
  window.write(QStringLiteral("ts1.dat"), orders);
  QVERIFY(window.start());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  window.click("BitBtn2");

  QString expected;
  for (int i = 0; i < 200; ++i) expected += "T Type" + QString::number(i) + " X\r\n";
  expected += QStringLiteral("T Ёлка Щука\r\n");
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
  // The whole text stays selected: from the first line to the end of the last.
  const auto* memo = window.control<tarnix::gui::LinesView>("Memo2");
  QCOMPARE(memo->selectedText(), expected.chopped(2));
  QVERIFY(window.dialogs.messages.isEmpty());
}

void WindowCommandsTest::copyOfAnEmptyOrdersListLeavesTheClipboard() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  QVERIFY(window.start());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  window.click("BitBtn2");

  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void WindowCommandsTest::aListsSelectionLastsUntilTheListChanges() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\nBeta\r\n");
  QVERIFY(window.start());
  auto* left = window.control<tarnix::gui::LinesView>("Memo1");
  left->selectAll();

  // "Домой" leaves the lists as they were, and so the selection.
  window.click("BitBtn6");
  QCOMPARE(left->selectedText(), QStringLiteral("Alpha\r\nBeta"));

  // "-->" rewrites the left list: what was selected is gone.
  window.click("BitBtn3");
  QVERIFY(Matches(window.lines("Memo1"), {"Alpha " + kName, "Beta " + kName}));
  QVERIFY(!left->hasSelection());
  QCOMPARE(left->selectedText(), QString());
}

void WindowCommandsTest::enteringAFolderFeedsRead_data() {
  QTest::addColumn<bool>("byKeyboard");
  QTest::newRow("double-click") << false;
  QTest::newRow("Enter") << true;
}

void WindowCommandsTest::enteringAFolderFeedsRead() {
  QFETCH(bool, byKeyboard);
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Home\r\n");
  window.write(QStringLiteral("Orion7/012/Tarnix.ini"), Orion7Info());
  window.write(QStringLiteral("Orion7/012/ts0.dat"), "Drone X1\r\n");
  window.write(QStringLiteral("Orion7/012/ts1.dat"), "T Drone X1\r\n");
  QVERIFY(window.start());
  auto* list = window.control<DirList>("DirList");
  const auto enter = [&](const QString& caption) {
    if (byKeyboard) {
      list->setFocus();
      ClickRow(window, caption);
      QTest::keyClick(list, Qt::Key_Return);
    } else {
      DoubleClickRow(window, caption);
    }
  };

  enter(QStringLiteral("Orion7"));
  QCOMPARE(window.currentFolderRow(), QStringLiteral("Orion7"));
  QCOMPARE(window.folderRows().back(), QStringLiteral("012"));
  // Moving in the folder list changes neither the lists nor the info line.
  QCOMPARE(window.lines("Memo1"), QStringList{"Home"});
  QCOMPARE(window.info(), QString());
  QCOMPARE(window.workbench().WorkingFolder(), window.folder().toStdString());

  enter(QStringLiteral("012"));
  QCOMPARE(window.currentFolderRow(), QStringLiteral("012"));
  window.click("BitBtn5");
  QVERIFY(window.dialogs.messages.isEmpty());
  QCOMPARE(window.info(), QStringLiteral("Game: Orion7  Turn=012  [06.09.2003 14:35:10]"));
  QCOMPARE(window.lines("Memo1"), QStringList{"Drone X1"});
  QCOMPARE(window.lines("Memo2"), QStringList{"T Drone X1"});

  // The next import's dialog starts in the opened folder.
  window.dialogs.answers = {std::nullopt};
  window.click("BitBtn1");
  QCOMPARE(window.dialogs.requests.back().initialFolder, window.folder() + "Orion7/012/");
}

void WindowCommandsTest::singleClickOnlyHighlights() {
  WindowFixture window;
  window.write(QStringLiteral("Orion7/012/Tarnix.ini"), Orion7Info());
  QVERIFY(window.start());

  DoubleClickRow(window, QStringLiteral("Orion7"));
  ClickRow(window, QStringLiteral("012"));
  QCOMPARE(window.highlightedRow(), window.folderRow(QStringLiteral("012")));
  QCOMPARE(window.folderRows().back(), QStringLiteral("012"));  // not entered

  // "Прочитать" reads the current folder, Orion7, which is not a working folder.
  window.click("BitBtn5");
  QCOMPARE(window.dialogs.messages, QStringList{kNotOurFolder});
  QCOMPARE(window.info(), QString());
  QCOMPARE(window.workbench().WorkingFolder(), window.folder().toStdString());
}

void WindowCommandsTest::homeMovesOnlyTheFolderList() {
  WindowFixture window;
  window.write(QStringLiteral("Orion7/012/Tarnix.ini"), Orion7Info());
  window.write(QStringLiteral("Orion7/012/ts0.dat"), "Drone\r\n");
  QVERIFY(window.start());
  const QString home = window.currentFolderRow();
  DoubleClickRow(window, QStringLiteral("Orion7"));
  DoubleClickRow(window, QStringLiteral("012"));
  window.click("BitBtn5");
  const QString opened = window.info();
  QVERIFY(!opened.isEmpty());
  // A folder made meanwhile shows once the list goes home.
  window.write(QStringLiteral("Vega/003/Tarnix.ini"), Orion7Info());

  window.click("BitBtn6");

  QCOMPARE(window.currentFolderRow(), home);
  QCOMPARE(window.highlightedRow(), window.folderRow(home));
  QCOMPARE(window.folderRows().back(), QStringLiteral("Vega"));
  QCOMPARE(window.info(), opened);
  // The working folder is still the game/turn folder: generate writes there.
  window.click("BitBtn3");
  QVERIFY(Matches({QString::fromLatin1(window.read("Orion7/012/ts1.dat")).trimmed()},
                  {"T Drone " + kName}));
  QVERIFY(!window.exists("ts1.dat"));
}

void WindowCommandsTest::commandsDuringAnImportAreRefused_data() {
  QTest::addColumn<QString>("meanwhile");
  for (const char* button : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"}) {
    QTest::newRow(button) << QString::fromLatin1(button);
  }
  QTest::newRow("drop") << QStringLiteral("drop");
}

void WindowCommandsTest::commandsDuringAnImportAreRefused() {
  QFETCH(QString, meanwhile);
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha X1\r\n");
  window.write(QStringLiteral("ts1.dat"), "T Alpha X1\r\n");
  window.write(QStringLiteral("Orion7/012/Tarnix.ini"), Orion7Info());
  const QString report = window.write(QStringLiteral("turn12.rep"), Orion7Report());
  const QString other = window.write(QStringLiteral("other.txt"), "Other\r\n");
  QVERIFY(window.start());
  DoubleClickRow(window, QStringLiteral("Orion7"));
  DoubleClickRow(window, QStringLiteral("012"));

  ClickWitness witness(window.workbench());
  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(other)});
  QWidget* target = meanwhile == "drop" ? static_cast<QWidget*>(window.form.get())
                                        : window.control<QPushButton>(qPrintable(meanwhile));
  QVERIFY(target != nullptr);
  // The click arrives while the dialog is open and is handled when the
  // import lets the window process its events.
  window.dialogs.answers = {report};
  window.dialogs.whileOpen = [&] {
    target->installEventFilter(&witness);
    const QPointF at = QRectF(target->rect()).center();
    if (meanwhile == "drop") {
      // A drop reaches the widget that accepted the drag's entering.
      QCoreApplication::postEvent(
          target, new QDragEnterEvent(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton,
                                      Qt::NoModifier));
      QCoreApplication::postEvent(
          target, new QDropEvent(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier));
      return;
    }
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(
          target, new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier));
    }
  };

  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  window.click("BitBtn1");

  QCOMPARE(witness.duringImport, QList<bool>{true});
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  QCOMPARE(window.dialogs.requests.size(), size_t{1});
  QCOMPARE(window.dialogs.unexpectedDialogs, 0);
  QVERIFY(window.dialogs.messages.isEmpty());
  QVERIFY(window.dialogs.errors.isEmpty());
  QCOMPARE(window.lines("Memo1"), (QStringList{"Drone", "Big"}));
  QCOMPARE(window.lines("Memo2"), QStringList());
  QCOMPARE(window.info(), QStringLiteral("Game: Orion7  Turn=012  [20.12.2026 04:18:18]"));
  QCOMPARE(window.currentFolderRow(), QStringLiteral("012"));
  QCOMPARE(window.read("Orion7/012/ts0.dat"), QByteArray("Drone\r\nBig\r\n"));
  QVERIFY(!window.exists("Orion7/012/ts1.da~"));
  QVERIFY(!window.exists("ts1.da~"));
  QCOMPARE(window.read("ts0.dat"), QByteArray("Alpha X1\r\n"));
}

void WindowCommandsTest::droppedFileIsImported() {
  WindowFixture window;
  const QString types = window.write(QStringLiteral("types.txt"), "Alpha 1\r\nBeta 2\r\n");
  QVERIFY(window.start());
  QMimeData files;
  files.setUrls({QUrl(QStringLiteral("https://example.org/types.txt")),
                 QUrl::fromLocalFile(window.folder()), QUrl::fromLocalFile(types)});
  QMimeData remote;
  remote.setUrls({QUrl(QStringLiteral("https://example.org/types.txt"))});
  const QPoint at = window.form->rect().center();

  QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &refused);
  QVERIFY(!refused.isAccepted());
  QDragEnterEvent accepted(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &accepted);
  QVERIFY(accepted.isAccepted());

  QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.form.get(), &drop);

  QCOMPARE(window.lines("Memo1"), (QStringList{"Alpha", "Beta"}));
  QCOMPARE(window.read("ts0.dat"), QByteArray("Alpha\r\nBeta\r\n"));
  QVERIFY(window.dialogs.requests.empty());
}

void WindowCommandsTest::closingAsksNothingAndWritesNothing() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  QVERIFY(window.start());
  window.click("BitBtn3");
  const QStringList files = window.snapshot();

  QVERIFY(window.form->close());

  QVERIFY(!window.form->isVisible());
  QCOMPARE(window.snapshot(), files);
  QVERIFY(window.dialogs.messages.isEmpty());
}

// Every text of the window in English, each fitting its control; the files
// and the messages' box title do not change with the language.
void WindowCommandsTest::theWindowInEnglish() {
  WindowFixture window;
  window.language = tarnix::Language::English;
  QVERIFY(window.start());
  QCOMPARE(window.form->windowTitle(), QStringLiteral("ZETT. Ship type renamer (a military ruse)"));
  const struct {
    const char* name;
    QString caption;
    QString hint;
  } controls[] = {
      {"GroupBox3", "Game-Turn (choose) : ", ""},
      {"BitBtn5", "Open", "Open the lists of the chosen game and turn"},
      {"BitBtn6", "\"Home\"", "Back to the program folder"},
      {"GroupBox2", "Initial ship types : ", ""},
      {"BitBtn1", "", "Read the initial ship types from a report or a text file (Ctrl+O)"},
      {"BitBtn3", "-->", "Generate random names"},
      {"BitBtn4", "<--", "Give back the initial names"},
      {"GroupBox1", "For the orders : ", ""},
      {"BitBtn2", "", "Copy to the clipboard (Ctrl+Shift+C)"},
  };
  for (const auto& c : controls) {
    QWidget* control = window.form->findChild<QWidget*>(QString::fromLatin1(c.name));
    QVERIFY2(control != nullptr, c.name);
    QCOMPARE(control->toolTip(), c.hint);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), c.caption);
      // The caption and the picture beside it fit inside the button.
      const int needed = button->fontMetrics().horizontalAdvance(c.caption) +
                         button->iconSize().width() + 4;
      QVERIFY2(needed <= button->width(), c.name);
    } else {
      auto* box = qobject_cast<QGroupBox*>(control);
      QCOMPARE(box->title(), c.caption);
      QVERIFY2(box->fontMetrics().horizontalAdvance(c.caption) < box->width() / 2, c.name);
    }
  }

  const QString report = window.write(QStringLiteral("notes.rep"), "Just notes\r\nAlpha\r\n");
  window.dialogs.answers = {report};
  window.click("BitBtn1");
  QCOMPARE(window.dialogs.requests.front().nameFilters,
           QStringLiteral("ZETT reports (*.REP *.rep);;Text files (*.TXT *.txt);;All files (*)"));
  QCOMPARE(window.dialogs.messages,
           QStringList{QStringLiteral("ATTENTION!  This is not a ZETT report  !!!")});
  QCOMPARE(window.control<QLabel>("LabelStatus")->text(),
           QStringLiteral("Not a report: 0 types read into the program folder."));
  QCOMPARE(window.read(QStringLiteral("ts1.dat")), QByteArray());
}

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
