#pragma once
// Code DamageReduction (5): a hit that lowers the enemy's health while the reduction is off and
// its cooldown has run out switches it on for Arg2 seconds (the enemy stands still for as long
// and plays "Defense"); while on, incoming damage is multiplied by 1 - Arg1 / 100, clamped to
// 0..1. The activating hit itself is not reduced. The cooldown (Arg3 s) starts at the activation
// and runs during the reduction. "DefenseEnd" when it ends.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DamageReductionSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::DamageReduction; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void OnDamageTaken(float damage) override;
  float GetDamageMultiplier() const override;

  bool IsReductionActive() const { return _isActive; }

 private:
  void Deactivate();

  bool _isActive = false;
  float _timer = 0.0f;
  float _cooldown = 0.0f;
};

}  // namespace game
