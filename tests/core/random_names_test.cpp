// Random type names and the set of the names of one run.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>

#include "core/host_services.h"
#include "core/random_names.h"
#include "tests/support/fakes.h"

namespace tarnix {
namespace {

using ::tarnix::testing::ScriptedRandom;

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

TEST(RunNameSetTest, AnswersLikeASetAcrossGrowingAndClearing) {
  // Numbers that share their hash slots and their probe runs, the smallest
  // and the largest name number, and many repeats, with and without room
  // reserved beforehand.
  std::vector<uint32_t> numbers = {0, RandomTypeNameCount - 1, 0, RandomTypeNameCount - 1};
  std::mt19937 engine(7);
  std::uniform_int_distribution<uint32_t> some(0, 3000);
  for (int i = 0; i < 20000; ++i) numbers.push_back(some(engine) * 1024);
  for (const size_t reserved : {size_t{0}, size_t{100}, size_t{5000}}) {
    SCOPED_TRACE(reserved);
    RunNameSet set;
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

}  // namespace
}  // namespace tarnix
