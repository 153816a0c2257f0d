#pragma once
// Counts heap allocations while a test asks for it, once an executable's allocation functions
// count them (support/CountingAllocator.h, included by exactly ONE source file per executable):
//
//   support::AllocationCount count;          // counts from here...
//   DoTheThing();
//   EXPECT_EQ(count.Stop(), 0);              // ...to here

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace support {
inline std::atomic<bool> g_countingAllocations{false};
inline std::atomic<int64_t> g_allocationCount{0};

class AllocationCount {
 public:
  AllocationCount() {
    g_allocationCount = 0;
    g_countingAllocations = true;
  }
  ~AllocationCount() { g_countingAllocations = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  // Allocations so far (counting goes on).
  int64_t Count() const { return g_allocationCount.load(); }
  // Ends counting and returns the count.
  int64_t Stop() {
    g_countingAllocations = false;
    return g_allocationCount.load();
  }
};

namespace detail {
inline void* CountedAllocate(std::size_t size) noexcept {
  if (g_countingAllocations.load(std::memory_order_relaxed)) g_allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
inline void* CountedAllocateOrThrow(std::size_t size) {
  if (void* p = CountedAllocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace detail
}  // namespace support

