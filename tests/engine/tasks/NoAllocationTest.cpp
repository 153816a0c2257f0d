// Waiting costs no allocation per frame: counts heap allocations while delays, wait-untils
// and per-frame yields are pending.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tasks/Awaitables.h"
#include "support/EngineFixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};
}  // namespace

// Every non-aligned form is replaced, so each allocation and its release pair up (malloc/free).
namespace {
void* Allocate(std::size_t size) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
  g_allocations = 0;
  g_counting = true;
  RunFrames(30);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0u);
  EXPECT_EQ(ticks, 20 * 32);
  EXPECT_EQ(hookRuns, 32);
  cts.Cancel();
  for (auto& t : tasks) EXPECT_TRUE(t.IsCanceled());
}

}  // namespace
