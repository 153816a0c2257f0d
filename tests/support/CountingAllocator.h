#pragma once
// Replaces the global allocation functions of a test executable with ones that count heap
// allocations while a test asks for it (support::AllocationCount, support/AllocationCount.h).
// Include it in exactly ONE source file per executable; other files of the executable include
// support/AllocationCount.h.
//
// Every non-aligned form is replaced, so each allocation and its release pair up (malloc/free).

#include "support/AllocationCount.h"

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
