// A battle on one core: stage 2001 played headless by its real managers (the stage manager with
// the shipped tables and the standard play service, the Vordan's battle manager with its trigger
// body, the hero slots with the Marine, the enemy manager, detection, the pool service, effects,
// damage and cooldown managers) in the game scene, 1/60 s frames. Besides the stage's own waves,
// 150 real enemies (BaseEnemyController with its movement and attack components and its trigger
// body) walk down to the Vordan and come back at the top once they reach it; they never fall.
// The real Marine fires at them with cards that keep over a hundred bullets in the air (eleven
// bullets a volley, the cooldown floor, twelve pierces). Counters: fps (simulated frames per CPU
// second), enemies (mean alive per frame, the stage's included) and projectiles (mean live Marine
// bullets per frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleBenchWorld.h"
#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "engine/scene/SceneLoader.h"
#include "engine/util/Random.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/scenes/SceneManager.h"

namespace {

using game::physics::LowLevelPhysicsHelper;
using game::physics::PhysicsLayerMapping;

constexpr int kEnemies = 150;
constexpr float kEnemyTop = 7.5f;
constexpr int kFramesPerIteration = 60;
constexpr float kFrame = bench::BattleBenchWorld::kFrame;

// No synced tables: the shipped copies serve.
class ShippedTablesOnly : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

struct BattleWorld : bench::BattleBenchWorld {
  ShippedTablesOnly store;
  engine::Random random{7};
  game::StandardStagePlayService service;
  engine::CancellationTokenSource stop;
  engine::Task<> play;
  std::vector<game::BaseEnemyController*> enemies;
  game::UnitSpawnManager* slots = nullptr;
  game::BaseSystemManager* vordan = nullptr;
  std::shared_ptr<game::DetectionManager> detection;

  BattleWorld() {
    engine::SceneLoader::Get().RegisterScene(game::SceneManager::GAME_SCENE, [](engine::Scene&) {});
    engine::SceneLoader::Get().LoadScene(game::SceneManager::GAME_SCENE);
    game::RegisterTableAssetLoaders();
    engine::GameObject::Create("Walls")->AddComponent<game::physics::WallBoundaryPhysicsBody>();
    Scene<game::ObjectPoolManager>("ObjectPoolManager");
    Scene<game::ResourceManager>("ResourceManager");
    Scene<game::EffectManager>("EffectManager");
    auto* stages = Scene<game::StageManager>("StageManager");
    stages->SetTableSources(&store, &engine::AssetDatabase::Default());
    Plain<game::ChipEffectManager>();  // no chips, as a new player has: the formulas read it each hit
    Plain<game::CooldownAccelerationManager>();
    Scene<game::DamageCalculationManager>("DamageCalculationManager");
    auto statistics = Plain<game::GameStatisticsManager>();
    vordan = Scene<game::BaseSystemManager>("BaseSystemManager");
    detection = Plain<game::DetectionManager>();
    auto* enemyManager = Scene<game::EnemyManager>("EnemyManager");
    enemyManager->SetBalanceDataManager(&store);  // the waves read the same shipped tables
    slots = Scene<game::UnitSpawnManager>("UnitSpawnManager");
    for (game::IBaseManager* manager : registry.GetRegistered()) RunUntil(manager->InitializeAsync());
    (void)statistics;

    for (int i = 0; i < kEnemies; ++i) {
      auto row = std::make_shared<game::EnemyDataSO>();
      row->enemyID = 11001;
      row->enemyType = game::EEnemyType::Normal;
      row->maxHealth = 1.0e12f;
      row->attackDamage = 0.0f;  // the Vordan stands through the whole run
      row->attackRange = 0.5f;
      row->attackDelay = 1.0f;
      row->moveSpeed = random.Range(0.6f, 1.4f);
      row->attackType = game::EEnemyAttackType::Melee;
      engine::GameObject* go = engine::GameObject::Create("Enemy");
      go->transform()->SetPosition({random.Range(-2.66f, 2.66f), random.Range(-3.0f, kEnemyTop)});
      auto* enemy = go->AddComponent<game::BaseEnemyController>();
      enemy->AddEnemyComponent<game::EnemyMovementComponent>();
      enemy->AddEnemyComponent<game::EnemyAttackComponent>();
      RunUntil(enemy->InitializeAsync(row->enemyID, row));
      detection->RegisterEnemy(enemy);
      enemies.push_back(enemy);
    }
    if (game::MarineController* marine = slots->CenterMarine()) {
      marine->ModifyProjectileCount(10);
      marine->ModifyAttackSpeed(0.95f);
      marine->ModifyPenetration(12);
    }
    service.Initialize(stages);
    engine::Task<std::shared_ptr<game::StageDataSO>> stage = stages->GetStageDataAsync(2001);
    for (int i = 0; i < 60 && !stage.IsCompleted(); ++i) engine.RunFrame();
    play = service.StartStageAsync(stage.GetResult(), stop.Token());
    play.Forget();
  }
  ~BattleWorld() { stop.Cancel(); }
  // The enemies that reached the Vordan (they stop there to attack) walk again from the top.
  void WrapEnemies() {
    for (game::BaseEnemyController* enemy : enemies) {
      const engine::Vector2 at = enemy->Position();
      if (at.y < vordan->GetVordanTopY(at.x) + 0.6f) enemy->transform()->SetPosition({at.x, kEnemyTop});
    }
  }
  static int AliveEnemies() {
    int alive = 0;
    for (auto* enemy : engine::Object::FindObjectsOfType<game::BaseEnemyController>()) alive += enemy->IsAlive();
    return alive;
  }
  static int LiveBullets() {
    int live = 0;
    for (auto* bullet : engine::Object::FindObjectsOfType<game::MarineProjectileController>()) live += bullet->IsActive;
    return live;
  }
};

void BM_BattleSimulation(benchmark::State& state) {
  BattleWorld world;
  if (world.vordan->CurrentBase() == nullptr || world.slots->CenterMarine() == nullptr) {
    state.SkipWithError("the Vordan or the Marine is missing");
    return;
  }
  double enemies = 0.0, projectiles = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) {
      world.engine.RunFrame();
      world.WrapEnemies();
      state.PauseTiming();
      enemies += BattleWorld::AliveEnemies();
      projectiles += BattleWorld::LiveBullets();
      state.ResumeTiming();
    }
    frames += kFramesPerIteration;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["enemies"] = frames > 0 ? enemies / static_cast<double>(frames) : 0.0;
  state.counters["projectiles"] = frames > 0 ? projectiles / static_cast<double>(frames) : 0.0;
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BattleSimulation)->Unit(benchmark::kMillisecond);

// The reference: the same number of frames of an engine with nothing in it.
void BM_BattleSimulation_EmptyFrameReference(benchmark::State& state) {
  engine::Engine engine{std::make_unique<engine::ManualClock>(kFrame)};
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) engine.RunFrame();
    frames += kFramesPerIteration;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BattleSimulation_EmptyFrameReference)->Unit(benchmark::kMillisecond);

// fps >= 2,000: at most 500 us of CPU time a frame.
BENCH_GOAL({"battle simulation, 150 enemies + the Marine's bullets (fps >= 2,000)", "BM_BattleSimulation",
            "BM_BattleSimulation_EmptyFrameReference", bench::GoalKind::MaxNsPerItem, 500000.0,
            kFramesPerIteration});

}  // namespace
