#pragma once
// Code MeleeToRanged (30): when a hit brings the holder to Arg1 % of its maximum or below, it rises
// Arg2 units ("ToRanged", at most 3 units a second) and from then on attacks with ranged shots from
// range Arg3 (the attack component reads both). While rising it neither walks nor attacks and is
// immune to confusion, and to nothing else; the switch happens once in its life.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class MeleeToRangedSkill : public BaseEnemySkill {
 public:
  static constexpr float RISE_SPEED = 3.0f;
  static constexpr const char* TO_RANGED_TRIGGER = "ToRanged";

  EEnemySkillType SkillType() const override { return EEnemySkillType::MeleeToRanged; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  void OnDamageTaken(float damage) override;
  bool IsSkillActive() const override { return _isRising; }
  bool ShouldBlockMovement() const override { return _isRising; }
  bool IsImmuneToDebuff(EDebuffType debuffType) const override {
    return _isRising && debuffType == EDebuffType::Confuse;
  }

  bool HasSwitched() const { return _hasSwitched; }
  bool IsRising() const { return _isRising; }
  float GetRangedAttackRange() const { return _hasSwitched ? Arg3() : 0.0f; }
  float AttackRangeNow() const override { return GetRangedAttackRange(); }

 private:
  void StartSwitch();

  bool _hasSwitched = false;
  bool _isRising = false;
  float _riseTargetY = 0.0f;
};

}  // namespace game
