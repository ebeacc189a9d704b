// SPDX-License-Identifier: MIT
// The list view on its own: selecting and copying with mouse, keys and menu,
// scrolling, its refusal to edit, and a list of a million lines.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "gui/lines_view.h"
#include "gui/tform1.h"
#include "tests/support/expectations.h"

using tarnix::LineList;
using tarnix::gui::LinesView;
using Position = tarnix::gui::LinesView::Position;

namespace {

using ::tarnix::testing::ListOf;

void Mouse(LinesView& view, QEvent::Type type, Position at,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = view.viewport();
  const QPointF point = view.pointOf(at);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, point, target->mapToGlobal(point), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

void Drag(LinesView& view, Position from, Position to) {
  Mouse(view, QEvent::MouseButtonPress, from);
  Mouse(view, QEvent::MouseMove, to);
  Mouse(view, QEvent::MouseButtonRelease, to);
}

// Whether any pixel of a part of the view is clearly darker than the silver
// background, i.e. whether text is painted there.
bool Inked(const QImage& image, const QRect& part) {
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 0x60) return true;
    }
  }
  return false;
}

QImage Shot(LinesView& view) {
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  view.viewport()->render(&image);
  return image;
}

struct ShownView {
  explicit ShownView(const LineList& lines, QSize size = QSize(300, 200)) {
    view = std::make_unique<LinesView>();
    view->setFont(tarnix::gui::listFont());
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    view->setPalette(palette);
    view->setLines(&lines);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) qFatal("the view was not shown");
    view->setFocus();
  }
  std::unique_ptr<LinesView> view;
};

enum class Gesture { Drag, ShiftClick, DoubleClick };

}  // namespace

Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Position)

class LinesViewTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mouseSelectsAndCopyGivesCrLfText_data();
  void mouseSelectsAndCopyGivesCrLfText();
  void selectionIsPaintedOverItsCharacters();
  void selectAllAndTheContextMenu();
  void keysNeverEdit();
  void keysAndWheelScroll_data();
  void keysAndWheelScroll();
  void horizontalRangeReachesTheLongestLine();
  void refreshKeepsOrDropsSelectionAndPlace_data();
  void refreshKeepsOrDropsSelectionAndPlace();
  void aMillionLinesAreReadWhereTheyLie();
};

void LinesViewTest::mouseSelectsAndCopyGivesCrLfText_data() {
  QTest::addColumn<Gesture>("gesture");
  QTest::addColumn<Position>("from");
  QTest::addColumn<Position>("to");
  QTest::addColumn<QString>("copied");
  QTest::newRow("drag across two lines")
      << Gesture::Drag << Position{0, 6} << Position{1, 4} << QStringLiteral("one\r\nBeta");
  QTest::newRow("drag upwards") << Gesture::Drag << Position{1, 4} << Position{0, 6}
                                << QStringLiteral("one\r\nBeta");
  QTest::newRow("drag over all lines, Cyrillic included")
      << Gesture::Drag << Position{0, 0} << Position{2, 14}
      << QStringLiteral("Alpha one\r\nBeta two\r\nЁлка ._-x  end");
  QTest::newRow("drag within a line")
      << Gesture::Drag << Position{2, 5} << Position{2, 9} << QStringLiteral("._-x");
  QTest::newRow("shift+click extends from the press")
      << Gesture::ShiftClick << Position{0, 2} << Position{1, 2} << QStringLiteral("pha one\r\nBe");
  QTest::newRow("double-click takes the word of dots and dashes")
      << Gesture::DoubleClick << Position{2, 7} << Position{} << QStringLiteral("._-x");
  QTest::newRow("double-click on blanks takes the blanks")
      << Gesture::DoubleClick << Position{2, 9} << Position{} << QStringLiteral("  ");
}

void LinesViewTest::mouseSelectsAndCopyGivesCrLfText() {
  QFETCH(Gesture, gesture);
  QFETCH(Position, from);
  QFETCH(Position, to);
  QFETCH(QString, copied);
  LineList lines;
  lines.Append("Alpha one");
  lines.Append("Beta two");
  lines.Append("\xa8\xeb\xea\xe0 ._-x  end");  // Ёлка in code page 1251
  ShownView shown(lines);
  LinesView& view = *shown.view;
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  switch (gesture) {
    case Gesture::Drag:
      Drag(view, from, to);
      break;
    case Gesture::ShiftClick:
      Mouse(view, QEvent::MouseButtonPress, from);
      Mouse(view, QEvent::MouseButtonRelease, from);
      Mouse(view, QEvent::MouseButtonPress, to, Qt::ShiftModifier);
      Mouse(view, QEvent::MouseButtonRelease, to, Qt::ShiftModifier);
      break;
    case Gesture::DoubleClick:
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(from) + QPoint(2, 0));
      QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(from) + QPoint(2, 0));
      break;
  }
  QCOMPARE(view.selectedText(), copied);
  QTest::keySequence(&view, QKeySequence::Copy);
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);

  // A click without a drag selects nothing, and copying nothing leaves the
  // clipboard alone.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  Mouse(view, QEvent::MouseButtonPress, {1, 1});
  Mouse(view, QEvent::MouseButtonRelease, {1, 1});
  QVERIFY(!view.hasSelection());
  QTest::keySequence(&view, QKeySequence::Copy);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void LinesViewTest::selectionIsPaintedOverItsCharacters() {
  const LineList lines = ListOf({"Alpha one", "Beta two"});
  ShownView shown(lines);
  LinesView& view = *shown.view;
  const QColor highlight = view.palette().color(QPalette::Highlight);
  const auto highlighted = [&](const QImage& image, QPoint at) {
    return image.pixelColor(at) == highlight;
  };
  // Text starts where the first place of a line is.
  const QImage plain = Shot(view);
  const QPoint first = view.pointOf({0, 0});
  const QPoint second = view.pointOf({0, 1});
  QVERIFY(Inked(plain, QRect(first.x(), first.y() - 4, second.x() - first.x(), 8)));
  QVERIFY(!Inked(plain, QRect(first.x() - 3, first.y() - 4, 2, 8)));

  Drag(view, {0, 6}, {0, 9});  // "one"
  const QImage marked = Shot(view);
  const QPoint begin = view.pointOf({0, 6});
  const QPoint end = view.pointOf({0, 9});
  // Probed near the top of the line, above the letters.
  const QPoint up(0, -6);
  QVERIFY(highlighted(marked, begin + up + QPoint(1, 0)));
  QVERIFY(highlighted(marked, end + up - QPoint(1, 0)));
  QVERIFY(!highlighted(marked, begin + up - QPoint(1, 0)));
  QVERIFY(!highlighted(marked, end + up + QPoint(1, 0)));
  QVERIFY(!highlighted(marked, view.pointOf({1, 7}) + up));
}

void LinesViewTest::selectAllAndTheContextMenu() {
  const LineList lines = ListOf({"Alpha", "", "Gamma"});
  ShownView shown(lines);
  LinesView& view = *shown.view;
  const QString all = QStringLiteral("Alpha\r\n\r\nGamma");

  QTest::keySequence(&view, QKeySequence::SelectAll);
  QCOMPARE(view.selectedText(), all);
  QTest::keySequence(&view, QKeySequence::Copy);
  QCOMPARE(QGuiApplication::clipboard()->text(), all);

  view.clearSelection();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  std::unique_ptr<QMenu> menu(view.createContextMenu(nullptr));
  auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
  auto* selectAll = menu->findChild<QAction*>(QStringLiteral("select-all"));
  // In the window's language, Russian unless told otherwise.
  QCOMPARE(copy->text(), QStringLiteral("&Копировать"));
  QCOMPARE(selectAll->text(), QStringLiteral("Выделить &всё"));
  QVERIFY(!copy->isEnabled());
  QVERIFY(selectAll->isEnabled());
  selectAll->trigger();
  QCOMPARE(view.selectedText(), all);
  menu.reset(view.createContextMenu(nullptr));
  copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
  QVERIFY(copy->isEnabled());
  copy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), all);
}

void LinesViewTest::keysNeverEdit() {
  LineList lines = ListOf({"Alpha", "Beta"});
  const LineList before = lines;
  ShownView shown(lines);
  LinesView& view = *shown.view;
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  QTest::keySequence(&view, QKeySequence::SelectAll);
  QTest::keyClicks(&view, QStringLiteral("typed"));
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Return),
        QKeySequence(Qt::Key_Tab), QKeySequence(QKeySequence::Paste),
        QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Undo)}) {
    QTest::keySequence(&view, keys);
  }
  QVERIFY(lines == before);
  QCOMPARE(view.text(), QStringLiteral("Alpha\nBeta"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
}

void LinesViewTest::keysAndWheelScroll_data() {
  // Where each scroll bar goes from the middle of both ranges: -2 to its
  // minimum, -1 back, 0 stays, 1 on, 2 to its maximum.
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("vertical");
  QTest::addColumn<int>("horizontal");
  QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1 << 0;
  QTest::newRow("Up") << int(Qt::Key_Up) << 0 << -1 << 0;
  QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 0 << 1 << 0;
  QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 0 << -1 << 0;
  QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 0 << 1;
  QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0 << -1;
  QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0 << -2;
  QTest::newRow("End") << int(Qt::Key_End) << 0 << 0 << 2;
  QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << -2 << -2;
  QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 2 << 0;
  QTest::newRow("wheel down") << 0 << 0 << 1 << 0;
}

void LinesViewTest::keysAndWheelScroll() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, vertical);
  QFETCH(int, horizontal);
  LineList lines;
  for (int i = 0; i < 500; ++i) lines.Append("line " + std::to_string(i) + std::string(200, '_'));
  ShownView shown(lines);
  LinesView& view = *shown.view;
  QScrollBar* bars[] = {view.verticalScrollBar(), view.horizontalScrollBar()};
  int middle[2] = {};
  for (int i = 0; i < 2; ++i) {
    middle[i] = bars[i]->maximum() / 2;
    bars[i]->setValue(middle[i]);
  }

  if (key == 0) {
    const QPointF at(50, 50);
    QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
  } else {
    QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  }

  const int expected[2] = {vertical, horizontal};
  for (int i = 0; i < 2; ++i) {
    const int value = bars[i]->value();
    switch (expected[i]) {
      case -2:
        QCOMPARE(value, 0);
        break;
      case -1:
        QVERIFY(value < middle[i] && value > 0);
        break;
      case 0:
        QCOMPARE(value, middle[i]);
        break;
      case 1:
        QVERIFY(value > middle[i] && value < bars[i]->maximum());
        break;
      case 2:
        QCOMPARE(value, bars[i]->maximum());
        break;
    }
  }
}

void LinesViewTest::horizontalRangeReachesTheLongestLine() {
  // The longest line by characters, and a shorter one that a tab makes the
  // widest on screen.
  const LineList lines =
      ListOf({"short", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#", "\t\t\t\t\t\t#"});
  ShownView shown(lines);
  LinesView& view = *shown.view;
  QVERIFY(view.horizontalScrollBar()->isVisible());
  QVERIFY(view.verticalScrollBar()->isVisible());
  QVERIFY(view.horizontalScrollBar()->maximum() > 0);

  // Scrolled to the right end, the last character of each long line is in
  // sight, and nothing is painted beyond the widest.
  QTest::keyClick(&view, Qt::Key_End);
  const QImage image = Shot(view);
  for (size_t line : {size_t{1}, size_t{2}}) {
    const size_t last = lines.Get(line).size() - 1;
    const QPoint begin = view.pointOf({line, last});
    const QPoint end = view.pointOf({line, last + 1});
    QVERIFY2(begin.x() >= 0 && end.x() <= view.viewport()->width(),
             qPrintable(QString::number(line)));
    QVERIFY(Inked(image, QRect(begin.x(), begin.y() - 4, end.x() - begin.x(), 8)));
  }
  QVERIFY(view.viewport()->width() - view.pointOf({2, 7}).x() <= 2 * LinesView::Margin);
}

void LinesViewTest::refreshKeepsOrDropsSelectionAndPlace_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("selectionKept");
  QTest::addColumn<bool>("placeKept");
  QTest::newRow("nothing changed") << QStringLiteral("none") << true << true;
  QTest::newRow("a line rewritten") << QStringLiteral("rewrite") << false << true;
  QTest::newRow("a line added") << QStringLiteral("append") << false << false;
  QTest::newRow("emptied") << QStringLiteral("clear") << false << false;
}

void LinesViewTest::refreshKeepsOrDropsSelectionAndPlace() {
  QFETCH(QString, change);
  QFETCH(bool, selectionKept);
  QFETCH(bool, placeKept);
  LineList lines;
  for (int i = 0; i < 100; ++i) lines.Append("T Type" + std::to_string(i) + " X");
  ShownView shown(lines);
  LinesView& view = *shown.view;
  view.verticalScrollBar()->setValue(40);
  Drag(view, {41, 2}, {42, 6});
  const QString selected = view.selectedText();
  QCOMPARE(selected, QStringLiteral("Type41 X\r\nT Type"));

  if (change == QLatin1String("rewrite")) lines.Replace(70, "T Type70 Y");
  if (change == QLatin1String("append")) lines.Append("T Type100 X");
  if (change == QLatin1String("clear")) lines.Clear();
  view.refresh();

  QCOMPARE(view.selectedText(), selectionKept ? selected : QString());
  QCOMPARE(view.firstVisibleLine(), placeKept ? size_t{40} : size_t{0});
}

void LinesViewTest::aMillionLinesAreReadWhereTheyLie() {
  // Every line is short but the last, so its long tail shows which line is
  // painted.
  LineList lines;
  for (int i = 0; i < 999'999; ++i) lines.Append("a");
  lines.Append("a #################");
  ShownView shown(lines);
  LinesView& view = *shown.view;
  // Where the last line's tail lies; the same columns of the top row hold
  // nothing.
  const auto tail = [&] {
    const QPoint begin = view.pointOf({999'999, 2});
    const QPoint end = view.pointOf({999'999, 12});
    return QRect(begin.x(), begin.y() - 4, end.x() - begin.x(), 8);
  };
  const QRect top = tail().translated(0, view.pointOf({0, 0}).y() - tail().center().y());
  QVERIFY(top.width() > 0 && top.top() >= 0);
  QVERIFY(!Inked(Shot(view), top));

  QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
  QVERIFY(view.firstVisibleLine() > 999'900);
  const QRect bottom = tail();
  QVERIFY(bottom.bottom() < view.viewport()->height());
  QVERIFY(Inked(Shot(view), bottom));
  // The view paints the list itself, not a copy taken earlier.
  lines.Replace(999'999, "a");
  QVERIFY(!Inked(Shot(view), bottom));
}

QTEST_MAIN(LinesViewTest)
#include "lines_view_test.moc"
