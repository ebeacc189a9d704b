// SPDX-License-Identifier: MIT
// A game over several turns, as a player plays it: reports read, orders
// made, sent or not, applied by the game or not, a button pressed twice.
// Whatever happens, every type keeps its initial name, and orders are made
// only from names the game has seen unless the player says otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game/workbench.h"
#include "tests/core/workbench_fixture.h"
#include "tests/support/dying_filesystem.h"
#include "tests/support/memory_filesystem.h"

namespace tarnix {
namespace {

using namespace ::tarnix::testing;

class WorkbenchTurnsTest : public ::testing::Test {
 protected:
  WorkbenchTurnsTest() {
    fs.PutFile("C:\\Tool\\Tarnix.exe", "");
    EXPECT_TRUE(desk.wb.Start("C:\\Tool\\Tarnix.exe"));
  }
  // Reads the game's report of `turn`, which lists the types by `names`.
  void ReadReport(int turn, const std::vector<Text>& names) {
    std::vector<std::string> rows;
    for (const Text& name : names) rows.push_back(Bytes(name) + " 1");
    const std::string path = "C:\\Reports\\t" + std::to_string(turn) + ".rep";
    fs.PutFile(path, MakeReport("Orion7", turn, rows));
    ASSERT_EQ(desk.wb.ImportFile(path), CommandResult::Done);
  }
  std::vector<Text> Left() const { return LinesOf(desk.wb.LeftList()); }
  std::vector<Text> Orders() const { return LinesOf(desk.wb.OrdersList()); }
  // The name line `i`'s order gives.
  Text Given(size_t i) const { return Split(Orders().at(i), " ").at(2); }
  std::optional<std::string> File(std::string_view turn, std::string_view name) const {
    return fs.GetFile("C:\\Tool\\Orion7\\" + std::string(turn) + "\\" + std::string(name));
  }

  MemoryFileSystem fs{"C"};
  Desk desk{fs};
};

TEST_F(WorkbenchTurnsTest, InitialNamesSurviveOrdersNotSentNotAppliedAndPressedTwice) {
  // Turn 12: first orders.
  ReadReport(12, {"Alpha", "Beta"});
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  EXPECT_EQ(desk.notifier.questions, 0u) << "nothing pending: nothing asked";
  const Text a1 = Given(0), b1 = Given(1);

  // Turn 13: the game applied Alpha's rename and refused Beta's.
  ReadReport(13, {a1, "Beta"});
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha " + a1, "Beta"}));
  EXPECT_EQ(desk.wb.LeftKinds(),
            (std::vector<CarriedKind>{CarriedKind::Carried, CarriedKind::NotApplied}));
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  EXPECT_EQ(Orders(), (std::vector<Text>{"T " + a1 + " " + Given(0), "T Beta " + Given(1)}));
  const std::vector<Text> made13 = Orders();

  // "-->" pressed again: the orders are pending. Cancel changes nothing.
  EXPECT_EQ(desk.wb.Generate(), CommandResult::Undecided);
  EXPECT_EQ(desk.notifier.questions, 1u);
  EXPECT_EQ(Orders(), made13);
  // No: they were not sent. The new orders start from the names the game
  // saw, not from the names the unsent orders gave.
  desk.notifier.answers = {Answer::No};
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  ASSERT_EQ(Orders().size(), 2u);
  EXPECT_TRUE(Orders()[0].starts_with("T " + a1 + " ")) << Orders()[0];
  EXPECT_TRUE(Orders()[1].starts_with("T Beta ")) << Orders()[1];
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha " + Given(0), "Beta " + Given(1)}));
  EXPECT_EQ(File("013", "ts1.da~"), CrlfBytes(made13)) << "the unsent orders are kept";

  // Turn 14: the game applied none of them (the player did not send them).
  ReadReport(14, {a1, "Beta"});
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha " + a1, "Beta"}));
  EXPECT_EQ(desk.wb.LastCarryOver()->notApplied, 2u);
  EXPECT_FALSE(desk.wb.LastCarryOver()->unpaired);
  ASSERT_EQ(desk.wb.Restore(), CommandResult::Done);
  EXPECT_EQ(Orders(), (std::vector<Text>{"T " + a1 + " Alpha", "T Beta Beta"}));

  // "<--" then "-->", answered Yes: the restore was sent and applied.
  desk.notifier.answers = {Answer::Yes};
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  EXPECT_TRUE(Orders()[0].starts_with("T Alpha ")) << Orders()[0];
  EXPECT_TRUE(Orders()[1].starts_with("T Beta ")) << Orders()[1];
  const Text a5 = Given(0);

  // Turn 15: the game saw the restore but not the last orders: Alpha is
  // back under its initial name, the orders to a5 were not applied.
  ReadReport(15, {"Alpha", "Beta"});
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha", "Beta"}));
  EXPECT_EQ(desk.wb.LastCarryOver()->notApplied, 2u);
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  const Text a6 = Given(0), b6 = Given(1);
  EXPECT_NE(a6, a5);

  // Turn 16: applied; then "<--" whose orders the game refuses.
  ReadReport(16, {a6, b6});
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha " + a6, "Beta " + b6}));
  EXPECT_EQ(desk.wb.LastCarryOver()->carried, 2u);
  ASSERT_EQ(desk.wb.Restore(), CommandResult::Done);

  // Turn 17: the restore not applied: the types are under a6 and b6 still.
  ReadReport(17, {a6, b6});
  EXPECT_EQ(Left(), (std::vector<Text>{"Alpha " + a6, "Beta " + b6}));
  EXPECT_EQ(desk.wb.LeftKinds(),
            (std::vector<CarriedKind>{CarriedKind::NotApplied, CarriedKind::NotApplied}));
  ASSERT_EQ(desk.wb.Restore(), CommandResult::Done);
  EXPECT_EQ(Orders(), (std::vector<Text>{"T " + a6 + " Alpha", "T " + b6 + " Beta"}));
}

// "No" needs the list of the names the game saw; a folder without one (its
// lists written by hand or by an older version) refuses, changing nothing.
TEST_F(WorkbenchTurnsTest, OrdersMadeAgainNeedTheSeenList) {
  ReadReport(12, {"Alpha"});
  ASSERT_EQ(desk.wb.Generate(), CommandResult::Done);
  ASSERT_TRUE(fs.RemoveFile("C:\\Tool\\Orion7\\012\\ts0.seen"));
  const std::vector<Text> orders = Orders();
  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "generate");
    desk.notifier.events.clear();
    desk.notifier.answers = {Answer::No};
    EXPECT_EQ(restore ? desk.wb.Restore() : desk.wb.Generate(), CommandResult::Refused);
    ASSERT_EQ(desk.notifier.events.size(), 2u) << "the question, then the message";
    EXPECT_EQ(desk.notifier.events[1], Message(TextId::MsgNoSeenList, Language::Russian));
    EXPECT_EQ(Orders(), orders);
  }
  // Told outright, the command needs no question.
  const size_t asked = desk.notifier.questions;
  EXPECT_EQ(desk.wb.Generate(PendingOrders::Applied), CommandResult::Done);
  EXPECT_EQ(desk.wb.Restore(PendingOrders::Refuse), CommandResult::Undecided);
  EXPECT_EQ(desk.notifier.questions, asked);
}

// "-->" killed at any step of its writes, the next run opens the folder
// and the player sends what it shows (or nothing), or reads the next report
// at once; whichever names the next report lists, every type goes on with
// its initial name: the turn folder, its info file aside in the middle of
// the group, is still the earlier turn.
TEST(WorkbenchKilledTest, AGenerateKilledAtAnyStepLosesNoInitialName) {
  const auto namesIn = [](const LineList& list, size_t word) {
    std::vector<Text> names;
    for (const Text& line : LinesOf(list)) names.push_back(Split(line, " ").at(word));
    return names;
  };
  const struct {
    bool opened;  // else the next report is read at once
    bool sent;    // the orders shown were sent and applied
  } cases[] = {{true, false}, {true, true}, {false, false}};
  for (const auto [opened, sent] : cases) {
    SCOPED_TRACE(opened ? "the folder opened first" : "the next report read at once");
    SCOPED_TRACE(sent ? "the orders shown were sent and applied" : "nothing was sent");
    for (int step = 0;; ++step) {
      SCOPED_TRACE("killed at step " + std::to_string(step));
      MemoryFileSystem fs("C");
      fs.PutFile("C:\\Tool\\Tarnix.exe", "");
      fs.PutFile("C:\\Reports\\t12.rep", MakeReport("Orion7", 12, {"Alpha 1", "Beta 1"}));
      std::vector<Text> seen;  // the names the game knows
      {
        Desk first(fs);
        ASSERT_TRUE(first.wb.Start("C:\\Tool\\Tarnix.exe"));
        ASSERT_EQ(first.wb.ImportFile("C:\\Reports\\t12.rep"), CommandResult::Done);
        ASSERT_EQ(first.wb.Generate(), CommandResult::Done);
        seen = namesIn(first.wb.LeftList(), 1);  // sent and applied
      }
      bool survived = false;
      {
        DyingFileSystem dying(fs, step);
        Desk killed(dying);
        try {
          if (killed.wb.Start("C:\\Tool\\Tarnix.exe")) {
            killed.wb.EnterFolder("C:\\Tool\\Orion7\\012");
            (void)killed.wb.OpenFolder();
            (void)killed.wb.Generate(PendingOrders::Applied);
          }
        } catch (const Killed&) {
        }
        survived = dying.Survived();
      }
      Desk next(fs);
      ASSERT_TRUE(next.wb.Start("C:\\Tool\\Tarnix.exe"));
      if (opened) {
        next.wb.EnterFolder("C:\\Tool\\Orion7\\012");
        ASSERT_EQ(next.wb.OpenFolder(), CommandResult::Done);
        ASSERT_EQ(namesIn(next.wb.LeftList(), 0), (std::vector<Text>{"Alpha", "Beta"}));
      }
      if (sent) seen = namesIn(next.wb.OrdersList(), 2);
      fs.PutFile("C:\\Reports\\t13.rep",
                 MakeReport("Orion7", 13, {Bytes(seen[0]) + " 1", Bytes(seen[1]) + " 1"}));
      ASSERT_EQ(next.wb.ImportFile("C:\\Reports\\t13.rep"), CommandResult::Done);
      EXPECT_EQ(LinesOf(next.wb.LeftList()),
                (std::vector<Text>{"Alpha " + seen[0], "Beta " + seen[1]}));
      if (survived) break;
    }
  }
}

}  // namespace
}  // namespace tarnix
