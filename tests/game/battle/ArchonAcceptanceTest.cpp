// The Archon placed by its spawn card (205101) into slot 0 beside the Marine, with its reflection
// card (205105), against the first wave of stage 2001: its lasers reflect and every enemy the
// wave spawns dies.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/ArchonTestSupport.h"
#include "game/battle/CardManager.h"
#include "game/battle/StageManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/CardDataSO.h"

namespace game::enemytest {
namespace {

// Plays one complete wave with real managers on stepped frames. The managers are initialised
// first, both cards then go through CardManager, and the wave starts only once the Archon stands
// in its slot with its reflection applied. Results are read from two sides: deaths arrive as
// broker messages, while attacks and laser segments come from the Archon's own counters.
class ArchonBattle : public ArchonTest {
 protected:
  // Copies only the CardData part into a fresh object, so nothing done to the returned card
  // reaches the loaded asset. Returns null when the asset does not load, which the test asserts on
  // before using either card.
  std::shared_ptr<CardDataSO> ShippedCard(int32_t cardID) {
    auto shipped = engine::AssetDatabase::Default().Load<CardDataSO>("ScriptableObjects/CardData/" + std::to_string(cardID));
    if (!shipped) return nullptr;
    auto card = std::make_shared<CardDataSO>();
    static_cast<CardData&>(*card) = static_cast<const CardData&>(*shipped);
    return card;
  }
};

TEST_F(ArchonBattle, TheArchonTakenByItsCardReflectsAndClearsTheFirstWaveOfStage2001) {
  FakeStore store;  // no synced tables: the shipped ones
  auto* stage = AddManager<StageManager>("StageManager");
  stage->SetTableSources(&store, &engine::AssetDatabase::Default());
  Await(stage->InitializeAsync());
  auto* enemies = AddManager<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());
  ASSERT_NE(StartMarine(), nullptr);
  std::shared_ptr<CardManager> cards = AddService<CardManager>();

  auto spawnCard = ShippedCard(205101);
  auto reflectionCard = ShippedCard(205105);
  ASSERT_TRUE(spawnCard && reflectionCard);
  ASSERT_EQ(spawnCard->cardType, ECardType::Spawn);
  ASSERT_EQ(spawnCard->targetUnit, EUnitType::Archon);
  Await(cards->HandleSpawnCardAsync(spawnCard));
  auto* archon = dynamic_cast<ArchonController*>(slots->GetUnit(0));
  ASSERT_NE(archon, nullptr);
  EXPECT_EQ(archon->SlotIndex(), 0);
  EXPECT_EQ(slots->GetUnitSlotIndex(EUnitType::Archon), 0);
  cards->ApplyCardEffect(reflectionCard);
  EXPECT_EQ(archon->MaxReflections(), archon->ArchonData()->maxBounceCount + 1);

  int32_t kills = 0;
  // The address of kills is the subscriber key, and the same address must be given to Unsubscribe.
  // The handler holds a reference to this local, so it has to be removed before the test returns.
  broker.Subscribe<EnemyDiedMessage>(&kills, [&kills](const EnemyDiedMessage&) { ++kills; });
  std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(2001));
  ASSERT_NE(stageData, nullptr);
  ASSERT_FALSE(stageData->waveIDs.empty());
  std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(stageData->waveIDs.front()));
  ASSERT_NE(wave, nullptr);
  stage->CurrentStageData = stageData;
  stage->CurrentWaveIndex = 0;
  stage->CurrentWaveData = wave;
  auto spawn = enemies->StartWaveSpawnAsync(wave, false);
  ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
  // Read only after the spawn task has completed, so the count covers the whole wave.
  const int32_t expected = enemies->LastWaveActualSpawnCount();
  RunUntil([&] { return kills >= expected; }, 3600, 1.0f / 30.0f);  // up to two minutes
  // The last attack's chain reflects on after the wave's end; it ends with its laser.
  RunUntil([&] { return !archon->IsLaserActive(); }, 600, 1.0f / 30.0f);
  RunFor(0.5f);
  broker.Unsubscribe<EnemyDiedMessage>(&kills);
  std::printf("archon: attacks %d segments %d kills %d of %d\n", archon->AttackCount(), archon->SegmentCount(), kills,
              expected);
  std::fflush(stdout);
  EXPECT_GT(expected, 0);
  EXPECT_EQ(kills, expected);
  EXPECT_GT(archon->AttackCount(), 0);
  // One segment per attack would make the two counts equal, so a strictly larger segment count
  // shows that at least one laser was reflected.
  EXPECT_GT(archon->SegmentCount(), archon->AttackCount());
}

}  // namespace
}  // namespace game::enemytest
