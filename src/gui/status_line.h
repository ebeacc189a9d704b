// SPDX-License-Identifier: MIT
// The status strip: one line of text that ends in "…" where it does not fit,
// with a tooltip that then begins with the whole line.
#pragma once

#include <QLabel>

namespace tarnix::gui {

// The info line: the game, the turn and when it was last changed.
class InfoLine final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
};

class StatusLine final : public QLabel {
  Q_OBJECT

 public:
  explicit StatusLine(QWidget* parent = nullptr);

  // Whether the line is shown cut short at the label's width now.
  bool cutShort() const;
  // What the tooltip shows: the whole line when it is cut short, then the
  // tooltip that was set.
  QString shownToolTip() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect textArea() const;
};

}  // namespace tarnix::gui
