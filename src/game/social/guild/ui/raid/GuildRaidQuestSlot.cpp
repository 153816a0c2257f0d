/*
 * Draws one reward row from the state it last got. Bind stores the tier, damage, claim flag and
 * callback, then RefreshState derives the figure, bar, overlay, button and badge from them, so
 * SetClaimed can redraw a row without binding it again. A tap passes the tier's id to the callback
 * and leaves the claim flag alone; whoever bound the row calls SetClaimed.
 */
#include "game/social/guild/ui/raid/GuildRaidQuestSlot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/util/Format.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

std::string GuildRaidQuestSlot::DescriptionKey(bool personal, int32_t questNumber) {
  return engine::Format(DescriptionKeyFormat, personal ? "person" : "member", questNumber);
}

void GuildRaidQuestSlot::Bind(const GuildRaidRewardTier& tier, int64_t damage, bool claimed,
                              std::function<void(int32_t)> onClaim, int32_t questNumber, bool personal) {
  _tier = tier;
  _damage = damage;
  _claimed = claimed;
  _onClaim = std::move(onClaim);
  gameObject()->SetActive(true);
  GuildUtils::SetText(_descriptionText.Get(), GuildUtils::Loc(DescriptionKey(personal, questNumber)));
  if (ItemDisplayComponent* reward = _rewardDisplay.Get()) reward->SetupItem(tier.RewardType, tier.RewardAmount);
  GuildUtils::BindButton(_claimButton.Get(), [this] { OnClaimButtonClicked(); });
  RefreshState();
}

void GuildRaidQuestSlot::RefreshState() {
  // Damage beyond the minimum is cut to it: 2500 against a minimum of 1000 shows 1000 of 1000 and
  // a full bar.
  const int64_t shown = std::min(_damage, _tier.MinDamage);
  const bool claimable = IsClaimable();
  GuildUtils::SetText(_progressText.Get(),
                      GuildUtils::FormatCombatPower(shown) + "/" + GuildUtils::FormatCombatPower(_tier.MinDamage));
  if (engine::Slider* slider = _progressSlider.Get()) {
    // A minimum of zero or less would leave the bar with no range, so its maximum is then 1.
    slider->SetMaxValue(_tier.MinDamage < 1 ? 1.0f : static_cast<float>(_tier.MinDamage));
    slider->SetValue(static_cast<float>(shown));
  }
  GuildUtils::SetShown(_claimedOverlay.Get(), _claimed);
  GuildUtils::SetInteractable(_claimButton.Get(), claimable);
  GuildUtils::SetShown(_claimButtonDim.Get(), !claimable);
  if (RedDotComponent* dot = _claimRedDot.Get()) dot->SetRedDotActive(claimable);
  _curvedImages.RefreshNextFrame(this);
}

void GuildRaidQuestSlot::Awake() { _curvedImages.Collect(gameObject()); }

void GuildRaidQuestSlot::OnEnable() { _curvedImages.RefreshNextFrame(this); }

void GuildRaidQuestSlot::SetClaimed(bool claimed) {
  _claimed = claimed;
  RefreshState();
}

void GuildRaidQuestSlot::OnClaimButtonClicked() {
  // Tested again at the tap, so a claimed or unfinished row reports nothing whatever state the
  // button is in.
  if (!IsClaimable()) return;
  if (_onClaim) _onClaim(_tier.Id);
}

}  // namespace game
