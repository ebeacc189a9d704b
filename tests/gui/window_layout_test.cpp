// SPDX-License-Identifier: MIT
// How the window looks: the nesting, docking and sizes of its controls, their
// captions, hints, colours and fonts, the focus ring, and the button
// pictures.
#include <algorithm>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>

#include "core/window/form_layout.h"
#include "gui/dir_list.h"
#include "gui/focus_ring.h"
#include "gui/lines_view.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/form_oracle.h"

using tarnix::gui::testing::WindowFixture;

namespace {

// Holds the started window to exact numbers: rectangles, captions, colours, fonts and painted
// pixels. Each run of a test gets a fresh window on a temporary program folder with one turn
// folder in it, and the test reads the controls by object name. Layout checks compare widget
// geometry, which is relative to the parent, so expected rectangles of nested controls count from
// their parent's corner. The focus ring, the folder indents and the button pictures are rendered
// into images and probed pixel by pixel instead.
QRect Rect(const WindowFixture& window, const char* name) {
  const QWidget* widget = window.form->findChild<QWidget*>(QString::fromLatin1(name));
  if (widget == nullptr) qFatal("no control %s", name);
  return widget->geometry();
}

// The direct parent counts, so a container slipped in between child and parent changes the answer.
QString ParentName(const WindowFixture& window, const char* name) {
  return window.form->findChild<QWidget*>(QString::fromLatin1(name))->parentWidget()->objectName();
}

// Whether a pixel is clearly coloured rather than a shade of grey.
bool Coloured(QRgb pixel) {
  const int r = qRed(pixel);
  const int g = qGreen(pixel);
  const int b = qBlue(pixel);
  // The spread between the strongest and weakest channel measures colour: (200, 180, 150) spreads
  // 50 and passes as grey, (255, 200, 190) spreads 65 and is coloured. Pixels at half opacity or
  // less do not count.
  return qAlpha(pixel) > 128 && std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

int ColouredPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += Coloured(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// Uses the same opacity limit as Coloured(), so the coloured pixels of an image are a subset of
// those counted here.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
  }
  return count;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for its
// namesake, which then runs once per row, with init() before and cleanup() after each run.
class WindowLayoutTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();
  void windowIsCentredAtItsOuterSize();
  void controlsAreNestedAsLaidOut();
  void dockedControlsFollowTheWindow_data();
  void dockedControlsFollowTheWindow();
  void splittersResizeTheirNeighbours_data();
  void splittersResizeTheirNeighbours();
  void captionsAndHints_data();
  void captionsAndHints();
  void coloursAndFonts();
  void theFocusedControlShowsASolidRing();
  void listsAreReadOnlyUnwrappedWithBothScrollBars_data();
  void listsAreReadOnlyUnwrappedWithBothScrollBars();
  void folderListRows();
  void buttonPicturesAndTheirGreyedForm_data();
  void buttonPicturesAndTheirGreyedForm();

 private:
  // Set between init() and cleanup(), null outside them.
  std::unique_ptr<WindowFixture> window_;
};

void WindowLayoutTest::init() {
  window_ = std::make_unique<WindowFixture>();
  // Has to be on disk before start(), and folderListRows() relies on it: Orion7 is the program
  // folder's one subfolder there. If init() fails, the test itself is not run.
  window_->write(QStringLiteral("Orion7/012/Tarnix.ini"), "[ABOUT]\r\nItsMe=YesOfCouse\r\n");
  QVERIFY(window_->start());
}

// Members go in reverse order of declaration, so the form is destroyed before the services it was
// built with, and the temporary folder goes last.
void WindowLayoutTest::cleanup() { window_.reset(); }

void WindowLayoutTest::windowIsCentredAtItsOuterSize() {
  const QWidget& form = *window_->form;
  QCOMPARE(form.objectName(), QStringLiteral("Form1"));
  QCOMPARE(form.windowTitle(),
           QStringLiteral("ZETT. Переименовальщик типов кораблей (военная хитрость)"));
  // frameGeometry() includes the title bar and borders, so the size is the outer one and the
  // client area is smaller by the platform's frame.
  QCOMPARE(form.frameGeometry().size(), QSize(650, 397));
  const QPoint offCentre =
      form.frameGeometry().center() - form.screen()->availableGeometry().center();
  // Centres are whole pixels, so halving an odd remainder may leave one pixel of rounding.
  // manhattanLength() adds both axes: an offset of (1, 0) passes, (1, 1) does not.
  QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString::number(offCentre.x())));
  // Sizable: no fixed size.
  QVERIFY(form.minimumSize() != form.maximumSize());
}

void WindowLayoutTest::controlsAreNestedAsLaidOut() {
  for (const auto& [child, parent] : ::tarnix::testing::kFormNesting) {
    QCOMPARE(ParentName(*window_, child), QString::fromLatin1(parent));
  }
  // Buttons stand where they are placed, at their sizes.
  for (const auto& [name, left, top, width, height] : ::tarnix::testing::kButtonPlaces) {
    // Places are relative to the button's parent, whose name the loop above has checked.
    QCOMPARE(Rect(*window_, name), QRect(left, top, width, height));
  }
}

void WindowLayoutTest::dockedControlsFollowTheWindow_data() {
  QTest::addColumn<QSize>("client");
  // An empty size means no resize: this row checks the layout as start() left it.
  QTest::newRow("at the start") << QSize(0, 0);
  QTest::newRow("wider and higher") << QSize(900, 600);
  QTest::newRow("narrower") << QSize(600, 330);
}

void WindowLayoutTest::dockedControlsFollowTheWindow() {
  QFETCH(QSize, client);
  if (!client.isEmpty()) window_->form->resize(client);
  // Read back from the form instead of taken from the row, so the expectations still fit if a
  // minimum size held the resize back.
  const int w = window_->form->width();
  const int h = window_->form->height();
  const WindowFixture& window = *window_;

  // The window: folder area and splitter on top, the empty strip at the
  // bottom, the lists in the rest.
  QCOMPARE(Rect(window, "GroupBox3"), QRect(0, 0, w, 113));
  QCOMPARE(Rect(window, "Splitter1"), QRect(0, 113, w, 3));
  QCOMPARE(Rect(window, "Panel2"), QRect(0, h - 20, w, 20));
  // Panel3 takes what the docked controls leave: 113 + 3 = 116 above it and 20 below, 136 in all.
  // A client height of 600 gives it 464.
  QCOMPARE(Rect(window, "Panel3"), QRect(0, 116, w, h - 136));

  // Inside a group box the docked controls start below the caption's line
  // and keep off the two-pixel border.
  const int caption = window.control<QGroupBox>("GroupBox3")->fontMetrics().height() + 2;
  // The last 2 is the bottom border. With a font height of 13, caption is 15 and 96 pixels remain.
  const int folderHeight = 113 - caption - 2;
  QCOMPARE(Rect(window, "DirList"), QRect(2, caption, 223, folderHeight));
  // The columns join without gaps: 2 + 223 = 225 for the splitter, 225 + 3 = 228 for Panel6, whose
  // width of w - 230 leaves the two-pixel border free on the right.
  QCOMPARE(Rect(window, "Splitter2"), QRect(225, caption, 3, folderHeight));
  QCOMPARE(Rect(window, "Panel6"), QRect(228, caption, w - 230, folderHeight));
  // Inside the lowered bevels of Panel6.
  QCOMPARE(Rect(window, "LabelInfo"), QRect(2, folderHeight - 18, w - 234, 16));

  // Panel3 keeps its one-pixel bevel free.
  const int listsHeight = h - 136 - 2;
  QCOMPARE(Rect(window, "GroupBox2"), QRect(1, 1, 296, listsHeight));
  QCOMPARE(Rect(window, "Panel1"), QRect(297, 1, 48, listsHeight));
  // The fixed columns end at 1 + 296 + 48 = 345; the last one takes the rest but for the bevel
  // pixel on the right, so a width of 600 gives it 254.
  QCOMPARE(Rect(window, "GroupBox1"), QRect(345, 1, w - 346, listsHeight));
  const int boxHeight = listsHeight - caption - 2;
  // 292 is the group box's 296 less a two-pixel border on each side.
  QCOMPARE(Rect(window, "Panel4"), QRect(2, caption, 292, 29));
  QCOMPARE(Rect(window, "Memo1"), QRect(2, caption + 29, 292, boxHeight - 29));
  // Likewise w - 350 is GroupBox1's w - 346 less its two borders. Memo2 takes the height left
  // under this 26-pixel panel.
  QCOMPARE(Rect(window, "Panel5"), QRect(2, caption, w - 350, 26));
  QCOMPARE(Rect(window, "Memo2"), QRect(2, caption + 26, w - 350, boxHeight - 26));
}

void WindowLayoutTest::splittersResizeTheirNeighbours_data() {
  QTest::addColumn<QString>("splitter");
  QTest::addColumn<QString>("docked");
  QTest::addColumn<QString>("rest");
  QTest::addColumn<int>("drag");
  QTest::addColumn<int>("expected");  // the docked control's width or height afterwards

  // DirList starts 223 wide, and 223 + 50 = 273.
  QTest::newRow("Splitter2 wider") << "Splitter2"
                                   << "DirList"
                                   << "Panel6" << 50 << 273;
  // 223 - 500 would be negative, so the drag stops at the minimum of 30.
  QTest::newRow("Splitter2 narrower, down to the minimum") << "Splitter2"
                                                           << "DirList"
                                                           << "Panel6" << -500 << 30;
  QTest::newRow("Splitter1 higher") << "Splitter1"
                                    << "GroupBox3"
                                    << "Panel3" << 40 << 153;
  // 113 - 100 = 13 lies below the minimum, so 30 is expected here too.
  QTest::newRow("Splitter1 lower, down to the minimum") << "Splitter1"
                                                        << "GroupBox3"
                                                        << "Panel3" << -100 << 30;
}

void WindowLayoutTest::splittersResizeTheirNeighbours() {
  QFETCH(QString, splitter);
  QFETCH(QString, docked);
  QFETCH(QString, rest);
  QFETCH(int, drag);
  QFETCH(int, expected);
  auto* bar = window_->form->findChild<QWidget*>(splitter);
  auto* neighbour = window_->form->findChild<QWidget*>(docked);
  auto* other = window_->form->findChild<QWidget*>(rest);
  // A bar three pixels wide stands between left and right neighbours, so widths change; Splitter1
  // is three pixels high and spans the window, so there heights change.
  const bool upright = bar->width() == 3;
  const auto extent = [upright](const QWidget* widget) {
    return upright ? widget->width() : widget->height();
  };
  // Taken before the drag, to show afterwards that one side gains exactly what the other loses.
  const int together = extent(neighbour) + extent(other);
  const QPoint from = bar->rect().center();
  const QPoint to = from + (upright ? QPoint(drag, 0) : QPoint(0, drag));

  QTest::mousePress(bar, Qt::LeftButton, {}, from);
  // The event reports the left button as held but not as its cause, as moves during a drag do.
  // sendEvent() returns after delivery, so the move is handled before the release.
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, to);

  QCOMPARE(extent(neighbour), expected);
  // This holds at the minimum as well: the drag of -500 takes 193 pixels from DirList, and Panel6
  // must gain the same 193.
  QCOMPARE(extent(neighbour) + extent(other), together);
}

void WindowLayoutTest::captionsAndHints_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("hint");

  // A button's tooltip: its hint, then its shortcut.
  QTest::newRow("BitBtn5") << "BitBtn5" << QStringLiteral("Прочитать")
                           << QStringLiteral(
                                  "Прочитать инфу по заданной партии за заданный ход\n"
                                  "Клавиши: F5");
  QTest::newRow("BitBtn6") << "BitBtn6" << QStringLiteral("\"Домой\"")
                           << QStringLiteral("Вернуться в каталог программы\nКлавиши: Ctrl+H");
  // An empty caption is an expectation of its own: the button shows its picture without text.
  QTest::newRow("BitBtn1")
      << "BitBtn1" << QString()
      << QStringLiteral(
             "Прочитать исходные типы кораблей из отчета или текстового файла\n"
             "Клавиши: Ctrl+O");
  QTest::newRow("BitBtn3") << "BitBtn3" << QStringLiteral("-->")
                           << QStringLiteral("Сгенерировать случайные имена\nКлавиши: Ctrl+G");
  QTest::newRow("BitBtn4") << "BitBtn4" << QStringLiteral("<--")
                           << QStringLiteral("Вернуть исходные имена\nКлавиши: Ctrl+R");
  QTest::newRow("BitBtn2") << "BitBtn2" << QString()
                           << QStringLiteral("Копировать в Clipboard\nКлавиши: Ctrl+Shift+C");
  // The caption is compared whole, with its trailing colon and spaces. A group box has no tooltip,
  // hence the empty hint.
  QTest::newRow("GroupBox3") << "GroupBox3" << QStringLiteral("Игра-Ход (выбрать) : ") << QString();
  QTest::newRow("GroupBox2") << "GroupBox2" << QStringLiteral("Исходные типы кораблей : ")
                             << QString();
  QTest::newRow("GroupBox1") << "GroupBox1" << QStringLiteral("В приказ : ") << QString();
}

void WindowLayoutTest::captionsAndHints() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QString, hint);
  QWidget* control = window_->form->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QCOMPARE(button->text(), caption);
  } else {
    // Rows name buttons and group boxes. Another kind of control would need a branch of its own,
    // since this cast would give null for it.
    QCOMPARE(qobject_cast<QGroupBox*>(control)->title(), caption);
  }
  QCOMPARE(control->toolTip(), hint);
}

// The control with the focus shows a solid ring of the layout's colour
// along the inside of its area (a button's inside its bevel); the others
// show none.
void WindowLayoutTest::theFocusedControlShowsASolidRing() {
  const WindowFixture& window = *window_;
  window.form->activateWindow();
  // hasFocus() is true only in the active window, so the checks below have to wait for activation.
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  const QColor ring = QColor::fromRgb(tarnix::FocusRingColour);
  const char* const focusable[] = {"DirList", "BitBtn5", "BitBtn6", "BitBtn1", "Memo1",
                                   "BitBtn3", "BitBtn4", "BitBtn2", "Memo2"};
  // The middle of each side of the ring, as painted.
  const auto sides = [](QWidget* control) {
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(control);
    // A scrolling control paints its contents, ring included, on its viewport, where the ring lies
    // at the very edge. A button's ring is RingInset pixels further in.
    QWidget* painted = scrolled != nullptr ? scrolled->viewport() : control;
    const QImage image = painted->grab().toImage();
    const int inset = scrolled != nullptr ? 0 : tarnix::gui::RingedButton::RingInset;
    const int w = image.width(), h = image.height();
    // Left, top, right, bottom. An image of 100 by 50 with no inset is probed at (0, 25), (50, 0),
    // (99, 25) and (50, 49).
    return QList<QColor>{image.pixelColor(inset, h / 2), image.pixelColor(w / 2, inset),
                         image.pixelColor(w - 1 - inset, h / 2),
                         image.pixelColor(w / 2, h - 1 - inset)};
  };
  for (const char* name : focusable) {
    QWidget* control = window.control<QWidget>(name);
    control->setFocus(Qt::TabFocusReason);
    // A control that refused the focus is reported here by name, before its missing ring would be.
    QVERIFY2(control->hasFocus(), name);
    for (const QColor& side : sides(control)) QVERIFY2(side == ring, name);
    // Going through the others after each change also catches a ring left behind on the control
    // that has just lost the focus.
    for (const char* other : focusable) {
      if (other == name) continue;
      for (const QColor& side : sides(window.control<QWidget>(other))) {
        QVERIFY2(side != ring, other);
      }
    }
  }
}

void WindowLayoutTest::coloursAndFonts() {
  const QColor silver(0xC0, 0xC0, 0xC0);
  const QColor navy(0x00, 0x00, 0x80);
  const WindowFixture& window = *window_;
  for (const char* list : {"DirList", "Memo1", "Memo2"}) {
    QCOMPARE(window.form->findChild<QWidget*>(list)->palette().color(QPalette::Base), silver);
  }
  for (const char* bar : {"Splitter1", "Splitter2"}) {
    const QWidget* splitter = window.form->findChild<QWidget*>(bar);
    // A plain child widget fills itself with its Window colour only when this is set; the palette
    // entry alone would not show that the colour is painted.
    QVERIFY(splitter->autoFillBackground());
    QCOMPARE(splitter->palette().color(QPalette::Window), navy);
  }
  const auto* info = window.control<QLabel>("LabelInfo");
  QVERIFY(info->autoFillBackground());
  QCOMPARE(info->palette().color(QPalette::Window), QColor(0x00, 0x00, 0xFF));
  QCOMPARE(info->palette().color(QPalette::WindowText), QColor(0x00, 0xFF, 0xFF));
  QVERIFY(info->font().bold());
  // pixelSize() is -1 for a font set in points, so this also checks the unit. The pointSize()
  // checks below do the same the other way round, as that is -1 for a font set in pixels.
  QCOMPARE(info->font().pixelSize(), 13);
  QCOMPARE(info->text(), QString());

  QCOMPARE(window.form->font().pointSize(), 8);
  QCOMPARE(window.control<QPushButton>("BitBtn5")->font().pointSize(), 8);
  for (const char* memo : {"Memo1", "Memo2"}) {
    const QFont font = window.control<tarnix::gui::LinesView>(memo)->font();
    QCOMPARE(font.pointSize(), 8);
    // QFont holds the font asked for, QFontInfo the one the system found for it. The family check
    // below needs the latter.
    const QFontInfo shown(font);
    // Fixed pitch, Cyrillic included, so that the names line up in columns.
    const QFontMetrics metrics(font);
    // Wide, narrow, Cyrillic and punctuation characters are all measured against "i", which is
    // among the narrowest letters of a proportional font.
    for (const QChar c : QStringLiteral("W.Жы_-")) {
      QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('i')));
    }
    // Equal widths alone could come from glyphs borrowed from another family, so the family itself
    // has to cover Cyrillic.
    QVERIFY2(QFontDatabase::writingSystems(shown.family()).contains(QFontDatabase::Cyrillic),
             qPrintable(shown.family()));
  }
}

void WindowLayoutTest::listsAreReadOnlyUnwrappedWithBothScrollBars_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("Memo1") << "Memo1";
  QTest::newRow("Memo2") << "Memo2";
}

void WindowLayoutTest::listsAreReadOnlyUnwrappedWithBothScrollBars() {
  QFETCH(QString, name);
  // Both lists hold a line far wider than their boxes.
  const QByteArray wide = "T " + QByteArray(300, 'W') + " end";
  // A window of its own, since the one from init() has already started and these files have to be
  // there before start-up.
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Short\r\n" + wide + "\r\nLast\r\n");
  // The same contents as ts0.dat, so one expected list serves both rows of the table.
  window.write(QStringLiteral("ts1.dat"), "Short\r\n" + wide + "\r\nLast\r\n");
  QVERIFY(window.start());
  auto* memo = window.form->findChild<tarnix::gui::LinesView*>(name);
  // The line end after "Last" adds no fourth line, and the line ends themselves are not part of
  // the shown text.
  const QStringList shown{QStringLiteral("Short"), QString::fromLatin1(wide),
                          QStringLiteral("Last")};
  QCOMPARE(window.lines(qPrintable(name)), shown);
  QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(memo->horizontalScrollBar()->isVisible());
  QVERIFY(memo->verticalScrollBar()->isVisible());
  // Not wrapped: the wide line stays one line, reached by scrolling sideways
  // to its end.
  const QFontMetrics metrics(memo->font());
  // The bar's maximum plus the visible width is how far the contents reach. If the 306 characters
  // are 7 pixels each, the line is 2142 wide, and a viewport of 280 needs a maximum of at least
  // 1862.
  QVERIFY(memo->horizontalScrollBar()->maximum() + memo->viewport()->width() >=
          metrics.horizontalAdvance(QString::fromLatin1(wide)));
  // Typing, deleting, pasting and cutting change nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("typed"));
  // The order matters at the end: SelectAll comes just before Cut, so the cut has the whole text
  // to take. Paste finds the clipboard filled above.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Return),
        QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::SelectAll),
        QKeySequence(QKeySequence::Cut)}) {
    QTest::keySequence(memo, keys);
  }
  QCOMPARE(window.lines(qPrintable(name)), shown);
}

void WindowLayoutTest::folderListRows() {
  auto* list = window_->control<tarnix::gui::DirList>("DirList");
  // A folder above, the program folder and Orion7 make three rows; the indent step below is
  // measured between the first two.
  QVERIFY(list->count() >= 3);
  for (int row = 0; row < list->count(); ++row) {
    QCOMPARE(list->visualItemRect(list->item(row)).height(), 16);
    QVERIFY(!list->item(row)->icon().isNull());
  }
  const int current = list->currentRow();
  const int last = list->count() - 1;
  QCOMPARE(list->item(last)->text(), QStringLiteral("Orion7"));
  // With a single subfolder, which init() wrote, the current folder is the row just above the
  // last.
  QCOMPARE(current, last - 1);
  // Rows wider than the list reach past its right edge; only up and down count.
  const auto inView = [&](int row) {
    const QRect at = list->visualItemRect(list->item(row));
    // Positions are relative to the viewport, so a row scrolled off above has a negative top.
    // bottom() is the row's last pixel: a 16-pixel row at 84 ends at 99 and just fits a height of
    // 100.
    return at.top() >= 0 && at.bottom() < list->viewport()->height();
  };
  QVERIFY(inView(current));

  // Every row is indented one step more than the one above it, down to the
  // current folder; its subfolders share one level below it. Each row is
  // painted on its own, unhighlighted, by the list's own painter, so that rows
  // scrolled out of view above a deep folder count too.
  const auto textLeft = [&](int row) {
    const QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem option;
    // Takes over the viewport's palette, font and state. The selected flag is not among them, so
    // the current row is painted without its highlight too.
    option.initFrom(list->viewport());
    option.widget = list;
    option.decorationSize = list->iconSize();
    // Placing the row at the origin in its own hinted size makes the measured column independent
    // of scrolling.
    option.rect = QRect(QPoint(0, 0), list->itemDelegate()->sizeHint(option, index));
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    list->itemDelegate()->paint(&painter, option, index);
    // The first column with a dark pixel: the folder picture's outline.
    for (int x = 0; x < image.width(); ++x) {
      // Scanning column by column from the left makes the first hit the smallest x. The limit 0x90
      // is 144, so white (255) and the list's silver (192) do not count.
      for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) < 0x90) return x;
      }
    }
    // Nothing dark was painted at all. The check on rootLeft turns this into a failure.
    return -1;
  };
  const int rootLeft = textLeft(0);
  const int step = textLeft(1) - rootLeft;
  QVERIFY(rootLeft >= 0);
  QVERIFY(step > 0);
  for (int row = 2; row <= last; ++row) {
    // With the current folder at row 3, rows 2, 3 and 4 sit 2, 3 and 4 steps in; a second
    // subfolder at row 5 would stay at 4 because of the min().
    QCOMPARE(textLeft(row) - rootLeft, std::min(row, current + 1) * step);
  }

  // However many rows lie above the current folder, its row is scrolled into
  // view, and each level is one step further in.
  std::vector<tarnix::FolderRow> deep;
  // Gives about three times as many rows as fit: with 16-pixel rows and a viewport of 96 pixels, 3
  // * 96 / 16 = 18 rows where 6 are visible.
  for (int depth = 0; depth < 3 * list->viewport()->height() / tarnix::FolderRowHeight96; ++depth) {
    deep.push_back({"/deep/", "deep", depth, true, false});
  }
  deep.back().current = true;
  // Starts from the top, so that a scroll position left from before cannot bring the last row into
  // view by chance.
  list->scrollToTop();
  list->setRows(deep, true);
  QVERIFY(inView(list->count() - 1));
  // Depth equals the row number here, and rootLeft and step come from the first list, so a deep
  // list must keep the same indent per level.
  for (int row = 0; row < list->count(); ++row) QCOMPARE(textLeft(row) - rootLeft, row * step);
}

void WindowLayoutTest::buttonPicturesAndTheirGreyedForm_data() {
  QTest::addColumn<QString>("name");
  for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void WindowLayoutTest::buttonPicturesAndTheirGreyedForm() {
  QFETCH(QString, name);
  auto* button = window_->form->findChild<QPushButton*>(name);
  QCOMPARE(button->iconSize(), QSize(16, 16));
  const QIcon icon = button->icon();
  // The ratio is given explicitly, so the result does not depend on the screen the test runs on.
  const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
  const QImage greyed = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
  const QImage sharp = icon.pixmap(QSize(16, 16), 2.0, QIcon::Normal).toImage();
  QCOMPARE(normal.size(), QSize(16, 16));
  // 16 * 2 = 32 device pixels. An icon holding just a 16-pixel bitmap would not be scaled up by Qt
  // and would fail here.
  QCOMPARE(sharp.size(), QSize(32, 32));
  QVERIFY(OpaquePixels(normal) > 40);
  QVERIFY(ColouredPixels(normal) > 10);
  // Of 256 pixels, more than 40 must be solid. Without this an empty picture would pass the check
  // for no colour below.
  QVERIFY(OpaquePixels(greyed) > 40);
  QCOMPARE(ColouredPixels(greyed), 0);
}

// Supplies main() for this test class. As the Q_OBJECT class is defined in a source file, its moc
// output has to be included after it.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
