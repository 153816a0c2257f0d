#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The parameters a hero upgrade option raises.
#define EHERO_UPGRADE_PARAMETER_MEMBERS(X) \
  X(None, 0) \
  X(Damage, 1) \
  X(CriticalRate, 2) \
  X(CriticalDamage, 3) \
  X(SteampackDamage, 4) \
  X(SteampackCritRate, 5)

VORDAN_ENUM(EHeroUpgradeParameter, int32_t, EHERO_UPGRADE_PARAMETER_MEMBERS)

}  // namespace game
