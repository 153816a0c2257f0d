// Battles on one core, played headless by the game's real managers (the stage manager with the
// shipped tables and the standard play service, the Vordan's battle manager with its trigger body,
// the hero slots with the Marine, the enemy manager, detection, the pool service, effects, damage
// and cooldown managers) in the game scene, 1/60 s frames. Each run first plays WARM_UP_FRAMES
// untimed, so the figures are of the steady state (bullets and crowd grown to their level), not of
// the ramp-up. The battle's level and the Vordan's skills are there as in a real battle, so kills
// are credited and the Vordan's skill controller finds its manager (without them every kill logs
// an error).
//
// BM_BattleSimulation/N: stage 2001's own waves plus N real walkers (BaseEnemyController with its
// movement and attack components and its trigger body) that walk down to the Vordan and come back
// at the top once they reach it; N runs from 150 to 2,000, so the figures show whether the crowd's
// cost grows no faster than the crowd. Walkers can be killed: each one that falls is replaced at the top
// by a new one, so the crowd stays N. The real Marine fires at them with cards that keep over a
// hundred bullets in the air (eleven bullets a volley, the cooldown floor, twelve pierces).
//
// BM_Stage/ID: a stage of the shipped tables on its own (20 and 2020 name stage 2020), the Marine
// armed as above, measured whole from its first frame; a stage that ends (cleared or lost) starts
// again. BM_Stage/STRESS_STAGE plays
// the stress stage: the shipped tables with one stage added whose waves of the authored enemies
// (harmless and hard to kill) keep some 600 of them alive, the Marine armed to keep about a
// thousand bullets in the air.
//
// Counters: fps (simulated frames per CPU second), enemies (mean alive per frame, the stage's
// included), projectiles (mean Marine bullets handed out by their pools per frame), respawns
// (walkers replaced per second of battle) or restarts (stages started again). The counts are read
// from the enemy manager, the walkers the bench keeps and the bullet pools, so counting costs the
// timed loop next to nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleBenchWorld.h"
#include "BenchGoals.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Json.h"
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
#include "game/battle/cards/LevelManager.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/core/pools/ManagedSceneObjectPool.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/TableSource.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/scenes/SceneManager.h"

namespace {

using game::physics::LowLevelPhysicsHelper;
using game::physics::PhysicsLayerMapping;

constexpr float kEnemyTop = 7.5f;
constexpr int kFramesPerIteration = 60;
constexpr int WARM_UP_FRAMES = 1800;  // 30 s of battle
constexpr float kFrame = bench::BattleBenchWorld::kFrame;
constexpr float kWalkerHealth = 20000.0f;  // some ten respawns a second of 150 walkers
constexpr int32_t BENCH_STAGE = 2001;
constexpr int32_t STRESS_STAGE = 9500;
constexpr int32_t kStressWaves = 4;

// No synced tables: the shipped copies serve, with the stress stage and its waves added.
class BenchTables : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view table) override {
    if (table != "StageData" && table != "WaveData") return std::nullopt;
    std::optional<game::TableSource::Text> shipped =
        game::TableSource::LoadText(nullptr, table, engine::AssetDatabase::Default());
    if (!shipped) return std::nullopt;
    std::optional<engine::json::Json> root = engine::json::Parse(shipped->text);
    if (!root || !root->contains("datas")) return std::nullopt;
    engine::json::Json& rows = (*root)["datas"];
    if (table == "StageData") {
      engine::json::Json waves = engine::json::Json::array();
      for (int32_t w = 1; w <= kStressWaves; ++w) waves.push_back(STRESS_STAGE * 100 + w);
      rows.push_back({{"stageID", STRESS_STAGE},
                      {"stageName", "stage_name_2001"},
                      {"stageHpCoefficient", 1.0},
                      {"stageAtkCoefficient", 0.0},
                      {"waveIDs", waves},
                      {"eliteEnemyIDs", engine::json::Json::array()},
                      {"eliteSpawnWaves", engine::json::Json::array()},
                      {"bossID", 0},
                      {"bossSpawnWave", 0}});
    } else {
      // Each wave: 70 of each of four authored walkers at short intervals, two thousand times their
      // health, no attack (the stage's and the waves' attack coefficients are 0).
      for (int32_t w = 1; w <= kStressWaves; ++w) {
        engine::json::Json ids = engine::json::Json::array(), counts = engine::json::Json::array(),
                           intervals = engine::json::Json::array();
        for (int32_t id : {11001, 11002, 11003, 12001}) {
          ids.push_back(id);
          counts.push_back(70);
          intervals.push_back(0.1);
        }
        rows.push_back({{"waveID", STRESS_STAGE * 100 + w},
                        {"enemyIDs", ids},
                        {"enemyCounts", counts},
                        {"spawnIntervals", intervals},
                        {"spawnDelays", 1.0},
                        {"waveHpCoefficients", 2000.0},
                        {"waveAtkCoefficients", 0.0}});
      }
    }
    return engine::json::Dump(*root);
  }
};

struct BattleWorld : bench::BattleBenchWorld {
  BenchTables store;
  engine::Random random{7};
  game::StandardStagePlayService service;
  engine::CancellationTokenSource stop;
  engine::Task<> play;
  std::shared_ptr<game::StageDataSO> stage;
  std::vector<engine::Ref<game::BaseEnemyController>> walkers;
  game::UnitSpawnManager* slots = nullptr;
  game::BaseSystemManager* vordan = nullptr;
  game::EnemyManager* enemyManager = nullptr;
  game::ObjectPoolManager* pools = nullptr;
  // The Marine's two bullet pools (normal and stimpack), found once the Marine stands.
  std::vector<std::shared_ptr<game::ManagedSceneObjectPool<game::MarineProjectileController>>> bulletPools;
  int aliveWalkers = 0;  // as of the last Step
  std::shared_ptr<game::DetectionManager> detection;
  std::vector<engine::Task<>> pendingInits;  // walkers whose set-up waits for a frame
  int64_t respawns = 0;
  int64_t restarts = 0;

  // `walkerCount` walkers beside stage `stageID`; the Marine keeps `volley` bullets a volley.
  BattleWorld(int walkerCount, int32_t stageID, int32_t volley) {
    // The shared source (critical rolls and the like) is seeded as --seed seeds it, so a run
    // plays the same battle every time and its counts can be compared.
    engine::Random::Shared().InitState(7);
    engine::SceneLoader::Get().RegisterScene(game::SceneManager::GAME_SCENE, [](engine::Scene&) {});
    engine::SceneLoader::Get().LoadScene(game::SceneManager::GAME_SCENE);
    game::RegisterTableAssetLoaders();
    engine::GameObject::Create("Walls")->AddComponent<game::physics::WallBoundaryPhysicsBody>();
    pools = Scene<game::ObjectPoolManager>("ObjectPoolManager");
    Scene<game::ResourceManager>("ResourceManager");
    Plain<game::VordanSkillManager>();  // no save: no skill unlocked, as a new player has
    Scene<game::EffectManager>("EffectManager");
    auto* stages = Scene<game::StageManager>("StageManager");
    stages->SetTableSources(&store, &engine::AssetDatabase::Default());
    Plain<game::LevelManager>();  // kills raise the battle's level; its display needs the UI, absent here
    Plain<game::ChipEffectManager>();  // no chips, as a new player has: the formulas read it each hit
    Plain<game::CooldownAccelerationManager>();
    Scene<game::DamageCalculationManager>("DamageCalculationManager");
    auto statistics = Plain<game::GameStatisticsManager>();
    vordan = Scene<game::BaseSystemManager>("BaseSystemManager");
    detection = Plain<game::DetectionManager>();
    enemyManager = Scene<game::EnemyManager>("EnemyManager");
    enemyManager->SetBalanceDataManager(&store);  // the waves read the same tables
    slots = Scene<game::UnitSpawnManager>("UnitSpawnManager");
    for (game::IBaseManager* manager : registry.GetRegistered()) RunUntil(manager->InitializeAsync());
    (void)statistics;

    for (int i = 0; i < walkerCount; ++i) walkers.emplace_back(SpawnWalker({random.Range(-2.66f, 2.66f), random.Range(-3.0f, kEnemyTop)}));
    for (int i = 0; i < 600 && !pendingInits.empty(); ++i) {
      engine.RunFrame();
      DropFinishedInits();
    }
    if (game::MarineController* marine = slots->CenterMarine()) {
      marine->ModifyProjectileCount(volley - 1);
      marine->ModifyAttackSpeed(0.95f);
      marine->ModifyPenetration(12);
      for (const auto& prefab : {marine->_normalProjectilePrefab, marine->_stimpackProjectilePrefab}) {
        if (!prefab) continue;
        auto pool = std::dynamic_pointer_cast<game::ManagedSceneObjectPool<game::MarineProjectileController>>(
            pools->GetPool<game::MarineProjectileController>(prefab));
        if (pool) bulletPools.push_back(std::move(pool));
      }
    }
    service.Initialize(stages);
    engine::Task<std::shared_ptr<game::StageDataSO>> found = stages->GetStageDataAsync(stageID);
    for (int i = 0; i < 60 && !found.IsCompleted(); ++i) engine.RunFrame();
    stage = found.IsCompleted() ? found.GetResult() : nullptr;
    if (stage) StartStage();
  }
  ~BattleWorld() { stop.Cancel(); }

  bool Ready() const { return stage != nullptr && vordan->CurrentBase() != nullptr && slots->CenterMarine() != nullptr; }

  void StartStage() {
    play = service.StartStageAsync(stage, stop.Token());
    play.Forget();
  }

  game::BaseEnemyController* SpawnWalker(engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create("Enemy");
    go->transform()->SetPosition(at);
    auto* enemy = go->AddComponent<game::BaseEnemyController>();
    enemy->AddEnemyComponent<game::EnemyMovementComponent>();
    enemy->AddEnemyComponent<game::EnemyAttackComponent>();
    auto row = std::make_shared<game::EnemyDataSO>();
    row->enemyID = 11001;
    row->enemyType = game::EEnemyType::Normal;
    row->maxHealth = kWalkerHealth;
    row->attackDamage = 0.0f;  // the Vordan stands through the whole run
    row->attackRange = 0.5f;
    row->attackDelay = 1.0f;
    row->moveSpeed = random.Range(0.6f, 1.4f);
    row->attackType = game::EEnemyAttackType::Melee;
    engine::Task<> init = enemy->InitializeAsync(row->enemyID, row);
    if (!init.IsCompleted()) pendingInits.push_back(std::move(init));
    detection->RegisterEnemy(enemy);
    return enemy;
  }

  void DropFinishedInits() {
    std::erase_if(pendingInits, [](const engine::Task<>& task) { return task.IsCompleted(); });
  }

  // One frame of the battle with its bookkeeping: walkers that reached the Vordan (they stop there
  // to attack) walk again from the top, fallen ones are replaced there, and a stage that ended
  // starts again.
  void Step() {
    engine.RunFrame();
    aliveWalkers = 0;
    for (engine::Ref<game::BaseEnemyController>& walker : walkers) {
      game::BaseEnemyController* enemy = walker.Get();
      if (enemy == nullptr || !enemy->IsAlive()) {
        walker = SpawnWalker({random.Range(-2.66f, 2.66f), kEnemyTop});
        ++respawns;
        continue;
      }
      ++aliveWalkers;
      const engine::Vector2 at = enemy->Position();
      if (at.y < vordan->GetVordanTopY(at.x) + 0.6f) enemy->transform()->SetPosition({at.x, kEnemyTop});
    }
    DropFinishedInits();
    if (play.IsCompleted()) {
      ++restarts;
      StartStage();
    }
  }
  // The stage's enemies (the enemy manager's alive list; walkers are not in it) and the walkers
  // that stood at the end of the last frame.
  int AliveEnemies() const { return enemyManager->AliveEnemyCount() + aliveWalkers; }
  int LiveBullets() const {
    size_t live = 0;
    for (const auto& pool : bulletPools) live += pool->SpawnedCount();
    return static_cast<int>(live);
  }
};

// Plays `warmUpFrames` untimed, then the timed frames with the counters.
void RunBattle(benchmark::State& state, BattleWorld& world, int warmUpFrames) {
  if (!world.Ready()) {
    state.SkipWithError("the stage, the Vordan or the Marine is missing");
    return;
  }
  for (int i = 0; i < warmUpFrames; ++i) world.Step();
  const int64_t respawnsBefore = world.respawns, restartsBefore = world.restarts;
  double enemies = 0.0, projectiles = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFramesPerIteration; ++i) {
      world.Step();
      enemies += world.AliveEnemies();
      projectiles += world.LiveBullets();
    }
    frames += kFramesPerIteration;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["enemies"] = frames > 0 ? enemies / static_cast<double>(frames) : 0.0;
  state.counters["projectiles"] = frames > 0 ? projectiles / static_cast<double>(frames) : 0.0;
  const double battleSeconds = static_cast<double>(frames) * kFrame;
  if (!world.walkers.empty())
    state.counters["respawns"] = battleSeconds > 0.0 ? static_cast<double>(world.respawns - respawnsBefore) / battleSeconds : 0.0;
  state.counters["restarts"] = static_cast<double>(world.restarts - restartsBefore);
  state.SetItemsProcessed(frames);
}

void BM_BattleSimulation(benchmark::State& state) {
  BattleWorld world(static_cast<int>(state.range(0)), BENCH_STAGE, 11);
  RunBattle(state, world, WARM_UP_FRAMES);
}
BENCHMARK(BM_BattleSimulation)->Arg(150)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A campaign stage is measured whole, from its first frame, for STAGE_ITERATIONS x 60 frames (its
// waves take about 210 s); the stress stage at its steady state, after the warm-up.
constexpr int STAGE_ITERATIONS = 210;
void BM_Stage(benchmark::State& state) {
  const int32_t argument = static_cast<int32_t>(state.range(0));
  const bool stress = argument == STRESS_STAGE;
  BattleWorld world(0, argument < 1000 ? 2000 + argument : argument, stress ? 36 : 11);
  RunBattle(state, world, stress ? WARM_UP_FRAMES : 0);
}
BENCHMARK(BM_Stage)->Arg(20)->Iterations(STAGE_ITERATIONS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage)->Arg(STRESS_STAGE)->Unit(benchmark::kMillisecond);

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

// fps >= N: at most 1e9 / N ns of CPU time a frame.
BENCH_GOAL({"battle simulation at steady state, 150 enemies + the Marine's bullets (fps >= 6,000)",
            "BM_BattleSimulation/150", "BM_BattleSimulation_EmptyFrameReference", bench::GoalKind::MaxNsPerItem,
            166667.0, kFramesPerIteration});
BENCH_GOAL({"battle simulation at steady state, 1,000 enemies (fps >= 500)", "BM_BattleSimulation/1000",
            "BM_BattleSimulation_EmptyFrameReference", bench::GoalKind::MaxNsPerItem, 2000000.0,
            kFramesPerIteration});
// The 150-walker rate scaled linearly: the crowd's cost grows no faster than the crowd.
BENCH_GOAL({"battle simulation at steady state, 2,000 enemies (fps >= 450)", "BM_BattleSimulation/2000",
            "BM_BattleSimulation_EmptyFrameReference", bench::GoalKind::MaxNsPerItem, 2222222.0,
            kFramesPerIteration});
BENCH_GOAL({"stage 20 with the Marine (fps >= 40,000)", "BM_Stage/20/iterations:210", "BM_BattleSimulation_EmptyFrameReference",
            bench::GoalKind::MaxNsPerItem, 25000.0, kFramesPerIteration});
BENCH_GOAL({"stress stage, ~600 enemies and ~1,000 bullets (fps >= 500)", "BM_Stage/9500",
            "BM_BattleSimulation_EmptyFrameReference", bench::GoalKind::MaxNsPerItem, 2000000.0, kFramesPerIteration});

}  // namespace
