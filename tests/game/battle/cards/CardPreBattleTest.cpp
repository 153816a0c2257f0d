// The cards a hero gets before any pick: the starting-selection chips (rounded half to even, set
// rather than added), applied once per battle until the battle's card data is cleared.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/cards/CardTestSupport.h"
#include "game/meta/chips/ChipEffectManager.h"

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

}  // namespace
}  // namespace game::cardtest
