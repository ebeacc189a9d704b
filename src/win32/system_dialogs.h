// SPDX-License-Identifier: MIT
// The dialog seam as the system shows it: the common open-file dialog and
// message boxes titled with the application's title, their buttons in the
// window's language where the system has it (see ui_language.h).
#pragma once

#include <string>
#include <vector>

#include "core/texts/catalogue.h"
#include "win32/dialog_seam.h"

#include <commdlg.h>

namespace tarnix::win32 {

// The title of message and error boxes, and of the task bar button.
inline constexpr const wchar_t* ApplicationTitle = L"Shipmask";

// The dialog's settings for a request: the filter with its first entry
// selected, the default extension, the initial folder; the chosen file and
// its folder must exist, the read-only box is hidden, the dialog can be
// resized. The chosen name is written into `file`, which must outlive the
// structure.
OPENFILENAMEW OpenFileSettings(HWND owner, const OpenFileRequest& request,
                               std::vector<wchar_t>& file);

class SystemDialogs final : public DialogSeam {
 public:
  explicit SystemDialogs(Language language);

  std::optional<std::wstring> ChooseFile(HWND owner, const OpenFileRequest& request) override;
  void ShowMessage(HWND owner, const std::wstring& text) override;
  Answer Ask(HWND owner, const std::wstring& question) override;
  void ShowError(HWND owner, const std::wstring& text) override;

 private:
  int Box(HWND owner, const std::wstring& text, UINT type) const;

  LANGID buttons_;  // the language of the boxes' buttons
};

}  // namespace tarnix::win32
