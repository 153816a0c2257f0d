#pragma once
// The member tab of the guild raid rankings: a podium of the first three entries, every member in
// the server's order (the podium's members lead the list too), and the player's own row, or a
// status text when the player is not listed. Rows are owned by the panel and rebuilt on each
// Bind; binding nothing only empties the list.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class BaseTopRankSlot;
class GuildRaidMemberRankingSlot;

class GuildRaidMemberRankingPanel : public engine::Component {
 public:
  std::array<engine::Ref<BaseTopRankSlot>, 3> _top3Slots;
  engine::Ref<engine::GameObject> _listContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::Text> _listStatusText;
  engine::Ref<GuildRaidMemberRankingSlot> _mySlot;
  engine::Ref<engine::Text> _myRankingStatusText;

  void Bind(const std::optional<GuildRaidClanRankingDoc>& clan);
  const std::vector<engine::Ref<GuildRaidMemberRankingSlot>>& SpawnedSlots() const { return _spawnedSlots; }

 protected:
  void OnDestroy() override { ClearSlots(); }

 private:
  void ClearSlots();

  std::vector<engine::Ref<GuildRaidMemberRankingSlot>> _spawnedSlots;
};

}  // namespace game
