#pragma once
// An enemy's one special skill, created from its table row by EnemySkillFactory when the enemy
// is initialised. The enemy base forwards its questions to the skill and answers a neutral value
// when it has none; every hook here has that neutral default, so a skill overrides only what it
// changes.

#include <memory>

#include "game/battle/damage/EDebuffType.h"
#include "game/battle/enemy_skills/EEnemySkillType.h"

namespace game {

class BaseEnemyController;
class EnemyDataSO;

class IEnemySkill {
 public:
  virtual ~IEnemySkill() = default;

  virtual EEnemySkillType SkillType() const = 0;
  virtual void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
    (void)owner;
    (void)enemyData;
  }
  virtual void Update() {}
  virtual void Reset() {}
  virtual void Cleanup() {}
  virtual void OnDamageTaken(float damage) { (void)damage; }
  // May use up a charge and show its own text each time it is asked.
  virtual bool ShouldBlockDamage() { return false; }
  // Incoming damage factor.
  virtual float GetDamageMultiplier() const { return 1.0f; }
  virtual bool ShouldEvade() { return false; }
  // "enemy_defense" / "enemy_evasion" 0.5 above the owner.
  virtual void ShowDefenseText() {}
  virtual void ShowEvasionText() {}
  virtual bool OnAttackHit() { return false; }
  virtual bool OnEnterAttackRange() { return false; }
  virtual float GetMoveSpeedMultiplier() const { return 1.0f; }
  virtual bool IsSlowed() const { return false; }
  // The attack range the skill gives its owner now; 0: the enemy's own.
  virtual float AttackRangeNow() const { return 0.0f; }
  virtual void CheckProjectileDetection() {}
  // True: the skill takes the death over (revival, transformation) and the enemy stays.
  virtual bool OnDeath() { return false; }
  virtual bool IsSkillActive() const { return false; }
  virtual bool ShouldBlockMovement() const { return false; }
  // True: projectiles pass through.
  virtual bool ShouldBeIntangible() const { return false; }
  virtual bool IsImmuneToDebuff(EDebuffType debuffType) const {
    (void)debuffType;
    return false;
  }
};

}  // namespace game
