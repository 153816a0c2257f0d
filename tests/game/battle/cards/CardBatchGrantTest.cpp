// The batch grant over virtual hero progress: capacities under the twelve-card cap, shares that
// add up, the promotion at the virtual fourth card, parents from the battle or the batch, a card
// at most once per batch, and nothing without heroes.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "game/battle/cards/CardTestSupport.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

// Writes a hero's card counters straight into CardManager and checks which cards a batch grant
// hands out. GetBatchGrantCards is tried as a whole, while two of its steps, the search for cards
// under a virtual state and the split of a count among heroes, are also called by themselves. Hero
// counters are set by hand after Spawn and UseCards, so a test can begin at the exact count it
// needs.
class CardBatchGrantTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    // The scene manager is registered before the stage is started, so it is already in place when
    // RunStage runs.
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    RunStage(2001);
  }
  // Ten common cards per hero: ids base+1 .. base+10.
  static std::vector<std::shared_ptr<CardDataSO>> Commons(EUnitType hero, int32_t base) {
    std::vector<std::shared_ptr<CardDataSO>> rows;
    for (int32_t i = 1; i <= 10; ++i) rows.push_back(Card(base + i, ECardType::Common, hero));
    return rows;
  }
  // A multiset keeps repeated ids, so a card granted twice would show. No batch gives an empty
  // set, and a null card appears as -1.
  std::multiset<int32_t> IdSet(const std::optional<CardManager::CardList>& batch) {
    std::multiset<int32_t> ids;
    if (batch) {
      for (const auto& card : *batch) ids.insert(card ? card->cardID : -1);
    }
    return ids;
  }
  std::shared_ptr<SceneManager> scenes;
};

TEST_F(CardBatchGrantTest, CapacitiesFollowTheTwelveCardCap) {
  Spawn(EUnitType::Archon);
  Spawn(EUnitType::Turret);
  auto rows = Commons(EUnitType::Archon, 100);
  auto turret = Commons(EUnitType::Turret, 200);
  rows.insert(rows.end(), turret.begin(), turret.end());
  UseCards(rows);

  // Capacity is 12 minus the cards already held: 12 - 11 = 1 for the Archon and 12 - 12 = 0 for
  // the Turret. The request for 5 therefore yields a single card.
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 11;  // capacity 1
  cards->_unitCardSelectionCounts[EUnitType::Turret] = 12;  // left out
  cards->_unitEnhancementCounts[EUnitType::Archon] = 12;    // rank 4: no promotion step
  auto batch = cards->GetBatchGrantCards(5);
  ASSERT_TRUE(batch.has_value());
  ASSERT_EQ(batch->size(), 1u);
  EXPECT_EQ((*batch)[0]->targetUnit, EUnitType::Archon);

  cards->_unitCardSelectionCounts[EUnitType::Archon] = 9;  // capacity 3
  cards->_unitCardSelectionCounts[EUnitType::Turret] = 8;  // capacity 4
  // Puts the Turret past its promotions too, since the table holds only common cards and a
  // promotion step would find none.
  cards->_unitEnhancementCounts[EUnitType::Turret] = 12;
  // Repeated because the split may vary between calls. With 10 asked and 3 + 4 = 7 free places,
  // both heroes must be filled, so the result is the same each time.
  for (int32_t round = 0; round < 20; ++round) {
    auto wide = cards->GetBatchGrantCards(10);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->size(), 7u);
    const auto archon = std::count_if(wide->begin(), wide->end(),
                                      [](const auto& c) { return c->targetUnit == EUnitType::Archon; });
    EXPECT_EQ(archon, 3);
  }
  // Nothing of the battle changed.
  EXPECT_EQ(cards->GetUnitSelectionCount(EUnitType::Archon), 9);
  // The batches only plan ahead: after all the rounds no card has been recorded as selected.
  EXPECT_TRUE(cards->_cardSelectionCounts.empty());
}

TEST_F(CardBatchGrantTest, TheVirtualFourthCardIsThePromotionAndTheNewRankOpensCards) {
  Spawn(EUnitType::Archon);
  auto ranked = Card(60, ECardType::Common, EUnitType::Archon);
  ranked->cardRank = 2;
  UseCards({Card(1, ECardType::Common, EUnitType::Archon), Card(50, ECardType::Promotion, EUnitType::Archon),
            Card(51, ECardType::Promotion, EUnitType::Archon), ranked});
  // Two cards are held, so the batch supplies the third, fourth and fifth. The third is the common
  // card 1, as 60 needs rank 2; the fourth is the promotion 50; and at the virtual rank 2 card 60
  // opens. The second promotion, 51, stays out.
  cards->_unitCardSelectionCounts[EUnitType::Archon] = 2;
  cards->_unitEnhancementCounts[EUnitType::Archon] = 2;  // rank 1
  EXPECT_EQ(IdSet(cards->GetBatchGrantCards(3)), (std::multiset<int32_t>{1, 50, 60}));
}

TEST_F(CardBatchGrantTest, ParentsComeFromTheBattleOrTheBatchAndACardEntersOnce) {
  Spawn(EUnitType::Archon);
  auto chain = Card(70, ECardType::Chain, EUnitType::Archon);
  // Both parents are required, and each comes from a different place: 1 from the batch under way
  // and 80 from the battle.
  chain->parentCardIDs = {1, 80};
  auto repeatable = Card(1, ECardType::Common, EUnitType::Archon);
  // Would allow five picks over a battle, which makes the single entry per batch visible.
  repeatable->maxCount = 5;
  UseCards({repeatable, chain});

  CardManager::BatchVirtualState state;
  state.SelectedCardIds = {1};
  EXPECT_TRUE(Ids(cards->GetNormalCardsForUnitAtVirtualState(EUnitType::Archon, 1, state)).empty())
      << "both parents are needed, and 1 is already in the batch";
  cards->_cardSelectionCounts[80] = 1;
  EXPECT_EQ(Ids(cards->GetNormalCardsForUnitAtVirtualState(EUnitType::Archon, 1, state)), std::vector<int32_t>{70});

  // In one batch: 1 (once, whatever its maxCount), then the chain it opened.
  EXPECT_EQ(IdSet(cards->GetBatchGrantCards(3)), (std::multiset<int32_t>{1, 70}));
}

TEST_F(CardBatchGrantTest, SharesStayWithinCapacitiesAndAddUp) {
  // The capacities add up to 12, so the largest count tried must fill each hero exactly, and the
  // smaller ones leave room for uneven splits.
  const CardManager::UnitShares capacities = {
      {EUnitType::Marine, 3}, {EUnitType::Archon, 4}, {EUnitType::Turret, 5}};
  for (int32_t count : {1, 6, 9, 12}) {
    for (int32_t round = 0; round < 30; ++round) {
      const CardManager::UnitShares shares = cards->DistributeCardsAmongUnits(count, capacities);
      int32_t sum = 0;
      for (const auto& [type, share] : shares) {
        const EUnitType unit = type;  // a lambda may not capture a structured binding (clang)
        const auto cap = std::find_if(capacities.begin(), capacities.end(), [unit](const auto& c) { return c.first == unit; });
        // Stops the test if a share names a hero that was not offered, and keeps the next lines
        // from reading past the end.
        ASSERT_NE(cap, capacities.end());
        EXPECT_GE(share, 0);
        EXPECT_LE(share, cap->second);
        sum += share;
      }
      EXPECT_EQ(sum, count);
    }
  }
}

TEST_F(CardBatchGrantTest, NoHeroOrNoCountGivesNone) {
  UseCards(Commons(EUnitType::Archon, 100));
  // Cards exist but no hero has been spawned. Each of the three cases must give an absent batch,
  // not an empty list.
  EXPECT_FALSE(cards->GetBatchGrantCards(3).has_value());
  Spawn(EUnitType::Archon);
  EXPECT_FALSE(cards->GetBatchGrantCards(0).has_value());
  cards->_allCardData.clear();
  EXPECT_FALSE(cards->GetBatchGrantCards(3).has_value()) << "nothing qualifies";
}

}  // namespace
}  // namespace game::cardtest
