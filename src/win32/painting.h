// SPDX-License-Identifier: MIT
// What the window's own controls paint alike: the ring by which a control
// shows that it has the focus (a solid band of the layout's FocusRingColour,
// FocusRing96 wide at 96 dots per inch, along the inside of an area), and
// the owner-drawn push buttons with their picture and caption.
#pragma once

#include <string>

#include "core/base/windows_lean.h"

#include <commctrl.h>

namespace tarnix::win32 {

// Paints the ring along the inside of `area`.
void PaintFocusRing(HDC dc, const RECT& area, int dpi);

// How far inside a button's edge its ring lies, at 96 dots per inch.
inline constexpr int ButtonRingInset96 = 2;

// What an owner-drawn button shows: its picture (image 0 of `pictures`,
// image 3 greyed while disabled; none without a list), its caption beside
// the picture (none for a button drawn as its picture only), and whether
// the pointer is over it.
struct ButtonFace {
  HIMAGELIST pictures = nullptr;
  std::wstring caption;
  HFONT font = nullptr;
  int dpi = 96;
  bool hot = false;
};

// Paints a BS_OWNERDRAW push button for its WM_DRAWITEM: the system's
// button face (the visual style's where one is active), the picture and
// the caption, and the focus ring while it has the focus.
void PaintButton(const DRAWITEMSTRUCT& item, const ButtonFace& face);

}  // namespace tarnix::win32
