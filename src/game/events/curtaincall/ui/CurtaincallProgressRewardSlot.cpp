/*
 * Fills one reward cell from the values handed to Setup and keeps nothing but the index and the
 * click callback. Setup may run again on the same cell, so it sets the state of each bound part
 * anew.
 */
#include "game/events/curtaincall/ui/CurtaincallProgressRewardSlot.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// A repeatable reward is tested first, so a requirement of 5000 reads "5000+" even when claimed
// and is never dimmed.
void CurtaincallProgressRewardSlot::Setup(int32_t index, int64_t reqStage, ECurrencyType currencyType, int32_t amount,
                                          bool isClaimable, bool isClaimed, bool isRepeatable, ClickCallback onClicked) {
  _onClicked = std::move(onClicked);
  _index = index;
  if (_reqStageText) {
    if (isRepeatable) _reqStageText->SetText(std::to_string(reqStage) + "+");
    else if (isClaimed) _reqStageText->SetText(LocalizationManager::GetLocalizedText("reward_received"));
    else _reqStageText->SetText(std::to_string(reqStage));
  }
  if (_itemDisplayComponent) {
    _itemDisplayComponent->SetupItem(currencyType, amount);
    _itemDisplayComponent->SetShowDetailPopup(true);
  }
  if (_dimmedImage) _dimmedImage->SetActive(isClaimed && !isRepeatable);
  // Claimed wins over claimable, for the repeatable reward too.
  const bool live = isClaimable && !isClaimed;
  if (_highlightImage) _highlightImage->SetActive(live);
  if (_button) {
    // Clearing first keeps a second Setup from adding a second listener.
    _button->onClick.Clear();
    _button->SetInteractable(live);
    if (engine::Graphic* graphic = _button->targetGraphic()) graphic->SetRaycastTarget(live);
    if (_onClicked) _button->onClick.Add(this, [this] { OnButtonClicked(); });
  }
}

void CurtaincallProgressRewardSlot::OnDestroy() {
  if (_button) _button->onClick.Clear();
}

}  // namespace game
