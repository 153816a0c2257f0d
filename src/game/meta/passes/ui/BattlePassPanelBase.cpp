/*
 * Drives one pass panel from the pass manager's progress record. Showing the panel subscribes it
 * to the manager's events, draws the header, gauges, track buttons and rows, and starts the
 * countdown. Clicks and events then lead back to UpdateBattlePassDisplay, which reads the record
 * afresh, so the handlers ignore the XP and level values that events carry. Rows survive a redraw
 * and are built again only after the list has been emptied. The pass type id selects the record,
 * and the display, claim and purchase steps do nothing while it is empty.
 */
#include "game/meta/passes/ui/BattlePassPanelBase.h"

#include <limits>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassRewardPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// ---- life ----

void BattlePassPanelBase::Awake() {
  // ShowPanel calls this directly as well, so the panel is set up even if it is shown before the
  // engine wakes it. The flag keeps a second call from adding the button handlers twice.
  if (_created) return;
  _created = true;
  SetupButtons();
  InitializeUI();
  SetupRedDot();
  // Runs last, so a pass type id set in this hook is not yet known to the steps above. SetupRedDot
  // therefore only finds the badge, and its node is chosen later, in UpdateRedDotStatus.
  OnPanelCreated();
}

void BattlePassPanelBase::OnDestroy() {
  // The countdown's callbacks capture this panel, so it stops before the rows and subscriptions
  // are taken down.
  StopTimeUpdateLoop();
  CleanupBattlePassItems();
  UnsubscribeFromEvents();
  CleanupRedDot();
}

void BattlePassPanelBase::SetupButtons() {
  // A button absent from the layout is skipped. The lambdas call virtual handlers, so a derived
  // panel's override runs without a new registration.
  if (engine::Button* button = _unlockSecondTrackButton.Get())
    button->onClick.Add(this, [this] { OnUnlockSecondTrackClicked(); });
  if (engine::Button* button = _unlockThirdTrackButton.Get())
    button->onClick.Add(this, [this] { OnUnlockThirdTrackClicked(); });
  if (engine::Button* button = _claimAllRewardsButton.Get()) button->onClick.Add(this, [this] { OnClaimAllRewardsClicked(); });
}

void BattlePassPanelBase::InitializeUI() {
  InitializeTrackTitles();
  if (engine::Text* text = _secondTrackCostText.Get()) text->SetText(std::to_string(SecondTrackUnlockCost()));
  if (engine::Text* text = _thirdTrackCostText.Get()) text->SetText(LocalizationManager::GetLocalizedText("ui_purchase"));
}

void BattlePassPanelBase::ShowPanel() {
  Awake();
  if (!_isInitialized) {
    // Without a manager the panel stays inactive and _isInitialized stays false, so the next
    // ShowPanel tries again.
    if (PassManager() == nullptr) {
      RLog::LogError(LogPrefix() + " BattlePassManager를 찾을 수 없습니다");
      return;
    }
    SubscribeToEvents();
    _isInitialized = true;
  }
  gameObject()->SetActive(true);
  UpdateBattlePassDisplay();
  UpdateRedDotStatus();
  StartTimeUpdateLoop();
}

void BattlePassPanelBase::HidePanel() {
  // Rows and event subscriptions stay in place, so until CleanupPanel runs a manager event still
  // redraws the hidden panel.
  StopTimeUpdateLoop();
  gameObject()->SetActive(false);
}

void BattlePassPanelBase::CleanupPanel() {
  UnsubscribeFromEvents();
  StopTimeUpdateLoop();
  CleanupBattlePassItems();
  // Makes the next ShowPanel subscribe again; its redraw finds no rows and rebuilds them. _created
  // is left set, because the buttons keep their handlers.
  _isInitialized = false;
}

// ---- display ----

void BattlePassPanelBase::UpdateBattlePassDisplay() {
  BattlePassManager* manager = PassManager();
  if (_currentBattlePassTypeID.empty() || manager == nullptr) return;
  BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(_currentBattlePassTypeID);
  if (progress == nullptr) return;
  UpdateBasicInfo(*progress);
  UpdateProgressInfo(*progress);
  UpdateTrackUnlockStatus(*progress);
  UpdateClaimAllButtonStatus(*progress);
  // An empty list is the signal to build rows. Code that needs new rows instead of refreshed ones
  // empties the list first, as OnTrackUnlocked does.
  if (!_battlePassItems.empty()) {
    RefreshExistingItems(*progress);
  } else {
    CreateBattlePassItems();
  }
  // Must follow the row step, since the scroll searches _battlePassItems for its target. It runs
  // at every redraw, including those caused by XP events.
  CheckAvailableBattlePassItem();
  UpdateRedDotStatus();
}

void BattlePassPanelBase::RefreshExistingItems(BattlePassProgressSaveData&) { RefreshRows(); }

void BattlePassPanelBase::UpdateBasicInfo(BattlePassProgressSaveData&) {
  DrawTitle(GetBattlePassTitle());
  UpdateRemainingTime();
}

void BattlePassPanelBase::UpdateProgressInfo(BattlePassProgressSaveData& progress) {
  DrawProgressLabels(progress, false);
  UpdateLevelProgress(progress);
  UpdateOverallProgress(progress);
}

void BattlePassPanelBase::UpdateLevelProgress(BattlePassProgressSaveData& progress) {
  DrawManagerLevelGauge(_currentBattlePassTypeID, progress, "next_level_remaining", false);
}

void BattlePassPanelBase::UpdateOverallProgress(BattlePassProgressSaveData& progress) {
  DrawManagerOverallGauge(_currentBattlePassTypeID, progress);
}

void BattlePassPanelBase::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  // Track indexes start at zero: 1 is the second track and 2 the third, the same numbers the
  // unlock and purchase calls take.
  DrawTrackButton(1, progress.isSecondTrackUnlocked, std::to_string(SecondTrackUnlockCost()));
  DrawTrackButton(2, progress.isThirdTrackUnlocked, LocalizationManager::GetLocalizedText("ui_purchase"));
}

void BattlePassPanelBase::UpdateClaimAllButtonStatus(BattlePassProgressSaveData&) { ShowClaimAllButton(); }

void BattlePassPanelBase::CreateBattlePassItems() {
  std::function<void(ECurrencyType, int32_t)> onTap;
  if (ShowsItemDetails()) onTap = [](ECurrencyType type, int32_t amount) { BattlePassRewardPopup::ShowItemDetail(type, amount); };
  CreateRowsFromManager(LogPrefix(), _currentBattlePassTypeID, std::move(onTap));
}

void BattlePassPanelBase::CleanupBattlePassItems() { CleanupRows(); }

void BattlePassPanelBase::UpdateRemainingTime() { DrawRemainingTime(_currentBattlePassTypeID); }

int64_t BattlePassPanelBase::GetRemainingTimeForExpiry() const {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return 0;
  return manager->GetBattlePassRemainingTime(_currentBattlePassTypeID);
}

// ---- expiry ----

engine::Task<> BattlePassPanelBase::HandleBattlePassExpired() {
  co_await ClaimAllAvailableRewards();
  // The panel can be destroyed while the claim task waits, so nothing of it may be touched before
  // this check.
  if (IsDestroyed()) co_return;
  UpdateBattlePassDisplay();
}

engine::Task<> BattlePassPanelBase::ClaimAllAvailableRewards() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) co_return;
  const std::optional<BattlePassRewardClaimResult> result = manager->ClaimAllRewardsInBatch(_currentBattlePassTypeID);
  if (result) BattlePassRewardPopup::Show(*result, "level_battlepass_expired", false);
  // The claim and its popup are done before this wait, so a panel destroyed during it misses only
  // the redraw in HandleBattlePassExpired.
  co_await engine::NextFrame();
}

void BattlePassPanelBase::StartExpiryHandling() {
  // The manager's expiry event comes through here, while the time loop reaches the same handler by
  // the callback given to Start. Both go through _countdown.
  _countdown.RunExpiry(*this, [this] { return HandleBattlePassExpired(); });
}

// ---- the remaining-time loop ----

void BattlePassPanelBase::StartTimeUpdateLoop() {
  // Showing a panel that is already visible thus restarts its countdown instead of adding another.
  StopTimeUpdateLoop();
  _countdown.Start(*this, {[this] { UpdateRemainingTime(); }, [this] { return GetRemainingTimeForExpiry(); },
                           [this] { return HandleBattlePassExpired(); }, LogPrefix()});
}

void BattlePassPanelBase::StopTimeUpdateLoop() { _countdown.Stop(); }

// ---- events ----

void BattlePassPanelBase::SubscribeToEvents() {
  // Adding the handlers twice would run each of them twice per event. The events are static and
  // shared by all passes, which is why each handler compares the pass type id first.
  if (_subscribed || PassManager() == nullptr) return;
  BattlePassManager::OnXPChanged.Add(this, &BattlePassPanelBase::OnBattlePassXPChanged);
  BattlePassManager::OnLevelUp.Add(this, &BattlePassPanelBase::OnBattlePassLevelUp);
  BattlePassManager::OnRewardClaimed.Add(this, &BattlePassPanelBase::OnBattlePassRewardClaimed);
  BattlePassManager::OnBattlePassExpired.Add(this, &BattlePassPanelBase::OnBattlePassExpired);
  _subscribed = true;
}

void BattlePassPanelBase::UnsubscribeFromEvents() {
  BattlePassManager::OnXPChanged.RemoveAll(this);
  BattlePassManager::OnLevelUp.RemoveAll(this);
  BattlePassManager::OnRewardClaimed.RemoveAll(this);
  BattlePassManager::OnBattlePassExpired.RemoveAll(this);
  _subscribed = false;
}

void BattlePassPanelBase::OnBattlePassXPChanged(const std::string& passTypeId, int32_t, int32_t) {
  if (passTypeId == _currentBattlePassTypeID) UpdateBattlePassDisplay();
}

void BattlePassPanelBase::OnBattlePassLevelUp(const std::string& passTypeId, int32_t) {
  if (passTypeId == _currentBattlePassTypeID) UpdateBattlePassDisplay();
}

void BattlePassPanelBase::OnBattlePassRewardClaimed(const std::string& passTypeId, int32_t, int32_t) {
  if (passTypeId != _currentBattlePassTypeID) return;
  UpdateBattlePassDisplay();
  UpdateRedDotStatus();
}

void BattlePassPanelBase::OnBattlePassExpired(const std::string& passTypeId) {
  if (passTypeId == _currentBattlePassTypeID) StartExpiryHandling();
}

// ---- tracks and claim-all ----

void BattlePassPanelBase::OnTrackUnlocked(int32_t) { CleanupBattlePassItems(); }

void BattlePassPanelBase::OnUnlockSecondTrackClicked() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return;
  // A cost below 1 means there is no gem price, so the click goes to the store and
  // UnlockBattlePassTrack is not asked to unlock for 0 gems.
  if (SecondTrackUnlockCost() < 1) {
    PurchaseTrackFromStore(1, "toast_unlock");
    return;
  }
  if (!manager->UnlockBattlePassTrack(_currentBattlePassTypeID, 1, SecondTrackUnlockCost())) return;
  // The order matters: OnTrackUnlocked empties the row list, so the redraw after it builds new
  // rows instead of refreshing the old ones.
  OnTrackUnlocked(1);
  UpdateBattlePassDisplay();
}

void BattlePassPanelBase::OnUnlockThirdTrackClicked() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return;
  // Never for free: a gem price, else the track's store product.
  if (ThirdTrackUnlockCost() < 1) {
    PurchaseTrackFromStore(2, "toast_unlock");
    return;
  }
  if (!manager->UnlockBattlePassTrack(_currentBattlePassTypeID, 2, ThirdTrackUnlockCost())) return;
  OnTrackUnlocked(2);
  UpdateBattlePassDisplay();
}

void BattlePassPanelBase::PurchaseTrackFromStore(int32_t trackIndex, const char* toastKey) {
  if (PassManager() == nullptr || _currentBattlePassTypeID.empty()) return;
  // The purchase may finish after the panel is gone, so the callback holds a Ref and checks it
  // instead of capturing this. The toast key is copied into a string so that the callback does not
  // depend on the caller's pointer.
  engine::Ref<BattlePassPanelBase> self(this);
  const std::string toast = toastKey;
  PurchaseTrack(LogPrefix(), _currentBattlePassTypeID, trackIndex, [self, trackIndex, toast] {
    BattlePassPanelBase* panel = self.Get();
    if (panel == nullptr) return;
    panel->OnTrackUnlocked(trackIndex);
    panel->UpdateBattlePassDisplay();
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText(toast));
  });
}

void BattlePassPanelBase::OnClaimAllRewardsClicked() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return;
  AudioUtils::PlayButtonClick(1.0f);
  const std::optional<BattlePassRewardClaimResult> result = manager->ClaimAllRewardsInBatch(_currentBattlePassTypeID);
  UpdateBattlePassDisplay();
  // No result and a result without rewards end alike, in the toast. The redraw comes before either
  // message.
  if (result && result->HasRewards()) {
    BattlePassRewardPopup::Show(*result, "battlepass_reward_title", NotesGachaKeyExchange());
  } else {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("no_claimable_rewards"));
  }
}

// ---- scrolling ----

void BattlePassPanelBase::CheckAvailableBattlePassItem() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) return;
  const int32_t target = manager->GetAvailableRewardLevel(_currentBattlePassTypeID);
  // -1 means that no level has anything to claim, and the list stays where it is.
  if (target == -1) return;
  ScrollAfterLayoutRebuildAsync(target).Forget();
}

// Once this frame's layout is done, glides the list so the target row's top sits at the top of
// the viewport (as far as the list can scroll).
engine::Task<> BattlePassPanelBase::ScrollAfterLayoutRebuildAsync(int32_t targetLevel) {
  if (_battlePassScrollRect.Get() == nullptr || _battlePassScrollContent.Get() == nullptr) co_return;
  // Rows created in this frame have no final positions yet. Everything checked before the wait may
  // be gone after it, so the scroll rect and content are fetched again below.
  co_await engine::EndOfFrame();
  if (IsDestroyed()) co_return;
  engine::ScrollRect* scroll = _battlePassScrollRect.Get();
  engine::RectTransform* content = _battlePassScrollContent.Get();
  if (scroll == nullptr || content == nullptr) co_return;
  engine::RectTransform* rowRect = nullptr;
  for (const auto& row : _battlePassItems) {
    BattlePassItemComponent* item = row.Get();
    // Rows already destroyed are skipped. If several rows share the level, the first in list order
    // is the target.
    if (item == nullptr || item->Level() != targetLevel) continue;
    rowRect = item->GetComponent<engine::RectTransform>();
    if (rowRect == nullptr) co_return;
    break;
  }
  engine::RectTransform* viewport = scroll->viewport();
  if (rowRect == nullptr || viewport == nullptr) co_return;
  // The heights and corners read below are only right once pending layout has been applied, so
  // both rebuilds must come before the measuring.
  engine::Canvas::ForceUpdateCanvases();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float scrollable = content->rect().height - viewport->rect().height;
  // The content fits in the viewport, so the list goes to its top (normalized position 1).
  // Returning here also keeps the division by scrollable below from dividing by zero.
  if (scrollable <= 0.0f) {
    scroll->SetVerticalNormalizedPosition(1.0f);
    co_return;
  }
  // The row's top edge in the content's own space.
  float rowTop = -std::numeric_limits<float>::infinity();
  // Y grows upwards, so the highest corner is the top edge. Converting to content space puts it in
  // the same units as the content's rect, whatever the canvas scale.
  for (const engine::Vector2& corner : rowRect->GetWorldCorners())
    rowTop = std::max(rowTop, content->InverseTransformPoint(corner).y);
  // Example: content 2000 high and viewport 800 give scrollable 1200. A row top 300 below the
  // content's top gives offset 300 and position 1 - 300/1200 = 0.75. A row 1900 down is clamped to
  // 1200, position 0, the bottom of the list.
  const float offset = std::clamp(content->rect().yMax() - rowTop, 0.0f, scrollable);
  // The tween runs on after this task has ended, so its getter and setter look the scroll rect up
  // through a Ref at each call.
  engine::Ref<engine::ScrollRect> view(scroll);
  auto tween = engine::Tweens::To<float>(
      [view] { return view.Get() != nullptr ? view.Get()->verticalNormalizedPosition() : 0.0f; },
      [view](const float& v) {
        if (engine::ScrollRect* s = view.Get()) s->SetVerticalNormalizedPosition(v);
      },
      1.0f - offset / scrollable, SCROLL_SECONDS);
  tween->SetEase(engine::Ease::OutQuad);
  engine::Tweens::Link(*tween, scroll);
}

// ---- badge ----

void BattlePassPanelBase::SetupRedDot() {
  engine::Button* button = _claimAllRewardsButton.Get();
  // Without the button there is no badge, and the later badge methods return early on the empty
  // Ref.
  if (button == nullptr) return;
  auto* badge = RedDotComponent::OwnOrFitted(*button->gameObject());
  _claimAllRewardsRedDot = badge;
}

std::string BattlePassPanelBase::GetRedDotNodeID() const {
  if (_currentBattlePassTypeID == passes::LEVEL) return "Lobby.BattlePass.Level";
  if (_currentBattlePassTypeID == passes::DAILY) return "Lobby.BattlePass.Daily";
  if (_currentBattlePassTypeID == passes::HORDE) return "Lobby.BattlePass.Horde";
  if (_currentBattlePassTypeID == passes::SKIN) return "Lobby.BattlePass.Skin";
  if (_currentBattlePassTypeID == passes::MINION) return "Lobby.BattlePass.Minion";
  // An empty id marks a pass type without a node; UpdateRedDotStatus then leaves the badge as it
  // is.
  return {};
}

void BattlePassPanelBase::UpdateRedDotStatus() {
  RedDotComponent* badge = _claimAllRewardsRedDot.Get();
  if (badge == nullptr || _currentBattlePassTypeID.empty() || FindManagerQuietly<RedDotManager>() == nullptr) return;
  const std::string node = GetRedDotNodeID();
  if (node.empty()) return;
  // The node is set only when it differs, so repeated redraws do not assign the same id again.
  if (badge->NodeID() != node) badge->SetNodeID(node);
  UpdateRedDotStatusInternal();
}

void BattlePassPanelBase::UpdateRedDotStatusInternal() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr) return;
  // Only the check for this panel's own pass runs; the other passes' badges are left alone.
  if (_currentBattlePassTypeID == passes::LEVEL) dots->CheckLevelBattlePassRewardAvailability();
  else if (_currentBattlePassTypeID == passes::DAILY) dots->CheckDailyBattlePassRewardAvailability();
  else if (_currentBattlePassTypeID == passes::HORDE) dots->CheckHordeBattlePassRewardAvailability();
  else if (_currentBattlePassTypeID == passes::SKIN) dots->CheckSkinBattlePassRewardAvailability();
  else if (_currentBattlePassTypeID == passes::MINION) dots->CheckMinionBattlePassRewardAvailability();
}

void BattlePassPanelBase::CleanupRedDot() {
  // The badge may already be gone when the panel is destroyed, hence the lookup through the Ref.
  if (RedDotComponent* badge = _claimAllRewardsRedDot.Get()) badge->UnregisterFromManager();
}

}  // namespace game
