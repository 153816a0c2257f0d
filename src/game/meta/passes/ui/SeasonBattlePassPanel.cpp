/*
 * Runs the season steps of a hub pass tab as coroutines around the base panel: settle an ended
 * season, restart a fully claimed pass, build the level tables, then show. Expiry on show and
 * expiry while open go through the same manager call and differ in what follows, a full show or a
 * redraw with a new countdown.
 */
#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

namespace {

void ToastPassPayout(const std::optional<BattlePassRewardClaimResult>& paid) {
  if (paid && paid->HasRewards())
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast"));
}

}  // namespace

// The task is detached, so the panel may not be up yet when this returns.
void SeasonBattlePassPanel::ShowPanel() { HandleExpiredAndShowAsync().Forget(); }

engine::Task<> SeasonBattlePassPanel::HandleExpiredAndShowAsync() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) {
    RLog::LogError(LogPrefix() + " BattlePassManager를 찾을 수 없습니다");
    co_return;
  }
  const std::string id = _currentBattlePassTypeID;
  if (!_hasHandledExpiredOnShow) {
    std::optional<BattlePassRewardClaimResult> paid = co_await manager->HandleExpiredBattlePassAndRestartAsync(id);
    // The panel can be destroyed during the wait, so its members are not touched before this
    // check.
    if (IsDestroyed()) co_return;
    if (ToastPayoutOnShow()) ToastPassPayout(paid);
    _hasHandledExpiredOnShow = true;
  }
  // The manager is looked up again because the pointer taken above may be stale after the wait.
  if (BattlePassManager* still = PassManager()) co_await still->CheckAndResetIfFullyClaimedAsync(id);
  if (IsDestroyed()) co_return;
  PrepareLevelTables();
  BattlePassPanelBase::ShowPanel();
}

void SeasonBattlePassPanel::CleanupPanel() {
  BattlePassPanelBase::CleanupPanel();
  _hasHandledExpiredOnShow = false;
}

engine::Task<> SeasonBattlePassPanel::HandleBattlePassExpired() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) co_return;
  std::optional<BattlePassRewardClaimResult> paid =
      co_await manager->HandleExpiredBattlePassAndRestartAsync(_currentBattlePassTypeID);
  if (IsDestroyed()) co_return;
  if (ToastPayoutWhileOpen()) ToastPassPayout(paid);
  UpdateBattlePassDisplay();
  // The renewed season has a new end to count down to.
  if (gameObject()->activeInHierarchy()) StartTimeUpdateLoop();
}

}  // namespace game
