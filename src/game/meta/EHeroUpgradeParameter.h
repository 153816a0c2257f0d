#pragma once

#include <cstdint>

namespace game {

// The parameters a hero upgrade option raises.
enum class EHeroUpgradeParameter : int32_t {
  None = 0,
  Damage = 1,
  CriticalRate = 2,
  CriticalDamage = 3,
  SteampackDamage = 4,
  SteampackCritRate = 5,
};

}  // namespace game
