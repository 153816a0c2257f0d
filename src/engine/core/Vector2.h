/*
 * A value type whose arithmetic works component by component and is constexpr; length, normalizing
 * and rotation need the runtime functions of cmath and are not.
 */
#pragma once
// Plain 2D vector used by transforms and everything placed on the plane.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison without a tolerance, so results of different calculations may differ in the
  // last bits.
  constexpr bool operator==(const Vector2&) const = default;

  // Component-wise product (scale applied to a vector).
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared: (3, 4) gives 25, to be held against a
  // squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  Vector2 normalized() const {
    float m = magnitude();
    // A vector of length 1e-5 or less gives zero instead of a division by almost nothing; (3, 4)
    // gives (0.6, 0.8).
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  // Rotates counter-clockwise by the given angle in degrees.
  Vector2 Rotated(float degrees) const {
    // No turn returns the exact components, without trigonometry.
    if (degrees == 0.0f) return *this;
    // Degrees to radians, pi / 180.
    float r = degrees * 0.017453292519943295f;
    float c = std::cos(r), s = std::sin(r);
    // Turning (1, 0) by 90 degrees gives about (0, 1).
    return {x * c - y * s, x * s + y * c};
  }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
