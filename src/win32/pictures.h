// SPDX-License-Identifier: MIT
// The window's pictures, from the BMP resources named by the drawings of the
// form's table (tarnix.rc): 16-colour images whose olive pixels are
// transparent, scaled to the size the window's dots per inch ask for.
#pragma once

#include <string_view>

#include "core/base/windows_lean.h"

#include <commctrl.h>

namespace tarnix::win32 {

inline constexpr COLORREF Olive = RGB(0x80, 0x80, 0x00);
// The size of a picture at 96 dots per inch.
inline constexpr int PictureSize96 = 16;

// A button's image list for BCM_SETIMAGELIST: one image per button state
// (normal, hot, pressed, disabled, defaulted, stylus hot), the greyed
// picture for the disabled state and the picture for all others, from the
// bitmap named by the drawing ("book"): 32 x 16, the picture, then its
// greyed form. Null when there is none.
HIMAGELIST ButtonPictures(HINSTANCE instance, std::string_view drawing, int size);

// The folder list's pictures: image 0 the open folder, image 1 the closed.
HIMAGELIST FolderPictures(HINSTANCE instance, int size);

}  // namespace tarnix::win32
