/*
 * Defines the kinds of goal a guide quest can have as one X-macro list of names with fixed
 * numbers, then hands it to VORDAN_ENUM with int32_t.
 */
#pragma once
// The conditions a guide quest counts.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EGUIDE_QUEST_CONDITION_MEMBERS(X) \
  X(StageClear, 0) \
  X(MarineUpgrade, 1) \
  X(UnitUpgrade, 2) \
  X(PatrolRewardClaim, 3) \
  X(LevelUp, 4) \
  X(CumulativeLogin, 5) \
  X(DailyQuestComplete, 6) \
  X(ShopPurchase, 7) \
  X(StaminaConsume, 8) \
  X(EnemyKill, 9) \
  X(EquipmentEnhance, 10) \
  X(ChipEquip, 11) \
  X(EliteStageClear, 12)
VORDAN_ENUM(EGuideQuestCondition, int32_t, EGUIDE_QUEST_CONDITION_MEMBERS)

}  // namespace game
