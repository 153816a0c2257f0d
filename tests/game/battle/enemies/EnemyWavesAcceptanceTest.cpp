// The shipped waves of stage 2001 against a Vordan without heroes: every wave's groups spawn from
// the shipped tables on the manual clock, the enemies walk down to the Vordan and hit it.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

// Runs each wave of one shipped stage through the real managers and counts what spawns and what
// strikes the Vordan. The managers are registered and initialised first, then the waves run
// strictly one after another, each adding to running totals. Damage messages on the shared broker
// feed the hit count, and the checks come after a last stretch of walking time.
class EnemyWavesAcceptance : public EnemyTest {};

TEST_F(EnemyWavesAcceptance, ShippedWavesOfStage2001AgainstAVordanWithoutHeroes) {
  RegisterTableAssetLoaders();
  FakeStore store;  // no synced tables: the shipped ones
  auto* pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  AddManager<ResourceManager>("ResourceManager");
  auto* bases = AddManager<BaseSystemManager>("BaseSystemManager");
  Await(bases->InitializeAsync());
  if (!bases->CurrentBase()) Await(bases->CreateEquippedBaseAsync());
  ASSERT_NE(bases->CurrentBase(), nullptr);
  auto detection = AddService<DetectionManager>();
  Await(detection->InitializeAsync());
  auto* stage = AddManager<StageManager>("StageManager");
  // The store goes in before InitializeAsync; holding no tables, it answers nullopt to every
  // lookup.
  stage->SetTableSources(&store, &engine::AssetDatabase::Default());
  Await(stage->InitializeAsync());
  auto* enemies = AddManager<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());

  int32_t hits = 0;
  // Counts messages, not damage: a hit of 12.5 adds 1, one of 0 adds nothing. The counter's
  // address doubles as the subscriber key.
  broker.Subscribe<BaseDamageEventData>(&hits, [&hits](const BaseDamageEventData& m) { hits += m.Damage > 0.0f; });
  std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(2001));
  ASSERT_NE(stageData, nullptr);
  stage->CurrentStageData = stageData;
  int32_t expected = 0, spawned = 0;
  for (size_t i = 0; i < stageData->waveIDs.size(); ++i) {
    std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(stageData->waveIDs[i]));
    ASSERT_NE(wave, nullptr);
    // Nothing here starts the stage, so the test sets the current wave by hand before spawning it.
    stage->CurrentWaveIndex = static_cast<int32_t>(i);
    stage->CurrentWaveData = wave;
    auto spawn = enemies->StartWaveSpawnAsync(wave, false);
    // At most 3000 frames of 1/30 s, so 100 s of game time per wave.
    ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
    expected += enemies->LastWaveExpectedSpawnCount();
    spawned += enemies->LastWaveActualSpawnCount();
  }
  RunFor(20.0f, 1.0f / 30.0f);  // the last enemies reach the Vordan
  broker.Unsubscribe<BaseDamageEventData>(&hits);
  std::printf("enemy waves: stage 2001 expected %d spawned %d hits %d\n", expected, spawned, hits);
  // Without this, a run expecting nothing would pass the next check as 0 >= 0.
  EXPECT_GT(expected, 0);
  EXPECT_GE(spawned, expected);
  EXPECT_GT(hits, 0);
  detection->Cleanup();
}

}  // namespace
}  // namespace game::enemytest
