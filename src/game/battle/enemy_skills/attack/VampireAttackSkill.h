#pragma once
// Code VampireAttack (37): on reaching attack range the holder latches onto the Vordan ("Attach")
// in place of its regular attack, turns towards it in 0.5 s (at most 30 degrees from straight
// down), then ("Suck") drains it every Arg1 seconds with its attack × its outgoing factor through
// the Vordan's usual damage path, with the Vordan's crack, healing itself by Arg3 % of its own
// maximum each time. Leaving attack range (also during the first turn) lets go ("Idle") with the
// first rotation restored. While latched on it neither walks nor starts a regular attack.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class VampireAttackSkill : public BaseEnemySkill {
 public:
  static constexpr float MAX_TILT = 30.0f;
  static constexpr float TURN_RATE = 2.0f;  // of the turn per second: a turn takes 0.5 s
  static constexpr const char* ATTACH_TRIGGER = "Attach";
  static constexpr const char* SUCK_TRIGGER = "Suck";
  static constexpr const char* IDLE_TRIGGER = "Idle";

  EEnemySkillType SkillType() const override { return EEnemySkillType::VampireAttack; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool OnEnterAttackRange() override;
  bool IsSkillActive() const override { return _isSucking; }
  bool ShouldBlockMovement() const override { return _isSucking; }

  float TickInterval() const { return Arg1(); }
  float HealPercent() const { return Arg3(); }
  bool IsSucking() const { return _isSucking; }
  bool FirstTickDone() const { return _firstTickDone; }
  float TargetRotation() const { return _targetRotation; }

 private:
  float RotationTowardBase() const;
  void Drain();
  void Release();
  void SetTrigger(const char* trigger) const;

  bool _isSucking = false;
  float _tickTimer = 0.0f;
  float _originalRotation = 0.0f;
  float _targetRotation = 0.0f;
  bool _isRotating = false;
  float _rotationTimer = 0.0f;
  bool _firstTickDone = false;
};

}  // namespace game
