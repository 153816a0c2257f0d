#pragma once
// The punch-king dungeon's training boss: an enemy that cannot die (its row is a punching bag or a
// raid boss, so its health never drops under 1 and every hit adds to AccumulatedDamage) and that
// answers the boss contract without the boss base: no phases, no entrance (it stands at (0, 2.5)
// at once), no logic of its own. A hit through the hero damage form (critical flag and unit type)
// reports its own rise of the accumulated damage, truncated to whole units, to the dungeon manager;
// minion and plain hits add to the damage unreported. Its row's enemyArg3 (above 0) is the enrage
// time handed to the manager; on PunchKingBossEnragedMessage it refuses every debuff, sheds those
// it carries and shows its enrage effect (once).

#include <cstdint>
#include <memory>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/IBossController.h"
#include "game/core/messages/BattleMessages.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class PunchKingDungeonManager;

class PunchKingBossController : public BaseEnemyController, public IBossController {
 public:
  static constexpr engine::Vector2 SPAWN_POSITION{0.0f, 2.5f};

  // The template's enrage effect (hidden until the enrage).
  engine::Ref<engine::GameObject> _enrageEffectObject;

  engine::Task<> InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) override;
  bool IsDebuffImmune(EDebuffType debuffType) const override;
  using BaseEnemyController::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;
  bool IsEnraged() const { return _isEnraged; }

  engine::Vector2 GetDesiredSpawnPosition() const override { return SPAWN_POSITION; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override { co_return; }
  void ForceBossStop() override {}
  engine::Task<> OnBossDefeatedAsync() { co_return; }

  void OnBossEnraged(const PunchKingBossEnragedMessage& message);

 protected:
  void Cleanup() override;

 private:
  void ShowEnrageEffect(bool shown);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  PunchKingDungeonManager* _punchKingManager = nullptr;
  bool _isEnraged = false;
  std::unique_ptr<std::set<EDebuffType>> _runtimeImmunDebuffTypes;
};

}  // namespace game
