// SPDX-License-Identifier: MIT
#include "gui/dock_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace tarnix::gui {
namespace {

// Docks items to the edges of the parent and gives what is left to the rest. Items are kept in the
// order they were added; minimumSize walks them backwards to add up the space they need, while
// setGeometry walks them forwards, passes their extents to DockBoxes and places them in the boxes
// it returns. Both leave out empty items and measure docked ones with extentOf. The layout owns
// its items until takeAt hands one to the caller.
constexpr Dock kPasses[] = {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Rest};

bool isVertical(Dock dock) { return dock == Dock::Top || dock == Dock::Bottom; }

// The fixed extent of a docked item across its edge: its maximum when that
// is set, else what it asks for.
int extentOf(const QLayoutItem* item, bool vertical) {
  const QSize most = item->maximumSize();
  const int fixed = vertical ? most.height() : most.width();
  if (fixed < QWIDGETSIZE_MAX) return fixed;
  const QSize hint = item->sizeHint();
  return vertical ? hint.height() : hint.width();
}

}  // namespace

DockLayout::DockLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

DockLayout::~DockLayout() {
  // Deleting a QWidgetItem does not delete its widget, which belongs to its parent widget.
  for (const Entry& entry : entries_) delete entry.item;
}

void DockLayout::addWidget(QWidget* widget, Dock dock) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), dock});
  invalidate();
}

void DockLayout::addItem(QLayoutItem* item) { entries_.push_back({item, Dock::Rest}); }

QLayoutItem* DockLayout::itemAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return entries_[static_cast<size_t>(index)].item;
}

QLayoutItem* DockLayout::takeAt(int index) {
  // Null for a bad index lets a caller empty the layout by calling takeAt(0) until nothing comes
  // back.
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<size_t>(index)].item;
  entries_.erase(entries_.begin() + index);
  return item;
}

int DockLayout::count() const { return static_cast<int>(entries_.size()); }

QSize DockLayout::sizeHint() const { return minimumSize(); }

// Built from the inside out: the rest first, then each docked widget around it.
QSize DockLayout::minimumSize() const {
  QSize size(0, 0);
  // A rest of 100 by 50, a left item 30 wide and a top item 20 high grow in turn to 100 by 50, 130
  // by 50 and 130 by 70, as long as neither docked item needs more along its edge.
  for (auto pass = std::rbegin(kPasses); pass != std::rend(kPasses); ++pass) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (entry->dock != *pass || entry->item->isEmpty()) continue;
      const QSize least = entry->item->minimumSize();
      if (*pass == Dock::Rest) {
        // Items of the rest do not add up: the largest width and height among them count.
        size = size.expandedTo(least);
      } else if (isVertical(*pass)) {
        size.rheight() += extentOf(entry->item, true);
        size.setWidth(std::max(size.width(), least.width()));
      } else {
        size.rwidth() += extentOf(entry->item, false);
        size.setHeight(std::max(size.height(), least.height()));
      }
    }
  }
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void DockLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect free = rect.marginsRemoved(contentsMargins());
  std::vector<DockItem> items;
  std::vector<QLayoutItem*> shown;
  for (const Entry& entry : entries_) {
    if (entry.item->isEmpty()) continue;
    const bool vertical = isVertical(entry.dock);
    items.push_back({entry.dock, entry.dock == Dock::Rest ? 0 : extentOf(entry.item, vertical)});
    shown.push_back(entry.item);
  }
  // The box's right and bottom lie one past the last pixel, so they are computed from the size;
  // QRect::right() would be one less.
  const Box area{free.left(), free.top(), free.left() + free.width(), free.top() + free.height()};
  const std::vector<Box> boxes = DockBoxes(area, items);
  for (size_t i = 0; i < shown.size(); ++i) {
    // Box i belongs to shown[i], which holds because items and shown skip the same entries.
    const Box& box = boxes[i];
    shown[i]->setGeometry(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
  }
}

}  // namespace tarnix::gui
