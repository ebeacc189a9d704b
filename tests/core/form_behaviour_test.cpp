// SPDX-License-Identifier: MIT
// What Form1 does, once for both windows: the buttons, the folder list, a
// drop, start-up and closing, seen through a recording view; and the table
// both windows are laid out from.
#include "core/window/form_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/encoding.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"
#include "tests/support/messages_1251.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

// Records what it was told to show, in order.
class RecordingView final : public FormView {
 public:
  void ShowLists() override { said.push_back("lists"); }
  void ShowInfoLine(const Text& info) override { said.push_back("info " + Bytes(info)); }
  void ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) override {
    said.push_back("rows " + std::to_string(rows.size()) + (highlighted ? " highlighted" : ""));
  }
  void ShowError(const std::string& text) override { said.push_back("error " + text); }
  void SelectAllOrders() override { said.push_back("select all"); }
  void PutOnClipboard(const Text& orders) override { said.push_back("clipboard " + Bytes(orders)); }
  void Close() override { said.push_back("close"); }
  void ShowStatus(const std::string& text, const std::string& tooltip) override {
    status = text;
    statusTip = tooltip;
  }
  std::vector<std::string> said;
  std::string status;
  std::string statusTip;
};

class FormBehaviourTest : public ::testing::Test {
 protected:
  FormBehaviourTest() { fs.PutFile("C:\\Tool\\Tarnix.exe", ""); }
  bool Start() {
    const bool started = form.Start("C:\\Tool\\Tarnix.exe");
    view.said.clear();
    return started;
  }

  MemoryFileSystem fs{"C"};
  FakeChooser chooser;
  FakeNotifier notifier;
  FakeEvents events;
  FakeClock clock;
  SeededRandom random;
  RecordingView view;
  FormBehaviour form{WorkbenchServices{fs, chooser, notifier, events, clock, random}, view,
                     Language::Russian};
};

TEST_F(FormBehaviourTest, StartShowsEverythingAndAnErrorOfStartUp) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha X\r\n");
  fs.SetUnreadable("C:\\Tool\\ts1.dat", true);
  EXPECT_TRUE(form.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(view.said, (std::vector<std::string>{
                           "error Cannot open file C:\\Tool\\ts1.dat. The file cannot be read",
                           "lists", "info ", "rows 2 highlighted"}));
  EXPECT_EQ(form.workbench().LeftList().Count(), 1u) << "what was read before the failing step";

  MemoryFileSystem readOnly("C");
  readOnly.PutFile("C:\\Tool\\Tarnix.exe", "");
  readOnly.SetReadOnly('C', true);
  RecordingView other;
  FormBehaviour refused(WorkbenchServices{readOnly, chooser, notifier, events, clock, random},
                        other, Language::Russian);
  EXPECT_FALSE(refused.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(notifier.events, std::vector<Text>{Text(stored::MsgReadOnlyDisk)});
}

// Of a drop's names the first file is taken: folders, names that are gone
// and empty names are passed over; a drop without a file is refused.
TEST_F(FormBehaviourTest, ADropTakesTheFirstFileOfItsNames) {
  fs.PutFolder("C:\\Tool\\Orion7");
  fs.PutFile("C:\\Tool\\types.txt", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\more.txt", "Beta\r\n");
  const struct {
    std::vector<std::string> names;
    std::optional<std::string> taken;
  } cases[] = {
      {{"C:\\Tool\\Orion7", "", "C:\\Tool\\gone.txt", "C:\\Tool\\types.txt", "C:\\Tool\\more.txt"},
       "C:\\Tool\\types.txt"},
      {{"C:\\Tool\\more.txt", "C:\\Tool\\types.txt"}, "C:\\Tool\\more.txt"},
      {{"C:\\Tool\\Orion7", "C:\\Tool\\"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form.DroppedFile(c.names), c.taken) << c.names.size() << " names";
  }
}

// After every command the lists and the info line follow the Workbench; the
// folder list's rows are read again only when its folder moved, and always
// on "Домой".
TEST_F(FormBehaviourTest, CommandsShowTheirResultAndTheFolderListWhenItMoved) {
  fs.PutFile("C:\\Reports\\turn5.rep", MakeReport("Orion7", 5, {"Scout 1"}));
  ASSERT_TRUE(Start());
  chooser.answers.push_back("C:\\Reports\\turn5.rep");
  form.Press(FormCommand::Import);
  const std::string info = "info Game: Orion7  Turn=005  [" + Bytes(kNow) + "]";
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", info, "rows 4 highlighted"}));

  view.said.clear();
  form.Press(FormCommand::Generate);
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", info})) << "the folder list stays";

  view.said.clear();
  form.Press(FormCommand::Home);
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", info, "rows 3 highlighted"}));
  view.said.clear();
  form.Press(FormCommand::Home);
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", info, "rows 3 highlighted"}))
      << "going home reads the folders again";

  view.said.clear();
  form.HighlightFolder(false);
  form.EnterFolder("C:\\Tool\\Orion7");
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", info, "rows 4 highlighted"}));
  EXPECT_EQ(form.workbench().FolderListCurrent(), "C:\\Tool\\Orion7\\");
}

// A list that cannot be read is told once on activation, not at every one
// (its box takes the activation and gives it back), until it changes. An
// activation that comes back from a command's own question, in its midst,
// follows nothing: the command looks at the folder again itself.
TEST_F(FormBehaviourTest, ActivationTellsAnUnreadableListOnceAndLeavesACommandAlone) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha X\r\n");
  ASSERT_TRUE(Start());
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha Y\r\n");
  fs.SetUnreadable("C:\\Tool\\ts1.dat", true);
  form.Activated();
  form.Activated();
  EXPECT_EQ(view.said, (std::vector<std::string>{
                           "error Cannot open file C:\\Tool\\ts1.dat. The file cannot be read",
                           "lists", "info "}));
  EXPECT_TRUE(form.workbench().OrdersList().Empty());

  fs.SetUnreadable("C:\\Tool\\ts1.dat", false);
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha Z\r\n");
  std::vector<std::string> duringTheQuestion;
  notifier.whileAsked = [&] {
    fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha W\r\n");
    view.said.clear();
    form.Activated();
    duringTheQuestion = view.said;
  };
  form.Press(FormCommand::Generate);
  EXPECT_EQ(notifier.questions, 1u);
  EXPECT_EQ(duringTheQuestion, std::vector<std::string>{});
  EXPECT_EQ(LinesOf(form.workbench().OrdersList()), std::vector<Text>{"T Alpha W"});
  EXPECT_EQ(view.status, Say(TextId::StatusUndecided, Language::Russian));
}

TEST_F(FormBehaviourTest, APlatformErrorIsShownAndTheWindowGoesOn) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  fs.FailWrite(1);  // the group's first write, after the probe of the info file's drive
  form.Press(FormCommand::Generate);
  EXPECT_EQ(view.said, (std::vector<std::string>{
                           "error Unable to write to C:\\Tool\\Tarnix.ini. The write failed",
                           "lists", "info "}));
  view.said.clear();
  form.Press(FormCommand::Generate);
  EXPECT_EQ(view.said, (std::vector<std::string>{"lists", "info "}));
  EXPECT_EQ(form.workbench().OrdersList().Count(), 1u);
}

TEST_F(FormBehaviourTest, CopySelectsTheOrdersAndPutsTheirBytesOnTheClipboard) {
  ASSERT_TRUE(Start());
  form.Press(FormCommand::Copy);
  EXPECT_EQ(view.said, std::vector<std::string>{"select all"}) << "nothing to put there";

  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\nBeta\r\n");
  form.Press(FormCommand::Generate);
  view.said.clear();
  form.Press(FormCommand::Copy);
  ASSERT_EQ(view.said.size(), 2u);
  EXPECT_EQ(view.said[0], "select all");
  EXPECT_EQ(view.said[1], "clipboard " + *fs.GetFile("C:\\Tool\\ts1.dat"));
}

// While an import reads a report header the window's messages are
// processed: a button pressed then does nothing and the view does not
// change under the import; a close waits for the import's end.
TEST_F(FormBehaviourTest, DuringAnImportButtonsAreRefusedAndACloseWaits) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Reports\\turn5.rep", MakeReport("Orion7", 5, {"Scout 1"}));
  ASSERT_TRUE(Start());
  std::vector<std::string> meanwhile;
  bool closedAtOnce = true;
  events.hook = [&] {
    if (!meanwhile.empty()) return;
    for (const FormCommand command :
         {FormCommand::Import, FormCommand::Copy, FormCommand::Generate, FormCommand::Restore,
          FormCommand::OpenFolder, FormCommand::Home}) {
      form.Press(command);
    }
    form.DropFile("C:\\Reports\\turn5.rep");
    closedAtOnce = form.Close();
    meanwhile = view.said;
    if (meanwhile.empty()) meanwhile.push_back("nothing");
  };
  form.DropFile("C:\\Reports\\turn5.rep");
  EXPECT_EQ(meanwhile, std::vector<std::string>{"nothing"});
  EXPECT_FALSE(closedAtOnce);
  ASSERT_FALSE(view.said.empty());
  EXPECT_EQ(view.said.back(), "close") << "closed once the import had ended";
  EXPECT_EQ(std::count(view.said.begin(), view.said.end(), "close"), 1);
  EXPECT_FALSE(fs.FileExists("C:\\Tool\\ts1.da~")) << "no generate ran meanwhile";
  EXPECT_TRUE(form.Close()) << "without an import a window may close at once";
}

// While a command waits for a folder that another program holds, the strip
// says so and every button is refused; once the folder is let go the command
// does its work. A close during the wait gives it up: the command writes
// nothing, no error box covers the closing window, and it closes once the
// command has ended.
TEST_F(FormBehaviourTest, WhileACommandWaitsForAFolderTheStripSaysSoAndACloseGivesUp) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  const std::string waiting = "Ждём каталог C:\\Tool\\: в нём работает другая программа…";
  std::unique_ptr<FolderLock> other =
      fs.LockFolder("C:\\Tool\\", std::chrono::milliseconds(0)).value_or(nullptr);
  std::vector<std::string> strips;
  std::vector<std::string> meanwhile;
  bool closedAtOnce = true;
  bool closeMeanwhile = false;
  events.hook = [&] {
    if (view.status != waiting) return;
    strips.push_back(view.status);
    for (const FormCommand command :
         {FormCommand::Import, FormCommand::Copy, FormCommand::Generate, FormCommand::Restore,
          FormCommand::OpenFolder, FormCommand::Home}) {
      form.Press(command);
    }
    meanwhile = view.said;
    if (closeMeanwhile) {
      closedAtOnce = form.Close();
    } else {
      other.reset();
    }
  };
  form.Press(FormCommand::Generate);
  EXPECT_EQ(strips, std::vector<std::string>(strips.size(), waiting));
  ASSERT_FALSE(strips.empty());
  EXPECT_TRUE(meanwhile.empty()) << "the buttons pressed meanwhile showed nothing";
  EXPECT_EQ(form.workbench().OrdersList().Count(), 1u);
  EXPECT_NE(view.status, waiting) << "the strip tells the command's result";

  other = fs.LockFolder("C:\\Tool\\", std::chrono::milliseconds(0)).value_or(nullptr);
  const std::string orders = *fs.GetFile("C:\\Tool\\ts1.dat");
  closeMeanwhile = true;
  view.said.clear();
  form.Press(FormCommand::Generate);
  EXPECT_FALSE(closedAtOnce);
  ASSERT_FALSE(view.said.empty());
  EXPECT_EQ(view.said.back(), "close");
  EXPECT_EQ(std::count_if(view.said.begin(), view.said.end(),
                          [](const std::string& said) { return said.starts_with("error"); }),
            0);
  EXPECT_EQ(*fs.GetFile("C:\\Tool\\ts1.dat"), orders);
}

// The status strip and the marks through three turns of a game: turn 13
// carries from turn 12, where the game did not apply one rename and one
// type is new; turn 14 carries from 13, whose left list cannot be read.
TEST_F(FormBehaviourTest, TheStripTellsWhatEachCommandDidTurnAfterTurn) {
  EXPECT_TRUE(form.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(view.status,
            "Начните с кнопки-картинки под «Исходные типы кораблей» (или Ctrl+O): прочитайте "
            "отчёт хода. Отчёт можно и перетащить на окно.");

  fs.PutFile("C:\\Reports\\t12.rep", MakeReport("Orion7", 12, {"Alpha 1", "Beta 1", "Gamma 1"}));
  form.DropFile("C:\\Reports\\t12.rep");
  EXPECT_EQ(view.status, "Игра Orion7, ход 012: 3 типа.");
  EXPECT_TRUE(form.workbench().LeftKinds().empty()) << "nothing carried: no marks";

  form.Press(FormCommand::Generate);
  EXPECT_EQ(view.status, "3 новых имени. Приказы готовы к копированию.");
  form.Press(FormCommand::Copy);
  EXPECT_EQ(view.status, "В буфер обмена скопированы 3 строки приказов.");

  // While the pointer rests on a button its hint and its shortcut are
  // shown, then the status again.
  form.Hover("BitBtn4");
  EXPECT_EQ(view.status, "Вернуть исходные имена. Клавиши: Ctrl+R");
  form.Hover("Memo1");
  EXPECT_EQ(view.status, "В буфер обмена скопированы 3 строки приказов.");

  // A click tells its result while the pointer still rests on the button,
  // and moving over that same button does not cover it with the hint. The
  // orders made here are pending: "-->" asks first, and Cancel changes
  // nothing.
  form.Hover("BitBtn3");
  form.Press(FormCommand::Generate);
  EXPECT_EQ(notifier.questions, 1u);
  EXPECT_EQ(view.status, "Ничего не изменено: приказы этого каталога остались как были.");
  form.Hover("BitBtn3");
  EXPECT_EQ(view.status, "Ничего не изменено: приказы этого каталога остались как были.");
  form.Hover("Memo1");

  // Turn 13: Alpha and Gamma under their new names, Beta under its initial
  // one, and Delta new.
  const auto current = [&](size_t line) {
    return Bytes(Split(LinesOf(form.workbench().LeftList())[line], " ")[1]);
  };
  fs.PutFile("C:\\Reports\\t13.rep",
             MakeReport("Orion7", 13, {current(0) + " 1", "Beta 1", current(2) + " 1", "Delta 1"}));
  form.DropFile("C:\\Reports\\t13.rep");
  EXPECT_EQ(view.status,
            "Игра Orion7, ход 013: 4 типа. С хода 012 перенесено 2 типа, не выполнены "
            "последние приказы для 1 типа, 1 новый.");
  EXPECT_EQ(view.statusTip, "Игра не выполнила последние приказы для: Beta\nНовые типы: Delta");
  EXPECT_EQ(form.workbench().LeftKinds(),
            (std::vector<CarriedKind>{CarriedKind::Carried, CarriedKind::NotApplied,
                                      CarriedKind::Carried, CarriedKind::New}));
  const std::vector<Text> carried = LinesOf(form.workbench().LeftList());
  ASSERT_EQ(carried.size(), 4u);
  EXPECT_TRUE(carried[0].starts_with("Alpha ") && carried[2].starts_with("Gamma "));
  EXPECT_EQ(carried[1], "Beta");
  EXPECT_EQ(carried[3], "Delta");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\013\\ts0.dat"), CrlfBytes(carried))
      << "the marks are no part of the file";
  form.Press(FormCommand::Generate);
  EXPECT_EQ(form.workbench().LeftKinds().size(), 4u) << "the marks stay with the renamed lines";

  // An import over orders keeps the lists it replaces.
  form.DropFile("C:\\Reports\\t13.rep");
  EXPECT_TRUE(view.status.ends_with(" Прежние списки сохранены в ts0.da~ и ts1.da~."))
      << view.status;

  // Turn 14, with turn 13's left list unreadable: the import goes on and
  // tells which file it could not read, in the strip and in a message box.
  fs.SetUnreadable("C:\\Tool\\Orion7\\013\\ts0.dat", true);
  fs.PutFile("C:\\Reports\\t14.rep", MakeReport("Orion7", 14, {"Alpha 1"}));
  form.DropFile("C:\\Reports\\t14.rep");
  EXPECT_EQ(view.status,
            "Игра Orion7, ход 014: 1 тип. Файл C:\\Tool\\Orion7\\013\\ts0.dat не "
            "прочитан: исходные имена из него не перенесены.");
  ASSERT_FALSE(notifier.events.empty());
  EXPECT_EQ(Cp1251ToUtf8(notifier.events.back()),
            "ВНИМАНИЕ!  Файл C:\\Tool\\Orion7\\013\\ts0.dat прежнего хода не прочитан: "
            "исходные имена из него не перенесены  !!!");
  EXPECT_EQ(fs.GetFile("C:\\Tool\\Orion7\\014\\ts0.dat"), "Alpha\r\n");

  form.Press(FormCommand::Restore);
  EXPECT_EQ(view.status, "Готов 1 приказ возврата исходных имён.");
  form.Press(FormCommand::Home);
  EXPECT_EQ(view.status, "Список каталогов вернулся в каталог программы.");
  form.HighlightFolder(false);
  form.Press(FormCommand::OpenFolder);
  EXPECT_EQ(view.status, "Выберите каталог хода в списке (двойным щелчком), затем «Прочитать».");
  form.EnterFolder("C:\\Tool\\Orion7\\012");
  form.Press(FormCommand::OpenFolder);
  EXPECT_EQ(view.status, "Открыт каталог: игра Orion7, ход 012.");
  EXPECT_TRUE(form.workbench().LeftKinds().empty()) << "a list read from a folder has no marks";
}

// Orders edited by hand in the earlier turn do not pair with its list of
// types: they are not used, and the strip says so before the counts.
TEST_F(FormBehaviourTest, TheStripTellsThatTheEarlierOrdersWereNotUsed) {
  ASSERT_TRUE(Start());
  fs.PutFile("C:\\Reports\\t12.rep", MakeReport("Orion7", 12, {"Alpha 1", "Beta 1"}));
  form.DropFile("C:\\Reports\\t12.rep");
  form.Press(FormCommand::Generate);
  const Text current = Split(LinesOf(form.workbench().LeftList())[0], " ")[1];
  fs.PutFile("C:\\Tool\\Orion7\\012\\ts1.dat", "T Alpha " + Bytes(current) + "\r\n");
  fs.PutFile("C:\\Reports\\t13.rep", MakeReport("Orion7", 13, {Bytes(current) + " 1", "Beta 1"}));
  form.DropFile("C:\\Reports\\t13.rep");
  EXPECT_EQ(view.status,
            "Игра Orion7, ход 013: 2 типа. Приказы хода 012 не совпадают со списком типов "
            "построчно: типы найдены только по спискам. С хода 012 перенесён 1 тип, не "
            "выполнены последние приказы для 1 типа, 0 новых.");
  EXPECT_EQ(LinesOf(form.workbench().LeftList()), (std::vector<Text>{"Alpha " + current, "Beta"}));
}

// A report saved as UTF-8 tells what its code page 1251 twin tells; one
// whose type name code page 1251 cannot hold tells the line and that
// nothing changed.
TEST_F(FormBehaviourTest, TheStripOfAUtf8ReportIsThatOfItsCp1251Twin) {
  ASSERT_TRUE(Start());
  const std::string cp1251 = MakeReport("\xce\xf0\xe8\xee\xed", 7, {"\xd0\xe0\xe7 1"});
  fs.PutFile("C:\\Reports\\cp1251.rep", cp1251);
  fs.PutFile("C:\\Reports\\utf8.rep", "\xef\xbb\xbf" + Cp1251ToUtf8(Cp(cp1251)));
  for (const char* file : {"C:\\Reports\\cp1251.rep", "C:\\Reports\\utf8.rep"}) {
    SCOPED_TRACE(file);
    form.DropFile(file);
    EXPECT_EQ(view.status, "Игра Орион, ход 007: 1 тип.");
    EXPECT_EQ(form.workbench().InfoLine(), "Game: \xce\xf0\xe8\xee\xed  Turn=007  [" + kNow + "]");
  }
  fs.PutFile("C:\\Reports\\misfit.rep", MakeReport("Orion", 7, {"Ha\xe2\x9c\x93"}));
  form.DropFile("C:\\Reports\\misfit.rep");
  EXPECT_EQ(view.status,
            "В строке 7 есть знак, которого нет в кодировке 1251: ничего не изменилось.");
  EXPECT_EQ(form.workbench().InfoLine(), "Game: \xce\xf0\xe8\xee\xed  Turn=007  [" + kNow + "]");
}

// An English window tells that refusal in English: no text of the strip is
// looked up without the window's language.
TEST_F(FormBehaviourTest, AnEnglishWindowTellsARefusedImportInEnglish) {
  RecordingView english;
  FormBehaviour englishForm(WorkbenchServices{fs, chooser, notifier, events, clock, random},
                            english, Language::English);
  ASSERT_TRUE(englishForm.Start("C:\\Tool\\Tarnix.exe"));
  fs.PutFile("C:\\Reports\\misfit.rep", MakeReport("Orion", 7, {"Ha\xe2\x9c\x93"}));
  englishForm.DropFile("C:\\Reports\\misfit.rep");
  EXPECT_EQ(english.status,
            "Line 7 holds a character that code page 1251 does not have: nothing changed.");
}

// A command that empties the lists shows them so before its message box.
TEST_F(FormBehaviourTest, TheListsAreShownBeforeAMessageBoxCoversThem) {
  class TellingNotifier final : public Notifier {
   public:
    explicit TellingNotifier(RecordingView& view) : view_(view) {}
    void ShowMessage(TextView) override { view_.said.push_back("message"); }
    Answer Ask(TextView, const AnswerCaptions&) override { return Answer::Cancel; }
    void Beep() override {}

   private:
    RecordingView& view_;
  };
  TellingNotifier telling(view);
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Reports\\bad.rep", "no header here\r\n");
  FormBehaviour told(WorkbenchServices{fs, chooser, telling, events, clock, random}, view,
                     Language::Russian);
  ASSERT_TRUE(told.Start("C:\\Tool\\Tarnix.exe"));
  view.said.clear();
  told.DropFile("C:\\Reports\\bad.rep");
  ASSERT_GE(view.said.size(), 2u);
  EXPECT_EQ(view.said[0], "lists");
  EXPECT_EQ(view.said[2], "message");
  EXPECT_TRUE(told.workbench().LeftList().Empty()) << "the report's empty table";
  EXPECT_EQ(view.status, "Это не отчёт: 0 типов прочитано в каталог программы.");
}

// The table both windows are built from holds together: a container comes
// before what it holds, names are unique, a container has one control for
// the rest at most, every button does something, and a splitter resizes a
// sibling docked to its side before it.
TEST(FormLayoutTest, TheTableOfControlsHoldsTogether) {
  std::set<std::string_view> made = {"Form1"};
  std::set<std::string_view> withRest;
  for (const FormControl& control : Form1Controls) {
    SCOPED_TRACE(std::string(control.name));
    EXPECT_TRUE(made.count(control.parent)) << "its container comes first";
    EXPECT_TRUE(made.insert(control.name).second) << "the name is unique";
    if (control.dock == Dock::Rest) {
      EXPECT_TRUE(withRest.insert(control.parent).second);
    }
    EXPECT_EQ(FindControl(control.name), &control);
    if (control.kind == ControlKind::Button) {
      EXPECT_NE(control.command, FormCommand::None);
      EXPECT_NE(control.hint, TextId::None);
      EXPECT_FALSE(control.picture.empty());
      EXPECT_EQ(control.dock, Dock::None);
      EXPECT_GT(control.place96.width, 0);
    }
    if (control.kind == ControlKind::Splitter) {
      const FormControl* resized = FindControl(control.resizes);
      ASSERT_NE(resized, nullptr);
      EXPECT_EQ(resized->parent, control.parent);
      EXPECT_EQ(resized->dock, control.dock);
      EXPECT_LT(resized, &control);
      ASSERT_NE(RestOf(control.parent), nullptr) << "the room it takes comes from the rest";
    }
  }
  EXPECT_EQ(FindControl("Nothing"), nullptr);
}

TEST(FormLayoutTest, DockingTakesTheSidesInTurnAndTheRestLast) {
  const Box area{0, 0, 100, 50};
  const DockItem items[] = {
      {Dock::Rest},                   // laid out last, whatever its place in the list
      {Dock::Left, 30},               // after the top and bottom ones
      {Dock::Top, 10},                //
      {Dock::Bottom, 5},              //
      {Dock::Right, 20},              // after the left ones
      {Dock::None, 0, {1, 2, 3, 4}},  // at its own place
      {Dock::Right, 100},             // as much as is left
  };
  const std::vector<Box> boxes = DockBoxes(area, items);
  const std::vector<Box> expected = {
      {30, 10, 30, 45},  // nothing is left for the rest
      {0, 10, 30, 45},   {0, 0, 100, 10}, {0, 45, 100, 50},
      {80, 10, 100, 45}, {1, 2, 3, 4},    {30, 10, 80, 45},
  };
  EXPECT_EQ(boxes, expected);
}

// The box of a control of Form1 in an arrangement.
Box BoxOf(const std::vector<Box>& boxes, std::string_view name) {
  return boxes[static_cast<size_t>(FindControl(name) - Form1Controls.data())];
}

TEST(FormArrangementTest, ControlsSitInsideTheirContainersFrames) {
  FormArrangement arranged(96, 13);
  std::vector<Box> boxes = arranged.Arrange(642, 370);
  const std::pair<std::string_view, Box> at96[] = {
      {"GroupBox3", {0, 0, 642, 113}},  {"Splitter1", {0, 113, 642, 116}},
      {"Panel2", {0, 350, 642, 370}},   {"Panel3", {0, 116, 642, 350}},
      {"DirList", {2, 15, 225, 111}},  // below the caption, inside the etched frame
      {"Panel6", {228, 15, 640, 111}},  {"BitBtn5", {8, 4, 105, 29}},  // at its own place
      {"LabelInfo", {2, 78, 410, 94}},                                 // inside Panel6's two bevels
      {"GroupBox2", {1, 1, 297, 233}},                                 // inside Panel3's one bevel
      {"LabelStatus", {1, 1, 641, 19}},
  };
  for (const auto& [name, box] : at96) EXPECT_EQ(BoxOf(boxes, name), box) << name;

  // At 144 dots per inch extents, places and frame lines grow by half,
  // halves rounded up; the caption is the font's.
  arranged.SetDpi(144, 20);
  boxes = arranged.Arrange(963, 555);
  EXPECT_EQ(BoxOf(boxes, "GroupBox3"), (Box{0, 0, 963, 170}));
  EXPECT_EQ(BoxOf(boxes, "DirList"), (Box{4, 24, 339, 166}));
  EXPECT_EQ(BoxOf(boxes, "BitBtn5"), (Box{12, 6, 158, 44}));
}

TEST(FormArrangementTest, ASplitterResizesItsNeighbourWithinTheRestOfItsContainer) {
  FormArrangement arranged(96, 13);
  std::vector<Box> boxes = arranged.Arrange(642, 370);
  arranged.Press("Splitter2");  // DirList 223 wide, Panel6 412
  const std::pair<int, int> drags[] = {
      {50, 273}, {-500, 30}, {1000, 605},  // at least 30 for each of them
  };
  for (const auto& [moved, width] : drags) {
    EXPECT_TRUE(arranged.Drag(moved)) << moved;
    boxes = arranged.Arrange(642, 370);
    EXPECT_EQ(BoxOf(boxes, "DirList").right - 2, width) << moved;
    EXPECT_EQ(BoxOf(boxes, "Panel6").left - BoxOf(boxes, "DirList").right, 3);
  }
  EXPECT_FALSE(arranged.Drag(2000)) << "no change at the largest";

  // The dragged extent follows the dots per inch.
  arranged.SetDpi(192, 26);
  boxes = arranged.Arrange(1284, 740);
  EXPECT_EQ(BoxOf(boxes, "DirList").right - BoxOf(boxes, "DirList").left, 1210);

  arranged.Press("Memo1");  // no splitter
  EXPECT_FALSE(arranged.Drag(10));
}

}  // namespace
}  // namespace tarnix
