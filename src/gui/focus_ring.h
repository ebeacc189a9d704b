// SPDX-License-Identifier: MIT
// The ring by which a control of the window shows that it has the focus: a
// solid band of the layout's FocusRingColour and FocusRing96 pixels along
// the inside of an area. The lists, the folder list and the buttons draw it.
#pragma once

#include <QFocusEvent>
#include <QPainter>
#include <QPushButton>
#include <QRect>

namespace tarnix::gui {

// Paints the ring along the inside of `area`.
void paintFocusRing(QPainter& painter, const QRect& area);

// A scroll area (a list) that shows the ring along its viewport while it
// has the focus: over what `Area` paints, and painted again when the focus
// comes or goes.
template <typename Area>
class Ringed : public Area {
 public:
  using Area::Area;

 protected:
  void paintEvent(QPaintEvent* event) override {
    Area::paintEvent(event);
    if (!this->hasFocus()) return;
    QPainter painter(this->viewport());
    paintFocusRing(painter, this->viewport()->rect());
  }
  void focusInEvent(QFocusEvent* event) override {
    Area::focusInEvent(event);
    this->viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    Area::focusOutEvent(event);
    this->viewport()->update();
  }
};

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
