#pragma once
// Code DiveAttack (24): the holder attacks in dives. Diving (Inactive) it walks down with the
// ordinary movement, sped up below y 2 by the curve "Anim/AnimationCurve/DiveAttackAccelerationCurve"
// (the factor at the depth below y 2; 3× from 3 units below on). Its first delivered attack, or
// reaching the strike line (the Vordan's y + 0.97) without one, puts it on the line to hover for
// Arg1 seconds ("AttackIdle"); then it turns up ("TurnUp") until the turn animation's event
// (OnDiveAttackStartMovingUp, through DiveAttackAnimEventReceiver; without it the enemy stays
// hovering), climbs at its table speed to y 8.5, slides in 1.5 s
// to a random column in [-2.9, 2.9] and dives again ("MoveDown"). Out of the dive it neither walks
// nor attacks and is immune to knockback and teleport.

#include "engine/tween/Ease.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DiveAttackSkill : public BaseEnemySkill {
 public:
  enum class EDiveAttackState { Inactive = 0, PostAttack = 1, TurningUp = 2, MovingUp = 3, MovingHorizontal = 4 };

  static constexpr float STRIKE_LINE_OFFSET = 0.97f;
  static constexpr float CLIMB_TOP_Y = 8.5f;
  static constexpr float FULL_ACCELERATION_DEPTH = 3.0f;
  static constexpr const char* MOVE_DOWN_TRIGGER = "MoveDown";
  static constexpr const char* ATTACK_IDLE_TRIGGER = "AttackIdle";
  static constexpr const char* TURN_UP_TRIGGER = "TurnUp";

  EEnemySkillType SkillType() const override { return EEnemySkillType::DiveAttack; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool OnAttackHit() override;
  bool IsSkillActive() const override { return _state != EDiveAttackState::Inactive; }
  bool ShouldBlockMovement() const override { return _state != EDiveAttackState::Inactive; }
  float GetMoveSpeedMultiplier() const override;

  float PostAttackWaitTime() const { return Arg1(); }
  EDiveAttackState State() const { return _state; }
  bool HasAccelerationCurve() const { return _hasCurve; }
  float TargetXPosition() const { return _targetXPosition; }
  void StartMovingUp();

 private:
  void CacheAnimationCurve();
  float StrikeLine() const;
  void CheckDiveOvershoot();
  void TransitionToPostAttack();
  void UpdatePostAttack();
  void UpdateMovingUp();
  void UpdateMovingHorizontal();
  void TransitionToMovingHorizontal();
  void TransitionToInactive();
  void SetAnimatorTrigger(const char* trigger) const;
  void SetImmunity(bool on) const;

  EDiveAttackState _state = EDiveAttackState::Inactive;
  float _postAttackTimer = 0.0f;
  float _targetXPosition = 0.0f;
  float _startXPosition = 0.0f;
  float _horizontalMoveTimer = 0.0f;
  float _horizontalMoveDurtaion = 1.5f;
  float _minX = -2.9f;
  float _maxX = 2.9f;
  engine::AnimationCurve _accelerationCurve;
  bool _hasCurve = false;
  float _accelationY = 2.0f;
  float _accelationMax = 3.0f;
};

}  // namespace game
