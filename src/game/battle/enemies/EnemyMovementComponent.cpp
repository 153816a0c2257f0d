/*
 * OnInitialize picks a path from the enemy's row and sets at most one path flag; with none set the
 * enemy walks straight. Each frame UpdateComponent passes through a fixed order of checks
 * (confusion, blocked movement, patrol in range, attack range and knockback) and then runs one
 * Move method, which writes the position and the facing. The Transition methods change the path or
 * its heading midway, and their flags decide what the next frame does.
 */
#include "game/battle/enemies/EnemyMovementComponent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {
constexpr engine::Vector2 DOWN{0.0f, -1.0f};
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

// Positive is counterclockwise, and neither vector needs unit length, since atan2 uses only the
// ratio of cross to dot product. From (0, -1) to (1, 0) the cross product is 1 and the dot product
// 0, giving 90.
float SignedAngleDegrees(engine::Vector2 from, engine::Vector2 to) {
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) / DEG_TO_RAD;
}
}  // namespace

engine::Vector2 EnemyMovementComponent::DiagonalDirection(float x, float angleDegrees) {
  // The right half, x = 0 included, heads left; the left half heads right.
  return DiagonalHeading(x >= 0.0f, angleDegrees);
}

engine::Vector2 EnemyMovementComponent::DiagonalHeading(bool headLeft, float angleDegrees) {
  const float a = angleDegrees * DEG_TO_RAD;
  // At 30 degrees, heading left gives (-0.5, -0.866) and heading right (0.5, -0.866).
  const float s = headLeft ? -std::sin(a) : std::sin(a);
  const engine::Vector2 v{s, -std::cos(a)};
  return v.magnitude() > 0.00001f ? v.normalized() : engine::Vector2{};
}

void EnemyMovementComponent::OnInitialize() {
  BaseEnemyController* owner = Enemy();
  _attack = owner != nullptr ? owner->GetEnemyComponent<EnemyAttackComponent>() : nullptr;
  _knockback = owner != nullptr ? owner->GetEnemyComponent<EnemyKnockbackComponent>() : nullptr;
  // Cleared first so that initialising again with another row can't leave two paths flagged at
  // once.
  _isDiagonalMovement = _isRopeMovement = _isDriftingMovement = false;
  _isHorizontalPatrolActive = false;
  const float x = transform()->position().x;
  const EEnemyMoveType type = GetMoveType();
  if (type == EEnemyMoveType::Drifting) {
    _isDriftingMovement = true;
    _driftingReachedTarget = false;
    _driftingTransformed = false;
    _diagonalDirection = DiagonalDirection(x, _diagonalAngle);
    FaceByScale(x >= 0.0f);
    // The height at which the descent ends and the sideways sweep begins; 0 without data.
    _driftingTargetY = _enemyData ? _enemyData->enemyArg4 : 0.0f;
    _driftingMoveRight = x < 0.0f;
  } else if (type == EEnemyMoveType::Rope) {
    _isRopeMovement = true;
    const engine::Vector2 base = Enemy() != nullptr ? Enemy()->BasePosition() : engine::Vector2{};
    _ropeTargetPoint = base + DOWN * ROPE_TARGET_Y_OFFSET;
    const engine::Vector2 toTarget = _ropeTargetPoint - transform()->position();
    // An enemy already at the target has no direction to normalise, so it falls back to straight
    // down.
    _ropeDirection = toTarget.magnitude() > 0.00001f ? toTarget.normalized() : DOWN;
    SetFlip(_ropeDirection.x < 0.0f);
    // Turns the object so that its own down side points along the rope; a target straight below
    // gives 0.
    transform()->SetRotation(SignedAngleDegrees(DOWN, _ropeDirection));
  } else if (type == EEnemyMoveType::Diagonal) {
    _isDiagonalMovement = true;
    // The row's angle wins when it is above 0, otherwise the component's own angle applies.
    const float angle = _enemyData && _enemyData->enemyArg1 > 0.0f ? _enemyData->enemyArg1 : _diagonalAngle;
    _diagonalDirection = DiagonalDirection(x, angle);
  }
  // Depends on the attack type, not the move type, so a walker on any path can patrol once in
  // range. The first sweep heads toward the centre.
  if (_enemyData && _enemyData->attackType == EEnemyAttackType::HorizontalPatrol) _patrolDirectionRight = x < 0.0f;
}

EEnemyMoveType EnemyMovementComponent::GetMoveType() const {
  return _enemyData ? _enemyData->moveType : EEnemyMoveType::Linear;
}

bool EnemyMovementComponent::IsInAttackRange() const { return _attack != nullptr && _attack->IsInAttackRange(); }

bool EnemyMovementComponent::IsMoving() const {
  BaseEnemyController* enemy = Enemy();
  return enemy != nullptr && !IsInAttackRange() && !enemy->IsKnockbackActive() && enemy->CanMove();
}

float EnemyMovementComponent::GetCurrentMoveSpeed() const {
  const BaseEnemyController* enemy = Enemy();
  return _enemyData && enemy != nullptr ? _enemyData->moveSpeed * enemy->GetMoveSpeedMultiplier() : 0.0f;
}

float EnemyMovementComponent::StepLength(float deltaTime) const { return GetCurrentMoveSpeed() * deltaTime; }

engine::Vector2 EnemyMovementComponent::WallAvoidance() const {
  const engine::Vector2 position = transform()->position();
  // The push direction comes from the sign of x, so near the centre there is none; otherwise the
  // enemy could be thrown from one side to the other.
  if (std::fabs(position.x) < _centerThreshold) return {};
  // Kept between calls to reuse its memory.
  static thread_local std::vector<engine::PhysicsShape> hits;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), position, _wallCheckRadius,
                                       PhysicsLayerMapping::HitWallFilter, hits);
  // Only a wall beside the enemy pushes it sideways. Enemies enter at the top inside the top
  // wall's box, which spans the whole lane: letting that box push too would herd every enemy of
  // a wave into one column at the centre before it left the wall.
  const bool besideWall = std::any_of(hits.begin(), hits.end(), [&](const engine::PhysicsShape& shape) {
    return !LowLevelPhysicsHelper::LiesAcrossTheLane(shape, position.x);
  });
  if (!besideWall) return {};
  // A velocity, not a step: callers multiply it by the frame time. At x = 2.4 beside a wall the
  // default is (-2, 0).
  return {position.x > 0.0f ? -_wallAvoidanceSpeed : _wallAvoidanceSpeed, 0.0f};
}

bool EnemyMovementComponent::IsAvoidingWall() const {
  return LowLevelPhysicsHelper::IsInsideWall(transform()->position()) && WallAvoidance().sqrMagnitude() > 0.0f;
}

engine::Vector2 EnemyMovementComponent::GetMovementDirection() const {
  if (_isDiagonalMovement) return _diagonalDirection;
  if (_isRopeMovement) return _ropeDirection;
  if (_isDriftingMovement) {
    // Mirrors the branches of MoveDrifting: sideways only between reaching the target height and
    // the transformation, diagonal before and after.
    if (_driftingReachedTarget && !_driftingTransformed) {
      return _driftingMoveRight ? engine::Vector2{1.0f, 0.0f} : engine::Vector2{-1.0f, 0.0f};
    }
    return _diagonalDirection;
  }
  // The push is normalised, so it weighs as much as the walk down: pushed left gives about (-0.71,
  // -0.71). This is a heading, not the exact path, which MoveStraight builds from the real speeds.
  return (DOWN + WallAvoidance().normalized()).normalized();
}

void EnemyMovementComponent::FaceByScale(bool faceLeft) {
  engine::Vector2 scale = transform()->localScale();
  // Facing left is a positive x scale here. Taking the absolute value first makes repeated calls
  // harmless and keeps the size.
  scale.x = faceLeft ? std::fabs(scale.x) : -std::fabs(scale.x);
  transform()->SetLocalScale(scale);
}

void EnemyMovementComponent::SetFlip(bool flip) {
  if (BaseEnemyController* enemy = Enemy()) {
    if (engine::SpriteRenderer* sprite = enemy->SpriteRenderer()) sprite->SetFlipX(flip);
  }
}

void EnemyMovementComponent::TransitionToDiagonal(bool startLeft, float diagonalAngle) {
  _isDiagonalMovement = true;
  // UpdateComponent tests drifting and rope before diagonal, so either flag left set would
  // override the new path.
  _isRopeMovement = _isDriftingMovement = false;
  _diagonalAngle = diagonalAngle;
  // The caller's side, not the field's half: a glider heads (and faces) the way its roll chose.
  _diagonalDirection = DiagonalHeading(startLeft, diagonalAngle);
  SetFlip(startLeft);
}

void EnemyMovementComponent::TransitionToPhase3() {
  if (!_isDriftingMovement) return;
  // Lets MoveDrifting go on diagonally below the target height. If that height isn't reached yet,
  // the enemy still stops its descent there for one frame and then continues down.
  _driftingTransformed = true;
  const float x = transform()->position().x;
  _diagonalDirection = DiagonalDirection(x, _diagonalAngle);
  FaceByScale(_diagonalDirection.x < 0.0f);
}

void EnemyMovementComponent::TransitionToPatrol() { _driftingMoveRight = transform()->position().x < 0.0f; }

void EnemyMovementComponent::UpdateComponent() {
  BaseEnemyController* enemy = Enemy();
  if (!_isInitialized || !_isEnabled || enemy == nullptr || !enemy->IsAlive()) return;
  const float dt = engine::Time::deltaTime();
  // Comes before the CanMove check, so a confused enemy floats up even while its walking is
  // blocked. The cap also sets an enemy above 7.5 down to 7.5.
  if (enemy->IsConfused()) {
    engine::Vector2 position = transform()->position();
    position.y = std::min(position.y + CONFUSE_MOVE_SPEED * enemy->GetConfuseSpeedMultiplier() * dt, CONFUSE_Y_MAX);
    transform()->SetPosition(position);
    return;
  }
  if (!enemy->CanMove() || enemy->ShouldSkillBlockMovement()) return;
  const bool inRange = IsInAttackRange();
  // Must come before the next return, which holds every other attacker still while in range.
  if (inRange && _enemyData && _enemyData->attackType == EEnemyAttackType::HorizontalPatrol) {
    _isHorizontalPatrolActive = true;
    PatrolStep();
    return;
  }
  if (inRange || (_knockback != nullptr && enemy->IsKnockbackActive())) return;
  const float step = StepLength(dt);
  if (_isDriftingMovement) {
    MoveDrifting(step);
  } else if (_isRopeMovement) {
    MoveRope(step);
  } else if (_isDiagonalMovement) {
    MoveDiagonal(step);
  } else {
    MoveStraight(step);
  }
}

void EnemyMovementComponent::MoveStraight(float step) {
  const engine::Vector2 avoidance = WallAvoidance();
  // The step already contains the frame time, the avoidance doesn't. The push is therefore
  // independent of the enemy's walking speed.
  transform()->SetPosition(transform()->position() + DOWN * step + avoidance * engine::Time::deltaTime());
  SetFlip(avoidance.x < 0.0f);
}

void EnemyMovementComponent::MoveRope(float step) {
  transform()->SetPosition(transform()->position() + _ropeDirection * step);
  SetFlip(_ropeDirection.x < 0.0f);
}

void EnemyMovementComponent::MoveDiagonal(float step) {
  engine::Vector2 position = transform()->position();
  float x = position.x + _diagonalDirection.x * step;
  // From x = 2.85 with direction 0.5 and a step of 0.2, x would be 2.95; it is set to 2.9 and the
  // direction becomes -0.5. The downward part is untouched, so the enemy keeps descending through
  // a bounce.
  if (x >= PATROL_X_MAX || x <= PATROL_X_MIN) {
    _diagonalDirection.x = -_diagonalDirection.x;
    x = std::clamp(x, PATROL_X_MIN, PATROL_X_MAX);
  }
  position.x = x;
  position.y += _diagonalDirection.y * step;
  transform()->SetPosition(position);
  SetFlip(_diagonalDirection.x < 0.0f);
}

void EnemyMovementComponent::MoveDrifting(float step) {
  engine::Vector2 position = transform()->position();
  if (!_driftingReachedTarget || _driftingTransformed) {
    engine::Vector2 candidate = position + _diagonalDirection * step;
    // Snaps to the exact height instead of overshooting: with a target of 3, a candidate at 2.9 is
    // placed at 3. The sweep then starts toward the centre on the next frame.
    if (!_driftingReachedTarget && candidate.y <= _driftingTargetY) {
      transform()->SetPosition({candidate.x, _driftingTargetY});
      _driftingReachedTarget = true;
      TransitionToPatrol();
      return;
    }
    if (candidate.x <= _patrolMinX || candidate.x >= _patrolMaxX) {
      _diagonalDirection.x = -_diagonalDirection.x;
      candidate.x = std::clamp(candidate.x, _patrolMinX, _patrolMaxX);
    }
    transform()->SetPosition(candidate);
    FaceByScale(_diagonalDirection.x < 0.0f);
    return;
  }
  // Confusion, for one, can lift a sweeping enemy off its line. With a target of 3 and the default
  // threshold, above 3.5 it descends again toward the centre from the next frame; up to 3.5 it
  // sweeps on at its present height.
  if (position.y > _driftingTargetY + _yThreshold) {
    _driftingReachedTarget = false;
    _diagonalDirection = DiagonalDirection(position.x, _diagonalAngle);
    FaceByScale(_diagonalDirection.x < 0.0f);
    return;
  }
  position.x += _driftingMoveRight ? step : -step;
  // Clamping to the edge as the direction turns keeps the sweep inside its bounds whatever the
  // step length.
  if (position.x >= _patrolMaxX) {
    _driftingMoveRight = false;
    position.x = _patrolMaxX;
  } else if (position.x <= _patrolMinX) {
    _driftingMoveRight = true;
    position.x = _patrolMinX;
  }
  transform()->SetPosition(position);
  FaceByScale(!_driftingMoveRight);
}

void EnemyMovementComponent::PatrolStep() {
  BaseEnemyController* enemy = Enemy();
  // The argument that sets a diagonal walker's angle is a speed factor here, and 0 or less counts
  // as 1. A speed of 2 with a factor of 1.5 and no other modifier sweeps 3 units per second.
  const float factor = _enemyData && _enemyData->enemyArg1 > 0.0f ? _enemyData->enemyArg1 : 1.0f;
  // Needs both the row and the enemy; UpdateComponent has checked them before calling.
  const float step = _enemyData->moveSpeed * enemy->GetMoveSpeedMultiplier() * factor * engine::Time::deltaTime();
  engine::Vector2 position = transform()->position();
  position.x += _patrolDirectionRight ? step : -step;
  if (position.x >= PATROL_X_MAX) {
    _patrolDirectionRight = false;
    position.x = PATROL_X_MAX;
  } else if (position.x <= PATROL_X_MIN) {
    _patrolDirectionRight = true;
    position.x = PATROL_X_MIN;
  }
  transform()->SetPosition(position);
  FaceByScale(!_patrolDirectionRight);
}

}  // namespace game
