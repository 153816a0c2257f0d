#pragma once
// The battlecruiser's salvo: whenever the salvo cooldown allows and the target is in range, a run
// of homing missiles at it, one every 0.08 s leaving to alternating sides, switching to the
// nearest visible enemy in range when the current one dies or hides and ending when none is left.
// Every missile wounds the enemy it strikes (unless it killed it); the higher tiers add missiles,
// an explosion at each impact that also hurts, uncovers and wounds stealthed enemies, and damage
// with knockback along each flight. Between salvos the minion does not attack.

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace engine {
class Animator;
}

namespace game {

class BaseEnemyController;
class MinionSkillRegistry;

class BattlecruiserMissileSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_COOLDOWN = 10.0f;
  static constexpr int32_t DEFAULT_MISSILE_COUNT = 9;
  static constexpr float DEFAULT_DAMAGE_COEFFICIENT = 400.0f;
  static constexpr float MISSILE_DELAY = 0.08f;
  static constexpr float DEFAULT_WOUNDED_DURATION = 5.0f;
  static constexpr float DEFAULT_AOE_RADIUS = 1.5f;
  static constexpr float LAUNCH_ANGLE_MIN = 25.0f;
  static constexpr float LAUNCH_ANGLE_MAX = 45.0f;
  static constexpr float LAUNCH_DURATION = 0.12f;
  static constexpr float HOMING_STRENGTH = 8.0f;
  static constexpr float PATH_DAMAGE_INTERVAL = 0.1f;

  struct AttackParams {
    int32_t missileCount = DEFAULT_MISSILE_COUNT;
    float damage = 0.0f;
    float missileDelay = MISSILE_DELAY;
    float woundedDuration = DEFAULT_WOUNDED_DURATION;
    bool hasAoE = false;
    float aoeDamage = 0.0f;
    float aoeRadius = DEFAULT_AOE_RADIUS;
    bool hasPathDamage = false;
    float pathDamage = 0.0f;
    float knockbackForce = 0.0f;
    float damageCoefficient = DEFAULT_DAMAGE_COEFFICIENT;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::BattlecruiserMissile; }
  bool IsExecuting() const override { return _isExecutingAttack; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override { return GetCooldown(context); }

  // The parameters of a salvo started now with the given hit damage.
  static AttackParams ComputeAttackParams(MinionSkillContext& context, float hitDamage);
  // Hurts every living enemy within the radius (stealthed ones included, and uncovered), wounds
  // them, and returns how many were hit.
  int32_t ApplyAreaDamageWithStealthReveal(MinionSkillContext& context, engine::Vector2 center, float radius,
                                           float damage, float woundedDuration);

  static void SetProjectilePrefab(MinionSkillContext& context,
                                  std::shared_ptr<const engine::GameObjectTemplate> prefab);
  static void SetFirePoint(MinionSkillContext& context, engine::Transform* firePoint);
  static void SetAnimator(MinionSkillContext& context, engine::Animator* animator, int32_t triggerId);

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  // What a missile in flight needs once the skill may be gone.
  struct HitInfo {
    engine::Ref<engine::Transform> owner;
    EUnitRaceType race = EUnitRaceType::None;
    int32_t statKey = 0;
    float woundedDuration = 0.0f;
    bool hasAoE = false;
    float aoeDamage = 0.0f;
    float aoeRadius = 0.0f;
  };

  static float GetCooldown(MinionSkillContext& context);
  static HitInfo HitInfoOf(MinionSkillContext& context, const AttackParams& params);
  static void ApplyWounded(BaseEnemyController* enemy, float duration);
  static int32_t Explode(const HitInfo& info, engine::Vector2 center, float radius, float damage,
                         float woundedDuration);
  engine::Task<> SalvoRoutine(MinionSkillContext* context, engine::Ref<engine::Transform> target,
                              AttackParams params, engine::CancellationToken token);
  void FireMissile(MinionSkillContext& context, engine::Transform* target, const AttackParams& params, int32_t index);

  float _lastAttackTime = 0.0f;
  bool _isExecutingAttack = false;
  int32_t _salvoRoutine = 0;
  MinionSkillRoutines _routines;
};

}  // namespace game
