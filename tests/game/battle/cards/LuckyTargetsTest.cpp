// Lucky mode's targets and picks: one spawn of every wave is the lucky target, its death opens the
// lucky screen with a card count from the pity rules (or the lucky dungeon's first jackpot), old
// triggered records are dropped, and each revealed card is drawn under the pick's rules.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/cards/LuckyCardPityManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/stage/WaveDataData.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

// Drives the card manager's lucky handlers by hand: the helpers build the wave-started,
// enemy-spawned and enemy-died messages and pass them straight to the manager, with no spawner or
// fight in between. A wave test starts a wave, spawns enemies against the stage's current wave,
// reports the target's death and then reads the manager's wave records and its offer. SetUp
// registers the scene manager in Lucky mode before the stage runs. The last test needs no waves
// and asks for the revealed cards directly.
class LuckyTargetsTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    scenes->CurrentGameMode = GameModeType::Lucky;
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    RunStage();
  }
  std::shared_ptr<WaveDataData> Wave(std::vector<int32_t> counts) {
    auto wave = std::make_shared<WaveDataData>();
    wave->enemyCounts = std::move(counts);
    return wave;
  }
  // The stage's fields and the message carry the same wave, because spawns are counted against the
  // stage's current wave while the start handler is handed its wave in the message. Setting the
  // stage's fields alone moves the counting without a wave start.
  void StartWave(int32_t index, std::shared_ptr<WaveDataData> wave) {
    stage->CurrentWaveIndex = index;
    stage->CurrentWaveData = wave;
    WaveStartedMessage started;
    started.WaveIndex = index;
    started.WaveData = wave;
    cards->OnWaveStartedForLucky(started);
  }
  BaseEnemyController* SpawnEnemy() {
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<BaseEnemyController>();
    EnemySpawnedMessage spawned;
    spawned.EnemyController = enemy;
    cards->OnEnemySpawnedForLucky(spawned);
    return enemy;
  }
  // Just the message is sent: the enemy object is neither damaged nor destroyed here, so its
  // instance ID can still be read afterwards.
  void KillEnemy(BaseEnemyController* enemy) {
    EnemyDiedMessage died;
    died.EnemyController = enemy;
    cards->OnEnemyDiedForLucky(died);
  }
  // The pointer aims into the manager's own list and can go stale once records are added or
  // dropped, so look a record up again after such a step. Null means the wave has no record.
  const WaveLuckyTargetInfo* Record(int32_t wave) {
    for (const auto& record : cards->_waveLuckyTargets) {
      if (record.WaveIndex == wave) return &record;
    }
    return nullptr;
  }
  // Spawns the wave's enemies and kills its target.
  void PlayWaveToItsTarget(int32_t index) {
    StartWave(index, Wave({3}));
    std::vector<BaseEnemyController*> spawned;
    // The target's spawn number lies between 1 and the wave's count of 3, so after three spawns
    // the target is known whichever number was drawn.
    for (int i = 0; i < 3; ++i) spawned.push_back(SpawnEnemy());
    // The ID is copied first, because the target's death sets the record's TargetEnemyInstanceID
    // back to -1.
    const int32_t target = Record(index)->TargetEnemyInstanceID;
    for (auto* enemy : spawned) {
      if (enemy->GetInstanceID() == target) KillEnemy(enemy);
    }
  }
  std::shared_ptr<LuckyCardPityManager> Pity() {
    auto pity = std::make_shared<LuckyCardPityManager>();
    pity->UseStore(
        []() -> engine::Task<LuckyCardPityManager::LoadResult> {
          // Loading finishes at once with a null record and the save below does nothing, so the
          // pity counts neither come from nor reach a real store.
          co_return LuckyCardPityManager::LoadResult{std::shared_ptr<LuckyCardPityManager::Record>()};
        },
        [](std::shared_ptr<LuckyCardPityManager::Record>) -> engine::Task<> { co_return; });
    pity->SetRandom(&random);
    registry->Register(std::static_pointer_cast<IBaseManager>(pity));
    Await(pity->InitializeAsync());
    return pity;
  }

  std::shared_ptr<SceneManager> scenes;
};

TEST_F(LuckyTargetsTest, TheKthSpawnOfTheWaveBecomesTheTargetCountedAgainstTheCurrentWave) {
  StartWave(0, Wave({4, 6}));
  const WaveLuckyTargetInfo* record = Record(0);
  ASSERT_NE(record, nullptr);
  // The wave's counts add up to 4 + 6 = 10, so the drawn number may be anything from 1 to 10. It
  // is fixed at the wave's start, while the enemy's ID stays -1 until that spawn arrives.
  const int32_t k = record->TargetSpawnNumber;
  EXPECT_GE(k, 1);
  EXPECT_LE(k, 10);
  EXPECT_EQ(record->TargetEnemyInstanceID, -1);
  StartWave(1, Wave({0, 0}));  // no enemies, no record
  EXPECT_EQ(Record(1), nullptr);

  // The stage is back on wave 0: its spawns are counted there; wave 2 gets its record at its
  // first counted spawn.
  stage->CurrentWaveIndex = 0;
  stage->CurrentWaveData = Wave({4, 6});
  std::vector<BaseEnemyController*> spawned;
  for (int i = 0; i < 10; ++i) spawned.push_back(SpawnEnemy());
  EXPECT_EQ(Record(0)->CurrentSpawnCount, 10);
  // The spawn number counts from 1 and the vector from 0: with k = 4 the target is spawned[3], the
  // fourth enemy.
  EXPECT_EQ(Record(0)->TargetEnemyInstanceID, spawned[static_cast<size_t>(k - 1)]->GetInstanceID());
  EXPECT_TRUE(cards->IsLuckyTargetEnemy(spawned[static_cast<size_t>(k - 1)]->GetInstanceID()));
  stage->CurrentWaveIndex = 2;
  stage->CurrentWaveData = Wave({2});
  // No start message was sent for wave 2, so the record has to come from the spawn handler, and
  // the spawn that makes it is itself counted as 1.
  SpawnEnemy();
  ASSERT_NE(Record(2), nullptr);
  EXPECT_EQ(Record(2)->CurrentSpawnCount, 1);

  // The recorded target is unchanged; the mode alone turns the answer to false.
  scenes->CurrentGameMode = GameModeType::Standard;
  EXPECT_FALSE(cards->IsLuckyTargetEnemy(spawned[static_cast<size_t>(k - 1)]->GetInstanceID()));
}

TEST_F(LuckyTargetsTest, TheTargetsDeathOpensTheLuckyPickWithThePityCountAndTheFirstJackpotAtWave7) {
  auto pity = Pity();
  auto dungeon = std::make_shared<LuckyDungeonManager>();
  // With new save data the first jackpot has not been triggered yet.
  dungeon->SetSaveData(std::make_shared<LuckyDungeonSaveDataType>());
  registry->Register(std::static_pointer_cast<IBaseManager>(dungeon));

  PlayWaveToItsTarget(6);
  ASSERT_TRUE(Record(6)->HasTriggeredSelection);
  EXPECT_EQ(Record(6)->TargetEnemyInstanceID, -1);
  const CardChoicesEventData& offer = cards->LuckyOfferRecord();
  EXPECT_TRUE(offer.IsEliteSelection);
  EXPECT_FALSE(offer.IsBossKill);
  EXPECT_EQ(offer.EliteSettings, nullptr);
  EXPECT_EQ(pity->TotalSelectionCount(), 1);
  // Copied before wave 7 makes the next offer, because the jackpot total checked below depends on
  // it.
  const int32_t firstCount = offer.ChoiceCount;
  EXPECT_GE(firstCount, 1);
  EXPECT_LE(firstCount, 5);

  PlayWaveToItsTarget(7);  // the account's first jackpot
  EXPECT_EQ(cards->LuckyOfferRecord().ChoiceCount, 5);
  EXPECT_TRUE(dungeon->SaveData()->hasFirstJackpotTriggered);
  EXPECT_EQ(pity->CurrentPityCount(), 0);
  // A count of 5 is a jackpot. If the pity draw at wave 6 already gave 5, the forced one at wave 7
  // is the second; after any smaller count it is the first.
  EXPECT_EQ(pity->TotalJackpotCount(), firstCount == 5 ? 2 : 1);
  EXPECT_FALSE(dungeon->TryConsumeFirstJackpotAtWave(7));  // once per player
}

TEST_F(LuckyTargetsTest, OldTriggeredWavesAreDroppedUntilAnUntriggeredOneHoldsThemBack) {
  StartWave(0, Wave({3}));  // its target never dies
  for (int32_t wave = 1; wave <= 4; ++wave) PlayWaveToItsTarget(wave);
  EXPECT_EQ(cards->_waveLuckyTargets.size(), 5u);  // the open wave 0 keeps everything
  EXPECT_FALSE(Record(0)->HasTriggeredSelection);

  cards->ResetLuckyModeState();
  for (int32_t wave = 0; wave <= 4; ++wave) PlayWaveToItsTarget(wave);
  EXPECT_EQ(cards->_waveLuckyTargets.size(), 3u);
  // With waves 0 to 4 all triggered, waves 2, 3 and 4 remain: the newest and the two before it.
  EXPECT_EQ(cards->_waveLuckyTargets.front().WaveIndex, 2);
  cards->ResetLuckyModeState();
  EXPECT_TRUE(cards->_waveLuckyTargets.empty());
}

TEST_F(LuckyTargetsTest, RevealedCardsKeepOnePromotionPerHeroTheThreeMinusRRuleAndTheFreeSlots) {
  Spawn(EUnitType::Turret);
  // Selection count 1: r = 1, so at most two further non-promotion cards this pick.
  cards->_unitCardSelectionCounts[EUnitType::Turret] = 1;
  // Four eligible cards against a limit of 3 - 1 = 2, so the empty third reveal comes from the
  // limit and not from a lack of cards.
  UseCards({Card(1, ECardType::Common, EUnitType::Turret), Card(2, ECardType::Common, EUnitType::Turret),
            Card(3, ECardType::Common, EUnitType::Turret), Card(4, ECardType::Chain, EUnitType::Turret)});
  // Clearing the choices begins a new pick; the reveals that follow fill them again, and cards
  // already in them count toward the limits.
  cards->CurrentChoices.reset();
  std::set<int32_t> seen;
  for (int i = 0; i < 2; ++i) {
    auto card = cards->SelectLuckyCardAtSelection(i);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(seen.insert(card->cardID).second) << "a card is revealed at most once";
  }
  EXPECT_EQ(cards->SelectLuckyCardAtSelection(2), nullptr);
  EXPECT_EQ(cards->CurrentChoices->size(), 2u);  // nothing recorded for the empty reveal

  // Selection count 3: the hero's fourth card is its promotion, one per pick.
  cards->_unitCardSelectionCounts[EUnitType::Turret] = 3;
  // Two promotion cards are on offer, so the second reveal is empty because of the one-per-pick
  // rule.
  UseCards({Card(5, ECardType::Promotion, EUnitType::Turret), Card(6, ECardType::Promotion, EUnitType::Turret)});
  cards->CurrentChoices.reset();
  auto promotion = cards->SelectLuckyCardAtSelection(0);
  ASSERT_NE(promotion, nullptr);
  EXPECT_EQ(promotion->cardType, ECardType::Promotion);
  EXPECT_EQ(cards->SelectLuckyCardAtSelection(1), nullptr);

  // Spawn cards only while a slot stays free for them.
  while (slots->GetRemainingSpawnableSlotCount() > 1) {
    // A pass that places nobody would repeat forever, so the count before it is kept and an
    // unchanged count ends the loop. The inner check looks at the free slots before each spawn, so
    // that one is left over.
    const int32_t before = slots->GetRemainingSpawnableSlotCount();
    for (EUnitType type : {EUnitType::Archon, EUnitType::DrFrost, EUnitType::Vessel, EUnitType::Dragoon}) {
      if (slots->GetRemainingSpawnableSlotCount() > 1 && slots->GetSpawnedUnit(type) == nullptr) Spawn(type);
    }
    if (slots->GetRemainingSpawnableSlotCount() == before) break;
  }
  ASSERT_EQ(slots->GetRemainingSpawnableSlotCount(), 1);
  // Neither hero is placed between the two reveals: the revealed Carrier or Thor card alone uses
  // up the single free slot, which leaves the second reveal empty.
  UseCards({Card(20, ECardType::Spawn, EUnitType::Carrier), Card(21, ECardType::Spawn, EUnitType::Thor)});
  cards->CurrentChoices.reset();
  ASSERT_NE(cards->SelectLuckyCardAtSelection(0), nullptr);
  EXPECT_EQ(cards->SelectLuckyCardAtSelection(1), nullptr);
}

}  // namespace
}  // namespace game::cardtest
