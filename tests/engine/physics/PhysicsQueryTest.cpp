/*
 * Checks the physics world's overlap queries, casts, filters and handles. The table-driven tests
 * build a new world per row, place one shape through a shared helper and compare the answer with
 * hand-worked values. The randomised tests instead hold their own list of shapes in creation order
 * and compare each query with a plain distance check over that list, so both the set of hits and
 * their order must agree. Result vectors are reused between queries, which relies on each query
 * replacing the earlier contents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Names the stored shape in ShapeSpec and also the form of the query in OverlapCase, where a
// circle of radius 0 stands for a point.
enum class Kind { Circle, Capsule, Box };

// The meaning of a and b depends on kind, and all of it is relative to the body. A box takes its
// full size first and its offset second, and ignores radius; a circle ignores b.
struct ShapeSpec {
  Kind kind;
  Vector2 a, b;  // circle: centre; capsule: centres; box: size, offset
  float radius = 0.0f;
};

// Gives each shape a static body of its own at the given position, so the shape's place in the
// world is that position plus the offset in its geometry.
PhysicsShape Make(PhysicsWorld& world, const ShapeSpec& spec, Vector2 at = {}, PhysicsShapeDefinition def = {}) {
  PhysicsBody body = world.CreateBody(PhysicsBodyType::Static, at);
  switch (spec.kind) {
    case Kind::Circle: return body.CreateShape(def, CircleGeometry{spec.a, spec.radius});
    case Kind::Capsule: return body.CreateShape(def, CapsuleGeometry{spec.a, spec.b, spec.radius});
    case Kind::Box: return body.CreateShape(def, BoxGeometry{spec.a, spec.b});
  }
  // Reached only with a value outside the enum, since each Kind returns above; the default handle
  // reads as invalid.
  return {};
}

const ShapeSpec kUnitCircle{Kind::Circle, {0, 0}, {}, 1.0f};
// With its round ends it spans x -1.5..1.5 and y -0.5..0.5 around the body.
const ShapeSpec kCapsule{Kind::Capsule, {-1, 0}, {1, 0}, 0.5f};
const ShapeSpec kBox{Kind::Box, {2, 1}, {1, 0}};  // x 0..2, y -0.5..0.5

// One shape, one query and whether they meet. For a capsule query qa and qb are the end centres
// and qr the radius; a box query leaves qr unused.
struct OverlapCase {
  const char* name;
  ShapeSpec shape;
  Vector2 at;
  Kind query;  // Circle (radius 0 = point), Capsule, Box (a = centre, b = size)
  Vector2 qa, qb;
  float qr;
  bool expect;
};

TEST(PhysicsQueryTest, OverlapsOfShapePairs) {
  // Touching counts as overlapping, so many rows come in pairs just at and just past contact. The
  // box corner (2, 0.5) is 1.414 from (3, 1.5): radius 1.5 reaches it and 1.4 does not. The point
  // (1.4, 2.4) is within the capsule's bounds but 0.566 from the cap centre (1, 2), beyond its
  // radius of 0.5.
  const OverlapCase cases[] = {
      {"point on circle edge", kUnitCircle, {}, Kind::Circle, {1, 0}, {}, 0, true},
      {"point just outside circle", kUnitCircle, {}, Kind::Circle, {1.01f, 0}, {}, 0, false},
      {"touching circles", kUnitCircle, {}, Kind::Circle, {2, 0}, {}, 1, true},
      {"separate circles", kUnitCircle, {}, Kind::Circle, {2.1f, 0}, {}, 1, false},
      {"offset circle centre", {Kind::Circle, {3, 0}, {}, 1}, {}, Kind::Circle, {2.5f, 0}, {}, 0, true},
      {"flat capsule tangent to circle", kUnitCircle, {}, Kind::Capsule, {-3, 1}, {3, 1}, 0, true},
      {"degenerate capsule near", kUnitCircle, {}, Kind::Capsule, {1, 1}, {1, 1}, 0.5f, true},
      {"degenerate capsule far", kUnitCircle, {}, Kind::Capsule, {2, 2}, {2, 2}, 0.5f, false},
      {"point on capsule side", kCapsule, {0, 2}, Kind::Circle, {0, 2.5f}, {}, 0, true},
      {"point on capsule cap", kCapsule, {0, 2}, Kind::Circle, {1.5f, 2}, {}, 0, true},
      {"point beside capsule cap", kCapsule, {0, 2}, Kind::Circle, {1.4f, 2.4f}, {}, 0, false},
      {"capsules crossing", kCapsule, {0, 2}, Kind::Capsule, {0, 0}, {0, 4}, 0, true},
      {"parallel capsules apart", kCapsule, {0, 2}, Kind::Capsule, {-1, 3.1f}, {1, 3.1f}, 0.5f, false},
      {"point on box corner", kBox, {}, Kind::Circle, {2, 0.5f}, {}, 0, true},
      {"point right of box", kBox, {}, Kind::Circle, {2.01f, 0}, {}, 0, false},
      {"circle reaching box corner", kBox, {}, Kind::Circle, {3, 1.5f}, {}, 1.5f, true},
      {"circle short of box corner", kBox, {}, Kind::Circle, {3, 1.5f}, {}, 1.4f, false},
      {"capsule above box touching", kBox, {}, Kind::Capsule, {-1, 2}, {3, 2}, 1.5f, true},
      {"capsule above box apart", kBox, {}, Kind::Capsule, {-1, 2}, {3, 2}, 1.49f, false},
      {"capsule through box", kBox, {}, Kind::Capsule, {1, -3}, {1, 3}, 0, true},
      {"box touching box", kBox, {}, Kind::Box, {3, 0}, {2, 2}, 0, true},
      {"box beside box", kBox, {}, Kind::Box, {3.1f, 0}, {2, 2}, 0, false},
      {"moved body moves the shape", kBox, {10, 0}, Kind::Circle, {11, 0}, {}, 0, true},
  };
  for (const auto& c : cases) {
    PhysicsWorld world;
    PhysicsShape shape = Make(world, c.shape, c.at);
    std::vector<PhysicsShape> hits;
    switch (c.query) {
      case Kind::Circle:
        // Only circles switch to the point query at radius 0; a capsule of radius 0 still goes
        // through OverlapCapsule, as a bare segment.
        if (c.qr == 0) world.OverlapPoint(c.qa, {}, hits);
        else world.OverlapCircle(c.qa, c.qr, {}, hits);
        break;
      case Kind::Capsule: world.OverlapCapsule(c.qa, c.qb, c.qr, {}, hits); break;
      case Kind::Box: world.OverlapBox(c.qa, c.qb, {}, hits); break;
    }
    EXPECT_EQ(hits.size(), c.expect ? 1u : 0u) << c.name;
    // EXPECT_EQ lets the row go on after a wrong count, so the emptiness check keeps hits[0] from
    // being read when there is nothing in it.
    if (c.expect && !hits.empty()) {
      EXPECT_EQ(hits[0], shape) << c.name;
    }
  }
}

// The translation is the whole path, not a direction, and fraction is the share of it covered
// before contact. For a circle cast, point is where the shape is touched, not the centre of the
// moving circle; normal points away from the shape.
struct CastCase {
  const char* name;
  ShapeSpec shape;
  Vector2 origin, translation;
  float radius;  // 0 = ray
  bool hit;
  float fraction;
  Vector2 point, normal;
};

TEST(PhysicsQueryTest, CastsAgainstShapes) {
  const float d = 0.70710678f;
  // A circle cast stops when its rim touches: from x = -5 with radius 0.5 against the unit circle
  // the centre halts at -1.5, so the fraction is 3.5 / 10 = 0.35 and the point (-1, 0). Onto the
  // box corner the centre has 1.4142 to go, less 0.5, over a path of 2.8284, which gives 0.3232. A
  // cast that starts in contact reports fraction 0, its own origin as the point and no normal.
  const CastCase cases[] = {
      {"ray into circle", kUnitCircle, {-5, 0}, {10, 0}, 0, true, 0.4f, {-1, 0}, {-1, 0}},
      {"ray grazing circle", kUnitCircle, {-5, 1}, {10, 0}, 0, true, 0.5f, {0, 1}, {0, 1}},
      {"ray passing circle", kUnitCircle, {-5, 1.01f}, {10, 0}, 0, false, 0, {}, {}},
      {"ray away from circle", kUnitCircle, {5, 0}, {10, 0}, 0, false, 0, {}, {}},
      {"ray too short", kUnitCircle, {-5, 0}, {3, 0}, 0, false, 0, {}, {}},
      {"ray starting inside circle", kUnitCircle, {0.5f, 0}, {10, 0}, 0, true, 0, {0.5f, 0}, {}},
      {"circle cast into circle", kUnitCircle, {-5, 0}, {10, 0}, 0.5f, true, 0.35f, {-1, 0}, {-1, 0}},
      {"circle cast starting overlapped", kUnitCircle, {-1.2f, 0}, {10, 0}, 0.5f, true, 0, {-1.2f, 0}, {}},
      {"zero translation outside", kUnitCircle, {-5, 0}, {0, 0}, 0, false, 0, {}, {}},
      {"ray into box face", kBox, {-1, 0}, {4, 0}, 0, true, 0.25f, {0, 0}, {-1, 0}},
      {"ray down onto box", kBox, {1, 3}, {0, -4}, 0, true, 0.625f, {1, 0.5f}, {0, 1}},
      {"ray grazing box top", kBox, {-1, 0.5f}, {4, 0}, 0, true, 0.25f, {0, 0.5f}, {-1, 0}},
      {"ray above box", kBox, {-1, 0.51f}, {4, 0}, 0, false, 0, {}, {}},
      {"ray starting inside box", kBox, {1, 0}, {4, 0}, 0, true, 0, {1, 0}, {}},
      {"circle cast onto box corner", kBox, {3, 1.5f}, {-2, -2}, 0.5f, true, 0.3232233f, {2, 0.5f}, {d, d}},
      {"circle cast onto box face", kBox, {1, 3}, {0, -4}, 0.5f, true, 0.5f, {1, 0.5f}, {0, 1}},
      {"ray onto capsule side", kCapsule, {0, 3}, {0, -4}, 0, true, 0.625f, {0, 0.5f}, {0, 1}},
      {"ray along capsule axis", kCapsule, {-3, 0}, {6, 0}, 0, true, 0.25f, {-1.5f, 0}, {-1, 0}},
      {"circle cast onto capsule", kCapsule, {0, 3}, {0, -4}, 0.25f, true, 0.5625f, {0, 0.5f}, {0, 1}},
      {"ray starting inside capsule", kCapsule, {0.9f, 0.2f}, {0, 4}, 0, true, 0, {0.9f, 0.2f}, {}},
      {"ray onto degenerate capsule", {Kind::Capsule, {0, 0}, {0, 0}, 0.5f}, {-3, 0}, {6, 0}, 0, true,
       2.5f / 6.0f, {-0.5f, 0}, {-1, 0}},
  };
  for (const auto& c : cases) {
    PhysicsWorld world;
    PhysicsShape shape = Make(world, c.shape);
    std::vector<PhysicsCastHit> hits;
    if (c.radius > 0) world.CastCircle(c.origin, c.radius, c.translation, {}, PhysicsCastMode::Closest, hits);
    else world.CastRay(c.origin, c.translation, {}, PhysicsCastMode::Closest, hits);
    // ASSERT rather than EXPECT, because hits[0] is read below; a wrong count therefore ends the
    // test and skips the remaining rows.
    ASSERT_EQ(hits.size(), c.hit ? 1u : 0u) << c.name;
    if (!c.hit) continue;
    const auto& h = hits[0];
    EXPECT_EQ(h.shape, shape) << c.name;
    EXPECT_NEAR(h.fraction, c.fraction, 1e-4f) << c.name;
    EXPECT_NEAR(h.point.x, c.point.x, 1e-4f) << c.name;
    EXPECT_NEAR(h.point.y, c.point.y, 1e-4f) << c.name;
    // A start inside the shape has no surface that was struck, so the normal is expected to be
    // about zero. Comparing floats exactly is fine here, as it reads the table's literal 0 and not
    // a computed fraction.
    if (c.fraction == 0) {
      EXPECT_LT(h.normal.sqrMagnitude(), 1e-4f) << c.name;
    } else {
      EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f) << c.name;
      EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f) << c.name;
    }
  }
}

TEST(PhysicsQueryTest, LongCastsFindTheClosestOrEveryHitByFraction) {
  PhysicsWorld world;
  // Circles along the x axis far apart on the grid, one box behind them.
  PhysicsShape c1 = Make(world, {Kind::Circle, {}, {}, 0.5f}, {20, 0});
  // The shapes are made in another order than they lie along the ray (20, 5, 2, 60), so results in
  // creation order would fail the checks below.
  PhysicsShape c2 = Make(world, {Kind::Circle, {}, {}, 0.5f}, {5, 0});
  PhysicsShapeDefinition other;
  other.categories = PhysicsBit(4);
  // Raised by 0.2 but with radius 0.5, so the ray along y = 0 still crosses it. Its category is
  // what lets the second cast skip it.
  PhysicsShape c3 = Make(world, {Kind::Circle, {}, {}, 0.5f}, {2, 0.2f}, other);
  PhysicsShape wall = Make(world, {Kind::Box, {2, 40}, {}}, {60, 0});
  Make(world, {Kind::Circle, {}, {}, 0.5f}, {0, 30});  // off the ray

  std::vector<PhysicsCastHit> hits;
  world.CastRay({0, 0}, {100, 0}, {}, PhysicsCastMode::Closest, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shape, c3);

  // The second filter field limits which shape categories can be hit, and bit 0 leaves out c3. The
  // next circle starts at x = 4.5, so the fraction is 4.5 / 100 = 0.045.
  world.CastRay({0, 0}, {100, 0}, {kPhysicsMaskAll, PhysicsBit(0)}, PhysicsCastMode::Closest, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shape, c2);
  EXPECT_NEAR(hits[0].fraction, 0.045f, 1e-5f);

  world.CastRay({0, 0}, {100, 0}, {}, PhysicsCastMode::AllByFraction, hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].shape, c3);
  EXPECT_EQ(hits[1].shape, c2);
  EXPECT_EQ(hits[2].shape, c1);
  EXPECT_EQ(hits[3].shape, wall);
  EXPECT_NEAR(hits[3].fraction, 0.59f, 1e-5f);
  EXPECT_NEAR(hits[3].normal.x, -1.0f, 1e-5f);

  // The same from the other side, backwards and diagonally through the grid.
  world.CastCircle({100, 0}, 0.5f, {-100, 0}, {}, PhysicsCastMode::Closest, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shape, wall);
  EXPECT_NEAR(hits[0].point.x, 61.0f, 1e-4f);
  // Runs along y = x and misses everything: c3, the nearest, is about 1.27 from the line, and the
  // wall ends at y = 20 while the ray passes it near y = 60.
  world.CastRay({-10, -10}, {100, 100}, {}, PhysicsCastMode::AllByFraction, hits);
  EXPECT_TRUE(hits.empty());
}

TEST(PhysicsQueryTest, FiltersCompareCategoriesAndContactMasks) {
  struct Case {
    const char* name;
    PhysicsMask categories, contactMask;
    PhysicsQueryFilter filter;
    bool expect;
  };
  // A shape is found when two tests both pass: the filter's first field shares a bit with the
  // shape's contact mask, and its second field shares a bit with the shape's categories. With mask
  // bit 3, a query of bit 6 is refused and one of bit 3 accepted. A shape without categories fails
  // the second test even under the default filter.
  const Case cases[] = {
      {"all meets all", PhysicsBit(6), kPhysicsMaskAll, {}, true},
      {"hit categories match", PhysicsBit(6), kPhysicsMaskAll, {kPhysicsMaskAll, PhysicsBit(6)}, true},
      {"hit categories miss", PhysicsBit(6), kPhysicsMaskAll, {kPhysicsMaskAll, PhysicsBit(3) | PhysicsBit(7)}, false},
      {"64th bit", PhysicsBit(63), kPhysicsMaskAll, {kPhysicsMaskAll, PhysicsBit(63)}, true},
      {"contact mask refuses the query", PhysicsBit(6), PhysicsBit(3), {PhysicsBit(6), kPhysicsMaskAll}, false},
      {"contact mask accepts the query", PhysicsBit(6), PhysicsBit(3), {PhysicsBit(3), kPhysicsMaskAll}, true},
      {"no categories", kPhysicsMaskNone, kPhysicsMaskAll, {}, false},
  };
  for (const auto& c : cases) {
    PhysicsWorld world;
    PhysicsShapeDefinition def;
    def.categories = c.categories;
    def.contactMask = c.contactMask;
    Make(world, kUnitCircle, {}, def);
    std::vector<PhysicsShape> hits;
    std::vector<PhysicsCastHit> casts;
    // Both queries pass through the circle's centre, so the filter alone decides the result, and
    // overlaps and casts must agree on it.
    world.OverlapPoint({0, 0}, c.filter, hits);
    world.CastRay({-5, 0}, {10, 0}, c.filter, PhysicsCastMode::AllByFraction, casts);
    EXPECT_EQ(hits.size(), c.expect ? 1u : 0u) << c.name;
    EXPECT_EQ(casts.size(), c.expect ? 1u : 0u) << c.name;
  }
}

TEST(PhysicsQueryTest, HandlesReadInvalidOnceGone) {
  // Declared outside the block so that the handles outlive the world they came from.
  PhysicsShape orphan;
  PhysicsBody body;
  {
    PhysicsWorld world;
    EXPECT_FALSE(PhysicsBody{}.IsValid());
    EXPECT_FALSE(PhysicsShape{}.IsValid());
    body = world.CreateBody(PhysicsBodyType::Kinematic, {1, 2});
    PhysicsShape shape = body.CreateShape({}, CircleGeometry{{0, 0}, 0.5f});
    EXPECT_TRUE(body.IsValid());
    EXPECT_EQ(shape.body(), body);
    EXPECT_EQ(body.shapes().size(), 1u);
    EXPECT_TRUE(shape.Destroy());
    EXPECT_FALSE(shape.IsValid());
    // A second Destroy reports false and changes nothing else: the body stays valid.
    EXPECT_FALSE(shape.Destroy());
    EXPECT_TRUE(body.IsValid());
    orphan = body.CreateShape({}, CircleGeometry{{0, 0}, 0.5f});
    // A reused slot does not revive the old handle.
    EXPECT_FALSE(shape.IsValid());
    EXPECT_TRUE(orphan.IsValid());
    // Destroying a body takes its shapes with it, so the shape handle turns invalid without a
    // Destroy of its own.
    EXPECT_TRUE(body.Destroy());
    EXPECT_FALSE(orphan.IsValid());
    EXPECT_FALSE(body.IsValid());
    body = world.CreateBody({});
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(world.ShapeCount(), 0);
  }
  EXPECT_FALSE(body.IsValid());  // its world is gone
  body.SetPosition({3, 3});      // ignored
  // A handle whose world is gone can still be called: it reads as the zero position and creates
  // only an invalid shape.
  EXPECT_EQ(body.position(), Vector2{});
  EXPECT_EQ(body.CreateShape({}, CircleGeometry{}), PhysicsShape{});
}

// Shapes that spread out little by little make the grid grow again and again, up to its cell
// limit and past it (the farthest are kept off the grid): the grid still answers every overlap
// as the plain walk does, after each spread and after moves back across the whole field.
TEST(PhysicsQueryTest, TheGridGrowsWithSpreadingShapesUpToItsLimit) {
  PhysicsWorld world;
  // The fixed seed gives the same engine numbers on each run, so a failing step can be met again.
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  struct Item {
    PhysicsBody body;
    PhysicsShape shape;
  };
  std::vector<Item> items;
  std::vector<PhysicsShape> hits, expected;
  auto check = [&](const char* when, int step) {
    for (int q = 0; q < 12; ++q) {
      // Queries are centred near an existing shape, since a point picked anywhere in so wide and
      // sparse a field would seldom hit one.
      const Item& near = items[rng() % items.size()];
      const Vector2 center = near.body.position() + Vector2{uniform(-2, 2), uniform(-2, 2)};
      const float radius = uniform(0.0f, 3.0f);
      world.OverlapCircle(center, radius, {}, hits);
      expected.clear();
      for (const Item& item : items) {
        // Two circles meet when their centres are no farther apart than the sum of the radii, 0.75
        // being that of each shape here; <= keeps touching circles in.
        const float reach = 0.75f + radius;
        if ((item.body.position() - center).sqrMagnitude() <= reach * reach) expected.push_back(item.shape);
      }
      // Vectors compare in order, so the hits must also come in creation order. ASSERT returns
      // only from this lambda, so later steps still run after a failure.
      ASSERT_EQ(hits, expected) << when << " " << step << " query " << q;
    }
  };
  // Out along a widening front: some 330 x 230 cells in the end, past the grid's 65,536.
  for (int step = 0; step < 110; ++step) {
    // The first step has reach 0 and stacks its three circles at the origin; the last has 327,
    // with x up to 327 and y down to about -229.
    const float reach = 3.0f * static_cast<float>(step);
    for (int k = 0; k < 3; ++k) {
      PhysicsBody body = world.CreateBody(PhysicsBodyType::Kinematic, {uniform(-0.1f, 1.0f) * reach, uniform(-0.7f, 0.0f) * reach});
      items.push_back({body, body.CreateShape({}, CircleGeometry{{}, 0.75f})});
    }
    check("spread", step);
  }
  for (int round = 0; round < 5; ++round) {
    // Nothing calls Step in this test, so the grid has to follow SetPosition itself before the
    // next query.
    for (Item& item : items) item.body.SetPosition({uniform(-40, 330), uniform(-230, 10)});
    check("moved", round);
  }
}

TEST(PhysicsQueryTest, HugeAndNonFiniteShapesStayQueryable) {
  PhysicsWorld world;
  // Spans -500 to 500 on both axes, so it holds (400, -400) but stays clear of the shape at (5000,
  // 5000).
  PhysicsShape huge = Make(world, {Kind::Box, {1000, 1000}, {}});
  PhysicsShape far = Make(world, kUnitCircle, {5000, 5000});
  // A position that is not a number matches no query, which the counts of exactly one below depend
  // on, yet the handle stays valid.
  PhysicsShape broken = Make(world, kUnitCircle, {std::nanf(""), 0});
  std::vector<PhysicsShape> hits;
  world.OverlapPoint({400, -400}, {}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], huge);
  world.OverlapPoint({5000, 5000.5f}, {}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], far);
  std::vector<PhysicsCastHit> casts;
  world.CastRay({5000, 4000}, {0, 2000}, {}, PhysicsCastMode::AllByFraction, casts);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].shape, far);
  // The same holds for the query side: a cast from such an origin returns no hits instead of
  // failing.
  world.CastRay({std::nanf(""), 0}, {1, 0}, {}, PhysicsCastMode::AllByFraction, casts);
  EXPECT_TRUE(casts.empty());
  EXPECT_TRUE(broken.IsValid());
}

}  // namespace

// The grid against a walk over every shape: a crowd of circles of more distinct categories than
// the grid keeps layers for, some larger than a cell and a few too large for the grid, moved a
// little (inside their cells) and a lot, destroyed and made again, answers every overlap query as
// the plain walk does, in creation order.
TEST(PhysicsQueryTest, TheGridAnswersAsAWalkOverEveryShapeThroughMovesAndDestruction) {
  PhysicsWorld world(PhysicsWorldDefinition{0.5f});
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // Radius and categories are kept beside the handles so that the expected answer is worked out
  // without asking the world for them.
  struct Item {
    PhysicsBody body;
    PhysicsShape shape;
    float radius;
    PhysicsMask categories;
  };
  std::vector<Item> items;  // in creation order
  auto make = [&] {
    // About 3 in 100 circles get radius 200, wide enough to cover the whole field of -8..8 from
    // wherever they stand, so they belong in each answer whose filter admits them.
    const float radius = uniform(0.0f, 1.0f) < 0.03f ? 200.0f : uniform(0.05f, 1.2f);
    PhysicsShapeDefinition def;
    def.categories = PhysicsBit(static_cast<int>(rng() % 24));
    PhysicsBody body = world.CreateBody(PhysicsBodyType::Kinematic, {uniform(-8, 8), uniform(-8, 8)});
    items.push_back({body, body.CreateShape(def, CircleGeometry{{}, radius}), radius, def.categories});
  };
  for (int i = 0; i < 300; ++i) make();
  std::vector<PhysicsShape> hits;
  for (int round = 0; round < 40; ++round) {
    for (Item& item : items) {
      const Vector2 at = item.body.position();
      // About one move in four jumps anywhere in the field; the others shift by at most 0.1 on
      // each axis.
      const bool far = rng() % 4 == 0;
      item.body.SetPosition(far ? Vector2{uniform(-8, 8), uniform(-8, 8)} : at + Vector2{uniform(-0.1f, 0.1f), uniform(-0.1f, 0.1f)});
    }
    for (int k = 0; k < 10; ++k) {
      const size_t victim = rng() % items.size();
      items[victim].body.Destroy();
      // Erasing shifts the later items down and make appends, so the list stays in creation order.
      // Filling the gap with the last item would break the order that the comparison below
      // expects.
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(victim));
      make();
    }
    for (int q = 0; q < 20; ++q) {
      const Vector2 center{uniform(-9, 9), uniform(-9, 9)};
      const float radius = uniform(0.0f, 2.5f);
      PhysicsQueryFilter filter;
      // Even queries accept all categories; odd ones accept two random bits, which may be the same
      // one, so the filtered path is tried with one or two categories.
      filter.hitCategories = q % 2 == 0 ? kPhysicsMaskAll : (PhysicsBit(static_cast<int>(rng() % 24)) | PhysicsBit(static_cast<int>(rng() % 24)));
      world.OverlapCircle(center, radius, filter, hits);
      std::vector<PhysicsShape> expected;
      for (const Item& item : items) {
        const float reach = item.radius + radius;
        if ((item.categories & filter.hitCategories) != 0 && (item.body.position() - center).sqrMagnitude() <= reach * reach)
          expected.push_back(item.shape);
      }
      ASSERT_EQ(hits, expected) << "round " << round << " query " << q;
    }
  }
}
