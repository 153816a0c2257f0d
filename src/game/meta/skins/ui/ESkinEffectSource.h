#pragma once
// Which skins' bonuses the skin effect overview lists.

#include <cstdint>

namespace game {

enum class ESkinEffectSource : int32_t { Hero = 0, Weapon = 1, Unit = 2 };

}  // namespace game
