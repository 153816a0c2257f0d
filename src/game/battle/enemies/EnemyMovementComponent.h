#pragma once
// Walks an enemy from the top of the field toward the Vordan on one of four paths from its row:
// straight (pushed off the side walls), diagonal (bouncing at x = +-2.9), rope (a straight line
// to a point 4 below the Vordan) or drifting (down to a set height, then sweeping sideways).
// It stands still while the enemy is in attack range, knocked back, stopped, devoured or held
// by a debuff; a confused enemy floats up instead; a patrol attacker sweeps while in range.
// Positions are set directly each frame; the enemy base then moves its physics body.

#include "engine/core/Vector2.h"
#include "game/battle/enemies/EEnemyMoveType.h"
#include "game/battle/enemies/EnemyComponentBase.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class EnemyAttackComponent;
class EnemyKnockbackComponent;

class EnemyMovementComponent : public EnemyComponentBase {
 public:
  static constexpr float ROPE_TARGET_Y_OFFSET = 4.0f;
  static constexpr float PATROL_X_MIN = -2.9f;
  static constexpr float PATROL_X_MAX = 2.9f;
  static constexpr float CONFUSE_MOVE_SPEED = 1.0f;
  static constexpr float CONFUSE_Y_MAX = 7.5f;

  void UpdateComponent() override;

  bool IsInAttackRange() const;
  bool IsMoving() const;
  float GetCurrentMoveSpeed() const;
  engine::Vector2 GetMovementDirection() const;
  EEnemyMoveType GetMoveType() const;
  bool IsAvoidingWall() const;
  void TransitionToDiagonal(bool startLeft, float diagonalAngle);
  void TransitionToPhase3();
  void TransitionToPatrol();

  // The direction toward the centre, `angle` degrees off straight down, from x.
  static engine::Vector2 DiagonalDirection(float x, float angleDegrees);
  // `angle` degrees off straight down, to the left or to the right.
  static engine::Vector2 DiagonalHeading(bool headLeft, float angleDegrees);

  float _diagonalAngle = 30.0f;
  float _wallAvoidanceSpeed = 2.0f;
  float _wallCheckRadius = 0.5f;
  float _centerThreshold = 0.1f;
  // Wall-probe tuning kept with the enemy's other values; the walk itself does not read them.
  float _wallRaycastDistance = 0.5f;
  float _wallCollisionBuffer = 0.1f;
  engine::Vector2 _driftingDirection;  // likewise unread: the drift steps along its diagonal direction
  float _patrolMaxX = 2.6f;
  float _patrolMinX = -2.6f;
  float _yThreshold = 0.5f;

 protected:
  void OnInitialize() override;

 private:
  // How far the enemy moves in a frame of `deltaTime`.
  float StepLength(float deltaTime) const;
  engine::Vector2 WallAvoidance() const;
  void FaceByScale(bool faceLeft);
  void SetFlip(bool flip);
  void MoveStraight(float step);
  void MoveRope(float step);
  void MoveDiagonal(float step);
  void MoveDrifting(float step);
  void PatrolStep();

  // The enemy's attack and knockback components, found once per initialisation.
  EnemyAttackComponent* _attack = nullptr;
  EnemyKnockbackComponent* _knockback = nullptr;
  bool _isDiagonalMovement = false;
  engine::Vector2 _diagonalDirection;
  bool _isRopeMovement = false;
  engine::Vector2 _ropeDirection;
  engine::Vector2 _ropeTargetPoint;
  bool _isDriftingMovement = false;
  bool _isHorizontalPatrolActive = false;
  bool _patrolDirectionRight = true;
  float _driftingTargetY = 0.0f;
  bool _driftingReachedTarget = false;
  bool _driftingTransformed = false;
  bool _driftingMoveRight = true;
};

}  // namespace game
