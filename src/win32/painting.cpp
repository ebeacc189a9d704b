// SPDX-License-Identifier: MIT
#include "win32/painting.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

#include "core/window/form_layout.h"
#include "win32/lines_view.h"

namespace tarnix::win32 {
namespace {

// Draws an owner-drawn push button in layers: the face, then the picture and caption on it, then
// the focus ring on top. The face is the visual style's when a theme opens for the button and the
// classic frame otherwise, and that choice decides whether the contents move when pressed. Sizes
// given at 96 dots per inch are scaled with MulDiv at the moment of drawing.
constexpr int kPictureMargin96 = 4;
constexpr int kPictureImage = 0;
constexpr int kGreyedImage = 3;

void FillBand(HDC dc, const RECT& band, HBRUSH brush) { FillRect(dc, &band, brush); }

// The button's face without its contents; answers whether the content is
// shifted, as a pressed classic button's is.
bool PaintFace(const DRAWITEMSTRUCT& item, bool hot) {
  // Disabled outranks pressed, and pressed outranks hot. The themed path returns false even when
  // pressed, so only a classic face shifts its contents.
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT rect = item.rcItem;
  if (HTHEME theme = OpenThemeData(item.hwndItem, L"BUTTON")) {
    const int state = disabled ? PBS_DISABLED : pressed ? PBS_PRESSED : hot ? PBS_HOT : PBS_NORMAL;
    // The parent is painted first, since the theme leaves parts of the face, such as rounded
    // corners, see-through.
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state)) {
      DrawThemeParentBackground(item.hwndItem, item.hDC, &rect);
    }
    DrawThemeBackground(theme, item.hDC, BP_PUSHBUTTON, state, &rect, nullptr);
    CloseThemeData(theme);
    return false;
  }
  const UINT state = DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
  DrawFrameControl(item.hDC, &rect, DFC_BUTTON, state);
  return pressed;
}

}  // namespace

void PaintFocusRing(HDC dc, const RECT& area, int dpi) {
  // Half of each side caps the width, so opposite bands never cross: an area 10 by 3 gets a ring
  // of at most 1. An area under 2 pixels either way gets none.
  const int width =
      std::min({MulDiv(FocusRing96, dpi, 96), static_cast<int>(area.right - area.left) / 2,
                static_cast<int>(area.bottom - area.top) / 2});
  if (width <= 0) return;
  HBRUSH brush = CreateSolidBrush(ColourOf(FocusRingColour));
  FillBand(dc, {area.left, area.top, area.right, area.top + width}, brush);
  FillBand(dc, {area.left, area.bottom - width, area.right, area.bottom}, brush);
  FillBand(dc, {area.left, area.top, area.left + width, area.bottom}, brush);
  FillBand(dc, {area.right - width, area.top, area.right, area.bottom}, brush);
  DeleteObject(brush);
}

void PaintButton(const DRAWITEMSTRUCT& item, const ButtonFace& face) {
  HDC dc = item.hDC;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const int shift = PaintFace(item, face.hot) ? 1 : 0;
  RECT area = item.rcItem;
  OffsetRect(&area, shift, shift);
  const int height = area.bottom - area.top;

  // Stays 0 without a list, so the caption then starts right at the margin. The pictures are taken
  // as square: this height also serves as their width.
  int size = 0;
  if (face.pictures != nullptr) {
    int width = 0;
    ImageList_GetIconSize(face.pictures, &width, &size);
  }
  // A picture alone stands in the middle; with a caption it stands at the
  // left and the caption is centred in the room after it.
  const int margin = MulDiv(kPictureMargin96, face.dpi, 96);
  // With 16-pixel pictures at 96 dpi, a button 100 wide puts a lone picture at 42; with a caption,
  // the picture is at 4 and the text is centred between 20 and 100.
  const int pictureLeft =
      face.caption.empty() ? area.left + (area.right - area.left - size) / 2 : area.left + margin;
  if (face.pictures != nullptr) {
    ImageList_Draw(face.pictures, disabled ? kGreyedImage : kPictureImage, dc, pictureLeft,
                   area.top + (height - size) / 2, ILD_TRANSPARENT);
  }
  if (!face.caption.empty()) {
    RECT text{pictureLeft + size, area.top, area.right, area.bottom};
    const HGDIOBJ oldFont =
        SelectObject(dc, face.font != nullptr ? face.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, face.caption.c_str(), static_cast<int>(face.caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    // Taken from the item's own rectangle, not the shifted area, so the ring stays put while the
    // button is pressed.
    RECT ring = item.rcItem;
    const int inset = MulDiv(ButtonRingInset96, face.dpi, 96);
    InflateRect(&ring, -inset, -inset);
    PaintFocusRing(dc, ring, face.dpi);
  }
}

}  // namespace tarnix::win32
