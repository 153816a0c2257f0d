#pragma once
// Code PulseMove (20): the holder never walks; every Arg1 seconds (3 when not positive) while out
// of attack range it pulses Arg2 units (1 when not positive) × its move-speed factor along a
// diagonal, spread over the pulse's duration by the curve of
// "ScriptableObjects/EnemySkillCustomData/PulseMoveConfig" (angle from straight down from the same
// asset; an enemy on the right half pulses down and to the left, on the left half down and to the
// right). At the side walls (x ±2.9) the diagonal turns back; the sprite and the animator bool
// "IsFlip" face the pulse, trigger "Move" starts one. A Freeze or a Paralysis debuff, a knockback
// or reaching attack range ends a pulse at once, and the next waits a full pause. A holder whose
// set-up failed (no sprite, no attack component, no asset) is logged and does nothing.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/util/Event.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EnemyAttackComponent;
class PulseMoveConfigSO;

class PulseMoveSkill : public BaseEnemySkill {
 public:
  static constexpr float DEFAULT_COOLDOWN = 3.0f;
  static constexpr float DEFAULT_DISTANCE = 1.0f;
  static constexpr float WALL_X = 2.9f;
  static constexpr const char* MOVE_TRIGGER = "Move";
  static constexpr const char* FLIP_BOOL = "IsFlip";

  EEnemySkillType SkillType() const override { return EEnemySkillType::PulseMove; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool ShouldBlockMovement() const override { return true; }

  void SetKnockbackEvent(bool on);
  void StartPulseMove();
  void UpdatePulseMove();
  void MoveWithBoundaryBounce(engine::Vector2 movement);
  void CancelPulse();
  void OnKnockbackReceived(engine::Vector2 direction, float force);
  void SetSpriteDirection(bool flip);

  bool IsMoving() const { return _isMoving; }
  bool IsReady() const { return _config != nullptr; }
  engine::Vector2 DiagonalDirection() const { return _diagonalDirection; }

 private:
  bool CacheComponents();
  void SetDiagonalDirection();
  void SetInitialArgs();
  bool IsOutOfAttackRange() const;

  std::shared_ptr<const PulseMoveConfigSO> _config;
  engine::AnimationCurve _curve;
  float _diagonalAngle = 25.0f;
  engine::Vector2 _diagonalDirection{0.0f, -1.0f};
  engine::Ref<EnemyAttackComponent> _attackComponent;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Animator> _animator;
  float _skillCoolDown = DEFAULT_COOLDOWN;
  float _moveDistance = DEFAULT_DISTANCE;
  float _afterLastMove = 0.0f;
  bool _isMoving = false;
  float _pulseTimer = 0.0f;
  float _prevCurveValue = 0.0f;
  engine::EventSubscription _knockbackSubscription;
};

}  // namespace game
