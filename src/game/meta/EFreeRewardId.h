#pragma once

#include <cstdint>

namespace game {

// The free rewards of the shop and the first-purchase benefit.
enum class EFreeRewardId : int32_t {
  None = 0,
  FirstPurchaseBenefit = 1,
  ShopDailyDailyFreeGem = 2,
  ShopTimeDailyFreeGem1 = 3,
  ShopTimeDailyFreeGem2 = 4,
  ShopTimeDailyFreeGem3 = 5,
};

}  // namespace game
