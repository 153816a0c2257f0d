#pragma once
// One reward track of the guild raid ("personal" by the player's damage today, "member" by the
// guild's): a row per tier in table order, shown claimable first, then not reached, then
// claimed (by id within each). A claim on any row claims every reached, unclaimed tier of the
// track in one request, one claim at a time per panel. The guild manager credits the tiers the
// server confirms, whether or not this screen still exists; the panel marks its rows and shows
// the confirmed rewards.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/meta/currency/RewardMap.h"
#include "game/social/guild/core/tables/GuildCatalogModuleBase.h"

namespace game {

class GuildRaidQuestSlot;

class GuildRaidQuestPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;

  void Bind(std::string track, const std::optional<std::vector<GuildRaidRewardTier>>& tiers, int64_t damage,
            const std::optional<std::vector<int32_t>>& claimedIds);
  void Render(const std::optional<std::vector<GuildRaidRewardTier>>& tiers);
  void ClearSlots();
  void ResortSlots();
  int32_t GetSortKey(const GuildRaidQuestSlot& row) const;
  void OnSlotClaim(int32_t tierId);
  engine::Task<> ClaimAllAsync();
  // The reward popup of tiers the manager already credited; nothing for an empty map.
  static RewardMap GrantAndShowRewards(const std::vector<GuildRaidRewardTier>& tiers);

  const std::vector<engine::Ref<GuildRaidQuestSlot>>& SpawnedSlots() const { return _spawnedSlots; }
  // The rows in display order (their sibling order).
  std::vector<GuildRaidQuestSlot*> RowsInDisplayOrder() const;
  // The height the rows take stacked in the slot content (its spacing and padding included).
  float RowsHeight() const;
  const std::string& Track() const { return _track; }
  const std::set<int32_t>& ClaimedIds() const { return _claimedIds; }

 protected:
  void OnDestroy() override { ClearSlots(); }

 private:
  std::vector<engine::Ref<GuildRaidQuestSlot>> _spawnedSlots;
  std::string _track;
  int64_t _damage = 0;
  std::set<int32_t> _claimedIds;
};

}  // namespace game
