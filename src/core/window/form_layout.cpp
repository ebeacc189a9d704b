// SPDX-License-Identifier: MIT
#include "core/window/form_layout.h"

#include <algorithm>

namespace tarnix {

std::vector<Box> DockBoxes(const Box& area, std::span<const DockItem> items) {
  std::vector<Box> boxes(items.size());
  Box free = area;
  const auto height = [&free] { return std::max(0, free.bottom - free.top); };
  const auto width = [&free] { return std::max(0, free.right - free.left); };
  for (const Dock pass : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::Rest}) {
    for (size_t i = 0; i < items.size(); ++i) {
      const DockItem& item = items[i];
      if (item.dock != pass) continue;
      Box& at = boxes[i];
      switch (pass) {
        case Dock::Top: {
          const int extent = std::min(std::max(0, item.extent), height());
          at = {free.left, free.top, free.right, free.top + extent};
          free.top += extent;
          break;
        }
        case Dock::Bottom: {
          const int extent = std::min(std::max(0, item.extent), height());
          at = {free.left, free.bottom - extent, free.right, free.bottom};
          free.bottom -= extent;
          break;
        }
        case Dock::Left: {
          const int extent = std::min(std::max(0, item.extent), width());
          at = {free.left, free.top, free.left + extent, free.bottom};
          free.left += extent;
          break;
        }
        case Dock::Right: {
          const int extent = std::min(std::max(0, item.extent), width());
          at = {free.right - extent, free.top, free.right, free.bottom};
          free.right -= extent;
          break;
        }
        case Dock::Rest:
          at = {free.left, free.top, free.left + width(), free.top + height()};
          break;
        case Dock::None:
          break;
      }
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].dock == Dock::None) boxes[i] = items[i].place;
  }
  return boxes;
}

}  // namespace tarnix
