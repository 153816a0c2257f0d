#pragma once
// Pushes an enemy along a decaying velocity (x the speed multiplier each frame, falling by
// decay x frame time) and slides it along the arena's walls instead of through them: the move is
// made horizontally first, then vertically, each a circle cast of the probe radius that stops a
// tenth of the radius short of a wall met head on and passes a glancing one. Every frame, also
// without a knockback, an enemy whose centre ended inside a wall is nudged toward the field's
// centre (never a confused one). While a knockback runs the enemy does not walk.
//
// The three starts refuse an enemy immune to knockback and a direction shorter than 0.01:
// ApplyKnockback replaces the velocity and raises onKnockbackStart, AddKnockback adds to it
// without an event, MaintainKnockback (renewed every frame by pushes that last) replaces it and
// restarts the time and the event only when none was running.

#include "engine/core/Vector2.h"
#include "engine/util/Event.h"
#include "game/battle/enemies/EnemyComponentBase.h"

namespace game {

class EnemyKnockbackComponent : public EnemyComponentBase {
 public:
  static constexpr float MinDirectionMagnitudeSqr = 0.0001f;
  static constexpr float MIN_COLLISION_RADIUS = 0.1f;
  static constexpr float WALL_STOP_FRACTION = 0.1f;    // of the probe radius, short of a head-on wall
  static constexpr float GLANCING_WALL_DOT = 0.5f;     // -(n . a) below this passes the wall
  static constexpr float RESISTANCE_STOP = 0.1f;

  void UpdateComponent() override;

  void ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce);
  void AddKnockback(engine::Vector2 knockbackDirection, float knockbackForce);
  void MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce);
  void ForceStopKnockback() { StopKnockback(); }
  void ApplyKnockbackResistance(float resistanceMultiplier);
  void RedirectKnockback(engine::Vector2 newDirection);

  bool IsKnockbackActive() const { return _isKnockbackActive; }
  bool ShouldBlockMovement() const { return _isKnockbackActive; }
  engine::Vector2 KnockbackVelocity() const { return _knockbackVelocity; }
  void SetCollisionRadius(float radius) { _raycastRadius = radius < MIN_COLLISION_RADIUS ? MIN_COLLISION_RADIUS : radius; }
  float CollisionRadius() const { return _raycastRadius; }
  void SetWallCollisionDebug(bool enabled) { _enableWallCollisionDebug = enabled; }

  // The move along `move` the walls allow from `origin` (x first, then y).
  engine::Vector2 WallLimitedMove(engine::Vector2 origin, engine::Vector2 move) const;

  // (unit direction, force) of each ApplyKnockback and each MaintainKnockback that starts one.
  engine::Event<engine::Vector2, float> onKnockbackStart;

  float _knockbackDecay = 5.0f;
  float _knockbackSpeedMultiplier = 3.0f;
  float _minimumKnockbackVelocity = 0.001f;
  float _minimumKnockbackDuration = 0.15f;
  float _wallUnstuckSpeed = 1.0f;

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  // Normalises the direction; false when the enemy is immune or the direction is too short.
  bool AcceptedDirection(engine::Vector2& direction) const;
  void StopKnockback();
  void KnockbackStep(float dt);
  void UnstuckStep(float dt);
  float SweepAxis(engine::Vector2 origin, engine::Vector2 axis, float distance) const;
  bool StartOverlapAllowsMove(engine::Vector2 origin, engine::Vector2 fullMove) const;

  bool _isKnockbackActive = false;
  engine::Vector2 _knockbackVelocity;
  float _knockbackElapsedTime = 0.0f;
  float _raycastRadius = 0.5f;
  bool _enableWallCollisionDebug = false;
};

}  // namespace game
