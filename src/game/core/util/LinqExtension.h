#pragma once
// Small sequence helpers.

#include <iterator>
#include <ranges>
#include <utility>

#include "engine/util/Random.h"

namespace game {

class LinqExtension {
 public:
  // True when the sequence yields no element (only its first step is taken); a missing sequence
  // gives false.
  template <std::ranges::range R>
  static bool IsEmptyEx(const R* sequence) {
    if (!sequence) return false;
    return std::ranges::begin(*sequence) == std::ranges::end(*sequence);
  }
  template <std::ranges::range R>
  static bool IsEmptyEx(const R& sequence) {
    return IsEmptyEx(&sequence);
  }

  // Fisher–Yates from the end with the shared random generator; returns the same list.
  template <class List>
  static List& ShuffleEx(List& list) {
    return ShuffleEx(list, engine::Random::Shared());
  }
  template <class List>
  static List& ShuffleEx(List& list, engine::Random& random) {
    auto n = static_cast<int32_t>(std::size(list));
    while (n > 1) {
      const int32_t k = random.Range(0, n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
    return list;
  }
};

}  // namespace game
