#pragma once
// The skill a Vordan skin brings into battle.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EVORDAN_SKIN_SKILL_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(MagicCircleSlow, 1) \
  X(KnockbackPush, 2) \
  X(PeriodicShield, 3) \
  X(CounterAttackAOE, 4) \
  X(SpaceOrb, 5) \
  X(EmergencyDefense, 6)
VORDAN_ENUM(EVordanSkinSkillType, int32_t, EVORDAN_SKIN_SKILL_TYPE_MEMBERS)

}  // namespace game
