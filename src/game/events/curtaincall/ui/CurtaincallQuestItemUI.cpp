/*
 * Draws one quest row and sends its claim to the quest service. Setup stores what a later claim
 * needs, namely the service, quest id and reward, while DrawProgress handles the parts that change
 * with progress for both Setup and RefreshProgress. A claim copies the reward out of the row
 * first, because a successful claim can destroy the row before the popup opens.
 */
#include "game/events/curtaincall/ui/CurtaincallQuestItemUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

void CurtaincallQuestItemUI::Setup(CurtainCallQuestService* service, const Quest& quest,
                                   const std::optional<CurtainCallQuestProgress>& progress) {
  _questService = service;
  _questId = quest.id;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(quest.name));
  if (_descText) _descText->SetText("");
  // A quest without a progress record shows 0 over its own required value. The optional is passed
  // along as well, so DrawProgress can tell "no record" from "zero progress" and keep the claim
  // button hidden.
  DrawProgress(progress ? progress->current : 0, progress ? progress->required : quest.requiredValue, progress);
  // A negative amount becomes 0, for which no reward popup is opened later.
  _rewardAmount = std::max(0, quest.rewardAmount);
  _rewardCurrency = ECurrencyType::CurtainCallCurrency;
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardAmount));
  if (_rewardItemDisplay) _rewardItemDisplay->SetupItem(_rewardCurrency, _rewardAmount);
  if (_claimButton) {
    // Setup can run again on the same row without a tap claiming twice.
    _claimButton->onClick.RemoveAll(this);
    _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
  }
}

// The row does not keep the quest's required value, so a missing record is drawn as "0/1".
void CurtaincallQuestItemUI::RefreshProgress(const std::optional<CurtainCallQuestProgress>& progress) {
  DrawProgress(progress ? progress->current : 0, progress ? progress->required : 1, progress);
}

void CurtaincallQuestItemUI::DrawProgress(int32_t current, int32_t required,
                                          const std::optional<CurtainCallQuestProgress>& progress) {
  // Keeps the slider's maximum above its minimum of 0. The claim test below uses the raised value
  // too, so 0 of 0 becomes 0 of 1 and is not claimable.
  required = std::max(1, required);
  if (_progressText) _progressText->SetText(engine::Format("{0}/{1}", current, required));
  if (_progressSlider) {
    _progressSlider->SetMinValue(0.0f);
    _progressSlider->SetMaxValue(static_cast<float>(required));
    _progressSlider->SetValueWithoutNotify(static_cast<float>(current));
  }
  // All three must hold: a record exists, it is not claimed yet, and the requirement is met. 5 of
  // 5 qualifies, 4 of 5 does not.
  const bool claimable = progress && !progress->claimed && current >= required;
  if (_claimButton) _claimButton->gameObject()->SetActive(claimable);
  if (_claimedBadge) _claimedBadge->SetActive(progress && progress->claimed);
}

void CurtaincallQuestItemUI::OnClickClaim() {
  // The claim rebuilds the list, which destroys this row: nothing of it is read afterwards.
  CurtainCallQuestService* service = _questService;
  const ECurrencyType currency = _rewardCurrency;
  const int32_t amount = _rewardAmount;
  // A refused claim ends here without a popup.
  if (service == nullptr || !service->ClaimQuest(_questId)) return;
  ShowRewardPopupOf(currency, amount);
}

void CurtaincallQuestItemUI::ShowRewardPopup() { ShowRewardPopupOf(_rewardCurrency, _rewardAmount); }

// Static, so it can run after the row is gone; it works only from the values passed in.
void CurtaincallQuestItemUI::ShowRewardPopupOf(ECurrencyType currency, int32_t amount) {
  if (amount < 1) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap{{currency, amount}}, LocalizationManager::GetLocalizedText("reward_obtained"));
}

// The listener captures this row, so it must not outlive it on the button.
void CurtaincallQuestItemUI::OnDestroy() {
  if (_claimButton) _claimButton->onClick.RemoveAll(this);
}

}  // namespace game
