#pragma once
// How the heroes and their flying objects face: a hero left of x = 0 is mirrored; a flying object
// turns to its direction's angle (degrees, counter-clockwise from +x) plus its art's offset about
// the screen normal: -90 for art that points up (most weapons), +90 for the storm, 0 for the wind,
// the bolt and the hammer. A zero direction (squared length below 1e-10) keeps rotation 0.

#include <cmath>

#include "engine/core/Vector2.h"
#include "engine/object/Transform.h"

namespace game::HeroFacing {

constexpr float WEAPON_OFFSET = -90.0f;
constexpr float STORM_OFFSET = 90.0f;
constexpr float NO_OFFSET = 0.0f;
constexpr float DEGREES_PER_RADIAN = 57.29577951308232f;

// Whether a hero standing at x is mirrored.
inline bool ShouldFlip(float x) { return x < 0.0f; }

// The direction normalised; zero when it is not longer than minLength.
inline engine::Vector2 SafeNormalized(engine::Vector2 v, float minLength = 0.00001f) {
  const float length = v.magnitude();
  return length > minLength ? v / length : engine::Vector2{};
}

// The vector turned counter-clockwise by `degrees`.
inline engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
  const float radians = degrees / DEGREES_PER_RADIAN;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The rotation that faces the direction with the art's offset; 0 for a zero direction.
inline float FacingRotation(engine::Vector2 direction, float offset = WEAPON_OFFSET) {
  if (direction.sqrMagnitude() < 1e-10f) return 0.0f;
  return std::atan2(direction.y, direction.x) * DEGREES_PER_RADIAN + offset;
}

inline void Face(engine::Transform& transform, engine::Vector2 direction, float offset = WEAPON_OFFSET) {
  transform.SetRotation(FacingRotation(direction, offset));
}

}  // namespace game::HeroFacing
