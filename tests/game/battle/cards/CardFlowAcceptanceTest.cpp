// The card road end to end with the shipped tables: stage 2001 starts through its play service,
// the normal enemies of its first wave die, the battle reaches level 2, one offer reaches the
// stand-in card screen, its first card is picked and applied. The test kills the wave's enemies
// through the enemy's own damage entry as soon as they are alive (the Marine may shoot one first;
// either way each counted death reaches the level through the enemy manager).

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/cards/StageBattleFixture.h"
#include "game/battle/cards/ui/CardSelectionUI.h"

namespace game::cardtest {
namespace {

class CardFlowAcceptance : public StageBattleFixture {
 protected:
  void RegisterStandIns() override {
    engine::Templates::Register("UI/CardSelectionUI", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<CardSelectionUI>();
    });
  }
  CardSelectionUI* Screen() { return dynamic_cast<CardSelectionUI*>(ui().IsOpened<CardSelectionUI>()); }
};

TEST_F(CardFlowAcceptance, TheFirstWavesKillsOfStage2001OfferThreeCardsAndThePickIsApplied) {
  StartStage2001(GameModeType::Standard);
  ASSERT_EQ(cards->AllCardData().size(), 114u);  // the shipped card table
  ASSERT_TRUE(RunUntil([&] { return levels->RequiredNormalEnemyKills > 0; }, 600));
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);  // the first wave's two normal enemies
  int32_t kills = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (BaseEnemyController* enemy : std::vector<BaseEnemyController*>(enemies->AliveEnemies())) {
          if (!enemy->IsAlive() || stage->CurrentWaveIndex != 0) continue;
          enemy->TakeDamage(1.0e9f, EUnitRaceType::Human, enemy->Position());
          ++kills;
        }
        return levels->CurrentLevel == 2;
      },
      60 * 20));
  EXPECT_GE(kills, 1);
  EXPECT_LE(kills, 2);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 120));
  const CardChoicesEventData* offer = Screen()->CurrentOffer();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->Choices.size(), 3u);
  EXPECT_FALSE(offer->IsEliteSelection);
  const int32_t picked = offer->Choices[0]->cardID;

  engine::Task<> pick = cards->SelectCard(0);
  Await(pick);
  EXPECT_TRUE(cards->IsCardAcquired(picked));
  EXPECT_FALSE(cards->IsCardSelectionActive);
  std::printf("cards: level %d offered %zu picked %d\n", levels->CurrentLevel, offer->Choices.size(), picked);
  std::fflush(stdout);
  FindRootManager<UIManager>()->Hide<CardSelectionUI>();
  RunFor(0.5f);
  EXPECT_FALSE(cards->IsProcessingCardSelection());  // the queue has nothing left
}

}  // namespace
}  // namespace game::cardtest
