// The allocation functions of meta_tests count allocations (several of its tests measure them).
#include "support/CountingAllocator.h"
