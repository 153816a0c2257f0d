// Lucky mode end to end with the shipped tables: stage 2001 with the Marine, the first wave's
// lucky target dies, the lucky screen deals its cards, reveals them by itself and the claim
// applies the revealed cards; a sparkle that reaches its target's record after the death is
// stopped at once.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/LuckyCardPityManager.h"
#include "game/battle/cards/StageBattleFixture.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"

namespace game::cardtest {
namespace {

class LuckyCardsAcceptance : public StageBattleFixture {
 protected:
  CardSelectionLuckyUI* Lucky() { return dynamic_cast<CardSelectionLuckyUI*>(ui().IsOpened<CardSelectionLuckyUI>()); }
};

TEST_F(LuckyCardsAcceptance, TheFirstWavesLuckyTargetOpensAnAutomaticPickWhoseRevealedCardsAreClaimed) {
  auto pity = Service<LuckyCardPityManager>();
  pity->UseStore(
      []() -> engine::Task<LuckyCardPityManager::LoadResult> {
        co_return LuckyCardPityManager::LoadResult{std::shared_ptr<LuckyCardPityManager::Record>()};
      },
      [](std::shared_ptr<LuckyCardPityManager::Record>) -> engine::Task<> { co_return; });
  pity->SetRandom(&random);
  Await(pity->InitializeAsync());
  StartStage2001(GameModeType::Lucky);

  ASSERT_TRUE(RunUntil([&] { return !cards->_waveLuckyTargets.empty(); }, 600));
  const int32_t target = cards->_waveLuckyTargets.front().TargetSpawnNumber;
  const int32_t waveIndex = cards->_waveLuckyTargets.front().WaveIndex;
  ASSERT_TRUE(RunUntil(
      [&] {
        KillWave(waveIndex);
        return Lucky() != nullptr;
      },
      60 * 30));
  CardSelectionLuckyUI* screen = Lucky();
  EXPECT_TRUE(screen->IsNewLuckyMode());
  const int32_t dealt = screen->DeterminedCardCount();
  ASSERT_GE(dealt, 1);
  ASSERT_LE(dealt, 5);
  ASSERT_TRUE(RunUntil([&] { return !screen->IsAnimationInProgress() && screen->_claimButtonPanel->activeSelf(); }, 600));
  const int32_t revealed = static_cast<int32_t>(screen->SelectedCards().size());
  std::vector<std::shared_ptr<CardDataSO>> revealedCards;
  for (const auto& view : screen->SelectedCards()) revealedCards.push_back(view->GetCardData());

  ASSERT_NE(engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(screen->_claimButton->gameObject())), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Lucky() == nullptr; }, 600));
  int32_t claimed = 0;
  for (const auto& card : revealedCards) {
    if (card != nullptr && cards->IsCardAcquired(card->cardID)) ++claimed;
  }
  EXPECT_EQ(claimed, revealed);
  EXPECT_EQ(revealed, dealt);
  EXPECT_EQ(pity->TotalSelectionCount(), 1);
  std::printf("lucky: wave %d target %d dealt %d revealed %d claimed %d pity %d\n", waveIndex + 1, target, dealt,
              revealed, claimed, pity->CurrentPityCount());
  std::fflush(stdout);

  // A sparkle that arrives once its wave's target is gone is stopped instead of kept forever.
  ASSERT_TRUE(cards->_waveLuckyTargets.front().HasTriggeredSelection);
  auto* stray = engine::GameObject::Create("StrayTarget")->AddComponent<BaseEnemyController>();
  const size_t before = effects->ActiveEffectCount(static_cast<int32_t>(EEffectType::VFX_LuckyEnemy_Shiny));
  engine::Task<> sparkle = cards->PlayLuckyTargetEffectAsync(waveIndex, engine::Ref<BaseEnemyController>(stray));
  Await(sparkle);
  RunFrames(2);
  EXPECT_FALSE(cards->_waveLuckyTargets.front().TargetEffectInstance);
  EXPECT_EQ(effects->ActiveEffectCount(static_cast<int32_t>(EEffectType::VFX_LuckyEnemy_Shiny)), before);
}

}  // namespace
}  // namespace game::cardtest
