// SPDX-License-Identifier: MIT
// What the controls of Form1 say beside their captions and hints, in the
// window's language (UTF-8): a button's tooltip and its hint on the status
// strip, each with the button's shortcut; every control's accessible name
// and description; a line of the left list as a screen reader reads it and
// what its mark means, as the line's tooltip tells it. Both windows take
// these texts from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game/carry_over.h"
#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"

namespace tarnix {

// "Клавиши: Ctrl+G" for a button's shortcut; empty for a control without
// one.
std::string ShortcutNoteOf(const FormControl& control, Language language);
// A button's tooltip: its hint, then its shortcut on a second line. The
// hint itself stays as the table gives it.
std::string ButtonTooltip(const FormControl& control, Language language);
// A button's hint on the strip while the pointer rests on it, followed by
// its shortcut.
std::string HintOnStrip(const FormControl& control, Language language);

// The name by which assistive technology calls a control: the picture
// buttons by what they do, "-->" and "<--" by the words of their hints,
// the lists, the info line and the strip by what they hold, a group box by
// its caption. Empty for the panels and the splitters, which only hold or
// move the others.
std::string AccessibleName(const FormControl& control, Language language);
// What a control is for beyond its name, a button's shortcut included;
// empty for a control with nothing more to tell.
std::string AccessibleDescription(const FormControl& control, Language language);

// A line of a list (code page 1251) as assistive technology reads it: the
// line in UTF-8, and after it what its mark says, "rename not applied" or
// "new type".
std::string SpokenLine(TextView line, std::optional<CarriedKind> mark, Language language);
// What a line's mark means for its type (the line's first word), the
// line's tooltip; empty for a kind without a mark.
std::string MarkTip(TextView line, CarriedKind kind, Language language);

}  // namespace tarnix
