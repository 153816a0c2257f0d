#pragma once

#include <cstdint>

namespace game {

// The kinds of in-battle cards.
enum class ECardType : int32_t {
  Spawn = 0,
  Common = 1,
  Chain = 2,
  Promotion = 3,
  Combo = 4,
};

}  // namespace game
