// SPDX-License-Identifier: MIT
// What the window tells the player and how the keyboard reaches it: the
// status strip and the marks through the turns of a game, a button's hint
// and its shortcut while the pointer rests on it, a marked line's tooltip,
// Enter and every button's shortcut, the focus after a message box, and the
// smallest size.
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "core/window/form_layout.h"
#include "gui/dir_list.h"
#include "gui/lines_view.h"
#include "gui/status_line.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/orion7.h"

using tarnix::CarriedKind;
using tarnix::gui::DirList;
using tarnix::gui::LinesView;
using tarnix::gui::StatusLine;
using tarnix::gui::testing::WindowFixture;

namespace {

// Reads the label's text property, not the painted pixels, so a line that is cut short on screen
// can still be compared in full.
QString Strip(const WindowFixture& window) { return window.control<QLabel>("LabelStatus")->text(); }

// Builds the bytes of an Orion7 report for one turn. Each row is a type's name and a number, such
// as "Alpha 1", and is passed on as UTF-8.
QByteArray Report(int turn, const QStringList& rows) {
  std::vector<std::string> table;
  for (const QString& row : rows) table.push_back(row.toStdString());
  return QByteArray::fromStdString(tarnix::testing::MakeReport("Orion7", turn, table));
}

// The mark before a line of a list as it is painted: "none", or its shape
// and its colour. Three pixels of the mark's square tell the shape: its
// centre, its lower left corner and the middle of its left side; a
// triangle covers the first two, a plus the first and the last.
QString MarkAt(WindowFixture& window, const char* memo, int line) {
  auto* view = window.control<LinesView>(memo);
  QImage image(view->viewport()->size(), QImage::Format_RGB32);
  view->viewport()->render(&image);
  const int last = tarnix::MarkSize96 - 1;
  const int left = tarnix::MarkLeft96;
  const int top = tarnix::ListMargin96 + line * view->lineHeight() +
                  (view->lineHeight() - tarnix::MarkSize96) / 2;
  const QColor background = view->palette().color(QPalette::Base);
  const QColor centre = image.pixelColor(left + last / 2, top + last / 2);
  const bool lowerLeft = image.pixelColor(left, top + last) != background;
  const bool leftMiddle = image.pixelColor(left, top + last / 2) != background;
  if (centre == background && !lowerLeft && !leftMiddle) return QStringLiteral("none");
  if (centre != background && lowerLeft && !leftMiddle) return "triangle " + centre.name();
  if (centre != background && !lowerLeft && leftMiddle) return "plus " + centre.name();
  return QStringLiteral("unclear");
}

// The contrast of a line's mark against the list as they are painted: the
// mark's centre against the list past the line's end.
double PaintedContrast(WindowFixture& window, const char* memo, int line) {
  auto* view = window.control<LinesView>(memo);
  QImage image(view->viewport()->size(), QImage::Format_RGB32);
  view->viewport()->render(&image);
  const int middle = tarnix::ListMargin96 + line * view->lineHeight() + view->lineHeight() / 2;
  const QRgb mark = image.pixel(tarnix::MarkLeft96 + (tarnix::MarkSize96 - 1) / 2, middle);
  const QRgb list = image.pixel(image.width() - 2, middle);
  return tarnix::testing::Contrast(mark & 0xFFFFFF, list & 0xFFFFFF);
}

// A mark by its shape and the colour of its look.
QString MarkOfKind(const char* shape, CarriedKind kind) {
  return shape + QStringLiteral(" ") + QColor::fromRgb(tarnix::MarkLookOf(kind)->colour).name();
}
QString Triangle() { return MarkOfKind("triangle", CarriedKind::NotApplied); }
QString Plus() { return MarkOfKind("plus", CarriedKind::New); }

// A point on a line of a list, past its text.
QPoint OnLine(WindowFixture& window, const char* memo, int line) {
  const auto* view = window.control<LinesView>(memo);
  return {view->viewport()->width() / 2,
          tarnix::ListMargin96 + line * view->lineHeight() + view->lineHeight() / 2};
}

// Sends the enter or leave event straight to the widget, so the test doesn't depend on where the
// real pointer is. sendEvent returns after delivery, so the strip can be checked at once.
void Hover(QWidget* widget, bool enter) {
  if (enter) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
  } else {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
  }
}

}  // namespace

class WindowStripTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void threeTurnsOfAGame();
  void turnsWithSlipsKeepEveryInitialName();
  void enterAndTheShortcutsPressTheButtons();
  void theFocusComesBackAfterAMessageBox();
  void theWindowKeepsEveryControlUsable();
};

void WindowStripTest::threeTurnsOfAGame() {
  WindowFixture window;
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(12));
  QVERIFY(window.start());
  QCOMPARE(Strip(window),
           QStringLiteral("Начните с кнопки-картинки под «Исходные типы кораблей» (или Ctrl+O): "
                          "прочитайте отчёт хода. Отчёт можно и перетащить на окно."));
  QCOMPARE(window.form->focusWidget(), window.control<QWidget>("DirList"));

  window.dialogs.answers = {window.write(
      QStringLiteral("t12.rep"), Report(12, {QStringLiteral("Alpha 1"), QStringLiteral("Beta 1"),
                                             QStringLiteral("Gamma 1")}))};
  window.click("BitBtn1");
  QCOMPARE(Strip(window), QStringLiteral("Игра Orion7, ход 012: 3 типа."));
  window.click("BitBtn3");
  QCOMPARE(Strip(window), QStringLiteral("3 новых имени. Приказы готовы к копированию."));
  window.click("BitBtn2");
  QCOMPARE(Strip(window), QStringLiteral("В буфер обмена скопированы 3 строки приказов."));

  // While the pointer rests on a button, its hint and its shortcut; then
  // the line again.
  Hover(window.control<QPushButton>("BitBtn4"), true);
  QCOMPARE(Strip(window), QStringLiteral("Вернуть исходные имена. Клавиши: Ctrl+R"));
  Hover(window.control<QPushButton>("BitBtn4"), false);
  QCOMPARE(Strip(window), QStringLiteral("В буфер обмена скопированы 3 строки приказов."));

  // A click tells its result while the pointer still rests on the button.
  // The orders are pending, so "-->" asks first; Cancel changes nothing.
  Hover(window.control<QPushButton>("BitBtn3"), true);
  window.click("BitBtn3");
  QCOMPARE(window.dialogs.questions.size(), 1);
  QCOMPARE(Strip(window),
           QStringLiteral("Ничего не изменено: приказы этого каталога остались как были."));
  Hover(window.control<QPushButton>("BitBtn3"), false);

  // Turn 13: Alpha and Gamma under their new names, Beta still under its
  // initial one, Delta new.
  const QStringList left = window.lines("Memo1");
  const QString alpha = left[0].section(QLatin1Char(' '), 1, 1);
  const QString gamma = left[2].section(QLatin1Char(' '), 1, 1);
  window.dialogs.answers = {
      window.write(QStringLiteral("t13.rep"),
                   Report(13, {alpha + QStringLiteral(" 1"), QStringLiteral("Beta 1"),
                               gamma + QStringLiteral(" 1"), QStringLiteral("Delta 1")}))};
  window.click("BitBtn1");
  QCOMPARE(Strip(window),
           QStringLiteral("Игра Orion7, ход 013: 4 типа. С хода 012 перенесено 2 типа, не "
                          "выполнены последние приказы для 1 типа, 1 новый."));
  QCOMPARE(window.control<QLabel>("LabelStatus")->toolTip(),
           QStringLiteral("Игра не выполнила последние приказы для: Beta\nНовые типы: Delta"));
  QCOMPARE(window.lines("Memo1"),
           (QStringList{QStringLiteral("Alpha ") + alpha, QStringLiteral("Beta"),
                        QStringLiteral("Gamma ") + gamma, QStringLiteral("Delta")}));
  QCOMPARE(MarkAt(window, "Memo1", 0), QStringLiteral("none"));
  QCOMPARE(MarkAt(window, "Memo1", 1), Triangle());
  QCOMPARE(MarkAt(window, "Memo1", 2), QStringLiteral("none"));
  QCOMPARE(MarkAt(window, "Memo1", 3), Plus());
  QVERIFY(PaintedContrast(window, "Memo1", 1) >= tarnix::testing::kMarkContrast);
  QVERIFY(PaintedContrast(window, "Memo1", 3) >= tarnix::testing::kMarkContrast);
  // Resting on a marked line, the pointer shows what its mark means.
  auto* memo1 = window.control<LinesView>("Memo1");
  QCOMPARE(memo1->markTipAt(OnLine(window, "Memo1", 0)), QString());
  QCOMPARE(memo1->markTipAt(OnLine(window, "Memo1", 3)),
           QStringLiteral("Delta: новый тип, его нет в списках прежнего хода; его нынешнее имя "
                          "и есть исходное."));
  QHelpEvent help(QEvent::ToolTip, OnLine(window, "Memo1", 1),
                  memo1->viewport()->mapToGlobal(OnLine(window, "Memo1", 1)));
  QApplication::sendEvent(memo1->viewport(), &help);
  // The tooltip may show after the event returns: wait for it.
  QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
  QCOMPARE(QToolTip::text(),
           QStringLiteral("Beta: игра не выполнила последний приказ для этого типа (он "
                          "значится под прежним именем); следующие приказы начнутся с "
                          "имени, которое знает игра."));
  QToolTip::hideText();
  // In a narrow window the line ends in "…" and its tooltip begins with it.
  const QSize size = window.form->size();
  window.form->resize(window.form->minimumSize());
  auto* strip = window.control<StatusLine>("LabelStatus");
  QVERIFY(strip->cutShort());
  QCOMPARE(strip->shownToolTip(), Strip(window) + QLatin1Char('\n') + strip->toolTip());
  window.form->resize(size);

  // "-->" renames them all, the marks stay with their lines.
  window.click("BitBtn3");
  QCOMPARE(MarkAt(window, "Memo1", 1), Triangle());
  window.dialogs.answersToQuestions = {tarnix::Answer::Yes};
  window.click("BitBtn4");
  QCOMPARE(Strip(window), QStringLiteral("Готовы 4 приказа возврата исходных имён."));
  window.click("BitBtn6");
  QCOMPARE(Strip(window), QStringLiteral("Список каталогов вернулся в каталог программы."));
  window.click("BitBtn5");
  QCOMPARE(Strip(window), QStringLiteral("Это не каталог хода: ничего не изменилось."));
}

// Six turns of a game played with the slips players make: a rename and a
// restore the game did not apply, "-->" pressed twice, "<--" then "-->".
void WindowStripTest::turnsWithSlipsKeepEveryInitialName() {
  WindowFixture window;
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(27));
  QVERIFY(window.start());
  const auto read = [&](int turn, const QStringList& names) {
    QStringList rows;
    for (const QString& name : names) rows.append(name + QStringLiteral(" 1"));
    window.dialogs.answers = {
        window.write(QStringLiteral("t%1.rep").arg(turn), Report(turn, rows))};
    window.click("BitBtn1");
  };
  const auto given = [&](int line) {
    return window.lines("Memo2").value(line).section(QLatin1Char(' '), 2, 2);
  };
  const auto ordersStartWith = [&](const QString& first, const QString& second) {
    const QStringList orders = window.lines("Memo2");
    return orders.size() == 2 && orders[0].startsWith(QStringLiteral("T ") + first + ' ') &&
           orders[1].startsWith(QStringLiteral("T ") + second + ' ');
  };
  const QString alpha = QStringLiteral("Alpha"), beta = QStringLiteral("Beta");

  read(12, {alpha, beta});
  window.click("BitBtn3");
  const QString a1 = given(0);

  // Turn 13: Beta's rename refused. "-->", then "-->" again answered No.
  read(13, {a1, beta});
  QCOMPARE(window.lines("Memo1"), (QStringList{alpha + ' ' + a1, beta}));
  QVERIFY(Strip(window).contains(QStringLiteral("не выполнены последние приказы для 1 типа")));
  window.click("BitBtn3");
  QVERIFY(window.dialogs.questions.isEmpty());
  window.dialogs.answersToQuestions = {tarnix::Answer::No};
  window.click("BitBtn3");
  QCOMPARE(window.dialogs.questions.size(), 1);
  QVERIFY2(ordersStartWith(a1, beta), qPrintable(window.lines("Memo2").join('|')));

  // Turn 14: nothing was sent. "<--", then "-->" answered Yes.
  read(14, {a1, beta});
  QCOMPARE(window.lines("Memo1"), (QStringList{alpha + ' ' + a1, beta}));
  window.click("BitBtn4");
  QCOMPARE(window.lines("Memo2"), (QStringList{"T " + a1 + " Alpha", "T Beta Beta"}));
  window.dialogs.answersToQuestions = {tarnix::Answer::Yes};
  window.click("BitBtn3");
  QVERIFY2(ordersStartWith(alpha, beta), qPrintable(window.lines("Memo2").join('|')));

  // Turn 15: the restore applied, the renames after it not.
  read(15, {alpha, beta});
  QCOMPARE(window.lines("Memo1"), (QStringList{alpha, beta}));
  window.click("BitBtn3");
  const QString a6 = given(0), b6 = given(1);

  // Turn 16 applied; its restore refused, as turn 17 shows.
  read(16, {a6, b6});
  QCOMPARE(window.lines("Memo1"), (QStringList{alpha + ' ' + a6, beta + ' ' + b6}));
  window.click("BitBtn4");
  read(17, {a6, b6});
  QCOMPARE(window.lines("Memo1"), (QStringList{alpha + ' ' + a6, beta + ' ' + b6}));
  QCOMPARE(MarkAt(window, "Memo1", 0), Triangle());
  window.click("BitBtn4");
  QCOMPARE(window.lines("Memo2"), (QStringList{"T " + a6 + " Alpha", "T " + b6 + " Beta"}));
  QVERIFY(window.dialogs.messages.isEmpty());
  QVERIFY(window.dialogs.errors.isEmpty());
}

void WindowStripTest::enterAndTheShortcutsPressTheButtons() {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\n");
  QVERIFY(window.start());
  // Shortcuts belong to the active window.
  window.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  auto* generate = window.control<QPushButton>("BitBtn3");
  generate->setFocus();
  QTest::keyClick(generate, Qt::Key_Return);
  QCOMPARE(window.lines("Memo2").size(), 1);
  QVERIFY(window.lines("Memo2").front().startsWith(QStringLiteral("T Alpha ")));

  QTest::keyClick(window.form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(QApplication::clipboard()->text(),
           window.lines("Memo2").front() + QStringLiteral("\r\n"));
  window.dialogs.answers = {std::nullopt};
  QTest::keyClick(window.form.get(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window.dialogs.requests.size(), size_t{1});  // Ctrl+O opens the import's dialog

  // Each of the other buttons has its keys too, wherever the focus is.
  window.control<QWidget>("Memo1")->setFocus();
  QTest::keyClick(window.form.get(), Qt::Key_H, Qt::ControlModifier);
  QCOMPARE(Strip(window), QStringLiteral("Список каталогов вернулся в каталог программы."));
  QTest::keyClick(window.form.get(), Qt::Key_F5);
  QCOMPARE(window.dialogs.messages.size(), 1);  // the program folder is no turn's
  QCOMPARE(Strip(window), QStringLiteral("Это не каталог хода: ничего не изменилось."));
  // The orders of the first "-->" are pending: "<--" and "-->" ask first.
  QTest::keyClick(window.form.get(), Qt::Key_R, Qt::ControlModifier);
  QCOMPARE(window.dialogs.questions.size(), 1);
  window.dialogs.answersToQuestions = {tarnix::Answer::Yes};
  QTest::keyClick(window.form.get(), Qt::Key_G, Qt::ControlModifier);
  QCOMPARE(window.dialogs.questions.size(), 2);
  QCOMPARE(Strip(window), QStringLiteral("1 новое имя. Приказы готовы к копированию."));
}

void WindowStripTest::theFocusComesBackAfterAMessageBox() {
  WindowFixture window;
  QVERIFY(window.start());
  window.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  auto* read = window.control<QPushButton>("BitBtn5");
  read->setFocus();
  // The box takes the focus while it is shown.
  window.dialogs.whileMessage = [&] { window.control<QWidget>("Memo2")->setFocus(); };
  QTest::keyClick(read, Qt::Key_Space);
  QCOMPARE(window.dialogs.messages.size(), 1);
  QCOMPARE(window.form->focusWidget(), static_cast<QWidget*>(read));
}

void WindowStripTest::theWindowKeepsEveryControlUsable() {
  WindowFixture window;
  QVERIFY(window.start());
  // Asks for less than the minimum size, so the window must stop at its own limit in both
  // directions before the controls are measured.
  window.form->resize(320, 220);
  QVERIFY(window.form->width() > 320);
  QVERIFY(window.form->height() > 220);
  for (const char* name :
       {"Memo2", "BitBtn2", "Memo1", "BitBtn1", "BitBtn3", "BitBtn4", "LabelStatus"}) {
    QWidget* control = window.control<QWidget>(name);
    // Controls may sit inside nested widgets, so their corners are mapped to the form's
    // coordinates before being compared with its rectangle.
    const QRect inForm(control->mapTo(window.form.get(), QPoint(0, 0)), control->size());
    QVERIFY2(control->width() > 10 && control->height() > 10, name);
    QVERIFY2(window.form->rect().contains(inForm), name);
  }
}

QTEST_MAIN(WindowStripTest)
#include "window_strip_test.moc"
