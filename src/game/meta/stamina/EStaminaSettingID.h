#pragma once
// The rows of the stamina settings table (values are stored in the table).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESTAMINA_SETTING_ID_MEMBERS(X)                                                                  \
  X(MAX_STAMINA, 0) X(START_STAMINA, 1) X(RECOVERY_TIME, 2) X(RECOVERY_AMOUNT, 3) X(OVERFLOW_LIMIT, 4) \
  X(GAME_STAMINA_COST, 5)

VORDAN_ENUM(EStaminaSettingID, int32_t, ESTAMINA_SETTING_ID_MEMBERS)

}  // namespace game
