// SPDX-License-Identifier: MIT
#include "gui/splitter_bar.h"

#include <QMouseEvent>

namespace tarnix::gui {

// Turns a drag with the left button into distances from the point of the press and reports them
// through two callbacks, either of which may be left empty.
SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitterBar::along(QPointF point) const {
  return static_cast<int>(orientation_ == Qt::Vertical ? point.x() : point.y());
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Global positions are used because the bar itself may move during the drag, which would shift
  // positions measured within it.
  start_ = along(event->globalPosition());
  if (pressed) pressed();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && dragged) dragged(along(event->globalPosition()) - start_);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace tarnix::gui
