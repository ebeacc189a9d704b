// SPDX-License-Identifier: MIT
// A read-only, scrollable view of a LineList in code page 1251: it reads the
// list where it lives and converts and paints only the lines in sight, so a
// list of any length costs nothing more to show than a short one.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/carry_over.h"
#include "core/linelist.h"
#include "core/text_grid.h"
#include "core/text.h"

class QMenu;

namespace tarnix::gui {

class LinesView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // A place between two characters: a line and the number of characters
  // before it on that line (core/text_grid.h).
  using Position = TextPlace;

  // Blank space around the text, as in a text box.
  static constexpr int Margin = 4;
  // A tab reaches the next multiple of this many character cells.
  static constexpr size_t TabCells = tarnix::TabCells;

  explicit LinesView(QWidget* parent = nullptr);
  ~LinesView() override;
  LinesView(const LinesView&) = delete;
  LinesView& operator=(const LinesView&) = delete;

  // Shows `lines`, which its owner keeps alive while the view shows it; the
  // view never copies it. nullptr shows nothing.
  void setLines(const LineList* lines);
  // How the lines came about (the kinds of a carry-over), kept alive by the
  // owner like the lines: a line whose rename the game did not apply and a
  // new type get a mark of their colour in the margin before them. Marks
  // are drawn only while there is one kind per line.
  void setMarks(const std::vector<CarriedKind>* marks);
  // The colour of a line's mark; invalid for a kind without one.
  static QColor markColour(CarriedKind kind);
  // To be called after the shown list may have changed: one pass over the
  // list's bytes, without allocation, finds its longest line and tells
  // whether anything changed. A changed list loses the selection; the
  // scroll position stays when the number of lines stayed, else the view
  // goes back to the first line.
  void refresh();

  // Every line, joined with '\n'.
  QString text() const;
  // The selected characters, lines separated by CR LF.
  QString selectedText() const;
  bool hasSelection() const { return anchor_ != cursor_; }
  void selectAll();
  void clearSelection();
  // Puts the selected text on the clipboard; with nothing selected the
  // clipboard stays as it is.
  void copy() const;
  // The menu of the right mouse button: "Copy" and "Select All".
  QMenu* createContextMenu(QWidget* parent);

  // The first line at the top of the view.
  size_t firstVisibleLine() const;
  // The place nearest to a point of the viewport.
  Position positionAt(QPoint point) const;
  // The point of the viewport at the left edge of a place, half-way down its
  // line.
  QPoint pointOf(Position position) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // What refresh learns of the list in its one pass.
  using Summary = LinesSummary;
  // A visible line converted for painting, kept while its bytes stay.
  struct CachedLine {
    bool filled = false;
    size_t line = 0;
    Text bytes;
    QString shown;  // tabs spread into blanks, control characters blank
  };

  size_t lineCount() const;
  std::string_view lineBytes(size_t line) const;
  Summary summarise() const;
  void updateMetrics();
  void updateScrollBars();
  int fullyVisibleRows() const;
  const QString& shownLine(size_t line) const;
  Position clamped(Position position) const;
  Position endOfText() const;
  Position selectionStart() const { return std::min(clamped(anchor_), clamped(cursor_)); }
  Position selectionEnd() const { return std::max(clamped(anchor_), clamped(cursor_)); }
  void selectWordAt(QPoint point);
  void extendDragTo(QPoint point);

  const LineList* lines_ = nullptr;
  const std::vector<CarriedKind>* marks_ = nullptr;
  Summary shown_;
  Position anchor_;
  Position cursor_;
  bool dragging_ = false;
  QPoint dragPoint_;
  QBasicTimer autoScroll_;
  int lineHeight_ = 1;
  qreal charWidth_ = 1;
  int ascent_ = 0;
  mutable std::array<CachedLine, 256> cache_;
};

}  // namespace tarnix::gui
