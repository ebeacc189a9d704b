// SPDX-License-Identifier: MIT
// The list view on its own: the scenarios of every front end
// (tests/support/list_view_scenarios.h) replayed through Qt's events on the
// real widget, and what is Qt's own: the painting, the keys that would edit
// and the menu's actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/window/form_layout.h"
#include "gui/lines_view.h"
#include "gui/tform1.h"
#include "tests/support/expectations.h"
#include "tests/support/list_view_scenarios.h"

namespace tarnix::gui {
namespace {

using ::tarnix::testing::ListOf;

// Whether any pixel of a part of the view is clearly darker than the silver
// background, i.e. whether text is painted there.
bool Inked(const QImage& image, const QRect& part) {
  // right() and bottom() of a QRect are the last pixels inside it, hence <= in both loops. The
  // part has to lie within the image.
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) {
      // The silver C0C0C0 has a gray value of 0xC0, twice the limit of 0x60, so the faint edge
      // pixels of smoothed letters do not count as ink.
      if (qGray(image.pixel(x, y)) < 0x60) return true;
    }
  }
  return false;
}

// Renders the viewport alone, without the scroll bars, so a point from pointOf can be used in the
// image as it is.
QImage Shot(LinesView& view) {
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  view.viewport()->render(&image);
  return image;
}

// A view of 300 x 200 pixels on silver, shown, with the focus.
std::unique_ptr<LinesView> Shown(const LineList& lines, Language language = Language::Russian) {
  auto view = std::make_unique<LinesView>(nullptr, language);
  view->setFont(listFont());
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
  view->setPalette(palette);
  // The view gets the list's address and reads it again at each painting, so the list has to
  // outlive the view. Callers declare the list first for that reason.
  view->setLines(&lines);
  view->resize(300, 200);
  view->show();
  // ADD_FAILURE records the failure and goes on: GoogleTest's ASSERT macros return without a value
  // and so cannot stand in a function that returns one.
  if (!QTest::qWaitForWindowExposed(view.get())) ADD_FAILURE() << "the view was not shown";
  view->setFocus();
  return view;
}

QPoint AsQt(ListPoint point) { return {point.x, point.y}; }

// Turns the scenarios' neutral steps into Qt events and reads the outcome back from the widget and
// its scroll bars. Show has to come first, since view_ is null until then and the calls on the
// view dereference it. Points are in the viewport's coordinates, both going in and coming out.
class QtListDriver final : public testing::ListViewDriver {
 public:
  void Show(const LineList& lines, Language language) override { view_ = Shown(lines, language); }
  void Refresh() override { view_->refresh(); }
  void Press(ListPoint at, bool shift) override {
    Mouse(QEvent::MouseButtonPress, at, shift ? Qt::ShiftModifier : Qt::NoModifier);
  }
  void Move(ListPoint at) override { Mouse(QEvent::MouseMove, at); }
  void Release(ListPoint at) override { Mouse(QEvent::MouseButtonRelease, at); }
  void DoubleClick(ListPoint at) override {
    // A plain click at the same place goes first, as with a user's hand, so the view has dealt
    // with a single click when the double one arrives.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, AsQt(at));
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, AsQt(at));
  }
  void Key(ListKey key, bool control) override {
    // Indexed by the number of the ListKey, so the order here must follow that of the enum. Copy
    // and SelectAll have no entry and must return before the lookup.
    static constexpr Qt::Key keys[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                       Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Home,     Qt::Key_End};
    // Sent as standard sequences, so the platform decides on the keys, such as Ctrl+C on Linux and
    // Command+C on macOS. The control flag plays no part here.
    if (key == ListKey::Copy || key == ListKey::SelectAll) {
      QTest::keySequence(view_.get(),
                         key == ListKey::Copy ? QKeySequence::Copy : QKeySequence::SelectAll);
      return;
    }
    QTest::keyClick(view_.get(), keys[static_cast<int>(key)],
                    control ? Qt::ControlModifier : Qt::NoModifier);
  }
  void Wheel(int delta) override {
    const QPointF at(50, 50);
    // delta goes in as the angle, in eighths of a degree: 120 is one notch of a common wheel, and
    // a positive value turns away from the user. The pixel delta stays empty, so the view has only
    // the angle to scroll by.
    QWheelEvent wheel(at, view_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_->viewport(), &wheel);
  }
  int WheelLines() override { return QApplication::wheelScrollLines(); }
  std::vector<std::pair<std::string, bool>> Menu() override {
    std::vector<std::pair<std::string, bool>> items;
    // The menu is made without a parent, so nothing else would delete it.
    const std::unique_ptr<QMenu> menu(view_->createContextMenu(nullptr));
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator())
        items.emplace_back(action->text().toStdString(), action->isEnabled());
    }
    return items;
  }
  void Choose(ListCommand command) override {
    const std::unique_ptr<QMenu> menu(view_->createContextMenu(nullptr));
    const QString name = command == ListCommand::Copy ? "edit-copy" : "select-all";
    // Runs the action without opening the menu. Qt ignores the trigger of a disabled action.
    menu->findChild<QAction*>(name)->trigger();
  }
  void ClearSelection() override { view_->clearSelection(); }
  bool WaitForTop(size_t top) override {
    // qWaitFor handles events while it waits, so the view's timers can run, and it gives false
    // when its time is up.
    return QTest::qWaitFor([&] { return view_->model().Top() >= top; });
  }
  std::string Selected() override { return view_->selectedText().toStdString(); }
  bool HasSelection() override { return view_->hasSelection(); }
  size_t Top() override {
    // The top row is known to both the model and the scroll bar. Each question about it also
    // checks that the two agree, so a scenario notices when they drift apart.
    EXPECT_EQ(view_->verticalScrollBar()->value(), static_cast<int>(view_->model().Top()));
    return static_cast<size_t>(view_->verticalScrollBar()->value());
  }
  int Offset() override { return view_->horizontalScrollBar()->value(); }
  testing::ListGeometry Geometry() override {
    const QScrollBar* vertical = view_->verticalScrollBar();
    const QScrollBar* horizontal = view_->horizontalScrollBar();
    const QWidget* area = view_->viewport();
    // The fifth value, the width of the content, is worked out backwards: the range ends where the
    // content's right edge meets the viewport's. Content of 500 pixels in a viewport of 280 gives
    // a maximum of 220, and 220 + 280 is 500 again. If everything fits, the maximum is 0 and the
    // result is the viewport's own width.
    return {vertical->pageStep(),
            horizontal->singleStep(),
            static_cast<size_t>(vertical->maximum()),
            horizontal->maximum(),
            horizontal->maximum() + area->width(),
            tarnix::ListMargin96,
            QFontMetricsF(view_->font()).horizontalAdvance(QLatin1Char('M')),
            area->width(),
            area->height()};
  }
  ListPoint PointOf(TextPlace place) override {
    const QPoint point = view_->pointOf(place);
    return {point.x(), point.y()};
  }
  TextPlace PlaceAt(ListPoint point) override { return view_->positionAt(AsQt(point)); }
  std::optional<std::string> Clipboard() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No text gives nullopt and not an empty string, so a scenario can tell the two apart.
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
  }
  void SetClipboard(const std::string& text) override {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }

 private:
  void Mouse(QEvent::Type type, ListPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = view_->viewport();
    const QPointF point = AsQt(at);
    // Qt reports the buttons held after the event, so a press already includes the left button and
    // a release no longer does. A move keeps it held, which makes every move sent here a drag.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The button that caused the event: a move has none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, target->mapToGlobal(point), button, held, modifiers);
    // sendEvent delivers at once, so the view has handled the event when this returns and a
    // scenario can check straight away.
    QApplication::sendEvent(target, &event);
  }

  std::unique_ptr<LinesView> view_;
};

class ListScenarioTest : public ::testing::TestWithParam<testing::ListScenario> {};

TEST_P(ListScenarioTest, InTheQtWidget) {
  QtListDriver driver;
  GetParam().run(driver);
}

// The scenario's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Qt, ListScenarioTest, ::testing::ValuesIn(testing::ListScenarios()),
                         [](const auto& scenario) { return scenario.param.name; });

TEST(LinesViewTest, TheSelectionIsPaintedOverItsCharacters) {
  const LineList lines = ListOf({"Alpha one", "Beta two"});
  const auto view = Shown(lines);
  const QColor highlight = view->palette().color(QPalette::Highlight);
  const auto highlighted = [&](const QImage& image, QPoint at) {
    return image.pixelColor(at) == highlight;
  };
  // Text starts where the first place of a line is: the margin before it
  // is blank between the focus ring and the text.
  const QImage plain = Shot(*view);
  const QPoint first = view->pointOf({0, 0});
  const QPoint second = view->pointOf({0, 1});
  // Exactly as wide as the first character: from the place before it to the place after it, in a
  // band of 8 pixels around the height that pointOf gives.
  EXPECT_TRUE(Inked(plain, QRect(first.x(), first.y() - 4, second.x() - first.x(), 8)));
  EXPECT_FALSE(
      Inked(plain, QRect(tarnix::FocusRing96, first.y() - 4, first.x() - tarnix::FocusRing96, 8)));

  // In "Alpha one" the letters of "one" are characters 6, 7 and 8. Places lie between characters,
  // so the drag runs from 6 to 9.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->pointOf({0, 6}));
  QTest::mouseMove(view->viewport(), view->pointOf({0, 9}));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->pointOf({0, 9}));
  ASSERT_EQ(view->selectedText(), QStringLiteral("one"));
  const QImage marked = Shot(*view);
  const QPoint begin = view->pointOf({0, 6});
  const QPoint end = view->pointOf({0, 9});
  // Probed near the top of the line, above the letters.
  const QPoint up(0, -6);
  // One pixel inside and one pixel outside both ends are probed, so a highlight shifted by even a
  // few pixels is noticed. The last probe is in the unselected line below.
  EXPECT_TRUE(highlighted(marked, begin + up + QPoint(1, 0)));
  EXPECT_TRUE(highlighted(marked, end + up - QPoint(1, 0)));
  EXPECT_FALSE(highlighted(marked, begin + up - QPoint(1, 0)));
  EXPECT_FALSE(highlighted(marked, end + up + QPoint(1, 0)));
  EXPECT_FALSE(highlighted(marked, view->pointOf({1, 7}) + up));
}

// Scrolled to the right end, the last character of each long line is
// painted, the tab-widened one too.
TEST(LinesViewTest, TheWidestLinesArePaintedToTheirEnds) {
  const LineList lines =
      ListOf({"short", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#", "\t\t\t\t\t\t#"});
  const auto view = Shown(lines);
  // Both bars are expected, although three lines leave nothing to scroll down to.
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(view->verticalScrollBar()->isVisible());
  // End without Control goes to the right end, and with Control to the last line.
  QTest::keyClick(view.get(), Qt::Key_End);
  const QImage image = Shot(*view);
  for (size_t line : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(line);
    // The line of six tabs and a # has a size of 7, so last is 6 and the # is painted between the
    // places 6 and 7.
    const size_t last = lines.Get(line).size() - 1;
    const QPoint begin = view->pointOf({line, last});
    const QPoint end = view->pointOf({line, last + 1});
    EXPECT_TRUE(Inked(image, QRect(begin.x(), begin.y() - 4, end.x() - begin.x(), 8)));
  }
}

TEST(LinesViewTest, KeysNeverEdit) {
  LineList lines = ListOf({"Alpha", "Beta"});
  const LineList before = lines;
  const auto view = Shown(lines);
  // A marker for both directions: a paste would bring this word into the list, and a cut or copy
  // would replace it on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  // With everything selected, a key that did edit would replace or delete the whole list, which
  // the checks below could not miss.
  QTest::keySequence(view.get(), QKeySequence::SelectAll);
  QTest::keyClicks(view.get(), QStringLiteral("typed"));
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Return),
        QKeySequence(Qt::Key_Tab), QKeySequence(QKeySequence::Paste),
        QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Undo)}) {
    QTest::keySequence(view.get(), keys);
  }
  EXPECT_TRUE(lines == before);
  EXPECT_EQ(view->text(), QStringLiteral("Alpha\nBeta"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
}

// The menu's actions carry the platform's own keys and names tests and
// tools find them by.
TEST(LinesViewTest, TheMenuHasThePlatformsKeys) {
  const LineList lines = ListOf({"Alpha"});
  const auto view = Shown(lines, Language::English);
  const std::unique_ptr<QMenu> menu(view->createContextMenu(nullptr));
  const auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
  const auto* selectAll = menu->findChild<QAction*>(QStringLiteral("select-all"));
  // Stops the test here, since the lines below dereference both pointers.
  ASSERT_TRUE(copy != nullptr && selectAll != nullptr);
  EXPECT_EQ(copy->text(), QStringLiteral("&Copy"));
  EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(selectAll->shortcut(), QKeySequence(QKeySequence::SelectAll));
  EXPECT_EQ(menu->actions().size(), 3) << "with a separator between them";
}

// The view paints the list itself, where it lies, not a copy taken earlier.
TEST(LinesViewTest, AMillionLinesArePaintedFromTheListItself) {
  // Every line is short but the last, so its long tail shows which line is
  // painted.
  LineList lines;
  // Fills the indexes 0 to 999,998, so the line appended next has the index 999,999.
  for (int i = 0; i < 999'999; ++i) lines.Append("a");
  lines.Append("a #################");
  const auto view = Shown(lines);
  // Where the last line's tail lies; the same columns of the top row hold
  // nothing.
  const auto tail = [&] {
    // Place 2 is behind the "a" and the space, so the strip covers the first ten # signs.
    const QPoint begin = view->pointOf({999'999, 2});
    const QPoint end = view->pointOf({999'999, 12});
    return QRect(begin.x(), begin.y() - 4, end.x() - begin.x(), 8);
  };
  const QRect top = tail().translated(0, view->pointOf({0, 0}).y() - tail().center().y());
  EXPECT_TRUE(top.width() > 0 && top.top() >= 0);
  EXPECT_FALSE(Inked(Shot(*view), top));

  QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
  // Asked again, because scrolling has changed where the last line lies.
  const QRect bottom = tail();
  EXPECT_LT(bottom.bottom(), view->viewport()->height());
  EXPECT_TRUE(Inked(Shot(*view), bottom));
  // The view is not told of the change. The next Shot paints anew, and the tail can only be gone
  // if the painting reads the list itself.
  lines.Replace(999'999, "a");
  EXPECT_FALSE(Inked(Shot(*view), bottom));
}

}  // namespace
}  // namespace tarnix::gui
