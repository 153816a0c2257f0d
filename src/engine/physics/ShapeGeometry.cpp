#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

constexpr float kTiny = 1e-12f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float PointSegmentDist2(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  if (len2 <= kTiny) return (p - a).sqrMagnitude();
  float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return (p - (a + ab * t)).sqrMagnitude();
}

float PointBoxDist2(Vector2 p, Vector2 min, Vector2 max) {
  float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
  float dy = std::max({min.y - p.y, 0.0f, p.y - max.y});
  return dx * dx + dy * dy;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float SegmentSegmentDist2(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  if (SegmentsCross(a, b, c, d)) return 0.0f;
  return std::min({PointSegmentDist2(a, c, d), PointSegmentDist2(b, c, d), PointSegmentDist2(c, a, b),
                   PointSegmentDist2(d, a, b)});
}

// Whether the segment a→b passes through the box (Liang–Barsky clip).
bool SegmentTouchesBox(Vector2 a, Vector2 b, Vector2 min, Vector2 max) {
  float t0 = 0.0f, t1 = 1.0f;
  const float p[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
  const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) <= kTiny) {
      if (p[i] < lo[i] || p[i] > hi[i]) return false;
      continue;
    }
    float tn = (lo[i] - p[i]) / d[i], tf = (hi[i] - p[i]) / d[i];
    if (tn > tf) std::swap(tn, tf);
    t0 = std::max(t0, tn);
    t1 = std::min(t1, tf);
    if (t0 > t1) return false;
  }
  return true;
}

float SegmentBoxDist2(Vector2 a, Vector2 b, Vector2 min, Vector2 max) {
  if (SegmentTouchesBox(a, b, min, max)) return 0.0f;
  float best = std::min(PointBoxDist2(a, min, max), PointBoxDist2(b, min, max));
  const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (const Vector2& c : corners) best = std::min(best, PointSegmentDist2(c, a, b));
  return best;
}

float BoxBoxDist2(const Core& x, const Core& y) {
  float dx = std::max({x.a.x - y.b.x, 0.0f, y.a.x - x.b.x});
  float dy = std::max({x.a.y - y.b.y, 0.0f, y.a.y - x.b.y});
  return dx * dx + dy * dy;
}

struct Candidate {
  float t = std::numeric_limits<float>::infinity();
  Vector2 normal;
  void Offer(float time, Vector2 n) {
    if (time < t) {
      t = time;
      normal = n;
    }
  }
};

void RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, Candidate& out) {
  if (r <= 0.0f) return;
  Vector2 m = o - c;
  float a = d.sqrMagnitude();
  if (a <= kTiny) return;
  float bq = Vector2::Dot(m, d);
  float cq = m.sqrMagnitude() - r * r;
  float disc = bq * bq - a * cq;
  if (disc < 0.0f) return;
  float t = (-bq - std::sqrt(disc)) / a;
  if (t < 0.0f || t > 1.0f) return;
  out.Offer(t, (o + d * t - c) / r);
}

// Entry of the ray into an axis-aligned box (inclusive faces).
void RayBox(Vector2 o, Vector2 d, Vector2 min, Vector2 max, Candidate& out) {
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  Vector2 normal;
  const float p[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
  const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(dir[i]) <= kTiny) {
      if (p[i] < lo[i] || p[i] > hi[i]) return;
      continue;
    }
    float tn = (lo[i] - p[i]) / dir[i], tf = (hi[i] - p[i]) / dir[i];
    float sign = -1.0f;
    if (tn > tf) {
      std::swap(tn, tf);
      sign = 1.0f;
    }
    if (tn > tEnter) {
      tEnter = tn;
      normal = i == 0 ? Vector2{sign, 0.0f} : Vector2{0.0f, sign};
    }
    tExit = std::min(tExit, tf);
    if (tEnter > tExit) return;
  }
  if (tEnter < 0.0f || tEnter > 1.0f) return;
  out.Offer(tEnter, normal);
}

// The two long sides of a capsule's rectangle (the ends are covered by its circles).
void RaySegmentSides(Vector2 o, Vector2 d, Vector2 a, Vector2 b, float r, Candidate& out) {
  Vector2 ab = b - a;
  float len = ab.magnitude();
  Vector2 axis = ab / len;
  Vector2 n{-axis.y, axis.x};
  float dn = Vector2::Dot(d, n);
  if (std::fabs(dn) <= kTiny) return;
  for (float s : {1.0f, -1.0f}) {
    if (s * dn >= 0.0f) continue;  // moving away from that side
    float t = (s * r - Vector2::Dot(o - a, n)) / dn;
    if (t < 0.0f || t > 1.0f) continue;
    float u = Vector2::Dot(o + d * t - a, axis);
    if (u < 0.0f || u > len) continue;
    out.Offer(t, n * s);
  }
}

}  // namespace

float CoreDistanceSquared(const Core& x, const Core& y) {
  // Order the pair so that x.kind <= y.kind.
  if (x.kind > y.kind) return CoreDistanceSquared(y, x);
  switch (x.kind) {
    case CoreKind::Point:
      switch (y.kind) {
        case CoreKind::Point: return (x.a - y.a).sqrMagnitude();
        case CoreKind::Segment: return PointSegmentDist2(x.a, y.a, y.b);
        case CoreKind::Box: return PointBoxDist2(x.a, y.a, y.b);
      }
      break;
    case CoreKind::Segment:
      if (y.kind == CoreKind::Segment) return SegmentSegmentDist2(x.a, x.b, y.a, y.b);
      return SegmentBoxDist2(x.a, x.b, y.a, y.b);
    case CoreKind::Box:
      return BoxBoxDist2(x, y);
  }
  return 0.0f;
}

std::optional<CastResult> Cast(Vector2 origin, Vector2 translation, float castRadius, const Core& shape) {
  const float r = castRadius + shape.radius;
  Core start{CoreKind::Point, origin, origin, 0.0f};
  if (CoreDistanceSquared(start, shape) <= r * r) return CastResult{0.0f, origin, Vector2{}};

  Candidate hit;
  switch (shape.kind) {
    case CoreKind::Point:
      RayCircle(origin, translation, shape.a, r, hit);
      break;
    case CoreKind::Segment:
      RayCircle(origin, translation, shape.a, r, hit);
      if ((shape.b - shape.a).sqrMagnitude() > kTiny) {
        RayCircle(origin, translation, shape.b, r, hit);
        RaySegmentSides(origin, translation, shape.a, shape.b, r, hit);
      }
      break;
    case CoreKind::Box:
      if (r <= 0.0f) {
        RayBox(origin, translation, shape.a, shape.b, hit);
        break;
      }
      RayBox(origin, translation, {shape.a.x, shape.a.y - r}, {shape.b.x, shape.b.y + r}, hit);
      RayBox(origin, translation, {shape.a.x - r, shape.a.y}, {shape.b.x + r, shape.b.y}, hit);
      for (Vector2 c : {shape.a, Vector2{shape.b.x, shape.a.y}, shape.b, Vector2{shape.a.x, shape.b.y}})
        RayCircle(origin, translation, c, r, hit);
      break;
  }
  if (!std::isfinite(hit.t)) return std::nullopt;
  Vector2 centre = origin + translation * hit.t;
  return CastResult{hit.t, centre - hit.normal * castRadius, hit.normal};
}

}  // namespace engine::geometry
