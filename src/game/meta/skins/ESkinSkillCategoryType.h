#pragma once
// The skill a Marine skin adds to its attacks.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESKIN_SKILL_CATEGORY_TYPE_MEMBERS(X) \
  X(Unknown, 0) \
  X(MultiAttackEveryFourth, 1) \
  X(SpecialAttackOnHit, 2)
VORDAN_ENUM(ESkinSkillCategoryType, int32_t, ESKIN_SKILL_CATEGORY_TYPE_MEMBERS)

}  // namespace game
