#pragma once
// Code ShieldGuard (1): once the enemy has lost damage worth a quarter of its maximum health, it
// raises its guard for Arg1 seconds of game time: it stands still, plays "Defense" and refuses
// every hit (the pipeline shows the defence word for each); the hit that raises the guard lands
// in full, and nothing accumulates while the guard is up. "DefenseEnd" when it drops.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class ShieldGuardSkill : public BaseEnemySkill {
 public:
  static constexpr float ACTIVATION_HEALTH_RATIO = 0.25f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::ShieldGuard; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void OnDamageTaken(float damage) override;
  bool ShouldBlockDamage() override { return _isActive; }

  bool IsGuardUp() const { return _isActive; }

 private:
  void Activate();
  void Deactivate();

  float _accumulatedDamage = 0.0f;
  bool _isActive = false;
  float _timer = 0.0f;
};

}  // namespace game
