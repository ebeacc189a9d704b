// SPDX-License-Identifier: MIT
// What assistive technology (Microsoft Active Accessibility, and UI
// Automation through it) reads of the window's controls. A control keeps
// the system's own accessible object of its kind (a push button, a list
// box, a text), answered through WM_GETOBJECT with the name, description
// and shortcut the window gives it; the lists of lines (LinesView) answer
// with an object of their own whose children are the lines. The objects
// are made in the window's thread, which has COM set up (RunProgram).
#pragma once

#include <string>

#include "core/base/windows_lean.h"

namespace tarnix::win32 {

class LinesView;

// What a control says beside what the system's object of its kind says.
struct AccessibleTexts {
  std::wstring name;
  std::wstring description;
  std::wstring shortcut;  // as "Ctrl+G"; empty for none
  // The window text is what the control shows (the info line, the status
  // strip), its value, not its name.
  bool textIsValue = false;
};

// From now on the control answers WM_GETOBJECT for its client area with
// these texts; they go with the window.
void SetAccessibleTexts(HWND control, AccessibleTexts texts);

// A change of the control's text is read out as it happens: the control is
// a polite live region where the system has them (Windows 8 and later),
// and Announce tells that its text changed.
void MakeLiveRegion(HWND control);
void AnnounceTextChange(HWND control);

// The accessible object of a list of lines: a list whose children are its
// lines (child id 1 for the first), each named by its text with what its
// mark says, described by the mark's meaning, selected while the selection
// covers it, focused on the line of the selection's cursor. Owned by its
// view; once the view is gone every call fails as disconnected.
class LinesAccessibility final {
 public:
  explicit LinesAccessibility(const LinesView& view);
  ~LinesAccessibility();
  LinesAccessibility(const LinesAccessibility&) = delete;
  LinesAccessibility& operator=(const LinesAccessibility&) = delete;

  // The answer to WM_GETOBJECT with OBJID_CLIENT.
  LRESULT Answer(WPARAM wParam);

 private:
  class Object;
  Object* object_;
};

}  // namespace tarnix::win32
