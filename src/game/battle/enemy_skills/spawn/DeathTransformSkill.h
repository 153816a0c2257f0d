#pragma once
// Code DeathTransform (14): the holder's first death transforms it instead ("Transform"): it comes
// back with Arg2 % of its maximum health (at least 1), stands for Arg1 seconds and then moves
// ×(1 + Arg4 / 100) as a suicide attacker (no attack delay, Arg3 × its attack, range Arg5; the
// attack component reads these). Its second death is for good.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DeathTransformSkill : public BaseEnemySkill {
 public:
  static constexpr const char* TRANSFORM_TRIGGER = "Transform";

  EEnemySkillType SkillType() const override { return EEnemySkillType::DeathTransform; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override {}
  void Reset() override;
  bool OnDeath() override;
  float GetMoveSpeedMultiplier() const override {
    return _hasTransformed && !_isTransforming ? 1.0f + Arg4() / 100.0f : 1.0f;
  }

  bool HasTransformed() const { return _hasTransformed; }
  bool IsTransforming() const { return _isTransforming; }
  float SuicideDamageMultiplier() const { return Arg3(); }
  float TransformedAttackRange() const { return Arg5(); }
  float AttackRangeNow() const override { return HasTransformed() ? TransformedAttackRange() : 0.0f; }

 private:
  bool _hasTransformed = false;
  bool _isTransforming = false;
};

}  // namespace game
