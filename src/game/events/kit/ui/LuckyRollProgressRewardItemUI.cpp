#include "game/events/kit/ui/LuckyRollProgressRewardItemUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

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
  if (_rewardIcon) {
    auto sprite = ResourceUtility::GetCurrencyIcon(_rewardType);
    _rewardIcon->SetSprite(sprite);
    _rewardIcon->gameObject()->SetActive(sprite != nullptr);
  }
  if (_rewardAmountText) _rewardAmountText->SetText("x" + std::to_string(_rewardAmount));
  if (_requiredText) _requiredText->SetText(std::to_string(_requiredTickets));
  UpdateRewardState();
}

void LuckyRollProgressRewardItemUI::UpdateRewardState() {
  if (_manager == nullptr) return;
  if (_manager->IsProgressRewardClaimed(_rewardIndex)) _currentState = RewardState::Claimed;
  else if (_manager->GetSeasonTotalSpins() >= _requiredTickets) _currentState = RewardState::Available;
  else _currentState = RewardState::Unavailable;
  if (_unavailableOverlay) _unavailableOverlay->SetActive(_currentState == RewardState::Unavailable);
  if (_availableOverlay) _availableOverlay->SetActive(_currentState == RewardState::Available);
  if (_claimedOverlay) _claimedOverlay->SetActive(_currentState == RewardState::Claimed);
}

void LuckyRollProgressRewardItemUI::OnTouchButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentState == RewardState::Available) {
    OnRewardClicked.Invoke(this);
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || !ScreenTypeRegistry::Find("ItemDetailPopupUI")) return;
  ScreenTypeRegistry::Show(*ui, "ItemDetailPopupUI", UIParams{_rewardType, _rewardAmount});
}

void LuckyRollProgressRewardItemUI::OnDestroy() {
  if (_touchButton) _touchButton->onClick.RemoveAll(this);
  OnRewardClicked.Clear();
}

}  // namespace game
