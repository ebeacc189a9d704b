// SPDX-License-Identifier: MIT
#include "gui/status_line.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tarnix::gui {

// Paints its text itself, elided to the room right of the indent, and works out its tooltip when
// one is asked for. The painting and the cut-short test measure against the same text area, so a
// change to the indent or the margins reaches both.
StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setIndent(4);
  // Its width is the strip's, whatever the length of the text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QRect StatusLine::textArea() const { return contentsRect().adjusted(indent(), 0, 0, 0); }

bool StatusLine::cutShort() const {
  return fontMetrics().horizontalAdvance(text()) > textArea().width();
}

QString StatusLine::shownToolTip() const {
  if (!cutShort()) return toolTip();
  // The text "abc" with the tooltip "d" gives "abc", a line break and "d".
  return toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
}

void StatusLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = textArea();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                        shown, foregroundRole());
}

bool StatusLine::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const QString tip = shownToolTip();
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    // The event ends here, so QLabel does not show the bare tooltip instead.
    return true;
  }
  return QLabel::event(event);
}

}  // namespace tarnix::gui
