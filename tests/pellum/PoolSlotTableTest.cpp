#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pellum/services/ObjectPoolBase.h"

namespace {

using pellum::PoolSlotTable;

// Random adds, moves and removals over scattered addresses (the table grows, runs of probes
// crowd and wrap past its end, removals shift entries back), checked after every step against a
// plain map: every address still finds its own slot and a removed one finds nothing.
// With 28 addresses the table stays at 64 entries, with 250 at 512, each close to half full.
// Where the addresses land depends on the run, so the small table is churned with many seeds:
// a shift that strands an entry past a run's end shows in one of them.
void Churn(size_t kKeys, unsigned seed) {
  SCOPED_TRACE("keys " + std::to_string(kKeys) + " seed " + std::to_string(seed));
  static std::array<char, 1 << 20> block{};
  std::mt19937 rng(seed);
  std::vector<const void*> keys(kKeys);
  {
    std::unordered_set<size_t> taken;
    std::uniform_int_distribution<size_t> offset(0, block.size() - 1);
    for (const void*& key : keys) {
      size_t at = offset(rng);
      while (!taken.insert(at).second) at = offset(rng);
      key = &block[at];
    }
  }
  std::unordered_map<const void*, size_t> expected;
  PoolSlotTable table;
  std::uniform_int_distribution<size_t> pick(0, kKeys - 1);
  for (int step = 0; step < 20000; ++step) {
    // Mostly adds over the first half, then mostly removes.
    const bool growing = step < 10000;
    const void* key = keys[pick(rng)];
    const auto there = expected.find(key);
    if (there == expected.end()) {
      if (!growing && rng() % 3 != 0) continue;
      table.Insert(key, static_cast<size_t>(step));
      expected.emplace(key, static_cast<size_t>(step));
    } else if (rng() % (growing ? 4 : 2) == 0) {
      size_t* slot = table.Find(key);
      ASSERT_NE(slot, nullptr);
      table.Erase(slot);
      expected.erase(there);
    } else {
      size_t* slot = table.Find(key);
      ASSERT_NE(slot, nullptr);
      *slot = static_cast<size_t>(step);
      there->second = static_cast<size_t>(step);
    }
    ASSERT_EQ(table.Size(), expected.size()) << "step " << step;
    for (size_t i = 0; i < kKeys; ++i) {
      const void* probe = keys[i];
      const size_t* found = table.Find(probe);
      const auto want = expected.find(probe);
      if (want == expected.end()) {
        ASSERT_EQ(found, nullptr) << "step " << step << " address " << i;
      } else {
        ASSERT_NE(found, nullptr) << "step " << step << " address " << i;
        ASSERT_EQ(*found, want->second) << "step " << step << " address " << i;
      }
    }
  }
  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.Find(keys[0]), nullptr);
}

TEST(PoolSlotTableTest, EveryAddressFindsItsSlotThroughAddsMovesAndRemovals) {
  for (unsigned seed = 1; seed <= 40 && !HasFatalFailure(); ++seed) Churn(28, seed);
  if (!HasFatalFailure()) Churn(250, 7);
}

}  // namespace
