// The card pick screen end to end: the card manager offers three cards of the shipped table after
// a level-up, the screen with its shipped layout lays them out and turns them over, the second card
// is tapped through the event system, flies to its slot and is applied, the screen closes and the
// battle's speed comes back.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/cards/ui/CardScreenSupport.h"

namespace game::cardtest {
namespace {

class CardScreenAcceptance : public CardScreenTest {
 protected:
  bool KeepShippedCards() const override { return true; }
  CardSelectionUI* OpenLevelUpPick() {
    EXPECT_GE(cards->AllCardData().size(), 3u);  // the shipped card table
    Spawn(EUnitType::Archon);
    StartStage(2002);
    clock().SetTimeScale(1.0f);
    LevelUp(2);
    return OpenPick();
  }
};

TEST_F(CardScreenAcceptance, TheSecondOfThreeShippedCardsIsPickedByTap) {
  CardSelectionUI* screen = OpenLevelUpPick();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->CurrentChoices().has_value());
  ASSERT_EQ(screen->CurrentChoices()->size(), 3u);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const int32_t picked = View(screen, 1)->GetCardData()->cardID;
  EXPECT_EQ(picked, (*screen->CurrentChoices())[1]->cardID);

  ASSERT_TRUE(TapCard(screen, 1));
  ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }, 240));
  ASSERT_TRUE(cards->IsCardAcquired(picked));
  const float speed = engine::Time::timeScale();
  EXPECT_EQ(speed, 1.0f);
  std::printf("card screen: picked %d by tap, closed, time scale restored to %g\n", picked, speed);
  std::fflush(stdout);
}

// The entrance grows each card to its own full size; the three cards still stand at their group's
// size (larger than a card is laid out), side by side and inside the screen.
TEST_F(CardScreenAcceptance, TheThreeCardsStandLargeSideBySideAfterTheirEntrance) {
  CardSelectionUI* screen = OpenLevelUpPick();
  ASSERT_NE(screen, nullptr);
  const engine::Rect panel = screen->_cardSelectionPanel->GetComponent<engine::RectTransform>()->WorldRect();
  float lastRight = panel.xMin();
  for (int32_t i = 0; i < 3; ++i) {
    auto* rect = View(screen, i)->GetComponent<engine::RectTransform>();
    const engine::Rect drawn = rect->WorldRect();
    const float panelScale = screen->_cardSelectionPanel->transform()->lossyScale().x;
    EXPECT_GT(drawn.width, 1.2f * rect->sizeDelta().x * panelScale) << "card " << i;
    EXPECT_GT(drawn.xMin(), lastRight) << "card " << i;
    lastRight = drawn.xMax();
  }
  EXPECT_LT(lastRight, panel.xMax());
}

}  // namespace
}  // namespace game::cardtest
