// SPDX-License-Identifier: MIT
// A thin bar between a docked widget and the rest of its parent; dragging it
// changes the docked widget's width (a bar standing upright) or height (a
// lying bar). Neither side gets smaller than the bar's minimum size.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/window/form_layout.h"

namespace tarnix::gui {

class SplitterBar final : public QWidget {
 public:
  SplitterBar(Qt::Orientation orientation, QWidget* parent);
  // The bar resizes `docked`, taking the room from `rest`.
  void setNeighbours(QWidget* docked, QWidget* rest);

  static constexpr int MinimumSize = SplitterMinimum96;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int along(QPointF point) const;
  int extentOf(const QWidget* widget) const;

  Qt::Orientation orientation_;  // Vertical: an upright bar that changes widths
  QPointer<QWidget> docked_;
  QPointer<QWidget> rest_;
  bool dragging_ = false;
  int startPointer_ = 0;
  int startExtent_ = 0;
  int largest_ = 0;
};

}  // namespace tarnix::gui
