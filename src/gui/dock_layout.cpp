#include "gui/dock_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace tarnix::gui {
namespace {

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
  for (auto pass = std::rbegin(kPasses); pass != std::rend(kPasses); ++pass) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
      if (entry->dock != *pass || entry->item->isEmpty()) continue;
      const QSize least = entry->item->minimumSize();
      if (*pass == Dock::Rest) {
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
  QRect free = rect.marginsRemoved(contentsMargins());
  for (const Dock pass : kPasses) {
    for (const Entry& entry : entries_) {
      if (entry.dock != pass || entry.item->isEmpty()) continue;
      QRect place = free;
      switch (pass) {
        case Dock::Top: {
          const int height = std::min(extentOf(entry.item, true), free.height());
          place.setHeight(height);
          free.setTop(free.top() + height);
          break;
        }
        case Dock::Bottom: {
          const int height = std::min(extentOf(entry.item, true), free.height());
          place.setTop(free.bottom() + 1 - height);
          free.setBottom(free.bottom() - height);
          break;
        }
        case Dock::Left: {
          const int width = std::min(extentOf(entry.item, false), free.width());
          place.setWidth(width);
          free.setLeft(free.left() + width);
          break;
        }
        case Dock::Right: {
          const int width = std::min(extentOf(entry.item, false), free.width());
          place.setLeft(free.right() + 1 - width);
          free.setRight(free.right() - width);
          break;
        }
        case Dock::Rest:
          break;
      }
      entry.item->setGeometry(place);
    }
  }
}

}  // namespace tarnix::gui
