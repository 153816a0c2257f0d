#pragma once
// The Oskel: every attack throws spears, each released on an "OnSpearFire" (or "OnShield") event
// of its throwing animation (3 s at most per wait), flying straight through every enemy. The tiers
// add spear knockback and, while Thor is on the field, a shield bash in a cone before the spears;
// an explosion chance at each enemy a spear passes; extra spears; and a cross strike at a spear's
// first hit that damages each enemy under it once. Spears aim at the nearest enemy at their
// release, else the attack's target, else the last aim point.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"
#include "pellum/services/IObjectPool.h"

namespace game {

class MinionProjectile;
class ObjectPoolManager;

class OskelSpearSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_DAMAGE_COEF = 250.0f;
  static constexpr float EVENT_TIMEOUT = 3.0f;
  static constexpr float CROSS_HALF_LENGTH = 1.5f;
  static constexpr float CROSS_RADIUS = 0.3f;

  static void Register();
  static void SetProjectilePrefab(MinionSkillContext& context, std::shared_ptr<const engine::GameObjectTemplate> prefab);
  static void SetFirePoint(MinionSkillContext& context, engine::Transform* point);
  static void SetShieldAttackPoint(MinionSkillContext& context, engine::Transform* point);

  EMinionSkillType SkillType() const override { return EMinionSkillType::OskelSpear; }
  bool IsExecuting() const override { return _isUsingSkillPhase; }
  bool UseAnimationEvent() const override { return true; }
  void OnAnimationEvent(const std::string& eventName) override;
  bool IsBurstExecuting() const { return _isBurstExecuting; }
  int32_t SpearCount() const { return _extraSpearCount + 1; }
  static bool IsThorActive();

  // The cross strike at `center`: two 3-unit lines, each enemy under them hit once; the number hit.
  int32_t ExecuteCrossAttack(MinionSkillContext& context, engine::Vector2 center, float damage);

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext&) override { return !_isBurstExecuting; }
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  void CacheSkillParams(MinionSkillContext& context);
  engine::Task<> FireBurstAsync(engine::Ref<engine::Transform> target, bool withBash, engine::CancellationToken token);
  engine::Task<> WaitForAnimationEvent(engine::CancellationToken token);
  void FireSpear(MinionSkillContext& context, engine::Vector2 aim, float damage);
  void OnSpearHit(engine::Vector2 at, const std::shared_ptr<bool>& firstHitDone);
  void ExecuteConeAttack(MinionSkillContext& context, engine::Vector2 targetPosition);

  MinionSkillContext* _context = nullptr;
  float _damageCoefficient = DEFAULT_DAMAGE_COEF;
  bool _hasUncommon = false;
  float _knockbackForce = 0.0f;
  float _coneDamageCoef = 0.0f;
  float _coneKnockback = 0.0f;
  float _coneAngle = 0.0f;
  float _coneRadius = 0.0f;
  bool _hasRare = false;
  float _widthBonus = 0.0f;  // read, applied nowhere
  bool _hasEpic = false;
  float _epicChance = 0.0f;
  float _epicDamageCoef = 0.0f;
  float _epicRadius = 0.0f;
  int32_t _extraSpearCount = 0;
  bool _hasMythic = false;
  float _crossDamageCoef = 0.0f;
  bool _isBurstExecuting = false;
  bool _isUsingSkillPhase = false;
  bool _isWaitingForEvent = false;
  bool _eventArrived = false;
  int32_t _burstRoutine = 0;
  // The battle's pool service (found at initialisation) and the spears' pool, made on the first
  // throw: without the service no spear is thrown.
  engine::Ref<ObjectPoolManager> _objectPoolService;
  pellum::PoolRef<MinionProjectile> _projectilePool;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  MinionSkillRoutines _routines;
};

}  // namespace game
