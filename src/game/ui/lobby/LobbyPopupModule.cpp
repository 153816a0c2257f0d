/*
 * Opens the lobby's popups and toasts and answers the checks that gate an action. The checks
 * return true when the caller may go on; otherwise they show the reason themselves and return
 * false. Managers are asked of the data module on every call, so that module must not be null,
 * while an absent manager is tolerated.
 */
#include "game/ui/lobby/LobbyPopupModule.h"

#include "engine/tasks/Awaitables.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"

namespace game {

void LobbyPopupModule::ShowStaminaPurchasePopup(int32_t requiredStamina) {
  UIManager* ui = _dataModule->GetUIManager();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<StaminaPurchasePopupUI>()) popup->ShowForInsufficientStamina(requiredStamina);
}

void LobbyPopupModule::ShowInsufficientStaminaPopup() { ShowStaminaPurchasePopup(_dataModule->GetGameStaminaCost()); }

void LobbyPopupModule::ShowStageInfoPopup(int32_t stageID) {
  if (UIManager* ui = _dataModule->GetUIManager()) ui->Show<StageInfoPopupUI>({stageID});
}

void LobbyPopupModule::ShowStageLockedPopup(int32_t /*stageID*/) { ToastManager::ShowToast(STAGE_LOCKED_TOAST); }

bool LobbyPopupModule::ValidatePatrolFeatureUnlock() {
  ContentUnlockManager* contents = _dataModule->GetContentUnlockManager();
  // Without the unlock manager the feature counts as unlocked.
  if (contents == nullptr || contents->IsContentUnlocked(EContentType::Feature_Patrol)) return true;
  ToastManager::ShowToast(PATROL_LOCKED_TOAST);
  return false;
}

bool LobbyPopupModule::ValidateAndHandleStaminaForGameStart() {
  CurrencyManager* currencies = _dataModule->GetCurrencyManager();
  if (currencies == nullptr) return true;
  const int32_t cost = _dataModule->GetGameStaminaCost();
  // A balance equal to the cost is enough: at a cost of 5, a balance of 5 passes and 4 opens the
  // popup, which is given the full cost of 5 and not the missing 1.
  if (currencies->GetCurrency(ECurrencyType::Stamina) >= cost) return true;
  ShowStaminaPurchasePopup(cost);
  return false;
}

bool LobbyPopupModule::ValidateAndHandleStageUnlock(int32_t stageID) {
  if (_dataModule->ValidateStageUnlock(stageID)) return true;
  ShowStageLockedPopup(stageID);
  return false;
}

engine::Task<> LobbyPopupModule::ShowLevelUpNotificationAsync(int32_t, int32_t) {
  co_await engine::Delay(LEVEL_UP_NOTIFICATION_MS);
}

}  // namespace game
