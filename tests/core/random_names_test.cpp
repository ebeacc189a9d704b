// SPDX-License-Identifier: MIT
// Random type names and the set of the names of one run.
#include <gtest/gtest.h>

#include "tests/support/expectations.h"

#include <array>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/base/host_services.h"
#include "core/game/random_names.h"
#include "tests/support/fakes.h"

namespace tarnix {
namespace {

using ::tarnix::testing::ScriptedRandom;

// The oracle's number of a random type name, one to one: its characters
// read as base-3 digits ('.' 0, '_' 1, '-' 2), below RandomTypeNameCount.
uint32_t NumberOf(TextView name) {
  uint32_t number = 0;
  for (const char c : name) number = number * 3 + (c == '.' ? 0 : c == '_' ? 1 : 2);
  return number;
}

TEST(RandomTypeNameTest, EachDrawOfSixPicksFromTheDoubledAlphabet) {
  ScriptedRandom script({0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 3, 3, 4, 5});
  EXPECT_EQ(RandomTypeName(script), "._-._--_.-_..._-");
  EXPECT_EQ(script.bounds, std::vector<uint32_t>(16, 6u));
}

TEST(RandomTypeNameTest, HostNamesAreUniformOverTheThreeCharacters) {
  HostRandom random;
  random.Seed();
  constexpr int kNames = 30000;
  std::array<std::array<int, 3>, 16> counts{};
  std::set<Text> distinct;
  for (int n = 0; n < kNames; ++n) {
    const Text name = RandomTypeName(random);
    ASSERT_EQ(name.size(), 16u);
    for (size_t i = 0; i < name.size(); ++i) {
      const size_t kind = std::string_view("._-").find(name[i]);
      ASSERT_NE(kind, std::string_view::npos) << name;
      ++counts[i][kind];
    }
    distinct.insert(name);
  }
  // Each position and character is expected 10000 times with a standard
  // deviation of about 82; 1000 either way is more than twelve of them.
  for (const auto& position : counts) {
    for (const int count : position) {
      EXPECT_NEAR(count, kNames / 3, 1000);
    }
  }
  // 30000 names out of 43046721 repeat about 10.5 times (30000^2 / 2 /
  // 43046721); 50 repeats are more than twelve standard deviations away.
  EXPECT_GT(distinct.size(), static_cast<size_t>(kNames - 50));
}

TEST(NameNumberSetTest, AnswersLikeASetAcrossGrowingAndClearing) {
  // Numbers that share their hash slots and their probe runs, the smallest
  // and the largest name number, and many repeats, with and without room
  // reserved beforehand.
  std::vector<uint32_t> numbers = {0, RandomTypeNameCount - 1, 0, RandomTypeNameCount - 1};
  std::mt19937 engine(7);
  std::uniform_int_distribution<uint32_t> some(0, 3000);
  for (int i = 0; i < 20000; ++i) numbers.push_back(some(engine) * 1024);
  for (const size_t reserved : {size_t{0}, size_t{100}, size_t{5000}}) {
    SCOPED_TRACE(reserved);
    NameNumberSet set;
    set.Reserve(reserved);
    std::set<uint32_t> expected;
    for (const uint32_t number : numbers) {
      ASSERT_EQ(set.Insert(number), expected.insert(number).second) << number;
    }
    EXPECT_EQ(set.Size(), expected.size());
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_TRUE(set.Insert(numbers[4])) << "a cleared set holds nothing";
  }
}

// The names drawn ahead come out as a plain loop would draw them, with as
// many draws, repeats drawn again.
TEST(RunNamesTest, HandsOutWhatAPlainLoopDrawsWithTheSameDraws) {
  std::vector<uint32_t> script;
  std::mt19937 engine(3);
  // Few different names, so that many repeat.
  std::vector<std::vector<uint32_t>> names;
  for (int n = 0; n < 60; ++n) {
    std::vector<uint32_t> draws(16, 0);
    for (size_t at = 13; at < 16; ++at) draws[at] = static_cast<uint32_t>(engine() % 6);
    names.push_back(draws);
  }
  for (const auto& name : names) script.insert(script.end(), name.begin(), name.end());
  for (const size_t count : {size_t{1}, size_t{5}, size_t{17}}) {
    SCOPED_TRACE(count);
    ScriptedRandom plain(script), ahead(script);
    NameNumberSet plainSet;
    std::vector<Text> expected;
    while (expected.size() < count) {
      const Text name = RandomTypeName(plain);
      if (plainSet.Insert(NumberOf(name))) expected.push_back(name);
    }
    RunNames drawn(ahead, count);
    std::vector<Text> got;
    for (size_t i = 0; i < count; ++i) got.emplace_back(drawn.Next());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ahead.bounds.size(), plain.bounds.size()) << "no draw beyond the plain loop's";
  }
}

// A run of many names, as generate draws them: all different.
TEST(RunNamesTest, AMillionNamesAreAllDifferent) {
  HostRandom random;
  random.Seed();
  constexpr size_t kNames = 1'000'000;
  RunNames drawn(random, kNames);
  std::unordered_set<Text> names;
  names.reserve(kNames);
  for (size_t i = 0; i < kNames; ++i) {
    const TextView name = drawn.Next();
    ASSERT_EQ(name.size(), RandomTypeNameLength);
    ASSERT_EQ(name.find_first_not_of("._-"), std::string_view::npos) << name;
    names.emplace(name);
  }
  EXPECT_EQ(names.size(), kNames);
}

}  // namespace
}  // namespace tarnix
