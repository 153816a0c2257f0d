#pragma once
// The reward popup every pass screen shows after a claim: what the claim granted under a
// localised title, with the "ark_reward_exchanged" note when Ark keys were exchanged. Also the
// item detail popup of a reward and the remaining-time text of a season.

#include <cstdint>
#include <string>

#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/passes/BattlePassRewards.h"

namespace game {

class BattlePassRewardPopup {
 public:
  // Shows the popup; nothing for a result without rewards or without a UI manager.
  static void Show(const BattlePassRewardClaimResult& result, const std::string& titleKey, bool withExchangeNote);
  static void ShowItemDetail(ECurrencyType type, int32_t amount);
  // "ui_expired" below one second, else the full, hours or minutes format.
  static std::string RemainingTimeText(int64_t seconds);
};

}  // namespace game
