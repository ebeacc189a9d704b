// SPDX-License-Identifier: MIT
#include "gui/dir_list.h"

#include <QIcon>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "gui/codepage.h"
#include "gui/pictures.h"

namespace tarnix::gui {
namespace {

// Indents each row by its depth and gives every row the same height.
class RowDelegate final : public QStyledItemDelegate {
 public:
  // The delegate keeps a reference, not a copy: it looks rows up by index whenever one is painted
  // or measured, so the model's rows and the widget's items must stay in step.
  RowDelegate(const FolderListModel& model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Only the left edge moves, so the row gets narrower by its indent and still ends at the same
    // right edge.
    indented.rect.setLeft(option.rect.left() + model_.LookOf(index.row(), 96).pictureLeft);
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    return {natural.width() + model_.LookOf(index.row(), 96).pictureLeft, FolderRowHeight96};
  }

 private:
  const FolderListModel& model_;
};

}  // namespace

DirList::DirList(QWidget* parent) : Ringed(parent) {
  setItemDelegate(new RowDelegate(model_, this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(FolderPicture96, FolderPicture96));
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  connect(this, &QListWidget::itemSelectionChanged, this, &DirList::onSelectionChanged);
  connect(this, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { enter(row(item)); });
}

void DirList::setRows(const std::vector<FolderRow>& rows, bool highlightCurrent) {
  static const QIcon open = picture(u"folder-open");
  static const QIcon closed = picture(u"folder-closed");
  // Clearing and refilling change the selection too; while this is set, onSelectionChanged emits
  // nothing.
  filling_ = true;
  clear();
  // The model takes the rows before any item exists, so the delegate finds a look for each index
  // it asks about.
  const int highlighted = model_.SetRows(rows, highlightCurrent);
  for (const FolderRow& row : rows) {
    // An item built with the list as its parent appends itself and belongs to the list.
    new QListWidgetItem(row.open ? open : closed, fromNativePath(row.caption), this);
  }
  if (const int current = model_.CurrentRow(); current >= 0) {
    // With NoUpdate the row becomes current but not selected: the arrow keys start from the
    // current folder while anyRowHighlighted stays false.
    setCurrentRow(current, highlighted >= 0 ? QItemSelectionModel::ClearAndSelect
                                            : QItemSelectionModel::NoUpdate);
    scrollToItem(item(current));
  }
  filling_ = false;
}

bool DirList::anyRowHighlighted() const { return !selectedItems().isEmpty(); }

void DirList::enter(int row) {
  const std::string folder = model_.FolderOf(row);
  if (!folder.empty()) Q_EMIT folderEntered(QByteArray::fromStdString(folder));
}

void DirList::keyPressEvent(QKeyEvent* event) {
  // Enter works on the current row, highlighted or not. With no current row the key goes on to the
  // base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentItem() != nullptr) {
    enter(currentRow());
    return;
  }
  Ringed::keyPressEvent(event);
}

void DirList::onSelectionChanged() {
  if (filling_) return;
  Q_EMIT highlightChanged(anyRowHighlighted());
}

}  // namespace tarnix::gui
