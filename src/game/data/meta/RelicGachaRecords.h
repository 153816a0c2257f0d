#pragma once
// The relic gacha's display and result lines (no table): one line of the probability list, and
// one drawn item.

#include <cstdint>

#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/relics/ERelicGrade.h"

namespace game {

struct RelicGachaProbabilityEntry {
  ERelicGrade grade = ERelicGrade::Epic;
  int32_t amount = 0;
  float probability = 0.0f;
};

struct RelicGachaResult {
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  ERelicGrade grade = ERelicGrade::Epic;
  bool isPityReward = false;
};

}  // namespace game
