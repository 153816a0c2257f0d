#pragma once
// What the wallet reads of its neighbours, in one place: the least services it routes to, and the
// player profile's experience and play count (the profile's own fields where it has them, else
// 0 and no credit).

#include <cstdint>

#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UIBase.h"

namespace game {

template <class Profile>
int32_t ProfileCurrentExp(Profile* profile) {
  if constexpr (requires { profile->CurrentExp(); }) {
    return profile ? static_cast<int32_t>(profile->CurrentExp()) : 0;
  } else {
    return 0;
  }
}

template <class Profile>
void ProfileAddExp(Profile* profile, int32_t amount) {
  if constexpr (requires { profile->AddExp(amount); }) {
    if (profile) profile->AddExp(amount);
  }
}

template <class Profile>
int32_t ProfileTotalGamePlayCount(Profile* profile) {
  if constexpr (requires { profile->TotalGamePlayCount(); }) {
    return profile ? static_cast<int32_t>(profile->TotalGamePlayCount()) : 0;
  } else {
    return 0;
  }
}

// The popup of a currency the player lacks, opened through the root's UI manager:
// "StaminaPurchasePopupUI", "GemShopPopup", else "ItemDetailPopupUI" with (code, current,
// required). Without a UI manager nothing opens.
void ShowCurrencyShortagePopup(ECurrencyType currencyType, int32_t currentAmount, int32_t requiredAmount);

}  // namespace game
