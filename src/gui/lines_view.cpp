#include "gui/lines_view.h"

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
#include <cstring>
#include <functional>
#include <limits>

#include "gui/codepage.h"

namespace tarnix::gui {
namespace {

constexpr int kAutoScrollInterval = 50;  // milliseconds

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool hasTab(std::string_view bytes) {
  return !bytes.empty() && std::memchr(bytes.data(), '\t', bytes.size()) != nullptr;
}

// The cell after a character that starts at `cell`.
size_t NextCell(char c, size_t cell) {
  return c == '\t' ? (cell / LinesView::TabCells + 1) * LinesView::TabCells : cell + 1;
}

// The cells a run of characters takes on screen.
size_t CellsOf(std::string_view bytes) {
  if (!hasTab(bytes)) return bytes.size();
  size_t cell = 0;
  for (const char c : bytes) cell = NextCell(c, cell);
  return cell;
}

// The column whose left edge lies nearest to a horizontal place given in
// cells; with `containing`, the column of the character over that place.
size_t ColumnAt(std::string_view bytes, qreal cells, bool containing) {
  size_t cell = 0;
  for (size_t column = 0; column < bytes.size(); ++column) {
    const size_t next = NextCell(bytes[column], cell);
    const qreal edge = containing ? static_cast<qreal>(next)
                                  : (static_cast<qreal>(cell) + static_cast<qreal>(next)) / 2;
    if (cells < edge) return column;
    cell = next;
  }
  return bytes.size();
}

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
  Summary summary;
  if (lines_ == nullptr) return summary;
  summary.count = lines_->Count();
  uint64_t hash = summary.count;
  const std::hash<std::string_view> hasher;
  for (size_t i = 0; i < summary.count; ++i) {
    const std::string_view line = lines_->Get(i);
    const uint64_t one = hasher(line);
    hash ^= one + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    summary.widestCells = std::max(summary.widestCells, CellsOf(line));
  }
  summary.hash = hash;
  return summary;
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
  const QString converted = fromCp1251(bytes);
  const bool plain = std::none_of(converted.begin(), converted.end(),
                                  [](QChar c) { return c.category() == QChar::Other_Control; });
  QString shown;
  if (plain) {
    shown = converted;
  } else {
    // Every character keeps its cells, so that columns line up with the
    // bytes: a tab becomes blanks up to its stop, any other control
    // character one blank.
    shown.reserve(converted.size());
    size_t cell = 0;
    for (qsizetype i = 0; i < converted.size(); ++i) {
      const size_t next = NextCell(bytes[static_cast<size_t>(i)], cell);
      if (converted[i].category() == QChar::Other_Control) {
        shown.append(QString(static_cast<qsizetype>(next - cell), QLatin1Char(' ')));
      } else {
        shown.append(converted[i]);
      }
      cell = next;
    }
  }
  slot = CachedLine{true, line, Text(bytes), shown};
  return slot.shown;
}

LinesView::Position LinesView::clamped(Position position) const {
  const size_t count = lineCount();
  if (count == 0) return {};
  position.line = std::min(position.line, count - 1);
  position.column = std::min(position.column, lineBytes(position.line).size());
  return position;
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
  return {static_cast<size_t>(line), ColumnAt(bytes, cells, false)};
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

QString LinesView::textBetween(Position from, Position to, std::string_view separator) const {
  if (lineCount() == 0 || !(from < to)) return {};
  std::string bytes;
  for (size_t line = from.line; line <= to.line; ++line) {
    const std::string_view whole = lineBytes(line);
    const size_t begin = line == from.line ? from.column : 0;
    const size_t end = line == to.line ? to.column : whole.size();
    bytes.append(whole.substr(begin, end - begin));
    if (line != to.line) bytes.append(separator);
  }
  return fromCp1251(bytes);
}

QString LinesView::text() const {
  const size_t count = lineCount();
  if (count == 0) return {};
  return textBetween({}, {count - 1, lineBytes(count - 1).size()}, "\n");
}

QString LinesView::selectedText() const {
  return textBetween(selectionStart(), selectionEnd(), "\r\n");
}

void LinesView::selectAll() {
  const size_t count = lineCount();
  anchor_ = {};
  cursor_ = count == 0 ? Position{} : Position{count - 1, lineBytes(count - 1).size()};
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

void LinesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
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
  const Position near = positionAt(point);
  anchor_ = cursor_ = near;
  if (lineCount() == 0) return;
  const std::string_view bytes = lineBytes(near.line);
  if (bytes.empty()) return;
  const qreal cells = (point.x() + horizontalScrollBar()->value() - Margin) / charWidth_;
  const size_t under = std::min(ColumnAt(bytes, cells, true), bytes.size() - 1);
  // A word is a run of characters other than blanks and tabs (type names
  // are made of dots, dashes and underscores); a run of blanks is selected
  // as a whole too.
  const bool blank = isBlank(bytes[under]);
  size_t begin = under;
  while (begin > 0 && isBlank(bytes[begin - 1]) == blank) --begin;
  size_t end = under + 1;
  while (end < bytes.size() && isBlank(bytes[end]) == blank) ++end;
  anchor_ = {near.line, begin};
  cursor_ = {near.line, end};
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
