// SPDX-License-Identifier: MIT
// What a window gives each control of Form1 as it makes it: its place in
// the window's list of controls, and its texts, a picture button's window
// text being its accessible name.
#include "core/window/form_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnix {
namespace {

TEST(FormControlsTest, EveryNameHasItsPlaceAfterItsContainer) {
  // Index 0 belongs to the form itself, so entry i of Form1Controls has index i + 1 throughout,
  // and the valid indices run from 0 to the table's size.
  EXPECT_EQ(FormIndexOf("Form1"), 0u);
  EXPECT_EQ(FormNameAt(0), "Form1");
  for (size_t i = 0; i < Form1Controls.size(); ++i) {
    const FormControl& control = Form1Controls[i];
    SCOPED_TRACE(std::string(control.name));
    ASSERT_EQ(FormIndexOf(control.name), i + 1);
    EXPECT_EQ(FormNameAt(i + 1), control.name);
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(FormIndexOf(control.parent).has_value());
    // A container's smaller index means that a window making its controls in index order has the
    // parent ready before the child.
    EXPECT_LT(*FormIndexOf(control.parent), i + 1);
  }
  EXPECT_EQ(FormIndexOf("Memo3"), std::nullopt);
  EXPECT_EQ(FormIndexOf(""), std::nullopt);
  // The first index past the last control gives an empty name instead of reading beyond the table.
  EXPECT_EQ(FormNameAt(Form1Controls.size() + 1), "");
}

struct DressCase {
  const char* control;
  Language language;
  const char* caption;
  // Differs from the caption on a picture button: BitBtn1 has an empty caption, yet its text
  // carries a readable name.
  const char* text;
  const char* tooltip;
  // Not always the text: BitBtn3 shows "-->" but is named "Generate random names", its hint
  // without the shortcut line.
  const char* accessibleName;
  const char* shortcut;
  // True in the rows for LabelStatus and LabelInfo, whose accessible name says what the label is
  // while its text is the content to be read.
  bool textIsValue;
};

TEST(FormControlsTest, EachControlIsDressedInTheWindowsLanguage) {
  const DressCase cases[] = {
      {"BitBtn1", Language::Russian, "", "Прочитать типы кораблей",
       "Прочитать исходные типы кораблей из отчета или текстового файла\nКлавиши: Ctrl+O",
       "Прочитать типы кораблей", "Ctrl+O", false},
      {"BitBtn2", Language::English, "", "Copy the orders",
       "Copy to the clipboard\nShortcut: Ctrl+Shift+C", "Copy the orders", "Ctrl+Shift+C", false},
      {"BitBtn5", Language::Russian, "Прочитать", "Прочитать",
       "Прочитать инфу по заданной партии за заданный ход\nКлавиши: F5", "Прочитать", "F5", false},
      {"BitBtn3", Language::English, "-->", "-->", "Generate random names\nShortcut: Ctrl+G",
       "Generate random names", "Ctrl+G", false},
      {"GroupBox2", Language::Russian, "Исходные типы кораблей : ", "Исходные типы кораблей : ", "",
       "Исходные типы кораблей : ", "", false},
      {"LabelStatus", Language::English, "", "", "", "Status", "", true},
      {"LabelInfo", Language::Russian, "", "", "", "Игра и ход", "", true},
      {"Memo2", Language::English, "", "", "", "Orders", "", false},
      {"Panel4", Language::Russian, "", "", "", "", "", false},
  };
  for (const DressCase& c : cases) {
    SCOPED_TRACE(c.control);
    const FormControl* control = FindControl(c.control);
    // Stops the test at a misspelt or removed control, before DressOf is given a null dereference.
    ASSERT_NE(control, nullptr);
    const ControlDress dress = DressOf(*control, c.language);
    EXPECT_EQ(dress.caption, c.caption);
    EXPECT_EQ(dress.text, c.text);
    EXPECT_EQ(dress.tooltip, c.tooltip);
    EXPECT_EQ(dress.accessibleName, c.accessibleName);
    EXPECT_EQ(dress.shortcut, c.shortcut);
    EXPECT_EQ(dress.textIsValue, c.textIsValue);
  }
}

}  // namespace
}  // namespace tarnix
