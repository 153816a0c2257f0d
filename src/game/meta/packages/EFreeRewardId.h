#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The free rewards of the shop and the first-purchase benefit.
#define EFREE_REWARD_ID_MEMBERS(X) \
  X(None, 0) \
  X(FirstPurchaseBenefit, 1) \
  X(ShopDailyDailyFreeGem, 2) \
  X(ShopTimeDailyFreeGem1, 3) \
  X(ShopTimeDailyFreeGem2, 4) \
  X(ShopTimeDailyFreeGem3, 5)

VORDAN_ENUM(EFreeRewardId, int32_t, EFREE_REWARD_ID_MEMBERS)

}  // namespace game
