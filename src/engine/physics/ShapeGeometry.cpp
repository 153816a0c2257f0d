/*
 * Measures squared distances between cores, finds the first contact of a moving circle with a
 * core, and builds convex outlines. CoreDistanceSquared picks a routine by the pair of kinds, and
 * Overlaps in the header compares its result with the squared sum of the radii. Cast uses the same
 * distance to catch an overlapping start, then treats the circle as a ray against the shape grown
 * by both radii and keeps the earliest hit in a Candidate. SplitIntoConvexPolygons cleans an
 * outline, then either fans it out or triangulates it and merges the triangles. No state is kept
 * between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

// One threshold for squared lengths, cross products and ray components; as a squared length it
// stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;

// Positive when b is counter-clockwise from a, zero when they are parallel. The winding, side and
// convexity tests rest on this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Projects p on the line and clamps the position, so a point past an end measures to that end.
// With a (0,0), b (4,0) and p (6,1), t is 24/16 = 1.5, clamped to 1, and the result is 4 + 1 = 5.
float PointSegmentDist2(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A segment of almost no length counts as the point a; dividing by its len2 below would give a
  // useless t.
  if (len2 <= kTiny) return (p - a).sqrMagnitude();
  float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return (p - (a + ab * t)).sqrMagnitude();
}

// On each axis at most one difference is positive, and 0 wins between the faces, so a point inside
// gives 0. For the box (0,0)-(3,2) and p (5,1), dx is 2, dy is 0 and the result is 4.
float PointBoxDist2(Vector2 p, Vector2 min, Vector2 max) {
  float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
  float dy = std::max({min.y - p.y, 0.0f, p.y - max.y});
  return dx * dx + dy * dy;
}

// True only for a proper crossing, with strict signs on both sides. Segments that touch at an end
// or overlap along one line give false here; SegmentSegmentDist2 gets their 0 from its
// end-to-segment distances.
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
  // The part of the segment inside the slabs seen so far, as fractions of a→b; each axis can only
  // shrink it.
  float t0 = 0.0f, t1 = 1.0f;
  const float p[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
  const float lo[2] = {min.x, min.y}, hi[2] = {max.x, max.y};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) <= kTiny) {
      // Parallel to this slab, the segment is within it for its whole length or not at all, and
      // there is nothing to divide by.
      if (p[i] < lo[i] || p[i] > hi[i]) return false;
      continue;
    }
    float tn = (lo[i] - p[i]) / d[i], tf = (hi[i] - p[i]) / d[i];
    if (tn > tf) std::swap(tn, tf);
    t0 = std::max(t0, tn);
    t1 = std::min(t1, tf);
    // From (0,0) to (4,4) against the box (1,3)-(2,5), x leaves 0.25 to 0.5 and y raises t0 to
    // 0.75, past t1, so it misses.
    if (t0 > t1) return false;
  }
  return true;
}

// Once they are known to be apart, the closest pair includes a segment end or a box corner, so two
// ends and four corners cover it.
float SegmentBoxDist2(Vector2 a, Vector2 b, Vector2 min, Vector2 max) {
  if (SegmentTouchesBox(a, b, min, max)) return 0.0f;
  float best = std::min(PointBoxDist2(a, min, max), PointBoxDist2(b, min, max));
  const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  for (const Vector2& c : corners) best = std::min(best, PointSegmentDist2(c, a, b));
  return best;
}

// The gap on each axis, or 0 where the boxes overlap on it. Relies on a being the minimum and b
// the maximum corner.
float BoxBoxDist2(const Core& x, const Core& y) {
  float dx = std::max({x.a.x - y.b.x, 0.0f, y.a.x - x.b.x});
  float dy = std::max({x.a.y - y.b.y, 0.0f, y.a.y - x.b.y});
  return dx * dx + dy * dy;
}

// Collects the earliest hit over the parts of a shape. An infinite t means no hit, which Cast
// tests at the end; on equal times the first normal offered stays.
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

// Takes the smaller root of a*t*t + 2*bq*t + cq = 0, where the ray enters the circle. From (0,0)
// by (10,0) at a circle of radius 1 around (5,0): a is 100, bq is -50, cq is 24, disc is 100, so t
// = (50 - 10) / 100 = 0.4.
void RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, Candidate& out) {
  if (r <= 0.0f) return;
  Vector2 m = o - c;
  float a = d.sqrMagnitude();
  if (a <= kTiny) return;
  float bq = Vector2::Dot(m, d);
  float cq = m.sqrMagnitude() - r * r;
  float disc = bq * bq - a * cq;
  // A disc of exactly 0 is a tangent ray and goes on, so grazing counts as a hit.
  if (disc < 0.0f) return;
  float t = (-bq - std::sqrt(disc)) / a;
  // A start inside the circle gives a negative entry and no hit; Cast has answered such starts
  // before calling.
  if (t < 0.0f || t > 1.0f) return;
  out.Offer(t, (o + d * t - c) / r);
}

// Entry of the ray into an axis-aligned box (inclusive faces).
void RayBox(Vector2 o, Vector2 d, Vector2 min, Vector2 max, Candidate& out) {
  // Starts at minus infinity, not 0, so that the entry face and its normal are found even when
  // entry lies behind the start; the range is checked after both axes.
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
    // Moving in the positive direction the ray enters by the low face, whose outward normal is
    // negative; a swap means it enters by the high face.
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
  // Also rejects a ray with no movement, whose tEnter is still minus infinity.
  if (tEnter < 0.0f || tEnter > 1.0f) return;
  out.Offer(tEnter, normal);
}

// The two long sides of a capsule's rectangle (the ends are covered by its circles).
void RaySegmentSides(Vector2 o, Vector2 d, Vector2 a, Vector2 b, float r, Candidate& out) {
  // a and b must differ, since axis is divided by len; both callers check the squared length
  // first.
  Vector2 ab = b - a;
  float len = ab.magnitude();
  Vector2 axis = ab / len;
  Vector2 n{-axis.y, axis.x};
  float dn = Vector2::Dot(d, n);
  if (std::fabs(dn) <= kTiny) return;
  for (float s : {1.0f, -1.0f}) {
    if (s * dn >= 0.0f) continue;  // moving away from that side
    // With a (0,0), b (4,0), r 1, o (2,5) and d (0,-10), n is (0,1) and dn is -10, so the side s =
    // 1 gives t = (1 - 5) / -10 = 0.4 and u = 2.
    float t = (s * r - Vector2::Dot(o - a, n)) / dn;
    if (t < 0.0f || t > 1.0f) continue;
    float u = Vector2::Dot(o + d * t - a, axis);
    // The ends are inclusive. With r = 0 RayCircle adds nothing, so this is what lets a ray
    // through a polygon's vertex hit.
    if (u < 0.0f || u > len) continue;
    out.Offer(t, n * s);
  }
}

// A core's vertices as a convex point set: one for a point, two for a segment, four corners for
// a box, a polygon's own.
struct PointSet {
  // Not owned: points into the core, its polygon vertices or the caller's corners array, which
  // must outlive the set.
  const Vector2* points;
  int32_t count;
};
// The caller provides corners because the returned set may point into it.
PointSet PointsOf(const Core& c, Vector2 (&corners)[4]) {
  switch (c.kind) {
    case CoreKind::Point: return {&c.a, 1};
    case CoreKind::Segment:
      corners[0] = c.a;
      corners[1] = c.b;
      return {corners, 2};
    case CoreKind::Box:
      corners[0] = c.a;
      corners[1] = {c.b.x, c.a.y};
      corners[2] = c.b;
      corners[3] = {c.a.x, c.b.y};
      return {corners, 4};
    // A polygon without vertices becomes an empty set, which ConvexDist2 puts infinitely far away,
    // so it overlaps nothing.
    case CoreKind::Polygon: return {c.points, c.points != nullptr ? c.count : 0};
  }
  return {&c.a, 1};
}

// Whether p lies inside or on the convex polygon (either winding).
bool InsideConvex(Vector2 p, PointSet polygon) {
  if (polygon.count < 3) return false;
  bool positive = false, negative = false;
  for (int32_t i = 0; i < polygon.count; ++i) {
    const Vector2 a = polygon.points[i], b = polygon.points[(i + 1) % polygon.count];
    const float side = Cross(b - a, p - a);
    // Inside means no two edges disagree about the side, whatever the winding; a zero, on an
    // edge's line, counts for neither.
    positive |= side > 0.0f;
    negative |= side < 0.0f;
    if (positive && negative) return false;
  }
  return true;
}

// Squared distance between two convex point sets: 0 when one holds a vertex of the other or two
// edges meet, else the least vertex-to-edge distance (where disjoint convex sets are closest).
float ConvexDist2(PointSet x, PointSet y) {
  if (x.count == 0 || y.count == 0) return std::numeric_limits<float>::infinity();
  // One vertex each way is enough: if no edges meet, a set that holds one vertex of the other
  // holds them all.
  if (InsideConvex(y.points[0], x) || InsideConvex(x.points[0], y)) return 0.0f;
  // A segment has one edge, since a second would be the same one reversed. A point gets one edge
  // from itself to itself, which PointSegmentDist2 treats as a point.
  const int32_t xEdges = x.count < 3 ? 1 : x.count, yEdges = y.count < 3 ? 1 : y.count;
  float best = std::numeric_limits<float>::infinity();
  for (int32_t i = 0; i < xEdges; ++i) {
    const Vector2 a = x.points[i], b = x.points[(i + 1) % x.count];
    for (int32_t j = 0; j < yEdges; ++j) {
      best = std::min(best, SegmentSegmentDist2(a, b, y.points[j], y.points[(j + 1) % y.count]));
      if (best <= 0.0f) return 0.0f;
    }
  }
  return best;
}

// Positive for counter-clockwise outlines. (0,0), (4,0), (0,3) sums to 12 and gives 6; in reverse
// order it gives -6.
float SignedArea(const std::vector<Vector2>& points) {
  float twice = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) twice += Cross(points[i], points[(i + 1) % points.size()]);
  return twice * 0.5f;
}

// The outline counter-clockwise, without repeated points and without points on a straight run.
std::vector<Vector2> CleanOutline(std::vector<Vector2> points) {
  if (SignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const Vector2 prev = points[(i + points.size() - 1) % points.size()];
      const Vector2 next = points[(i + 1) % points.size()];
      const Vector2 at = points[i];
      // The cross product is compared without its sign, so a spike that folds straight back is
      // removed too.
      if ((at - prev).sqrMagnitude() <= kTiny || std::fabs(Cross(at - prev, next - at)) <= kTiny) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        // Removing a point changes its neighbours' angles, so the scan starts over until a whole
        // pass removes nothing.
        break;
      }
    }
  }
  return points;
}

// Straight corners pass, so merged pieces may hold them; SplitIntoConvexPolygons cleans them out
// at the end.
bool IsConvexCcw(const std::vector<Vector2>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()], c = points[(i + 2) % points.size()];
    if (Cross(b - a, c - b) < 0.0f) return false;
  }
  return true;
}

// Needs a counter-clockwise triangle. The border counts as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple outline: triangles as indices into it.
std::vector<std::vector<int32_t>> Triangulate(const std::vector<Vector2>& points) {
  // Indices of the corners not yet cut off, still in outline order. Each round removes one, so
  // five points give two ears and the last three as the third triangle.
  std::vector<int32_t> left(points.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int32_t>(i);
  std::vector<std::vector<int32_t>> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const int32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const Vector2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(b - a, c - b) <= 0.0f) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int32_t other : left) {
        if (other == ia || other == ib || other == ic) continue;
        if (InTriangle(points[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return {};  // not a simple outline
  }
  triangles.push_back(left);
  return triangles;
}

// Joins two pieces along their shared edge (u, v in one, v, u in the other) when the result is
// convex and small enough.
bool TryMerge(const std::vector<Vector2>& points, std::vector<int32_t>& x, const std::vector<int32_t>& y,
              int32_t maxVertices) {
  // The two shared corners are in both pieces: two triangles make 3 + 3 - 2 = 4.
  if (static_cast<int32_t>(x.size() + y.size()) - 2 > maxVertices) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    const int32_t u = x[i], v = x[(i + 1) % x.size()];
    for (size_t j = 0; j < y.size(); ++j) {
      // Both pieces run counter-clockwise, so a shared edge has opposite directions in them.
      if (y[j] != v || y[(j + 1) % y.size()] != u) continue;
      // With x {0,1,2} and y {0,2,3} the shared edge is u = 2, v = 0, and joined becomes
      // {0,1,2,3}. x is replaced only on success; removing y is left to the caller.
      std::vector<int32_t> joined;
      for (size_t k = 0; k <= i; ++k) joined.push_back(x[k]);  // .. u
      for (size_t k = 2; k < y.size(); ++k) joined.push_back(y[(j + k) % y.size()]);  // after u in y, before v
      for (size_t k = i + 1; k < x.size(); ++k) joined.push_back(x[k]);  // v ..
      std::vector<Vector2> shape;
      for (int32_t index : joined) shape.push_back(points[index]);
      if (!IsConvexCcw(shape)) return false;
      x = std::move(joined);
      return true;
    }
  }
  return false;
}

}  // namespace

// Sorts by x then y, builds the lower chain from left to right and the upper one back, dropping
// the last point while it makes no left turn.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 p, Vector2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  if (points.size() < 3) return points;
  // Each of the two sweeps pushes a point at most once, so twice the size is enough.
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= kTiny) --k;
    hull[k++] = points[i];
  }
  // Starts at the second to last point, as the last already ends the lower chain; lower keeps this
  // sweep from popping that end.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= kTiny) --k;
    hull[k++] = points[i];
  }
  // The upper chain closes by pushing the first point again, so the last entry goes.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

std::vector<std::vector<Vector2>> SplitIntoConvexPolygons(const std::vector<Vector2>& outline, int32_t maxVertices) {
  const std::vector<Vector2> points = CleanOutline(outline);
  // With fewer than 3 the sector step below, maxVertices - 2, would be zero or wrap around.
  maxVertices = std::max(maxVertices, 3);
  if (points.size() < 3 || std::fabs(SignedArea(points)) <= kTiny) return {};
  if (IsConvexCcw(points)) {
    // Sectors around the first point, each sharing an edge with the next.
    std::vector<std::vector<Vector2>> sectors;
    // Advancing by two less than the limit makes neighbours share a point besides the first. Ten
    // points with a limit of 8 give 0,1..7 and then 0,7,8,9.
    for (size_t first = 1; first + 1 < points.size(); first += static_cast<size_t>(maxVertices) - 2) {
      std::vector<Vector2> sector{points[0]};
      for (size_t k = first; k < points.size() && sector.size() < static_cast<size_t>(maxVertices); ++k)
        sector.push_back(points[k]);
      sectors.push_back(std::move(sector));
    }
    return sectors;
  }
  std::vector<std::vector<int32_t>> pieces = Triangulate(points);
  // Greedy: after each merge the search restarts, as the grown piece may now fit others, and it
  // ends when no pair joins.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        if (TryMerge(points, pieces[i], pieces[j], maxVertices)) {
          // j is greater than i, so erasing it leaves the grown piece in place.
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  std::vector<std::vector<Vector2>> out;
  for (const std::vector<int32_t>& piece : pieces) {
    std::vector<Vector2> shape;
    for (int32_t index : piece) shape.push_back(points[index]);
    out.push_back(CleanOutline(std::move(shape)));
  }
  return out;
}

float CoreDistanceSquared(const Core& x, const Core& y) {
  if (x.kind == CoreKind::Polygon || y.kind == CoreKind::Polygon) {
    // Storage for the corners of segments and boxes, which must last through the ConvexDist2 call.
    Vector2 xCorners[4], yCorners[4];
    return ConvexDist2(PointsOf(x, xCorners), PointsOf(y, yCorners));
  }
  // Order the pair so that x.kind <= y.kind.
  if (x.kind > y.kind) return CoreDistanceSquared(y, x);
  // With polygons answered and the kinds in order six pairs remain, so a segment's partner here is
  // a segment or a box.
  switch (x.kind) {
    case CoreKind::Point:
      switch (y.kind) {
        case CoreKind::Point: return (x.a - y.a).sqrMagnitude();
        case CoreKind::Segment: return PointSegmentDist2(x.a, y.a, y.b);
        case CoreKind::Box: return PointBoxDist2(x.a, y.a, y.b);
        case CoreKind::Polygon: break;  // answered above
      }
      break;
    case CoreKind::Segment:
      if (y.kind == CoreKind::Segment) return SegmentSegmentDist2(x.a, x.b, y.a, y.b);
      return SegmentBoxDist2(x.a, x.b, y.a, y.b);
    case CoreKind::Box:
      return BoxBoxDist2(x, y);
    case CoreKind::Polygon:
      break;
  }
  return 0.0f;
}

std::optional<CastResult> Cast(Vector2 origin, Vector2 translation, float castRadius, const Core& shape) {
  // Moving a circle against the shape is the same as moving its centre against the shape grown by
  // castRadius as well.
  const float r = castRadius + shape.radius;
  Core start{CoreKind::Point, origin, origin, 0.0f};
  // Must come before the ray tests, which look for entries from outside and could miss a start
  // within the shape.
  if (CoreDistanceSquared(start, shape) <= r * r) return CastResult{0.0f, origin, Vector2{}};

  Candidate hit;
  switch (shape.kind) {
    case CoreKind::Point:
      RayCircle(origin, translation, shape.a, r, hit);
      break;
    case CoreKind::Segment:
      RayCircle(origin, translation, shape.a, r, hit);
      // A segment of no length is just one circle, and RaySegmentSides cannot take it.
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
      // The grown box has round corners, made of two boxes stretched along one axis each and four
      // circles. One box stretched both ways would hit too early at corners: for (0,0)-(2,2) and r
      // = 1, (3,3) is about 1.41 from the corner, still outside.
      RayBox(origin, translation, {shape.a.x, shape.a.y - r}, {shape.b.x, shape.b.y + r}, hit);
      RayBox(origin, translation, {shape.a.x - r, shape.a.y}, {shape.b.x + r, shape.b.y}, hit);
      for (Vector2 c : {shape.a, Vector2{shape.b.x, shape.a.y}, shape.b, Vector2{shape.a.x, shape.b.y}})
        RayCircle(origin, translation, c, r, hit);
      break;
    case CoreKind::Polygon:
      // From outside, the first contact is with one of its edges grown by the radius.
      for (int32_t i = 0; shape.points != nullptr && i < shape.count; ++i) {
        const Vector2 a = shape.points[i], b = shape.points[(i + 1) % shape.count];
        RayCircle(origin, translation, a, r, hit);
        if ((b - a).sqrMagnitude() > kTiny) RaySegmentSides(origin, translation, a, b, r, hit);
      }
      break;
  }
  if (!std::isfinite(hit.t)) return std::nullopt;
  // Steps back from the circle's centre to the surface. A circle of radius 1 cast from (0,0) by
  // (10,0) at one of radius 1 around (5,0) has r = 2 and t = 0.3, so the centre is (3,0) and the
  // point (4,0).
  Vector2 centre = origin + translation * hit.t;
  return CastResult{hit.t, centre - hit.normal * castRadius, hit.normal};
}

}  // namespace engine::geometry
