#include "game/meta/passes/ui/SeasonBattlePassUI.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

void SeasonBattlePassUI::Opened(const UIParams& param) {
  _currentBattlePassTypeID = SeasonPassTypeId();
  HandleExpiredAndOpenAsync(param).Forget();
}

engine::Task<> SeasonBattlePassUI::HandleExpiredAndOpenAsync(UIParams param) {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) {
    RLog::LogError(LogPrefix() + " BattlePassManager를 찾을 수 없습니다");
    CloseUI();
    co_return;
  }
  std::optional<BattlePassRewardClaimResult> paid = co_await manager->HandleExpiredBattlePassAndRestartAsync(SeasonPassTypeId());
  if (IsDestroyed()) co_return;
  if (paid && paid->HasRewards()) ToastManager::ShowToast(OpeningPayoutToast());
  UIParams forwarded = {std::string(SeasonPassTypeId())};
  (void)param;
  BattlePassUI::Opened(forwarded);
}

engine::Task<> SeasonBattlePassUI::HandleBattlePassExpired() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) co_return;
  std::optional<BattlePassRewardClaimResult> paid = co_await manager->HandleExpiredBattlePassAndRestartAsync(SeasonPassTypeId());
  if (IsDestroyed()) co_return;
  if (paid && paid->HasRewards())
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast"));
  OpenForPass(SeasonPassTypeId());
}

std::string DailyBattlePassUI::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("mission_pass_name"); }

std::string HordeBattlePassUI::GetBattlePassTitle() const {
  return LocalizationManager::GetLocalizedText("horde_battlepass_title");
}

std::string HordeBattlePassUI::OpeningPayoutToast() const {
  return LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast");
}

void LevelBattlePassUI::Opened(const UIParams& param) {
  (void)param;
  BattlePassUI::Opened({std::string(LEVEL_BATTLE_PASS_TYPE_ID)});
}

std::string LevelBattlePassUI::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("level_battlepass"); }

void LevelBattlePassUI::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked,
                  StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  HideTrackButton(2);
}

}  // namespace game
