#pragma once

#include <cstdint>

namespace game {

// The gacha draws.
enum class EGachaType : int32_t {
  Rare = 0,
  Epic = 1,
  Relic = 2,
};

}  // namespace game
