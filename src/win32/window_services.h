// SPDX-License-Identifier: MIT
// The core's services as the window provides them: the open dialog and the
// message boxes through the dialog seam, the beep, the event pump, and the
// clipboard.
#pragma once

#include <string>
#include <string_view>

#include "core/base/services.h"
#include "win32/dialog_seam.h"

namespace tarnix::win32 {

// "Description|pattern|Description|pattern" (code page 1251) in the form of
// the open dialog's filter: every part followed by a NUL, then one more NUL.
std::wstring DialogFilter(TextView pipeFilter);

// The dialogs and messages are owned by the window whose handle `owner`
// holds when they are shown.
class SeamFileChooser final : public FileChooser {
 public:
  SeamFileChooser(DialogSeam& seam, const HWND& owner) : seam_(seam), owner_(owner) {}
  // The chosen path in UTF-8.
  std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) override;

 private:
  DialogSeam& seam_;
  const HWND& owner_;
};

class SeamNotifier final : public Notifier {
 public:
  SeamNotifier(DialogSeam& seam, const HWND& owner) : seam_(seam), owner_(owner) {}
  void ShowMessage(TextView text) override;
  // The captions are the system's own.
  Answer Ask(TextView question, const AnswerCaptions& captions) override;
  // MessageBeep with 0, the system's default sound.
  void Beep() override;

 private:
  DialogSeam& seam_;
  const HWND& owner_;
};

// Handles the thread's pending messages once, as the message loop would. A
// WM_QUIT among them is posted again for the message loop to end on.
class Win32EventPump final : public EventPump {
 public:
  void ProcessMessages() override;
};

// One message as the message loop handles it: the keyboard shortcuts of the
// top-level window it belongs to (the accelerator table that
// SetShortcuts gave it), its dialog keys (Tab between the controls), then
// translated and dispatched.
void DispatchWindowMessage(MSG& message);
// The accelerator table whose commands go to the top-level window as
// WM_COMMAND; the window keeps it alive while it is set.
void SetShortcuts(HWND window, HACCEL shortcuts);

// Gives the focus back, when it is destroyed, to the control that had it
// when it was made: a modal box that ends leaves the focus where it found
// it.
class FocusKeeper {
 public:
  FocusKeeper() : focus_(GetFocus()) {}
  ~FocusKeeper() {
    if (focus_ != nullptr && IsWindow(focus_)) SetFocus(focus_);
  }
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  HWND focus_;
};

// Puts text on the clipboard as CF_UNICODETEXT, with the Russian locale
// (0x0419) as CF_LOCALE so that programs that read CF_TEXT get code page
// 1251. False when the clipboard could not be opened.
bool PutOnClipboard(HWND owner, std::wstring_view text);

}  // namespace tarnix::win32
