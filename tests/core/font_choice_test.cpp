// SPDX-License-Identifier: MIT
// The faces of Form1's texts: the first candidate that passes every test of
// its rule, asked in order and no further than the first failure; the
// window's own face before the info line's candidates; and the bold rule's
// threshold.
#include "core/window/font_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarnix {
namespace {

// A system whose faces pass the tests listed for them, and which records
// every question asked.
struct FakeSystem {
  // A face with no entry here fails every test, just like one listed with an empty set.
  std::map<std::string, std::set<FaceTest>> passing;
  std::vector<std::pair<std::string, FaceTest>> asked;

  // The returned probe captures this object by pointer and writes to its log, so the system must
  // stay alive and in place while the probe is used. The rule argument is ignored: answers depend
  // on face and test alone.
  FaceProbe Probe() {
    return [this](std::string_view face, const FontRule&, FaceTest test) {
      // Logged before the lookup, so failed questions and faces the system lacks are recorded too;
      // the order test relies on that for "Courier New Cyr", which has no entry.
      asked.emplace_back(face, test);
      const auto found = passing.find(std::string(face));
      return found != passing.end() && found->second.contains(test);
    };
  }
};

// A face with this set must pass whatever a rule asks, so a new FaceTest value belongs here as
// well.
const std::set<FaceTest> kAll{FaceTest::OwnName, FaceTest::Cyrillic, FaceTest::FixedPitch,
                              FaceTest::SameWidths, FaceTest::RealBold};

struct ChoiceCase {
  const char* what;
  const FontRule* rule;
  std::map<std::string, std::set<FaceTest>> system;
  // Handed to ChooseFace as the face to try ahead of the rule's own candidates; it still has to
  // pass the rule's tests.
  const char* first;
  // Holds nullopt where no candidate passes: Arial with every test passing is still not chosen for
  // FormFontRule, because it is not among that rule's candidates.
  std::optional<std::string> chosen;
};

class FontChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FontChoiceTest, TakesTheFirstFaceThatPassesEveryTest) {
  const ChoiceCase& c = GetParam();
  FakeSystem system{c.system, {}};
  EXPECT_EQ(ChooseFace(*c.rule, system.Probe(), c.first), c.chosen) << c.what;
}

// Each passed-over face lacks a test its rule asks. In the last row "Courier New Cyr" lacks
// SameWidths and "Courier New" lacks FixedPitch, while "Liberation Mono" wins without OwnName or
// RealBold, so ListsFontRule must ask for neither.
INSTANTIATE_TEST_SUITE_P(
    Rules, FontChoiceTest,
    ::testing::Values(
        ChoiceCase{"the preferred face",
                   &FormFontRule,
                   {{"MS Sans Serif", kAll}, {"Tahoma", kAll}},
                   "",
                   "MS Sans Serif"},
        ChoiceCase{"a stand-in under another name is passed over",
                   &FormFontRule,
                   {{"MS Sans Serif", {FaceTest::Cyrillic}}, {"Tahoma", kAll}},
                   "",
                   "Tahoma"},
        ChoiceCase{"a face without Cyrillic letters is passed over",
                   &FormFontRule,
                   {{"MS Sans Serif", {FaceTest::OwnName}}, {"Microsoft Sans Serif", kAll}},
                   "",
                   "Microsoft Sans Serif"},
        ChoiceCase{"none passes", &FormFontRule, {{"Arial", kAll}}, "", std::nullopt},
        ChoiceCase{"the window's face first",
                   &InfoFontRule,
                   {{"Wine Tahoma", kAll}, {"Tahoma", kAll}},
                   "Wine Tahoma",
                   "Wine Tahoma"},
        ChoiceCase{"the window's face without a real bold",
                   &InfoFontRule,
                   {{"MS Sans Serif", {FaceTest::OwnName, FaceTest::Cyrillic}}, {"Arial", kAll}},
                   "MS Sans Serif",
                   "Arial"},
        ChoiceCase{
            "any name, but fixed pitch with even widths",
            &ListsFontRule,
            {{"Courier New Cyr", {FaceTest::FixedPitch, FaceTest::Cyrillic}},
             {"Courier New", {FaceTest::Cyrillic, FaceTest::SameWidths}},
             {"Liberation Mono", {FaceTest::FixedPitch, FaceTest::Cyrillic, FaceTest::SameWidths}}},
            "",
            "Liberation Mono"}));

TEST(FontChoiceOrderTest, AsksTheRulesTestsInOrderUpToTheFirstFailure) {
  FakeSystem system{{{"Courier New", {FaceTest::FixedPitch}}, {"Lucida Console", kAll}}, {}};
  EXPECT_EQ(ChooseFace(ListsFontRule, system.Probe()), "Lucida Console");
  // One question for the missing face, two for "Courier New", which stops at Cyrillic and is never
  // asked SameWidths, and three for the winner. Reordering a rule's tests changes this list even
  // when the same face is chosen.
  const std::vector<std::pair<std::string, FaceTest>> asked{
      {"Courier New Cyr", FaceTest::FixedPitch}, {"Courier New", FaceTest::FixedPitch},
      {"Courier New", FaceTest::Cyrillic},       {"Lucida Console", FaceTest::FixedPitch},
      {"Lucida Console", FaceTest::Cyrillic},    {"Lucida Console", FaceTest::SameWidths},
  };
  EXPECT_EQ(system.asked, asked);
}

TEST(FontChoiceBoldTest, BoldIsMoreThanAFifthMoreInk) {
  EXPECT_TRUE(DrawsBold(121, 100));
  // The threshold is strict: 120 against 100 is exactly a fifth more and does not count, 121 does.
  EXPECT_FALSE(DrawsBold(120, 100));
  EXPECT_FALSE(DrawsBold(100, 100));
  // With no ink on either side the answer is still no; a comparison that let equality through
  // would call this bold.
  EXPECT_FALSE(DrawsBold(0, 0));
}

}  // namespace
}  // namespace tarnix
