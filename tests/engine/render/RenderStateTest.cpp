/*
 * Drives particle systems, trails, cameras, draw order, materials and shader globals through a
 * running engine and checks their state at chosen frames. Most timing tests build objects, set
 * fields, call RunFrames with a fixed step and compare counts, ages or positions worked out by
 * hand, so a change of step, rate or lifetime means working out the expected numbers again.
 * Objects are built inactive where their settings must be in place before they start. Sorting
 * layers, the time scale and shader globals are shared state, so tests that change the first two
 * put them back, and a separate test checks that the globals end with their engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Adds one helper to the engine fixture. The tests that use it lean on its defaults: at a rate of
// 10 and steps of 0.1 s, a system emits one particle a frame, and each lives 1 s unless the test
// changes that.
class RenderStateTest : public support::EngineTest {
 protected:
  // Returns a system whose object is still inactive. The caller sets the remaining fields and then
  // activates the object, which starts the system unless playOnAwake is off. A parent is given for
  // systems that family calls should reach.
  ParticleSystem* MakeSystem(const std::string& name = "fx", Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);  // configure before it plays on enable
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1.0f;
    ps->main.duration = 2.0f;
    ps->emission.rateOverTime = 10.0f;
    // A fixed seed keeps the random directions and positions the same from run to run. Tests that
    // compare seeds set their own afterwards, before activation.
    ps->SetRandomSeed(42);
    return ps;
  }
};

TEST_F(RenderStateTest, ParticlesEmitAgeAndStopAtChosenFrames) {
  ParticleSystem* ps = MakeSystem();
  // Each burst is a time within the cycle and a count: 3 particles at 0 s and 2 more at 1.5 s, on
  // top of the steady rate.
  ps->emission.bursts = {{0.0f, 3}, {1.5f, 2}};
  ps->gameObject()->SetActive(true);  // plays on enable
  EXPECT_TRUE(ps->isPlaying());
  RunFrames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 4);  // burst of 3 at time 0, one from the rate
  RunFrames(4, 0.1f);
  // At 0.5 s nothing has died yet: 3 from the burst and 5 from the rate.
  EXPECT_EQ(ps->particleCount(), 8);
  RunFrames(10, 0.1f);  // 1.5 s: the burst particles of time 0 died, rate steady at 10
  // The rate holds 10 live particles, since each lives 1 s, and the burst at 1.5 s has just added
  // 2.
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_NEAR(ps->time(), 1.5f, 1e-4f);
  RunFrames(6, 0.1f);  // wraps at 2 s: the time-0 burst fires again
  EXPECT_NEAR(ps->time(), 0.1f, 1e-4f);
  // At 2.1 s in total the count is 10 from the rate, 2 from the 1.5 s burst (0.6 s old) and 3 from
  // the repeated first burst.
  EXPECT_EQ(ps->particleCount(), 15);

  // A plain stop ends emission only. Live particles age on, so the system stays alive until the
  // last one dies: some are left after 0.5 s, none after 1.1 s, which is past the 1 s lifetime.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  RunFrames(5, 0.1f);
  EXPECT_GT(ps->particleCount(), 0);
  RunFrames(6, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  RunFrames(3, 0.1f);
  // The clearing stop drops live particles at once, with no frame run in between.
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

// Follows a parent with a start delay, a single short cycle and a particle cap, next to a child
// that keeps looping, then pauses the game to compare scaled with unscaled time.
TEST_F(RenderStateTest, DelayDurationLimitsTimeScaleAndChildren) {
  ParticleSystem* ps = MakeSystem("parent");
  ps->main.startDelay = 0.3f;
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.maxParticles = 4;
  ParticleSystem* child = MakeSystem("child", ps->transform());
  child->main.playOnAwake = false;
  ps->gameObject()->SetActive(true);
  child->gameObject()->SetActive(true);
  EXPECT_FALSE(child->isPlaying());
  // The parent already started when it was enabled, without starting the child. Clearing it here
  // lets the next Play begin both together, with the full delay ahead of the parent.
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  ps->Play();  // with children
  EXPECT_TRUE(child->isPlaying());
  RunFrames(3, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);  // still in the delay
  EXPECT_EQ(child->particleCount(), 3);
  // Now 1.8 s after Play: the parent emitted from 0.3 s to 0.8 s, where the rate alone would give
  // 5 particles but the cap holds it to 4, and the last of them has lived out its 1 s.
  RunFrames(15, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);  // 4 emitted (capped) and died after 1 s
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());   // the child still plays
  EXPECT_FALSE(ps->IsAlive(false));

  // Unscaled systems run while the game is paused; scaled ones stand still.
  child->Stop();
  // Emptying the child makes the later count exact: 5 unscaled frames of 0.1 s at a rate of 10
  // give 5 particles.
  child->Clear();
  child->main.useUnscaledTime = true;
  // Play(false) starts one system alone, so the child and the parent are started separately here.
  child->Play(false);
  ps->main.startDelay = 0.0f;
  ps->Play(false);
  clock().SetTimeScale(0.0f);
  RunFrames(5, 0.1f);
  EXPECT_EQ(child->particleCount(), 5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_NEAR(ps->time(), 0.0f, 1e-6f);
  // The time scale belongs to the clock rather than to these systems, so it goes back to normal at
  // the end.
  clock().SetTimeScale(1.0f);
}

TEST_F(RenderStateTest, FamilyCallsReachEveryDescendantOnlyOnce) {
  // root > mid > (leaf, inactive sleeper); mid holds two systems, root one: a call on mid
  // reaches mid's own two, the leaf and the inactive sleeper, never the root above it.
  ParticleSystem* root = MakeSystem("root");
  // The parent argument builds the tree. The second system on mid comes from a direct
  // AddComponent, so it has the component's own defaults rather than the helper's settings.
  ParticleSystem* mid = MakeSystem("mid", root->transform());
  auto* midSecond = mid->gameObject()->AddComponent<ParticleSystem>();
  ParticleSystem* leaf = MakeSystem("leaf", mid->transform());
  ParticleSystem* sleeper = MakeSystem("sleeper", mid->transform());
  // With playOnAwake off, activation starts nothing, so any system found playing below was started
  // by a family call. The sleeper is left inactive on purpose.
  for (ParticleSystem* ps : {root, mid, midSecond, leaf, sleeper}) ps->main.playOnAwake = false;
  for (ParticleSystem* ps : {root, mid, leaf}) ps->gameObject()->SetActive(true);

  mid->Play();
  for (ParticleSystem* ps : {mid, midSecond, leaf, sleeper}) EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(root->isPlaying());
  // Starts the root alone. It must still be playing after mid is stopped, which shows that a stop
  // does not climb to the parent.
  root->Play(false);
  RunFrames(3, 0.1f);
  EXPECT_EQ(sleeper->particleCount(), 0);  // inactive: played but not advanced
  EXPECT_EQ(leaf->particleCount(), 3);
  mid->Stop();
  EXPECT_TRUE(mid->IsAlive());  // its own particles are left
  // The systems are emptied one by one to find out whose particles keep mid alive: first its own,
  // then its sibling component's, then the leaf's. Only when the leaf is empty too does the family
  // check turn false.
  mid->Clear(false);
  midSecond->Clear(false);
  EXPECT_TRUE(mid->IsAlive());  // the leaf's are still there
  EXPECT_FALSE(mid->IsAlive(false));
  leaf->Clear(false);
  EXPECT_FALSE(mid->IsAlive());
  EXPECT_TRUE(root->isPlaying());

  root->Play();
  RunFrames(2, 0.1f);
  // Called on the root, the same stop reaches the whole tree, including the second component on
  // mid and the inactive sleeper.
  root->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  for (ParticleSystem* ps : {root, mid, midSecond, leaf, sleeper}) {
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
  }
}

// Removing dead particles must keep the rest in emission order, and each must keep its own age,
// path, size and color. With a 0.45 s lifetime and one particle a frame, five are left with ages
// of 0.4, 0.3, 0.2, 0.1 and 0 s.
TEST_F(RenderStateTest, DyingParticlesLeaveTheRestInOrderWithTheirLook) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = 0.45f;
  // The curve runs from 2 to 0 while the start size is 1, so a particle whose curve has been
  // applied can be told from one just emitted.
  ps->sizeOverLifetime = {true, 2.0f, 0.0f};
  ps->colorOverLifetime = {true, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};
  ps->shape.type = ParticleSystem::ShapeType::Point;
  ps->main.startSpeed = 5.0f;
  ps->gameObject()->SetActive(true);
  RunFrames(12, 0.1f);  // one a frame, each gone in its fifth frame
  const std::vector<Particle>& live = ps->particles();
  ASSERT_EQ(live.size(), 5u);
  for (size_t i = 0; i < live.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(live[i - 1].age, live[i].age);  // oldest first, as emitted
    }
    // The point emitter sits at the origin, so distance is speed times age: the oldest, at 0.4 s,
    // is 2 units out.
    EXPECT_NEAR(live[i].position.magnitude(), 5.0f * live[i].age, 1e-4f);  // each keeps its own path
    if (i + 1 == live.size()) break;  // emitted this frame: the start look until it ages
    const float life = live[i].age / live[i].lifetime;
    // For the oldest particle, life is 0.4 / 0.45, about 0.889, which gives a size of about 0.222
    // and an alpha of about 0.111.
    EXPECT_NEAR(live[i].size, 2.0f - 2.0f * life, 1e-5f);
    EXPECT_NEAR(live[i].color.a, 1.0f - life, 1e-5f);
  }
  EXPECT_EQ(live.back().age, 0.0f);
  EXPECT_EQ(live.back().size, 1.0f);
}

// A circle emitter's arc opens counter-clockwise from the emitter's up: a quarter arc sends
// every particle out between up and left, the full circle all round.
TEST_F(RenderStateTest, ACircleEmitterEmitsWithinItsArc) {
  for (const float arc : {90.0f, 360.0f}) {
    ParticleSystem* ps = MakeSystem();
    ps->SetRandomSeed(3);
    ps->shape.type = ParticleSystem::ShapeType::Circle;
    // With no radius, every particle starts at the center and only its direction depends on the
    // arc.
    ps->shape.radius = 0.0f;
    ps->shape.arc = arc;
    ps->main.startSpeed = 1.0f;
    ps->emission.rateOverTime = 100.0f;
    ps->gameObject()->SetActive(true);
    RunFrames(6, 0.1f);
    const auto out = ps->particles();
    ASSERT_GT(out.size(), 20u);
    int32_t outside = 0;
    // Counts velocities that point down or right, beyond a small tolerance for rounding. Up and
    // left are positive y and negative x.
    for (const auto& p : out) outside += (p.velocity.y < -1e-4f || p.velocity.x > 1e-4f) ? 1 : 0;
    if (arc < 360.0f) EXPECT_EQ(outside, 0) << "a quarter arc stays between up and left";
    else EXPECT_GT(outside, 0) << "the full circle goes all round";
    Object::DestroyImmediate(ps->gameObject());
  }
}

// The sphere shapes spread over a disc (a shell on its rim), the hemispheres over the upper half
// only, and a cone volume starts its particles inside the cone, up to its length.
TEST_F(RenderStateTest, SphereHemisphereAndConeVolumeEmitters) {
  using Shape = ParticleSystem::ShapeType;
  // What to expect of one shape. The first two flags are checked both ways: a shape not limited to
  // the upper half must put some particle below the center, and one not on the rim must put some
  // particle off it.
  struct Case {
    Shape type;
    bool upperHalfOnly, onRim, insideCone;
  };
  for (const Case c : {Case{Shape::Sphere, false, false, false}, Case{Shape::SphereShell, false, true, false},
                       Case{Shape::Hemisphere, true, false, false}, Case{Shape::HemisphereShell, true, true, false},
                       Case{Shape::ConeVolume, true, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ParticleSystem* ps = MakeSystem();
    ps->SetRandomSeed(5);
    ps->shape.type = c.type;
    // The cone volume gets no base radius, so it widens from a single tip and the angle check can
    // be made from the origin. The other shapes use the radius of 2 that the rim check measures
    // against.
    ps->shape.radius = c.insideCone ? 0.0f : 2.0f;
    ps->shape.angle = 20.0f;
    ps->shape.length = 3.0f;
    // Without speed the particles stay where they were emitted, so the positions read later are
    // the start positions.
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 200.0f;
    ps->gameObject()->SetActive(true);
    RunFrames(3, 0.1f);
    const auto out = ps->particles();
    ASSERT_GT(out.size(), 20u);
    int32_t below = 0, offRim = 0, deep = 0;
    for (const auto& p : out) {
      below += p.position.y < -1e-4f ? 1 : 0;
      offRim += std::abs(p.position.magnitude() - 2.0f) > 1e-3f ? 1 : 0;
      deep += p.position.magnitude() > 1.0f ? 1 : 0;
      if (c.insideCone) {
        EXPECT_LE(p.position.magnitude(), 3.0f + 1e-4f);
        // Taking x before y in atan2 measures the angle from straight up rather than from the
        // right, and the factor turns radians into degrees.
        EXPECT_LE(std::abs(std::atan2(p.position.x, p.position.y)) * 57.29578f, 20.0f + 1e-2f);
      }
    }
    EXPECT_EQ(below == 0, c.upperHalfOnly);
    EXPECT_EQ(offRim == 0, c.onRim);
    if (c.insideCone) {
      // A cone that emitted from its tip alone would leave every particle at distance 0, so at
      // least one beyond 1 unit shows that the length is used.
      EXPECT_GT(deep, 0) << "particles start inside the volume";
    }
    Object::DestroyImmediate(ps->gameObject());
  }
}

TEST_F(RenderStateTest, ParticlesFollowShapeSeedAndLifetimeCurves) {
  // Runs one complete system for a seed and returns a copy of its particles. The copy must be
  // taken before the object is destroyed, because the list belongs to the system.
  auto run = [&](uint32_t seed) {
    ParticleSystem* ps = MakeSystem();
    ps->SetRandomSeed(seed);
    ps->shape.type = ParticleSystem::ShapeType::Cone;
    ps->shape.angle = 10.0f;
    ps->shape.radius = 0.0f;
    ps->main.startSpeed = 2.0f;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->colorOverLifetime = {true, Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    ps->sizeOverLifetime = {true, 1.0f, 0.0f};
    // Moving the emitter off the origin shows that particle positions are in world space.
    ps->transform()->SetPosition({5, 5});
    ps->gameObject()->SetActive(true);
    RunFrames(6, 0.1f);
    auto out = ps->particles();
    Object::DestroyImmediate(ps->gameObject());
    return out;
  };
  // Two runs share a seed and must match position for position. The third uses another seed and
  // must differ.
  auto a = run(1), b = run(1), c = run(2);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    // Upward within the cone's half-angle.
    EXPECT_GT(a[i].velocity.y, 2.0f * 0.98f);
    // The limits come from the 10 degree half-angle: at speed 2, the upward part is at least 2
    // times the cosine (about 0.985) and the sideways part at most 2 times the sine (about
    // 0.1736).
    EXPECT_LE(std::abs(a[i].velocity.x), 2.0f * 0.1737f + 1e-4f);
  }
  EXPECT_NE(a[0].velocity, c[0].velocity);
  // The first particle is 0.5 s into its 1 s life.
  EXPECT_NEAR(a[0].age, 0.5f, 1e-4f);
  // Start values and curves multiply: alpha is 1 times 0.5 halfway through life, and green stays 0
  // because the red start color has none, although the curve itself is white.
  EXPECT_NEAR(a[0].color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(a[0].color.g, 0.0f, 1e-6f);
  EXPECT_NEAR(a[0].size, 0.5f, 1e-4f);
  // Speed 2 for 0.5 s puts the particle 1 unit from the emitter.
  EXPECT_NEAR((a[0].position - Vector2{5, 5}).magnitude(), 1.0f, 1e-3f);
}

TEST_F(RenderStateTest, TrailsRecordThePathAndForgetOldPoints) {
  auto* go = GameObject::Create("bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.3f;
  trail->minVertexDistance = 0.5f;
  RunFrames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
  go->transform()->SetPosition({0.2f, 0});
  RunFrames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);  // closer than the minimum distance
  for (int i = 1; i <= 3; ++i) {
    go->transform()->SetPosition({static_cast<float>(i), 0});
    RunFrames(1, 0.1f);
  }
  // The point at the origin was recorded at 0.1 s and it is now 0.5 s, so it is 0.4 s old. The
  // points at x = 1, 2 and 3 are left.
  EXPECT_EQ(trail->positionCount(), 3);  // the first point is older than 0.3 s
  EXPECT_EQ(trail->GetPosition(2), (Vector2{3, 0}));
  trail->emitting = false;
  go->transform()->SetPosition({10, 0});
  RunFrames(1, 0.1f);
  // With emitting off, the move to x = 10 adds no point and the newest one stays at x = 3.
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), (Vector2{3, 0}));
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = true;
  trail->widthMultiplier = 0.5f;
  RunFrames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);

  auto* line = GameObject::Create("laser")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 100});
  line->SetPosition(5, {9, 9});  // ignored
  EXPECT_EQ(line->GetPosition(1), (Vector2{0, 100}));
  // Reading outside the range gives a zero vector, just as writing there changes nothing.
  EXPECT_EQ(line->GetPosition(5), Vector2{});
  line->SetPositionCount(0);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderStateTest, LongTrailsKeepTheirNewestPointsAsOldOnesLeave) {
  auto* go = GameObject::Create("comet");
  auto* trail = go->AddComponent<TrailRenderer>();
  // A point recorded nine frames ago is 0.9 s old and stays; at ten frames it is 1.0 s old and
  // goes. That leaves ten points, with the limit set between two steps so that rounding cannot tip
  // it.
  trail->time = 0.95f;  // ten frames of 0.1 s
  trail->minVertexDistance = 0.0f;
  for (int frame = 1; frame <= 35; ++frame) {
    go->transform()->SetPosition({static_cast<float>(frame), 0});
    RunFrames(1, 0.1f);
    const int expected = std::min(frame, 10);
    ASSERT_EQ(trail->positionCount(), expected) << "frame " << frame;
    // Each x equals the frame it was recorded in. At frame 35 the ten points run from 26 to 35, so
    // the oldest is 35 - 10 + 1 = 26.
    EXPECT_EQ(trail->GetPosition(0), (Vector2{static_cast<float>(frame - expected + 1), 0})) << "frame " << frame;
    EXPECT_EQ(trail->GetPosition(expected - 1), (Vector2{static_cast<float>(frame), 0}));
    EXPECT_EQ(trail->GetPosition(expected), Vector2{});  // past the end
    // The whole list is read only on every seventh frame, so points also expire on frames where
    // nobody asked for it. It must still agree with the indexed reads.
    if (frame % 7 == 0) {
      const std::vector<Vector2>& points = trail->positions();
      ASSERT_EQ(points.size(), static_cast<size_t>(expected));
      EXPECT_EQ(points.front(), trail->GetPosition(0));
      EXPECT_EQ(points.back(), (Vector2{static_cast<float>(frame), 0}));
    }
  }
  trail->emitting = false;
  // The last point dates from frame 35. Nine frames later it is 0.9 s old and still there; one
  // more frame passes the limit.
  RunFrames(9, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
  EXPECT_EQ(trail->positions().front(), (Vector2{35, 0}));
  RunFrames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_TRUE(trail->positions().empty());
}

// A trail that is switched off records nothing, but its points keep aging and expire. Switched on
// again, it starts from where the object is now, without a line from the old place.
TEST_F(RenderStateTest, DisabledTrailsForgetTheirPointsAndRecordAgainOnceEnabled) {
  auto* go = GameObject::Create("bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->minVertexDistance = 0.0f;
  const auto moveAndRun = [&](float x) {
    go->transform()->SetPosition({x, 0});
    RunFrames(1, 0.1f);
  };
  for (int round = 0; round < 3; ++round) {  // as a pooled bullet: off and on again
    moveAndRun(1);
    moveAndRun(2);
    EXPECT_EQ(trail->positionCount(), 2);
    // Even rounds switch off the whole object and odd rounds only the component, as both must
    // behave alike. Both are switched on again below, whichever was used.
    if (round % 2 == 0) go->SetActive(false);
    else trail->SetEnabled(false);
    moveAndRun(3);
    EXPECT_EQ(trail->positionCount(), 2);  // nothing new, nothing old enough yet
    // The point at x = 1 is now 0.3 s old, over the 0.25 s limit, while the one at x = 2 is 0.2 s
    // old and stays.
    moveAndRun(4);
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Vector2{2, 0}));
    for (int i = 0; i < 3; ++i) moveAndRun(5);
    EXPECT_EQ(trail->positionCount(), 0);
    go->SetActive(true);
    trail->SetEnabled(true);
    moveAndRun(6);
    ASSERT_EQ(trail->positionCount(), 1) << "round " << round;
    EXPECT_EQ(trail->GetPosition(0), (Vector2{6, 0}));
    // Without this, the point at x = 6 would be only 0.2 s old at the first count of the next
    // round, which would then find 3 points instead of 2.
    trail->Clear();
  }
  // Disabled and enabled again within a frame (a bullet's visuals reset): recorded once a frame.
  trail->SetEnabled(false);
  trail->SetEnabled(true);
  moveAndRun(7);
  // The minimum distance is 0, so a second recording in the same frame would show up as a second
  // point.
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(RenderStateTest, CameraMapsWorldAndScreenAndFollowsItsShakenPosition) {
  Screen::SetResolution(1080, 1920);
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = GameObject::Create("other")->AddComponent<Camera>();
  auto* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<Camera>();
  // The size is half the visible height: 14 units fill 1920 pixels, and with the aspect of 0.5625
  // half the width is 3.9375 units.
  cam->SetOrthographicSize(7.0f);
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
  EXPECT_EQ(cam->WorldToScreenPoint({0, 0}), (Vector2{540, 960}));
  EXPECT_EQ(cam->WorldToScreenPoint({0, 7}), (Vector2{540, 1920}));
  Vector2 edge = cam->WorldToScreenPoint({-3.9375f, -7});
  EXPECT_NEAR(edge.x, 0.0f, 1e-3f);
  EXPECT_NEAR(edge.y, 0.0f, 1e-3f);
  Vector2 back = cam->ScreenToWorldPoint({270, 480});
  EXPECT_NEAR(back.x, -1.96875f, 1e-4f);
  EXPECT_NEAR(back.y, -3.5f, 1e-4f);
  // A shake moves the camera: the same world point lands lower on the screen.
  go->transform()->SetPosition({0, 0.5f});
  // Half a unit of the 14 visible ones is about 68.6 pixels, so the point lands near 891.4 instead
  // of 960.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0}).y, 960.0f - 0.5f / 14.0f * 1920.0f, 1e-3f);
  go->SetActive(false);
  // The other camera is still active but lacks the tag, so it does not step in as the main one.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(RenderStateTest, DrawOrderFollowsLayersOrdersAndGroups) {
  // The layer list is global, so it is copied here and put back at the end of the test.
  const auto saved = SortingLayer::layers();
  SortingLayer::SetLayers({"Background", "Default", "Unit", "Effect"});
  auto make = [](const std::string& name, const std::string& layer, int order, Transform* parent = nullptr) {
    auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  };
  auto* fx = make("fx", "Effect", -5);
  auto* bg = make("bg", "Background", 100);
  auto* enemyA = GameObject::Create("enemyA");
  auto* groupA = enemyA->AddComponent<SortingGroup>();
  groupA->SetSortingLayerName("Unit");
  groupA->SetSortingOrder(-3991);
  auto* bodyA = make("bodyA", "Default", 1, enemyA->transform());
  auto* shadowA = make("shadowA", "Default", 0, enemyA->transform());
  auto* enemyB = GameObject::Create("enemyB");
  auto* groupB = enemyB->AddComponent<SortingGroup>();
  groupB->SetSortingLayerName("Unit");
  groupB->SetSortingOrder(-4000);
  // Within a group the renderer's own layer only orders it against the group's other members.
  // Against the rest of the scene, bodyB counts as Unit at -4000, so it comes before enemyA's
  // parts at -3991 despite its Effect layer.
  auto* bodyB = make("bodyB", "Effect", 50, enemyB->transform());
  auto* unknown = make("unknown", "NoSuchLayer", 0);
  auto* hidden = make("hidden", "Effect", 0);
  hidden->SetEnabled(false);

  auto list = RenderSystem::Default().DrawList();
  std::vector<std::string> names;
  for (Renderer* r : list) names.push_back(r->gameObject()->name());
  // An unknown layer name sorts as Default, hence after bg and before the units. The disabled
  // renderer is missing, and fx comes last because its layer outweighs its low order.
  EXPECT_EQ(names, (std::vector<std::string>{"bg", "unknown", "bodyB", "shadowA", "bodyA", "fx"}));
  (void)fx, (void)bg, (void)bodyA, (void)shadowA, (void)bodyB, (void)unknown;
  SortingLayer::SetLayers(saved);
}

TEST_F(RenderStateTest, MaterialsPropertyBlocksAndShaderGlobals) {
  AssetSource source;
  source.path = "Materials/Stealth_Monster";
  source.bytes = R"({"shader": "Custom/Stealth", "floats": {"_Alpha": 0.35}, "colors": {"_Tint": "#FF000080"},
                    "vectors": {"_Wave": [1, 2, 3, 4]}})";
  auto asset = std::dynamic_pointer_cast<Material>(DecodeMaterialAsset(source));
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->shaderName(), "Custom/Stealth");
  EXPECT_FLOAT_EQ(asset->GetFloat("_Alpha"), 0.35f);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(asset->GetColor("_Tint").a, 128.0f / 255.0f, 1e-4f);
  EXPECT_EQ(asset->GetVector("_Wave"), (Vector4{1, 2, 3, 4}));
  // Text that does not parse gives null and an error log naming the path, rather than an empty
  // material.
  source.bytes = "{broken";
  EXPECT_EQ(DecodeMaterialAsset(source), nullptr);
  EXPECT_TRUE(HasLog(LogLevel::Error, "[Material] not a material file: Materials/Stealth_Monster"));

  auto shared = std::make_shared<Material>();
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // Asking for material() gives this renderer its own copy, so the write reaches neither the
  // shared material nor b. Reading through sharedMaterial() makes no such copy, as b shows.
  a->material()->SetFloat("_X", 2.0f);  // a's own copy from now on
  EXPECT_FALSE(shared->HasFloat("_X"));
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_NE(a->sharedMaterial(), shared);

  const int32_t unitIndex = Shader::PropertyToID("_UnitIndex");
  EXPECT_EQ(unitIndex, Shader::PropertyToID("_UnitIndex"));
  EXPECT_EQ(Shader::PropertyName(unitIndex), "_UnitIndex");
  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat(unitIndex, 3.0f);
  a->SetPropertyBlock(block);
  block.SetFloat(unitIndex, 4.0f);  // the renderer keeps its copy
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_UnitIndex"), 3.0f);
  EXPECT_FALSE(b->HasPropertyBlock());

  Shader::SetGlobalInt("_UnitCount", 2);
  Shader::SetGlobalFloatArray("_UnitRadius", {1.0f, 0.5f});
  Shader::SetGlobalVectorArray("_UnitCenter", {{1, 2, 0, 0}, {3, 4, 0, 0}});
  EXPECT_EQ(Shader::GetGlobalInt("_UnitCount"), 2);
  EXPECT_EQ(Shader::GetGlobalFloatArray("_UnitRadius"), (std::vector<float>{1.0f, 0.5f}));
  EXPECT_EQ(Shader::GetGlobalVectorArray("_UnitCenter")[1], (Vector4{3, 4, 0, 0}));
  // A global that was never set reads as an empty array.
  EXPECT_TRUE(Shader::GetGlobalFloatArray("_Nothing").empty());
}

TEST_F(RenderStateTest, MaterialsAndControllersLoadByPath) {
  support::TempDir dir;
  dir.Write("Materials/Stealth_Monster.json", R"({"shader": "Custom/Stealth", "floats": {"_Alpha": 0.5}})");
  dir.Write("Animations/Slime.json", R"({"clips": [{"name": "Idle", "length": 0.75}], "states": [{"name": "Idle", "clip": "Idle"}]})");
  dir.Write("Animations/Broken.json", R"({"states": "none"})");
  AssetDatabase db(dir.Path());
  // Assets are requested without the file extension, and the material takes its name from the last
  // part of the path.
  auto material = db.Load<Material>("Materials/Stealth_Monster");
  ASSERT_TRUE(material);
  EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(material->name(), "Stealth_Monster");
  auto controller = db.Load<AnimatorController>("Animations/Slime");
  ASSERT_TRUE(controller);
  EXPECT_FLOAT_EQ(controller->animationClips()[0].length, 0.75f);
  // The file is valid JSON, but its states are a string instead of a list, so loading gives null
  // and logs the path.
  EXPECT_EQ(db.Load<AnimatorController>("Animations/Broken"), nullptr);
  EXPECT_TRUE(HasLog(LogLevel::Error, "[AnimatorController] not a controller: Animations/Broken"));
  EXPECT_EQ(db.Load<Material>("Materials/Missing"), nullptr);
}

TEST(RenderGlobalsTest, ShaderGlobalsBelongToOneRuntime) {
  {
    // The inner scope ends the first engine before the second begins. The value 5 must not carry
    // over, and an integer global that was never set reads as 0.
    support::ScopedEngine first;
    Shader::SetGlobalInt("_UnitCount", 5);
    EXPECT_EQ(Shader::GetGlobalInt("_UnitCount"), 5);
  }
  support::ScopedEngine second;
  EXPECT_EQ(Shader::GetGlobalInt("_UnitCount"), 0);
}

}  // namespace
