/*
 * Checks the battle's collision code from plain geometry up to live bodies. The sweep and mask
 * tests work on bare values and need no engine; the others run on the fixture, where the helper
 * creates bodies and shapes in the default physics world and queries or events find them again.
 * Owners travel the same way: a component given at creation is read back from a hit shape. Several
 * tests end by counting or destroying bodies, so they rely on starting with an empty world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Random.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "support/EngineFixture.h"

using engine::PhysicsBody;
using engine::PhysicsShape;
using engine::Vector2;
using game::physics::LowLevelPhysicsHelper;
using game::physics::PhysicsLayerMapping;
using Point3 = engine::Vector3;
using game::physics::ProjectileCollisionHelper;
using game::physics::WallBoundaryPhysicsBody;

namespace {

// Two unrelated component types, so an owner lookup can be asked for the right type and for a
// wrong one.
class Owner : public engine::Component {};
class OtherOwner : public engine::Component {};

class BattlePhysics : public support::EngineTest {
 protected:
  // The default world is needed here: IsInsideWall and IsInsideBase take no world argument, yet
  // must see the bodies made through this one.
  engine::PhysicsWorld& world() { return engine::PhysicsWorld::Default(); }
};

// The test measures from the target to the closest point of the segment, in all three axes. For
// the target at x = 10.4 that point is clamped to the end at 10, so the distance is 0.4 and within
// 0.5; at 10.6 it is 0.6 and misses. An offset in z counts just like one in y.
TEST(ProjectileSweep, DidPassThroughAlongAStep) {
  struct Case {
    Point3 target;
    bool hit;
  } cases[] = {
      {{5, 0.4f, 0}, true}, {{5, 0.6f, 0}, false},
      {{-0.3f, 0, 0}, true},  // the closest point is clamped to the start
      {{-0.6f, 0, 0}, false}, {{10.4f, 0, 0}, true}, {{10.6f, 0, 0}, false},
      {{5, 0, 0.4f}, true},   {{5, 0, 0.6f}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProjectileCollisionHelper::DidPassThrough({0, 0, 0}, {10, 0, 0}, c.target, 0.5f), c.hit)
        << c.target.x << "," << c.target.y << "," << c.target.z;
  // A step of length 0 is a point test at its end.
  EXPECT_FALSE(ProjectileCollisionHelper::DidPassThrough({1, 1, 0}, {1, 1, 0}, {1.6f, 1, 0}, 0.5f));
  EXPECT_TRUE(ProjectileCollisionHelper::DidPassThrough({1, 1, 0}, {1, 1, 0}, {1.4f, 1, 0}, 0.5f));
  // Plane positions convert with z = 0.
  EXPECT_TRUE(ProjectileCollisionHelper::DidPassThrough(Vector2{0, 0}, Vector2{0, 10}, Vector2{0.3f, 5}, 0.5f));
}

// A step no longer than the radius needs no sweep, since every point on it lies within the radius
// of its end. The limit is exclusive: 0.5 against 0.5 needs none, 0.51 does, and a zero step with
// a zero radius does not either.
TEST(ProjectileSweep, NeedsSweepOnlyForStepsLongerThanTheRadius) {
  EXPECT_FALSE(ProjectileCollisionHelper::NeedsSweepCheck({0, 0, 0}, {0.5f, 0, 0}, 0.5f));
  EXPECT_TRUE(ProjectileCollisionHelper::NeedsSweepCheck({0, 0, 0}, {0.51f, 0, 0}, 0.5f));
  EXPECT_FALSE(ProjectileCollisionHelper::NeedsSweepCheck({2, 2, 0}, {2, 2, 0}, 0.0f));
}

// The cases after the still target each leave a single path able to answer. With the target going
// from (5, 0.2) to (5, 3), only its previous place is near the projectile's path, 0.2 away. With
// the target crossing from x = -3 to 3, only the projectile's start is near the target's path.
TEST(ProjectileSweep, PathsCrossComparesEachPathWithTheOtherEnds) {
  // A still target is the pass-through test against its current place.
  for (float y : {0.4f, 0.6f, -0.3f})
    EXPECT_EQ(ProjectileCollisionHelper::DidPathsCross({0, 0, 0}, {10, 0, 0}, {5, y, 0}, {5, y, 0}, 0.5f),
              ProjectileCollisionHelper::DidPassThrough({0, 0, 0}, {10, 0, 0}, {5, y, 0}, 0.5f));
  // A still projectile: the target's step swept past it.
  EXPECT_TRUE(ProjectileCollisionHelper::DidPathsCross({5, 0, 0}, {5, 0, 0}, {5, -3, 0}, {5, 3, 0}, 0.5f));
  // Both moving: the target's previous place on the projectile's path counts.
  EXPECT_TRUE(ProjectileCollisionHelper::DidPathsCross({0, 0, 0}, {10, 0, 0}, {5, 0.2f, 0}, {5, 3, 0}, 0.5f));
  // The projectile's start on the target's path counts.
  EXPECT_TRUE(ProjectileCollisionHelper::DidPathsCross({0, 0, 0}, {0, 5, 0}, {-3, 0, 0}, {3, 0.1f, 0}, 0.5f));
  // Two crossing paths whose end points are all far from the other path do not count.
  EXPECT_FALSE(ProjectileCollisionHelper::DidPathsCross({-5, 0, 0}, {5, 0, 0}, {0, -5, 0}, {0, 5, 0}, 0.5f));
}

// The quick rejection of paths far apart answers as the four end-point tests do, also for paths
// that end just inside or just outside the radius of each other.
TEST(ProjectileSweep, PathsCrossAgreesWithTheEndPointTestsEverywhere) {
  // The fixed seed makes a failing index reproducible.
  engine::Random random(11);
  // The plain rule, used as the reference: the paths cross if any of the four ends lies within the
  // radius of the other path.
  auto rule = [](Point3 a0, Point3 a1, Point3 b0, Point3 b1, float r) {
    return ProjectileCollisionHelper::DidPassThrough(a0, a1, b1, r) ||
           ProjectileCollisionHelper::DidPassThrough(a0, a1, b0, r) ||
           ProjectileCollisionHelper::DidPassThrough(b0, b1, a1, r) ||
           ProjectileCollisionHelper::DidPassThrough(b0, b1, a0, r);
  };
  int crossing = 0;
  for (int i = 0; i < 20000; ++i) {
    const float r = random.Range(0.05f, 0.6f);
    const Point3 a0{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), 0};
    const Point3 a1{a0.x + random.Range(-0.5f, 0.5f), a0.y + random.Range(-0.5f, 0.5f), 0};
    Point3 b0{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), 0};
    // Every second round starts the target within one percent of the radius from the projectile's
    // end. With r = 0.5 that is 0.495 to 0.505 to its right, where a rejection that is slightly
    // too eager would give a different answer. The other rounds draw starts from a 6 by 6 square,
    // so paths far apart occur too.
    if (i % 2 == 0) b0 = {a1.x + r * random.Range(0.99f, 1.01f), a1.y, 0};  // at the edge of the radius
    const Point3 b1{b0.x + random.Range(-0.1f, 0.1f), b0.y + random.Range(-0.1f, 0.1f), 0};
    const bool expected = rule(a0, a1, b0, b1, r);
    crossing += expected ? 1 : 0;
    // Stops at the first disagreement instead of reporting up to 20000 of them.
    ASSERT_EQ(ProjectileCollisionHelper::DidPathsCross(a0, a1, b0, b1, r), expected) << i;
  }
  // Guards the comparison itself: if almost no pair crossed, a function that returned false
  // throughout would nearly pass. At least a tenth of the rounds must cross.
  EXPECT_GT(crossing, 2000);
}

// The masks are written out as bits, so a renumbered layer shows here; WallAndBase, for example,
// is 8 + 128 = 136. The two filters narrow opposite sides: HitEnemyFilter limits hitCategories and
// leaves categories open, while WallBaseFilter limits categories and leaves hitCategories open.
// Swapping the fields would filter the wrong side.
TEST(PhysicsLayerMappingTest, MasksAndFilters) {
  EXPECT_EQ(PhysicsLayerMapping::WallAndBase, (1ull << 3) | (1ull << 7));
  EXPECT_EQ(PhysicsLayerMapping::EnemyAll, (1ull << 6) | (1ull << 8));
  EXPECT_EQ(PhysicsLayerMapping::WallBaseEnemy, (1ull << 3) | (1ull << 6) | (1ull << 7));
  EXPECT_EQ(PhysicsLayerMapping::Marine, 1ull << 10);
  EXPECT_EQ(PhysicsLayerMapping::HitEnemyFilter.hitCategories, PhysicsLayerMapping::Enemy);
  EXPECT_EQ(PhysicsLayerMapping::HitEnemyFilter.categories, engine::kPhysicsMaskAll);
  EXPECT_EQ(PhysicsLayerMapping::WallBaseFilter.categories, PhysicsLayerMapping::WallAndBase);
  EXPECT_EQ(PhysicsLayerMapping::WallBaseFilter.hitCategories, engine::kPhysicsMaskAll);
}

TEST_F(BattlePhysics, CreatedShapesCarryTheCallersMaskAndOwner) {
  // Switched off first, so that finding it on again below shows that creating a shape turns it on.
  world().SetAutoTriggerCallbacks(false);
  auto* owner = engine::GameObject::Create("Enemy")->AddComponent<Owner>();
  auto [body, shape] = LowLevelPhysicsHelper::CreateStaticCircle(world(), {1, 2}, 0.5f, true,
                                                                 PhysicsLayerMapping::Enemy, owner);
  EXPECT_TRUE(world().autoTriggerCallbacks());
  EXPECT_TRUE(world().autoContactCallbacks());
  EXPECT_EQ(shape.categories(), PhysicsLayerMapping::Enemy);
  // The mask given by the caller only says what the shape is; what it may touch stays open to
  // everything.
  EXPECT_EQ(shape.contactMask(), engine::kPhysicsMaskAll);
  EXPECT_EQ(shape.group(), 0);
  EXPECT_TRUE(shape.isTrigger());
  EXPECT_EQ(body.position(), (Vector2{1, 2}));

  // The point is 0.2 from the centre of a circle of radius 0.5. The same point with the wall
  // filter finds nothing further down, so the filter decides and not the place.
  auto hits = LowLevelPhysicsHelper::OverlapPoint(world(), {1.2f, 2}, PhysicsLayerMapping::HitEnemyFilter);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(LowLevelPhysicsHelper::GetOwner<Owner>(hits[0]), owner);
  // A lookup for another component type gives null instead of a wrongly typed pointer, and so does
  // an empty shape.
  EXPECT_EQ(LowLevelPhysicsHelper::GetOwner<OtherOwner>(hits[0]), nullptr);
  EXPECT_EQ(LowLevelPhysicsHelper::GetOwner<Owner>(PhysicsShape{}), nullptr);
  EXPECT_TRUE(LowLevelPhysicsHelper::OverlapPoint(world(), {1.2f, 2}, PhysicsLayerMapping::HitWallFilter).empty());

  // The direction has length 2 and need not be normalized. The reported point lies on the circle
  // hit, at 1 - 0.5 = 0.5, and not at the centre of the moving circle, which would be at 0.4.
  auto cast = LowLevelPhysicsHelper::CastCircle(world(), {-5, 2}, 0.1f, {2, 0}, 10, PhysicsLayerMapping::HitEnemyFilter);
  ASSERT_TRUE(cast.has_value());
  EXPECT_NEAR(cast->point.x, 0.5f, 1e-4f);
  EXPECT_EQ(LowLevelPhysicsHelper::GetOwner<Owner>(cast), owner);
  // From x = -5 the near edge at 0.5 is 5.5 away, so a ray of length 4 falls short and one of
  // length 6 reaches it.
  EXPECT_FALSE(LowLevelPhysicsHelper::Raycast(world(), {-5, 2}, {1, 0}, 4, PhysicsLayerMapping::HitEnemyFilter));
  EXPECT_TRUE(LowLevelPhysicsHelper::Raycast(world(), {-5, 2}, {1, 0}, 6, PhysicsLayerMapping::HitEnemyFilter));
}

// Every kind of shape the helper makes, the heroes' shots among them, pairs with every category.
TEST_F(BattlePhysics, EveryShapeTheHelperMakesPairsWithEveryCategory) {
  struct Case {
    const char* what;
    PhysicsShape shape;
  };
  const Case cases[] = {
      {"kinematic shot", LowLevelPhysicsHelper::CreateKinematicCircle(world(), {0, 0}, 0.2f, true, PhysicsLayerMapping::Marine).second},
      {"static mine", LowLevelPhysicsHelper::CreateStaticCircle(world(), {0, 0}, 0.5f, true, PhysicsLayerMapping::Marine).second},
      {"static box", LowLevelPhysicsHelper::CreateStaticBox(world(), {0, 0}, {1, 1}, {}, PhysicsLayerMapping::Marine, true).second},
      {"solid shot body", LowLevelPhysicsHelper::CreateStaticCircle(world(), {0, 0}, 0.5f, false, PhysicsLayerMapping::Marine).second},
      {"area trigger", LowLevelPhysicsHelper::CreateStaticCircle(world(), {0, 0}, 0.5f, true, PhysicsLayerMapping::Default).second},
  };
  for (const Case& c : cases) {
    // Both masks are checked because trigger visits and contacts are masked separately. A shape
    // with either one narrowed would silently miss some category.
    EXPECT_EQ(c.shape.triggerVisitors(), engine::kPhysicsMaskAll) << c.what;
    EXPECT_EQ(c.shape.contactMask(), engine::kPhysicsMaskAll) << c.what;
  }
}

TEST_F(BattlePhysics, KinematicCircleFollowsItsTransformAndSyncs) {
  auto* go = engine::GameObject::Create("Projectile");
  go->transform()->SetPosition({3, 3});
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(
      world(), {3, 3}, 0.25f, false, PhysicsLayerMapping::EnemyProjectile, {0.5f, 0}, go->transform(), go);
  EXPECT_EQ(body.type(), engine::PhysicsBodyType::Kinematic);
  EXPECT_EQ(shape.circle().center, (Vector2{0.5f, 0}));
  // Only the transform moves here; the body has to pick up the new place during the next frame.
  go->transform()->SetPosition({-2, 0});
  RunFrame();
  EXPECT_EQ(body.position(), (Vector2{-2, 0}));
  // No frame runs in between: the sync moves the body at once.
  LowLevelPhysicsHelper::SyncBodyToTransform(body, {4, 4});
  EXPECT_EQ(body.position(), (Vector2{4, 4}));
  LowLevelPhysicsHelper::SyncBodyToTransform(PhysicsBody{}, {4, 4});  // ignored
}

// A capsule whose two centres coincide has no axis and is built as a circle at that point. Its
// radius has a floor of 0.001, so 0 becomes 0.001 and 0.5 stays.
TEST_F(BattlePhysics, DegenerateCapsulesBecomeCircles) {
  struct Case {
    float radius;
    float expected;
  } cases[] = {{0.5f, 0.5f}, {0.0f, 0.001f}};
  for (const Case& c : cases) {
    auto [body, shape] = LowLevelPhysicsHelper::CreateStaticCapsule(
        world(), {0, 0}, engine::CapsuleGeometry{{1, 1}, {1, 1}, c.radius}, PhysicsLayerMapping::Enemy, false);
    EXPECT_EQ(shape.type(), engine::PhysicsShapeType::Circle);
    EXPECT_EQ(shape.circle().center, (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(shape.circle().radius, c.expected);
    LowLevelPhysicsHelper::SafeDestroy(body, shape);
  }
  // With two distinct centres the shape remains a capsule, but the same floor raises 0.0002 to
  // 0.001.
  auto [body, shape] = LowLevelPhysicsHelper::CreateStaticCapsule(
      world(), {0, 0}, engine::CapsuleGeometry{{0, 0}, {0, 2}, 0.0002f}, PhysicsLayerMapping::Enemy, false);
  EXPECT_EQ(shape.type(), engine::PhysicsShapeType::Capsule);
  EXPECT_FLOAT_EQ(shape.capsule().radius, 0.001f);
}

TEST_F(BattlePhysics, CapsuleOverlapRejectsTinyAndNonNumberInput) {
  LowLevelPhysicsHelper::CreateStaticCircle(world(), {0, 0}, 1.0f, false, PhysicsLayerMapping::Enemy);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto& f = PhysicsLayerMapping::HitEnemyFilter;
  // The segment starts inside the circle, so an empty result means the input was rejected and not
  // that the query missed. Creation raises a tiny radius to its floor, whereas this query returns
  // nothing for it.
  EXPECT_TRUE(LowLevelPhysicsHelper::OverlapCapsule(world(), {0, 0}, {0, 3}, 0.0005f, f).empty());
  EXPECT_TRUE(LowLevelPhysicsHelper::OverlapCapsule(world(), {nan, 0}, {0, 3}, 0.5f, f).empty());
  EXPECT_TRUE(LowLevelPhysicsHelper::OverlapCapsule(world(), {0, 0}, {0, 3}, nan, f).empty());
  // The control case: a sound radius across the same circle finds it.
  EXPECT_EQ(LowLevelPhysicsHelper::OverlapCapsule(world(), {0, -3}, {0, 3}, 0.1f, f).size(), 1u);
  // Points closer than 0.01 make a circle at the start.
  EXPECT_EQ(LowLevelPhysicsHelper::OverlapCapsule(world(), {1.4f, 0}, {1.405f, 0}, 0.5f, f).size(), 1u);
  // The two points are 0.005 apart, so the query is a circle of radius 0.5 at x = 1.6. It reaches
  // down to 1.1 and misses the circle ending at 1; from 1.4 it reaches 0.9 and overlaps.
  EXPECT_TRUE(LowLevelPhysicsHelper::OverlapCapsule(world(), {1.6f, 0}, {1.605f, 0}, 0.5f, f).empty());
}

TEST_F(BattlePhysics, SafeDestroyClearsHandles) {
  auto [body, shape] = LowLevelPhysicsHelper::CreateStaticBox(world(), {1, 0}, {2, 2}, {1, 0},
                                                              PhysicsLayerMapping::Base, false);
  // For a box the offset moves the body itself, 1 + 1 = 2, unlike the kinematic circle, where it
  // becomes the shape's local centre. The box then covers x from 1 to 3 and y from -1 to 1.
  EXPECT_EQ(body.position(), (Vector2{2, 0}));
  EXPECT_TRUE(LowLevelPhysicsHelper::IsInsideBase({2.9f, 0.9f}));
  EXPECT_FALSE(LowLevelPhysicsHelper::IsInsideWall({2.9f, 0.9f}));
  // SafeDestroy clears the handle it is given, so a copy is kept to show what a second destroy
  // does with a stale one.
  PhysicsBody copy = body;
  LowLevelPhysicsHelper::SafeDestroy(body);
  EXPECT_FALSE(body.IsValid());
  EXPECT_FALSE(LowLevelPhysicsHelper::IsInsideBase({2.9f, 0.9f}));
  LowLevelPhysicsHelper::SafeDestroy(copy);  // already destroyed: nothing
  // The shape dies with its body, yet this handle was never passed in and so still differs from an
  // empty one. Only the call that takes both handles resets it.
  EXPECT_FALSE(shape.IsValid());
  EXPECT_NE(shape, PhysicsShape{});
  LowLevelPhysicsHelper::SafeDestroy(copy, shape);
  EXPECT_EQ(shape, PhysicsShape{});
  EXPECT_EQ(world().BodyCount(), 0);
}

TEST_F(BattlePhysics, TriggerOwnerIsTheVisitorsOwner) {
  auto* owner = engine::GameObject::Create("Enemy")->AddComponent<Owner>();
  auto trap = LowLevelPhysicsHelper::CreateStaticCircle(world(), {0, 0}, 1.0f, true, PhysicsLayerMapping::Default);
  auto withOwner = LowLevelPhysicsHelper::CreateStaticCircle(world(), {0.5f, 0}, 0.2f, false, PhysicsLayerMapping::Enemy, owner);
  auto without = LowLevelPhysicsHelper::CreateStaticCircle(world(), {-0.5f, 0}, 0.2f, false, PhysicsLayerMapping::Enemy);
  // Starts out non-null, so the failed lookup must also clear it and not just return false.
  Owner* found = owner;
  EXPECT_FALSE(LowLevelPhysicsHelper::TryGetOwnerFromTrigger<Owner>({trap.second, without.second}, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(LowLevelPhysicsHelper::TryGetOwnerFromTrigger<Owner>({trap.second, withOwner.second}, found));
  EXPECT_EQ(found, owner);
  OtherOwner* other = nullptr;
  // The visitor does have an owner, but of another type, which counts as none.
  EXPECT_FALSE(LowLevelPhysicsHelper::TryGetOwnerFromTrigger<OtherOwner>({trap.second, withOwner.second}, other));
  // The trigger's own body owner is not what the event reports.
  EXPECT_FALSE(LowLevelPhysicsHelper::TryGetOwnerFromTrigger<Owner>({withOwner.second, trap.second}, found));
  // An event can outlive its visitor; once the body is destroyed, the lookup fails instead of
  // returning the old owner.
  LowLevelPhysicsHelper::SafeDestroy(withOwner.first);
  EXPECT_FALSE(LowLevelPhysicsHelper::TryGetOwnerFromTrigger<Owner>({trap.second, withOwner.second}, found));
}

TEST_F(BattlePhysics, WallsFaceTheArenaAndMarkReflection) {
  auto* go = engine::GameObject::Create("Walls");
  auto* walls = go->AddComponent<WallBoundaryPhysicsBody>();
  ASSERT_EQ(walls->bodies().size(), 4u);
  // Inner faces: top 7.02, bottom -5.19, right 3.421668, left -3.35.
  struct Face {
    // Here inside means within the wall and outside means in the arena. Each pair lies about 0.01
    // to either side of a face: for the top at 7.02, y = 7.03 is wall and 7.01 is free.
    Vector2 inside, outside;
  } faces[] = {{{0, 7.03f}, {0, 7.01f}},
               {{0, -5.20f}, {0, -5.18f}},
               {{3.4317f, 0}, {3.4117f, 0}},
               {{-3.36f, 0}, {-3.34f, 0}}};
  for (const Face& f : faces) {
    EXPECT_TRUE(LowLevelPhysicsHelper::IsInsideWall(f.inside)) << f.inside.x << "," << f.inside.y;
    EXPECT_FALSE(LowLevelPhysicsHelper::IsInsideWall(f.outside)) << f.outside.x << "," << f.outside.y;
  }
  // The index follows the order of bodies(), which the checks below rely on too. The bottom wall
  // is the only one that does not reflect.
  const bool reflects[] = {true, false, true, true};  // top, bottom, right, left
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(WallBoundaryPhysicsBody::IsReflectionWall(walls->bodies()[i]), reflects[i]) << i;
    EXPECT_EQ(walls->bodies()[i].userData().owner.Get(), walls);
  }
  EXPECT_EQ(walls->bodies()[2].type(), engine::PhysicsBodyType::Kinematic);
  EXPECT_EQ(walls->bodies()[0].type(), engine::PhysicsBodyType::Static);
  // A projectile's ray upward meets the reflecting top wall.
  auto hit = LowLevelPhysicsHelper::Raycast(world(), {0, 0}, {0, 1}, 20, PhysicsLayerMapping::HitWallFilter);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 7.02f, 1e-4f);
  // Goes from the ray's hit to its shape and on to the body, so the reflection mark must be
  // readable from a query result alone.
  EXPECT_TRUE(WallBoundaryPhysicsBody::IsReflectionWall(hit->shape.body()));

  // Copied before disabling, because bodies() is emptied then. The stale handle must no longer
  // count as a reflecting wall.
  PhysicsBody top = walls->bodies()[0];
  walls->SetEnabled(false);
  EXPECT_TRUE(walls->bodies().empty());
  EXPECT_FALSE(WallBoundaryPhysicsBody::IsReflectionWall(top));
  EXPECT_FALSE(LowLevelPhysicsHelper::IsInsideWall({0, 8}));
  walls->SetEnabled(true);
  // Enabling builds the walls anew. Four bodies and not eight show that disabling really removed
  // the first set.
  EXPECT_EQ(world().BodyCount(), 4);
}

}  // namespace
