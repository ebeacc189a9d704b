// SPDX-License-Identifier: MIT
// What assistive technology reads of the window, through Qt's accessible
// tree: every control's name (and the buttons' shortcuts in their
// descriptions) in the window's language, the lines of both lists with a
// marked line saying what its mark means, the selection and the focus on
// the lines, and the status strip announced when it changes, as an
// assistive technology's bridge hears it.
// The listening bridge below is a static plugin of this program.
#define QT_STATICPLUGIN
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleBridge>
#include <QLabel>
#include <QTest>
#include <QtPlugin>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/window/control_texts.h"
#include "core/window/form_layout.h"
#include "gui/lines_view.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/orion7.h"

namespace tarnix::gui::testing {
namespace {

QByteArray Report(int turn, const std::vector<std::string>& rows) {
  return QByteArray::fromStdString(tarnix::testing::MakeReport("Orion7", turn, rows));
}

// Every interface below the window's with an object, by the object's name.
void Collect(QAccessibleInterface* node, std::map<QString, QAccessibleInterface*>& found) {
  if (node == nullptr) return;
  if (node->object() != nullptr && !node->object()->objectName().isEmpty()) {
    found.emplace(node->object()->objectName(), node);
  }
  for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), found);
}

std::map<QString, QAccessibleInterface*> TreeOf(const WindowFixture& window) {
  std::map<QString, QAccessibleInterface*> found;
  Collect(QAccessible::queryAccessibleInterface(window.form.get()), found);
  return found;
}

// The names of a list's items, as read.
std::vector<std::string> Rows(const WindowFixture& window, const char* memo) {
  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(window.control<LinesView>(memo));
  std::vector<std::string> rows;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* row = list->child(i);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->parent(), list);
    EXPECT_EQ(list->indexOfChild(row), i);
    rows.push_back(row->text(QAccessible::Name).toStdString());
  }
  return rows;
}

struct Spoken {
  const char* control;
  QAccessible::Role role;
  const char* russian;
  const char* english;
};

class WindowAccessibility : public ::testing::TestWithParam<Language> {};

TEST_P(WindowAccessibility, EveryControlHasItsNameInTheWindowsLanguage) {
  WindowFixture window;
  window.language = GetParam();
  ASSERT_TRUE(window.start());
  const Spoken controls[] = {
      {"DirList", QAccessible::List, "Каталоги игр и ходов", "Game and turn folders"},
      {"BitBtn5", QAccessible::Button, "Прочитать", "Open"},
      {"BitBtn6", QAccessible::Button, "Домой", "Home"},
      {"LabelInfo", QAccessible::StaticText, "Игра и ход", "Game and turn"},
      {"BitBtn1", QAccessible::Button, "Прочитать типы кораблей", "Read the ship types"},
      {"Memo1", QAccessible::List, "Исходные типы кораблей", "Initial ship types"},
      {"BitBtn3", QAccessible::Button, "Сгенерировать случайные имена", "Generate random names"},
      {"BitBtn4", QAccessible::Button, "Вернуть исходные имена", "Give back the initial names"},
      {"BitBtn2", QAccessible::Button, "Копировать приказы", "Copy the orders"},
      {"Memo2", QAccessible::List, "Приказы", "Orders"},
      {"LabelStatus", QAccessible::StatusBar, "Строка состояния", "Status"},
      {"GroupBox2", QAccessible::Grouping, "Исходные типы кораблей : ", "Initial ship types : "},
  };
  const bool russian = GetParam() == Language::Russian;
  const std::map<QString, QAccessibleInterface*> tree = TreeOf(window);
  for (const Spoken& c : controls) {
    SCOPED_TRACE(c.control);
    const auto found = tree.find(QString::fromLatin1(c.control));
    ASSERT_NE(found, tree.end()) << "in the window's tree";
    EXPECT_EQ(found->second->role(), c.role);
    EXPECT_EQ(found->second->text(QAccessible::Name).toStdString(),
              russian ? c.russian : c.english);
  }
  // And so every control the window's table names, group boxes too.
  for (const FormControl& control : Form1Controls) {
    const std::string name = AccessibleName(control, GetParam());
    if (name.empty()) continue;
    SCOPED_TRACE(std::string(control.name));
    const auto found = tree.find(QString::fromUtf8(control.name.data(), control.name.size()));
    ASSERT_NE(found, tree.end()) << "in the window's tree";
    EXPECT_EQ(found->second->text(QAccessible::Name).toStdString(), name);
  }
  // A button's description tells its keys; the lists' and the lines' what
  // they hold.
  EXPECT_EQ(tree.at("BitBtn3")->text(QAccessible::Description).toStdString(),
            russian ? "Клавиши: Ctrl+G" : "Shortcut: Ctrl+G");
  EXPECT_EQ(tree.at("BitBtn2")->text(QAccessible::Description).toStdString(),
            russian ? "Копировать в Clipboard. Клавиши: Ctrl+Shift+C"
                    : "Copy to the clipboard. Shortcut: Ctrl+Shift+C");
  EXPECT_EQ(tree.at("Memo1")->text(QAccessible::Description).toStdString(),
            russian ? "Ваши типы: исходное имя, затем нынешнее."
                    : "Your types: the initial name, then the current one.");
  EXPECT_EQ(tree.at("LabelStatus")->text(QAccessible::Value),
            window.control<QLabel>("LabelStatus")->text());
}

TEST_P(WindowAccessibility, TheListsReadTheirLinesAndAMarkedLineSaysWhatItsMarkMeans) {
  WindowFixture window;
  window.language = GetParam();
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(8));
  ASSERT_TRUE(window.start());
  window.dialogs.answers = {window.write("t12.rep", Report(12, {"Alpha 1", "Beta 1", "Gamma 1"}))};
  window.click("BitBtn1");
  window.click("BitBtn3");
  const QStringList renamed = window.lines("Memo1");
  const std::string alpha = renamed[0].section(' ', 1, 1).toStdString();
  const std::string gamma = renamed[2].section(' ', 1, 1).toStdString();
  // Turn 13: Alpha and Gamma under their new names, Beta under its old
  // one, Delta new.
  window.dialogs.answers = {
      window.write("t13.rep", Report(13, {alpha + " 1", "Beta 1", gamma + " 1", "Delta 1"}))};
  window.click("BitBtn1");
  window.click("BitBtn3");

  const bool russian = GetParam() == Language::Russian;
  const std::vector<std::string> left = Rows(window, "Memo1");
  ASSERT_EQ(left.size(), 4u);
  EXPECT_EQ(left[0], window.lines("Memo1")[0].toStdString());
  EXPECT_EQ(left[1], window.lines("Memo1")[1].toStdString() +
                         (russian ? " — переименование не применено" : " — rename not applied"));
  EXPECT_EQ(left[2], window.lines("Memo1")[2].toStdString());
  EXPECT_EQ(left[3],
            window.lines("Memo1")[3].toStdString() + (russian ? " — новый тип" : " — new type"));
  std::vector<std::string> orders;
  for (const QString& line : window.lines("Memo2")) orders.push_back(line.toStdString());
  EXPECT_EQ(Rows(window, "Memo2"), orders);
  ASSERT_EQ(orders.size(), 4u);

  // A marked line tells what its mark means; its text alone reads as the
  // line, by words too.
  QAccessibleInterface* beta =
      QAccessible::queryAccessibleInterface(window.control<LinesView>("Memo1"))->child(1);
  EXPECT_TRUE(beta->text(QAccessible::Description).startsWith("Beta: "));
  QAccessibleTextInterface* text = beta->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), window.lines("Memo1")[1]);
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end).trimmed(), "Beta");
  EXPECT_EQ(start, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowAccessibility,
                         ::testing::Values(Language::Russian, Language::English),
                         [](const auto& language) {
                           return language.param == Language::Russian ? "Russian" : "English";
                         });

// The items of the lines with the selection are selected; the focus is on
// the line of the selection's cursor while the list has the focus.
TEST(WindowAccessibilityStates, TheSelectionAndTheFocusAreOnTheirLines) {
  WindowFixture window;
  window.write("ts0.dat", "Alpha\r\nBeta\r\nGamma\r\n");
  ASSERT_TRUE(window.start());
  window.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.form.get()));
  window.click("BitBtn3");
  window.click("BitBtn2");  // selects every order
  auto* orders = window.control<LinesView>("Memo2");
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(orders);
  ASSERT_EQ(list->childCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(list->child(i)->state().selected) << i;
  orders->setFocus();
  ASSERT_NE(list->focusChild(), nullptr);
  EXPECT_EQ(list->indexOfChild(list->focusChild()), 2) << "where the selection ends";
  EXPECT_TRUE(list->child(2)->state().focused);

  // A click puts the cursor on a line; a shift+click selects from it.
  auto* left = window.control<LinesView>("Memo1");
  QAccessibleInterface* types = QAccessible::queryAccessibleInterface(left);
  QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, left->pointOf({1, 2}));
  EXPECT_EQ(types->indexOfChild(types->focusChild()), 1);
  EXPECT_FALSE(list->child(2)->state().focused) << "the orders lost the focus";
  EXPECT_FALSE(types->child(1)->state().selected) << "nothing is selected yet";
  QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::ShiftModifier, left->pointOf({2, 3}));
  EXPECT_FALSE(types->child(0)->state().selected);
  EXPECT_TRUE(types->child(1)->state().selected);
  EXPECT_TRUE(types->child(2)->state().selected);
  int start = -1, end = -1;
  types->child(1)->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(2, static_cast<int>(window.lines("Memo1")[1].size())))
      << "Be|ta to the line's end";
  types->child(2)->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 3)) << "|Gam";
  EXPECT_EQ(types->indexOfChild(types->focusChild()), 2);
  EXPECT_EQ(types->child(2)->textInterface()->cursorPosition(), 3);
}

// What Qt's accessibility passes on to the platform's bridges of assistive
// technology: the listening bridge (a plugin of this program, which Qt loads
// as it loads AT-SPI's) records the strip's text updates and the orders'
// reordering.
struct Told {
  QAccessible::Event event;
  QString removed;  // what a text update replaced at the start
  QString inserted;
};

struct Heard {
  QObject* strip = nullptr;
  QObject* orders = nullptr;
  std::vector<Told> told;
};
Heard* heard = nullptr;

class ListeningBridge final : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    if (heard == nullptr) return;
    if (event->object() == heard->strip && event->type() == QAccessible::TextUpdated) {
      auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
      EXPECT_EQ(update->changePosition(), 0) << "the whole line is replaced";
      heard->told.push_back({event->type(), update->textRemoved(), update->textInserted()});
    }
    if (event->object() == heard->orders && event->type() == QAccessible::ObjectReorder) {
      heard->told.push_back({event->type(), {}, {}});
    }
  }
};

TEST(WindowAccessibilityEvents, TheStripIsAnnouncedAndTheListsReadAgain) {
  Heard record;
  WindowFixture window;
  window.write("ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(window.start());
  record.strip = window.control<QLabel>("LabelStatus");
  record.orders = window.control<LinesView>("Memo2");
  heard = &record;
  const QString started = window.control<QLabel>("LabelStatus")->text();
  window.click("BitBtn3");
  const std::vector<Told> renaming = std::exchange(record.told, {});
  window.click("BitBtn2");
  const std::vector<Told> copying = std::exchange(record.told, {});
  window.click("BitBtn2");
  const std::vector<Told> copyingAgain = std::exchange(record.told, {});
  heard = nullptr;

  ASSERT_EQ(renaming.size(), 2u);
  EXPECT_EQ(renaming[0].event, QAccessible::ObjectReorder) << "the orders are other lines";
  EXPECT_EQ(renaming[1].event, QAccessible::TextUpdated);
  EXPECT_EQ(renaming[1].removed, started);
  EXPECT_EQ(renaming[1].inserted.toStdString(), "1 новое имя. Приказы готовы к копированию.");
  ASSERT_EQ(copying.size(), 1u);
  EXPECT_EQ(copying[0].removed, renaming[1].inserted);
  EXPECT_EQ(copying[0].inserted.toStdString(), "В буфер обмена скопирована 1 строка приказов.");
  EXPECT_TRUE(copyingAgain.empty()) << "the same line again is no news";
}

}  // namespace

class ListeningBridgePlugin final : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibility_listener.json")

 public:
  QAccessibleBridge* create(const QString&) override { return new ListeningBridge; }
};

}  // namespace tarnix::gui::testing

Q_IMPORT_PLUGIN(ListeningBridgePlugin)

#include "window_accessibility_test.moc"
