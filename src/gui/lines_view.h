// SPDX-License-Identifier: MIT
// A read-only, scrollable view of a LineList in code page 1251, for Memo1
// and Memo2. What it does is the core's ListViewModel: the view measures its
// font and viewport, passes Qt's events on, paints the rows the model gives
// and does what it asks (the clipboard, the scroll bars, the auto-scroll's
// timer). It reads the list where it lives, so a list of any length costs
// nothing more to show than a short one.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <vector>

#include "core/formats/line_list.h"
#include "core/game/carry_over.h"
#include "core/texts/catalogue.h"
#include "core/window/list_view_model.h"
#include "gui/focus_ring.h"

class QMenu;

namespace tarnix::gui {

class LinesView final : public Ringed<QAbstractScrollArea> {
  Q_OBJECT

 public:
  // The texts of its menu are in `language`.
  LinesView(QWidget* parent, Language language);

  // The list and its marks (ListViewModel::SetLines, SetMarks), kept alive
  // by the owner. A view with marks keeps room for them before its text.
  void setLines(const LineList* lines) { apply(model_.SetLines(lines)); }
  void setMarks(const std::vector<CarriedKind>* marks) { apply(model_.SetMarks(marks)); }
  // What the mark of the line at a point of the viewport means, its
  // tooltip; empty where there is no marked line.
  QString markTipAt(QPoint point) const;
  int lineHeight() const { return model_.Metrics().lineHeight; }
  // What assistive technology reads of the view (gui/accessibility.h).
  const ListViewModel& model() const { return model_; }
  Language language() const { return language_; }
  // After the shown list may have changed (ListViewModel::Refresh).
  void refresh() { apply(model_.Refresh()); }

  // Every line, joined with '\n'; the selected characters, lines separated
  // by CR LF.
  QString text() const;
  QString selectedText() const;
  bool hasSelection() const { return model_.HasSelection(); }
  void selectAll() { apply(model_.SelectAll()); }
  void clearSelection() { apply(model_.ClearSelection()); }
  // Puts the selected text on the clipboard; with nothing selected the
  // clipboard stays as it is.
  void copy() { apply(model_.Run(ListCommand::Copy)); }
  // The menu of the right mouse button: Copy and Select All.
  QMenu* createContextMenu(QWidget* parent);

  // The place nearest to a point of the viewport; the point of the viewport
  // at the left edge of a place, half-way down its line.
  TextPlace positionAt(QPoint point) const;
  QPoint pointOf(TextPlace place) const;

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Does what the model asked for.
  void apply(const ListEffect& effect);
  void measure();
  void updateScrollBars();
  void paintRow(QPainter& painter, const ListRow& row) const;
  void paintMark(QPainter& painter, const ListMarkShape& mark) const;

  Language language_;
  ListViewModel model_;
  QBasicTimer autoScroll_;
  int ascent_ = 0;
};

}  // namespace tarnix::gui
