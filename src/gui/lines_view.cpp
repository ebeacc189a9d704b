// SPDX-License-Identifier: MIT
#include "gui/lines_view.h"

#include <QPen>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/form_layout.h"
#include "gui/codepage.h"

namespace tarnix::gui {
namespace {

constexpr int kAutoScrollInterval = 50;  // milliseconds

int clampedInt(qint64 value) {
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

LinesView::LinesView(QWidget* parent) : QAbstractScrollArea(parent) {
  // The frame of a text box.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  viewport()->setCursor(Qt::IBeamCursor);
  updateMetrics();
  updateScrollBars();
}

LinesView::~LinesView() = default;

void LinesView::setLines(const LineList* lines) {
  lines_ = lines;
  shown_ = summarise();
  for (CachedLine& slot : cache_) slot = CachedLine{};
  clearSelection();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  updateScrollBars();
  viewport()->update();
}

void LinesView::refresh() {
  const Summary now = summarise();
  if (now != shown_) {
    clearSelection();
    dragging_ = false;
    autoScroll_.stop();
    for (CachedLine& slot : cache_) slot = CachedLine{};
    if (now.count != shown_.count) {
      verticalScrollBar()->setValue(0);
      horizontalScrollBar()->setValue(0);
    }
    shown_ = now;
  }
  updateScrollBars();
  viewport()->update();
}

size_t LinesView::lineCount() const { return lines_ == nullptr ? 0 : lines_->Count(); }

std::string_view LinesView::lineBytes(size_t line) const { return lines_->Get(line); }

LinesView::Summary LinesView::summarise() const {
  return lines_ == nullptr ? Summary{} : Summarise(*lines_);
}

void LinesView::updateMetrics() {
  const QFontMetrics metrics(font());
  lineHeight_ = std::max(1, metrics.lineSpacing());
  ascent_ = metrics.ascent();
  charWidth_ = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M')));
}

int LinesView::fullyVisibleRows() const {
  return std::max(1, (viewport()->height() - Margin) / lineHeight_);
}

void LinesView::updateScrollBars() {
  const int rows = fullyVisibleRows();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, clampedInt(static_cast<qint64>(shown_.count) - rows));
  vertical->setSingleStep(1);
  vertical->setPageStep(rows);

  const qreal textWidth = static_cast<qreal>(shown_.widestCells) * charWidth_;
  const qint64 contentWidth = 2 * Margin + static_cast<qint64>(std::ceil(textWidth));
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  horizontal->setRange(0, clampedInt(std::max<qint64>(0, contentWidth - width)));
  horizontal->setSingleStep(static_cast<int>(std::ceil(charWidth_)));
  horizontal->setPageStep(std::max(1, width));
}

size_t LinesView::firstVisibleLine() const {
  return static_cast<size_t>(std::max(0, verticalScrollBar()->value()));
}

const QString& LinesView::shownLine(size_t line) const {
  CachedLine& slot = cache_[line % cache_.size()];
  const std::string_view bytes = lineBytes(line);
  if (slot.filled && slot.line == line && slot.bytes == bytes) return slot.shown;
  // Every character keeps its cells, so that columns line up with the
  // bytes.
  slot = CachedLine{true, line, Text(bytes), fromCp1251(ShownCells(bytes))};
  return slot.shown;
}

LinesView::Position LinesView::clamped(Position position) const {
  return lines_ == nullptr ? Position{} : Clamped(*lines_, position);
}

LinesView::Position LinesView::endOfText() const {
  return lines_ == nullptr ? Position{} : EndOf(*lines_);
}

LinesView::Position LinesView::positionAt(QPoint point) const {
  const size_t count = lineCount();
  if (count == 0) return {};
  const int offset = point.y() - Margin;
  const int row = offset >= 0 ? offset / lineHeight_ : -((-offset + lineHeight_ - 1) / lineHeight_);
  const qint64 line = std::clamp<qint64>(static_cast<qint64>(firstVisibleLine()) + row, 0,
                                         static_cast<qint64>(count) - 1);
  const qreal cells = (point.x() + horizontalScrollBar()->value() - Margin) / charWidth_;
  const std::string_view bytes = lineBytes(static_cast<size_t>(line));
  return {static_cast<size_t>(line), ColumnAtCells(bytes, cells, false)};
}

QPoint LinesView::pointOf(Position position) const {
  position = clamped(position);
  const qint64 row = static_cast<qint64>(position.line) - static_cast<qint64>(firstVisibleLine());
  const qint64 y = Margin + row * lineHeight_ + lineHeight_ / 2;
  size_t cells = 0;
  if (lineCount() > 0) {
    cells = CellsOf(lineBytes(position.line).substr(0, position.column));
  }
  const qreal x = Margin + static_cast<qreal>(cells) * charWidth_ - horizontalScrollBar()->value();
  return {clampedInt(std::llround(x)), clampedInt(y)};
}

QString LinesView::text() const {
  if (lines_ == nullptr) return {};
  return fromCp1251(TextBetween(*lines_, {}, endOfText(), "\n"));
}

QString LinesView::selectedText() const {
  if (lines_ == nullptr) return {};
  return fromCp1251(TextBetween(*lines_, anchor_, cursor_, "\r\n"));
}

void LinesView::selectAll() {
  anchor_ = {};
  cursor_ = endOfText();
  viewport()->update();
}

void LinesView::clearSelection() {
  anchor_ = cursor_ = clamped(cursor_);
  viewport()->update();
}

void LinesView::copy() const {
  if (!hasSelection()) return;
  QGuiApplication::clipboard()->setText(selectedText());
}

QMenu* LinesView::createContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  QAction* copyAction = menu->addAction(QStringLiteral("&Copy"), this, &LinesView::copy);
  copyAction->setObjectName(QStringLiteral("edit-copy"));
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setEnabled(hasSelection());
  menu->addSeparator();
  QAction* allAction = menu->addAction(QStringLiteral("Select All"), this, &LinesView::selectAll);
  allAction->setObjectName(QStringLiteral("select-all"));
  allAction->setShortcut(QKeySequence::SelectAll);
  allAction->setEnabled(lineCount() > 0);
  return menu;
}

bool LinesView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Copy and select-all keys belong to the focused view, not to a
    // shortcut of the window.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

QColor LinesView::markColour(CarriedKind kind) {
  const std::optional<uint32_t> colour = MarkColourOf(kind);
  return colour ? QColor::fromRgb(*colour) : QColor();
}

void LinesView::setMarks(const std::vector<CarriedKind>* marks) {
  marks_ = marks;
  viewport()->update();
}

void LinesView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void LinesView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void LinesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // A view with the focus shows it by a dotted frame.
  if (hasFocus()) {
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    painter.restore();
  }
  const bool withMarks = marks_ != nullptr && marks_->size() == lineCount();
  const QRect area = event->rect();
  const size_t count = lineCount();
  const int hOffset = horizontalScrollBar()->value();
  const int width = viewport()->width();
  // The cells in sight, from the first partly shown to the last.
  const auto firstCell =
      static_cast<size_t>(std::max<qreal>(0, std::floor((hOffset - Margin) / charWidth_)));
  const auto endCell = static_cast<size_t>(
      std::max<qreal>(0, std::ceil((hOffset + width - Margin) / charWidth_) + 1));
  const Position start = selectionStart();
  const Position end = selectionEnd();
  const bool selecting = start < end;
  const QPalette& colours = palette();

  for (size_t line = firstVisibleLine(); line < count; ++line) {
    const qint64 top =
        Margin + static_cast<qint64>(line - firstVisibleLine()) * static_cast<qint64>(lineHeight_);
    if (top > area.bottom()) break;
    if (top + lineHeight_ <= area.top()) continue;
    const QString& shown = shownLine(line);
    const auto cellCount = static_cast<size_t>(shown.size());
    const qreal sliceLeft = Margin + static_cast<qreal>(firstCell) * charWidth_ - hOffset;
    const QString slice =
        firstCell < cellCount
            ? shown.mid(static_cast<qsizetype>(firstCell),
                        static_cast<qsizetype>(std::min(endCell, cellCount) - firstCell))
            : QString();
    const QPointF baseline(sliceLeft, static_cast<qreal>(top + ascent_));
    if (withMarks) {
      const QColor mark = markColour((*marks_)[line]);
      if (mark.isValid()) painter.fillRect(QRect(1, static_cast<int>(top), Margin - 1, lineHeight_), mark);
    }
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(baseline, slice);

    if (!selecting || line < start.line || line > end.line) continue;
    const std::string_view bytes = lineBytes(line);
    const size_t from = line == start.line ? CellsOf(bytes.substr(0, start.column)) : 0;
    // A selection that goes on past the line's end also covers its line break.
    const size_t to = line == end.line ? CellsOf(bytes.substr(0, end.column)) : cellCount + 1;
    if (to <= from) continue;
    const QRectF marked(Margin + static_cast<qreal>(from) * charWidth_ - hOffset,
                        static_cast<qreal>(top), static_cast<qreal>(to - from) * charWidth_,
                        lineHeight_);
    painter.fillRect(marked, colours.brush(QPalette::Highlight));
    painter.save();
    painter.setClipRect(marked);
    painter.setPen(colours.color(QPalette::HighlightedText));
    painter.drawText(baseline, slice);
    painter.restore();
  }
}

void LinesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void LinesView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateMetrics();
    updateScrollBars();
    viewport()->update();
  }
}

void LinesView::scrollContentsBy(int, int) { viewport()->update(); }

void LinesView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    event->accept();
    return;
  }
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (event->key()) {
    case Qt::Key_Up:
      vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_Left:
      horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Home:
      if (control) vertical->triggerAction(QAbstractSlider::SliderToMinimum);
      horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
      break;
    case Qt::Key_End:
      if (control) {
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
      } else {
        horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
      }
      break;
    default:
      // Nothing else does anything: the text cannot be changed here.
      event->ignore();
      return;
  }
  event->accept();
}

void LinesView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const QPoint at = event->position().toPoint();
  const Position position = positionAt(at);
  if ((event->modifiers() & Qt::ShiftModifier) == 0) anchor_ = position;
  cursor_ = position;
  dragging_ = true;
  dragPoint_ = at;
  viewport()->update();
  event->accept();
}

void LinesView::extendDragTo(QPoint point) {
  dragPoint_ = point;
  const Position position = positionAt(point);
  if (position == cursor_) return;
  cursor_ = position;
  viewport()->update();
}

void LinesView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || (event->buttons() & Qt::LeftButton) == 0) return;
  extendDragTo(event->position().toPoint());
  // Past an edge the view scrolls on while the button is held.
  if (viewport()->rect().contains(dragPoint_)) {
    autoScroll_.stop();
  } else if (!autoScroll_.isActive()) {
    autoScroll_.start(kAutoScrollInterval, this);
  }
  event->accept();
}

void LinesView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != autoScroll_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  const QRect inside = viewport()->rect();
  if (dragPoint_.y() < inside.top()) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (dragPoint_.y() > inside.bottom()) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
  if (dragPoint_.x() < inside.left()) {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  } else if (dragPoint_.x() > inside.right()) {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
  extendDragTo(dragPoint_);
}

void LinesView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  dragging_ = false;
  autoScroll_.stop();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(selectedText(), QClipboard::Selection);
  }
  event->accept();
}

void LinesView::selectWordAt(QPoint point) {
  const Position nearest = positionAt(point);
  anchor_ = cursor_ = nearest;
  if (lineCount() == 0) return;
  const std::string_view bytes = lineBytes(nearest.line);
  if (bytes.empty()) return;
  const qreal cells = (point.x() + horizontalScrollBar()->value() - Margin) / charWidth_;
  // A word is a run of characters other than blanks and tabs (type names
  // are made of dots, dashes and underscores); a run of blanks is selected
  // as a whole too.
  const auto [begin, end] = RunAround(bytes, ColumnAtCells(bytes, cells, true));
  anchor_ = {nearest.line, begin};
  cursor_ = {nearest.line, end};
}

void LinesView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  selectWordAt(event->position().toPoint());
  dragging_ = false;
  viewport()->update();
  event->accept();
}

void LinesView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createContextMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace tarnix::gui
