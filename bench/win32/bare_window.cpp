// SPDX-License-Identifier: MIT
// A bare Win32 window made the way Tarnix.exe makes its own: the same
// toolchain, runtime and manifest, the same system libraries (the common
// controls initialised, the dialogs and the shell loaded, dropped files
// accepted), a class and a window of the same outer size centred on the
// screen, shown, painted and then waiting in its message loop; only the
// controls are missing. win32_start_bench compares Tarnix.exe's start with
// this one's.
#include "core/base/windows_lean.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  (void)CommDlgExtendedError();
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = &Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = L"BareWindow";
  RegisterClassExW(&type);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 650) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 397) / 2;
  HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_OVERLAPPEDWINDOW, x, y, 650,
                                397, nullptr, nullptr, instance, nullptr);
  DragAcceptFiles(window, TRUE);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
