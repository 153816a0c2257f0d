// The Marine's bullets: 1000 live bullets (pooled MarineProjectileController side bullets, each
// with its trigger circle, per-frame path test and hits) among 150 walking enemies (real
// BaseEnemyController objects with their movement and bodies), 1/60 s frames; a bullet that ends
// (a hit, or the edge of the arena) is fired again at once, so 1000 stay alive. The reference is
// the same engine frame with the same enemies where one component issues the bullets' 1000 circle
// overlaps (the path test's circle, on the same filter) directly on the physics layer. A third
// benchmark runs the enemies alone, so the bullets' own share can be read off both figures.
// Goal: the bullet frame costs at most 2.5 times the reference frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BattleBenchWorld.h"
#include "BenchGoals.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Random.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"

namespace {

using game::physics::LowLevelPhysicsHelper;
using game::physics::PhysicsLayerMapping;

constexpr int kBullets = 1000;
constexpr int kEnemies = 150;
constexpr int kFramesPerIteration = 30;
// Every run plays the same frames from a new world (the hits, and so the refires, change as the
// enemies spread), so the figures of two runs measure the same work.
constexpr int kIterations = 20;  // (the goal below names the runs by it)
constexpr float kSpeed = 14.0f;
constexpr float kTop = 7.5f;
constexpr float kBottom = -4.0f;

// Where a bullet starts and where it flies: from the Marine's line, up into the arena.
struct Shot {
  engine::Vector2 position;
  engine::Vector2 direction;
};
Shot NextShot(engine::Random& random) {
  const float x = random.Range(-3.0f, 3.0f);
  const float y = random.Range(-4.7f, 6.5f);
  const engine::Vector2 direction = engine::Vector2{random.Range(-0.35f, 0.35f), 1.0f}.normalized();
  return {{x, y}, direction};
}
bool Outside(engine::Vector2 p) { return p.y > 7.4f || p.y < -5.6f || p.x < -3.8f || p.x > 3.8f; }

struct World : bench::BattleBenchWorld {
  engine::Random random{1234};
  std::vector<game::BaseEnemyController*> enemies;
  game::ObjectPoolManager* pools = nullptr;

  World() {
    game::RegisterTableAssetLoaders();
    game::BattleTemplates::RegisterAll();
    engine::GameObject::Create("Walls")->AddComponent<game::physics::WallBoundaryPhysicsBody>();
    pools = Scene<game::ObjectPoolManager>("ObjectPoolManager");
    RunUntil(pools->InitializeAsync());
    Scene<game::ResourceManager>("ResourceManager");
    RunUntil(Scene<game::EffectManager>("EffectManager")->InitializeAsync());
    for (int i = 0; i < kEnemies; ++i) {
      auto row = std::make_shared<game::EnemyDataSO>();
      row->enemyID = 11001;
      row->enemyType = game::EEnemyType::Normal;
      row->maxHealth = 1.0e12f;  // they never fall: 150 keep walking
      row->moveSpeed = random.Range(0.5f, 1.5f);
      engine::GameObject* object = engine::GameObject::Create("Enemy");
      object->transform()->SetPosition({random.Range(-2.66f, 2.66f), random.Range(kBottom, kTop)});
      auto* enemy = object->AddComponent<game::BaseEnemyController>();
      enemy->AddEnemyComponent<game::EnemyMovementComponent>();
      (void)enemy->InitializeAsync(row->enemyID, row);
      enemies.push_back(enemy);
    }
    engine.RunFrame();
  }
  void WrapEnemies() {
    for (game::BaseEnemyController* enemy : enemies) {
      if (enemy->Position().y < kBottom) enemy->transform()->SetPosition({enemy->Position().x, kTop});
    }
  }
};

// Fires side bullets (their damage rolled once, as a split's) and fires again whatever ended.
struct BulletWorld : World {
  std::shared_ptr<pellum::IObjectPool<game::MarineProjectileController>> pool;
  std::vector<game::MarineProjectileController*> live;
  game::DamageResult roll;
  int64_t refired = 0;

  BulletWorld() {
    pool = pools->GetPool<game::MarineProjectileController>(
        engine::Templates::Find(game::BattleTemplates::MARINE_BULLET_PATH));
    roll.baseDamage = roll.finalDamage = 10.0f;
    for (int i = 0; i < kBullets; ++i) live.push_back(Fire());
  }
  game::MarineProjectileController* Fire() {
    game::MarineProjectileController* bullet = pool->Spawn();
    const Shot shot = NextShot(random);
    bullet->InitializeAsAuxiliaryWithDamageResult(shot.position, shot.direction, roll, kSpeed, 0, 0.2f,
                                                  game::EUnitRaceType::Human, 0);
    return bullet;
  }
  void Frame() {
    engine.RunFrame();
    WrapEnemies();
    for (auto& bullet : live) {
      if (bullet->IsActive && Outside(bullet->transform()->position())) bullet->DeactivateProjectile();
      if (!bullet->IsActive) {
        bullet = Fire();
        ++refired;
      }
    }
  }
};

// The same circles, queried by one component from plain positions.
class DirectOverlaps : public engine::Component {
 public:
  std::vector<Shot> shots;
  engine::Random* random = nullptr;
  std::vector<engine::PhysicsShape> hits;
  int64_t found = 0;

 protected:
  void Update() override {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
    const float step = kSpeed * engine::Time::deltaTime();
    for (Shot& shot : shots) {
      const engine::Vector2 previous = shot.position;
      shot.position += shot.direction * step;
      found += static_cast<int64_t>(LowLevelPhysicsHelper::OverlapCircle(
          world, (previous + shot.position) * 0.5f, step * 0.5f + 0.5f, PhysicsLayerMapping::HitEnemyFilter, hits));
      if (Outside(shot.position)) shot = NextShot(*random);
    }
  }
};

struct OverlapWorld : World {
  DirectOverlaps* overlaps = nullptr;
  explicit OverlapWorld(int count) {
    overlaps = engine::GameObject::Create("Overlaps")->AddComponent<DirectOverlaps>();
    overlaps->random = &random;
    for (int i = 0; i < count; ++i) overlaps->shots.push_back(NextShot(random));
  }
  void Frame() {
    engine.RunFrame();
    WrapEnemies();
  }
};

void BM_MarineBullets(benchmark::State& state) {
  BulletWorld world;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) world.Frame();
  }
  state.counters["refired_per_frame"] =
      static_cast<double>(world.refired) / static_cast<double>(state.iterations() * kFramesPerIteration);
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}
BENCHMARK(BM_MarineBullets)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_MarineBullets_DirectOverlapReference(benchmark::State& state) {
  OverlapWorld world(kBullets);
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) world.Frame();
  }
  benchmark::DoNotOptimize(world.overlaps->found);
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}
BENCHMARK(BM_MarineBullets_DirectOverlapReference)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_MarineBullets_EnemiesOnly(benchmark::State& state) {
  OverlapWorld world(0);
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}
BENCHMARK(BM_MarineBullets_EnemiesOnly)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// MinSpeedRatio 0.4: the direct overlaps take at least 1/2.5 of the bullets' frame.
BENCH_GOAL({"1000 Marine bullets vs 150 walking enemies (<= 2.5x direct overlaps)", "BM_MarineBullets/iterations:20",
            "BM_MarineBullets_DirectOverlapReference/iterations:20", bench::GoalKind::MinSpeedRatio, 0.4});

}  // namespace
