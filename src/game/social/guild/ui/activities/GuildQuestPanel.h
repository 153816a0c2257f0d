#pragma once
// The guild missions of the day: the progress bar with a node per tier (evenly spaced, the last
// at the right end; the fill is the day's experience over the last tier's), and a row per active
// mission, claimable first, then in progress, then claimed (by id within each; missions of the Ark
// only while its schedule runs). Follows the mission module's messages while active; one claim at
// a time. Rows and nodes exist only while the panel is active.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/ui/Slider.h"
#include "game/data/guild/GuildTableRecords.h"

namespace game {

class GuildQuestModule;
class GuildQuestProgressNode;
class GuildQuestRewardPanel;
class GuildQuestSlot;
struct ClanQuestClaimedMessage;
struct ClanQuestExpChangedMessage;
struct ClanQuestProgressChangedMessage;
struct ClanQuestProgressTierClaimedMessage;
struct ClanQuestStatusRefreshedMessage;

class GuildQuestPanel : public engine::Component {
 public:
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::GameObject> _progressNodeContent;
  std::shared_ptr<const engine::GameObjectTemplate> _nodeTemplate;
  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<GuildQuestRewardPanel> _rewardPanel;

  void Activate();
  void Deactivate();
  void Render();
  void UpdateProgressBar();
  void ResortSlots();
  bool IsActive() const { return _isActive; }
  const std::vector<engine::Ref<GuildQuestSlot>>& SpawnedSlots() const { return _spawnedSlots; }
  const std::vector<engine::Ref<GuildQuestProgressNode>>& SpawnedNodes() const { return _spawnedNodes; }
  // The rows in display order.
  std::vector<GuildQuestSlot*> SlotsInDisplayOrder() const;

 protected:
  void OnDisable() override { Deactivate(); }
  void OnDestroy() override;

 private:
  GuildQuestModule* Quest() const;
  int32_t SortKey(int32_t questId) const;
  void RenderNodes();
  void RenderSlots();
  void RefreshSlot(int32_t questId);
  void RefreshAllSlots();
  void ClearSlots();
  void ClearNodes();
  void OnSlotAction(const ClanQuestDataData& row, bool claim);
  void OnNodeClicked(GuildQuestProgressNode* node);
  static void ShowRewards(ECurrencyType type1, int32_t amount1, ECurrencyType type2, int32_t amount2);
  void Subscribe();
  void Unsubscribe();
  void OnProgressChanged(const ClanQuestProgressChangedMessage& message);
  void OnQuestClaimed(const ClanQuestClaimedMessage& message);
  void OnExpChanged(const ClanQuestExpChangedMessage& message);
  void OnTierClaimed(const ClanQuestProgressTierClaimedMessage& message);
  void OnStatusRefreshed(const ClanQuestStatusRefreshedMessage& message);

  std::vector<engine::Ref<GuildQuestSlot>> _spawnedSlots;
  std::vector<engine::Ref<GuildQuestProgressNode>> _spawnedNodes;
  bool _isActive = false;
};

}  // namespace game
