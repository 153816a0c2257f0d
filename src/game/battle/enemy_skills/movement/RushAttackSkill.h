#pragma once
// Code RushAttack (13): the holder charges at full speed; every hit slows it to half speed for
// Arg1 seconds (animator triggers "SlowIdle" and "Idle" as the slow starts and ends). When it
// reaches attack range unslowed it strikes once in its life with ×(1 + Arg2 / 100) of its attack
// (the attack component deals it; the enemy base passes GetSkillAttackDamageMultiplier on) and then
// attacks normally. A slow of 0 seconds or less never runs out: once hit, it stays slowed.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class RushAttackSkill : public BaseEnemySkill {
 public:
  static constexpr float SLOW_SPEED_MULTIPLIER = 0.5f;
  static constexpr const char* SLOW_IDLE_TRIGGER = "SlowIdle";
  static constexpr const char* IDLE_TRIGGER = "Idle";

  EEnemySkillType SkillType() const override { return EEnemySkillType::RushAttack; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void OnDamageTaken(float damage) override;
  bool OnEnterAttackRange() override;
  float GetMoveSpeedMultiplier() const override { return _isSlowed ? SLOW_SPEED_MULTIPLIER : 1.0f; }
  bool IsSlowed() const override { return _isSlowed; }

  float GetSkillAttackDamageMultiplier() const { return 1.0f + Arg2() / 100.0f; }
  bool HasUsedSkillAttack() const { return _hasUsedSkillAttack; }
  void ActivateSlow();
  void DeactivateSlow();

 private:
  void UpdateAnimation();

  bool _isSlowed = false;
  float _slowTimer = 0.0f;
  bool _hasUsedSkillAttack = false;
  bool _wasSlowed = false;
};

}  // namespace game
