// SPDX-License-Identifier: MIT
// The window's pictures, from the BMP resources: 16-colour images whose
// olive pixels are transparent, scaled to the size the window's dots per
// inch ask for.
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
// picture for the disabled state and the picture for all others. `resource`
// is a 32 x 16 bitmap: the picture, then its greyed form. Null when the
// resource is missing.
HIMAGELIST ButtonPictures(HINSTANCE instance, int resource, int size);

// The button picture resource of a drawing's name ("book": IDB_READ); 0 for
// a name without one.
int PictureResource(std::string_view drawing);

// The folder list's pictures: image 0 the open folder, image 1 the closed.
HIMAGELIST FolderPictures(HINSTANCE instance, int size);

}  // namespace tarnix::win32
