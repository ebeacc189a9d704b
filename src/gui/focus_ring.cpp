// SPDX-License-Identifier: MIT
#include "gui/focus_ring.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

#include "core/window/form_layout.h"

namespace tarnix::gui {

// Draws the focus ring as four filled bands inside a rectangle; the button adds it over its own
// painting while it has the focus.
void paintFocusRing(QPainter& painter, const QRect& area) {
  const QColor colour = QColor::fromRgb(FocusRingColour);
  // Half the shorter side is the limit, so opposite bands never overlap; a side under 2 pixels
  // gives no ring.
  const int width = std::min({FocusRing96, area.width() / 2, area.height() / 2});
  if (width <= 0) return;
  painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
  painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
  painter.fillRect(QRect(area.left(), area.top(), width, area.height()), colour);
  painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()), colour);
}

void RingedButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  paintFocusRing(painter, rect().adjusted(RingInset, RingInset, -RingInset, -RingInset));
}

}  // namespace tarnix::gui
