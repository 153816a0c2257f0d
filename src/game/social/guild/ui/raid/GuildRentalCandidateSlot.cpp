/*
 * Binds one rental candidate to a slot: Bind keeps its own copy of the record and the click
 * callback, fills the texts, starts the picture loads and hands the minion loadout to BindMinions.
 * The click handlers read that stored copy later. A bind counter ties each picture load to the
 * bind that started it, and OnDisable drops the button handlers, so a slot that was disabled needs
 * another Bind before it reacts to taps.
 */
#include "game/social/guild/ui/raid/GuildRentalCandidateSlot.h"

#include <utility>

#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/records/RankingRecords.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildRentalCandidateSlot::Bind(const std::optional<GuildRentalCandidateDoc>& candidate,
                                    std::function<void(const GuildRentalCandidateDoc&)> onClick) {
  _candidate = candidate;
  _onClick = std::move(onClick);
  // Counted before the empty check, so binding nothing also outdates picture loads still running
  // for the previous candidate.
  ++_bindCount;
  if (!candidate) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  GuildUtils::SetPlainText(_nickText.Get(), candidate->nick_name);
  GuildUtils::SetText(_combatPowerText.Get(), engine::Format("{0:N0}", candidate->combat_power));
  const int32_t bind = _bindCount;
  engine::Ref<GuildRentalCandidateSlot> self(this);
  // Passed with both picture loads: true while the slot exists and has not been bound again. A
  // load started at count 3 stops being current once another Bind makes it 4.
  auto current = [self, bind] { return self && self->_bindCount == bind; };
  GuildUtils::LoadProfilePicture(_profileIconImage.Get(), candidate->profile_icon, true, current);
  GuildUtils::LoadProfilePicture(_profileBorderImage.Get(), candidate->profile_border, false, current);
  BindMinions(*candidate);
  SetSelected(false);
  GuildUtils::SetShown(_alreadyRentedLockOverlay.Get(), candidate->already_rented);
  GuildUtils::BindButton(_slotButton.Get(), [this] { OnSlotClicked(); });
  GuildUtils::BindButton(_detailButton.Get(), [this] { OnDetailClicked(); });
}

// Icon k shows loadout entry k, and a null icon still uses up its position. With three icons and
// two entries, the third icon fails the bounds test and is hidden; a missing loadout, a missing
// manager or an unknown minion id hides icons the same way.
void GuildRentalCandidateSlot::BindMinions(const GuildRentalCandidateDoc& candidate) {
  const MinionManager* minions = FindManagerQuietly<MinionManager>();
  const std::vector<GuildRentalMinionLoadoutEntry> none;
  const std::vector<GuildRentalMinionLoadoutEntry>& loadout = candidate.minions_info ? *candidate.minions_info : none;
  for (size_t k = 0; k < _minionIcons.size(); ++k) {
    MinionDisplayIcon* icon = _minionIcons[k].Get();
    if (icon == nullptr) continue;
    MinionDisplayIcon::DataPtr data = k < loadout.size() && minions != nullptr ? minions->GetMinionData(loadout[k].minion_id) : nullptr;
    icon->gameObject()->SetActive(data != nullptr);
    if (data == nullptr) continue;
    // The save data is built from the lender's record, so the icon shows the lender's level, rank
    // and rarity, not the player's own.
    MinionSaveData shown;
    shown.minionId = loadout[k].minion_id;
    shown.isUnlocked = true;
    shown.level = loadout[k].level;
    shown.currentRank = loadout[k].rank;
    shown.currentRarity = static_cast<EMinionRarity>(loadout[k].rarity);
    shown.isEquipped = false;
    shown.equipSlot = -1;
    icon->Initialize(data, &shown, nullptr);
  }
}

void GuildRentalCandidateSlot::SetSelected(bool selected) { GuildUtils::SetShown(_selectedHighlight.Get(), selected); }

void GuildRentalCandidateSlot::OnSlotClicked() {
  if (!_candidate) return;
  // The lock is tested on the stored record, so a rented lender stays tappable but never reaches
  // the callback.
  if (_candidate->already_rented) {
    GuildUtils::Toast(AlreadyRentedToastKey);
    return;
  }
  if (_onClick) _onClick(*_candidate);
}

void GuildRentalCandidateSlot::OnDetailClicked() {
  if (!_candidate) return;
  GuildUtils::ShowPlayerDetail(GuildUtils::PlayerDetailEntry(_candidate->gamerId, _candidate->nick_name,
                                                             _candidate->profile_border, _candidate->profile_icon, _candidate->level,
                                                             _candidate->combat_power));
}

void GuildRentalCandidateSlot::OnDisable() {
  GuildUtils::UnbindButton(_slotButton.Get());
  GuildUtils::UnbindButton(_detailButton.Get());
}

}  // namespace game
