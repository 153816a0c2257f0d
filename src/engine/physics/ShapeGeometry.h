#pragma once
// The exact tests behind the physics world's queries and trigger pairs. Every shape is a core
// (a point, a segment, an axis-aligned box or a convex polygon) grown by a radius: a circle is a
// point with a radius, a capsule a segment with a radius, a box a box with radius 0, a polygon
// its vertices with radius 0. Two shapes overlap when the distance between their cores is at most
// the sum of their radii (touching counts).
//
// A cast moves a circle (radius 0 for a ray) along a translation and reports the first contact
// as a fraction of the translation, with the contact point on the shape's surface and the
// shape's outward normal there. A cast that starts overlapping reports fraction 0, the origin as
// the point and a zero normal. A ray that only grazes a shape (touches it tangentially) hits it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine::geometry {

enum class CoreKind : uint8_t { Point, Segment, Box, Polygon };

// The most vertices one convex polygon core has; a longer outline is split into pieces.
inline constexpr int32_t kMaxPolygonVertices = 8;

struct Core {
  CoreKind kind = CoreKind::Point;
  Vector2 a;  // point; segment start; box and polygon minimum corner
  Vector2 b;  // segment end; box and polygon maximum corner
  float radius = 0.0f;
  uint8_t count = 0;  // polygon: its number of vertices
  // Polygon: its vertices in order (either winding), already placed where a and b are; the owner
  // keeps them alive and in step with a and b.
  const Vector2* points = nullptr;
};

struct Aabb {
  Vector2 min;
  Vector2 max;
};

struct CastResult {
  float fraction = 0.0f;
  Vector2 point;
  Vector2 normal;
};

inline Aabb BoundsOf(const Core& core) {
  Vector2 lo = core.a, hi = core.a;
  if (core.kind != CoreKind::Point) {
    lo = {std::min(core.a.x, core.b.x), std::min(core.a.y, core.b.y)};
    hi = {std::max(core.a.x, core.b.x), std::max(core.a.y, core.b.y)};
  }
  const Vector2 r{core.radius, core.radius};
  return {lo - r, hi + r};
}
inline bool BoundsMeet(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}
// Squared distance between two cores (radii not included).
float CoreDistanceSquared(const Core& x, const Core& y);
inline bool Overlaps(const Core& x, const Core& y) {
  const float r = x.radius + y.radius;
  if (x.kind == CoreKind::Point && y.kind == CoreKind::Point) return (x.a - y.a).sqrMagnitude() <= r * r;
  return CoreDistanceSquared(x, y) <= r * r;
}
// First contact of a circle of castRadius moved from origin by translation with the shape.
std::optional<CastResult> Cast(Vector2 origin, Vector2 translation, float castRadius, const Core& shape);

// The convex hull of the points, counter-clockwise, without repeated or collinear points (fewer
// than 3 when the points do not span an area).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
// A simple polygon's outline (either winding, no self-crossings) split into convex pieces of at
// most maxVertices vertices each, counter-clockwise, that together cover it exactly (a convex
// outline in sectors around its first point); empty when it has fewer than 3 points that span an
// area.
std::vector<std::vector<Vector2>> SplitIntoConvexPolygons(const std::vector<Vector2>& outline,
                                                          int32_t maxVertices = kMaxPolygonVertices);

}  // namespace engine::geometry
