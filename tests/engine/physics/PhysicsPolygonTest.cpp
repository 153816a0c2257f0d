/*
 * Checks polygon shapes in a physics world: overlap queries and casts against them, the split of
 * outlines into convex pieces, and trigger events. Two of the tests put the same triangle on a
 * kinematic body; the table of overlaps builds a new world for each row, so no row sees another's
 * shapes. Queries find a moved body at its new place without a Step, while the trigger events are
 * read after one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Shoelace sum, so the sign tells the winding: positive for counter-clockwise points, negative for
// clockwise ones. The index wraps to close the outline, and an empty list gives 0.
float Area(const std::vector<Vector2>& points) {
  float twice = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % points.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice * 0.5f;
}

// A triangle on a body at (10, 0): its corners at (10, 0), (14, 0) and (10, 3).
PhysicsShape Triangle(PhysicsWorld& world, PhysicsShapeDefinition def = {}) {
  PhysicsBody body = world.CreateBody(PhysicsBodyType::Kinematic, {10, 0});
  return body.CreateShape(def, PolygonGeometry{{{0, 3}, {4, 0}, {0, 0}}});  // wound clockwise
}

TEST(PhysicsPolygonTest, PolygonsMeetCirclesCapsulesBoxesAndCasts) {
  struct Case {
    const char* name;
    int query;  // 0 point, 1 circle, 2 capsule, 3 box (a = centre, b = size)
    Vector2 a, b;
    float r;
    bool expect;
  };
  const Case cases[] = {
      {"point inside", 0, {11, 1}, {}, 0, true},
      {"point on the slanted edge", 0, {12, 1.5f}, {}, 0, true},
      {"point beyond the slanted edge", 0, {12.1f, 1.6f}, {}, 0, false},
      {"point inside the bounds, outside the triangle", 0, {13.5f, 2.5f}, {}, 0, false},
      {"circle reaching over the slanted edge", 1, {12.294f, 1.892f}, {}, 0.5f, true},
      {"circle short of the slanted edge", 1, {12.36f, 1.98f}, {}, 0.5f, false},
      {"capsule crossing with no end inside", 2, {11, -2}, {11, 5}, 0, true},
      {"capsule passing the corner", 2, {14.5f, -2}, {14.5f, 5}, 0.4f, false},
      {"box holding the whole triangle", 3, {12, 1}, {10, 10}, 0, true},
      {"box inside the triangle", 3, {11, 1}, {0.5f, 0.5f}, 0, true},
      {"box beside the corner", 3, {14.6f, 2}, {1, 1}, 0, false},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    PhysicsShape shape = Triangle(world);
    ASSERT_TRUE(shape.IsValid());
    std::vector<PhysicsShape> hits;
    switch (c.query) {
      case 0: world.OverlapPoint(c.a, {}, hits); break;
      case 1: world.OverlapCircle(c.a, c.r, {}, hits); break;
      case 2: world.OverlapCapsule(c.a, c.b, c.r, {}, hits); break;
      case 3: world.OverlapBox(c.a, c.b, {}, hits); break;
    }
    EXPECT_EQ(hits.size(), c.expect ? 1u : 0u) << c.name;
  }

  PhysicsWorld world;
  PhysicsShape shape = Triangle(world);
  EXPECT_EQ(shape.type(), PhysicsShapeType::Polygon);
  EXPECT_EQ(shape.polygon().points.size(), 3u);
  EXPECT_GT(Area(shape.polygon().points), 0.0f);  // kept counter-clockwise
  // Moving the body moves the polygon.
  shape.body().SetPosition({20, 0});
  std::vector<PhysicsShape> hits;
  EXPECT_EQ(world.OverlapPoint({21, 1}, {}, hits), 1u);
  EXPECT_EQ(world.OverlapPoint({11, 1}, {}, hits), 0u);
  // A ray from the left meets the upright edge; one from above the slanted edge at its normal.
  std::vector<PhysicsCastHit> cast;
  // The upright edge now stands at x = 20, 2 units into a ray of length 4, hence fraction 0.5.
  ASSERT_EQ(world.CastRay({18, 1}, {4, 0}, {}, PhysicsCastMode::Closest, cast), 1u);
  EXPECT_NEAR(cast[0].fraction, 0.5f, 1e-4f);
  EXPECT_NEAR(cast[0].normal.x, -1.0f, 1e-4f);
  // The circle first touches with its centre at (22, 2.125). The hit point lies on the edge, half
  // a unit back along the normal from there, so x is 21.7 and not the centre's 22.
  ASSERT_EQ(world.CastCircle({22, 3}, 0.5f, {0, -4}, {}, PhysicsCastMode::Closest, cast), 1u);
  EXPECT_NEAR(cast[0].normal.x, 0.6f, 1e-3f);
  EXPECT_NEAR(cast[0].normal.y, 0.8f, 1e-3f);
  EXPECT_NEAR(cast[0].point.x, 22.0f - 0.5f * 0.6f, 1e-3f);
}

TEST(PhysicsPolygonTest, OutlinesSplitIntoConvexPiecesThatCoverThem) {
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
    size_t minPieces;
  };
  // The tip and nine arc points from -15 to 15 degrees make a convex outline, which still has to
  // be split because ten points exceed the limit for one polygon.
  std::vector<Vector2> fan{{0, 0}};
  for (int i = 0; i <= 8; ++i) {
    const float a = (-15.0f + 30.0f * static_cast<float>(i) / 8.0f) * 3.14159265f / 180.0f;
    fan.push_back({8.0f * std::cos(a), 8.0f * std::sin(a)});
  }
  const Case cases[] = {
      {"a fan of ten points", fan, 2},
      {"an L, clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 2},
      {"a square with a point on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1},
  };
  for (const Case& c : cases) {
    const auto pieces = geometry::SplitIntoConvexPolygons(c.outline);
    EXPECT_GE(pieces.size(), c.minPieces) << c.name;
    float covered = 0.0f;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u) << c.name;
      EXPECT_LE(piece.size(), static_cast<size_t>(geometry::kMaxPolygonVertices)) << c.name;
      // The hull drops points that are not its corners, so an equal count means that no vertex of
      // the piece lies inside its hull.
      EXPECT_EQ(geometry::ConvexHull(piece).size(), piece.size()) << c.name << ": a piece is not convex";
      covered += Area(piece);
    }
    // Piece areas are summed with their sign: a gap or a clockwise piece lowers the sum, an
    // overlap raises it. The outline's own area needs fabs because the L is wound clockwise.
    EXPECT_NEAR(covered, std::fabs(Area(c.outline)), 1e-3f) << c.name;
  }
  EXPECT_TRUE(geometry::SplitIntoConvexPolygons({{0, 0}, {1, 1}, {2, 2}}).empty());

  // The body makes one shape per piece; the L's notch stays outside.
  PhysicsWorld world;
  PhysicsBody body = world.CreateBody(PhysicsBodyType::Static, {});
  const auto shapes = body.CreatePolygonShapes({}, PolygonGeometry{cases[1].outline});
  EXPECT_EQ(shapes.size(), geometry::SplitIntoConvexPolygons(cases[1].outline).size());
  std::vector<PhysicsShape> hits;
  EXPECT_EQ(world.OverlapPoint({1.5f, 1.5f}, {}, hits), 0u);
  // At least one, not exactly one: the split is free to cut from (0, 2) to (1, 1), which runs
  // through this point and puts it on the edge of two pieces.
  EXPECT_GE(world.OverlapPoint({0.5f, 1.5f}, {}, hits), 1u);
  EXPECT_GE(world.OverlapPoint({1.5f, 0.5f}, {}, hits), 1u);
  // One shape takes a convex polygon of up to eight vertices only.
  EXPECT_FALSE(body.CreateShape({}, PolygonGeometry{fan}).IsValid());
  EXPECT_FALSE(body.CreateShape({}, PolygonGeometry{{{0, 0}, {1, 1}}}).IsValid());
}

TEST(PhysicsPolygonTest, APolygonTriggerPairsWithTheShapesThatEnterIt) {
  PhysicsWorld world;
  PhysicsShapeDefinition trigger;
  trigger.isTrigger = true;
  PhysicsShape fan = Triangle(world, trigger);
  PhysicsBody visitor = world.CreateBody(PhysicsBodyType::Kinematic, {16, 1});
  visitor.CreateShape({}, CircleGeometry{{}, 0.5f});
  world.Step();
  EXPECT_TRUE(world.triggerBeginEvents().empty());
  visitor.SetPosition({11, 1});
  world.Step();
  ASSERT_EQ(world.triggerBeginEvents().size(), 1u);
  EXPECT_EQ(world.triggerBeginEvents()[0].triggerShape, fan);
  // The centre is 1.7 from the slanted edge, more than the radius of 0.5, so the pair must end
  // although the bounds still overlap.
  visitor.SetPosition({13.5f, 2.5f});  // inside the triangle's bounds, outside the triangle
  world.Step();
  EXPECT_EQ(world.triggerEndEvents().size(), 1u);
}

}  // namespace
