// SPDX-License-Identifier: MIT
#include "win32/program.h"

#include <ole2.h>

#include "win32/resources.h"
#include "win32/system_dialogs.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace tarnix::win32 {
namespace {

// Runs the program around two windows: an owner window of no size and the form it owns. The owner
// keeps no work for itself; its window procedure passes activation and closing on to the form.
// RunProgram starts COM, creates the owner before the form, shows both only once the form's
// start-up succeeds, then pumps messages until WM_QUIT.
constexpr UINT kActivateForm = WM_APP + 1;

}  // namespace

ApplicationWindow::ApplicationWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, {ClassName, &ApplicationWindow::Procedure, 0, nullptr,
                                 LoadIconW(instance, MAKEINTRESOURCEW(IDI_TARNIX))});
  CreateWindowExW(0, ClassName, ApplicationTitle,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                  nullptr, nullptr, instance, this);
}

ApplicationWindow::~ApplicationWindow() {
  if (window_ == nullptr) return;
  // Detaches the object first, so messages sent during DestroyWindow no longer reach it.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void ApplicationWindow::Show(HWND form) {
  // Until this is set, activating or closing the window does nothing.
  form_ = form;
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK ApplicationWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self =
      AttachedObject<ApplicationWindow>(window, message, lParam, &ApplicationWindow::window_);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && self->form_ != nullptr && !IsIconic(window)) {
        // Posted, not done here, so that the current activation finishes before the form is
        // activated.
        PostMessageW(window, kActivateForm, 0, 0);
      }
      return 0;
    case kActivateForm:
      // Checked again, as the form may have been hidden or destroyed while the message waited.
      if (self->form_ != nullptr && IsWindow(self->form_) && IsWindowVisible(self->form_)) {
        SetActiveWindow(self->form_);
      }
      return 0;
    case WM_CLOSE:
      // Returning without DefWindowProcW keeps this window alive; the form handles the close
      // request.
      if (self->form_ != nullptr && IsWindow(self->form_))
        PostMessageW(self->form_, WM_CLOSE, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunProgram(FormServices services, std::string_view executablePath) {
  // COM in the window's thread: assistive technology gets the window's
  // accessible objects through it.
  const HRESULT com = OleInitialize(nullptr);
  // Declared before both windows, so it is destroyed after them and COM outlives the form.
  struct ComEnd {
    bool started;
    ~ComEnd() {
      if (started) OleUninitialize();
    }
  } end{SUCCEEDED(com)};
  ApplicationWindow application;
  Form form(services, application.Handle());
  form.SetQuitOnDestroy(true);
  if (!form.Start(executablePath)) return 1;
  application.Show(form.Handle());
  form.ShowCentred();
  MSG message{};
  // GetMessageW gives 0 for WM_QUIT but -1 on failure, hence the test for more than 0.
  BOOL got = 0;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchWindowMessage(message);
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace tarnix::win32
