#pragma once
// What today's punch-king stage holds, opened from the punch-king lobby with no parameters: the
// boss (name, race type, its enemy slot and one icon per debuff it is immune to), up to three of the
// ordinary enemies its waves bring (first met first, the boss left out) and one reward item per
// damage tier of the dungeon's reward table (tiers without a reward are skipped; the damage bounds
// are not shown). Taps on an enemy slot or a debuff icon show their tooltip. Everything is read
// from PunchKingDungeonManager, the enemy and stage tables and StageManager; a missing piece ends
// only the part that needs it. Destroyed when hidden.
//
// Elements: "BossNameText", "BossTypeText", "SingleEnemyLayout", "ImmunityIconContainer",
// "NormalEnemiesContainer", "RewardScrollContent", "CloseButton".

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/ui/lobby/stage_info/StageInfoPopupBase.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class DebuffIconComponent;
class PunchKingDungeonManager;

class PunchKingStageInfoPopupUI : public StageInfoPopupBase {
 public:
  static constexpr size_t MAX_NORMAL_ENEMIES = 3;

  engine::Ref<engine::Text> _bossNameText;
  engine::Ref<engine::Text> _bossTypeText;
  engine::Ref<engine::Transform> _immunityIconContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _debuffIconPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  const std::vector<engine::Ref<DebuffIconComponent>>& ImmunityIcons() const { return _immunityIcons; }
  // The boss and then the rewards; the ordinary enemies follow on their own.
  engine::Task<> LoadDataAsync();

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> LoadBossInfoAsync(int32_t bossID);
  engine::Task<> LoadNormalEnemiesAsync();
  void ShowImmunityIcons(const std::vector<EDebuffType>& debuffTypes);
  void ShowTierRewards();
  void CleanupImmunityIcons();

  PunchKingDungeonManager* _punchKingManager = nullptr;
  std::vector<engine::Ref<DebuffIconComponent>> _immunityIcons;
};

}  // namespace game
