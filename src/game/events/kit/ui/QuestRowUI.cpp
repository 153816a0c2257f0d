/*
 * Draws one quest's row and carries out its claim. DrawState fills in the count, rewards and
 * button and returns whether the quest can be claimed, the kind of flag DrawButtonText takes.
 * RefreshRedDot does nothing until BindRedDot has given the row a dot with a node, and Claim
 * finishes by refreshing that dot.
 */
#include "game/events/kit/ui/QuestRowUI.h"

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/buttons/DisabledButtonFace.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

void QuestRowUI::OnDestroy() {
  if (_claimButton) _claimButton->onClick.RemoveAll(this);
}

bool QuestRowUI::DrawState(int32_t current, int32_t required, bool claimed) {
  // The count is not cut at the requirement: a lower step of a ladder reads past it ("7/5").
  if (_progressText) _progressText->SetText(engine::Format("{0}/{1}", current, required));
  // An unclaimed 7/5 or 5/5 gives true; 4/5, or any count already claimed, gives false.
  const bool claimable = !claimed && current >= required;
  if (_claimButton) _claimButton->SetInteractable(claimable);
  if (_claimedBadge) _claimedBadge->SetActive(claimed);
  if (_rewardItemDisplay) _rewardItemDisplay->SetupItem(_rewardCurrency, _rewardAmount);
  if (_rewardXPDisplay) _rewardXPDisplay->SetupItem(_xpCurrency, _xpAmount);
  return claimable;
}

void QuestRowUI::DrawButtonText(bool claimable, const char* key) {
  // A row without a button text also skips the button's face change below.
  if (!_buttonText) return;
  _buttonText->SetText(LocalizationManager::GetLocalizedText(key));
  _buttonText->SetColor(claimable ? _textActive : _textInactive);
  DisabledButtonFace::Show(_claimButton.Get(), claimable, _inactiveFace);
}

void QuestRowUI::BindRedDot(const std::string& node, const char* displayName, const char* parent) {
  if (!_claimButton) return;
  // Binding again moves the existing dot to the new node, so a reused row doesn't gain a second
  // one.
  if (_redDot) _redDot->SetNodeID(node);
  else _redDot = RedDotComponent::BindFirstOrNew(_claimButton->gameObject(), node);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->AddNode(node, displayName, parent);
}

void QuestRowUI::RefreshRedDot() {
  if (!_redDot || _redDot->NodeID().empty()) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(_redDot->NodeID(), IsClaimable());
}

void QuestRowUI::Claim(const std::function<bool(int32_t)>& claim) {
  // The claim callback may rebuild the list and destroy this row, so members are touched
  // afterwards only if this reference still holds.
  engine::Ref<QuestRowUI> self(this);
  const bool claimed = claim(_questId);
  if (!self) return;
  if (claimed) ShowRewardPopup();
  // Runs after a refused claim too.
  RefreshRedDot();
}

void QuestRowUI::ShowRewardPopup() {
  if (_rewardAmount < 1 && _xpAmount < 1) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) return;
  RewardMap rewards;
  // Amounts below 1 are left out: 0 and 20 list only the XP currency.
  if (_rewardAmount > 0) rewards.Set(_rewardCurrency, _rewardAmount);
  if (_xpAmount > 0) rewards.Set(_xpCurrency, _xpAmount);
  popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("reward_obtained"));
}

}  // namespace game
