#include "game/battle/physics/ProjectileCollisionHelper.h"

#include <algorithm>
#include <limits>

namespace game::physics {
namespace {
// A squared length not above this counts as zero.
constexpr float kCollisionEpsilon = std::numeric_limits<float>::denorm_min();
}  // namespace

bool ProjectileCollisionHelper::NeedsSweepCheck(Point previousPosition, Point currentPosition,
                                                float collisionRadius) {
  return (currentPosition - previousPosition).sqrMagnitude() > collisionRadius * collisionRadius;
}

bool ProjectileCollisionHelper::DidPassThrough(Point previousPosition, Point currentPosition,
                                               Point targetPosition, float collisionRadius) {
  const float r2 = collisionRadius * collisionRadius;
  if ((currentPosition - targetPosition).sqrMagnitude() <= r2) return true;
  const Point step = currentPosition - previousPosition;
  const float stepSqr = step.sqrMagnitude();
  if (stepSqr <= kCollisionEpsilon) return false;
  const float t = std::clamp(engine::Vector3::Dot(targetPosition - previousPosition, step) / stepSqr, 0.0f, 1.0f);
  const Point closest = previousPosition + step * t;
  return (targetPosition - closest).sqrMagnitude() <= r2;
}

bool ProjectileCollisionHelper::DidPathsCross(Point projPrev, Point projCur, Point targetPrev, Point targetCur,
                                              float collisionRadius) {
  // Most candidates of a bullet's step are clearly apart: when the two paths' bounds, one of them
  // grown by the radius and a margin far beyond rounding, do not meet, no endpoint of either path
  // lies within the radius of the other, and the exact tests below would all answer false.
  const float reach = collisionRadius * 1.001f + 1.0e-4f;
  if (std::max(projPrev.x, projCur.x) + reach < std::min(targetPrev.x, targetCur.x) ||
      std::max(targetPrev.x, targetCur.x) + reach < std::min(projPrev.x, projCur.x) ||
      std::max(projPrev.y, projCur.y) + reach < std::min(targetPrev.y, targetCur.y) ||
      std::max(targetPrev.y, targetCur.y) + reach < std::min(projPrev.y, projCur.y)) {
    return false;
  }
  if ((targetCur - targetPrev).sqrMagnitude() <= kCollisionEpsilon)
    return DidPassThrough(projPrev, projCur, targetCur, collisionRadius);
  if ((projCur - projPrev).sqrMagnitude() <= kCollisionEpsilon)
    return DidPassThrough(targetPrev, targetCur, projCur, collisionRadius);
  return DidPassThrough(projPrev, projCur, targetCur, collisionRadius) ||
         DidPassThrough(projPrev, projCur, targetPrev, collisionRadius) ||
         DidPassThrough(targetPrev, targetCur, projCur, collisionRadius) ||
         DidPassThrough(targetPrev, targetCur, projPrev, collisionRadius);
}

}  // namespace game::physics
