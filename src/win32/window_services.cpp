// SPDX-License-Identifier: MIT
#include "win32/window_services.h"

#include <cstring>

#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

// Carries out the core's requests with Windows calls. Dialogs go through the seam with texts
// converted to UTF-16 and a FocusKeeper around each call. The event pump hands each message to
// DispatchWindowMessage, which looks up the table that SetShortcuts stored as a property of the
// window. The clipboard gets its data in movable global memory made by GlobalCopy.
constexpr LCID kRussian = 0x0419;
constexpr const wchar_t* kShortcutsProperty = L"Tarnix.Shortcuts";
constexpr int kClipboardTries = 10;
constexpr DWORD kClipboardPause = 20;  // milliseconds between tries

// The caller owns the block until SetClipboardData accepts it; null when memory cannot be had or
// locked.
HGLOBAL GlobalCopy(const void* bytes, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* at = GlobalLock(memory);
  if (at == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(at, bytes, size);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

// "Text|*.txt", 10 characters, becomes 12: the bar turns into a NUL and two more follow.
std::wstring DialogFilter(TextView pipeFilter) {
  std::wstring filter = FromCp1251(pipeFilter);
  for (wchar_t& c : filter) {
    if (c == L'|') c = L'\0';
  }
  filter += L'\0';
  filter += L'\0';
  return filter;
}

std::optional<std::string> SeamFileChooser::ChooseFile(const OpenDialogSettings& settings) {
  const OpenFileRequest request{DialogFilter(settings.filter),
                                FromCp1251(settings.defaultExtension),
                                FromUtf8(settings.initialFolder)};
  // Made before the dialog opens, so it notes the control focused then; either return below gives
  // the focus back.
  const FocusKeeper focus;
  const std::optional<std::wstring> chosen = seam_.ChooseFile(owner_, request);
  if (!chosen) return std::nullopt;
  return ToUtf8(*chosen);
}

void SeamNotifier::ShowMessage(TextView text) {
  const FocusKeeper focus;
  seam_.ShowMessage(owner_, FromCp1251(text));
}

Answer SeamNotifier::Ask(TextView question, const AnswerCaptions&) {
  const FocusKeeper focus;
  return seam_.Ask(owner_, FromCp1251(question));
}

void SeamNotifier::Beep() { MessageBeep(0); }

void SetShortcuts(HWND window, HACCEL shortcuts) {
  if (shortcuts == nullptr) {
    RemovePropW(window, kShortcutsProperty);
  } else {
    SetPropW(window, kShortcutsProperty, shortcuts);
  }
}

void DispatchWindowMessage(MSG& message) {
  // A message posted to the thread has no window: it skips shortcuts and dialog keys.
  const HWND root = message.hwnd == nullptr ? nullptr : GetAncestor(message.hwnd, GA_ROOT);
  if (root != nullptr) {
    const auto shortcuts = static_cast<HACCEL>(GetPropW(root, kShortcutsProperty));
    if (shortcuts != nullptr && TranslateAcceleratorW(root, shortcuts, &message)) return;
  }
  // IsDialogMessageW has already translated and dispatched what it accepts; going on would handle
  // the message twice.
  if (root != nullptr && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32EventPump::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      // Going on would fetch the quit just posted, again and again.
      return;
    }
    DispatchWindowMessage(message);
  }
}

bool PutOnClipboard(HWND owner, std::wstring_view text) {
  bool opened = false;
  // Another program may hold the clipboard for a moment: 10 tries with 20 ms after each failure
  // give up after about 200 ms.
  for (int attempt = 0; attempt < kClipboardTries && !opened; ++attempt) {
    opened = OpenClipboard(owner) != FALSE;
    if (!opened) Sleep(kClipboardPause);
  }
  if (!opened) return false;
  EmptyClipboard();
  // A view need not end in NUL; the copy does, and the size below counts it: "abc" takes 4
  // characters.
  const std::wstring terminated(text);
  bool put = false;
  if (HGLOBAL unicode = GlobalCopy(terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t))) {
    put = SetClipboardData(CF_UNICODETEXT, unicode) != nullptr;
    // Once accepted, the memory belongs to the system and must not be freed here.
    if (!put) GlobalFree(unicode);
  }
  const LCID locale = kRussian;
  if (HGLOBAL localeData = GlobalCopy(&locale, sizeof locale)) {
    if (SetClipboardData(CF_LOCALE, localeData) == nullptr) GlobalFree(localeData);
  }
  CloseClipboard();
  return put;
}

}  // namespace tarnix::win32
