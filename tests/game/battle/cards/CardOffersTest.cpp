// Which cards an offer may hold and which it does: promotions at the fourth card of each set of
// four, the rank and the twelve-card caps, parents, combine conditions, out-of-battle levels,
// counts, the exclusive card 201111, spawn cards and free slots, the ceiled weights, the seeded
// shuffle, the per-hero limits of the multi-pick modes and the recommended card.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/battle/cards/CardTestSupport.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/battle/HordeBuffSupport.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

// Sets up a running stage 2001 with a scene manager, whose CurrentGameMode the tests switch to
// reach the mode-dependent rules. The tests mostly write the card manager's tallies directly
// instead of picking cards, so a hero's rank and progress can be set in one line.
class CardOffersTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    RunStage(2001);
  }
  // Takes the two steps of an offer in order: first the heroes due for a promotion, then the cards
  // that pass the filters given those heroes. The ids keep the order of the returned list.
  std::vector<int32_t> Available() { return Ids(cards->GetAvailableCards(cards->GetPromotionEligibleUnits())); }
  // The two tallies do different work. Selections decide the promotion turn and the twelve-card
  // cap, while enhancements give the rank, one step for every four: 0 is rank 1, 4 is rank 2, 8 is
  // rank 3 and 12 is rank 4.
  void Counts(EUnitType hero, int32_t selections, int32_t enhancements) {
    cards->_unitCardSelectionCounts[hero] = selections;
    cards->_unitEnhancementCounts[hero] = enhancements;
  }
  std::shared_ptr<SceneManager> scenes;
};

TEST_F(CardOffersTest, PromotionsComeAtTheFourthCardOfEachSetWhileTheRankIsBelowFour) {
  Spawn(EUnitType::Archon);
  UseCards({Card(1, ECardType::Common, EUnitType::Archon), Card(2, ECardType::Promotion, EUnitType::Archon),
            Card(3, ECardType::Chain, EUnitType::Archon)});
  struct Case {
    int32_t selections, enhancements;
    std::vector<int32_t> offered;
  };
  // With 3, 7 or 11 selections the next card is the fourth of its set, so the hero's promotion
  // replaces its other cards. At 11/11 the rank is 11 / 4 + 1 = 3 and a promotion is still due; at
  // 11/12 it is 4, so the ordinary cards return.
  for (const Case& c : {Case{0, 0, {1, 3}}, Case{3, 3, {2}}, Case{4, 4, {1, 3}}, Case{7, 7, {2}}, Case{11, 11, {2}},
                        Case{11, 12, {1, 3}},  // rank 4: never promotion-eligible
                        Case{12, 12, {}}}) {    // the twelve-card cap
    Counts(EUnitType::Archon, c.selections, c.enhancements);
    EXPECT_EQ(Available(), c.offered) << c.selections << "/" << c.enhancements;
  }
}

TEST_F(CardOffersTest, ParentsCombineConditionsLevelsRanksAndCounts) {
  Spawn(EUnitType::Archon);
  auto chain = Card(10, ECardType::Chain, EUnitType::Archon);
  // One acquired parent is enough: further down only 21 is acquired and the chain card is offered.
  chain->parentCardIDs = {20, 21};
  auto combo = Card(11, ECardType::Combo, EUnitType::Archon);
  combo->combineCondition = EUnitRankType::Archon3;
  auto levelled = Card(12, ECardType::Common, EUnitType::Archon);
  levelled->unitLevelLimit = 5;
  auto ranked = Card(13, ECardType::Common, EUnitType::Archon);
  ranked->cardRank = 2;
  auto once = Card(14, ECardType::Common, EUnitType::Archon);
  once->maxCount = 1;
  auto unlimited = Card(15, ECardType::Common, EUnitType::Archon);
  UseCards({chain, combo, levelled, ranked, once, unlimited});
  // The other four each miss one condition: the chain card a parent, the combo rank 3, card 12 the
  // out-of-battle level 5 and card 13 rank 2.
  EXPECT_EQ(Available(), (std::vector<int32_t>{14, 15}));

  cards->_acquiredCardIDs = {21};
  // Card 14 has now reached its maxCount of 1 and drops out. Card 15 keeps the default maxCount,
  // which sets no limit, so nine picks do not stop it.
  cards->_cardSelectionCounts = {{14, 1}, {15, 9}};
  outgameLevels[EUnitType::Archon] = 5;
  // The tallies move in whole sets of four on purpose. A count such as 3 or 7 would make it a
  // promotion turn and hold back all of these cards.
  Counts(EUnitType::Archon, 4, 4);  // rank 2
  EXPECT_EQ(Available(), (std::vector<int32_t>{10, 12, 13, 15}));
  Counts(EUnitType::Archon, 8, 8);  // rank 3: the Archon3 combo joins
  EXPECT_EQ(Available(), (std::vector<int32_t>{10, 11, 12, 13, 15}));
}

TEST_F(CardOffersTest, SpawnCardsNeedAFreeSlotAndAHeroNotOnTheField) {
  Spawn(EUnitType::Archon);
  UseCards({Card(1, ECardType::Spawn, EUnitType::Archon), Card(2, ECardType::Spawn, EUnitType::Turret),
            Card(3, ECardType::Common, EUnitType::Turret)});
  // Card 1 is out because its hero already stands on the field, card 3 because its hero does not.
  EXPECT_EQ(Available(), (std::vector<int32_t>{2}));
  for (EUnitType type : {EUnitType::DrFrost, EUnitType::Vessel, EUnitType::Dragoon}) Spawn(type);
  Spawn(EUnitType::Turret);  // the fifth slot
  // The Turret's arrival turns the result round: its spawn card has neither a free slot nor an
  // absent hero any more, while its common card now has a hero to act on.
  EXPECT_EQ(Available(), (std::vector<int32_t>{3}));
}

TEST_F(CardOffersTest, TheExclusiveCardGoesAboveMarineLevelFive) {
  Spawn(EUnitType::Archon);
  // Both cards belong to the Archon, yet the level that shuts out 201111 is the Marine's. The
  // neighbour 201112 shows that the rule holds for the one id and not for the hero.
  UseCards({Card(201111, ECardType::Common, EUnitType::Archon), Card(201112, ECardType::Common, EUnitType::Archon)});
  outgameLevels[EUnitType::Marine] = 5;
  EXPECT_EQ(Available(), (std::vector<int32_t>{201111, 201112}));
  outgameLevels[EUnitType::Marine] = 6;
  EXPECT_EQ(Available(), (std::vector<int32_t>{201112}));
}

TEST_F(CardOffersTest, TheOutOfBattleLevelIsTheMarinesRankAndTheOtherHeroesUnitLevel) {
  outgameLevels = {{EUnitType::Marine, 4}, {EUnitType::Archon, 0}, {EUnitType::Turret, 7}};
  EXPECT_EQ(cards->GetOutgameLevel(EUnitType::Marine), 4);
  // A level of 0 is passed on as it is. The default of 1 applies only when the source of the
  // levels is absent, as checked at the end.
  EXPECT_EQ(cards->GetOutgameLevel(EUnitType::Archon), 0);  // locked
  EXPECT_EQ(cards->GetUnitOutgameLevel(EUnitType::Turret), 7);
  // Without the upgrade managers every hero counts as level 1.
  pellum::MainInstaller::Clean<IHeroUpgradeSource>();
  pellum::MainInstaller::Clean<IUnitLevelSource>();
  EXPECT_EQ(cards->GetOutgameLevel(EUnitType::Marine), 1);
  EXPECT_EQ(cards->GetOutgameLevel(EUnitType::Turret), 1);
}

TEST_F(CardOffersTest, WeightsAreCeiledAndAZeroPoolDrawsEvenly) {
  Spawn(EUnitType::Archon);
  Spawn(EUnitType::Turret);
  auto promotion = Card(1, ECardType::Promotion, EUnitType::Archon, 7);
  auto chips = std::make_shared<ChipEffectManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(chips));
  chips->SetGlobalChipEffects({{EChipEffectType::PromotionCardProbabilityPercent, 20.0f}});
  // The method is not limited to the horde: in this test, which sets up no horde, it applies the
  // chip's percentage and then the stage's hero weights.
  EXPECT_EQ(cards->ApplyHordeDungeonCardProbabilityBuffs(*promotion), 9);  // ceiling of 1.2 x 7

  auto row = std::make_shared<UnitWeightSettingSO>();
  row->stageID = 2001;
  row->archon = 0.0f;
  row->turret = 1.5f;
  // The row is stored under the id of the running stage. Its hero value multiplies the card's
  // weight, so the Archon's 50 becomes 0 and the Turret's 3 becomes 4.5 before the ceiling.
  cards->_unitWeightSettingData[2001] = row;
  auto archon = Card(2, ECardType::Common, EUnitType::Archon, 50);
  auto turret = Card(3, ECardType::Common, EUnitType::Turret, 3);
  EXPECT_EQ(cards->ApplyHordeDungeonCardProbabilityBuffs(*archon), 0);
  EXPECT_EQ(cards->ApplyHordeDungeonCardProbabilityBuffs(*turret), 5);  // ceiling of 4.5
  // The draw has to use the adjusted weights, 0 against 5. With the plain 50 against 3 the
  // Archon's card would win nearly every round, so fifty draws would show it.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(cards->SelectSingleCardByWeight({archon, turret}), turret);

  std::map<int32_t, int32_t> seen;
  auto a = Card(4, ECardType::Common, EUnitType::Archon, 0);
  auto b = Card(5, ECardType::Common, EUnitType::Archon, 0);
  // Both weights are 0, so there is no total to draw from and each card gets an equal chance.
  // About 100 of the 200 draws are expected for each, which leaves the bound of 60 a wide margin.
  for (int i = 0; i < 200; ++i) seen[cards->SelectSingleCardByWeight({a, b})->cardID]++;
  EXPECT_GT(seen[4], 60);
  EXPECT_GT(seen[5], 60);
  EXPECT_EQ(cards->SelectSingleCardByWeight({}), nullptr);
}

TEST_F(CardOffersTest, TheHordesCardBuffsRaiseTheirCardsAndTheLeastUsedHerosCards) {
  Spawn(EUnitType::Archon);
  Spawn(EUnitType::Turret);
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 2;  // the Turret is the least used hero
  auto horde = std::make_shared<HordeDungeonManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(horde));
  // Percentages that apply to the same card are added before they multiply. The Turret's chain
  // card gets 50 + 100 = 150 percent, so 7 x 2.5 = 17.5 is ceiled to 18; multiplying the buffs one
  // after the other would give 21.
  game::testing::UseHordeBuffs(*horde, {{HordeBuffEffectType::PromotionCardProbability, 20},
                                  {HordeBuffEffectType::ChainCardProbability, 50},
                                  {HordeBuffEffectType::LeastUsedUnitCardProbability, 100}});
  struct Case {
    const char* name;
    GameModeType mode;
    ECardType type;
    EUnitType hero;
    int32_t weight;
  };
  const Case cases[] = {
      {"a promotion", GameModeType::Horde, ECardType::Promotion, EUnitType::Archon, 9},  // ceiling of 1.2 x 7
      {"a chain of the least used hero", GameModeType::Horde, ECardType::Chain, EUnitType::Turret, 18},  // 2.5 x 7
      {"a combo without its buff", GameModeType::Horde, ECardType::Combo, EUnitType::Archon, 7},
      {"a spawn card is never the least used", GameModeType::Horde, ECardType::Spawn, EUnitType::Turret, 7},
      {"outside the horde", GameModeType::Standard, ECardType::Chain, EUnitType::Turret, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffs and tallies stay in place for all cases, so the last one shows that the mode alone
    // switches them off.
    scenes->CurrentGameMode = c.mode;
    EXPECT_EQ(cards->ApplyHordeDungeonCardProbabilityBuffs(*Card(1, c.type, c.hero, 7)), c.weight);
  }
}

TEST_F(CardOffersTest, TheShuffleIsSeededAndReachesEveryOrder) {
  std::set<std::vector<int>> orders;
  std::vector<int> first;
  // Three items have six orders. With 300 rounds the chance of missing one is negligible, and each
  // round starts from the same sorted list so that the orders come from the shuffle alone.
  for (int round = 0; round < 300; ++round) {
    std::vector<int> list{1, 2, 3};
    cards->ShuffleList(list);
    // The first result is comparable with a fresh generator only because nothing in this test
    // draws before it. A draw added above this loop would break the last check.
    if (round == 0) first = list;
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
  // The seed must equal the one the fixture gives its own generator, or the replay would not
  // repeat the first order.
  engine::Random again{7};
  cards->SetRandom(&again);
  std::vector<int> list{1, 2, 3};
  cards->ShuffleList(list);
  EXPECT_EQ(list, first);  // the same seed gives the same order
}

TEST_F(CardOffersTest, OffersRespectFreeSlotsAndTheMultiPickLimits) {
  Spawn(EUnitType::Archon);
  CardManager::CardList spawns{Card(1, ECardType::Spawn, EUnitType::Turret), Card(2, ECardType::Spawn, EUnitType::DrFrost)};
  for (EUnitType type : {EUnitType::Vessel, EUnitType::Dragoon, EUnitType::DrFrost}) Spawn(type);  // one slot left
  // Three cards are asked for and two are in the pool, but both are spawn cards and one free slot
  // allows only one of them. The repeats cover different random draws.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(cards->SelectCardsByWeight(spawns, 3).size(), 1u);

  CardManager::CardList archon;
  for (int32_t id = 10; id < 16; ++id) archon.push_back(Card(id, ECardType::Common, EUnitType::Archon));
  EXPECT_EQ(cards->SelectCardsByWeight(archon, 4).size(), 4u);  // standard mode: no hero limit
  scenes->CurrentGameMode = GameModeType::Horde;
  // In this mode an offer may not carry a hero past its promotion turn. With 2 selections there is
  // room for 3 - 2 = 1 ordinary card, though four were asked for.
  Counts(EUnitType::Archon, 2, 2);
  EXPECT_EQ(cards->SelectCardsByWeight(archon, 4).size(), 1u);
  // With 3 selections the promotion is due, so there is no room for ordinary cards: the promotion
  // card comes alone, and without it the offer is empty.
  Counts(EUnitType::Archon, 3, 3);
  archon.push_back(Card(20, ECardType::Promotion, EUnitType::Archon));
  EXPECT_EQ(Ids(cards->SelectCardsByWeight(archon, 4)), (std::vector<int32_t>{20}));
  EXPECT_EQ(cards->SelectCardsByWeight({archon[0], archon[1]}, 4).size(), 0u);
  scenes->CurrentGameMode = GameModeType::Standard;
  // The same tallies do not matter in standard mode. The pool is smaller than the four asked for,
  // so the offer holds both cards once instead of repeating one.
  const auto offer = cards->SelectCardsByWeight({archon[0], archon[1]}, 4);
  EXPECT_EQ(offer.size(), 2u);
  EXPECT_NE(offer[0], offer[1]);
  EXPECT_TRUE(cards->SelectCardsByWeight({}, 3).empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "선택 가능한 카드가 없습니다."));
  EXPECT_EQ(CardManager::GetCardConstraints(1), (std::pair<int32_t, int32_t>{2, 0}));
  EXPECT_EQ(CardManager::GetCardConstraints(-1), (std::pair<int32_t, int32_t>{2, 0}));
}

TEST_F(CardOffersTest, TheRecommendedCardIsTheTopHerosBestTypeInTheStageRange) {
  auto priority = [](int32_t unitId, int32_t value) {
    auto row = std::make_shared<UnitPrioritySO>();
    row->unitId = unitId;
    row->priority = value;
    return row;
  };
  cards->_unitPriorityData = {{1501, priority(1501, 1)}, {1201, priority(1201, 2)}};
  CardManager::CardList choices{Card(1, ECardType::Common, EUnitType::Turret),
                                Card(3, ECardType::Combo, EUnitType::Archon),
                                Card(2, ECardType::Common, EUnitType::Archon),
                                Card(4, ECardType::Spawn, EUnitType::Archon)};
  // The result is a position in the list, not a card id. The Archon is the top hero here, so the
  // Turret's card at 0 loses, and among the Archon's three the combo at 1 goes before the common
  // and the spawn card.
  EXPECT_EQ(cards->GetRecommendedCardIndex(&choices), 1);
  auto config = std::make_shared<RecommendedCardConfigSO>();
  config->_cardPriorityOverrides = {{2, 3001}};
  cards->_recommendedCardConfig = config;
  EXPECT_EQ(cards->GetRecommendedCardIndex(&choices), 2);  // a bonus over 3000 beats the type
  // The bonus has to exceed 3000: at exactly 3000 the combo stays ahead. The manager shares this
  // config object, so the edit takes effect without assigning it again.
  config->_cardPriorityOverrides = {{2, 3000}};
  EXPECT_EQ(cards->GetRecommendedCardIndex(&choices), 1);
  // Stage 2006 is outside the range that gets a recommendation. The same choices then give -1,
  // which callers must not use as an index.
  RunStage(2006);
  EXPECT_EQ(cards->GetRecommendedCardIndex(&choices), -1);
  EXPECT_EQ(cards->GetCurrentStageId(), 2006);
}

TEST_F(CardOffersTest, AnOfferWithNothingAvailable) {
  EXPECT_FALSE(cards->GetCardChoicesArray(3).has_value());
  // The offer is put in place directly, without the availability filters. The refresh that follows
  // does use them, finds no card and leaves this offer standing.
  cards->PrepareRaceTowerCardSelection({Card(1, ECardType::Common, EUnitType::Archon)});
  cards->ForceGenerateCardChoices();
  ASSERT_TRUE(cards->CurrentChoices.has_value());
  EXPECT_EQ(Ids(*cards->CurrentChoices), (std::vector<int32_t>{1}));  // unchanged
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "사용 가능한 카드가 없어 새로고침할 수 없습니다."));
  EXPECT_EQ(cards->ParseUnitRankType(EUnitRankType::Archon3), (std::pair<EUnitType, int32_t>{EUnitType::Archon, 3}));
  EXPECT_EQ(cards->GetCardChoiceCount(), 3);
  scenes->CurrentGameMode = GameModeType::GuildRaid;
  EXPECT_EQ(cards->GetCardChoiceCount(), 4);
}

TEST_F(CardOffersTest, HeroQueries) {
  Spawn(EUnitType::Archon);
  auto common = Card(1, ECardType::Common, EUnitType::Archon);
  common->cardRank = 2;
  auto combo = Card(2, ECardType::Combo, EUnitType::Archon);
  auto early = Card(3, ECardType::Common, EUnitType::Archon);
  auto locked = Card(4, ECardType::Chain, EUnitType::Archon);
  locked->unitLevelLimit = 3;
  UseCards({combo, common, early, locked, Card(5, ECardType::Spawn, EUnitType::Archon)});
  cards->_acquiredCardIDs = {1, 2, 3, 5};
  cards->_cardSelectionCounts = {{1, 2}, {2, 1}, {3, 1}};
  // A card appears once for each time it was picked, so card 1 comes twice. The common cards come
  // first with the lower rank ahead, then the combo, whatever their order in the table.
  EXPECT_EQ(Ids(cards->GetUnitAppliedCards(EUnitType::Archon)), (std::vector<int32_t>{3, 1, 1, 2}));
  EXPECT_EQ(Ids(cards->GetUnitUnlockableCards(EUnitType::Archon)), (std::vector<int32_t>{4}));
  EXPECT_EQ(cards->GetUnitCards(EUnitType::Archon).size(), 5u);
  // The tallies are set apart to show which one each query reads. The rank would be 20 / 4 + 1 = 6
  // and is capped at 4, while the cards left to the promotion follow from the selections: 4 - 3 =
  // 1.
  Counts(EUnitType::Archon, 3, 20);
  EXPECT_EQ(cards->GetInGameUnitRank(EUnitType::Archon), 4);  // capped
  EXPECT_EQ(cards->GetInGameUnitRank(EUnitType::Turret), 0);  // not on the field
  EXPECT_EQ(cards->GetRemainingCardsToPromotion(EUnitType::Archon), 1);
  Counts(EUnitType::Archon, 4, 4);
  // A completed set starts the next one at once, so the answer is 4 and not 0.
  EXPECT_EQ(cards->GetRemainingCardsToPromotion(EUnitType::Archon), 4);
  const auto slots = cards->GetUnitsInfoBySlot();
  EXPECT_EQ(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }), 1);
  ASSERT_TRUE(slots[2].has_value());  // the first spawn takes the centre
  EXPECT_EQ(std::get<1>(*slots[2]), EUnitType::Archon);
  EXPECT_EQ(std::get<2>(*slots[2]), 2);
  EXPECT_EQ(cards->GetPlayerLevel(), 1);
}

}  // namespace
}  // namespace game::cardtest
