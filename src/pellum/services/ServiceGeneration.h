#pragma once
// A count of the changes to who serves what: every installer binding made or removed and every
// manager registered or removed moves it on. A lookup's answer kept together with the count it
// was found under stays the answer while the count reads the same; once it moves, the lookup is
// asked again. Main thread only, as the bindings and the registry themselves.

#include <cstdint>

namespace pellum {

class ServiceGeneration {
 public:
  // Never 0, so a kept answer marked 0 is never taken for a current one.
  static uint64_t Current() { return _current; }
  static void Advance() { ++_current; }

 private:
  static inline uint64_t _current = 1;
};

}  // namespace pellum
