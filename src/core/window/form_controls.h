// SPDX-License-Identifier: MIT
// What a window gives each control of Form1 as it makes it from the table
// (form_layout.h): its place in the window's list of its controls, and its
// texts in the window's language (UTF-8).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"

namespace tarnix {

// A window keeps its controls in a list: itself at 0 ("Form1"), then the
// control Form1Controls[i] at i + 1, so that a container comes before what
// it holds. The place of a name; nullopt for a name Form1 has not.
constexpr std::optional<size_t> FormIndexOf(std::string_view name) {
  if (name == "Form1") return 0;
  for (size_t i = 0; i < Form1Controls.size(); ++i) {
    if (Form1Controls[i].name == name) return i + 1;
  }
  return std::nullopt;
}

// The name at a place of the list; empty past its end.
constexpr std::string_view FormNameAt(size_t index) {
  if (index == 0) return "Form1";
  return index <= Form1Controls.size() ? Form1Controls[index - 1].name : std::string_view();
}

// A control's texts, as control_texts.h words them.
struct ControlDress {
  std::string caption;  // shown on it; empty for a button drawn as its picture alone
  // Its window text: the caption, or for a picture button its accessible name.
  std::string text;
  std::string tooltip;  // a button's hint and its shortcut
  std::string accessibleName;
  std::string accessibleDescription;
  std::string shortcut;  // the keys that press a button, as "Ctrl+G"; empty for none
  // The info line and the strip: what they show is their value, not their name.
  bool textIsValue = false;
};

ControlDress DressOf(const FormControl& control, Language language);

}  // namespace tarnix
