#pragma once
// Records of the lobby shops' purchases. Each shop keeps one record of its kind, refills it for
// every purchase and publishes it again, so a handler reads it during delivery and keeps nothing.

#include <cstdint>
#include <string>

#include "game/core/messages/VordanHealthMessages.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/events/kit/EPurchaseType.h"

namespace game {

// A gold-shop item was bought. `ActualCost` is the discounted price (also filled for free and ad
// claims, where nothing was spent); `RemainingCount` is what is left today after this purchase,
// -1 for an unlimited item.
struct GoldShopPurchaseEventData : BaseEventData {
  int32_t ItemID = 0;
  std::string ItemName;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  ECurrencyType CostType = ECurrencyType::None;
  int32_t ActualCost = 0;
  int32_t OriginalCost = 0;
  int32_t DiscountRate = 0;
  EPurchaseType PurchaseType = EPurchaseType::Purchase;
  int32_t RemainingCount = 0;
};

// A quantity of a material-shop item was bought: the amounts are the totals of the quantity, and
// `RewardType` names the row's own reward (a random kit stays a random kit here).
struct MaterialShopPurchaseEventData : BaseEventData {
  int32_t ItemID = 0;
  std::string ItemName;
  ECurrencyType RewardType = ECurrencyType::None;
  int32_t RewardAmount = 0;
  ECurrencyType CostType = ECurrencyType::None;
  int32_t CostAmount = 0;
  int32_t RemainingCount = 0;
};

// A gem pack was credited: `Amount` is what was credited, the first-purchase bonus included.
struct GemShopPurchaseEventData : pellum::IMessage {
  int32_t ItemID = 0;
  std::string ItemName;
  ECurrencyType CurrencyType = ECurrencyType::None;
  int32_t Amount = 0;
};

// A special-price offer was claimed or its store purchase completed; its count already holds it.
struct SpecialPriceShopPurchaseEventData : pellum::IMessage {
  int32_t ItemID = 0;
  std::string ItemName;  // the offer's name key, not localised
  int32_t Season = 0;
};

}  // namespace game
