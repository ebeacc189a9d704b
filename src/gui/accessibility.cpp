// SPDX-License-Identifier: MIT
#include "gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/window/control_texts.h"
#include "gui/codepage.h"
#include "gui/lines_view.h"
#include "gui/status_line.h"

namespace tarnix::gui {
namespace {

// The text of a place, counted in characters: code page 1251 has one byte
// a character, so a place's column is its offset in the line's text.
int OffsetOf(size_t column) { return static_cast<int>(column); }

// Text that assistive technology reads but cannot change; `text()` gives
// it whole.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  // Both text() and characterCount() are derived from this, so offsets count the characters of the
  // string returned here.
  virtual QString wholeText() const = 0;

  // The defaults describe a text with no selection, no cursor and no geometry. LabelAccessible
  // keeps them; RowAccessible replaces those it can answer from the list's model.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive and mid() wants a length: 2 to 5 of "Korvaxis" gives "rva".
    return wholeText().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(wholeText().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    return {};
  }
};

// A line of a list: its text (and its mark's words) as its name, what its
// mark means as its description; its text, selection and cursor to read.
class RowAccessible final : public QAccessibleInterface, public ReadOnlyText {
 public:
  RowAccessible(LinesView* view, size_t line) : view_(view), line_(line) {}

  // The null test must come first, as model() goes through view_. A row whose line lies past the
  // end of a shortened list is invalid too, so the functions below test this before they read the
  // line.
  bool isValid() const override { return view_ != nullptr && line_ < model().RowCount(); }
  // A row has no QObject of its own, which is why the focus event in announceLinesChanged names
  // the list and a child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const TextView line = model().LineText(line_);
    const std::optional<CarriedKind> mark = model().MarkOf(line_);
    if (t == QAccessible::Name) {
      return QString::fromStdString(SpokenLine(line, mark, view_->language()));
    }
    if (t == QAccessible::Description && mark) {
      return QString::fromStdString(MarkTip(line, *mark, view_->language()));
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QWidget* port = view_->viewport();
    // RowTop counts from the top edge of the viewport, so it can be negative for a line scrolled
    // out above; the result is in screen coordinates, as Qt expects.
    const QPoint corner = port->mapToGlobal(QPoint(0, static_cast<int>(model().RowTop(line_))));
    return {corner, QSize(port->width(), view_->lineHeight())};
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.readOnly = true;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.selected = Selected();
    state.focused = view_->hasFocus() && model().Cursor().line == line_;
    const long long top = model().RowTop(line_);
    state.offscreen = top + view_->lineHeight() <= 0 || top >= view_->viewport()->height();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters because the class has two bases: the caller reads the void pointer as a
    // QAccessibleTextInterface, and a bare `this` would point at the wrong part of the object.
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
  }

  // ReadOnlyText, with the part of the selection on this line and the
  // selection's cursor where it is on it.
  QString wholeText() const override {
    return isValid() ? fromCp1251(model().LineText(line_)) : QString();
  }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (!isValid() || !Selected()) return;
    const TextPlace start = model().SelectionStart();
    const TextPlace end = model().SelectionEnd();
    *startOffset = start.line == line_ ? OffsetOf(start.column) : 0;
    *endOffset = end.line == line_ ? OffsetOf(end.column) : characterCount();
  }
  int selectionCount() const override { return isValid() && Selected() ? 1 : 0; }
  int cursorPosition() const override {
    return isValid() && model().Cursor().line == line_ ? OffsetOf(model().Cursor().column) : 0;
  }
  QRect characterRect(int offset) const override {
    if (!isValid()) return {};
    // A negative offset is raised to 0 before the cast, since -1 as size_t would be a huge column.
    const ListPoint point = model().PointOf({line_, static_cast<size_t>(std::max(0, offset))});
    const int height = view_->lineHeight();
    // The point's y is taken as the middle of the line, so half the height comes off to reach the
    // top corner.
    const QPoint corner = view_->viewport()->mapToGlobal(QPoint(point.x, point.y - height / 2));
    return {corner, QSize(static_cast<int>(model().Metrics().charWidth), height)};
  }
  int offsetAtPoint(const QPoint& point) const override {
    if (!isValid()) return -1;
    const QPoint at = view_->viewport()->mapFromGlobal(point);
    // A point over another line, or over none, gives -1, because a column found there would not be
    // an offset into this row's text.
    if (model().LineAt({at.x(), at.y()}) != line_) return -1;
    return OffsetOf(model().PlaceAt({at.x(), at.y()}).column);
  }

 private:
  const ListViewModel& model() const { return view_->model(); }
  bool Selected() const { return model().LineSelected(line_); }

  // Turns null when the view is destroyed, so a row that outlives it reports itself invalid
  // instead of reaching a dead widget.
  QPointer<LinesView> view_;
  size_t line_;
};

// A list of lines: one child per line, made when asked for and kept until
// the list shows other lines.
class LinesAccessible final : public QAccessibleWidget {
 public:
  explicit LinesAccessible(LinesView* view)
      : QAccessibleWidget(view, QAccessible::List), key_(view) {
    // Recorded here and erased in the destructor, so of() can find an existing interface without
    // causing one to be made.
    made()[key_] = this;
  }
  ~LinesAccessible() override {
    forgetRows();
    made().erase(key_);
  }

  // The interface made for a view; none before assistive technology asked.
  static LinesAccessible* of(const LinesView* view) {
    const auto found = made().find(view);
    return found != made().end() ? found->second : nullptr;
  }

  int childCount() const override { return static_cast<int>(view()->model().RowCount()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto line = static_cast<size_t>(index);
    const auto found = rows_.find(line);
    // The same line gives the same interface until forgetRows, so clients can compare the pointers
    // they hold.
    if (found != rows_.end()) return QAccessible::accessibleInterface(found->second);
    auto* row = new RowAccessible(view(), line);
    // Registering hands the row to Qt's cache, which owns it from here on; only the id is kept,
    // and forgetRows uses it to delete the row.
    rows_.emplace(line, QAccessible::registerAccessibleInterface(row));
    return row;
  }
  // Looks only through rows already made, so an interface that child() did not hand out gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [line, id] : rows_) {
      if (QAccessible::accessibleInterface(id) == child) return static_cast<int>(line);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const std::optional<size_t> line = view()->model().LineAt({at.x(), at.y()});
    return line ? child(static_cast<int>(*line)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // An empty list has no row for the cursor's line to stand for, so the count is tested before
    // the cursor is used.
    if (!view()->hasFocus() || childCount() == 0) return nullptr;
    return child(static_cast<int>(view()->model().Cursor().line));
  }

  // The rows made so far go: the lines they stood for are gone.
  void forgetRows() {
    // Deleting by id destroys the row and drops it from Qt's cache; the map is then cleared so
    // that child() cannot look up a dead id.
    for (const auto& [line, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
  }

 private:
  LinesView* view() const { return static_cast<LinesView*>(widget()); }
  static std::unordered_map<const LinesView*, LinesAccessible*>& made() {
    static std::unordered_map<const LinesView*, LinesAccessible*> interfaces;
    return interfaces;
  }

  // Serves only as the map key and is not dereferenced, so the destructor can erase its entry even
  // when the view is already gone.
  const LinesView* key_;
  // Mutable because child() is const in Qt's interface yet has to remember the rows it makes.
  mutable std::unordered_map<size_t, QAccessible::Id> rows_;
};

// The info line and the status strip: named from the catalogue, their
// text their value and readable.
class LabelAccessible final : public QAccessibleWidget, public ReadOnlyText {
 public:
  LabelAccessible(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? wholeText() : QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // Other interface types go to the base class, so what QAccessibleWidget offers stays
    // reachable.
    return QAccessibleWidget::interface_cast(type);
  }
  QString wholeText() const override { return static_cast<QLabel*>(widget())->text(); }
};

// The strings must equal the full class names in Qt's meta-objects, so renaming a class or its
// namespace means changing them here. The label branches also rely on StatusLine and InfoLine
// deriving from QLabel. A null answer leaves the object to Qt's other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("tarnix::gui::LinesView")) {
    return new LinesAccessible(static_cast<LinesView*>(object));
  }
  if (className == QLatin1String("tarnix::gui::StatusLine")) {
    return new LabelAccessible(static_cast<QLabel*>(object), QAccessible::StatusBar);
  }
  if (className == QLatin1String("tarnix::gui::InfoLine")) {
    return new LabelAccessible(static_cast<QLabel*>(object), QAccessible::StaticText);
  }
  return nullptr;
}

}  // namespace

void installAccessibility() {
  // The initialiser of a static local runs once, so repeated calls install the factory a single
  // time.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void announceLinesChanged(LinesView& view, bool lines, bool selection) {
  if (lines) {
    // Old rows go before the event is sent, so a client that asks for children in response gets
    // rows for the new lines. With no interface made yet there is nothing to forget.
    if (LinesAccessible* list = LinesAccessible::of(&view)) list->forgetRows();
    QAccessibleEvent reordered(&view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
  }
  if (selection) {
    QAccessibleEvent within(&view, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&within);
    // A line is a child of the list's own interface only (installAccessibility),
    // which the event above has made.
    if (LinesAccessible::of(&view) != nullptr && view.hasFocus() && view.model().RowCount() > 0) {
      QAccessibleEvent focus(&view, QAccessible::Focus);
      focus.setChild(static_cast<int>(view.model().Cursor().line));
      QAccessible::updateAccessibility(&focus);
    }
  }
}

void announceTextChanged(QLabel& label, const QString& before) {
  // To be called after the label has its new text, with the old one in `before`; equal texts send
  // no event.
  if (label.text() == before) return;
  // Reports the whole text as replaced from offset 0, without working out which part differs.
  QAccessibleTextUpdateEvent updated(&label, 0, before, label.text());
  QAccessible::updateAccessibility(&updated);
}

}  // namespace tarnix::gui
