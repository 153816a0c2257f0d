#pragma once
// The stat effect of a Marine weapon skin.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESKILL_EFFECT_TYPE_MEMBERS(X) \
  X(AttackSpeedIncrease, 0) \
  X(DamageIncrease, 1) \
  X(CritRateIncrease, 2) \
  X(PenetrationIncrease, 3) \
  X(SpecialEffect, 4) \
  X(HeroFinalDamageIncrease, 5)
VORDAN_ENUM(ESkillEffectType, int32_t, ESKILL_EFFECT_TYPE_MEMBERS)

}  // namespace game
