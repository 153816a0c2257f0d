/*
 * Drives the board from slot set-up to the end of a spin. SetupAfterPrepare binds table rows to
 * the slot widgets; TriggerSpin starts RunSpin, which lets the manager settle the result first,
 * then plays the highlight towards it and ends in FinishSpin. One flag blocks a second spin from
 * TriggerSpin, another holds back claimed-state refreshes while the manager settles, and a third
 * lets OnHide end a spin without display. The spin coroutines are static and hold a Ref to the
 * panel, which they test after each wait since it may be destroyed meanwhile.
 */
#include "game/events/garanbee/ui/GaranbeeRoulettePanel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/garanbee/ui/GaranbeeSlotItemUI.h"
#include "game/events/garanbee/ui/GaranbeeTargetDisplayComponent.h"
#include "game/events/garanbee/ui/RouletteSpeedCurve.h"
#include "game/meta/shops/ShopManager.h"

namespace game {

namespace {

bool GaranbeeBoardHolds(const std::vector<int32_t>& list, int32_t index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GaranbeeRoulettePanel::Initialize(GaranbeeManager* manager) {
  // Leaving the previous manager first keeps a single subscription, even when the same manager is
  // passed again.
  if (_manager != nullptr) _manager->OnStateChanged.RemoveAll(this);
  _manager = manager;
  if (_manager != nullptr) _manager->OnStateChanged.Add(this, [this] { RefreshSlotStates(); });
}

void GaranbeeRoulettePanel::OnDestroy() {
  if (_animCts) {
    _animCts->Cancel();
    _animCts->Dispose();
    _animCts.reset();
  }
  if (_manager != nullptr) _manager->OnStateChanged.RemoveAll(this);
  if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) {
    display->StopCycle();
    display->StopTargetEffect();
    display->StopRouletteHighlight();
  }
  OnSpinCompleted.Clear();
  OnSpinStateChanged.Clear();
}

void GaranbeeRoulettePanel::SetContentVisible(bool visible) {
  if (_contentRoot) _contentRoot->SetActive(visible);
}

void GaranbeeRoulettePanel::SetupAfterPrepare() {
  InitializeSlots();
  SetupTargetItemDisplay();
  SetContentVisible(true);
}

void GaranbeeRoulettePanel::InitializeSlots() {
  if (_manager == nullptr || !_manager->RouletteService()->IsDataLoaded()) return;
  const std::vector<GaranbeeManager::Row>& rows = _manager->GetSlotDataForCurrentLevel();
  // Rows and widgets are paired by position and the shorter list decides: 10 rows on 8 widgets
  // fill 8, and the other two rows get no slot on the board.
  const size_t count = std::min(rows.size(), _slots.size());
  for (size_t i = 0; i < count; ++i) {
    if (GaranbeeSlotItemUI* slot = _slots[i].Get(); slot != nullptr && rows[i] != nullptr)
      slot->Setup(*rows[i], _manager->IsIndexClaimed(rows[i]->index));
  }
  OnSpinStateChanged.Invoke();
}

// A skin-box target cycles through the box's selectable currencies; if the shop manager, the box
// or its entries cannot be found, control falls through to the fixed display of the target's own
// currency.
void GaranbeeRoulettePanel::SetupTargetItemDisplay() {
  GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get();
  if (display == nullptr || _manager == nullptr) return;
  const GaranbeeManager::Row target = _manager->GetTargetItem();
  if (target == nullptr) return;
  if (target->isSkinBox && target->rewardBoxId > 0) {
    if (ShopManager* shops = FindManagerQuietly<ShopManager>()) {
      ShopManager::BoxPtr box;
      if (shops->TryGetSkinSelectionBox(target->rewardBoxId, box) && box != nullptr) {
        std::vector<ECurrencyType> entries;
        for (const ShopManager::EntryPtr& entry : shops->GetSkinSelectionEntries(box->groupId))
          if (entry != nullptr) entries.push_back(entry->currencyType);
        if (!entries.empty()) {
          display->StartCycle(entries);
          return;
        }
      }
    }
  }
  display->SetFixed(target->currencyType, 1);
}

void GaranbeeRoulettePanel::RefreshSlotStates() {
  if (_suppressStateRefresh || _manager == nullptr) return;
  for (const auto& ref : _slots)
    if (GaranbeeSlotItemUI* slot = ref.Get(); slot != nullptr && slot->DataIndex() >= 0)
      slot->SetClaimed(_manager->IsIndexClaimed(slot->DataIndex()));
  OnSpinStateChanged.Invoke();
}

GaranbeeSlotItemUI* GaranbeeRoulettePanel::SlotShowing(int32_t dataIndex) const {
  for (const auto& ref : _slots)
    if (GaranbeeSlotItemUI* slot = ref.Get(); slot != nullptr && slot->DataIndex() == dataIndex) return slot;
  return nullptr;
}

// ---------------------------------------------------------------- the spin

void GaranbeeRoulettePanel::TriggerSpin() {
  if (_isSpinning || _manager == nullptr || !_manager->CanSpin()) return;
  SpinAsync().Forget();
}

engine::Task<> GaranbeeRoulettePanel::SpinAsync() { return RunSpin(engine::Ref<GaranbeeRoulettePanel>(this)); }

engine::Task<> GaranbeeRoulettePanel::RunSpin(engine::Ref<GaranbeeRoulettePanel> self) {
  if (!self || self->_manager == nullptr) co_return;
  self->_isSpinning = true;
  self->OnSpinStateChanged.Invoke();
  const auto record = self->_manager->GetSaveData();
  // Copied before Spin, because the spin itself changes the claims: afterwards the won slot would
  // count as closed or, after a target win, the whole field as open.
  const std::vector<int32_t> claimedBefore = record != nullptr ? record->gbClaimedIndexes : std::vector<int32_t>{};

  // Spin can raise OnStateChanged before it returns; an unguarded refresh would dim the won slot
  // and give the result away before the highlight arrives.
  self->_suppressStateRefresh = true;
  const GaranbeeSpinResult result = self->_manager->Spin();
  self->_suppressStateRefresh = false;
  if (!result.Success) {
    self->_isSpinning = false;
    self->OnSpinStateChanged.Invoke();
    co_return;
  }

  const GaranbeeManager::Row target = self->_manager->GetTargetItem();
  const int32_t targetIndex = target != nullptr ? target->index : -1;
  const bool targetOnBoard = targetIndex >= 0 && self->SlotShowing(targetIndex) != nullptr;
  const bool targetClaimedBefore = GaranbeeBoardHolds(claimedBefore, targetIndex);
  // A target shown by a slot already has a position there, so adding the display as well would
  // give it two.
  const bool withTargetDisplay = !targetOnBoard && self->_targetItemDisplay && !targetClaimedBefore;
  // The count leaves out the target: with 8 slots of which 7 are claimed and the last shows the
  // target, open is 0 and the animation is skipped.
  int32_t open = 0;
  for (const auto& ref : self->_slots)
    if (const GaranbeeSlotItemUI* slot = ref.Get();
        slot != nullptr && slot->DataIndex() >= 0 && slot->DataIndex() != targetIndex &&
        !GaranbeeBoardHolds(claimedBefore, slot->DataIndex()))
      ++open;

  const bool skip = record != nullptr && record->gbSkipAnimationEnabled;
  if ((open > 0 || targetClaimedBefore) && !skip) {
    if (self->_animCts) self->_animCts->Cancel();
    self->_animCts.emplace();
    const engine::CancellationToken token = self->_animCts->Token();
    // A cancelled or failed animation loses only its highlights: the manager has already settled
    // the spin, so control still reaches FinishSpin with the same result.
    try {
      co_await PlayRouletteAnimation(self, result.WinningIndex, claimedBefore, withTargetDisplay, token);
    } catch (const engine::OperationCanceled&) {
      if (self) self->ClearAllHighlights();
    } catch (const std::exception& e) {
      RLog::LogError(std::string("[GaranbeeRoulettePanel] 룰렛 연출 실패: ") + e.what());
      if (self) self->ClearAllHighlights();
    }
    if (!self) co_return;
  }
  self->FinishSpin(result);
}

engine::Task<> GaranbeeRoulettePanel::PlayRouletteAnimation(engine::Ref<GaranbeeRoulettePanel> self,
                                                            int32_t winningDataIndex, std::vector<int32_t> preSpinClaimed,
                                                            bool includeTargetDisplay, engine::CancellationToken token) {
  if (!self || self->_slots.empty()) co_return;
  std::vector<GaranbeeSlotItemUI*> active;
  int32_t winPos = -1;
  for (const auto& ref : self->_slots) {
    GaranbeeSlotItemUI* slot = ref.Get();
    if (slot == nullptr || slot->DataIndex() < 0 || GaranbeeBoardHolds(preSpinClaimed, slot->DataIndex())) continue;
    if (slot->DataIndex() == winningDataIndex) winPos = static_cast<int32_t>(active.size());
    active.push_back(slot);
  }
  int32_t targetPos = -1;
  if (includeTargetDisplay) {
    targetPos = static_cast<int32_t>(active.size());
    // No open slot holds the winning index, so the win is put on the target display, the position
    // after the last slot: with 5 open slots (0 to 4) that is 5, out of 6 positions.
    if (winPos == -1) winPos = targetPos;
  }
  const int32_t positions = static_cast<int32_t>(active.size()) + (targetPos >= 0 ? 1 : 0);
  if (positions == 0 || winPos == -1) co_return;

  engine::Random& random = self->RandomSource();
  // A maximum set below the minimum is lifted to it, and the + 1 in the draw lets the maximum
  // itself come up: 3 and 4 give Range(3, 5).
  const int32_t maxCycles = std::max(self->_minCycles, self->_maxCycles);
  const int32_t cycles = random.Range(self->_minCycles, maxCycles + 1);
  // The last step must fall on winPos, that is (steps - 1) % positions == winPos: with 6 positions
  // and winPos 2, 21 steps end on 20 % 6 = 2 after three full passes.
  const int32_t steps = RouletteSpeedCurve::StepCount(cycles, positions, winPos);
  const float duration = random.Range(self->_minDuration, self->_maxDuration);
  const std::vector<int32_t> waits =
      RouletteSpeedCurve::StepWaitsMs(steps, self->_initialInterval, self->_finalInterval, duration);

  self->_visitedPositions.clear();
  int32_t previous = -1;
  for (int32_t s = 0; s < steps; ++s) {
    if (token.IsCancellationRequested()) throw engine::OperationCanceled();
    if (previous >= 0) self->SetAnimHighlight(active, targetPos, previous, false);
    const int32_t position = s % positions;
    self->SetAnimHighlight(active, targetPos, position, true);
    self->_visitedPositions.push_back(position);
    previous = position;
    // The wait also follows the last step, so the stopping position stays lit for its own interval
    // before the lights go out.
    co_await engine::Delay(waits[static_cast<size_t>(s)], engine::DelayType::Unscaled, token);
    if (!self) co_return;
  }
  for (GaranbeeSlotItemUI* slot : active) slot->SetHighlight(false);
  if (targetPos >= 0 && self->_targetItemDisplay) self->_targetItemDisplay->StopRouletteHighlight();
}

void GaranbeeRoulettePanel::SetAnimHighlight(const std::vector<GaranbeeSlotItemUI*>& active, int32_t targetPos,
                                             int32_t position, bool on) {
  if (targetPos >= 0 && position == targetPos) {
    if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) {
      if (on) display->PlayRouletteHighlight();
      else display->StopRouletteHighlight();
    }
    return;
  }
  if (position >= 0 && position < static_cast<int32_t>(active.size())) active[static_cast<size_t>(position)]->SetHighlight(on);
}

void GaranbeeRoulettePanel::ClearAllHighlights() {
  for (const auto& ref : _slots)
    if (GaranbeeSlotItemUI* slot = ref.Get()) slot->SetHighlight(false);
  if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) display->StopRouletteHighlight();
}

void GaranbeeRoulettePanel::FinishSpin(const GaranbeeSpinResult& result) {
  if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) display->StopRouletteHighlight();
  // Read and reset at once, so that a hide silences just this spin.
  const bool silent = _silentFinish;
  _silentFinish = false;
  if (!silent) {
    if (GaranbeeSlotItemUI* slot = SlotShowing(result.WinningIndex)) {
      slot->SetWinEffect(true);
      // A target win reopens the whole field, so its slot must not be dimmed.
      if (!result.IsTargetItem) slot->SetClaimed(true);
    }
    if (result.IsTargetItem) {
      // The field was reset: every slot is open again.
      for (const auto& ref : _slots)
        if (GaranbeeSlotItemUI* slot = ref.Get()) slot->SetClaimed(false);
      if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) {
        display->SetFixed(result.RewardType, 1);
        display->PlayTargetEffect();
      }
    }
  }
  // The flag falls before the events go out, so a listener sees an idle board and may start the
  // next spin from its handler.
  _isSpinning = false;
  OnSpinStateChanged.Invoke();
  if (!silent) OnSpinCompleted.Invoke(result);
}

// ---------------------------------------------------------------- hiding and cancelling

void GaranbeeRoulettePanel::CancelAnimation() {
  // This only signals the token: the running coroutine stops its stepping and goes on to
  // FinishSpin by itself.
  if (_animCts) _animCts->Cancel();
}

void GaranbeeRoulettePanel::OnHide() {
  if (_isSpinning) {
    // Set before cancelling, since that may resume the coroutine right away and FinishSpin must
    // find the flag. With no spin running it stays unset, or the next spin would end without
    // display.
    _silentFinish = true;
    CancelAnimation();
  }
  for (const auto& ref : _slots) {
    if (GaranbeeSlotItemUI* slot = ref.Get()) {
      slot->SetHighlight(false);
      slot->SetWinEffect(false);
    }
  }
  if (GaranbeeTargetDisplayComponent* display = _targetItemDisplay.Get()) {
    display->StopCycle();
    display->StopTargetEffect();
    display->StopRouletteHighlight();
  }
}

}  // namespace game
