#pragma once
// Key comparer of the tables keyed by debuff: two debuffs are equal when their numbers are equal,
// and a debuff's hash is its number. Usable as both the hash and the equality of an unordered map:
//   std::unordered_map<EDebuffType, T, EDebuffTypeComparer, EDebuffTypeComparer>

#include <cstddef>
#include <cstdint>

#include "game/battle/damage/EDebuffType.h"

namespace game {

struct EDebuffTypeComparer {
  static const EDebuffTypeComparer& Instance() {
    static const EDebuffTypeComparer instance;
    return instance;
  }

  bool operator()(EDebuffType x, EDebuffType y) const { return static_cast<int32_t>(x) == static_cast<int32_t>(y); }
  std::size_t operator()(EDebuffType value) const {
    return static_cast<std::size_t>(static_cast<int32_t>(value));
  }
};

}  // namespace game
