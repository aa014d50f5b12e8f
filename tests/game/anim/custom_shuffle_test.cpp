/*
 * Shuffles integer lists in place with seeded generators and checks the outcome. One test counts
 * how often each order of three elements comes up, the other compares a shuffled list of fifty
 * with its sorted self and then passes in lists too short to change.
 */
#include "game/anim/i_list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "engine/core/random.h"

namespace game {
namespace {

TEST(CustomShuffleTest, EveryOrderOfThreeIsEquallyLikely) {
  // The classic slip (drawing j from the whole list each step) favours some orders by a third.
  engine::Random random(42);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 60000;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<int> list{0, 1, 2};
    IListExtensions::CustomShuffle(list, random);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Each order is expected 10000 times, give or take 1000. The biased draw yields 27 equally
  // likely paths, so orders would land near 8889 or 11111, outside the band.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 60);
}

TEST(CustomShuffleTest, KeepsEveryElementAndLeavesTinyListsAlone) {
  engine::Random random(7);
  std::vector<int> list(50);
  std::iota(list.begin(), list.end(), 0);
  IListExtensions::CustomShuffle(list, random);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
  // The fixed seed makes this repeatable, so it cannot fail by chance on some runs.
  EXPECT_NE(list, expected);

  std::vector<int> empty, single{9};
  IListExtensions::CustomShuffle(empty, random);
  IListExtensions::CustomShuffle(single, random);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(single, std::vector<int>{9});
}

}  // namespace
}  // namespace game
