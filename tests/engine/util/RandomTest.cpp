/*
 * Pins down what callers may rely on in the random source: equal seeds replay equal draws, an
 * integer range leaves out its second bound, and the shared instance can be reseeded.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/util/Random.h"

namespace {

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
  engine::Random a(42);
  engine::Random b(42);
  engine::Random c(43);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 8; ++i) {
    sa.push_back(a.NextUInt());
    sb.push_back(b.NextUInt());
    sc.push_back(c.NextUInt());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);

  // The eight draws above have moved the generator on, so this saves a state in mid-sequence, not
  // a fresh seed.
  const auto saved = a.GetState();
  const int first = a.Range(0, 1000);
  a.SetState(saved);
  EXPECT_EQ(a.Range(0, 1000), first);
}

TEST(RandomTest, RangesFollowTheEngineRules) {
  engine::Random r(7);
  std::set<int> ints;
  bool sawMinFloat = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ints.insert(v);
    const float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    // An even spread puts about 20 of the 20000 draws in this lowest thousandth of the range.
    sawMinFloat |= f < 1.001f;
  }
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_TRUE(sawMinFloat);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 200; ++i) {
    // With the bounds reversed the first stays inclusive and the second exclusive, giving 2 to 5.
    const int swapped = r.Range(5, 1);
    EXPECT_GT(swapped, 1);
    EXPECT_LE(swapped, 5);
  }
  // The full int range does not overflow.
  const int wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, SharedSourceCanBeReseededByTests) {
  auto& shared = engine::Random::Shared();
  const auto saved = shared.GetState();
  shared.InitState(99);
  const int a = shared.Range(0, 1 << 30);
  shared.InitState(99);
  EXPECT_EQ(shared.Range(0, 1 << 30), a);
  shared.SetState(saved);
  EXPECT_EQ(shared.GetState(), saved);
}

}  // namespace
