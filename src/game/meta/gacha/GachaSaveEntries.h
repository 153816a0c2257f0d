#pragma once
// The counter entries of the gacha record ("gacha"): per gacha type (the EGachaType value) the
// progress towards its guaranteed draw and the rewarded-ad draws used today. The lists' order
// carries no meaning; the entries are keyed by their type.

#include <cstdint>

#include "engine/util/Json.h"

namespace game {

struct GachaProgressSaveData {
  int32_t gachaType = 0;
  int32_t progressCount = 0;
  VORDAN_JSON_FIELDS(GachaProgressSaveData, gachaType, progressCount)
};

struct DailyAdGachaSaveData {
  int32_t gachaType = 0;
  int32_t usedCount = 0;
  VORDAN_JSON_FIELDS(DailyAdGachaSaveData, gachaType, usedCount)
};

}  // namespace game
