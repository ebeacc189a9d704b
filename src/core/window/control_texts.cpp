// SPDX-License-Identifier: MIT
#include "core/window/control_texts.h"

#include "core/base/encoding.h"

namespace tarnix {
namespace {

// The accessible name and description of the controls that are more than
// a container or a splitter; a group box is named by its caption.
struct Spoken {
  // Compared with FormControl::name exactly, letter case included, so a control renamed in the
  // layout must be renamed here too.
  std::string_view control;
  TextId name;
  // None where the name already says everything; Say then gives an empty text, and the description
  // comes down to the shortcut, if there is one.
  TextId description;
};

// BitBtn3 and BitBtn4 take their hints as names, so their description is None, or a screen reader
// would get the same words twice.
constexpr Spoken kSpoken[] = {
    {"DirList", TextId::AccessibleFolderList, TextId::AccessibleFolderListHelp},
    {"BitBtn5", TextId::BitBtn5Caption, TextId::BitBtn5Hint},
    {"BitBtn6", TextId::AccessibleHome, TextId::BitBtn6Hint},
    {"LabelInfo", TextId::AccessibleInfoLine, TextId::AccessibleInfoLineHelp},
    {"LabelStatus", TextId::AccessibleStatusLine, TextId::AccessibleStatusLineHelp},
    {"BitBtn1", TextId::AccessibleImport, TextId::BitBtn1Hint},
    {"Memo1", TextId::AccessibleLeftList, TextId::AccessibleLeftListHelp},
    {"BitBtn3", TextId::BitBtn3Hint, TextId::None},
    {"BitBtn4", TextId::BitBtn4Hint, TextId::None},
    {"BitBtn2", TextId::AccessibleCopy, TextId::BitBtn2Hint},
    {"Memo2", TextId::AccessibleOrdersList, TextId::AccessibleOrdersListHelp},
};

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means
// that the control has no entry.
const Spoken* SpokenOf(const FormControl& control) {
  for (const Spoken& spoken : kSpoken) {
    if (spoken.control == control.name) return &spoken;
  }
  return nullptr;
}

// The words of a text with the hint (or the description) and the
// shortcut's keys; the words alone without a shortcut.
std::string WithShortcut(std::string_view words, const FormControl& control, Language language) {
  const FormShortcut* shortcut = ShortcutOf(control.command);
  if (shortcut == nullptr) return std::string(words);
  // Without words the shortcut's note stands alone, since HintWithShortcut would leave an empty
  // place before the keys. The descriptions of BitBtn3 and BitBtn4 come this way.
  if (words.empty()) return Fill(Say(TextId::ShortcutNote, language), {shortcut->keys});
  return Fill(Say(TextId::HintWithShortcut, language), {words, shortcut->keys});
}

// The first word of a line: the type's initial name.
TextView FirstWord(TextView line) {
  // For "  Scout 12" start is 2 and end is 7, which gives the five characters "Scout". A line that
  // is empty or all blanks gives an empty view. The result points into `line` and must not outlive
  // it.
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const size_t end = line.find_first_of(" \t", start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::string ShortcutNoteOf(const FormControl& control, Language language) {
  const FormShortcut* shortcut = ShortcutOf(control.command);
  return shortcut == nullptr ? std::string()
                             : Fill(Say(TextId::ShortcutNote, language), {shortcut->keys});
}

std::string ButtonTooltip(const FormControl& control, Language language) {
  std::string tip(Say(control.hint, language));
  const std::string note = ShortcutNoteOf(control, language);
  // The line break goes in when both parts are there, so a tooltip with just a hint or just a
  // shortcut has no blank line.
  if (!tip.empty() && !note.empty()) tip += '\n';
  return tip + note;
}

std::string HintOnStrip(const FormControl& control, Language language) {
  return WithShortcut(Say(control.hint, language), control, language);
}

std::string AccessibleName(const FormControl& control, Language language) {
  // The table comes before the caption, so an entry added for a group box would replace its
  // caption as the name.
  if (const Spoken* spoken = SpokenOf(control)) return std::string(Say(spoken->name, language));
  return control.kind == ControlKind::GroupBox ? std::string(Say(control.caption, language))
                                               : std::string();
}

std::string AccessibleDescription(const FormControl& control, Language language) {
  const Spoken* spoken = SpokenOf(control);
  // A control outside the table gets no description, not even its shortcut; a new button with a
  // shortcut needs an entry in kSpoken to have it read out.
  if (spoken == nullptr) return {};
  return WithShortcut(Say(spoken->description, language), control, language);
}

std::string SpokenLine(TextView line, std::optional<CarriedKind> mark, Language language) {
  // Converted first because Fill joins the line to catalogue texts that are UTF-8.
  const std::string text = Cp1251ToUtf8(line);
  // An empty optional compares unequal to every kind, so an unmarked line passes both tests and is
  // returned as it is.
  if (mark == CarriedKind::NotApplied) return Fill(Say(TextId::LineNotApplied, language), {text});
  if (mark == CarriedKind::New) return Fill(Say(TextId::LineNew, language), {text});
  return text;
}

std::string MarkTip(TextView line, CarriedKind kind, Language language) {
  // The word is cut while the line is still in code page 1251, as FirstWord takes a TextView, and
  // the type alone is converted.
  const std::string type = Cp1251ToUtf8(FirstWord(line));
  if (kind == CarriedKind::NotApplied)
    return Fill(Say(TextId::TipMarkNotApplied, language), {type});
  if (kind == CarriedKind::New) return Fill(Say(TextId::TipMarkNew, language), {type});
  return {};
}

}  // namespace tarnix
