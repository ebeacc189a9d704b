// SPDX-License-Identifier: MIT
#include "core/window/form_controls.h"

#include "core/window/control_texts.h"

namespace tarnix {

// Gathers the texts of one control in the given language: a button without a caption takes its
// accessible name as window text, and a control that is not a button returns before the tooltip
// and shortcut are filled in.
ControlDress DressOf(const FormControl& control, Language language) {
  ControlDress dress;
  dress.caption = Say(control.caption, language);
  dress.accessibleName = AccessibleName(control, language);
  dress.accessibleDescription = AccessibleDescription(control, language);
  const bool pictureAlone = control.kind == ControlKind::Button && control.caption == TextId::None;
  dress.text = pictureAlone ? dress.accessibleName : dress.caption;
  dress.textIsValue =
      control.kind == ControlKind::InfoLabel || control.kind == ControlKind::StatusLine;
  if (control.kind != ControlKind::Button) return dress;
  dress.tooltip = ButtonTooltip(control, language);
  // A command without keys gives nullptr, which leaves the shortcut empty.
  if (const FormShortcut* shortcut = ShortcutOf(control.command)) dress.shortcut = shortcut->keys;
  return dress;
}

}  // namespace tarnix
