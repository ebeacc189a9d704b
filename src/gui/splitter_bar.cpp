// SPDX-License-Identifier: MIT
#include "gui/splitter_bar.h"

#include <QMouseEvent>
#include <algorithm>

namespace tarnix::gui {

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SplitterBar::setNeighbours(QWidget* docked, QWidget* rest) {
  docked_ = docked;
  rest_ = rest;
}

int SplitterBar::along(QPointF point) const {
  return static_cast<int>(orientation_ == Qt::Vertical ? point.x() : point.y());
}

int SplitterBar::extentOf(const QWidget* widget) const {
  return orientation_ == Qt::Vertical ? widget->width() : widget->height();
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !docked_ || !rest_) return;
  dragging_ = true;
  startPointer_ = along(event->globalPosition());
  startExtent_ = extentOf(docked_);
  largest_ = std::max(MinimumSize, startExtent_ + extentOf(rest_) - MinimumSize);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !docked_) return;
  const int wanted = startExtent_ + along(event->globalPosition()) - startPointer_;
  const int extent = std::clamp(wanted, MinimumSize, largest_);
  if (orientation_ == Qt::Vertical) {
    docked_->setFixedWidth(extent);
  } else {
    docked_->setFixedHeight(extent);
  }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace tarnix::gui
