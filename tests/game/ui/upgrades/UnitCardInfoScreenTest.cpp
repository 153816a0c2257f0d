// The unit card information screen over a small authored card list.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/ICardDetailPanelOpener.h"
#include "game/meta/upgrades/ui/UnitCardInfoUI.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/units/UnitCardItem.h"

namespace {

using game::ECardType;
using game::EUnitType;

// Opens the unit card screen over cards that each test writes into the card manager, and records
// which card the screen asks to have opened. The recorder is bound as the detail panel opener for
// the length of a test, so no real detail panel is needed. Cards must be added before Open(),
// which hands the unit to the screen and runs the frames it needs to build its sections. One test
// follows grouping, order and related cards; the other follows the tab bar around the screen's
// opening and closing.
class RecordingOpener final : public game::ICardDetailPanelOpener {
 public:
  std::vector<int32_t> opened;
  void OpenCardDetailPanel(const std::shared_ptr<game::CardDataSO>& card, ECardType) override {
    opened.push_back(card->cardID);
  }
};

class UnitCardInfoScreenTest : public test_ui::UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    cards = Own<game::CardManager>();
    // The binding points at a member of the fixture, so TearDown removes it before the fixture
    // goes away.
    pellum::MainInstaller::Bind<game::ICardDetailPanelOpener>(&opener);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<game::ICardDetailPanelOpener>();
    UpgradeScreenTest::TearDown();
  }
  // `rank` decides the section a card is listed in, while `levelLimit` decides whether it is
  // unlocked; the two are independent.
  void Card(int32_t id, EUnitType unit, ECardType type, int32_t rank, int32_t levelLimit = 0) {
    auto card = std::make_shared<game::CardDataSO>();
    card->cardID = id;
    card->cardName = "card_name_" + std::to_string(id);
    card->targetUnit = unit;
    card->cardType = type;
    card->cardRank = rank;
    card->unitLevelLimit = levelLimit;
    cards->_allCardData.push_back(card);
  }
  game::UnitCardInfoUI* Open(EUnitType unit) {
    auto* screen = ui().Show<game::UnitCardInfoUI>({unit});
    RunFrames(4);
    return screen;
  }
  game::CardManager* cards = nullptr;
  RecordingOpener opener;
};

TEST_F(UnitCardInfoScreenTest, CardsAreGroupedByRankInTypeOrderAndLockedCardsStillOpen) {
  // Within rank 1 the cards are added as Combo, Chain, Common, the reverse of the expected order,
  // so insertion order cannot pass. Card 1 has rank 0 and card 7 belongs to another unit, and both
  // must be missing.
  Card(1, EUnitType::Turret, ECardType::Spawn, 0);
  Card(2, EUnitType::Turret, ECardType::Combo, 1);
  Card(3, EUnitType::Turret, ECardType::Chain, 1);
  Card(4, EUnitType::Turret, ECardType::Common, 1);
  Card(5, EUnitType::Turret, ECardType::Promotion, 3);
  Card(6, EUnitType::Turret, ECardType::Common, 2, 3);
  Card(7, EUnitType::Archon, ECardType::Common, 1);
  auto* screen = Open(EUnitType::Turret);
  ASSERT_NE(screen, nullptr);
  const auto& sections = screen->CreatedRankSections();
  ASSERT_EQ(sections.size(), 6u) << "three ranks, a title and a block each; rank 0 is not listed";
  // Titles stand at the even positions, each followed by the block of its rank.
  EXPECT_EQ(sections[0]->name(), "RankTitle_1");
  EXPECT_EQ(sections[2]->name(), "RankTitle_2");
  EXPECT_EQ(sections[4]->name(), "RankTitle_3");
  std::vector<int32_t> order;
  for (const auto& cell : screen->CreatedCardItems()) order.push_back(cell->CardData()->CardData->cardID);
  EXPECT_EQ(order, (std::vector<int32_t>{4, 3, 2, 6, 5})) << "Common, Chain, Combo within rank 1";
  // The chain card carries its chain's display cards, the combo card an empty related list.
  const auto& chain = *screen->CreatedCardItems()[1]->CardData();
  // Three states are told apart: a filled list for a chain, an empty list for a combo, and no list
  // for a common card.
  ASSERT_TRUE(chain.RelatedCards.has_value());
  EXPECT_EQ(*chain.RelatedCards, cards->GetChainDisplayCards(chain.CardData, cards->DetectChainPattern(chain.CardData)));
  const auto& combo = *screen->CreatedCardItems()[2]->CardData();
  ASSERT_TRUE(combo.RelatedCards.has_value());
  EXPECT_TRUE(combo.RelatedCards->empty());
  EXPECT_FALSE(screen->CreatedCardItems()[0]->CardData()->RelatedCards.has_value()) << "a common card has none";

  // Position 3 in the order above is card 6, the only one with a level limit.
  auto locked = screen->CreatedCardItems()[3].Get();
  EXPECT_FALSE(locked->CardData()->IsUnlocked) << "its level limit 3 is above the Turret's level 1";
  screen->ShowCardDetail(locked->CardData());
  EXPECT_EQ(opener.opened, (std::vector<int32_t>{6}));
  EXPECT_NE(screen->_unitLevelText->text(), "");
}

TEST_F(UnitCardInfoScreenTest, TheMarinesScreenHidesTheTabBarWhileOpen) {
  game::LobbyTemplates::RegisterAll();
  // The bar has to be open first, or its absence under the Marine's screen would prove nothing.
  ui().Show<game::BottomTabHUD>();
  RunFrames(2);
  ASSERT_NE(ui().IsOpened<game::BottomTabHUD>(), nullptr);
  Open(EUnitType::Turret);
  EXPECT_NE(ui().IsOpened<game::BottomTabHUD>(), nullptr) << "another unit leaves the tab bar alone";
  ui().Hide<game::UnitCardInfoUI>();
  RunFrames(3);
  Open(EUnitType::Marine);
  EXPECT_EQ(ui().IsOpened<game::BottomTabHUD>(), nullptr);
  ui().Hide<game::UnitCardInfoUI>();
  RunFrames(3);
  // Closing the Marine's screen brings the tab bar back.
  EXPECT_NE(ui().IsOpened<game::BottomTabHUD>(), nullptr);
}

}  // namespace
