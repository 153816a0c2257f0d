#pragma once
// The skill a hero skin (other than the Marine's) brings: extra spawns or a card.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EUNIT_SKIN_SKILL_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Spawn, 1) \
  X(Card, 2)
VORDAN_ENUM(EUnitSkinSkillType, int32_t, EUNIT_SKIN_SKILL_TYPE_MEMBERS)

}  // namespace game
