// The Archon's damage tick: one CheckAndDamageEnemiesInLaser over 12 grown main segments laid
// across an arena of 300 standing enemies (real BaseEnemyController objects with their bodies,
// health high enough never to fall), every segment due. The reference makes the same work
// directly: the same 12 capsule overlaps on the same filter, and for each living enemy found the
// same damage roll of the damage manager and the same hit. Neither plays hit effects (no effect
// manager), so both measure the queries, the rolls and the hits. Goal: the tick costs at most
// 1.5 times the reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BattleBenchWorld.h"
#include "BenchGoals.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace {

using game::physics::LowLevelPhysicsHelper;
using game::physics::PhysicsLayerMapping;

constexpr int kEnemies = 300;
constexpr int kSegments = 12;
struct TickWorld : bench::BattleBenchWorld {
  engine::Random random{4141};
  std::shared_ptr<game::ChipEffectManager> chips;
  std::shared_ptr<game::CooldownAccelerationManager> cooldowns;
  game::DamageCalculationManager* damage = nullptr;
  game::ArchonController* archon = nullptr;
  std::vector<game::BaseEnemyController*> enemies;

  void RunFor(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) engine.RunFrame();
  }

  TickWorld() {
    game::RegisterTableAssetLoaders();
    game::BattleTemplates::RegisterAll();
    Scene<game::ResourceManager>("ResourceManager");
    chips = Plain<game::ChipEffectManager>();
    cooldowns = Plain<game::CooldownAccelerationManager>();
    RunUntil(cooldowns->InitializeAsync());
    damage = Scene<game::DamageCalculationManager>("DamageCalculationManager");
    RunUntil(damage->InitializeAsync());
    for (int i = 0; i < kEnemies; ++i) {
      auto row = std::make_shared<game::EnemyDataSO>();
      row->enemyID = 11001;
      row->enemyType = game::EEnemyType::Normal;
      row->maxHealth = 1.0e15f;  // they never fall
      engine::GameObject* object = engine::GameObject::Create("Enemy");
      object->transform()->SetPosition({random.Range(-3.2f, 3.2f), random.Range(-3.5f, 6.8f)});
      auto* enemy = object->AddComponent<game::BaseEnemyController>();
      (void)enemy->InitializeAsync(row->enemyID, row);
      enemies.push_back(enemy);
    }
    engine::GameObject* hero = engine::Object::Instantiate(*engine::Templates::Find(game::BattleTemplates::ARCHON_PATH));
    hero->transform()->SetPosition({-2.6f, -4.9f});
    archon = hero->GetComponent<game::ArchonController>();
    auto data = std::make_shared<game::ArchonDataSO>();
    data->unitRaceType = game::EUnitRaceType::Ancient;
    data->duration = 1.0e6f;  // one attack for the whole run
    data->damageInterval = 0.25f;
    data->cooldown = 1.0f;
    data->range = 12.0f;
    data->width = 0.6f;
    RunUntil(archon->InitializeAsync(data, 0));
    archon->StartLaserInDirection({-1.0f, 0.0f});
    RunFor(0.35f);
    archon->ClearAllActiveLasers();
    for (int s = 0; s < kSegments; ++s) {
      const float y = -3.4f + 0.85f * static_cast<float>(s);
      archon->CreateLaserSegmentAsync({-3.3f, y}, {3.3f, y}, game::ArchonController::LaserType::Main).Forget();
    }
    RunFor(0.4f);  // grown; the loop's ticks have met every enemy
  }
};

void BM_ArchonDamageTick(benchmark::State& state) {
  TickWorld world;
  int64_t segments = 0;
  for (auto _ : state) {
    for (auto* laser : world.archon->ActiveLasers()) laser->lastDamageTime -= world.archon->DamageInterval();
    world.archon->CheckAndDamageEnemiesInLaser();
    segments += static_cast<int64_t>(world.archon->ActiveLasers().size());
  }
  state.counters["segments_per_tick"] = static_cast<double>(segments) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArchonDamageTick)->Unit(benchmark::kMicrosecond);

void BM_ArchonDamageTickReference(benchmark::State& state) {
  TickWorld world;
  std::vector<engine::Vector2> starts, ends;
  for (const auto* laser : world.archon->ActiveLasers()) {
    starts.push_back(laser->startPos);
    ends.push_back(laser->endPos);
  }
  const float radius = world.archon->LaserWidth() * 0.5f;
  const float modifier = world.archon->DamageMultiplier();
  const game::EUnitRaceType race = world.archon->UnitRace();
  std::vector<engine::PhysicsShape> hits;
  int64_t struck = 0;
  for (auto _ : state) {
    for (size_t s = 0; s < starts.size(); ++s) {
      LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld::Default(), starts[s], ends[s], radius,
                                            PhysicsLayerMapping::HitEnemyFilter, hits);
      for (const engine::PhysicsShape& shape : hits) {
        auto* enemy = LowLevelPhysicsHelper::GetOwner<game::BaseEnemyController>(shape);
        if (enemy == nullptr || !enemy->IsAlive()) continue;
        const game::DamageResult roll = world.damage->CalculateUnitDamage(game::EUnitType::Archon, modifier, 0.0f,
                                                                          enemy->Position(), false, 0.0f);
        enemy->TakeDamage(roll.finalDamage, race, roll.isCritical, game::EUnitType::Archon, engine::Vector2{});
        ++struck;
      }
    }
  }
  state.counters["hits_per_tick"] = static_cast<double>(struck) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArchonDamageTickReference)->Unit(benchmark::kMicrosecond);

// MinSpeedRatio 1/1.5: the direct work takes at least two thirds of the tick.
BENCH_GOAL({"Archon damage tick, 300 enemies, 12 segments (<= 1.5x direct hits)", "BM_ArchonDamageTick",
            "BM_ArchonDamageTickReference", bench::GoalKind::MinSpeedRatio, 1.0 / 1.5});

}  // namespace
