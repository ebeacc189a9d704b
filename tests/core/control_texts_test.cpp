// SPDX-License-Identifier: MIT
// What the window's controls say beside their captions and hints, in both
// languages: the buttons' shortcuts in their tooltips and on the strip,
// every control's accessible name and description, a marked line as a
// screen reader reads it and its tooltip; and the look of the marks and of
// the focus ring against the lists, measured from the layout's colours.
#include "core/window/control_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <span>
#include <string>

#include "core/base/encoding.h"
#include "core/window/form_layout.h"
#include "core/window/list_view_model.h"
#include "tests/support/contrast.h"

namespace tarnix {
namespace {

const FormControl& Named(std::string_view name) {
  const FormControl* control = FindControl(name);
  EXPECT_NE(control, nullptr) << name;
  return *control;
}

struct ButtonCase {
  const char* control;
  Language language;
  const char* tooltip;
  const char* strip;
};

TEST(ControlTextsTest, EachButtonShowsItsShortcutBesideItsHint) {
  const ButtonCase cases[] = {
      {"BitBtn1", Language::Russian,
       "Прочитать исходные типы кораблей из отчета или текстового файла\nКлавиши: Ctrl+O",
       "Прочитать исходные типы кораблей из отчета или текстового файла. Клавиши: Ctrl+O"},
      {"BitBtn2", Language::Russian, "Копировать в Clipboard\nКлавиши: Ctrl+Shift+C",
       "Копировать в Clipboard. Клавиши: Ctrl+Shift+C"},
      {"BitBtn3", Language::Russian, "Сгенерировать случайные имена\nКлавиши: Ctrl+G",
       "Сгенерировать случайные имена. Клавиши: Ctrl+G"},
      {"BitBtn4", Language::English, "Give back the initial names\nShortcut: Ctrl+R",
       "Give back the initial names. Shortcut: Ctrl+R"},
      {"BitBtn5", Language::English, "Open the lists of the chosen game and turn\nShortcut: F5",
       "Open the lists of the chosen game and turn. Shortcut: F5"},
      {"BitBtn6", Language::Russian, "Вернуться в каталог программы\nКлавиши: Ctrl+H",
       "Вернуться в каталог программы. Клавиши: Ctrl+H"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(ButtonTooltip(Named(c.control), c.language), c.tooltip);
    EXPECT_EQ(HintOnStrip(Named(c.control), c.language), c.strip);
  }
  // Every button has keys of its own, and nothing else has any.
  std::set<std::string_view> keys;
  for (const FormControl& control : Form1Controls) {
    SCOPED_TRACE(std::string(control.name));
    const FormShortcut* shortcut = ShortcutOf(control.command);
    EXPECT_EQ(shortcut != nullptr, control.kind == ControlKind::Button);
    if (shortcut != nullptr) {
      EXPECT_TRUE(keys.insert(shortcut->keys).second);
    }
    if (control.kind != ControlKind::Button) {
      EXPECT_EQ(ButtonTooltip(control, Language::Russian), Say(control.hint, Language::Russian));
    }
  }
}

struct SpokenCase {
  const char* control;
  Language language;
  const char* name;
  const char* description;
};

TEST(ControlTextsTest, EveryControlTheUserReachesHasANameAndADescription) {
  const SpokenCase cases[] = {
      {"BitBtn1", Language::Russian, "Прочитать типы кораблей",
       "Прочитать исходные типы кораблей из отчета или текстового файла. Клавиши: Ctrl+O"},
      {"BitBtn2", Language::English, "Copy the orders",
       "Copy to the clipboard. Shortcut: Ctrl+Shift+C"},
      {"BitBtn3", Language::Russian, "Сгенерировать случайные имена", "Клавиши: Ctrl+G"},
      {"BitBtn4", Language::English, "Give back the initial names", "Shortcut: Ctrl+R"},
      {"BitBtn5", Language::Russian, "Прочитать",
       "Прочитать инфу по заданной партии за заданный ход. Клавиши: F5"},
      {"BitBtn6", Language::Russian, "Домой", "Вернуться в каталог программы. Клавиши: Ctrl+H"},
      {"DirList", Language::English, "Game and turn folders",
       "A double-click or Enter opens a folder; \"Open\" reads a turn folder."},
      {"Memo1", Language::Russian, "Исходные типы кораблей",
       "Ваши типы: исходное имя, затем нынешнее."},
      {"Memo2", Language::English, "Orders", "The rename orders, for the turn's orders."},
      {"LabelInfo", Language::Russian, "Игра и ход", "Игра, ход и время последнего изменения."},
      {"LabelStatus", Language::English, "Status", "What the last command did."},
      {"GroupBox2", Language::Russian, "Исходные типы кораблей : ", ""},
      {"Panel4", Language::Russian, "", ""},
      {"Splitter1", Language::English, "", ""},
  };
  for (const SpokenCase& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(AccessibleName(Named(c.control), c.language), c.name);
    EXPECT_EQ(AccessibleDescription(Named(c.control), c.language), c.description);
  }
  // In both languages each control the user works with has a name and a
  // description of its own.
  for (const Language language : {Language::Russian, Language::English}) {
    std::set<std::string> names;
    for (const FormControl& control : Form1Controls) {
      if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::LoweredPanel ||
          control.kind == ControlKind::RaisedPanel || control.kind == ControlKind::Splitter) {
        continue;
      }
      SCOPED_TRACE(std::string(control.name));
      EXPECT_TRUE(names.insert(AccessibleName(control, language)).second);
      EXPECT_FALSE(AccessibleDescription(control, language).empty());
    }
  }
}

TEST(ControlTextsTest, AMarkedLineSaysWhatItsMarkMeans) {
  const Text line = Utf8ToCp1251("Бета _-._-_");
  EXPECT_EQ(SpokenLine(line, CarriedKind::NotApplied, Language::Russian),
            "Бета _-._-_ — переименование не применено");
  EXPECT_EQ(SpokenLine(line, CarriedKind::New, Language::English), "Бета _-._-_ — new type");
  EXPECT_EQ(SpokenLine(line, std::nullopt, Language::English), "Бета _-._-_");
  EXPECT_EQ(SpokenLine("", std::nullopt, Language::Russian), "");

  EXPECT_EQ(MarkTip(line, CarriedKind::NotApplied, Language::Russian),
            "Бета: игра не выполнила последний приказ для этого типа (он значится под прежним "
            "именем); следующие приказы начнутся с имени, которое знает игра.");
  EXPECT_EQ(MarkTip("Delta", CarriedKind::New, Language::English),
            "Delta: a new type, not in the earlier turn's lists; its name now is its initial "
            "name.");
  EXPECT_EQ(MarkTip("Gamma", CarriedKind::Carried, Language::English), "");
}

// Whether a point of the mark's square lies inside an outline (even-odd).
bool Inside(std::span<const MarkPoint> outline, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const MarkPoint& a = outline[i];
    const MarkPoint& b = outline[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

TEST(FormLookTest, TheMarksAndTheFocusRingStandOutFromTheLists) {
  const std::optional<MarkLook> notApplied = MarkLookOf(CarriedKind::NotApplied);
  const std::optional<MarkLook> newType = MarkLookOf(CarriedKind::New);
  ASSERT_TRUE(notApplied && newType);
  EXPECT_FALSE(MarkLookOf(CarriedKind::Carried));
  EXPECT_FALSE(MarkLookOf(CarriedKind::Empty));
  using testing::Contrast;
  const double figures[] = {Contrast(notApplied->colour, ListsColour),
                            Contrast(newType->colour, ListsColour),
                            Contrast(FocusRingColour, ListsColour)};
  std::printf(
      "contrast against the lists' #%06X: rename not applied #%06X %.2f:1, new type "
      "#%06X %.2f:1, focus ring #%06X %.2f:1\n",
      ListsColour, notApplied->colour, figures[0], newType->colour, figures[1], FocusRingColour,
      figures[2]);
  for (const double figure : figures) EXPECT_GE(figure, testing::kMarkContrast);

  // Told apart without their colours: of a grid over the square, more than
  // a quarter of the points lie inside one mark and outside the other, and
  // each mark covers a good part of its square.
  int differ = 0, inTriangle = 0, inPlus = 0;
  constexpr int kSteps = 20;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const double x = (i + 0.5) / kSteps, y = (j + 0.5) / kSteps;
      const bool a = Inside(notApplied->outline, x, y), b = Inside(newType->outline, x, y);
      differ += a != b ? 1 : 0;
      inTriangle += a ? 1 : 0;
      inPlus += b ? 1 : 0;
    }
  }
  EXPECT_GT(differ, kSteps * kSteps / 4);
  EXPECT_GT(inTriangle, kSteps * kSteps / 3);
  EXPECT_GT(inPlus, kSteps * kSteps / 3);
  // The marks fit their room before the text, clear of the focus ring.
  EXPECT_GE(MarkLeft96, FocusRing96);
  EXPECT_LT(MarkLeft96 + MarkSize96, ListMargin96 + MarkGutter96);
}

}  // namespace
}  // namespace tarnix
