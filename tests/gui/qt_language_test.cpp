// SPDX-License-Identifier: MIT
// Qt's own dialogs and menus speak the window's language, not the system's:
// run with the window's --lang under a system of the other language (see
// CMakeLists.txt), the open dialog the program shows and a text field's
// context menu are read here. (Qt's message box says "OK" in both.)
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/texts/language.h"
#include "gui/command_line.h"
#include "gui/qt_dialog_seam.h"
#include "gui/qt_language.h"

using tarnix::Language;

namespace {

// The texts a user reads on the widget's buttons and labels, without the
// '&' of their shortcuts.
QStringList ShownTexts(const QWidget& widget) {
  QStringList texts;
  for (const auto* button : widget.findChildren<QAbstractButton*>()) {
    if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
  }
  for (const auto* label : widget.findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
  }
  texts.replaceInStrings(QStringLiteral("&"), QString());
  return texts;
}

// Runs `read` on the modal dialog once it is open, then closes it.
void WhenOpen(std::function<void(QDialog&)> read) {
  QTimer::singleShot(0, [read] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    read(*dialog);
    dialog->reject();
  });
}

// What Qt's texts must and must not say in the window's language.
struct Expected {
  QStringList dialogButtons;   // among the open dialog's buttons
  QString undo;                // a text field's menu item
  QRegularExpression foreign;  // no text may match: the other language
};

Expected ExpectedIn(Language language) {
  if (language == Language::Russian) {
    return {{QStringLiteral("Открыть"), QStringLiteral("Отмена")},
            QStringLiteral("Отменить действие"),
            QRegularExpression(QStringLiteral("Look in|Cancel|Open|File name|Files of type"))};
  }
  return {{QStringLiteral("Open"), QStringLiteral("Cancel")},
          QStringLiteral("Undo"),
          QRegularExpression(QStringLiteral("\\p{Cyrillic}"))};
}

QStringList Matching(const QStringList& texts, const QRegularExpression& pattern) {
  QStringList found;
  for (const QString& text : texts) {
    if (pattern.match(text).hasMatch()) found << text;
  }
  return found;
}

}  // namespace

class QtLanguageTest final : public QObject {
  Q_OBJECT

 public:
  QtLanguageTest(Language language, bool speaks)
      : language_(language), speaks_(speaks), expected_(ExpectedIn(language)) {}

 private Q_SLOTS:
  void theSystemSpeaksTheOtherLanguage();
  void openDialog();
  void textFieldMenu();

 private:
  Language language_;
  bool speaks_;
  Expected expected_;
};

// The case only means something where the system's language is not the
// window's, as ctest sets it up.
void QtLanguageTest::theSystemSpeaksTheOtherLanguage() {
  QVERIFY(speaks_);
  QVERIFY(tarnix::HostLanguage() != language_);
  const QLocale::Language system = QLocale::system().language();
  QCOMPARE(system == QLocale::Russian, language_ == Language::English);
  QCOMPARE(QLocale().language() == QLocale::Russian, language_ == Language::Russian);
}

void QtLanguageTest::openDialog() {
  QTemporaryDir folder;
  QStringList texts;
  WhenOpen([&](QDialog& dialog) { texts = ShownTexts(dialog); });
  const std::optional<QString> chosen = tarnix::gui::QtDialogSeam().chooseFile(
      {QStringLiteral("Reports (*.REP);;All (*)"), QStringLiteral("TXT"), folder.path()});
  QVERIFY(!chosen.has_value());
  for (const QString& button : expected_.dialogButtons) {
    QVERIFY2(texts.contains(button), qPrintable(texts.join(QStringLiteral(" | "))));
  }
  QCOMPARE(Matching(texts, expected_.foreign), QStringList());
}

void QtLanguageTest::textFieldMenu() {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator())
      texts << action->text().remove(QLatin1Char('&')).section('\t', 0, 0);
  }
  QVERIFY2(texts.contains(expected_.undo), qPrintable(texts.join(QStringLiteral(" | "))));
  QCOMPARE(Matching(texts, expected_.foreign), QStringList());
}

// The window's command line gives the language, as the program's does; the
// other arguments are Qt Test's.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const Language language = tarnix::gui::windowLanguage(args);
  const bool speaks = tarnix::gui::useLanguage(language, tarnix::HostLanguage());
  QStringList testArgs{QString::fromLocal8Bit(argv[0])};
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang") {
      ++i;
    } else {
      testArgs << QString::fromLocal8Bit(args[i].data());
    }
  }
  QtLanguageTest test(language, speaks);
  return QTest::qExec(&test, testArgs);
}

#include "qt_language_test.moc"
