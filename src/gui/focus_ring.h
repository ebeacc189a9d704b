// SPDX-License-Identifier: MIT
// The ring by which a control of the window shows that it has the focus: a
// solid band of the layout's FocusRingColour and FocusRing96 pixels along
// the inside of an area. The lists, the folder list and the buttons draw it.
#pragma once

#include <QPushButton>
#include <QRect>

class QPainter;

namespace tarnix::gui {

// Paints the ring along the inside of `area`.
void paintFocusRing(QPainter& painter, const QRect& area);

// A push button that shows its focus by the ring, inside its bevel.
class RingedButton final : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // How far inside the button's edge the ring lies.
  static constexpr int RingInset = 2;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarnix::gui
