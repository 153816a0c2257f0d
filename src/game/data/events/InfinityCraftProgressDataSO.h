#pragma once
// One step of an infinity-craft progress track: the reward that a number of tickets unlocks.
// No table of steps ships; the progress widget can be set up from such a record.

#include <cstdint>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct InfinityCraftProgressDataSO {
  int32_t index = 0;
  int32_t requiredTickets = 0;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  bool loop = false;
};

}  // namespace game
