#pragma once
// Code EvasionField (2): after the holder has taken damage worth 10 % of its maximum health, it
// drops a field where it stands (Arg4 radius, "VFX_Zerg_Elite2_Swarm") and stands still for Arg2
// seconds; every enemy inside may dodge hits with the Arg1 % chance (the enemy pipeline reads the
// registry of open fields). Damage is not counted for Arg3 seconds from the opening.

#include "engine/core/Vector2.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class EvasionFieldSkill : public BaseEnemySkill {
 public:
  static constexpr float ACTIVATION_HEALTH_SHARE = 0.1f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::EvasionField; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  void OnDamageTaken(float damage) override;
  bool ShouldEvade() override;
  bool IsSkillActive() const override { return _isActive; }

  engine::Vector2 FieldPosition() const { return _fieldPosition; }
  float Cooldown() const { return _cooldown; }

 private:
  void Activate();
  void Deactivate();

  float _accumulatedDamage = 0.0f;
  bool _isActive = false;
  float _timer = 0.0f;
  float _cooldown = 0.0f;
  engine::Vector2 _fieldPosition;
};

}  // namespace game
