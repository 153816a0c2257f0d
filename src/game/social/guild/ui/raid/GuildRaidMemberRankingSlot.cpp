/*
 * Fills the inherited ranking row and then its damage text, and ties the info button to the
 * member's detail popup. The listener is keyed by the row's address, so Awake can replace it and
 * OnDestroy can remove it.
 */
#include "game/social/guild/ui/raid/GuildRaidMemberRankingSlot.h"

#include "engine/object/GameObject.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace game {

void GuildRaidMemberRankingSlot::Awake() {
  if (engine::Button* info = _infoButton.Get()) {
    info->onClick.RemoveAll(this);
    info->onClick.Add(static_cast<const void*>(this), [this] { OpenUserDetailPopup(); });
  }
}

void GuildRaidMemberRankingSlot::OnDestroy() {
  if (engine::Button* info = _infoButton.Get()) info->onClick.RemoveAll(this);
}

void GuildRaidMemberRankingSlot::Bind(const std::optional<GuildRaidMemberRank>& member) {
  if (!member) {
    gameObject()->SetActive(false);
    return;
  }
  // Brings back a row that an earlier empty bind hid.
  gameObject()->SetActive(true);
  Init(member->ToRankingItem());
  GuildUtils::SetText(_damageText.Get(), GuildUtils::FormatCombatPower(member->Damage));
}

}  // namespace game
