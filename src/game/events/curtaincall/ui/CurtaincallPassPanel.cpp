/*
 * Three components share one pass service pointer: the panel builds a row per level, each row
 * builds its two paid cells, and each of them redraws by asking the service again. Showing the
 * panel activates it, subscribes to the service and rebuilds the list; disabling it unsubscribes,
 * stops the countdown and destroys the rows. A claim goes to the service first, and only a
 * successful one redraws and opens the reward popup. Purchases and scrolling are coroutines that
 * check the panel still exists after they resume.
 */
#include "game/events/curtaincall/ui/CurtaincallPassPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/RewardCells.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

using ccui::SetActive;
using ccui::SetText;

namespace {

// The rewards have already been granted by the service when this runs, so a missing UI manager or
// popup costs the player only the display.
void ShowPassRewards(const CurtainCallPassService::RewardMap& rewards) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || rewards.empty()) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("reward_obtained"));
}

}  // namespace

// ---------------------------------------------------------------- a paid track's cell

void CurtaincallPassRewardItemUI::Setup(CurtainCallPassService* passService, int32_t level, ECurrencyType rewardType,
                                        int32_t rewardValue, ECurtainCallPassTrack track) {
  _passService = passService;
  _level = level;
  _rewardType = rewardType;
  _rewardValue = rewardValue;
  _track = track;
  if (_rewardButton) {
    // Clearing this cell's handlers first keeps a repeated Setup from stacking them, which would
    // run OnClickReward twice per click.
    _rewardButton->onClick.RemoveAll(this);
    _rewardButton->onClick.Add(this, [this] { OnClickReward(); });
  }
  UpdateDisplay();
  RefreshState();
}

// The click handler captures this, so it must not stay on the button after the cell is gone.
void CurtaincallPassRewardItemUI::OnDestroy() {
  if (_rewardButton) _rewardButton->onClick.RemoveAll(this);
}

void CurtaincallPassRewardItemUI::UpdateDisplay() {
  SetText(_rewardAmountText, std::to_string(_rewardValue));
  RewardCells::Draw(_rewardIcon, _itemRarityBackground, _rewardType);
}

// The overlays are set independently and can show together: a level 5 cell on an unpaid track at
// current level 3 is both locked and unavailable. The stored _canClaim also decides what the next
// click does.
void CurtaincallPassRewardItemUI::RefreshState() {
  if (_passService == nullptr) return;
  _canClaim = _passService->CanClaimReward(_level, _track);
  // The call's result is not checked; the false defaults stand for a flag it leaves unwritten.
  bool free = false, gem = false, iap = false;
  _passService->TryGetClaimState(_level, free, gem, iap);
  const bool locked = _track == ECurtainCallPassTrack::Iap ? !_passService->IsIapUnlocked() : !_passService->IsPremiumUnlocked();
  SetActive(_lockedOverlay, locked);
  SetActive(_unavailableOverlay, _passService->GetProgress().CurrentLevel < _level);
  SetActive(_claimableOverlay, _canClaim);
  SetActive(_claimedOverlay, _track == ECurtainCallPassTrack::Iap ? iap : gem);
  // Stays clickable when nothing can be claimed, because the click then opens the item details.
  // Only a reward amount of zero or less disables it.
  if (_rewardButton) _rewardButton->SetInteractable(_rewardValue > 0);
}

void CurtaincallPassRewardItemUI::OnClickReward() {
  if (_passService == nullptr) return;
  // _canClaim dates from the last refresh, so it only picks between details and a claim attempt;
  // TryClaimReward makes the actual decision.
  if (!_canClaim) {
    ShowItemDetailPopup();
    return;
  }
  CurtainCallPassService::RewardMap rewards;
  if (!_passService->TryClaimReward(_level, _track, rewards)) return;
  RefreshState();
  ShowPassRewards(rewards);
}

void CurtaincallPassRewardItemUI::ShowItemDetailPopup() { RewardCells::ShowDetailPopup(_rewardType, _rewardValue); }

// ---------------------------------------------------------------- one level

void CurtaincallPassItemUI::Setup(CurtainCallPassService* passService, const EventPass::Row* data) {
  _passService = passService;
  _hasData = data != nullptr;
  // The row keeps its own copy, so the caller's data need not outlive this call. With null data
  // the level reads as 0, no cells are made and RefreshState returns early.
  if (data != nullptr) _data = *data;
  SetText(_levelText, std::to_string(Level()));
  if (_firstRewardButton) {
    _firstRewardButton->onClick.RemoveAll(this);
    _firstRewardButton->onClick.Add(this, [this] { OnClickFreeClaim(); });
  }
  SetupFreeReward();
  if (_hasData && !_premiumRewardItem) _premiumRewardItem = MakeCell(_secondRewardContainer, ECurtainCallPassTrack::Gem);
  if (_hasData && !_iapRewardItem) _iapRewardItem = MakeCell(_thirdRewardContainer, ECurtainCallPassTrack::Iap);
  RefreshState();
}

void CurtaincallPassItemUI::OnDestroy() {
  if (_firstRewardButton) _firstRewardButton->onClick.RemoveAll(this);
}

void CurtaincallPassItemUI::SetupFreeReward() {
  // Index 0 is the free track. A row without tracks falls back to a default reward.
  const EventPass::Reward reward = _hasData && !_data.tracks.empty() ? _data.tracks[0] : EventPass::Reward{};
  SetText(_firstRewardAmountText, std::to_string(reward.amount));
  RewardCells::Draw(_firstRewardIcon, _firstRewardRarityBackground, reward.type);
}

// Returns null when the container, template path or template is missing, and also when the
// template lacks the cell component, which is logged. The row works without the cell, since each
// use of it checks the reference first.
engine::Ref<CurtaincallPassRewardItemUI> CurtaincallPassItemUI::MakeCell(const engine::Ref<engine::Transform>& container,
                                                                          ECurtainCallPassTrack track) {
  const auto found = _rewardItemPrefab.empty() ? nullptr : engine::Templates::Find(_rewardItemPrefab);
  if (!container || found == nullptr) return nullptr;
  engine::GameObject* made = engine::Object::Instantiate(*found, container.Get());
  auto* cell = made != nullptr ? made->GetComponent<CurtaincallPassRewardItemUI>() : nullptr;
  if (cell == nullptr) {
    RLog::LogError("[CurtaincallPassItemUI] CurtaincallPassRewardItemUI missing on reward item prefab");
    // The instance is already parented to the container, so it has to be removed rather than just
    // ignored.
    if (made != nullptr) engine::Object::DestroyImmediate(made);
    return nullptr;
  }
  // The enum's numeric value is the index into the row's tracks, so the order of
  // ECurtainCallPassTrack and the order of the track data must stay in step. A row with too few
  // tracks gives a default reward.
  const auto index = static_cast<size_t>(track);
  const EventPass::Reward reward = index < _data.tracks.size() ? _data.tracks[index] : EventPass::Reward{};
  made->SetName(std::string("CurtaincallPassRewardItemUI_") + (track == ECurtainCallPassTrack::Gem ? "Gem" : "Iap"));
  cell->Setup(_passService, _data.level, reward.type, reward.amount, track);
  return cell;
}

// Draws the gauge and the free reward itself, then hands over to the paid cells, so one call
// brings the whole row up to date.
void CurtaincallPassItemUI::RefreshState() {
  if (_passService == nullptr || !_hasData) return;
  UpdateGaugeState();
  const bool free = _passService->CanClaimReward(_data.level, ECurtainCallPassTrack::Free);
  bool freeClaimed = false, gem = false, iap = false;
  _passService->TryGetClaimState(_data.level, freeClaimed, gem, iap);
  // Unlike the paid cells, the free button opens no details, so it is enabled only while there is
  // something to claim.
  if (_firstRewardButton) _firstRewardButton->SetInteractable(free);
  SetActive(_firstRewardClaimableOverlay, free);
  SetActive(_firstRewardClaimedOverlay, freeClaimed);
  SetActive(_levelNotReachedOverlay, _passService->GetProgress().CurrentLevel < _data.level);
  if (_premiumRewardItem) _premiumRewardItem->RefreshState();
  if (_iapRewardItem) _iapRewardItem->RefreshState();
}

// The top half leads in from the previous level and the bottom half leads on to the next. With
// maxLevel 10, row 5 has both halves empty at current level 4, the top filled and the box unlocked
// at 5, and both filled at 6.
CurtaincallPassItemUI::GaugeState CurtaincallPassItemUI::GaugeFor(int32_t level, int32_t current, int32_t maxLevel) {
  // The first row has no top half. Its box unlocks at level 1 and its bottom half fills at level
  // 2.
  if (level == 1) return current >= 2 ? GaugeState{false, false, true, true, true} : GaugeState{false, false, true, false, current >= 1};
  // The last row has no bottom half, as no level follows it.
  if (level == maxLevel && maxLevel >= 1)
    return current >= level ? GaugeState{true, true, false, false, true} : GaugeState{true, false, false, false, false};
  if (current > level) return {true, true, true, true, true};
  if (current == level) return {true, true, true, false, true};
  return {true, false, true, false, false};
}

void CurtaincallPassItemUI::UpdateGaugeState() {
  SetGaugeState(GaugeFor(_data.level, _passService->GetProgress().CurrentLevel, _passService->GetMaxLevel()));
}

void CurtaincallPassItemUI::SetGaugeState(const GaugeState& state) {
  SetActive(_topGaugeBackground, state.topBackground);
  SetActive(_topGaugeFill, state.topFill);
  SetActive(_bottomGaugeBackground, state.bottomBackground);
  SetActive(_bottomGaugeFill, state.bottomFill);
  // The two boxes are switched as a pair, so exactly one of them is active afterwards. If either
  // is unassigned, neither is touched.
  if (_levelBoxLock && _levelBoxUnLock) {
    _levelBoxLock->SetActive(!state.levelBoxUnlocked);
    _levelBoxUnLock->SetActive(state.levelBoxUnlocked);
  }
}

// A refused claim changes nothing on screen. After a successful one the row is redrawn before the
// popup opens, so the claimed state is already visible behind it.
void CurtaincallPassItemUI::TryClaim(ECurtainCallPassTrack track) {
  if (_passService == nullptr || !_hasData) return;
  CurtainCallPassService::RewardMap rewards;
  if (!_passService->TryClaimReward(_data.level, track, rewards)) return;
  RefreshState();
  ShowPassRewards(rewards);
}

// ---------------------------------------------------------------- the tab

void CurtaincallPassPanel::BindButtons() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    // SetActive binds on every call, so the old handlers are removed to keep one click from
    // starting several purchases or claims.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, handler);
  };
  bind(_unlockGemTrackButton, [this] { OnClickUnlockGemTrack(); });
  bind(_unlockIapTrackButton, [this] { OnClickUnlockIapTrack(); });
  bind(_collectAllButton, [this] { OnClickCollectAll(); });
}

// Activation comes before the refresh. OnEnable may already have subscribed by then, and the
// second Subscribe inside RefreshUI does nothing in that case.
void CurtaincallPassPanel::SetActive(bool isActive) {
  BindButtons();
  gameObject()->SetActive(isActive);
  if (isActive) RefreshUI();
}

void CurtaincallPassPanel::OnEnable() { Subscribe(); }

// Unsubscribing first means no service event can reach the rows while they are being destroyed.
void CurtaincallPassPanel::OnDisable() {
  Unsubscribe();
  StopCountdown();
  ClearList();
}

// Can be called repeatedly: _subscribed stops a second set of handlers from being added. It stays
// false while no service is found, so a later call can still succeed.
void CurtaincallPassPanel::Subscribe() {
  if (_passService == nullptr) {
    if (CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>()) _passService = manager->PassService();
  }
  if (_passService == nullptr || _subscribed) return;
  _passService->OnXPChanged.Add(this, [this](int32_t, int32_t) {
    RefreshProgress();
    RefreshItems();
    RefreshUnlockButtons();
  });
  // A level change can move the best row, so this handler also scrolls, which the experience
  // handler does not.
  _passService->OnLevelUp.Add(this, [this](int32_t) {
    RefreshProgress();
    RefreshItems();
    RefreshUnlockButtons();
    ScrollToBestItemAsync().Forget();
  });
  // Does not scroll, so the list stays where the player tapped.
  _passService->OnRewardClaimed.Add(this, [this](int32_t, bool) {
    RefreshItems();
    RefreshUnlockButtons();
  });
  _subscribed = true;
}

void CurtaincallPassPanel::Unsubscribe() {
  if (_passService != nullptr && _subscribed) {
    _passService->OnXPChanged.RemoveAll(this);
    _passService->OnLevelUp.RemoveAll(this);
    _passService->OnRewardClaimed.RemoveAll(this);
  }
  _subscribed = false;
}

void CurtaincallPassPanel::RefreshUI() {
  if (CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>()) {
    if (manager->PassService() != nullptr && manager->PassService() != _passService) {
      // Must come before the pointer changes, because Unsubscribe removes the handlers from
      // whichever service _passService points to.
      Unsubscribe();
      _passService = manager->PassService();
    }
  }
  if (_passService == nullptr) return;
  Subscribe();
  // The countdown reads _schedule, so the schedule is looked up first. The rows in turn must exist
  // before they are refreshed and scrolled to.
  UpdateSchedule();
  StartCountdown();
  BuildList();
  RefreshProgress();
  RefreshItems();
  RefreshUnlockButtons();
  ScrollToBestItemAsync().Forget();
}

// Takes the first active schedule of this event type and leaves _schedule null if there is none.
// Holding it by shared_ptr keeps it alive while the countdown reads it.
void CurtaincallPassPanel::UpdateSchedule() {
  _schedule = nullptr;
  EventScheduleManager* schedules = FindManagerQuietly<EventScheduleManager>();
  if (schedules == nullptr) return;
  for (const auto& row : schedules->GetActiveEventSchedules()) {
    if (row != nullptr && row->eventType == EEventType::CurtainCall) {
      _schedule = row;
      return;
    }
  }
}

void CurtaincallPassPanel::StartCountdown() {
  StopCountdown();
  // Written before the schedule check, so the label is set at once and also when no countdown
  // starts.
  UpdateRemainingTimeText();
  if (_schedule == nullptr) return;
  _countdown.Start(
      [this] {
        UpdateRemainingTimeText();
        return true;
      },
      engine::DelayType::Scaled);
}

void CurtaincallPassPanel::UpdateRemainingTimeText() {
  if (_remainingTimeText) _remainingTimeText->SetText(ccui::SeasonRemainingText(_schedule.get()));
}

void CurtaincallPassPanel::ClearList() {
  for (const auto& item : _items)
    if (item) engine::Object::DestroyImmediate(item->gameObject());
  _items.clear();
}

void CurtaincallPassPanel::BuildList() {
  // Clearing before the checks means a missing template or service leaves an empty list, not stale
  // rows.
  ClearList();
  const auto found = _itemPrefab.empty() ? nullptr : engine::Templates::Find(_itemPrefab);
  if (!_contentRoot || found == nullptr || _passService == nullptr) return;
  for (const EventPass::Row& row : _passService->GetPassData()) {
    engine::GameObject* made = engine::Object::Instantiate(*found, _contentRoot.Get());
    auto* item = made != nullptr ? made->GetComponent<CurtaincallPassItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[CurtaincallPassPanel] CurtaincallPassItemUI missing on prefab");
      if (made != nullptr) engine::Object::DestroyImmediate(made);
      continue;
    }
    made->SetName("CurtaincallPassItemUI_" + std::to_string(row.level));
    item->Setup(_passService, &row);
    _items.emplace_back(item);
  }
}

// Experience is a running total, so the slider subtracts the threshold of the current level. With
// 300 required for level 3, 500 for level 4 and 350 earned, the fill is 50 / 200 = 0.25, while the
// text shows the totals, "350/500".
void CurtaincallPassPanel::RefreshProgress() {
  if (_passService == nullptr) return;
  const CurtainCallPassProgress progress = _passService->GetProgress();
  const int32_t level = progress.CurrentLevel, xp = progress.CurrentXP, maxLevel = _passService->GetMaxLevel();
  const int32_t prev = level >= 1 ? _passService->GetRequiredXPForLevel(level) : 0;
  // Capped at the last level, so at the maximum the text repeats that level's threshold on both
  // sides, such as "500/500", even if more experience was earned.
  const int32_t next = _passService->GetRequiredXPForLevel(std::min(level + 1, maxLevel));
  // Full unless a next level with a higher threshold exists. The next > prev test also keeps the
  // division below from having a zero divisor.
  float fill = 1.0f;
  if (maxLevel >= 1 && level < maxLevel && next > prev)
    fill = std::clamp(static_cast<float>(xp - prev) / static_cast<float>(next - prev), 0.0f, 1.0f);
  // Sets the value without raising the slider's change event, since this is a redraw and not
  // player input.
  if (_progressSlider) _progressSlider->SetValueWithoutNotify(fill);
  if (_progressText)
    _progressText->SetText(maxLevel < 1 ? "0/0" : std::to_string(level >= maxLevel ? next : xp) + "/" + std::to_string(next));
  SetText(_currentLevelText, std::to_string(level));
}

void CurtaincallPassPanel::RefreshItems() {
  for (const auto& item : _items)
    if (item) item->RefreshState();
}

// An empty product id, a missing store and a store without a price all end in the same "not
// available" text, so the button label is never an empty price.
std::string CurtaincallPassPanel::GetTrackPriceText(const std::string& productId) {
  if (productId.empty()) return LocalizationManager::GetLocalizedText("iap_not_available");
  IAPManager* store = FindManagerQuietly<IAPManager>();
  const std::string price = store != nullptr ? store->GetProductPrice(productId) : "";
  return price.empty() ? LocalizationManager::GetLocalizedText("iap_not_available") : price;
}

void CurtaincallPassPanel::RefreshUnlockButtons() {
  if (_passService == nullptr) return;
  const bool gem = _passService->IsPremiumUnlocked(), iap = _passService->IsIapUnlocked();
  if (_unlockGemTrackButton) _unlockGemTrackButton->SetInteractable(!gem);
  if (_unlockIapTrackButton) _unlockIapTrackButton->SetInteractable(!iap);
  SetText(_unlockGemTrackButtonText, gem ? LocalizationManager::GetLocalizedText("ui_unlocked")
                                         : GetTrackPriceText(CurtainCallPassService::GemTrackProductId));
  SetText(_unlockIapTrackButtonText, iap ? LocalizationManager::GetLocalizedText("ui_unlocked")
                                         : GetTrackPriceText(CurtainCallPassService::IapTrackProductId));
}

// Despite the name, this track is bought as a store product just like the other one; no gem
// balance is touched here.
void CurtaincallPassPanel::OnClickUnlockGemTrack() {
  if (_passService == nullptr) return;
  UnlockTrackAsync(CurtainCallPassService::GemTrackProductId, ECurtainCallPassTrack::Gem).Forget();
}

void CurtaincallPassPanel::OnClickUnlockIapTrack() {
  if (_passService == nullptr) return;
  UnlockTrackAsync(CurtainCallPassService::IapTrackProductId, ECurtainCallPassTrack::Iap).Forget();
}

// The product id is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the caller returns.
engine::Task<> CurtaincallPassPanel::UnlockTrackAsync(std::string productId, ECurtainCallPassTrack track) {
  IAPManager* store = FindManagerQuietly<IAPManager>();
  if (store == nullptr) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_invalid_product_id"));
    co_return;
  }
  const auto [ok, message] = co_await store->PurchaseProductAsync(std::move(productId));
  // The panel can be destroyed while the purchase is awaited, so this check comes before any
  // member is used again.
  if (!ok || IsDestroyed() || _passService == nullptr) co_return;
  if (track == ECurtainCallPassTrack::Gem) _passService->UnlockPremium(true);
  else _passService->UnlockIap(true);
  // Unlocking a track changes the lock overlay and possibly the claimable state of its cell in
  // each row, so the whole list is redrawn.
  RefreshItems();
  RefreshUnlockButtons();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_unlock"));
}

void CurtaincallPassPanel::OnClickCollectAll() {
  if (_passService == nullptr) return;
  CurtainCallPassService::RewardMap rewards;
  if (!_passService->TryClaimAllRewards(rewards)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_noreward"));
    return;
  }
  ShowPassRewards(rewards);
  RefreshItems();
  RefreshUnlockButtons();
}

// The first level in data order with a claim on any track wins: with claims open at levels 3 and 7
// the target is 3. With nothing to claim it is the current level, raised to 1 if the player is
// still at 0.
int32_t CurtaincallPassPanel::GetBestScrollTargetLevel() const {
  if (_passService == nullptr) return 1;
  for (const EventPass::Row& row : _passService->GetPassData()) {
    for (const auto track : {ECurtainCallPassTrack::Free, ECurtainCallPassTrack::Gem, ECurtainCallPassTrack::Iap})
      if (_passService->CanClaimReward(row.level, track)) return row.level;
  }
  return std::max(1, _passService->GetProgress().CurrentLevel);
}

engine::Task<> CurtaincallPassPanel::ScrollToBestItemAsync() {
  if (!_scrollRect || !_contentRoot) co_return;
  const int32_t target = GetBestScrollTargetLevel();
  if (target < 1) co_return;
  // The wait lets the frame that built the rows finish. The panel, its references and the list can
  // change meanwhile, so they are checked again and the row is looked up only afterwards.
  co_await engine::EndOfFrame();
  if (IsDestroyed() || !_scrollRect || !_contentRoot) co_return;
  const auto it = std::find_if(_items.begin(), _items.end(), [target](const auto& item) { return item && item->Level() == target; });
  if (it == _items.end()) co_return;
  auto* content = dynamic_cast<engine::RectTransform*>(_contentRoot.Get());
  engine::RectTransform* viewport = _scrollRect->viewport() != nullptr ? _scrollRect->viewport() : _scrollRect->GetComponent<engine::RectTransform>();
  auto* row = dynamic_cast<engine::RectTransform*>((*it)->transform());
  if (content == nullptr || viewport == nullptr || row == nullptr) co_return;
  // Forces the layout now, because the heights and positions measured below would otherwise be
  // those from before the rows were added.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  const float range = content->rect().height - viewport->rect().height;
  // Content no taller than the viewport cannot scroll; it is pinned to the top, which also avoids
  // dividing by a zero range.
  if (range <= 0.0f) {
    _scrollRect->SetVerticalNormalizedPosition(1.0f);
    co_return;
  }
  // The row's top edge measured from the content's top edge, in the content's space.
  const engine::Vector2 rowTop = content->InverseTransformPoint(row->TransformPoint({0.0f, row->rect().yMax()}));
  const float offset = content->rect().yMax() - rowTop.y;
  // Position 1 is the top and 0 the bottom. With content 2000 high and a viewport of 500 the range
  // is 1500, so a row 600 down gives 1 - 600 / 1500 = 0.6. A row 1800 down is clamped to 1500 and
  // gives 0.
  _scrollRect->SetVerticalNormalizedPosition(1.0f - std::clamp(offset, 0.0f, range) / range);
}

}  // namespace game
