// SPDX-License-Identifier: MIT
// The program's entry without the host: the application window, Form1's
// start-up, its refusal on a read-only disk, and the message loop.
#pragma once

#include <string>
#include <string_view>

#include "win32/form.h"

namespace tarnix::win32 {

// The hidden owner of Form1, titled with the application title ("Shipmask"):
// the task bar button is its, while Form1 carries the window's caption. It
// is shown with no size when Form1 is shown; minimising Form1 minimises it,
// activating it (from the task bar) activates Form1, and closing it closes
// Form1.
class ApplicationWindow final {
 public:
  static constexpr const wchar_t* ClassName = L"TApplication";

  ApplicationWindow();
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  HWND Handle() const { return window_; }
  // Makes the task bar button appear: shown, with no size, in the middle of
  // the screen. `form` is the window it hands activation and closing to.
  void Show(HWND form);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND form_ = nullptr;
};

// Creates the application window and Form1 and runs start-up; ends at once
// (exit code 1) when start-up refuses, else shows the window centred and
// runs the message loop until the window is closed (exit code 0).
int RunProgram(FormServices services, std::string_view executablePath);

}  // namespace tarnix::win32
