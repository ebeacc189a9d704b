// SPDX-License-Identifier: MIT
#include "gui/dir_list.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "gui/codepage.h"
#include "gui/focus_ring.h"
#include "gui/pictures.h"

namespace tarnix::gui {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 12;

// Indents each row by its depth and gives every row the same height.
class RowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(option.rect.left() + 2 +
                          index.data(kDepthRole).toInt() * kIndentPerLevel);
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    return {natural.width() + 2 + index.data(kDepthRole).toInt() * kIndentPerLevel,
            DirList::RowHeight};
  }
};

}  // namespace

DirList::DirList(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new RowDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(16, 16));
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  connect(this, &QListWidget::itemSelectionChanged, this, &DirList::onSelectionChanged);
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Q_EMIT folderEntered(item->data(kPathRole).toByteArray());
  });
}

void DirList::setRows(const std::vector<FolderRow>& rows, bool highlightCurrent) {
  static const QIcon open = picture(u"folder-open");
  static const QIcon closed = picture(u"folder-closed");
  filling_ = true;
  clear();
  int currentRow = -1;
  for (const FolderRow& row : rows) {
    auto* item = new QListWidgetItem(row.open ? open : closed, fromNativePath(row.caption), this);
    item->setData(kPathRole, QByteArray(row.path.data(), static_cast<qsizetype>(row.path.size())));
    item->setData(kDepthRole, row.depth);
    if (row.current) currentRow = count() - 1;
  }
  if (currentRow >= 0) {
    setCurrentRow(currentRow, highlightCurrent ? QItemSelectionModel::ClearAndSelect
                                               : QItemSelectionModel::NoUpdate);
    scrollToItem(item(currentRow));
  }
  filling_ = false;
}

bool DirList::anyRowHighlighted() const { return !selectedItems().isEmpty(); }

void DirList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      currentItem() != nullptr) {
    Q_EMIT folderEntered(currentItem()->data(kPathRole).toByteArray());
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  paintFocusRing(painter, viewport()->rect());
}

void DirList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void DirList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

void DirList::onSelectionChanged() {
  if (filling_) return;
  Q_EMIT highlightChanged(anyRowHighlighted());
}

}  // namespace tarnix::gui
