#pragma once
// The Vordan skills carried out in battle, a component beside BaseController on the structure
// (the damage-reduction and dodge skills act inside BaseController's pipeline):
//  - VordanTrap: five traps in a fan just above the top edge, each firing once a battle;
//  - TrapAreaDamage: a fired trap leaves a damage area (VordanTrapComponent);
//  - BarrierDamage: a melee enemy touching the structure sets off a blast (at most every 40 s)
//    on the detected enemies within 6 of the point 4 below the structure, with a 5 s look;
//  - CrippleBarrier: the blast also wounds its targets and burns them ⌈T⌉ times, once a second.
// Values come from VordanSkillManager (500 / 50 / 300 / 5 where the manager is missing but a step
// runs anyway). In the Ark mode nothing happens: no traps, and no blast since no manager is held.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/data/units/HeroTablesSO.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseController;
class BaseEnemyController;
class VordanSkillManager;

class VordanSkillController : public engine::Component {
 public:
  static constexpr float BARRIER_COOLDOWN = 40.0f;
  static constexpr int32_t BARRIER_EFFECT_DURATION_MS = 5000;
  static constexpr float BARRIER_RANGE = 6.0f;
  static constexpr float BARRIER_CENTRE_BELOW = 4.0f;
  static constexpr float DEFAULT_TRAP_PERCENT = 500.0f;
  static constexpr float DEFAULT_BARRIER_PERCENT = 300.0f;
  static constexpr float DEFAULT_CRIPPLE_SECONDS = 5.0f;
  static constexpr int32_t CRIPPLE_TICK_MS = 1000;

  struct TrapPlacement {
    float x, y, turnDegrees;
  };
  static constexpr TrapPlacement TRAP_PLACEMENTS[5] = {
      {-2.51f, 0.88f, 25.0f}, {-1.36f, 1.26f, 15.0f}, {0.0f, 1.4f, 0.0f}, {1.36f, 1.26f, -15.0f}, {2.51f, 0.88f, -25.0f}};

  // Called by BaseController when a living melee enemy begins to overlap the structure.
  void OnEnemyContactWithBase(BaseEnemyController* enemy);

  const std::vector<engine::Ref<engine::GameObject>>& ActiveVordanTraps() const { return _activeVordanTraps; }
  float BarrierCooldownRemaining() const { return _barrierCooldownRemaining; }
  int32_t FiredTrapCount() const { return _firedTrapCount; }
  int32_t DamageAreaCount() const { return _damageAreaCount; }
  int32_t BarrierBlastCount() const { return _barrierBlastCount; }
  int32_t CrippleTickCount() const { return _crippleTickCount; }

  // Set by the structure's template (or a test).
  std::shared_ptr<const engine::GameObjectTemplate> _vordanTrapPrefab;
  engine::Ref<engine::GameObject> _barrierEffectInstance;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetupTraps();
  void TriggerBarrierDamage();
  engine::Task<> ShowBarrierAsync();
  engine::Task<> CrippleBurnAsync(engine::Ref<BaseEnemyController> target, int32_t spawnVersion, float seconds,
                                  float tickDamage);
  float SkillValue(EVordanSkillType skillType, float fallback) const;

  engine::Ref<BaseController> _baseController;
  VordanSkillManager* _vordanSkillManager = nullptr;
  std::vector<engine::Ref<engine::GameObject>> _activeVordanTraps;
  float _barrierCooldownRemaining = 0.0f;
  int32_t _firedTrapCount = 0;
  int32_t _damageAreaCount = 0;
  int32_t _barrierBlastCount = 0;
  int32_t _crippleTickCount = 0;
};

}  // namespace game
