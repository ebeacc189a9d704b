// SPDX-License-Identifier: MIT
#include "win32/window_class.h"

namespace tarnix::win32 {

void RegisterWindowClass(HINSTANCE instance, const WindowClass& type) {
  WNDCLASSEXW registered{};
  if (GetClassInfoExW(instance, type.name, &registered)) return;
  registered.cbSize = sizeof registered;
  registered.style = type.style;
  registered.lpfnWndProc = type.procedure;
  registered.hInstance = instance;
  registered.hCursor = type.cursor != nullptr ? LoadCursorW(nullptr, type.cursor) : nullptr;
  registered.hIcon = type.icon;
  registered.hbrBackground = type.background;
  registered.lpszClassName = type.name;
  RegisterClassExW(&registered);
}

}  // namespace tarnix::win32
