#pragma once
// The skin-skill categories a hero's equipped skins carry.

#include <cstdint>

namespace game {

enum class ESkinSkillCategoryType : int32_t { Unknown = 0, MultiAttackEveryFourth = 1, SpecialAttackOnHit = 2 };

}  // namespace game
