// Waiting costs no allocation per frame: counts heap allocations while delays, wait-untils
// and per-frame yields are pending.
#include <gtest/gtest.h>

#include "engine/tasks/Awaitables.h"
#include "support/CountingAllocator.h"  // this executable's one counting allocator
#include "support/EngineFixture.h"


namespace {

using namespace engine;

class NoAllocationTest : public support::EngineTest {};

TEST_F(NoAllocationTest, PendingWaitsAllocateNothingPerFrame) {
  CancellationTokenSource cts;
  int32_t ticks = 0;
  std::vector<Task<>> tasks;
  for (int i = 0; i < 20; ++i) {
    tasks.push_back([](CancellationToken t) -> Task<> { co_await Delay(60000, DelayType::Scaled, t); }(cts.Token()));
    tasks.push_back([](CancellationToken t) -> Task<> { co_await Delay(60000, DelayType::Realtime, t); }(cts.Token()));
    tasks.push_back([](CancellationToken t) -> Task<> {
      co_await WaitUntil([] { return false; }, t);
    }(cts.Token()));
    tasks.push_back([](int32_t& n, CancellationToken t) -> Task<> {
      for (;;) {
        co_await NextFrame(t);
        ++n;
      }
    }(ticks, cts.Token()));
  }
  // A hook with a capture too large for std::function's inline buffer.
  struct Big {
    int64_t a[8];
  } big{};
  int64_t hookRuns = 0;
  engine().AddFrameHook(FramePhase::Update, [big, &hookRuns] { hookRuns += 1 + big.a[0]; });
  RunFrames(2);
  support::AllocationCount count;
  RunFrames(30);
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_EQ(ticks, 20 * 32);
  EXPECT_EQ(hookRuns, 32);
  cts.Cancel();
  for (auto& t : tasks) EXPECT_TRUE(t.IsCanceled());
}

}  // namespace
