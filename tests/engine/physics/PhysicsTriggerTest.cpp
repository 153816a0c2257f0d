#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Names shapes for readable event logs.
struct Labels {
  std::vector<std::pair<PhysicsShape, std::string>> names;
  std::string Of(const PhysicsShape& s) const {
    for (auto& [shape, name] : names)
      if (shape == s) return name;
    return "?";
  }
};

// A kinematic body that follows the transform.
PhysicsBody Follower(PhysicsWorld& world, Transform* transform) {
  PhysicsBodyDefinition bd;
  bd.type = PhysicsBodyType::Kinematic;
  bd.followTransform = transform;
  return world.CreateBody(bd);
}

class Listener : public Component, public PhysicsTriggerCallback {
 public:
  Labels* labels = nullptr;
  std::vector<std::string>* log = nullptr;
  std::function<void(const PhysicsTriggerEvent&)> onBegin;
  void OnTriggerBegin2D(const PhysicsTriggerEvent& e) override {
    Write("begin", e);
    if (onBegin) onBegin(e);
  }
  void OnTriggerEnd2D(const PhysicsTriggerEvent& e) override { Write("end", e); }

 private:
  void Write(const char* kind, const PhysicsTriggerEvent& e) {
    log->push_back(std::string(kind) + " " + labels->Of(e.triggerShape) + "<" + labels->Of(e.visitorShape) +
                   (e.visitorShape.IsValid() ? "" : "(gone)"));
  }
};

class PhysicsTriggerTest : public support::EngineTest {
 protected:
  PhysicsWorld world;
  Labels labels;
  std::vector<std::string> log;

  Listener* MakeListener() {
    auto* l = GameObject::Create("listener")->AddComponent<Listener>();
    l->labels = &labels;
    l->log = &log;
    return l;
  }
  PhysicsShape Circle(const std::string& name, Vector2 at, float r, bool trigger, Listener* target = nullptr,
                      PhysicsBodyType type = PhysicsBodyType::Kinematic, PhysicsShapeDefinition def = {}) {
    PhysicsBody body = world.CreateBody(type, at);
    def.isTrigger = trigger;
    def.callbackTarget = target;
    PhysicsShape s = body.CreateShape(def, CircleGeometry{{0, 0}, r});
    labels.names.emplace_back(s, name);
    return s;
  }
  std::vector<std::string> Step() {
    log.clear();
    world.Step();
    return log;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(PhysicsTriggerTest, BeginAndEndOncePerPairAcrossMovesAndTeleports) {
  Listener* l = MakeListener();
  PhysicsShape t = Circle("T", {0, 0}, 1, true, l);
  PhysicsShape v = Circle("V", {5, 0}, 0.5f, false);
  EXPECT_EQ(Step(), Lines{});
  // Walk in over several steps: one begin, then stays.
  v.body().SetPosition({1.6f, 0});
  EXPECT_EQ(Step(), Lines{});
  v.body().SetPosition({1.4f, 0});
  EXPECT_EQ(Step(), Lines{"begin T<V"});
  v.body().SetPosition({0.5f, 0});
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(world.triggerStayEvents().size(), 1u);
  // Out and back in between two steps: nothing happened as far as the step can tell.
  v.body().SetPosition({9, 9});
  v.body().SetPosition({0, 0});
  EXPECT_EQ(Step(), Lines{});
  // Teleport away: one end; far away again: nothing.
  v.body().SetPosition({50, 50});
  EXPECT_EQ(Step(), Lines{"end T<V"});
  v.body().SetPosition({60, 50});
  EXPECT_EQ(Step(), Lines{});
  // Teleport straight into the middle: one begin.
  v.body().SetPosition({0.1f, 0});
  EXPECT_EQ(Step(), Lines{"begin T<V"});
  // The trigger turns its events off: the pair ends.
  t.SetTriggerEvents(false);
  EXPECT_EQ(Step(), Lines{"end T<V"});
  EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsTriggerTest, TriggerPairsIncludeTriggersStaticsAndFollowTheRules) {
  Listener* l = MakeListener();
  Circle("A", {0, 0}, 1, true, l);
  Circle("B", {1, 0}, 1, true, l);
  Circle("Wall", {-1, 0}, 0.5f, false, nullptr, PhysicsBodyType::Static);
  PhysicsShapeDefinition quiet;
  quiet.triggerEvents = false;
  Circle("Quiet", {0, 0.5f}, 0.5f, false, nullptr, PhysicsBodyType::Kinematic, quiet);
  PhysicsShapeDefinition refuses;
  refuses.contactMask = PhysicsBit(9);
  Circle("Refuses", {0, -0.5f}, 0.5f, false, nullptr, PhysicsBodyType::Kinematic, refuses);
  PhysicsShapeDefinition g;
  g.group = -2;
  Circle("G1", {0, 5}, 1, true, l, PhysicsBodyType::Kinematic, g);
  Circle("G2", {0.5f, 5}, 1, false, nullptr, PhysicsBodyType::Kinematic, g);
  g.group = 3;
  g.categories = PhysicsBit(1);
  g.contactMask = PhysicsBit(1);
  Circle("H1", {0, 10}, 1, true, l, PhysicsBodyType::Kinematic, g);
  g.categories = PhysicsBit(2);
  g.contactMask = PhysicsBit(2);
  Circle("H2", {0.5f, 10}, 1, false, nullptr, PhysicsBodyType::Kinematic, g);
  // Each trigger hears the other; the static wall is a visitor; quiet, refusing and
  // negative-group shapes are not; a positive group meets despite its masks.
  EXPECT_EQ(Step(), (Lines{"begin A<B", "begin A<Wall", "begin B<A", "begin H1<H2"}));
}

// A trigger lists pairs only with the visitor categories it takes; queries still see every shape,
// and narrowing it on a live pair ends that pair at the next step.
TEST_F(PhysicsTriggerTest, TriggerVisitorsLeaveOtherCategoriesOutOfThePairs) {
  Listener* l = MakeListener();
  PhysicsShapeDefinition shot;
  shot.categories = PhysicsBit(10);
  shot.triggerVisitors = ~PhysicsBit(10);
  PhysicsShape a = Circle("A", {0, 0}, 1, true, l, PhysicsBodyType::Kinematic, shot);
  Circle("B", {0.5f, 0}, 1, true, l, PhysicsBodyType::Kinematic, shot);
  PhysicsShapeDefinition enemy;
  enemy.categories = PhysicsBit(6);
  Circle("E", {-0.5f, 0}, 0.5f, false, nullptr, PhysicsBodyType::Kinematic, enemy);
  EXPECT_EQ(Step(), (Lines{"begin A<E", "begin B<E"}));
  std::vector<PhysicsShape> hits;
  EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f, {kPhysicsMaskAll, PhysicsBit(10)}, hits), 2u);
  EXPECT_EQ(a.triggerVisitors(), ~PhysicsBit(10));
  a.SetTriggerVisitors(kPhysicsMaskNone);
  EXPECT_EQ(Step(), (Lines{"end A<E"}));
  a.SetTriggerVisitors(kPhysicsMaskAll);
  EXPECT_EQ(Step(), (Lines{"begin A<B", "begin A<E"}));
}

TEST_F(PhysicsTriggerTest, DestroyInsideCallbacksEndsPairsOnce) {
  Listener* l = MakeListener();
  PhysicsShape t = Circle("T", {0, 0}, 1, true, l);
  PhysicsShape a = Circle("A", {0.5f, 0}, 0.2f, false);
  PhysicsShape b = Circle("B", {-0.5f, 0}, 0.2f, false);
  PhysicsShape u = Circle("U", {10, 0}, 1, true, l);
  PhysicsShape c = Circle("C", {10.5f, 0}, 0.2f, false);
  // On A's begin, destroy B's body (its own begin is still told, with B gone) and U's body (its
  // events are dropped).
  l->onBegin = [&](const PhysicsTriggerEvent& e) {
    if (e.visitorShape == a) {
      b.body().Destroy();
      u.body().Destroy();
    }
  };
  EXPECT_EQ(Step(), (Lines{"begin T<A", "begin T<B(gone)"}));
  l->onBegin = nullptr;
  EXPECT_EQ(Step(), (Lines{"end T<B(gone)"}));
  EXPECT_EQ(Step(), Lines{});
  // A visitor destroyed between steps: one end; a trigger destroyed: none.
  a.body().Destroy();
  EXPECT_EQ(Step(), (Lines{"end T<A(gone)"}));
  PhysicsShape d = Circle("D", {0.2f, 0}, 0.2f, false);
  EXPECT_EQ(Step(), (Lines{"begin T<D"}));
  t.body().Destroy();
  EXPECT_EQ(Step(), Lines{});
  EXPECT_TRUE(d.IsValid());
  EXPECT_TRUE(c.IsValid());
  EXPECT_EQ(world.ShapeCount(), 2);
}

TEST_F(PhysicsTriggerTest, EventsAreReadableWithoutCallbacksAndTheSwitchStopsDelivery) {
  Listener* l = MakeListener();
  world.SetAutoTriggerCallbacks(false);
  Circle("T", {0, 0}, 1, true, l);
  Circle("V", {0, 0}, 1, false);
  EXPECT_EQ(Step(), Lines{});
  ASSERT_EQ(world.triggerBeginEvents().size(), 1u);
  EXPECT_EQ(labels.Of(world.triggerBeginEvents()[0].visitorShape), "V");
  world.SetAutoTriggerCallbacks(true);
  EXPECT_EQ(Step(), Lines{});  // a stay: the listener does not record stays
  EXPECT_EQ(world.triggerStayEvents().size(), 1u);
  EXPECT_TRUE(world.triggerBeginEvents().empty());
}

// With pairs only for listened triggers, the same callbacks arrive as with every pair listed,
// and the lists hold only the events a callback can take.
TEST_F(PhysicsTriggerTest, PairsForListenedTriggersOnlyDeliverTheSameCallbacks) {
  auto run = [&](bool listenedOnly) {
    log.clear();
    labels.names.clear();
    PhysicsWorld crowdWorld;
    crowdWorld.SetPairsForCallbackTriggersOnly(listenedOnly);
    Listener* l = MakeListener();
    std::vector<PhysicsBody> bodies;
    auto add = [&](const std::string& name, Vector2 at, bool trigger, Listener* target) {
      PhysicsBody body = crowdWorld.CreateBody(PhysicsBodyType::Kinematic, at);
      PhysicsShapeDefinition def;
      def.isTrigger = trigger;
      def.callbackTarget = target;
      labels.names.emplace_back(body.CreateShape(def, CircleGeometry{{0, 0}, 0.6f}), name);
      bodies.push_back(body);
    };
    add("bullet", {0, 0}, true, l);
    for (int i = 0; i < 4; ++i) add("enemy" + std::to_string(i), {0.3f * static_cast<float>(i), 0}, true, nullptr);
    add("wall", {0, 0.5f}, false, nullptr);
    std::vector<size_t> listed;
    for (int frame = 0; frame < 6; ++frame) {
      bodies[0].SetPosition({0.4f * static_cast<float>(frame), 0});
      if (frame == 3) bodies[2].Destroy();
      crowdWorld.Step();
      listed.push_back(crowdWorld.triggerBeginEvents().size() + crowdWorld.triggerStayEvents().size() +
                       crowdWorld.triggerEndEvents().size());
    }
    return std::make_pair(log, listed);
  };
  const auto [everyLog, everyListed] = run(false);
  const auto [onlyLog, onlyListed] = run(true);
  EXPECT_FALSE(everyLog.empty());
  EXPECT_EQ(onlyLog, everyLog);
  for (size_t f = 0; f < everyListed.size(); ++f) EXPECT_LT(onlyListed[f], everyListed[f]) << "frame " << f;
}

// A target that hears only some visitor categories: with pairs for listened triggers only it
// gets the callbacks of a target that hears all, less those of the visitors it does not hear, and
// the lists hold none of those; with every pair listed it gets them all. The shapes keep their
// settings (the trigger still takes visitors of every category).
TEST_F(PhysicsTriggerTest, PairsForListenedTriggersOnlyLeaveOutTheVisitorsItsTargetDoesNotHear) {
  class Picky : public Listener {
   public:
    PhysicsMask HeardVisitors() const override { return ~PhysicsBit(2); }
  };
  constexpr PhysicsMask kShot = PhysicsBit(2);
  auto run = [&](bool listenedOnly, bool picky) {
    log.clear();
    labels.names.clear();
    PhysicsWorld shotWorld;
    shotWorld.SetPairsForCallbackTriggersOnly(listenedOnly);
    Listener* target = picky ? GameObject::Create("picky")->AddComponent<Picky>() : MakeListener();
    target->labels = &labels;
    target->log = &log;
    std::vector<PhysicsBody> bodies;
    std::vector<PhysicsShape> shapes;
    auto add = [&](const std::string& name, Vector2 at, PhysicsMask categories, Listener* listener) {
      PhysicsBody body = shotWorld.CreateBody(PhysicsBodyType::Kinematic, at);
      PhysicsShapeDefinition def;
      def.categories = categories;
      def.isTrigger = true;
      def.callbackTarget = listener;
      shapes.push_back(body.CreateShape(def, CircleGeometry{{0, 0}, 0.5f}));
      labels.names.emplace_back(shapes.back(), name);
      bodies.push_back(body);
    };
    add("shot", {0, 0}, kShot, target);
    add("shot2", {0.2f, 0}, kShot, nullptr);
    add("enemy", {0.6f, 0}, PhysicsBit(0), nullptr);
    add("shot3", {1.2f, 0}, kShot, nullptr);
    std::vector<size_t> listed;
    for (int frame = 0; frame < 5; ++frame) {
      bodies[0].SetPosition({0.35f * static_cast<float>(frame), 0});
      if (frame == 3) bodies[2].Destroy();
      shotWorld.Step();
      size_t withShots = 0;
      for (const auto* list : {&shotWorld.triggerBeginEvents(), &shotWorld.triggerStayEvents(), &shotWorld.triggerEndEvents()})
        for (const PhysicsTriggerEvent& e : *list) withShots += e.visitorShape.categories() == kShot ? 1 : 0;
      listed.push_back(withShots);
    }
    EXPECT_EQ(shapes[0].triggerVisitors(), kPhysicsMaskAll);
    return std::make_pair(log, listed);
  };
  const auto [allLog, allListed] = run(true, false);
  const auto [pickyLog, pickyListed] = run(true, true);
  const auto [everyLog, everyListed] = run(false, true);
  const std::vector<std::string> enemyOnly{"begin shot<enemy", "end shot<enemy(gone)"};
  EXPECT_EQ(pickyLog, enemyOnly);
  std::vector<std::string> allLessShots;
  for (const std::string& line : allLog)
    if (line.find("<shot") == std::string::npos) allLessShots.push_back(line);
  EXPECT_EQ(allLessShots, enemyOnly);
  EXPECT_GT(allLog.size(), enemyOnly.size());
  EXPECT_EQ(everyLog, allLog);
  EXPECT_EQ(pickyListed, std::vector<size_t>(5, 0));
  EXPECT_GT(allListed[0], 0u);
}

// A seeded scene of movers, teleports and destroys gives the same event log twice.
std::vector<std::string> RunScenario(uint32_t seed) {
  PhysicsWorld world;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-4, 4), step(-0.3f, 0.3f);
  std::vector<PhysicsShape> shapes;
  for (int i = 0; i < 40; ++i) {
    PhysicsBody body = world.CreateBody(PhysicsBodyType::Kinematic, {pos(rng), pos(rng)});
    PhysicsShapeDefinition def;
    def.isTrigger = i % 3 == 0;
    if (i % 5 == 0) shapes.push_back(body.CreateShape(def, BoxGeometry{{0.6f, 0.4f}, {}}));
    else if (i % 5 == 1) shapes.push_back(body.CreateShape(def, CapsuleGeometry{{-0.3f, 0}, {0.3f, 0}, 0.2f}));
    else shapes.push_back(body.CreateShape(def, CircleGeometry{{}, 0.4f}));
  }
  auto index = [&](const PhysicsShape& s) {
    for (size_t i = 0; i < shapes.size(); ++i)
      if (shapes[i] == s) return static_cast<int>(i);
    return -1;
  };
  std::vector<std::string> out;
  for (int frame = 0; frame < 200; ++frame) {
    for (auto& s : shapes) {
      PhysicsBody b = s.body();
      if (!b.IsValid()) continue;
      if (rng() % 50 == 0) b.SetPosition({pos(rng), pos(rng)});
      else b.SetPosition(b.position() + Vector2{step(rng), step(rng)});
    }
    if (frame % 37 == 36) shapes[rng() % shapes.size()].body().Destroy();
    world.Step();
    for (auto& e : world.triggerBeginEvents())
      out.push_back(std::to_string(frame) + " b " + std::to_string(index(e.triggerShape)) + " " +
                    std::to_string(index(e.visitorShape)));
    for (auto& e : world.triggerEndEvents())
      out.push_back(std::to_string(frame) + " e " + std::to_string(index(e.triggerShape)) + " " +
                    std::to_string(index(e.visitorShape)));
  }
  return out;
}

// The callback target is resolved when it is set: one named later hears the next events, one
// destroyed (or a plain object that is no callback) hears nothing, and nothing fails.
TEST_F(PhysicsTriggerTest, CallbackTargetsSetLaterOrDestroyed) {
  Listener* first = MakeListener();
  PhysicsShape zone = Circle("zone", {0, 0}, 1.0f, true);
  PhysicsShape a = Circle("a", {0.5f, 0}, 0.2f, false);
  EXPECT_EQ(Step(), Lines{});  // no target yet
  zone.SetCallbackTarget(first);
  a.body().SetPosition({5, 0});
  EXPECT_EQ(Step(), Lines{"end zone<a"});
  a.body().SetPosition({0.5f, 0});
  Object::DestroyImmediate(first->gameObject());
  EXPECT_EQ(Step(), Lines{});
  zone.SetCallbackTarget(GameObject::Create("not a listener"));
  a.body().SetPosition({5, 0});
  EXPECT_EQ(Step(), Lines{});
  Listener* second = MakeListener();
  zone.SetCallbackTarget(second);
  a.body().SetPosition({0.5f, 0});
  EXPECT_EQ(Step(), Lines{"begin zone<a"});
}

// The step's pairs against a walk over every pair: triggers and visitors of several sizes (a few
// too large for the grid) moved a little and a lot, destroyed and made again, give as begin and
// stay events exactly the overlapping pairs of a trigger and a shape of another body.
TEST(PhysicsTriggerPairsTest, PairsAreTheOverlapsOfAWalkOverEveryPair) {
  PhysicsWorld world(PhysicsWorldDefinition{0.5f, false});
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  struct Item {
    PhysicsBody body;
    PhysicsShape shape;
    float radius;
    bool trigger;
  };
  std::vector<Item> items;
  auto make = [&] {
    PhysicsShapeDefinition def;
    def.isTrigger = rng() % 3 == 0;
    const float radius = rng() % 40 == 0 ? 150.0f : uniform(0.05f, 1.5f);
    PhysicsBody body = world.CreateBody(PhysicsBodyType::Kinematic, {uniform(-6, 6), uniform(-6, 6)});
    items.push_back({body, body.CreateShape(def, CircleGeometry{{}, radius}), radius, def.isTrigger});
  };
  for (int i = 0; i < 120; ++i) make();
  for (int round = 0; round < 30; ++round) {
    for (Item& item : items) {
      const Vector2 at = item.body.position();
      item.body.SetPosition(rng() % 5 == 0 ? Vector2{uniform(-6, 6), uniform(-6, 6)}
                                           : at + Vector2{uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f)});
    }
    for (int k = 0; k < 4; ++k) {
      const size_t victim = rng() % items.size();
      items[victim].body.Destroy();
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(victim));
      make();
    }
    world.Step();
    std::vector<std::pair<PhysicsShape, PhysicsShape>> found, expected;
    for (const auto* list : {&world.triggerBeginEvents(), &world.triggerStayEvents()})
      for (const PhysicsTriggerEvent& e : *list) found.emplace_back(e.triggerShape, e.visitorShape);
    for (const Item& t : items) {
      if (!t.trigger) continue;
      for (const Item& v : items) {
        const float reach = t.radius + v.radius;
        if (&t != &v && (t.body.position() - v.body.position()).sqrMagnitude() <= reach * reach)
          expected.emplace_back(t.shape, v.shape);
      }
    }
    auto byCreation = [&](const std::pair<PhysicsShape, PhysicsShape>& a, const std::pair<PhysicsShape, PhysicsShape>& b) {
      auto place = [&](const PhysicsShape& s) {
        for (size_t i = 0; i < items.size(); ++i)
          if (items[i].shape == s) return i;
        return items.size();
      };
      return std::pair(place(a.first), place(a.second)) < std::pair(place(b.first), place(b.second));
    };
    std::sort(found.begin(), found.end(), byCreation);
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

// A body takes up or gives up following a transform after it was made; a static body never
// follows, and a body made in the slot of a destroyed follower follows nothing.
TEST_F(PhysicsTriggerTest, BodiesFollowTransformsSetLaterUntilTakenBack) {
  auto* mover = GameObject::Create("mover");
  mover->transform()->SetPosition({1, 0});
  PhysicsBody late = world.CreateBody(PhysicsBodyType::Kinematic, {0, 0});
  PhysicsBody still = world.CreateBody(PhysicsBodyType::Static, {0, 0});
  late.SetFollowTransform(mover->transform());
  still.SetFollowTransform(mover->transform());
  PhysicsBody made = Follower(world, mover->transform());
  world.Step();
  EXPECT_EQ(late.position(), (Vector2{1, 0}));
  EXPECT_EQ(made.position(), (Vector2{1, 0}));
  EXPECT_EQ(still.position(), (Vector2{0, 0}));
  late.SetFollowTransform({});
  made.Destroy();
  PhysicsBody reused = world.CreateBody(PhysicsBodyType::Kinematic, {5, 5});
  mover->transform()->SetPosition({2, 0});
  world.Step();
  EXPECT_EQ(late.position(), (Vector2{1, 0}));
  EXPECT_EQ(reused.position(), (Vector2{5, 5}));
  reused.SetFollowTransform(mover->transform());
  world.Step();
  EXPECT_EQ(reused.position(), (Vector2{2, 0}));
}

// Each runtime has its own default world, gone with it: the next runtime (which may sit where
// the last one did) gets a new world that its own frames step.
TEST(PhysicsDefaultWorldTest, EachRuntimeGetsItsOwnWorld) {
  uint32_t firstId = 0;
  {
    support::ScopedEngine runtime;
    PhysicsWorld& first = PhysicsWorld::Default();
    EXPECT_EQ(&first, &PhysicsWorld::Default());
    firstId = first.id();
  }
  EXPECT_EQ(PhysicsWorld::FromId(firstId), nullptr);
  support::ScopedEngine runtime;
  PhysicsWorld& second = PhysicsWorld::Default();
  EXPECT_NE(second.id(), firstId);
  EXPECT_EQ(&second, &PhysicsWorld::Default());
  auto* mover = GameObject::Create("mover");
  mover->transform()->SetPosition({3, 4});
  PhysicsBody body = Follower(second, mover->transform());
  runtime.RunFrame();
  EXPECT_EQ(body.position(), (Vector2{3, 4}));
}

TEST(PhysicsDeterminismTest, SameSeedSameEvents) {
  auto first = RunScenario(7);
  auto second = RunScenario(7);
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, second);
  // Every end closes an earlier begin of the same pair, and no pair begins twice without an end.
  std::map<std::string, int> open;
  for (auto& line : first) {
    auto pair = line.substr(line.find(' ', line.find(' ') + 1) + 1);
    bool begin = line.find(" b ") != std::string::npos;
    int& n = open[pair];
    EXPECT_EQ(n, begin ? 0 : 1) << line;
    n = begin ? 1 : 0;
  }
}

class FollowProbe : public Component {
 public:
  PhysicsBody body;
  std::vector<Vector2>* seen = nullptr;

 protected:
  void Update() override { seen->push_back(body.position()); }
};

TEST_F(PhysicsTriggerTest, DefaultWorldStepsInThePhysicsPhaseAndBodiesFollowTransforms) {
  PhysicsWorld& def = PhysicsWorld::Default();
  EXPECT_EQ(&def, &PhysicsWorld::Default());
  auto* mover = GameObject::Create("mover");
  mover->transform()->SetPosition({3, 0});
  PhysicsBody body = Follower(def, mover->transform());
  PhysicsShapeDefinition sd;
  sd.isTrigger = true;
  Listener* l = MakeListener();
  sd.callbackTarget = l;
  PhysicsShape s = body.CreateShape(sd, CircleGeometry{{}, 0.5f});
  labels.names.emplace_back(s, "M");
  PhysicsShape wall = def.CreateBody(PhysicsBodyType::Static, {5, 0}).CreateShape({}, BoxGeometry{{1, 10}, {}});
  labels.names.emplace_back(wall, "Wall");

  std::vector<Vector2> seen;
  auto* probe = GameObject::Create("probe")->AddComponent<FollowProbe>();
  probe->body = body;
  probe->seen = &seen;
  RunFrames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (Vector2{3, 0}));  // moved before Update
  EXPECT_TRUE(log.empty());
  mover->transform()->SetPosition({4.2f, 0});
  RunFrames(1);
  EXPECT_EQ(log, Lines{"begin M<Wall"});
  Object::DestroyImmediate(mover);
  RunFrames(1);
  EXPECT_EQ(body.position(), (Vector2{4.2f, 0}));  // a gone transform leaves the body where it was
}

}  // namespace
