// The Archon placed by its spawn card (205101) into slot 0 beside the Marine, with its reflection
// card (205105), against the first wave of stage 2001: its lasers reflect and every enemy the
// wave spawns dies.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/cards/CardManager.h"
#include "game/data/units/CardDataSO.h"

namespace game::enemytest {
namespace {

class ArchonBattle : public ArchonTest {
 protected:
  std::shared_ptr<CardDataSO> ShippedCard(int32_t cardID) {
    auto shipped = engine::AssetDatabase::Default().Load<CardDataSO>("ScriptableObjects/CardData/" + std::to_string(cardID));
    if (!shipped) return nullptr;
    auto card = std::make_shared<CardDataSO>();
    static_cast<CardData&>(*card) = static_cast<const CardData&>(*shipped);
    return card;
  }
};

TEST_F(ArchonBattle, TheArchonTakenByItsCardReflectsAndClearsTheFirstWaveOfStage2001) {
  StartStageAndEnemies();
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

  const WaveOutcome wave = PlayFirstWave(2001);
  // The last attack's chain reflects on after the wave's end; it ends with its laser.
  RunUntil([&] { return !archon->IsLaserActive(); }, 600, 1.0f / 30.0f);
  RunFor(0.5f);
  std::printf("archon: attacks %d segments %d kills %d of %d\n", archon->AttackCount(), archon->SegmentCount(),
              wave.kills, wave.spawned);
  std::fflush(stdout);
  EXPECT_GT(wave.spawned, 0);
  EXPECT_EQ(wave.kills, wave.spawned);
  EXPECT_GT(archon->AttackCount(), 0);
  EXPECT_GT(archon->SegmentCount(), archon->AttackCount());
}

}  // namespace
}  // namespace game::enemytest
