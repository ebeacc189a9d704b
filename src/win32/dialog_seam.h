// SPDX-License-Identifier: MIT
// Every dialog and message box of the window goes through this one seam, so
// that tests can answer them.
#pragma once

#include <optional>
#include <string>

#include "core/base/services.h"
#include "core/base/windows_lean.h"

namespace tarnix::win32 {

// What the open-file dialog is asked with, in the terms of GetOpenFileNameW.
struct OpenFileRequest {
  // Descriptions and patterns, alternating, each followed by a NUL, the whole
  // followed by one more NUL; the first entry is selected.
  std::wstring filter;
  std::wstring defaultExtension;  // without the dot
  std::wstring initialFolder;
};

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // The chosen existing file, or nullopt when the user cancels.
  virtual std::optional<std::wstring> ChooseFile(HWND owner, const OpenFileRequest& request) = 0;
  // A modal box with the program's own message and one OK button.
  virtual void ShowMessage(HWND owner, const std::wstring& text) = 0;
  // A modal question with Yes, No and Cancel (the system names the buttons,
  // so the question says what each does); closed without an answer: Cancel.
  virtual Answer Ask(HWND owner, const std::wstring& question) = 0;
  // The standard error box for a failed file or folder operation.
  virtual void ShowError(HWND owner, const std::wstring& text) = 0;
};

}  // namespace tarnix::win32
