// SPDX-License-Identifier: MIT
#include "win32/window_class.h"

#include <commctrl.h>

namespace tarnix::win32 {

// Wraps the Windows calls that register a class, make a tooltip control and message it.
// MakeTooltips gives the control that SendTool then addresses, one tool at a time, by window and
// id.
void RegisterWindowClass(HINSTANCE instance, const WindowClass& type) {
  WNDCLASSEXW registered{};
  // A name already registered keeps its first settings, even if `type` now differs.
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

HWND MakeTooltips(HWND owner) {
  // The control is created under the owner's own module instance.
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                         WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
}

LRESULT SendTool(HWND tooltips, UINT message, HWND window, UINT_PTR id, wchar_t* text, UINT flags,
                 WPARAM wParam) {
  // A local is enough: SendMessageW returns only once the control has handled the message.
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = flags;
  tool.hwnd = window;
  tool.uId = id;
  tool.lpszText = text;
  return SendMessageW(tooltips, message, wParam, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tarnix::win32
