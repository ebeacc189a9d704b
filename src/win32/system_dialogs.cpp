// SPDX-License-Identifier: MIT
#include "win32/system_dialogs.h"

#include "win32/ui_language.h"

namespace tarnix::win32 {
namespace {

// Room for a long path; the dialog reports a name that does not fit.
constexpr size_t kFileChars = 32768;

}  // namespace

OPENFILENAMEW OpenFileSettings(HWND owner, const OpenFileRequest& request,
                               std::vector<wchar_t>& file) {
  // The zeros matter: the dialog reads this buffer as its initial file name, and a leading NUL
  // means none.
  file.assign(kFileChars, L'\0');
  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner;
  settings.lpstrFilter = request.filter.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = file.data();
  settings.nMaxFile = static_cast<DWORD>(file.size());
  settings.lpstrInitialDir =
      request.initialFolder.empty() ? nullptr : request.initialFolder.c_str();
  settings.lpstrDefExt =
      request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
  settings.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  return settings;
}

SystemDialogs::SystemDialogs(Language language) : buttons_(WindowsLanguageId(language)) {}

// On Windows the buttons follow the thread's UI language whatever the id
// (SpeakInThread); wine reads the id.
int SystemDialogs::Box(HWND owner, const std::wstring& text, UINT type) const {
  return MessageBoxExW(owner, text.c_str(), ApplicationTitle, type, buttons_);
}

std::optional<std::wstring> SystemDialogs::ChooseFile(HWND owner, const OpenFileRequest& request) {
  std::vector<wchar_t> file;
  OPENFILENAMEW settings = OpenFileSettings(owner, request, file);
  // Cancelling and a dialog error both come back as FALSE, so the caller sees nullopt for either.
  if (!GetOpenFileNameW(&settings)) return std::nullopt;
  return std::wstring(file.data());
}

void SystemDialogs::ShowMessage(HWND owner, const std::wstring& text) { Box(owner, text, MB_OK); }

Answer SystemDialogs::Ask(HWND owner, const std::wstring& question) {
  // Cancel is the default button: Enter changes nothing.
  switch (Box(owner, question, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

void SystemDialogs::ShowError(HWND owner, const std::wstring& text) {
  Box(owner, text, MB_OK | MB_ICONERROR);
}

}  // namespace tarnix::win32
