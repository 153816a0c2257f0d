// The chain and combination queries of the card table: the chain around a card, its pattern,
// the cards each pattern draws, promotion-chain cards, combination conditions and the
// combination rows of a hero.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/CardTestSupport.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"

namespace game::cardtest {
namespace {

// Builds small card tables by hand, linked through parent ids, and asks CardManager how the cards
// hang together. Chain queries start from any card of a chain: DetectChainPattern names its shape,
// and that shape then decides which cards GetChainDisplayCards returns. Combination queries take a
// hero and report condition, acquisition and unlock. The last fixture puts the same questions to
// the shipped card table.
std::shared_ptr<CardDataSO> Linked(int32_t id, std::vector<int32_t> parents, ECardType type = ECardType::Chain) {
  auto card = Card(id, type, EUnitType::Marine);
  card->parentCardIDs = std::move(parents);
  return card;
}

class CardChainsTest : public CardTest {
 protected:
  std::shared_ptr<CardDataSO> ById(int32_t id) { return cards->FindCardByID(id); }
};

TEST_F(CardChainsTest, PatternsAndDrawingsFollowTheShapeOfTheChain) {
  struct Case {
    std::string name;
    std::vector<std::shared_ptr<CardDataSO>> table;
    int32_t asked;
    EChainCardPattern pattern;
    // The ids in the order expected on screen, compared as a list, so a wrong order fails as well.
    std::vector<int32_t> drawn;
  };
  // Four cards in a line no longer count as a line of three: they fall back to Single, which draws
  // just the first two. In a loop each card has a parent, so there is no root to start from and
  // only the asked card is drawn. Parent 99 is not in the table, so card 2 still has one real
  // parent and the line of three holds.
  const std::vector<Case> cases = {
      {"single card", {Linked(1, {})}, 1, EChainCardPattern::Single, {1}},
      {"two in a line", {Linked(1, {}), Linked(2, {1})}, 2, EChainCardPattern::Single, {1, 2}},
      {"1-2-3", {Linked(1, {}), Linked(2, {1}), Linked(3, {2})}, 1, EChainCardPattern::LinearThree, {1, 2, 3}},
      {"1-2-3 asked from 3", {Linked(1, {}), Linked(2, {1}), Linked(3, {2})}, 3, EChainCardPattern::LinearThree, {1, 2, 3}},
      {"a fourth under 3", {Linked(1, {}), Linked(2, {1}), Linked(3, {2}), Linked(4, {3})}, 1, EChainCardPattern::Single, {1, 2}},
      {"branch with merge", {Linked(1, {}), Linked(2, {1}), Linked(3, {1}), Linked(4, {2, 3})}, 3,
       EChainCardPattern::BranchMerge, {1, 2, 3, 4}},
      {"branch without merge", {Linked(1, {}), Linked(2, {1}), Linked(3, {1})}, 2, EChainCardPattern::Double, {1, 2, 3}},
      {"a loop has no root", {Linked(1, {2}), Linked(2, {1})}, 1, EChainCardPattern::Single, {1}},
      {"missing parent id ignored", {Linked(1, {}), Linked(2, {1, 99}), Linked(3, {2})}, 2, EChainCardPattern::LinearThree,
       {1, 2, 3}},
  };
  for (const auto& c : cases) {
    // Replaces the table for each case, which lets the cases reuse the same small ids.
    UseCards(c.table);
    const auto asked = ById(c.asked);
    const EChainCardPattern pattern = cards->DetectChainPattern(asked);
    EXPECT_EQ(pattern, c.pattern) << c.name;
    // Draws with the detected pattern, not the expected one, so a wrong shape usually shows up in
    // both checks.
    EXPECT_EQ(Ids(cards->GetChainDisplayCards(asked, pattern)), c.drawn) << c.name;
  }
}

TEST_F(CardChainsTest, TheChainIsCollectedDepthFirstParentsBeforeChildrenAndNeighboursAreDirectOnly) {
  UseCards({Linked(1, {}), Linked(2, {1}), Linked(3, {1}), Linked(4, {2, 3}), Linked(5, {4})});
  // From 4 the walk goes up to parent 2 and on to its parent 1, then down to the child 3 not yet
  // seen, and at last back to 4's own child 5. Cards already visited are skipped, which is what
  // ends the walk in a merged chain.
  EXPECT_EQ(Ids(cards->GetFullChainCards(ById(4))), (std::vector<int32_t>{4, 2, 1, 3, 5}));
  // One step only: the parents 2 and 3 and the child 5, without the root 1 and without the asked
  // card.
  EXPECT_EQ(Ids(cards->GetChainRelatedCards(ById(4))), (std::vector<int32_t>{2, 3, 5}));
  EXPECT_TRUE(cards->GetFullChainCards(nullptr).empty());
  EXPECT_TRUE(cards->GetCombineRelatedCards(ById(4)).empty());

  // Both conditions are needed, the Promotion type and at least one parent; the two cards after
  // this each lack one of them.
  EXPECT_TRUE(CardManager::IsPromotionChainCard(Linked(7, {1}, ECardType::Promotion)));
  EXPECT_FALSE(CardManager::IsPromotionChainCard(Linked(8, {}, ECardType::Promotion)));
  EXPECT_FALSE(CardManager::IsPromotionChainCard(Linked(9, {1}, ECardType::Chain)));
}

TEST_F(CardChainsTest, CombineConditionsReadTheHeroAndRankFromTheMemberName) {
  struct Case {
    EUnitRankType condition;
    std::optional<EUnitType> unit;
    int32_t rank;
  };
  // Thor2 splits into the hero Thor and the rank 2. None, and a number that is no member of the
  // enum, both give no hero and rank 0 instead of an error.
  for (Case c : {Case{EUnitRankType::Thor2, EUnitType::Thor, 2}, Case{EUnitRankType::None, std::nullopt, 0},
                 Case{EUnitRankType::AirMan4, EUnitType::AirMan, 4}, Case{EUnitRankType::DrFrost1, EUnitType::DrFrost, 1},
                 Case{static_cast<EUnitRankType>(999), std::nullopt, 0}}) {
    const auto [unit, rank] = CardManager::ParseCombineCondition(c.condition);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(rank, c.rank);
  }
}

TEST_F(CardChainsTest, CombineRowsListTheHerosComboCardsWithConditionAcquisitionAndUnlock) {
  auto a = Card(10, ECardType::Combo, EUnitType::Marine);
  a->cardRank = 2;
  a->combineCondition = EUnitRankType::Archon3;
  auto b = Card(11, ECardType::Combo, EUnitType::Marine);
  b->unitLevelLimit = 5;
  auto other = Card(12, ECardType::Combo, EUnitType::Archon);
  UseCards({a, Card(13, ECardType::Common, EUnitType::Marine), b, other});
  // Marks card 10 as acquired directly in the manager, without playing through a selection.
  cards->_acquiredCardIDs.insert(10);
  // Level 3 is below the limit of 5 on card 11, which stays locked, while card 10 sets no limit
  // and is open.
  outgameLevels[EUnitType::Marine] = 3;

  const auto rows = cards->GetCombineCardsForUnit(EUnitType::Marine);
  // Card 13 is left out for its type and card 12 for its hero. The two remaining rows keep the
  // order of the table.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].CombineCard->cardID, 10);
  EXPECT_EQ(rows[0].MainRequiredRank, 2);
  EXPECT_EQ(rows[0].ConditionUnitType, EUnitType::Archon);
  EXPECT_EQ(rows[0].ConditionRequiredRank, 3);
  EXPECT_TRUE(rows[0].IsAcquired);
  EXPECT_TRUE(rows[0].IsUnlocked);
  EXPECT_FALSE(rows[1].HasConditionUnit());
  EXPECT_FALSE(rows[1].IsAcquired);
  EXPECT_FALSE(rows[1].IsUnlocked);  // level 5 asked, the Marine stands at 3
  EXPECT_TRUE(cards->GetCombineCardsForUnit(EUnitType::Thor).empty());
}

class ShippedChainsTest : public CardTest {
 protected:
  // Tells the base fixture to leave the loaded card table in place, so these tests do not call
  // UseCards.
  bool KeepShippedCards() const override { return true; }
};

TEST_F(ShippedChainsTest, TheShippedTableHoldsATwoCardALinearThreeAndABranchMergeChain) {
  struct Case {
    int32_t card;
    EChainCardPattern pattern;
    std::vector<int32_t> drawn;
  };
  // These ids and their links come from the game's data, so changing the parents of one of these
  // cards means updating the expected lists here.
  for (Case c : {Case{201108, EChainCardPattern::Single, {201103, 201108}},
                 Case{201107, EChainCardPattern::LinearThree, {201102, 201106, 201107}},
                 Case{205110, EChainCardPattern::BranchMerge, {205102, 205108, 205109, 205110}}}) {
    const auto card = cards->FindCardByID(c.card);
    ASSERT_NE(card, nullptr) << c.card;
    EXPECT_EQ(cards->DetectChainPattern(card), c.pattern) << c.card;
    EXPECT_EQ(Ids(cards->GetChainDisplayCards(card, c.pattern)), c.drawn) << c.card;
  }
  const auto combos = cards->GetCombineCardsForUnit(EUnitType::Marine);
  // Must be fatal, because the next line reads the first element.
  ASSERT_FALSE(combos.empty());
  EXPECT_TRUE(combos[0].HasConditionUnit());
}

}  // namespace
}  // namespace game::cardtest
