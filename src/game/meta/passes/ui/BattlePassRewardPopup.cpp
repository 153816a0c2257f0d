/*
 * Presents the outcome of a battle pass claim and small reward details through the root UI
 * manager, and turns a number of seconds into localised countdown text. The functions keep no
 * state, so they can be called in any order.
 */
#include "game/meta/passes/ui/BattlePassRewardPopup.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

void BattlePassRewardPopup::Show(const BattlePassRewardClaimResult& result, const std::string& titleKey,
                                 bool withExchangeNote) {
  // An empty result stops here, so callers may pass one without checking first.
  if (!result.HasRewards()) return;
  UIManager* ui = FindRootManager<UIManager>();
  if (ui == nullptr) return;
  auto* popup = ui->Show<RewardClaimPopupUI>();
  if (popup == nullptr) return;
  // Both conditions are needed: the caller must ask for the note and the claim must have exchanged
  // a key. Otherwise the description is empty.
  const std::string description = withExchangeNote && result.WasGachaKeyExchanged ? "ark_reward_exchanged" : "";
  popup->ShowAlreadyClaimedRewards(RewardMap(result.CurrencyRewards), result.GeneratedChips, result.GeneratedEquipments,
                                   result.GrantedModules, LocalizationManager::GetLocalizedText(titleKey), description, {});
}

void BattlePassRewardPopup::ShowItemDetail(ECurrencyType type, int32_t amount) {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<ItemDetailPopupUI>({type, amount});
}

std::string BattlePassRewardPopup::RemainingTimeText(int64_t seconds) {
  if (seconds < 1) return LocalizationManager::GetLocalizedText("ui_expired");
  // Each unit keeps what the larger one leaves: 90061 seconds gives 1 day, 1 hour, 1 minute and 1
  // second, drawn by the full format without the second. 3599 gives 59 minutes and 59 seconds.
  const int64_t days = seconds / 86400;
  const int64_t hours = (seconds / 3600) % 24;
  const int64_t minutes = (seconds / 60) % 60;
  const int64_t secs = seconds % 60;
  if (days >= 1) return LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", days, hours, minutes);
  if (seconds >= 3600) return LocalizationManager::GetLocalizedTextFormat("remaining_time_format_hours", hours, minutes);
  return LocalizationManager::GetLocalizedTextFormat("remaining_time_format_minutes", minutes, secs);
}

}  // namespace game
