/*
 * Draws one milestone of a progress track and answers taps on it. Setup copies the milestone's
 * values, then draws the reward and derives the state from the manager's claim record and season
 * spins. That state selects the overlay and decides what a tap does, so UpdateRewardState has to
 * run again after spins or claims change.
 */
#include "game/events/kit/ui/LuckyRollProgressRewardItemUI.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/widgets/items/RewardCells.h"

namespace game {

void LuckyRollProgressRewardItemUI::Setup(LuckyEventManager* manager, const LuckyMilestone& row) {
  _manager = manager;
  _rewardIndex = row.index;
  _requiredTickets = row.requiredTickets;
  _rewardType = row.rewardType;
  _rewardAmount = row.rewardAmount;
  if (_touchButton) {
    _touchButton->onClick.Clear();
    _touchButton->onClick.Add(this, [this] { OnTouchButtonClicked(); });
  }
  UpdateRewardDisplay();
  UpdateRewardState();
}

void LuckyRollProgressRewardItemUI::UpdateRewardDisplay() {
  if (_rewardIcon) {
    auto sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
    _rewardIcon->SetSprite(sprite);
    // Without a sprite the icon object is hidden, so no blank image shows.
    _rewardIcon->gameObject()->SetActive(sprite != nullptr);
  }
  RewardCells::Draw({}, _rarityBackground, _rewardType);
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardAmount));
  if (_requiredText) _requiredText->SetText(std::to_string(_requiredTickets));
}

float LuckyRollProgressRewardItemUI::ProgressLineValue(int32_t spins, int32_t own, int32_t next) {
  // Widened to 64 bits because next may be INT32_MAX, from which a negative own count could not be
  // subtracted in 32 bits.
  const int64_t span = static_cast<int64_t>(next) - own;
  // A next count equal to or below this one leaves nothing to divide by, so the line is full.
  if (span < 1) return 1.0f;
  // With own 10 and next 30, 15 spins give 5 / 20 = 0.25; 4 spins are held at 0 and 50 at 1.
  return static_cast<float>(std::clamp((static_cast<double>(spins) - own) / static_cast<double>(span), 0.0, 1.0));
}

void LuckyRollProgressRewardItemUI::UpdateProgressLine() {
  if (!_progressSlider) return;
  const int32_t spins = _manager != nullptr ? _manager->GetSeasonTotalSpins() : 0;
  const LuckyRouletteService* service = _manager != nullptr ? _manager->RouletteService() : nullptr;
  const LuckyMilestone* next = service != nullptr ? service->GetProgressRewardDataByIndex(_rewardIndex + 1) : nullptr;
  // The last milestone has no successor, so its span reaches to INT32_MAX and its line stays
  // practically at 0 for ordinary spin counts.
  _progressSlider->SetValue(ProgressLineValue(spins, _requiredTickets, next != nullptr ? next->requiredTickets : INT32_MAX));
}

void LuckyRollProgressRewardItemUI::UpdateRewardState() {
  if (_manager == nullptr) return;
  // Claimed is tested first, because a claimed milestone normally still meets the ticket count and
  // would otherwise show as available.
  if (_manager->IsProgressRewardClaimed(_rewardIndex)) _currentState = RewardState::Claimed;
  else if (_manager->GetSeasonTotalSpins() >= _requiredTickets) _currentState = RewardState::Available;
  else _currentState = RewardState::Unavailable;
  if (_unavailableOverlay) _unavailableOverlay->SetActive(_currentState == RewardState::Unavailable);
  if (_availableOverlay) _availableOverlay->SetActive(_currentState == RewardState::Available);
  if (_claimedOverlay) _claimedOverlay->SetActive(_currentState == RewardState::Claimed);
  UpdateProgressLine();
}

void LuckyRollProgressRewardItemUI::OnTouchButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentState == RewardState::Available) {
    // The tap only raises the event and leaves the state alone; the item turns claimed when
    // UpdateRewardState next finds its index in the record.
    OnRewardClicked.Invoke(this);
    return;
  }
  RewardCells::ShowDetailPopup(_rewardType, _rewardAmount);
}

void LuckyRollProgressRewardItemUI::OnDestroy() {
  // The listener captures this, so it must not stay on the button after the item is gone.
  if (_touchButton) _touchButton->onClick.RemoveAll(this);
  OnRewardClicked.Clear();
}

}  // namespace game
