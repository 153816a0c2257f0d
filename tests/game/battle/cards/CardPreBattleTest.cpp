// The cards a hero gets before any pick: the starting-selection chips (rounded half to even, set
// rather than added), applied once per battle until the battle's card data is cleared; the cards
// of equipped unit skins, counted once and applied when their hero stands; the Ark deck.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/battle/cards/CardTestSupport.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/SaveRecords.h"

namespace game::cardtest {
namespace {

TEST(CardChipRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int32_t expected;
  };
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.4f, 0}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.6f, 3},
                        Case{4.0f, 4}}) {
    EXPECT_EQ(CardManager::RoundChipValue(c.value), c.expected) << c.value;
  }
}

class CardPreBattleTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    chips = std::make_shared<ChipEffectManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(chips));
  }
  std::shared_ptr<ChipEffectManager> chips;

  // The Ark running, with card 8001 equipped on the Archon in the deck.
  std::shared_ptr<ArkManager> ArkWithTheArchonsCard() {
    auto ark = std::make_shared<ArkManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(ark));
    auto save = std::make_shared<ArkSaveDataType>();
    ArkUnitConfiguration archon;
    archon.unitType = static_cast<int32_t>(EUnitType::Archon);
    archon.equippedCardIds = {8001};
    save->unitConfigurations.push_back(archon);
    ark->UseSaveData(save);
    ark->EnterArkMode();
    UseCards({Card(8001, ECardType::Common, EUnitType::Archon)});
    return ark;
  }
};

TEST_F(CardPreBattleTest, StartingSelectionsAreSetOncePerBattle) {
  chips->SetUnitChipEffects(EUnitType::Archon, {{EChipEffectType::ArchonStartingCardSelections, 2.5f, 0.0f}});
  chips->SetUnitChipEffects(EUnitType::Turret, {{EChipEffectType::TurretStartingCardSelections, 3.5f, 0.0f}});
  chips->SetUnitChipEffects(EUnitType::DrFrost, {{EChipEffectType::DrFrostStartingCardSelections, 0.4f, 0.0f}});
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 7;  // replaced, not added to
  cards->_unitCardSelectionCounts[EUnitType::DrFrost] = 1;

  cards->ApplyPreBattleCardEffects();
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 2);
  EXPECT_EQ(cards->GetUnitEnhancementInfo(EUnitType::Archon).first, 2);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Turret), 4);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::DrFrost), 1) << "0.4 rounds to 0: nothing set";
  EXPECT_TRUE(ultraEnergy.empty());

  // A second call in the same battle changes nothing; after the card data is cleared it applies again.
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 5;
  cards->ApplyPreBattleCardEffects();
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 5);
  cards->ClearInGameCardData();
  cards->ApplyPreBattleCardEffects();
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 2);
}

// A card manager whose equipped unit-skin card skills are the test's rows.
class SkinCardManager : public CardManager {
 public:
  std::vector<std::shared_ptr<const UnitSkinDataSO>> rows;
  std::vector<std::shared_ptr<const UnitSkinDataSO>> EquippedSkinCardRows() const override { return rows; }
};

class SkinCardTest : public CardTest {
 protected:
  std::shared_ptr<CardManager> MakeCardManager() override { return skinned = std::make_shared<SkinCardManager>(); }
  static std::shared_ptr<const UnitSkinDataSO> SkinSkill(int32_t cardID, EUnitType hero) {
    auto row = std::make_shared<UnitSkinDataSO>();
    row->skinSkillType = EUnitSkinSkillType::Card;
    row->cardID = cardID;
    row->targetUnit = hero;
    return row;
  }
  std::shared_ptr<SkinCardManager> skinned;
};

TEST_F(SkinCardTest, ASkinCardIsCountedOnceAndAppliedOnceWhenItsHeroStands) {
  // The Archon's skin card, one naming no card of the table and one naming a spawn card.
  UseCards({Card(7101, ECardType::Common, EUnitType::Archon), Card(7102, ECardType::Spawn, EUnitType::Turret)});
  skinned->rows = {SkinSkill(7101, EUnitType::Archon), SkinSkill(9999, EUnitType::Archon),
                   SkinSkill(7102, EUnitType::Turret)};
  std::vector<CardEffectEventData>& effects = Record<CardEffectEventData>();

  // Before the heroes exist the card counts as taken, nothing is applied.
  cards->ApplyPreBattleCardEffects();
  cards->SetPreserveInitialSelection(true);
  EXPECT_TRUE(cards->IsCardAcquired(7101));
  EXPECT_FALSE(cards->IsCardAcquired(7102));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 1);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Turret), 0);

  // The stage start counts nothing twice; the hero's arrival applies the card once.
  StartStage();
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 1);
  EXPECT_EQ(cards->GetCardAcquiredCount(7101), 1);
  EXPECT_TRUE(effects.empty());
  Spawn(EUnitType::Archon);
  RunFrames(2);
  const auto applied = [&] {
    return std::count_if(effects.begin(), effects.end(), [](const CardEffectEventData& e) { return e.CardID == 7101; });
  };
  EXPECT_EQ(applied(), 1);
  Spawn(EUnitType::Turret);  // another hero's arrival applies nothing again
  RunFrames(2);
  EXPECT_EQ(applied(), 1);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 1);
}

// The battle's start-up places the heroes of the Spawn skin skills, then gives each Card skin skill
// its card; the stage start that follows counts the card once more from zero and does not apply it
// again to the hero that already carries it.
TEST_F(CardPreBattleTest, TheStartUpGivesASkinCardToItsSpawnedHeroOnceAcrossTheStageStart) {
  UseCards({Card(7101, ECardType::Common, EUnitType::Turret)});
  // A Turret skin whose skill places the Turret, and one whose skill is the Turret's card.
  const char* rows[][3] = {{"turret_spawn", "5101", "Spawn"}, {"turret_card", "5201", "Card"}};
  for (const auto& row : rows) {
    assets.Write(std::string("ScriptableObjects/UnitSkinData/") + row[0] + ".json",
                 std::string("{\"id\":") + row[1] + ",\"unitSkinId\":\"" + row[0] +
                     "\",\"targetUnit\":\"Turret\",\"skinRank\":1,\"skinSkillType\":\"" + row[2] +
                     "\",\"cardID\":7101}");
  }
  auto* unitSkins = engine::GameObject::Create("UnitSkinManager")->AddComponent<UnitSkinManager>();
  registry->Register(static_cast<IBaseManager*>(unitSkins));
  Await(unitSkins->InitializeAsync());
  UnitSkinSaveDataType record;
  record.unlockedSkins = {{"turret_spawn", 5101, 1, 0}, {"turret_card", 5201, 1, 0}};
  record.equippedSkills = {{5201, 0, 0}, {5101, 1, 0}};  // the card skill first: the spawns still go first
  unitSkins->LoadFromSaveRecord(record);
  ASSERT_EQ(unitSkins->GetEquippedSkills().size(), 2u);
  std::vector<CardEffectEventData>& effects = Record<CardEffectEventData>();
  std::vector<CardSelectedEventData>& taken = Record<CardSelectedEventData>();

  Await(slots->SpawnInitialUnitsAsync());
  ASSERT_NE(slots->GetSpawnedUnit(EUnitType::Turret), nullptr);
  ASSERT_EQ(taken.size(), 1u) << "the start-up takes the skin card";
  EXPECT_EQ(taken[0].SelectedCard->cardID, 7101);
  ASSERT_EQ(effects.size(), 1u) << "and puts it on the Turret the spawn skill placed";

  StartStage();
  EXPECT_EQ(effects.size(), 1u) << "the stage start applies it no second time";
  EXPECT_EQ(cards->GetCardAcquiredCount(7101), 1);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Turret), 1);
  Spawn(EUnitType::Archon);  // another hero's arrival changes nothing
  RunFrames(2);
  EXPECT_EQ(effects.size(), 1u);
}

TEST_F(CardPreBattleTest, TwoChipsNamingOneCardGrantItOnce) {
  Spawn(EUnitType::Archon);
  UseCards({Card(7001, ECardType::Common, EUnitType::Archon)});
  chips->SetGlobalChipEffects({{EChipEffectType::AcquireCardOnStageStart, 7001.0f, 0.0f},
                               {EChipEffectType::AcquireCardOnStageStart, 7001.0f, 0.0f}});
  cards->ProcessAcquireCardsFromChipEffects();
  RunFrames(5);
  EXPECT_EQ(cards->GetCardAcquiredCount(7001), 1);
  cards->ProcessAcquireCardsFromChipEffects();  // already taken: not again
  RunFrames(5);
  EXPECT_EQ(cards->GetCardAcquiredCount(7001), 1);
}

TEST_F(CardPreBattleTest, TheWeightedArkDraw) {
  struct Case {
    std::vector<int32_t> weights;
    std::set<int32_t> drawn;  // the ids that must come up (and no other)
  };
  for (const Case& c : {Case{{0, 0, 0}, {1, 2, 3}}, Case{{5, 0}, {1}}, Case{{0, 5}, {2}}}) {
    std::vector<std::shared_ptr<CardDataSO>> rows;
    for (size_t i = 0; i < c.weights.size(); ++i) {
      rows.push_back(Card(static_cast<int32_t>(i) + 1, ECardType::Common, EUnitType::Archon, c.weights[i]));
    }
    rows.push_back(Card(99, ECardType::Spawn, EUnitType::Archon, 1000));  // another type: never drawn
    UseCards(rows);
    std::set<int32_t> seen;
    for (int32_t draw = 0; draw < 200; ++draw) {
      auto card = cards->GetRandomArkCard(ECardType::Common);
      ASSERT_NE(card, nullptr);
      seen.insert(card->cardID);
    }
    EXPECT_EQ(seen, c.drawn);
  }
  EXPECT_EQ(cards->GetRandomArkCard(ECardType::Promotion), nullptr);
  EXPECT_EQ(cards->GetRandomArkCardFiltered(ECardType::Common, [](const CardDataSO&) { return false; }), nullptr);
}

TEST_F(CardPreBattleTest, TheArkDeckWaitsAboutTwoSecondsForItsHeroes) {
  auto ark = ArkWithTheArchonsCard();

  engine::Task<> late = cards->ApplyArkEquippedCardsAsync();
  RunFor(2.2f);
  EXPECT_TRUE(late.IsCompleted());
  Spawn(EUnitType::Archon);  // too late for that call
  EXPECT_FALSE(cards->IsCardAcquired(8001));

  engine::Task<> ready = cards->ApplyArkEquippedCardsAsync();
  ASSERT_TRUE(RunUntil([&] { return ready.IsCompleted(); }, 10));
  EXPECT_TRUE(cards->IsCardAcquired(8001));
  EXPECT_EQ(cards->GetCardAcquiredCount(8001), 1);
  ark->ExitArkMode();
}

// The wait for the heroes counts frame time: seconds the device spends asleep (real time with no
// frames) do not use it up before the heroes are placed.
TEST_F(CardPreBattleTest, TheArkDeckWaitCountsFrameTimeNotTimeAsleep) {
  auto ark = ArkWithTheArchonsCard();
  engine::Task<> waiting = cards->ApplyArkEquippedCardsAsync();
  for (int i = 0; i < 30; ++i) {
    clock().AdvanceRealtime(0.1);
    RunFrames(1, 0.001f);
  }
  EXPECT_FALSE(waiting.IsCompleted());
  Spawn(EUnitType::Archon);
  ASSERT_TRUE(RunUntil([&] { return waiting.IsCompleted(); }, 30));
  EXPECT_TRUE(cards->IsCardAcquired(8001));
  ark->ExitArkMode();
}

TEST_F(CardPreBattleTest, TheArkDeckCountsInTheHeroSelectionCountOnlyInTheArk) {
  auto ark = std::make_shared<ArkManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(ark));
  auto save = std::make_shared<ArkSaveDataType>();
  ArkUnitConfiguration archon;
  archon.unitType = static_cast<int32_t>(EUnitType::Archon);
  // Two deck cards count; the spawn card, an unknown id and an empty slot add nothing.
  archon.equippedCardIds = {8001, 8002, 8003, 999999, 0};
  save->unitConfigurations.push_back(archon);
  ark->UseSaveData(save);
  UseCards({Card(8001, ECardType::Common, EUnitType::Archon), Card(8002, ECardType::Promotion, EUnitType::Archon),
            Card(8003, ECardType::Spawn, EUnitType::Archon)});
  Spawn(EUnitType::Archon);
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 3;

  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 3) << "outside the Ark the deck is not counted";
  ark->EnterArkMode();
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 5);
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Marine), 0) << "no deck, no tally";
  // Applying the deck does not raise the tally itself, so the cards are never counted twice.
  engine::Task<> apply = cards->ApplyArkEquippedCardsAsync();
  ASSERT_TRUE(RunUntil([&] { return apply.IsCompleted(); }, 10));
  EXPECT_TRUE(cards->IsCardAcquired(8001));
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 5);
  ark->ExitArkMode();
}

}  // namespace
}  // namespace game::cardtest
