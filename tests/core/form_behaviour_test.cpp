// What Form1 does, once for both windows: the buttons, the folder list, a
// drop, start-up and closing, seen through a recording view; and the table
// both windows are laid out from.
#include "core/form_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

// Records what it was told to show, in order.
class RecordingView final : public FormView {
 public:
  void ShowLists() override { said.push_back("lists"); }
  void ShowInfoLine(const Text& info) override { said.push_back("info " + info); }
  void ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) override {
    said.push_back("rows " + std::to_string(rows.size()) + (highlighted ? " highlighted" : ""));
  }
  void ShowError(const std::string& text) override { said.push_back("error " + text); }
  void SelectAllOrders() override { said.push_back("select all"); }
  void PutOnClipboard(const Text& orders) override { said.push_back("clipboard " + orders); }
  void Close() override { said.push_back("close"); }
  std::vector<std::string> said;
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
  FormBehaviour form{WorkbenchServices{fs, chooser, notifier, events, clock, random}, view};
};

TEST_F(FormBehaviourTest, StartShowsEverythingAndAnErrorOfStartUp) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  fs.PutFile("C:\\Tool\\ts1.dat", "T Alpha X\r\n");
  fs.SetUnreadable("C:\\Tool\\ts1.dat", true);
  EXPECT_TRUE(form.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(view.said, (std::vector<std::string>{"error Cannot open file C:\\Tool\\ts1.dat",
                                                 "lists", "info ", "rows 2 highlighted"}));
  EXPECT_EQ(form.workbench().LeftList().Count(), 1u) << "what was read before the failing step";

  MemoryFileSystem readOnly("C");
  readOnly.PutFile("C:\\Tool\\Tarnix.exe", "");
  readOnly.SetReadOnly('C', true);
  RecordingView other;
  FormBehaviour refused(WorkbenchServices{readOnly, chooser, notifier, events, clock, random},
                        other);
  EXPECT_FALSE(refused.Start("C:\\Tool\\Tarnix.exe"));
  EXPECT_EQ(notifier.events, std::vector<Text>{Text(MsgReadOnlyDisk)});
}

// After every command the lists and the info line follow the Workbench; the
// folder list's rows are read again only when its folder moved, and always
// on "Домой".
TEST_F(FormBehaviourTest, CommandsShowTheirResultAndTheFolderListWhenItMoved) {
  fs.PutFile("C:\\Reports\\turn5.rep", MakeReport("Orion7", 5, {"Scout 1"}));
  ASSERT_TRUE(Start());
  chooser.answers.push_back("C:\\Reports\\turn5.rep");
  form.Press(FormCommand::Import);
  const std::string info = "info Game: Orion7  Turn=005  [" + kNow + "]";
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

TEST_F(FormBehaviourTest, APlatformErrorIsShownAndTheWindowGoesOn) {
  fs.PutFile("C:\\Tool\\ts0.dat", "Alpha\r\n");
  ASSERT_TRUE(Start());
  fs.FailNextWrite();
  form.Press(FormCommand::Generate);
  EXPECT_EQ(view.said, (std::vector<std::string>{"error Cannot create file C:\\Tool\\ts1.da~",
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

// The table both windows are built from holds together: a container comes
// before what it holds, names are unique, a container has one control for
// the rest at most, every button does something, and a splitter resizes a
// sibling docked to its side before it.
TEST(FormLayoutTest, TheTableOfControlsHoldsTogether) {
  std::set<std::string_view> made = {"Form1"};
  std::set<std::string_view> withRest;
  for (const ControlSpec& control : Form1Controls) {
    SCOPED_TRACE(std::string(control.name));
    EXPECT_TRUE(made.count(control.parent)) << "its container comes first";
    EXPECT_TRUE(made.insert(control.name).second) << "the name is unique";
    if (control.dock == Dock::Rest) {
      EXPECT_TRUE(withRest.insert(control.parent).second);
    }
    EXPECT_EQ(FindControl(control.name), &control);
    if (control.kind == ControlKind::Button) {
      EXPECT_NE(control.command, FormCommand::None);
      EXPECT_FALSE(control.hint.empty());
      EXPECT_FALSE(control.picture.empty());
      EXPECT_EQ(control.dock, Dock::None);
      EXPECT_GT(control.place96.width, 0);
    }
    if (control.kind == ControlKind::Splitter) {
      const ControlSpec* resized = FindControl(control.resizes);
      ASSERT_NE(resized, nullptr);
      EXPECT_EQ(resized->parent, control.parent);
      EXPECT_EQ(resized->dock, control.dock);
      EXPECT_LT(resized, &control);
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
      {0, 10, 30, 45},   {0, 0, 100, 10}, {0, 45, 100, 50}, {80, 10, 100, 45},
      {1, 2, 3, 4},      {30, 10, 80, 45},
  };
  EXPECT_EQ(boxes, expected);
}

}  // namespace
}  // namespace tarnix
