// Docking as the window's panels are laid out: inside a parent's area,
// first every item docked to the top, in the order given, then the bottom
// ones, the left ones, the right ones, and last the item that takes the
// rest. A docked item keeps its height (top, bottom) or width (left, right)
// as far as the area left has room for it; the other extent follows the
// parent. An item that is not docked stays at its own place.
#pragma once

#include <vector>

#include "core/windows_lean.h"

namespace tarnix::win32 {

enum class Dock { None, Top, Bottom, Left, Right, Rest };

struct DockItem {
  Dock dock = Dock::None;
  int extent = 0;  // height of a top or bottom item, width of a left or right one
  RECT place{};    // the place of an item that is not docked
};

// The rectangles of the items, in the order of `items`.
std::vector<RECT> DockRects(const RECT& area, const std::vector<DockItem>& items);

}  // namespace tarnix::win32
