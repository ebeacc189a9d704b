// SPDX-License-Identifier: MIT
#include "win32/pictures.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

// A source image: the bitmap and the left edge of one 16 x 16 picture in it.
struct Piece {
  HBITMAP bitmap;
  int left;
};

// An image list of the pieces, in order, each scaled to size x size without
// smoothing, so that olive stays olive.
HIMAGELIST ListOf(const std::vector<Piece>& pieces, int size) {
  const int count = static_cast<int>(pieces.size());
  HDC screen = GetDC(nullptr);
  HDC target = CreateCompatibleDC(screen);
  HDC source = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // Six pieces at size 24 make a strip of 144 x 24, with piece 3 starting at x = 72.
  info.bmiHeader.biWidth = size * count;
  info.bmiHeader.biHeight = size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP strip = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ oldTarget = SelectObject(target, strip);
  SetStretchBltMode(target, COLORONCOLOR);
  for (int i = 0; i < count; ++i) {
    const HGDIOBJ oldSource = SelectObject(source, pieces[static_cast<size_t>(i)].bitmap);
    StretchBlt(target, i * size, 0, size, size, source, pieces[static_cast<size_t>(i)].left, 0,
               PictureSize96, PictureSize96, SRCCOPY);
    SelectObject(source, oldSource);
  }
  // The strip must not be selected into a context when ImageList_AddMasked uses it.
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);

  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, count, 0);
  // The number of images follows from the strip's width, 144 / 24 = 6. The list keeps its own
  // copy, so the strip can be deleted.
  ImageList_AddMasked(list, strip, Olive);
  DeleteObject(strip);
  return list;
}

// The bitmap of that name; names are looked up whatever their case.
HBITMAP Load(HINSTANCE instance, std::string_view name) {
  return static_cast<HBITMAP>(
      LoadImageW(instance, FromUtf8(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

HIMAGELIST ButtonPictures(HINSTANCE instance, std::string_view drawing, int size) {
  HBITMAP bitmap = Load(instance, drawing);
  if (bitmap == nullptr) return nullptr;
  const Piece normal{bitmap, 0};
  const Piece greyed{bitmap, PictureSize96};
  HIMAGELIST list = ListOf({normal, normal, normal, greyed, normal, normal}, size);
  DeleteObject(bitmap);
  return list;
}

HIMAGELIST FolderPictures(HINSTANCE instance, int size) {
  HBITMAP open = Load(instance, "folder-open");
  HBITMAP closed = Load(instance, "folder-closed");
  HIMAGELIST list = nullptr;
  if (open != nullptr && closed != nullptr) list = ListOf({{open, 0}, {closed, 0}}, size);
  if (open != nullptr) DeleteObject(open);
  if (closed != nullptr) DeleteObject(closed);
  return list;
}

}  // namespace tarnix::win32
