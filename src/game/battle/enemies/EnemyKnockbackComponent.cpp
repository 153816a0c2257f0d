/*
 * Pushes an enemy along a decaying velocity, stops it at walls, and works it free when its centre
 * ends up inside one. The Apply, Add and Maintain calls only set the velocity and the active flag;
 * the movement happens in UpdateComponent, which runs the knockback step first and the unstuck
 * step after it. Walls are met by sweeping a circle of _raycastRadius along x and then along y.
 */
#include "game/battle/enemies/EnemyKnockbackComponent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {
constexpr float KNOCKBACK_MIN_MOVE = 0.001f;
constexpr float KNOCKBACK_MIN_AXIS = 0.0001f;

// The returned list is one static buffer that the next call overwrites, so read it before asking
// again. KnockbackWallOverlaps reduces it to a count at once, which is why two counts can be
// compared in one expression.
std::vector<engine::PhysicsShape>& KnockbackWallHits(engine::Vector2 at, float radius) {
  static std::vector<engine::PhysicsShape> scratch;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), at, radius, PhysicsLayerMapping::HitWallFilter,
                                       scratch);
  return scratch;
}

size_t KnockbackWallOverlaps(engine::Vector2 at, float radius) { return KnockbackWallHits(at, radius).size(); }
}  // namespace

void EnemyKnockbackComponent::OnInitialize() { StopKnockback(); }

void EnemyKnockbackComponent::OnCleanup() { StopKnockback(); }

// Normalises the caller's vector in place, so force alone sets the speed. A false result, for an
// immune enemy or a near-zero direction, leaves any running knockback untouched.
bool EnemyKnockbackComponent::AcceptedDirection(engine::Vector2& direction) const {
  BaseEnemyController* enemy = Enemy();
  if (enemy != nullptr && enemy->IsImmuneToKnockback()) return false;
  if (direction.sqrMagnitude() < MinDirectionMagnitudeSqr) return false;
  direction = direction.normalized();
  return true;
}

void EnemyKnockbackComponent::ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  if (!AcceptedDirection(knockbackDirection)) return;
  _isKnockbackActive = true;
  _knockbackElapsedTime = 0.0f;
  _knockbackVelocity = knockbackDirection * knockbackForce;
  onKnockbackStart.Invoke(knockbackDirection, knockbackForce);
}

// Adds to the current velocity without restarting the elapsed time or raising onKnockbackStart,
// unlike ApplyKnockback.
void EnemyKnockbackComponent::AddKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  if (!AcceptedDirection(knockbackDirection)) return;
  _isKnockbackActive = true;
  _knockbackVelocity += knockbackDirection * knockbackForce;
}

// Suited to repeated calls: the velocity is replaced each time, but the clock restarts and the
// event fires only when no knockback was running.
void EnemyKnockbackComponent::MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  if (!AcceptedDirection(knockbackDirection)) return;
  _knockbackVelocity = knockbackDirection * knockbackForce;
  if (_isKnockbackActive) return;
  _knockbackElapsedTime = 0.0f;
  _isKnockbackActive = true;
  onKnockbackStart.Invoke(knockbackDirection, knockbackForce);
}

// The multiplier is the share of velocity that is kept: 0.25 turns a speed of 8 into 2, and 1
// changes nothing.
void EnemyKnockbackComponent::ApplyKnockbackResistance(float resistanceMultiplier) {
  resistanceMultiplier = std::clamp(resistanceMultiplier, 0.0f, 1.0f);
  _knockbackVelocity *= resistanceMultiplier;
  if (resistanceMultiplier <= RESISTANCE_STOP && _isKnockbackActive) StopKnockback();
}

void EnemyKnockbackComponent::RedirectKnockback(engine::Vector2 newDirection) {
  if (!_isKnockbackActive) return;
  const float speed = _knockbackVelocity.magnitude();
  // A zero direction leaves the knockback active with no velocity rather than stopping it here.
  _knockbackVelocity = newDirection.sqrMagnitude() > 0.0f ? newDirection.normalized() * speed : engine::Vector2{};
}

void EnemyKnockbackComponent::StopKnockback() {
  _isKnockbackActive = false;
  _knockbackElapsedTime = 0.0f;
  _knockbackVelocity = {};
}

void EnemyKnockbackComponent::UpdateComponent() {
  BaseEnemyController* enemy = Enemy();
  if (!_isInitialized || !_isEnabled || enemy == nullptr || !enemy->IsAlive()) return;
  const float dt = engine::Time::deltaTime();
  if (_isKnockbackActive) KnockbackStep(dt);
  // Runs with or without an active knockback, since an enemy can be inside a wall for other
  // reasons.
  UnstuckStep(dt);
}

void EnemyKnockbackComponent::KnockbackStep(float dt) {
  _knockbackElapsedTime += dt;
  const engine::Vector2 planned = _knockbackVelocity * _knockbackSpeedMultiplier * dt;
  const engine::Vector2 position = transform()->position();
  transform()->SetPosition(position + WallLimitedMove(position, planned));
  // The share of velocity lost this frame: a decay of 5 over 0.02 s gives 0.1, so a speed of 10
  // falls to 9. The upper clamp stops a long frame from reversing the push.
  const float k = std::clamp(_knockbackDecay * dt, 0.0f, 1.0f);
  _knockbackVelocity = _knockbackVelocity + (engine::Vector2{} - _knockbackVelocity) * k;
  // Both conditions must hold, so a weak push still lasts its minimum duration and a strong one
  // runs on until it has slowed down.
  if (_knockbackElapsedTime >= _minimumKnockbackDuration && _knockbackVelocity.magnitude() < _minimumKnockbackVelocity)
    StopKnockback();
}

engine::Vector2 EnemyKnockbackComponent::WallLimitedMove(engine::Vector2 origin, engine::Vector2 move) const {
  if (move.magnitude() < KNOCKBACK_MIN_MOVE) return move;
  float xResult = 0.0f;
  if (std::fabs(move.x) > KNOCKBACK_MIN_AXIS) {
    const float sign = move.x >= 0.0f ? 1.0f : -1.0f;
    xResult = sign * SweepAxis(origin, {sign, 0.0f}, std::fabs(move.x));
  }
  float yResult = 0.0f;
  if (std::fabs(move.y) > KNOCKBACK_MIN_AXIS) {
    const float sign = move.y >= 0.0f ? 1.0f : -1.0f;
    // Swept from where the x move ended, so the two legs join into one checked path. A wall that
    // blocks x still lets the enemy slide along y.
    yResult = sign * SweepAxis(origin + engine::Vector2{xResult, 0.0f}, {0.0f, sign}, std::fabs(move.y));
  }
  return {xResult, yResult};
}

// The distance moved along the unit axis (0 .. distance).
float EnemyKnockbackComponent::SweepAxis(engine::Vector2 origin, engine::Vector2 axis, float distance) const {
  const auto hit = LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld::Default(), origin, _raycastRadius, axis,
                                                     distance, PhysicsLayerMapping::HitWallFilter);
  if (!hit) return distance;
  // A near-zero normal is taken to mean that the circle already overlapped a wall at the start.
  // The hit then gives no usable direction, and the overlap test decides between the full move and
  // none.
  if (hit->normal.sqrMagnitude() < MinDirectionMagnitudeSqr)
    return StartOverlapAllowsMove(origin, axis * distance) ? distance : 0.0f;
  // The negated dot product is 1 for a head-on wall, 0 for one parallel to the move and negative
  // when moving away. Without this test, a wall the enemy merely slides along would hold it in
  // place.
  if (-engine::Vector2::Dot(hit->normal, axis) < GLANCING_WALL_DOT) return distance;
  // Stops short of the contact by a share of the radius; the floor at 0 keeps that margin from
  // pushing the enemy backwards when the wall is very close.
  return std::max(hit->fraction * distance - WALL_STOP_FRACTION * _raycastRadius, 0.0f);
}

bool EnemyKnockbackComponent::StartOverlapAllowsMove(engine::Vector2 origin, engine::Vector2 fullMove) const {
  const engine::Vector2 target = origin + fullMove;
  if (LowLevelPhysicsHelper::IsInsideWall(target)) return false;
  // The move may keep or reduce the number of walls touched but not raise it, so an overlapping
  // enemy can back out without pressing into another wall.
  return KnockbackWallOverlaps(target, _raycastRadius) <= KnockbackWallOverlaps(origin, _raycastRadius);
}

void EnemyKnockbackComponent::UnstuckStep(float dt) {
  BaseEnemyController* enemy = Enemy();
  if (_wallUnstuckSpeed <= 0.0f || enemy == nullptr || enemy->IsConfused()) return;
  const engine::Vector2 position = transform()->position();
  if (!LowLevelPhysicsHelper::IsInsideWall(position)) return;
  const std::vector<engine::PhysicsShape>& hits = KnockbackWallHits(position, _raycastRadius);
  if (hits.empty() || position.sqrMagnitude() < MinDirectionMagnitudeSqr) return;
  // The way out is towards the world origin, at _wallUnstuckSpeed units per second. An enemy
  // practically at the origin has no such direction and was turned away above.
  transform()->SetPosition(position + (engine::Vector2{} - position).normalized() * (_wallUnstuckSpeed * dt));
}

}  // namespace game
