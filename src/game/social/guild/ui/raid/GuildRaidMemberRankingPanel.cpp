/*
 * Turns one clan ranking document into three views of the same member list: the podium, the
 * scrolling rows and the player's own row. Entries are optional, so each view checks for a gap
 * before converting an entry with ToModel. Spawned rows are tracked by reference, so the next Bind
 * or the panel's destruction can remove them.
 */
#include "game/social/guild/ui/raid/GuildRaidMemberRankingPanel.h"

#include <string>

#include "engine/object/Object.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/rankings/BaseTopRankSlot.h"

namespace game {

void GuildRaidMemberRankingPanel::ClearSlots() {
  for (const auto& slot : _spawnedSlots)
    if (GuildRaidMemberRankingSlot* row = slot.Get()) engine::Object::Destroy(row->gameObject());
  _spawnedSlots.clear();
}

void GuildRaidMemberRankingPanel::Bind(const std::optional<GuildRaidClanRankingDoc>& clan) {
  ClearSlots();
  if (engine::Text* status = _listStatusText.Get()) status->gameObject()->SetActive(false);
  if (!clan) return;
  // Null stands for a document without a member list: the podium is then shown unlisted, no row is
  // spawned and the player counts as not ranked.
  const std::vector<std::optional<GuildRaidMemberRankDoc>>* members = clan->members ? &*clan->members : nullptr;
  for (size_t i = 0; i < _top3Slots.size(); ++i) {
    BaseTopRankSlot* top = _top3Slots[i].Get();
    if (top == nullptr) continue;
    top->gameObject()->SetActive(true);
    // A place past the list keeps its slot and texts; only its figure goes.
    const bool listed = members != nullptr && members->size() > i && (*members)[i].has_value();
    top->SetMarineRoot(listed);
    if (listed) top->Init((*members)[i]->ToModel().ToRankingItem());
  }
  if (members != nullptr && _listContent && _slotTemplate) {
    for (size_t i = 0; i < members->size(); ++i) {
      if (!(*members)[i]) continue;
      engine::GameObject* row = engine::Object::Instantiate(*_slotTemplate, _listContent->transform());
      auto* slot = row != nullptr ? row->GetComponent<GuildRaidMemberRankingSlot>() : nullptr;
      // Without the slot component the instance could not be tracked for ClearSlots, so it is
      // destroyed at once.
      if (slot == nullptr) {
        if (row != nullptr) engine::Object::Destroy(row);
        continue;
      }
      // The name carries the place in the list, gaps included: with the second of three entries
      // missing, the rows end in 1 and 3.
      row->SetName("GuildRaidMemberRankingSlot_" + std::to_string(i + 1));
      slot->Bind((*members)[i]->ToModel());
      _spawnedSlots.emplace_back(slot);
    }
  }
  const GuildRaidMemberRankDoc* mine = nullptr;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  const std::string myId = player != nullptr ? player->UserID() : std::string();
  // An empty id means the player is unknown; searching with it could match an entry whose gamer_id
  // is empty too.
  if (members != nullptr && !myId.empty()) {
    for (const std::optional<GuildRaidMemberRankDoc>& member : *members) {
      if (!member || member->gamer_id != myId) continue;
      mine = &*member;
      break;
    }
  }
  if (GuildRaidMemberRankingSlot* slot = _mySlot.Get()) {
    slot->gameObject()->SetActive(mine != nullptr);
    if (mine != nullptr) slot->Bind(mine->ToModel());
  }
  if (engine::Text* status = _myRankingStatusText.Get()) status->gameObject()->SetActive(mine == nullptr);
}

}  // namespace game
