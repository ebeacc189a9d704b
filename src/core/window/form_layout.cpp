// SPDX-License-Identifier: MIT
#include "core/window/form_layout.h"

#include <algorithm>
#include <cstdint>

namespace tarnix {

// Turns the table of Form1's controls into pixel boxes. FormArrangement keeps an extent in pixels
// for each control; Arrange starts at the window and goes inwards, DockBoxes shares out each
// container's area, and ContentArea says what a frame leaves for the next level. Press reads the
// boxes of the last Arrange, and an extent changed by Drag or SetDpi shows in the boxes after the
// next Arrange. DockBoxes goes over the items once for each docking side and shrinks the free area
// as it places them, so top and bottom items get the corners.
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
          // With 20 pixels left an extent of 29 is cut to 20, so the free area does not turn
          // inside out.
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
          // The free area is not reduced here, so a second item of this kind would get the same
          // box.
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

int ScaledBy(int value, int to, int from) {
  // The product needs 64 bits. Half of the divisor is added away from zero before the division
  // cuts: 3 from 96 to 144 is (432 + 48) / 96 = 5, and -3 gives -5.
  const int64_t product = static_cast<int64_t>(value) * to;
  const int64_t half = from / 2;
  return static_cast<int>(product >= 0 ? (product + half) / from : (product - half) / from);
}

namespace {

// The area a container of `kind` leaves to what it holds, inside its own
// `width` x `height` (its top left at 0, 0), `line` pixels being one line of
// its frame and `captionHeight` a group box's caption.
Box ContentArea(ControlKind kind, int width, int height, int line, int captionHeight) {
  // A container smaller than its frame gives a box with its edges crossed, which DockBoxes treats
  // as having no room.
  switch (kind) {
    case ControlKind::GroupBox:
      return {2 * line, captionHeight + 2 * line, width - 2 * line, height - 2 * line};
    case ControlKind::LoweredPanel:
      return {2 * line, 2 * line, width - 2 * line, height - 2 * line};
    case ControlKind::RaisedPanel:
      return {line, line, width - line, height - line};
    default:
      return {0, 0, width, height};
  }
}

bool Upright(Dock dock) { return dock == Dock::Left || dock == Dock::Right; }

int ExtentOf(const Box& box, bool upright) {
  return std::max(0, upright ? box.right - box.left : box.bottom - box.top);
}

// The table's size stands for a name not found; Press tests for it before it uses the index.
size_t IndexOf(std::string_view name) {
  for (size_t i = 0; i < Form1Controls.size(); ++i) {
    if (Form1Controls[i].name == name) return i;
  }
  return Form1Controls.size();
}

}  // namespace

FormArrangement::FormArrangement(int dpi, int captionHeight)
    : dpi_(dpi), captionHeight_(captionHeight), boxes_(Form1Controls.size()) {
  for (const FormControl& control : Form1Controls) {
    extents_.push_back(ScaledBy(control.extent96, dpi, 96));
  }
}

void FormArrangement::SetDpi(int dpi, int captionHeight) {
  // Scales the present extents, not those of the table, so that a drag survives; dpi_ must still
  // hold the old value here.
  for (int& extent : extents_) extent = ScaledBy(extent, dpi, dpi_);
  dpi_ = dpi;
  captionHeight_ = captionHeight;
}

int FormArrangement::Least() const { return ScaledBy(SplitterMinimum96, dpi_, 96); }

const std::vector<Box>& FormArrangement::Arrange(int width, int height) {
  ArrangeIn("Form1", {0, 0, width, height});
  return boxes_;
}

void FormArrangement::ArrangeIn(std::string_view container, const Box& area) {
  const auto scaled = [this](int value) { return ScaledBy(value, dpi_, 96); };
  std::vector<size_t> children;
  std::vector<DockItem> items;
  for (size_t i = 0; i < Form1Controls.size(); ++i) {
    const FormControl& control = Form1Controls[i];
    if (control.parent != container) continue;
    const Place96& p = control.place96;
    children.push_back(i);
    // The right and bottom edges are scaled as positions, not as sizes, so controls that touch at
    // 96 dots per inch still touch after rounding.
    items.push_back({control.dock,
                     extents_[i],
                     {scaled(p.x), scaled(p.y), scaled(p.x + p.width), scaled(p.y + p.height)}});
  }
  const std::vector<Box> boxes = DockBoxes(area, items);
  const int line = std::max(1, scaled(1));
  for (size_t k = 0; k < children.size(); ++k) {
    const Box& box = boxes_[children[k]] = boxes[k];
    const FormControl& control = Form1Controls[children[k]];
    const Box inside =
        ContentArea(control.kind, box.right - box.left, box.bottom - box.top, line, captionHeight_);
    // The recursion ends at a control that no other control names as its parent.
    ArrangeIn(control.name, inside);
  }
}

void FormArrangement::Press(std::string_view splitter) {
  // Cleared first, so that a name that is not a usable splitter leaves Drag without effect.
  dragged_.reset();
  const FormControl* bar = FindControl(splitter);
  if (bar == nullptr || bar->kind != ControlKind::Splitter) return;
  const FormControl* rest = RestOf(bar->parent);
  const size_t docked = IndexOf(bar->resizes);
  if (rest == nullptr || docked >= boxes_.size()) return;
  const bool upright = Upright(bar->dock);
  dragStart_ = ExtentOf(boxes_[docked], upright);
  // With 223 and 400 pixels on the two sides and a least of 30, the limit is 593. The outer max
  // keeps it from falling below Least(), as std::clamp requires.
  dragLargest_ =
      std::max(Least(), dragStart_ + ExtentOf(boxes_[IndexOf(rest->name)], upright) - Least());
  dragged_ = docked;
}

bool FormArrangement::Drag(int moved) {
  if (!dragged_) return false;
  // The movement counts from the press, so it is added to the extent of that moment and not to the
  // last one. Adding suits splitters docked left or top, as those of the table are.
  const int extent = std::clamp(dragStart_ + moved, Least(), dragLargest_);
  if (extents_[*dragged_] == extent) return false;
  extents_[*dragged_] = extent;
  return true;
}

}  // namespace tarnix
