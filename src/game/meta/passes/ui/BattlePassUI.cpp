/*
 * Runs a screen that shows one battle pass at a time, chosen by the pass id held in
 * _currentBattlePassTypeID. Opening stores the id, subscribes to the pass manager's events, draws
 * everything and starts the countdown; closing or destroying undoes this. Events, claims and
 * purchases lead back to the same full redraw, so no part of the display is patched on its own.
 * When the pass expires, the remaining rewards are claimed before the screen closes.
 */
#include "game/meta/passes/ui/BattlePassUI.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void BattlePassUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  SetupButtons();
  InitializeUI();
}

void BattlePassUI::SetupButtons() {
  // The buttons are wired once per instance. A second pass would add the handlers again, and one
  // click would then claim or purchase twice.
  if (_wired) return;
  _wired = true;
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { CloseUI(); });
  if (engine::Button* button = _unlockSecondTrackButton.Get())
    button->onClick.Add(this, [this] { OnUnlockSecondTrackClicked(); });
  if (engine::Button* button = _unlockThirdTrackButton.Get())
    button->onClick.Add(this, [this] { OnUnlockThirdTrackClicked(); });
  if (engine::Button* button = _claimAllRewardsButton.Get()) button->onClick.Add(this, [this] { OnClaimAllRewardsClicked(); });
}

void BattlePassUI::InitializeUI() { InitializeTrackTitles(); }

void BattlePassUI::Opened(const UIParams& param) {
  // The id already set is the default, so opening without parameters shows that pass again. A
  // pointer any_cast gives null when the type differs, so the first parameter may be a std::string
  // or a const char*, and a value of another type leaves the default in place.
  std::string passTypeId = _currentBattlePassTypeID;
  if (!param.empty()) {
    if (const auto* text = std::any_cast<std::string>(&param[0])) passTypeId = *text;
    if (const auto* text = std::any_cast<const char*>(&param[0])) passTypeId = *text;
  }
  UIBase::Opened(param);
  OpenForPass(passTypeId);
}

void BattlePassUI::OpenForPass(const std::string& passTypeId) {
  _currentBattlePassTypeID = passTypeId;
  // This check comes before the subscriptions and the countdown, so a screen that cannot show a
  // pass closes without having started either.
  if (PassManager() == nullptr) {
    RLog::LogError("[BattlePassUI] BattlePassManager를 찾을 수 없습니다");
    CloseUI();
    return;
  }
  if (engine::GameObject* container = _popupContainer.Get()) container->SetActive(true);
  if (engine::CanvasGroup* group = _backgroundCanvasGroup.Get()) group->SetAlpha(1.0f);
  SubscribeToEvents();
  UpdateBattlePassDisplay();
  StartTimeUpdateLoop();
}

void BattlePassUI::Closed(const UIParams& param) {
  CleanupRows();
  UnsubscribeFromEvents();
  StopTimeUpdateLoop();
  UIBase::Closed(param);
}

// Repeats the teardown of Closed, because a screen can be destroyed while still open. The
// manager's events are static and outlive the screen, so a handler left behind would be called on
// a dead object.
void BattlePassUI::OnDestroy() {
  StopTimeUpdateLoop();
  CleanupRows();
  UnsubscribeFromEvents();
  UIBase::OnDestroy();
}

// Also reached without a click, on expiry or when the manager is missing, so the click sound plays
// then too.
void BattlePassUI::CloseUI() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
}

// Switches the pass without touching the subscriptions or the countdown. Both read the current id
// each time they run, so they follow the new pass by themselves.
void BattlePassUI::ShowBattlePass(const std::string& passTypeId) {
  _currentBattlePassTypeID = passTypeId;
  UpdateBattlePassDisplay();
}

// ---- display ----

void BattlePassUI::UpdateBattlePassDisplay() {
  BattlePassManager* manager = PassManager();
  // Without an id, a manager or progress data the redraw stops, and whatever was drawn before
  // stays on screen.
  if (_currentBattlePassTypeID.empty() || manager == nullptr) return;
  BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(_currentBattlePassTypeID);
  if (progress == nullptr) return;
  UpdateBasicInfo(*progress);
  UpdateProgressInfo(*progress);
  UpdateTrackUnlockStatus(*progress);
  ShowClaimAllButton();
  CreateBattlePassItems();
}

void BattlePassUI::UpdateBasicInfo(BattlePassProgressSaveData&) {
  DrawTitle(GetBattlePassTitle());
  DrawRemainingTime(_currentBattlePassTypeID);
}

void BattlePassUI::UpdateProgressInfo(BattlePassProgressSaveData& progress) {
  DrawProgressLabels(progress, true);
  UpdateLevelProgress(progress);
  UpdateOverallProgress(progress);
}

void BattlePassUI::UpdateLevelProgress(BattlePassProgressSaveData& progress) {
  DrawManagerLevelGauge(_currentBattlePassTypeID, progress, NextLevelTextKey(), false);
}

void BattlePassUI::UpdateOverallProgress(BattlePassProgressSaveData& progress) {
  DrawManagerOverallGauge(_currentBattlePassTypeID, progress);
}

void BattlePassUI::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  // Track index 1 is the second track and 2 the third; index 0 would be the free one, which has no
  // unlock button.
  DrawTrackButton(1, progress.isSecondTrackUnlocked,
                  StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  DrawTrackButton(2, progress.isThirdTrackUnlocked,
                  StorePriceLabel(_currentBattlePassTypeID, 2, progress.isThirdTrackUnlocked));
}

void BattlePassUI::CreateBattlePassItems() {
  CreateRowsFromManager(LogPrefix(), _currentBattlePassTypeID,
                        [](ECurrencyType type, int32_t amount) { BattlePassRewardPopup::ShowItemDetail(type, amount); });
}

// ---- claims ----

BattlePassRewardClaimResult BattlePassUI::ClaimEveryLevel() { return ClaimLevelByLevel(_currentBattlePassTypeID, 2, true); }

void BattlePassUI::OnClaimAllRewardsClicked() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (manager->GetBattlePassProgress(_currentBattlePassTypeID) == nullptr) return;
  // The claims are merged into one result, so the player gets a single popup, or a toast when
  // nothing was claimable. The redraw comes first, so the rows behind the popup already show the
  // new state.
  const BattlePassRewardClaimResult merged = ClaimEveryLevel();
  UpdateBattlePassDisplay();
  if (merged.HasRewards()) {
    BattlePassRewardPopup::Show(merged, "battlepass_reward_title", false);
  } else {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("no_claimable_rewards"));
  }
}

engine::Task<> BattlePassUI::ClaimAllAvailableRewards() {
  const BattlePassRewardClaimResult merged = ClaimEveryLevel();
  // With nothing left to claim, Show does nothing and the expiry goes on without a popup.
  BattlePassRewardPopup::Show(merged, "level_battlepass_expired", false);
  co_await engine::NextFrame();
}

engine::Task<> BattlePassUI::HandleBattlePassExpired() {
  co_await ClaimAllAvailableRewards();
  // The claim step waits a frame, during which the screen may have been destroyed, so this is
  // checked before closing.
  if (!IsDestroyed()) CloseUI();
}

void BattlePassUI::StartExpiryHandling() {
  // The expiry event and the countdown's end both lead to HandleBattlePassExpired, and both go
  // through _countdown.
  _countdown.RunExpiry(*this, [this] { return HandleBattlePassExpired(); });
}

void BattlePassUI::PurchaseTrackFromStore(int32_t trackIndex) {
  if (PassManager() == nullptr || _currentBattlePassTypeID.empty()) return;
  // The callback may run after the screen is gone, so it holds a reference and looks the screen up
  // again instead of using this directly. If the lookup gives null, the redraw and the toast are
  // skipped.
  engine::Ref<BattlePassUI> self(this);
  PurchaseTrack(LogPrefix(), _currentBattlePassTypeID, trackIndex, [self] {
    BattlePassUI* screen = self.Get();
    if (screen == nullptr) return;
    screen->UpdateBattlePassDisplay();
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_unlock"));
  });
}

// ---- events ----

void BattlePassUI::SubscribeToEvents() {
  // Removing first keeps one handler per event. Opening twice without closing would otherwise
  // redraw twice for each change.
  UnsubscribeFromEvents();
  BattlePassManager::OnXPChanged.Add(this, &BattlePassUI::OnBattlePassXPChanged);
  BattlePassManager::OnLevelUp.Add(this, &BattlePassUI::OnBattlePassLevelUp);
  BattlePassManager::OnRewardClaimed.Add(this, &BattlePassUI::OnBattlePassRewardClaimed);
  BattlePassManager::OnBattlePassExpired.Add(this, &BattlePassUI::OnBattlePassExpired);
}

void BattlePassUI::UnsubscribeFromEvents() {
  BattlePassManager::OnXPChanged.RemoveAll(this);
  BattlePassManager::OnLevelUp.RemoveAll(this);
  BattlePassManager::OnRewardClaimed.RemoveAll(this);
  BattlePassManager::OnBattlePassExpired.RemoveAll(this);
}

void BattlePassUI::OnBattlePassXPChanged(const std::string& passTypeId, int32_t, int32_t) {
  // The events are shared by all passes, so each handler ignores an id other than the one on
  // screen.
  if (passTypeId == _currentBattlePassTypeID) UpdateBattlePassDisplay();
}
void BattlePassUI::OnBattlePassLevelUp(const std::string& passTypeId, int32_t) {
  if (passTypeId == _currentBattlePassTypeID) UpdateBattlePassDisplay();
}
void BattlePassUI::OnBattlePassRewardClaimed(const std::string& passTypeId, int32_t, int32_t) {
  if (passTypeId == _currentBattlePassTypeID) UpdateBattlePassDisplay();
}
void BattlePassUI::OnBattlePassExpired(const std::string& passTypeId) {
  if (passTypeId == _currentBattlePassTypeID) StartExpiryHandling();
}

// ---- the remaining-time loop ----

void BattlePassUI::StartTimeUpdateLoop() {
  // An earlier loop is stopped first, so reopening does not leave two countdowns running.
  StopTimeUpdateLoop();
  // The callbacks draw the time, report the seconds left and handle the expiry. The first two read
  // the id on each call instead of capturing a copy.
  _countdown.Start(*this, {[this] { DrawRemainingTime(_currentBattlePassTypeID); },
                           [this]() -> int64_t {
                             BattlePassManager* manager = PassManager();
                             // Without a manager or a pass the loop keeps ticking.
                             if (manager == nullptr || _currentBattlePassTypeID.empty()) return 1;
                             return manager->GetBattlePassRemainingTime(_currentBattlePassTypeID);
                           },
                           [this] { return HandleBattlePassExpired(); }, "[BattlePassUI]"});
}

void BattlePassUI::StopTimeUpdateLoop() { _countdown.Stop(); }

}  // namespace game
