#pragma once
// Replaces the global allocation functions of a test executable with ones that count heap
// allocations while a test asks for it. Include it in exactly ONE source file per executable.
//
//   support::AllocationCount count;          // counts from here...
//   DoTheThing();
//   EXPECT_EQ(count.Stop(), 0);              // ...to here
//
// Every non-aligned form is replaced, so each allocation and its release pair up (malloc/free).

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

void* operator new(std::size_t size) { return support::detail::CountedAllocateOrThrow(size); }
void* operator new[](std::size_t size) { return support::detail::CountedAllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return support::detail::CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return support::detail::CountedAllocate(size);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
