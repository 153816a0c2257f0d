#pragma once
// Code DemonDrill (35): in attack range the holder stops and drills into the Vordan ("DoAttack" on,
// "DrillAttack" the stack). Every StackInterval (Arg2) seconds the stack rises by one up to MaxStack
// (⌊Arg4⌋) and, in the same frame after the rise, a tick deals its attack × its outgoing factor ×
// (1 + Arg3 × stack / 100) to the Vordan with the Vordan's crack. Pushed out of range it stops and
// drops its stack; the next entry starts again at stack 1. While drilling it neither walks nor
// makes its ordinary attack.

#include <cstdint>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DemonDrillSkill : public BaseEnemySkill {
 public:
  static constexpr const char* DO_ATTACK_PARAMETER = "DoAttack";
  static constexpr const char* DRILL_ATTACK_PARAMETER = "DrillAttack";

  EEnemySkillType SkillType() const override { return EEnemySkillType::DemonDrill; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool OnEnterAttackRange() override;
  bool IsSkillActive() const override { return _isDrilling; }
  bool ShouldBlockMovement() const override { return _isDrilling; }

  float StackInterval() const { return Arg2(); }
  float StackDamageIncrease() const { return Arg3(); }
  int32_t MaxStack() const;
  int32_t CurrentStack() const { return _currentStack; }
  bool IsDrilling() const { return _isDrilling; }

 private:
  void StartDrill();
  void StopDrill();
  // The animator's "DrillAttack" follows the current stack.
  void UpdateDrillStageAnimation() const;
  void SetDrillParameters(bool drilling, int32_t stack) const;
  void DealDrillDamage();

  int32_t _currentStack = 0;
  float _stackTimer = 0.0f;
  float _tickTimer = 0.0f;
  bool _isDrilling = false;
};

}  // namespace game
