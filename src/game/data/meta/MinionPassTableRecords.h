#pragma once
// The versioned minion pass: the level rows of every version ("MinionPassVersionData", row and
// record `MinionPassVersionDataSO`, all integers, reward types as currency codes), the version
// schedule ("MinionPassVersionSchedule") and the single-version level row `MinionPassDataSO`
// (three reward tracks) a versioned row converts to.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct MinionPassVersionDataSO {
  int32_t index = 0;
  int32_t version = 0;
  int32_t level = 0;
  int32_t firstRewardType = 0;
  int32_t firstRewardValue = 0;
  int32_t secondRewardType = 0;
  int32_t secondRewardValue = 0;
  int32_t thirdRewardType = 0;
  int32_t thirdRewardValue = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(MinionPassVersionDataSO, index, version, level, firstRewardType, firstRewardValue,
                     secondRewardType, secondRewardValue, thirdRewardType, thirdRewardValue, battlePassLevelXP)
};

struct MinionPassVersionScheduleData {
  int32_t index = 0;
  int32_t passVersion = 0;
  int64_t startTimestamp = 0;  // server time at which the version starts
  VORDAN_JSON_FIELDS(MinionPassVersionScheduleData, index, passVersion, startTimestamp)
};

struct MinionPassDataSO : engine::DataAsset {
  int32_t level = 0;
  ECurrencyType firstRewardType = ECurrencyType::Gold;
  int32_t firstRewardValue = 0;
  ECurrencyType secondRewardType = ECurrencyType::Gold;
  int32_t secondRewardValue = 0;
  ECurrencyType thirdRewardType = ECurrencyType::Gold;
  int32_t thirdRewardValue = 0;
  int32_t battlePassLevelXP = 0;
};

}  // namespace game
