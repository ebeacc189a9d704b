// SPDX-License-Identifier: MIT
// What the program's own windows share: their classes' registration, once
// per process, the C++ object that each of their windows belongs to, and
// their tooltip controls.
#pragma once

#include "core/base/windows_lean.h"

namespace tarnix::win32 {

struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
  UINT style = 0;
  LPCWSTR cursor = nullptr;  // a system cursor; none for null
  HICON icon = nullptr;
  HBRUSH background = nullptr;
};

// Registers the class in `instance` unless it is there already.
void RegisterWindowClass(HINSTANCE instance, const WindowClass& type);

// The object a window belongs to, given as the lpParam of CreateWindowExW:
// WM_NCCREATE attaches it and sets its `handle` to the window, WM_NCDESTROY
// detaches it and clears the handle. Null for a window without one and from
// WM_NCDESTROY on: the window procedure then leaves the message to
// DefWindowProcW.
template <typename Object, typename Owner>
Object* AttachedObject(HWND window, UINT message, LPARAM lParam, HWND Owner::*handle) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    if (object != nullptr) object->*handle = window;
    return object;
  }
  auto* object = reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != WM_NCDESTROY || object == nullptr) return object;
  object->*handle = nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return nullptr;
}

// A tooltip control owned by `owner`: topmost, shown while the window is
// inactive too, its texts shown as they are (no '&' prefixes).
HWND MakeTooltips(HWND owner);
// Sends a tooltip control a message about one tool: the one of `window`
// with the id `id` (TTM_ADDTOOLW with `flags`, TTM_UPDATETIPTEXTW with
// `text`, of which the control keeps a copy, TTM_TRACKACTIVATE with
// `wParam`, ...).
LRESULT SendTool(HWND tooltips, UINT message, HWND window, UINT_PTR id, wchar_t* text = nullptr,
                 UINT flags = 0, WPARAM wParam = 0);

}  // namespace tarnix::win32
