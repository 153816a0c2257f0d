/*
 * Draws one stop of the progress track and decides what a tap on it does. Setup stores the row's
 * values, then draws the fixed parts and works out the state from the manager's season spins and
 * claim record. The state picks one of three overlays and also steers the tap, so
 * UpdateRewardState must run again after spins or a claim for both to be current. Claiming is left
 * to the listener of OnRewardClicked.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidProgressRewardItemUI.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/widgets/items/RewardCells.h"

namespace game {

void BurgerPyramidProgressRewardItemUI::Awake() {
  if (!_touchButton) return;
  // Dropping this item's earlier handler first keeps a repeated Awake from making one tap fire
  // twice.
  _touchButton->onClick.RemoveAll(this);
  _touchButton->onClick.Add(this, [this] { OnTouchButtonClicked(); });
}

void BurgerPyramidProgressRewardItemUI::OnDestroy() {
  if (_touchButton) _touchButton->onClick.RemoveAll(this);
  OnRewardClicked.Clear();
}

void BurgerPyramidProgressRewardItemUI::Setup(BurgerPyramidManager* manager, const BurgerPyramidProgressReward& row) {
  Setup(manager, row.index, row.requiredTickets, row.rewardType, row.rewardAmount, row.loop);
}

void BurgerPyramidProgressRewardItemUI::Setup(BurgerPyramidManager* manager, int32_t rewardIndex, int32_t requiredTickets,
                                              ECurrencyType rewardType, int32_t rewardAmount, bool isLoop) {
  // The values are stored before the two updates below because both read them from the fields.
  _manager = manager != nullptr ? manager : FindManagerQuietly<BurgerPyramidManager>();
  _rewardIndex = rewardIndex;
  _requiredTickets = requiredTickets;
  _rewardType = rewardType;
  _rewardAmount = rewardAmount;
  _isLoop = isLoop;
  UpdateRewardDisplay();
  UpdateRewardState();
}

void BurgerPyramidProgressRewardItemUI::UpdateRewardDisplay() {
  if (_rewardIcon) {
    auto sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
    // Without a sprite the icon object is hidden, so a reused item does not keep showing the
    // previous reward's picture.
    if (sprite != nullptr) _rewardIcon->SetSprite(sprite);
    _rewardIcon->gameObject()->SetActive(sprite != nullptr);
  }
  RewardCells::Draw({}, _rarityBackground, _rewardType);
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardAmount));
  if (_requiredTicketsText) _requiredTicketsText->SetText(std::to_string(_requiredTickets));
}

void BurgerPyramidProgressRewardItemUI::UpdateRewardState() {
  // The manager may not have existed at Setup, so it is looked up again; if it is still absent,
  // the last state and overlays stay as they are.
  if (_manager == nullptr) _manager = FindManagerQuietly<BurgerPyramidManager>();
  if (_manager == nullptr) return;
  const int32_t total = _manager->GetSeasonTotalSpins();
  // Claimed is tested first because a claimed stop normally meets its requirement too: with 60
  // spins on a claimed stop of 50, the next test would offer it again.
  if (_manager->IsProgressRewardClaimed(_rewardIndex)) _currentState = RewardState::Claimed;
  else if (total >= _requiredTickets) _currentState = RewardState::Available;
  else _currentState = RewardState::Unavailable;
  if (_unavailableOverlay) _unavailableOverlay->SetActive(_currentState == RewardState::Unavailable);
  if (_availableOverlay) _availableOverlay->SetActive(_currentState == RewardState::Available);
  if (_claimedOverlay) _claimedOverlay->SetActive(_currentState == RewardState::Claimed);
  UpdateProgressLine(total);
}

void BurgerPyramidProgressRewardItemUI::UpdateProgressLine(int32_t total) {
  if (!_progressSlider) return;
  BurgerPyramidRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  const BurgerPyramidProgressReward* next =
      service != nullptr ? service->GetProgressRewardDataByIndex(_rewardIndex + 1) : nullptr;
  // The last stop measures towards the largest int: it stays all but empty once reached.
  const int64_t nextRequired = next != nullptr ? next->requiredTickets : INT_MAX;
  // Worked out in 64 bits, as is the subtraction below, so extreme values cannot overflow.
  const int64_t span = nextRequired - _requiredTickets;
  // A next stop that needs no more spins than this one gives a span of zero or less; the bar is
  // shown full and the division is avoided.
  if (span < 1) {
    _progressSlider->SetValue(1.0f);
    return;
  }
  // With this stop at 50, the next at 150 and 80 spins, the bar shows 30 / 100 = 0.3. Below 50 the
  // value is negative and is clamped to an empty bar; past 150 it stays full.
  const double value = static_cast<double>(static_cast<int64_t>(total) - _requiredTickets) / static_cast<double>(span);
  _progressSlider->SetValue(static_cast<float>(std::clamp(value, 0.0, 1.0)));
}

void BurgerPyramidProgressRewardItemUI::OnTouchButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // Uses the state of the last update, not a fresh look at the manager, so the tap matches the
  // overlay the player sees.
  if (_currentState == RewardState::Available) {
    OnRewardClicked.Invoke(this);
    return;
  }
  RewardCells::ShowDetailPopup(_rewardType, _rewardAmount);
}

}  // namespace game
