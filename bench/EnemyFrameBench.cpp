// One battle frame of enemies: 300 walking enemies (a third of them slowed and ignited) with
// their movement, debuffs and physics bodies, the frame's physics step, and five priority-target
// queries through the detection registry; against the same 300 bodies moved and stepped
// directly on the physics world with five overlap queries that pick the nearest hit. The enemy
// frame may cost at most twice the bare physics work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "engine/util/Random.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"

namespace {

// Times one frame of a full enemy scene and one frame of bare bodies, and sets a goal on the ratio
// of the two. Both worlds take start points and speeds from the same seeded Layout, so enemy i and
// body i begin alike. Each world is built before its timing loop, and one iteration is one Frame
// call that moves, steps and queries from the five origins. Anything that falls below kBottom goes
// back to kTop, which keeps the load steady over a long run.
constexpr int kEnemies = 300;
constexpr int kQueries = 5;
constexpr float kTop = 7.5f;
constexpr float kBottom = -4.0f;
constexpr float kRange = 9.0f;
constexpr float kDt = 1.0f / 60.0f;

struct Layout {
  std::vector<engine::Vector2> start;
  std::vector<float> speed;
  Layout() {
    // The fixed seed gives the two static Layout copies, one per world constructor, equal values.
    // Each enemy draws x, y and then speed, so another draw in between would shift all later
    // values.
    engine::Random rng(4242);
    for (int i = 0; i < kEnemies; ++i) {
      start.push_back({rng.Range(-2.66f, 2.66f), rng.Range(kBottom, kTop)});
      speed.push_back(rng.Range(0.5f, 1.5f));
    }
  }
};
const engine::Vector2 kOrigins[kQueries] = {{-2.0f, -4.9f}, {-1.0f, -4.9f}, {0.0f, -4.9f}, {1.0f, -4.9f}, {2.0f, -4.9f}};

class FrameDetection : public game::DetectionManager {
 protected:
  bool CanUpdateDetection() const override { return true; }
};

// Members are destroyed in reverse order, so the engine, declared first, goes last, and the
// registry exists before the locator takes its address. The enemies vector holds plain pointers
// and deletes nothing.
struct EnemyWorld {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  pellum::MessageBrokerService broker;
  game::ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
  std::unique_ptr<pellum::TickService> tick = std::make_unique<pellum::TickService>();
  std::shared_ptr<FrameDetection> detection = std::make_shared<FrameDetection>();
  std::vector<game::BaseEnemyController*> enemies;
  size_t found = 0;

  EnemyWorld() {
    // The services are bound before detection and the enemies are initialised, so a lookup made
    // during that setup can find them.
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
    detection->SetBasePosition({0.0f, -4.34f});
    (void)detection->InitializeAsync();
    static const Layout layout;
    for (int i = 0; i < kEnemies; ++i) {
      auto row = std::make_shared<game::EnemyDataSO>();
      row->enemyID = 11001;
      // Indices 0, 25, 50 up to 275 become elites, which makes 12 of the 300.
      row->enemyType = i % 25 == 0 ? game::EEnemyType::Elite : game::EEnemyType::Normal;
      row->maxHealth = 1.0e6f;
      row->moveSpeed = layout.speed[static_cast<size_t>(i)];
      engine::GameObject* object = engine::GameObject::Create("Enemy");
      object->transform()->SetPosition(layout.start[static_cast<size_t>(i)]);
      auto* enemy = object->AddComponent<game::BaseEnemyController>();
      enemy->AddEnemyComponent<game::EnemyMovementComponent>();
      (void)enemy->InitializeAsync(row->enemyID, row);
      if (i % 3 == 0) {
        enemy->ApplyDebuff(game::EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr, 1.0e9f);
        enemy->ApplyDebuff(game::EDebuffType::Ignite, 1.0f, 1, 1.0f, nullptr, 1.0e9f);
      }
      detection->RegisterEnemy(enemy);
      enemies.push_back(enemy);
    }
    // This first frame runs in the constructor, which keeps its cost out of the timed loop.
    engine.RunFrames(1, kDt);
  }
  // The body of a destructor runs before the members are destroyed, so Cleanup and the three Clean
  // calls happen while the bound objects still exist. Clean goes in the reverse of the Bind order.
  ~EnemyWorld() {
    detection->Cleanup();
    pellum::MainInstaller::Clean<pellum::ITickService>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }
  void Frame() {
    engine.RunFrames(1, kDt);
    for (game::BaseEnemyController* enemy : enemies) {
      if (enemy->Position().y < kBottom) enemy->transform()->SetPosition({enemy->Position().x, kTop});
    }
    // The comparison adds 1 for a non-null target, so a frame adds at most 5.
    for (const engine::Vector2& origin : kOrigins) found += detection->GetPriorityTarget(kRange, false, true, origin) != nullptr;
  }
};

void BM_EnemyFrame(benchmark::State& state) {
  EnemyWorld world;
  for (auto _ : state) world.Frame();
  benchmark::DoNotOptimize(world.found);
  // This is a total over the run and not an average, so it grows with the iteration count.
  state.counters["targets"] = static_cast<double>(world.found);
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond);

// The same bodies on the physics world alone: moved, stepped and overlap-queried.
struct BodyWorld {
  engine::PhysicsWorld world;
  std::vector<engine::PhysicsBody> bodies;
  std::vector<engine::Vector2> positions;
  std::vector<float> speed;
  std::vector<engine::PhysicsShape> hits;
  size_t found = 0;

  BodyWorld() {
    static const Layout layout;
    for (int i = 0; i < kEnemies; ++i) {
      positions.push_back(layout.start[static_cast<size_t>(i)]);
      // Halving each third speed mirrors the slowed enemies: a layout speed of 1.2 at index 3
      // becomes 0.6 here.
      speed.push_back(layout.speed[static_cast<size_t>(i)] * (i % 3 == 0 ? 0.5f : 1.0f));
      auto [body, shape] = game::physics::LowLevelPhysicsHelper::CreateKinematicCircle(
          world, positions.back(), 0.44f, true, game::physics::PhysicsLayerMapping::Enemy);
      (void)shape;
      bodies.push_back(body);
    }
  }
  void Frame() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      positions[i].y -= speed[i] * kDt;
      if (positions[i].y < kBottom) positions[i].y = kTop;
      game::physics::LowLevelPhysicsHelper::SyncBodyToTransform(bodies[i], positions[i]);
    }
    world.Step();
    const engine::Vector2 base{0.0f, -4.34f};
    for (const engine::Vector2& origin : kOrigins) {
      // The circle is centred on the base for all five queries. The origin only decides which hit
      // is nearest.
      game::physics::LowLevelPhysicsHelper::OverlapCircle(world, base, kRange,
                                                          game::physics::PhysicsLayerMapping::HitEnemyFilter, hits);
      float best = 1e30f;
      bool any = false;
      for (const engine::PhysicsShape& hit : hits) {
        // Squared distances order the hits just as real distances would, without a square root.
        const float d = (hit.body().position() - origin).sqrMagnitude();
        if (d < best) {
          best = d;
          any = true;
        }
      }
      found += any;
    }
  }
};

void BM_EnemyFrame_PhysicsReference(benchmark::State& state) {
  BodyWorld world;
  for (auto _ : state) world.Frame();
  benchmark::DoNotOptimize(world.found);
}
BENCHMARK(BM_EnemyFrame_PhysicsReference)->Unit(benchmark::kMicrosecond);

// MinSpeedRatio 0.5: the reference takes at least half the enemy frame's time.
BENCH_GOAL({"enemy frame, 300 enemies + 5 priority queries (vs bare physics)", "BM_EnemyFrame",
            "BM_EnemyFrame_PhysicsReference", bench::GoalKind::MinSpeedRatio, 0.5});

}  // namespace
