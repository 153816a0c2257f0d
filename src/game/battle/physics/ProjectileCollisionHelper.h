#pragma once
// Swept hit tests for fast projectiles: a point test at the end of a frame's step can miss a
// target the projectile flew through, so these compare the whole step with the target. All tests
// work on squared lengths. Points are three-dimensional (a plane position converts with z = 0).

#include "engine/core/Vector3.h"

namespace game::physics {

struct ProjectileCollisionHelper {
  using Point = engine::Vector3;

  // True when the step is longer than the collision radius, so a point test alone could miss.
  static bool NeedsSweepCheck(Point previousPosition, Point currentPosition, float collisionRadius);
  // True when the target lies within the radius of the step's end or of the step segment.
  static bool DidPassThrough(Point previousPosition, Point currentPosition, Point targetPosition,
                             float collisionRadius);
  // True when a moving projectile and a moving target came within the radius in the step: each
  // path is compared with the other's end points (not a closest-approach test of the two).
  static bool DidPathsCross(Point projPrev, Point projCur, Point targetPrev, Point targetCur, float collisionRadius);
};

}  // namespace game::physics
