// SPDX-License-Identifier: MIT
// A thin bar between a docked widget and the rest of its parent, whose drag
// changes the docked widget's width (a bar standing upright) or height (a
// lying bar): while the left button is held after a press on the bar,
// `dragged` is told how far the pointer has moved since the press, in
// pixels along the bar's axis; `pressed` is told when the press starts.
#pragma once

#include <QWidget>
#include <functional>

namespace tarnix::gui {

class SplitterBar final : public QWidget {
 public:
  SplitterBar(Qt::Orientation orientation, QWidget* parent);

  std::function<void()> pressed;
  std::function<void(int moved)> dragged;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int along(QPointF point) const;

  Qt::Orientation orientation_;  // Vertical: an upright bar that changes widths
  bool dragging_ = false;
  int start_ = 0;
};

}  // namespace tarnix::gui
