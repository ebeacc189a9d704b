// SPDX-License-Identifier: MIT
#include "gui/lines_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/window/form_layout.h"
#include "gui/accessibility.h"
#include "gui/codepage.h"
#include "gui/focus_ring.h"

namespace tarnix::gui {
namespace {

// Shows the model's lines in a scroll area and turns Qt's events into calls on the model. The
// handlers for keys, mouse, wheel, timer and scroll bars pass their input to model_, and apply
// carries out the ListEffect that comes back: scroll bars, repaint, clipboard, timer and
// announcement. Painting runs the other way: paintEvent asks the model for a plan of the exposed
// strip and draws its rows and marks. The model knows the font and viewport only through measure,
// which therefore runs again when either changes.
ListPoint pointIn(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {at.x(), at.y()};
}

// The key of the model that a key press is; none for a key that does
// nothing here (the text cannot be changed).
std::optional<ListKey> listKey(const QKeyEvent& event) {
  static constexpr std::pair<int, ListKey> keys[] = {
      {Qt::Key_Up, ListKey::Up},         {Qt::Key_Down, ListKey::Down},
      {Qt::Key_PageUp, ListKey::PageUp}, {Qt::Key_PageDown, ListKey::PageDown},
      {Qt::Key_Left, ListKey::Left},     {Qt::Key_Right, ListKey::Right},
      {Qt::Key_Home, ListKey::Home},     {Qt::Key_End, ListKey::End}};
  // These follow the platform's key bindings and are tested before the table, which compares the
  // bare key and ignores modifiers.
  if (event.matches(QKeySequence::Copy)) return ListKey::Copy;
  if (event.matches(QKeySequence::SelectAll)) return ListKey::SelectAll;
  for (const auto& [key, listed] : keys) {
    if (event.key() == key) return listed;
  }
  return std::nullopt;
}

}  // namespace

LinesView::LinesView(QWidget* parent, Language language) : Ringed(parent), language_(language) {
  // The frame of a text box.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  viewport()->setCursor(Qt::IBeamCursor);
  measure();
  // Gives the bars their first ranges even when the effect of measure does not ask for it.
  updateScrollBars();
}

void LinesView::apply(const ListEffect& effect) {
  if (effect.scrollBars) updateScrollBars();
  // A change of the bars repaints as well, since a new position shows other text.
  if (effect.repaint || effect.scrollBars) viewport()->update();
  if (effect.copy) QGuiApplication::clipboard()->setText(selectedText());
  // Any other value leaves the timer as it is, running or not.
  if (effect.autoScroll == ListEffect::Timer::Start) {
    autoScroll_.start(AutoScrollMilliseconds, this);
  } else if (effect.autoScroll == ListEffect::Timer::Stop) {
    autoScroll_.stop();
  }
  // Comes last, so that whoever reads the view in answer finds the bars already up to date.
  if (effect.lines || effect.selection) announceLinesChanged(*this, effect.lines, effect.selection);
}

void LinesView::measure() {
  const QFontMetrics metrics(font());
  ascent_ = metrics.ascent();
  // One letter's width stands for every cell. It stays fractional because rounding adds up: 7.4
  // taken as 7 is 32 pixels off after 80 cells.
  const double cell = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M'));
  // Qt's pixels are independent of the device: 96 to the inch.
  apply(model_.SetMetrics(
      {cell, metrics.lineSpacing(), viewport()->width(), viewport()->height(), 96}));
}

void LinesView::updateScrollBars() {
  for (const ListBar which : {ListBar::Vertical, ListBar::Horizontal}) {
    QScrollBar* bar = which == ListBar::Vertical ? verticalScrollBar() : horizontalScrollBar();
    // The bars show the model's place; their signals would move it back.
    const QSignalBlocker quiet(bar);
    const ListBarState state = model_.BarState(which);
    // The furthest position still shows a full page: a total of 100 with a page of 30 gives 0 to
    // 70. When everything fits, the range is 0 to 0.
    bar->setRange(0, std::max(0, state.total - state.page));
    bar->setSingleStep(state.step);
    bar->setPageStep(std::max(1, state.page));
    // Set after the range, because a scroll bar clamps its value to the range it has at that
    // moment.
    bar->setValue(state.position);
  }
}

QString LinesView::markTipAt(QPoint point) const {
  return QString::fromStdString(model_.MarkTipAt({point.x(), point.y()}, language_));
}

QString LinesView::text() const { return fromCp1251(model_.AllText()); }

QString LinesView::selectedText() const { return fromCp1251(model_.SelectedText()); }

QMenu* LinesView::createContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const ListMenuItem& item : model_.Menu()) {
    const bool copying = item.command == ListCommand::Copy;
    if (!copying) menu->addSeparator();
    const QString text = QString::fromUtf8(Say(item.text, language_).data());
    // The lambda runs long after this loop, when item is gone, so it takes its own copy of the
    // command.
    const ListCommand command = item.command;
    QAction* action = menu->addAction(text, this, [this, command] { apply(model_.Run(command)); });
    action->setObjectName(copying ? QStringLiteral("edit-copy") : QStringLiteral("select-all"));
    // Qt names the platform's own keys beside the text.
    action->setShortcut(copying ? QKeySequence::Copy : QKeySequence::SelectAll);
    action->setEnabled(item.enabled);
  }
  return menu;
}

TextPlace LinesView::positionAt(QPoint point) const {
  return model_.PlaceAt({point.x(), point.y()});
}

QPoint LinesView::pointOf(TextPlace place) const {
  const ListPoint point = model_.PointOf(place);
  return {point.x, point.y};
}

bool LinesView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Copy and select-all keys belong to the focused view, not to a
    // shortcut of the window.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      // Accepting the override makes Qt send the key as an ordinary key press, which keyPressEvent
      // then handles.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool LinesView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  // Over a marked line its tooltip tells what the mark means, until the
  // pointer leaves the line's row.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = markTipAt(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const std::optional<size_t> line = model_.LineAt({help->pos().x(), help->pos().y()});
  // The line is used without a test: this relies on MarkTipAt giving a tip only at points where
  // LineAt finds a line.
  const QRect row(0, static_cast<int>(model_.RowTop(*line)), viewport()->width(), lineHeight());
  QToolTip::showText(help->globalPos(), tip, viewport(), row);
  return true;
}

void LinesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  // QRect::bottom() is the last pixel row inside, and the plan is asked up to one past it: an area
  // 40 high from 0 gives 0 and 40.
  const ListPaintPlan plan = model_.PaintPlan(area.top(), area.bottom() + 1);
  // Text scrolled sideways must not run into the strip left of textLeft. The clip is lifted again
  // before the marks, which are drawn without it.
  if (plan.textLeft > 0) {
    painter.setClipRect(QRect(plan.textLeft, 0, std::max(0, viewport()->width() - plan.textLeft),
                              viewport()->height()));
  }
  for (const ListRow& row : plan.rows) paintRow(painter, row);
  painter.setClipping(false);
  for (const ListMarkShape& mark : plan.marks) paintMark(painter, mark);
  // This override does not call the base class's painting, so it draws the ring itself, last, over
  // text and marks.
  if (hasFocus()) paintFocusRing(painter, viewport()->rect());
}

void LinesView::paintMark(QPainter& painter, const ListMarkShape& mark) const {
  QPolygonF outline;
  for (const MarkPoint& point : mark.outline) outline << QPointF(point.x, point.y);
  const QColor colour = QColor::fromRgb(mark.colour);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(colour);
  painter.setBrush(colour);
  painter.drawPolygon(outline);
  painter.restore();
}

void LinesView::paintRow(QPainter& painter, const ListRow& row) const {
  const QPalette& colours = palette();
  const int height = model_.Metrics().lineHeight;
  const QString cells = fromCp1251(row.cells);
  // drawText takes the baseline, not the top: a row at 32 with an ascent of 12 is drawn at 44.
  const QPointF baseline(row.left, row.top + ascent_);
  painter.setPen(colours.color(QPalette::Text));
  painter.drawText(baseline, cells);
  if (row.selectedRight <= row.selectedLeft) return;
  const QRectF marked(row.selectedLeft, row.top, row.selectedRight - row.selectedLeft, height);
  painter.fillRect(marked, colours.brush(QPalette::Highlight));
  painter.save();
  // The whole text is drawn a second time at the same baseline and cut to the highlight, so no
  // glyph shifts and one split by the selection's edge shows both colours. Intersecting keeps the
  // clip of paintEvent in force.
  painter.setClipRect(marked, Qt::IntersectClip);
  painter.setPen(colours.color(QPalette::HighlightedText));
  painter.drawText(baseline, cells);
  painter.restore();
}

void LinesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  measure();
}

void LinesView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) measure();
}

// The deltas are ignored: the model gets the bars' absolute values. updateScrollBars blocks the
// bars' signals, so its own changes do not come back through here.
void LinesView::scrollContentsBy(int, int) {
  // A scroll bar moved by the user, or by Qt for a sideways wheel.
  apply(model_.ScrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value()));
}

void LinesView::keyPressEvent(QKeyEvent* event) {
  const std::optional<ListKey> key = listKey(*event);
  if (!key) {
    event->ignore();
    return;
  }
  apply(model_.Key(*key, (event->modifiers() & Qt::ControlModifier) != 0));
  event->accept();
}

void LinesView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely sideways wheel goes to the base class, which moves the horizontal bar and so reaches
  // the model through scrollContentsBy.
  if (delta == 0) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  apply(model_.Wheel(delta, QApplication::wheelScrollLines()));
  event->accept();
}

void LinesView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  apply(model_.Press(pointIn(*event), (event->modifiers() & Qt::ShiftModifier) != 0));
  event->accept();
}

void LinesView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) != 0) apply(model_.Move(pointIn(*event)));
  event->accept();
}

void LinesView::timerEvent(QTimerEvent* event) {
  // Ticks arrive until an effect stops the timer; other timers belong to the base class.
  if (event->timerId() == autoScroll_.timerId()) {
    apply(model_.AutoScrollTick());
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

void LinesView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The model ends the drag before the selection is read, so the text copied below is the final
  // one.
  apply(model_.Release());
  // On X11 what was selected is the primary selection, pasted by the middle
  // button.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
  event->accept();
}

void LinesView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Qt sends this in place of the second press, so the model sees Press, Release, DoubleClick,
  // Release.
  apply(model_.DoubleClick(pointIn(*event)));
  event->accept();
}

void LinesView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  // popup returns at once, so the menu has to delete itself when it closes; otherwise each one
  // would stay until the view is destroyed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace tarnix::gui
