/*
 * Exercises IsEmptyEx and ShuffleEx on vectors and on a null sequence pointer. The shuffle is
 * checked by its result and also against a replay of its draws, so the number, range and order of
 * the random draws are part of what is fixed here.
 */
#include "game/core/util/LinqExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

namespace game {
namespace {

TEST(LinqExtensionTest, IsEmptyExTreatsAMissingSequenceAsNotEmpty) {
  const std::vector<int> empty;
  const std::vector<int> one{1};
  const std::list<int>* missing = nullptr;
  EXPECT_TRUE(LinqExtension::IsEmptyEx(empty));
  EXPECT_FALSE(LinqExtension::IsEmptyEx(one));
  EXPECT_FALSE(LinqExtension::IsEmptyEx(missing));
}

TEST(LinqExtensionTest, ShuffleExIsASeededPermutationInPlace) {
  std::vector<int> original(20);
  for (int i = 0; i < 20; ++i) original[i] = i;

  engine::Random first(1234);
  std::vector<int> a = original;
  std::vector<int>& returned = LinqExtension::ShuffleEx(a, first);
  EXPECT_EQ(&returned, &a);
  EXPECT_NE(a, original);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));

  engine::Random second(1234);
  std::vector<int> b = original;
  LinqExtension::ShuffleEx(b, second);
  EXPECT_EQ(a, b);  // the same seed gives the same order

  // Fisher-Yates from the end: the draw for the last slot uses the whole range [0, n).
  engine::Random replay(1234);
  std::vector<int> expected = original;
  // The first pass draws k from 0 to 19 and swaps it into slot 19; the last, at n = 2, draws 0 or
  // 1. A k equal to the slot leaves the element in place.
  for (int n = 20; n > 1;) {
    const int k = replay.Range(0, n);
    --n;
    std::swap(expected[k], expected[n]);
  }
  EXPECT_EQ(a, expected);
}

// With fewer than two elements there is nothing to swap. These calls also use the form without a
// generator.
TEST(LinqExtensionTest, ShuffleExLeavesShortListsAlone) {
  std::vector<int> none;
  std::vector<int> single{7};
  LinqExtension::ShuffleEx(none);
  LinqExtension::ShuffleEx(single);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(single, std::vector<int>{7});
}

}  // namespace
}  // namespace game
