// SPDX-License-Identifier: MIT
// What assistive technology (AT-SPI on Linux, UI Automation on Windows)
// reads of the window's own widgets, through Qt's accessibility. The lists
// (LinesView) are lists with one item per line: its text, with what its
// mark says ("rename not applied", "new type"), whether it is selected, the
// focus on the line of the selection's cursor, and the line's text to move
// through by character, word or line. The info line and the status strip
// are a text and a status bar named from the catalogue, whose text is
// their value; a change of it is announced. The other controls are Qt's
// own, with the names and descriptions the window gives them.
#pragma once

class QLabel;
class QString;

namespace tarnix::gui {

class LinesView;

// Installs the interfaces of the widgets above for the application; once
// is enough, more calls change nothing.
void installAccessibility();

// A list's lines or its selection changed: assistive technology is told,
// and reads the list's items again. Both are told through
// QAccessible::updateAccessibility, whether or not a screen reader listens
// now: Qt's platform accessibility hands them to its bridges (AT-SPI's
// passes them on while one listens).
void announceLinesChanged(LinesView& view, bool lines, bool selection);
// A label's text changed from `before` to its text now: assistive
// technology is told what was replaced by what (a text update), and reads
// the new text out of the status strip as it comes.
void announceTextChanged(QLabel& label, const QString& before);

}  // namespace tarnix::gui
