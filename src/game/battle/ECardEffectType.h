#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The card-effect codes, one range per hero.
#define ECARD_EFFECT_TYPE_MEMBERS(X) \
  X(CommonIncreaseDamage, 0)

VORDAN_ENUM(ECardEffectType, int32_t, ECARD_EFFECT_TYPE_MEMBERS)

}  // namespace game
