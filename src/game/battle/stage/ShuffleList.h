#pragma once
// Shuffles a list in place (Fisher-Yates from the back): while n > 1, draw i from 0 to n - 1, take
// one from n and swap the elements at n and i. Every permutation is reachable; lists of zero or
// one element stay as they are. The punch-king card offer shuffles its pool with it.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/util/Random.h"

namespace game {

template <class T>
void ShuffleList(std::vector<T>& list, engine::Random& random = engine::Random::Shared()) {
  auto n = static_cast<int32_t>(list.size());
  while (n > 1) {
    const int32_t i = random.Range(0, n);
    --n;
    std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(i)]);
  }
}

}  // namespace game
