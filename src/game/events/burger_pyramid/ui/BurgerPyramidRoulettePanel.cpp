/*
 * Runs the roulette from button press to reward popup and keeps the pyramid, buttons and counters
 * in step with the manager. A press checks the tickets and starts a coroutine, which locks the
 * buttons, asks the manager for the result and only then plays the scan and highlight, so skipping
 * changes what is shown and not what was won. _floorSlotMap, rebuilt by RefreshSlotItems, is what
 * the animations use to find slots. The coroutines hold a Ref to the panel and test it after each
 * wait, since the panel may be destroyed meanwhile.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidRoulettePanel.h"

#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidFloorRowUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidPackagePopup.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTargetDisplayComponent.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// FloorSlots returns a reference, so its answer for an unknown floor needs an object that outlives
// the call.
const std::vector<BurgerPyramidSlotItemUI*> NO_FLOOR_SLOTS;

}  // namespace

// ---------------------------------------------------------------- set-up and refresh

void BurgerPyramidRoulettePanel::Initialize(BurgerPyramidManager* manager) {
  // Set first, because the refresh at the end does nothing without a manager.
  _manager = manager;
  if (_targetDisplay) _targetDisplay->Initialize(manager);
  BindButtons();
  SetupSpinRedDots();
  RefreshUI();
}

void BurgerPyramidRoulettePanel::OnDestroy() {
  // Running spins took their token from here, so cancelling wakes their waits before the panel
  // goes.
  _lifetime.Cancel();
  if (_spinButton) _spinButton->onClick.RemoveAll(this);
  if (_multiSpinButton) _multiSpinButton->onClick.RemoveAll(this);
  OnSpinCompleted.Clear();
}

void BurgerPyramidRoulettePanel::BindButtons() {
  if (_spinButton) {
    // Clear removes all handlers on the button, not just this panel's, so calling Initialize again
    // does not double a press; a handler added elsewhere before this is lost as well.
    _spinButton->onClick.Clear();
    _spinButton->onClick.Add(this, [this] { OnSpinClicked(); });
  }
  if (_multiSpinButton) {
    _multiSpinButton->onClick.Clear();
    _multiSpinButton->onClick.Add(this, [this] { OnMultiSpinClicked(); });
  }
}

// The badge is passed by reference so that one found or made here is kept; a second call then only
// sets its node again.
void BurgerPyramidRoulettePanel::SetupSpinRedDot(engine::Ref<RedDotComponent>& badge,
                                                 const engine::Ref<engine::Button>& button, const char* nodeId) {
  if (!button) return;
  if (badge) badge->SetNodeID(nodeId);
  else badge = RedDotComponent::BindFirstOrNew(button->gameObject(), nodeId);
}

void BurgerPyramidRoulettePanel::SetupSpinRedDots() {
  SetupSpinRedDot(_spinRedDot, _spinButton, "Lobby.Event.BurgerPyramid.Play");
  SetupSpinRedDot(_multiSpinRedDot, _multiSpinButton, "Lobby.Event.BurgerPyramid.MultiPlay");
}

// Floors count from 1. Anything outside 1 to 4 gives null, which callers must expect.
BurgerPyramidFloorRowUI* BurgerPyramidRoulettePanel::GetFloorRow(int32_t floor) const {
  switch (floor) {
    case 1:
      return _floor1Row.Get();
    case 2:
      return _floor2Row.Get();
    case 3:
      return _floor3Row.Get();
    case 4:
      return _floor4Row.Get();
    default:
      return nullptr;
  }
}

// The reference points into the map and is good only until the next RefreshSlotItems, which clears
// it.
const std::vector<BurgerPyramidSlotItemUI*>& BurgerPyramidRoulettePanel::FloorSlots(int32_t floor) const {
  const auto it = _floorSlotMap.find(floor);
  return it == _floorSlotMap.end() ? NO_FLOOR_SLOTS : it->second;
}

void BurgerPyramidRoulettePanel::RefreshUI() {
  if (_manager == nullptr) return;
  RefreshSlotItems();
  RefreshSpinButtons();
  RefreshTotalSpinCount();
  RefreshFloorPromotionText();
}

void BurgerPyramidRoulettePanel::RefreshSlotItems() {
  BurgerPyramidRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  if (service == nullptr) return;
  // Floors without a row get no entry, so later lookups see them as having no slots.
  _floorSlotMap.clear();
  const int32_t current = _manager->GetCurrentFloor();
  for (int32_t floor = 1; floor <= 4; ++floor) {
    BurgerPyramidFloorRowUI* row = GetFloorRow(floor);
    if (row == nullptr) continue;
    _floorSlotMap[floor] = row->SetupSlots(service->GetFloorItems(floor), true);
    // With the current floor at 3, floors 1 and 2 are marked as passed, 3 as current and 4 as
    // neither.
    row->SetFloorState(floor == current, floor < current);
  }
  if (BurgerPyramidTargetDisplayComponent* display = _targetDisplay.Get()) {
    display->gameObject()->SetActive(true);
    const auto record = _manager->GetSaveData();
    // A target still waiting to be claimed counts as won here, just as it blocks further spins in
    // RefreshSpinButtons.
    if ((record != nullptr && record->bpTargetItemClaimed) || _manager->IsTargetPendingClaim())
      display->PlayClaimedEffect();
  }
}

void BurgerPyramidRoulettePanel::RefreshSpinButtons() {
  // A won target ends spinning for the season, whether it is already claimed in the save or still
  // pending.
  bool enabled = _manager != nullptr && _manager->IsEventActive() && !_manager->IsTargetPendingClaim() && !_isSpinning;
  if (enabled) {
    const auto record = _manager->GetSaveData();
    // Without save data nothing says the target was claimed, so the buttons stay enabled.
    enabled = record == nullptr || !record->bpTargetItemClaimed;
  }
  for (const auto* button : {&_spinButton, &_multiSpinButton})
    if (*button) (*button)->SetInteractable(enabled);
  // The tint follows the running spin alone; buttons disabled for another reason keep the normal
  // colour here.
  const engine::Color tint = _isSpinning ? DimColor : NormalColor;
  for (const auto* image : {&_spinButtonImage, &_multiSpinButtonImage})
    if (*image) (*image)->SetColor(tint);
}

void BurgerPyramidRoulettePanel::RefreshTotalSpinCount() {
  if (_totalSpinCountText && _manager != nullptr) _totalSpinCountText->SetText(std::to_string(_manager->GetSeasonTotalSpins()));
}

void BurgerPyramidRoulettePanel::RefreshFloorPromotionText() {
  if (!_floorPromotionText || _manager == nullptr) return;
  const int32_t floor = _manager->GetCurrentFloor();
  // The text promises promotion after a number of spins, so it is hidden past floor 4 and on
  // floors whose threshold is below 1, which have no such promise.
  if (floor > 4 || _manager->GetFloorPityThreshold(floor) < 1) {
    _floorPromotionText->gameObject()->SetActive(false);
    return;
  }
  _floorPromotionText->gameObject()->SetActive(true);
  _floorPromotionText->SetText(
      LocalizationManager::GetLocalizedTextFormat("burger_pyramid_rull_desc", _manager->GetRemainingSpinsForFloorPity(floor)));
}

void BurgerPyramidRoulettePanel::ForceRebuildPyramidLayout() {
  if (!_floor1Row) return;
  // The rows are laid out by their common parent, found through floor 1; without that row or a
  // RectTransform above it nothing is rebuilt.
  engine::Transform* parent = _floor1Row->transform()->parent();
  auto* rect = parent != nullptr ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
  if (rect == nullptr) return;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void BurgerPyramidRoulettePanel::RequestSkipOnce() {
  // Ignored between runs. Begin and End also clear the flag, so a skip never carries over to the
  // next run.
  if (_isSpinning) _skipRequested = true;
}

// ---------------------------------------------------------------- presses

bool BurgerPyramidRoulettePanel::CheckTickets(int32_t required) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // A missing wallet counts as no tickets. This is a check only and takes nothing: with 4 tickets
  // and 10 required, the package popup opens and the press ends there.
  const int32_t owned = wallet != nullptr ? wallet->GetCurrencyAmount(ECurrencyType::BurgerPyramidCurrency) : 0;
  if (owned < required) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<BurgerPyramidPackagePopup>();
  }
  return owned >= required;
}

void BurgerPyramidRoulettePanel::OnSpinClicked() {
  // Tested before the sound, so presses during a run are silent.
  if (_isSpinning) return;
  AudioUtils::RequestPlaySFXUnscaled("3_RouletteStart", 1.0f, 1.0f);
  if (CheckTickets(1)) SpinSingleAsync().Forget();
}

void BurgerPyramidRoulettePanel::OnMultiSpinClicked() {
  if (_isSpinning) return;
  AudioUtils::RequestPlaySFXUnscaled("3_RouletteStart", 1.0f, 1.0f);
  if (CheckTickets(_multiSpinCount)) SpinMultiAsync().Forget();
}

// Must be matched by End on every path where the panel survives, or the buttons stay locked.
void BurgerPyramidRoulettePanel::Begin() {
  _skipRequested = false;
  _isSpinning = true;
  RefreshSpinButtons();
}

void BurgerPyramidRoulettePanel::End() {
  _isSpinning = false;
  _skipRequested = false;
  RefreshSpinButtons();
}

// ---------------------------------------------------------------- runs

engine::Task<> BurgerPyramidRoulettePanel::SpinSingleAsync() { return RunSingle(engine::Ref<BurgerPyramidRoulettePanel>(this)); }

// The panel is handed over as a Ref because the run can outlast it; a plain this could not be
// tested after a wait.
engine::Task<> BurgerPyramidRoulettePanel::SpinMultiAsync() { return RunMulti(engine::Ref<BurgerPyramidRoulettePanel>(this)); }

engine::Task<> BurgerPyramidRoulettePanel::RunSingle(engine::Ref<BurgerPyramidRoulettePanel> self) {
  // Repeats the handler's test, so a run started without a button press cannot overlap another
  // one.
  if (!self || self->_isSpinning || self->_manager == nullptr) co_return;
  self->Begin();
  const engine::CancellationToken token = self->_lifetime.Token();
  try {
    // Read before the spin, which may move the player to another floor; the scan and highlight
    // belong on the floor that was spun.
    const int32_t spinFloor = self->_manager->GetCurrentFloor();
    const BurgerPyramidSpinResult result = co_await self->_manager->SpinAsync(1);
    if (!self) co_return;
    if (!result.Success) {
      // A failed spin shows only a toast: no popup, no OnSpinCompleted and no refresh, then on to
      // End.
      self->ShowSpinError(result.ErrorReason);
    } else {
      // The result is already known, so a skip pressed while waiting for it goes straight to the
      // popup.
      if (self->_skipAnimation || self->_skipRequested) {
        self->ShowRewardPopup(result);
      } else {
        co_await PlayScanAnimationAsync(self, spinFloor, token);
        if (!self) co_return;
        // Tested again because the skip may arrive during the scan; it drops the highlight but not
        // the popup.
        if (!self->_skipRequested) {
          self->ShowResultHighlight(result, spinFloor);
          co_await engine::Delay(SingleHighlightMs, engine::DelayType::Unscaled, token);
          if (!self) co_return;
          self->HideAllHighlights();
        }
        self->ShowRewardPopup(result);
      }
      self->OnSpinCompleted.Invoke(result);
      self->RefreshUI();
    }
  } catch (const engine::OperationCanceled&) {
    // Cancelling is a normal way to stop, so it is not logged.
    if (!self) co_return;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[BurgerPyramidRoulettePanel] 스핀 실패: ") + e.what());
  }
  // Reached after success, failure, cancelling and logged errors alike, which is what unlocks the
  // buttons.
  if (self) self->End();
}

engine::Task<> BurgerPyramidRoulettePanel::RunMulti(engine::Ref<BurgerPyramidRoulettePanel> self) {
  if (!self || self->_isSpinning || self->_manager == nullptr) co_return;
  self->Begin();
  const engine::CancellationToken token = self->_lifetime.Token();
  try {
    const int32_t count = self->_multiSpinCount;
    if (self->_skipAnimation) {
      // With animations off, the whole count goes to the manager in one call and nothing is shown
      // until the summary.
      const std::vector<BurgerPyramidSpinResult> results = co_await self->_manager->MultiSpinAsync(count);
      if (!self) co_return;
      self->ShowMultiSpinResults(results);
      if (!results.empty()) self->OnSpinCompleted.Invoke(results.back());
      self->RefreshUI();
    } else {
      std::vector<BurgerPyramidSpinResult> collected;
      for (int32_t i = 0; i < count; ++i) {
        if (self->_skipRequested) {
          // A skip hands the remaining spins over as one batch. If it comes during the third of 10
          // spins, that spin is kept and the next round, with i = 3, asks for 10 - 3 = 7 more.
          const std::vector<BurgerPyramidSpinResult> rest = co_await self->_manager->MultiSpinAsync(count - i);
          if (!self) co_return;
          collected.insert(collected.end(), rest.begin(), rest.end());
          break;
        }
        const int32_t spinFloor = self->_manager->GetCurrentFloor();
        BurgerPyramidSpinResult result = co_await self->_manager->SpinAsync(1);
        if (!self) co_return;
        // Ends the run but keeps the earlier results, so a run that fails on its fifth spin still
        // shows four.
        if (!result.Success) break;
        collected.push_back(result);
        if (!self->_skipRequested) {
          co_await PlayScanAnimationAsync(self, spinFloor, token);
          if (!self) co_return;
        }
        if (!self->_skipRequested) {
          self->ShowResultHighlight(result, spinFloor);
          co_await engine::Delay(MultiHighlightMs, engine::DelayType::Unscaled, token);
          if (!self) co_return;
          self->HideAllHighlights();
        }
        // The spin may have changed the floor, so the rows are redrawn and the slot map rebuilt
        // before the next scan looks it up.
        self->RefreshSlotItems();
        // Winning the target ends the run even if spins are left, in line with the buttons being
        // disabled after it.
        if (result.IsTarget || result.IsTargetItem) break;
        // No pause follows the last spin: of 10, the one with i = 9 goes straight to the results.
        if (i < count - 1 && !self->_skipRequested) {
          co_await engine::Delay(MultiPauseMs, engine::DelayType::Unscaled, token);
          if (!self) co_return;
        }
      }
      if (!collected.empty()) {
        self->ShowMultiSpinResults(collected);
        // Listeners hear once per run and get the last result only, not one call for each spin.
        self->OnSpinCompleted.Invoke(collected.back());
      }
      self->RefreshUI();
    }
  } catch (const engine::OperationCanceled&) {
    if (!self) co_return;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[BurgerPyramidRoulettePanel] 멀티스핀 실패: ") + e.what());
  }
  if (self) self->End();
}

engine::Task<> BurgerPyramidRoulettePanel::PlayScanAnimationAsync(engine::Ref<BurgerPyramidRoulettePanel> self,
                                                                   int32_t spinFloor, engine::CancellationToken token) {
  // Copied, not referenced, because a refresh during one of the waits below clears the map the
  // list comes from.
  const std::vector<BurgerPyramidSlotItemUI*> slots = self->FloorSlots(spinFloor);
  if (slots.empty()) {
    // A floor without slots still takes a moment, so the result does not appear abruptly.
    co_await engine::Delay(EmptyFloorScanMs, engine::DelayType::Unscaled, token);
    co_return;
  }
  // The scan wanders over the floor's slots (the won slot is shown afterwards), from the
  // manager's seeded source so a run can be replayed.
  engine::Random& random = self->_manager->RandomSource();
  const int32_t count = static_cast<int32_t>(slots.size());
  int32_t last = -1;
  for (int32_t step = 0; step < self->_scanStepCount && !self->_skipRequested; ++step) {
    self->HideAllHighlights();
    // Draws again until the slot differs from the last one, so each step visibly moves. With a
    // single slot there is nothing else to draw, and the count test keeps the loop from running
    // forever.
    int32_t index = random.Range(0, count);
    while (count > 1 && index == last) index = random.Range(0, count);
    last = index;
    slots[static_cast<size_t>(index)]->ShowScanVFX();
    self->_scannedSlots.push_back(slots[static_cast<size_t>(index)]->SlotIndex());
    // Each step waits 10 ms longer than the one before, which makes the scan slow down: a base
    // delay of 80 gives 80, 90, 100 and so on.
    co_await engine::Delay(self->_scanStepDelayMs + 10 * step, engine::DelayType::Unscaled, token);
    if (!self) co_return;
  }
  self->HideAllHighlights();
}

void BurgerPyramidRoulettePanel::ShowResultHighlight(const BurgerPyramidSpinResult& result, int32_t spinFloor) {
  if (result.Item == nullptr) return;
  const auto it = _floorSlotMap.find(spinFloor);
  if (it == _floorSlotMap.end()) return;
  for (BurgerPyramidSlotItemUI* slot : it->second) {
    // Matched by the slot's own index, not its place in the list. The sound below plays even if no
    // slot matches, but not when the floor has no entry.
    if (slot != nullptr && slot->SlotIndex() == result.Item->slotIndex) {
      slot->ShowHighlight();
      break;
    }
  }
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
}

void BurgerPyramidRoulettePanel::HideAllHighlights() {
  // Goes over all floors, so a highlight is removed even if the current floor has changed since it
  // was lit.
  for (const auto& [floor, slots] : _floorSlotMap) {
    for (BurgerPyramidSlotItemUI* slot : slots) {
      if (slot == nullptr) continue;
      slot->HideScanVFX();
      slot->HideHighlight();
    }
  }
}

// ---------------------------------------------------------------- results

const char* BurgerPyramidRoulettePanel::SpinErrorKey(const std::string& reason) {
  if (reason == BurgerPyramidSpinResult::REASON_INSUFFICIENT_TICKETS) return "burger_pyramid_error_insufficient_tickets";
  if (reason == BurgerPyramidSpinResult::REASON_SEASON_CLEARED) return "burger_pyramid_error_season_cleared";
  // Reasons without a text of their own share this general message.
  return "purchase_failed";
}

void BurgerPyramidRoulettePanel::ShowSpinError(const std::string& reason) const {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(SpinErrorKey(reason)));
}

// The order of the tests decides what is shown. Items from the target come before the normal
// rewards, and the single type and amount are used only when the spin carries no reward map. A
// skin box target without obtained items gives an empty map, so callers open no popup for it.
BurgerPyramidSpinResult::RewardMap BurgerPyramidRoulettePanel::RewardsOf(const BurgerPyramidSpinResult& result) {
  if (!result.Success) return {};
  const bool obtainedTarget = result.TargetItemObtained && !result.TargetItemObtained->empty();
  if (result.IsSkinBox && result.IsTargetItem && !obtainedTarget) return {};
  if (obtainedTarget) return *result.TargetItemObtained;
  if (result.ObtainedRewards) return *result.ObtainedRewards;
  return {{result.RewardType, result.RewardAmount}};
}

void BurgerPyramidRoulettePanel::OpenPopup(const BurgerPyramidSpinResult::RewardMap& rewards) {
  // The count and the rewards are recorded before the UI lookup, so they also cover popups that
  // could not be shown.
  ++_popupCount;
  _lastPopupRewards = rewards;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("congratulations"));
}

void BurgerPyramidRoulettePanel::ShowRewardPopup(const BurgerPyramidSpinResult& result) {
  const BurgerPyramidSpinResult::RewardMap rewards = RewardsOf(result);
  if (!rewards.empty()) OpenPopup(rewards);
}

void BurgerPyramidRoulettePanel::ShowMultiSpinResults(const std::vector<BurgerPyramidSpinResult>& results) {
  BurgerPyramidSpinResult::RewardMap sum;
  // Rewards of one type are added into one entry: spins paying 50 and 30 of a currency show as 80.
  // The saturating add holds a very large sum at the limit instead of letting it wrap.
  for (const BurgerPyramidSpinResult& result : results)
    for (const auto& [type, amount] : RewardsOf(result)) engine::AddSaturated(sum[type], amount);
  // With nothing to show, neither the popup nor the sound appears.
  if (sum.empty()) return;
  OpenPopup(sum);
  AudioUtils::RequestPlaySFXUnscaled("VictoryResult", 1.0f, 1.0f);
}

}  // namespace game
