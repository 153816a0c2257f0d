// One seeded battle-like physics workload of 600 steps, run on our 2D world and on Box2D 2.4:
// 150 kinematic enemy circles (r 0.44) walking down the arena, 100 bullets (r 0.1) flying up
// with one enemy overlap each per step, the four arena walls, 12 static trigger circles, and per
// step 20 rays of length 100, 20 circle casts and 10 capsule overlaps, then the step with its
// trigger events. Box2D 2.4 only makes contacts with a dynamic body, so there the bullets are
// zero-gravity dynamic sensors placed with SetTransform (enemies are kinematic sensors, also
// placed with SetTransform). Box2D is linked into this benchmark only, never into the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchGoals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Random.h"

#if VORDAN_HAS_BOX2D
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>
#endif

namespace {

using engine::PhysicsBit;
using engine::Vector2;

// Replays one precomputed workload through two physics engines and compares the time of a full
// run. The start points, speeds and query lists are drawn once from a fixed seed and shared by
// both benchmarks. A body's place is computed from its index and the step number, so positions
// don't build up inside either engine. Each iteration creates a world, fills it, plays all the
// steps and counts hits and events, and the counts are reported as counters so the two engines can
// be set side by side. The Box2D run and the goal are compiled only when VORDAN_HAS_BOX2D is set.
constexpr int kSteps = 600;
constexpr int kEnemies = 150;
constexpr int kBullets = 100;
constexpr int kTriggers = 12;
constexpr int kRays = 20;
constexpr int kCasts = 20;
constexpr int kCapsules = 10;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kEnemyRadius = 0.44f;
constexpr float kBulletRadius = 0.1f;
constexpr float kCastRadius = 0.3f;
constexpr float kCastDistance = 2.0f;
constexpr float kCapsuleRadius = 0.25f;
constexpr float kCapsuleLength = 3.0f;
constexpr float kRayLength = 100.0f;

// Category bits (Box2D 2.4 has 16).
constexpr int kWallBit = 3, kEnemyBit = 6, kRangeBit = 9, kBulletBit = 10;

struct Wall {
  Vector2 center, size;
};
// The arena's default walls: centre = position + offset, full size.
const Wall kWalls[4] = {{{0.0f, 9.273438f}, {10.0f, 4.506876f}},
                        {{0.0f, -7.335534f}, {10.0f, 4.291068f}},
                        {{6.466668f, 0.0f}, {6.09f, 20.0f}},
                        {{-6.682477f, 0.0f}, {6.664954f, 20.0f}}};

struct Workload {
  std::vector<Vector2> enemyStart, bulletStart, triggers;
  std::vector<float> enemySpeed, bulletSpeed;
  struct Query {
    Vector2 origin, direction;
  };
  // The lists are flat: query i of step s sits at s * count + i. Ray 5 of step 2 is rays[45], and
  // rays holds 12,000 entries in all.
  std::vector<Query> rays, casts, capsules;  // kSteps x count each

  Workload() {
    // One generator feeds all the lists in turn, so changing a count or the order of the loops
    // changes the values drawn after it, and with them the reported counts.
    engine::Random rng(12345);
    auto inArena = [&] { return Vector2{rng.Range(-3.3f, 3.4f), rng.Range(-5.1f, 7.0f)}; };
    // Rotating a unit vector keeps its length at 1, so the callers can multiply by a length
    // constant to get the full translation.
    auto direction = [&] { return Vector2{0.0f, 1.0f}.Rotated(rng.Range(0.0f, 360.0f)); };
    for (int i = 0; i < kEnemies; ++i) {
      enemyStart.push_back({rng.Range(-2.66f, 2.66f), rng.Range(-5.0f, 7.5f)});
      enemySpeed.push_back(rng.Range(0.5f, 1.5f));
    }
    for (int i = 0; i < kBullets; ++i) {
      bulletStart.push_back(inArena());
      bulletSpeed.push_back(rng.Range(8.0f, 12.0f));
    }
    for (int i = 0; i < kTriggers; ++i) triggers.push_back(inArena());
    for (int s = 0; s < kSteps; ++s) {
      for (int i = 0; i < kRays; ++i) rays.push_back({inArena(), direction()});
      for (int i = 0; i < kCasts; ++i) casts.push_back({inArena(), direction()});
      for (int i = 0; i < kCapsules; ++i) capsules.push_back({inArena(), direction()});
    }
  }
  // Positions at a step: enemies walk down from 7.5 to -5.2 and start over; bullets fly up
  // from -5.1 to 7.0 and start over (a teleport each time).
  static float Wrap(float y, float lo, float hi) {
    float span = hi - lo;
    // fmod keeps the sign of its first argument, so a y below lo gives a negative remainder;
    // adding span and taking fmod again brings it into the range from 0 up to span. With lo -5.2
    // and hi 7.5, a y of -6.2 gives -1.0, then 11.7, and the result is 6.5.
    return lo + std::fmod(std::fmod(y - lo, span) + span, span);
  }
  Vector2 Enemy(int i, int step) const {
    return {enemyStart[i].x, Wrap(enemyStart[i].y - enemySpeed[i] * kDt * step, -5.2f, 7.5f)};
  }
  // A bullet at speed 12 covers almost 120 units in the run, about ten times the 12.1 span, so a
  // single subtraction of the span would not be enough.
  Vector2 Bullet(int i, int step) const {
    return {bulletStart[i].x, Wrap(bulletStart[i].y + bulletSpeed[i] * kDt * step, -5.1f, 7.0f)};
  }
};

// The static is built on the first call. Both benchmarks call this before their timing loop, so
// drawing the numbers is not measured.
const Workload& TheWorkload() {
  static const Workload w;
  return w;
}

// Holds the counts of one whole run. It is reset at the start of each iteration, so Report shows
// the last run and the figures don't depend on the iteration count.
struct Tally {
  int64_t overlaps = 0, rayHits = 0, castHits = 0, capsuleHits = 0, events = 0;
  void Report(benchmark::State& state) const {
    state.counters["overlaps"] = static_cast<double>(overlaps);
    state.counters["rayHits"] = static_cast<double>(rayHits);
    state.counters["castHits"] = static_cast<double>(castHits);
    state.counters["capsuleHits"] = static_cast<double>(capsuleHits);
    state.counters["events"] = static_cast<double>(events);
  }
};

void BM_PhysicsWorkload_Own(benchmark::State& state) {
  const Workload& w = TheWorkload();
  Tally tally;
  std::vector<engine::PhysicsShape> hits;
  std::vector<engine::PhysicsCastHit> casts;
  const engine::PhysicsQueryFilter hitEnemy{engine::kPhysicsMaskAll, PhysicsBit(kEnemyBit)};
  const engine::PhysicsQueryFilter hitWallEnemy{engine::kPhysicsMaskAll, PhysicsBit(kWallBit) | PhysicsBit(kEnemyBit)};
  const engine::PhysicsQueryFilter hitWall{engine::kPhysicsMaskAll, PhysicsBit(kWallBit)};
  for (auto _ : state) {
    tally = {};
    // Building and destroying the world is part of the timed iteration, as it is in the Box2D run.
    // Both create 4 walls, 12 triggers, 150 enemies and 100 bullets, 266 bodies in all.
    engine::PhysicsWorld world;
    auto shape = [](engine::PhysicsMask categories, bool trigger) {
      engine::PhysicsShapeDefinition def;
      def.categories = categories;
      def.isTrigger = trigger;
      return def;
    };
    for (const Wall& wall : kWalls)
      world.CreateBody(engine::PhysicsBodyType::Static, wall.center)
          .CreateShape(shape(PhysicsBit(kWallBit), false), engine::BoxGeometry{wall.size, {}});
    for (Vector2 p : w.triggers)
      world.CreateBody(engine::PhysicsBodyType::Static, p)
          .CreateShape(shape(PhysicsBit(kRangeBit), true), engine::CircleGeometry{{}, 0.5f});
    std::vector<engine::PhysicsBody> enemies, bullets;
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back(world.CreateBody(engine::PhysicsBodyType::Kinematic, w.Enemy(i, 0)));
      enemies.back().CreateShape(shape(PhysicsBit(kEnemyBit), true), engine::CircleGeometry{{}, kEnemyRadius});
    }
    for (int i = 0; i < kBullets; ++i) {
      bullets.push_back(world.CreateBody(engine::PhysicsBodyType::Kinematic, w.Bullet(i, 0)));
      bullets.back().CreateShape(shape(PhysicsBit(kBulletBit), true), engine::CircleGeometry{{}, kBulletRadius});
    }
    for (int s = 0; s < kSteps; ++s) {
      // All the enemies move before the first bullet asks for overlaps, so each query is made
      // against this step's enemy positions. The Box2D loop keeps the same order.
      for (int i = 0; i < kEnemies; ++i) enemies[i].SetPosition(w.Enemy(i, s));
      for (int i = 0; i < kBullets; ++i) {
        Vector2 p = w.Bullet(i, s);
        bullets[i].SetPosition(p);
        tally.overlaps += static_cast<int64_t>(world.OverlapCircle(p, kBulletRadius, hitEnemy, hits));
      }
      for (int i = 0; i < kRays; ++i) {
        const auto& q = w.rays[s * kRays + i];
        tally.rayHits += static_cast<int64_t>(
            world.CastRay(q.origin, q.direction * kRayLength, hitWallEnemy, engine::PhysicsCastMode::Closest, casts));
      }
      for (int i = 0; i < kCasts; ++i) {
        const auto& q = w.casts[s * kCasts + i];
        tally.castHits += static_cast<int64_t>(world.CastCircle(q.origin, kCastRadius, q.direction * kCastDistance,
                                                                hitWall, engine::PhysicsCastMode::Closest, casts));
      }
      for (int i = 0; i < kCapsules; ++i) {
        const auto& q = w.capsules[s * kCapsules + i];
        tally.capsuleHits += static_cast<int64_t>(
            world.OverlapCapsule(q.origin, q.origin + q.direction * kCapsuleLength, kCapsuleRadius, hitEnemy, hits));
      }
      world.Step();
      // Begin and end events are added together, and read after each Step so that no step's events
      // are left out.
      tally.events += static_cast<int64_t>(world.triggerBeginEvents().size() + world.triggerEndEvents().size());
    }
    benchmark::DoNotOptimize(tally);
  }
  tally.Report(state);
}
BENCHMARK(BM_PhysicsWorkload_Own)->Unit(benchmark::kMillisecond);

#if VORDAN_HAS_BOX2D

// Counts starts and ends of contact alike, to match the sum of begin and end trigger events in the
// other run. The calls arrive during world.Step.
class EventCounter : public b2ContactListener {
 public:
  int64_t events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

b2Vec2 V(Vector2 v) { return {v.x, v.y}; }

// Every fixture of the hit categories whose shape overlaps the proxy (radii included).
int64_t Box2DOverlap(b2World& world, const b2DistanceProxy& proxy, const b2AABB& box, uint16_t hitBits) {
  // QueryAABB offers fixtures by their broad-phase boxes, which are larger than the shapes, so
  // each candidate of the wanted category still needs an exact distance test.
  struct Query : b2QueryCallback {
    const b2DistanceProxy* proxy;
    uint16_t bits;
    int64_t hits = 0;
    bool ReportFixture(b2Fixture* f) override {
      // Returning true asks Box2D for the next fixture; false would end the query and lose the
      // remaining hits.
      if ((f->GetFilterData().categoryBits & bits) == 0) return true;
      b2DistanceInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB = *proxy;
      in.transformA = f->GetBody()->GetTransform();
      // The proxy's points are already in world coordinates, so its transform is the identity.
      in.transformB.SetIdentity();
      // With radii included, the distance is the gap between the surfaces and is 0 on overlap. For
      // an enemy of 0.44 and a bullet of 0.1, centres 0.5 apart give 0 and count, while centres
      // 0.6 apart give 0.06 and don't.
      in.useRadii = true;
      b2SimplexCache cache;
      // b2Distance reads the cache on entry, so the count must be 0 to mark it as empty.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      if (out.distance < 10.0f * b2_epsilon) ++hits;
      return true;
    }
  } q;
  q.proxy = &proxy;
  q.bits = hitBits;
  world.QueryAABB(&q, box);
  return q.hits;
}

void BM_PhysicsWorkload_Box2D(benchmark::State& state) {
  const Workload& w = TheWorkload();
  Tally tally;
  const uint16_t enemyBits = 1u << kEnemyBit, wallBits = 1u << kWallBit;
  for (auto _ : state) {
    tally = {};
    b2World world(b2Vec2(0.0f, 0.0f));
    EventCounter counter;
    world.SetContactListener(&counter);
    // Creates a body with one fixture. CreateFixture clones the shape, so callers may pass a local
    // one or use the same shape for many bodies.
    auto make = [&](b2BodyType type, Vector2 at, const b2Shape& shape, uint16_t bits, bool sensor) {
      b2BodyDef bd;
      bd.type = type;
      bd.position = V(at);
      // The bodies are placed with SetTransform and their velocity stays zero, so Box2D would soon
      // put them to sleep. It doesn't update contacts between sleeping bodies, and events would be
      // lost.
      bd.allowSleep = false;
      bd.gravityScale = 0.0f;
      b2Body* body = world.CreateBody(&bd);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = sensor;
      fd.filter.categoryBits = bits;
      fd.filter.maskBits = 0xFFFF;
      body->CreateFixture(&fd);
      return body;
    };
    for (const Wall& wall : kWalls) {
      b2PolygonShape box;
      // SetAsBox takes half extents, while Wall stores full sizes.
      box.SetAsBox(wall.size.x * 0.5f, wall.size.y * 0.5f);
      make(b2_staticBody, wall.center, box, wallBits, false);
    }
    b2CircleShape trigger;
    trigger.m_radius = 0.5f;
    for (Vector2 p : w.triggers) make(b2_staticBody, p, trigger, 1u << kRangeBit, true);
    b2CircleShape enemyShape;
    enemyShape.m_radius = kEnemyRadius;
    b2CircleShape bulletShape;
    bulletShape.m_radius = kBulletRadius;
    std::vector<b2Body*> enemies, bullets;
    for (int i = 0; i < kEnemies; ++i) enemies.push_back(make(b2_kinematicBody, w.Enemy(i, 0), enemyShape, enemyBits, true));
    for (int i = 0; i < kBullets; ++i)
      bullets.push_back(make(b2_dynamicBody, w.Bullet(i, 0), bulletShape, 1u << kBulletBit, true));

    for (int s = 0; s < kSteps; ++s) {
      for (int i = 0; i < kEnemies; ++i) enemies[i]->SetTransform(V(w.Enemy(i, s)), 0.0f);
      for (int i = 0; i < kBullets; ++i) {
        Vector2 p = w.Bullet(i, s);
        bullets[i]->SetTransform(V(p), 0.0f);
        b2DistanceProxy proxy;
        b2Vec2 c = V(p);
        // The proxy keeps a pointer to the point and doesn't copy it, so c must stay alive until
        // the overlap call returns.
        proxy.Set(&c, 1, kBulletRadius);
        b2AABB box{{p.x - kBulletRadius, p.y - kBulletRadius}, {p.x + kBulletRadius, p.y + kBulletRadius}};
        tally.overlaps += Box2DOverlap(world, proxy, box, enemyBits);
      }
      for (int i = 0; i < kRays; ++i) {
        const auto& q = w.rays[s * kRays + i];
        struct Closest : b2RayCastCallback {
          uint16_t bits;
          bool hit = false;
          float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            // A return of -1 makes Box2D ignore this fixture and go on with the ray unchanged.
            if ((f->GetFilterData().categoryBits & bits) == 0) return -1.0f;
            hit = true;
            // Returning the fraction cuts the ray at this hit, so fixtures further away can be
            // skipped. The flag makes a ray count once, however many fixtures are reported.
            return fraction;
          }
        } cb;
        cb.bits = enemyBits | wallBits;
        world.RayCast(&cb, V(q.origin), V(q.origin + q.direction * kRayLength));
        tally.rayHits += cb.hit ? 1 : 0;
      }
      for (int i = 0; i < kCasts; ++i) {
        const auto& q = w.casts[s * kCasts + i];
        const Vector2 t = q.direction * kCastDistance, e = q.origin + t;
        struct Cast : b2QueryCallback {
          b2Vec2 origin, translation;
          uint16_t bits;
          // Hit fractions run from 0 to 1, so a start value of 2 means that nothing was hit; the
          // test after the query relies on this.
          float best = 2.0f;
          bool ReportFixture(b2Fixture* f) override {
            if ((f->GetFilterData().categoryBits & bits) == 0) return true;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&origin, 1, kCastRadius);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB.SetIdentity();
            // Only the circle moves. The wall is proxy A and stays at its body's transform, and
            // lambda is the fraction of this translation at the moment of contact.
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (b2ShapeCast(&out, &in)) {
              best = std::min(best, out.lambda);
              return true;
            }
            // Box2D reports no hit for a cast that starts overlapping; ours reports fraction 0.
            b2DistanceInput d;
            d.proxyA = in.proxyA;
            d.proxyB = in.proxyB;
            d.transformA = in.transformA;
            d.transformB = in.transformB;
            d.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput o;
            b2Distance(&o, &cache, &d);
            if (o.distance < 10.0f * b2_epsilon) best = 0.0f;
            return true;
          }
        } cb;
        cb.origin = V(q.origin);
        cb.translation = V(t);
        cb.bits = wallBits;
        // The box covers the whole sweep, padded by the radius. A cast from (0, 0) straight up
        // ends at (0, 2), so the box runs from (-0.3, -0.3) to (0.3, 2.3).
        b2AABB box{{std::min(q.origin.x, e.x) - kCastRadius, std::min(q.origin.y, e.y) - kCastRadius},
                   {std::max(q.origin.x, e.x) + kCastRadius, std::max(q.origin.y, e.y) + kCastRadius}};
        world.QueryAABB(&cb, box);
        tally.castHits += cb.best <= 1.0f ? 1 : 0;
      }
      for (int i = 0; i < kCapsules; ++i) {
        const auto& q = w.capsules[s * kCapsules + i];
        const Vector2 e = q.origin + q.direction * kCapsuleLength;
        b2Vec2 ends[2] = {V(q.origin), V(e)};
        b2DistanceProxy proxy;
        // Two points with a radius form a capsule. The ends array must outlive the proxy, which
        // only points to it.
        proxy.Set(ends, 2, kCapsuleRadius);
        b2AABB box{{std::min(q.origin.x, e.x) - kCapsuleRadius, std::min(q.origin.y, e.y) - kCapsuleRadius},
                   {std::max(q.origin.x, e.x) + kCapsuleRadius, std::max(q.origin.y, e.y) + kCapsuleRadius}};
        tally.capsuleHits += Box2DOverlap(world, proxy, box, enemyBits);
      }
      // Gravity is zero and the moving fixtures are sensors, so the solver pushes nothing and the
      // step mainly finds and updates contacts.
      world.Step(kDt, 8, 3);
    }
    tally.events = counter.events;
    benchmark::DoNotOptimize(tally);
  }
  tally.Report(state);
}
BENCHMARK(BM_PhysicsWorkload_Box2D)->Unit(benchmark::kMillisecond);

// The ratio is the Box2D time divided by ours: if our run takes 100 ms, the Box2D run has to take
// at least 200 ms to meet the goal.
BENCH_GOAL({"physics workload, 600 steps (Box2D time / ours)", "BM_PhysicsWorkload_Own", "BM_PhysicsWorkload_Box2D",
            bench::GoalKind::MinSpeedRatio, 2.0});

#endif

}  // namespace
