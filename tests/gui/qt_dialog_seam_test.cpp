// SPDX-License-Identifier: MIT
// The real dialogs behind the seam: how the open dialog and the message boxes
// are set up, answered here by a timer as a user would.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/qt_dialog_seam.h"

namespace {

// Runs `answer` on the modal dialog once it is open.
template <typename Dialog>
void WhenOpen(std::function<void(Dialog&)> answer) {
  // Set before the dialog is opened, since the call that opens it blocks. The dialog's own event
  // loop then fires the timer. The answer is captured by copy because WhenOpen has returned by
  // then, while the variables it refers to live on in the waiting test.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      QWidget* other = QApplication::activeModalWidget();
      // Closing a modal window of another type ends its loop, so the test fails at its checks and
      // does not hang.
      if (other != nullptr) other->close();
      return;
    }
    answer(*dialog);
  });
}

}  // namespace

class QtDialogSeamTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Shipmask")); }
  void openDialogIsSetUpAndGivesTheChosenFile();
  void cancelledOpenDialogGivesNothing();
  void messageBoxes_data();
  void messageBoxes();
};

void QtDialogSeamTest::openDialogIsSetUpAndGivesTheChosenFile() {
  QTemporaryDir folder;
  // The dialog accepts existing files only, so the file has to be on the disk before it is chosen.
  QFile report(folder.filePath(QStringLiteral("turn12.rep")));
  QVERIFY(report.open(QIODevice::WriteOnly));
  report.close();
  const tarnix::gui::FileDialogRequest request{QStringLiteral("Reports (*.REP *.rep);;All (*)"),
                                               QStringLiteral("TXT"),
                                               folder.path() + QLatin1Char('/')};
  QStringList filters;
  QString selectedFilter;
  // This and the accept mode start with values other than the expected ones, so an answer that
  // never ran cannot pass.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
  QString suffix;
  QString directory;
  WhenOpen<QFileDialog>([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    selectedFilter = dialog.selectedNameFilter();
    mode = dialog.fileMode();
    accept = dialog.acceptMode();
    suffix = dialog.defaultSuffix();
    directory = dialog.directory().absolutePath();
    dialog.selectFile(report.fileName());
    // accept() is protected in QFileDialog, so it is called by its name through the meta-object.
    QMetaObject::invokeMethod(&dialog, "accept");
  });

  const std::optional<QString> chosen = tarnix::gui::QtDialogSeam().chooseFile(request);

  // The request's filter is split at each ";;", and its first entry is the one selected at the
  // start.
  QCOMPARE(filters, (QStringList{"Reports (*.REP *.rep)", "All (*)"}));
  QCOMPARE(selectedFilter, QStringLiteral("Reports (*.REP *.rep)"));
  QCOMPARE(mode, QFileDialog::ExistingFile);
  QCOMPARE(accept, QFileDialog::AcceptOpen);
  QCOMPARE(suffix, QStringLiteral("TXT"));
  QCOMPARE(directory, QDir(folder.path()).absolutePath());
  QVERIFY(chosen.has_value());
  // Compared in canonical form, since the temporary folder may be reached through a symbolic link.
  QCOMPARE(QFileInfo(chosen.value_or(QString())).canonicalFilePath(),
           QFileInfo(report.fileName()).canonicalFilePath());
}

void QtDialogSeamTest::cancelledOpenDialogGivesNothing() {
  WhenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  const std::optional<QString> chosen =
      tarnix::gui::QtDialogSeam().chooseFile({QStringLiteral("All (*)"), QString(), QString()});
  QVERIFY(!chosen.has_value());
}

void QtDialogSeamTest::messageBoxes_data() {
  QTest::addColumn<bool>("error");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("icon");
  QTest::newRow("the program's message")
      << false << QStringLiteral("Шалишь, милок. Это не наш каталог ...")
      << static_cast<int>(QMessageBox::NoIcon);
  // The path contains <b> tags. Taken as rich text they would vanish from view and turn the x
  // bold, so the user would read a wrong path.
  QTest::newRow("a platform error, shown as plain text")
      << true << QStringLiteral("Cannot open file /tmp/<b>x</b>/ts0.dat")
      << static_cast<int>(QMessageBox::Critical);
}

void QtDialogSeamTest::messageBoxes() {
  QFETCH(bool, error);
  QFETCH(QString, text);
  QFETCH(int, icon);
  QString shown;
  QString title;
  // No icon has the value -1, while NoIcon is 0. A start value of 0 would let the first row pass
  // without a box.
  int shownIcon = -1;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::RichText;
  WhenOpen<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    title = box.windowTitle();
    shownIcon = static_cast<int>(box.icon());
    buttons = box.standardButtons();
    format = box.textFormat();
    // The click ends the box's event loop. Without it the call that shows the box would not
    // return.
    box.button(QMessageBox::Ok)->click();
  });

  tarnix::gui::QtDialogSeam seam;
  if (error) {
    seam.showError(text);
  } else {
    seam.showMessage(text);
  }

  QCOMPARE(shown, text);
  QCOMPARE(title, QStringLiteral("Shipmask"));
  QCOMPARE(shownIcon, icon);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // text() returns the tags whatever the format is, so only this check shows that they are
  // displayed as written.
  QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(QtDialogSeamTest)
#include "qt_dialog_seam_test.moc"
