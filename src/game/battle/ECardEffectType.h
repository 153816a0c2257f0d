#pragma once

#include <cstdint>

namespace game {

// The card-effect codes, one range per hero.
enum class ECardEffectType : int32_t {
  CommonIncreaseDamage = 0,
};

}  // namespace game
