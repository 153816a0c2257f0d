// The card pick screen's strategies and services on their own: the horde strategy's slot order,
// the target slot of a card, the punch-king strategy's rounds and view range, the standard
// strategy's one pick per offer, and the toast that a second toast cuts.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/cards/ui/CardScreenSupport.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/cards/HordeCardSelectionModeService.h"
#include "game/battle/cards/PunchKingCardSelectionModeService.h"
#include "game/battle/cards/StandardCardSelectionModeService.h"

namespace game::cardtest {
namespace {

using CardSelectionServicesTest = CardScreenTest;

// The rows build on each other: heroes are added and never removed, so the hero counts must rise
// from row to row. With heroes in slots 2 and 0, the next free slot is 4 and the one after it is
// 1.
TEST_F(CardSelectionServicesTest, SpawnCardsTakeFreeSlotsInTheSpawnOrder) {
  HordeCardSelectionModeService horde;
  CardSelectionUnitSlotService strip({}, {});
  auto spawnCard = Card(1, ECardType::Spawn, EUnitType::Turret);
  struct Row {
    int32_t heroes;
    int32_t next;
    // When no further slot is free, the answer is the slot passed in: with four heroes only 3 is
    // left, and asking after 3 gives 3 again.
    int32_t after;
    // On a full field the two services differ: the horde strategy falls back to slot 0, while the
    // strip answers -1, meaning no target.
    int32_t target;
  };
  // Heroes take slots 2, 0, 4, 1, 3 in that order.
  const Row rows[] = {{2, 4, 1, 4}, {3, 1, 3, 1}, {4, 3, 3, 3}, {5, 0, 0, -1}};
  // Kept outside the loop so that each row spawns only the difference: two heroes for the first
  // row, then one more for each later row.
  int32_t spawned = 0;
  for (const Row& row : rows) {
    while (spawned < row.heroes) ASSERT_NE(Spawn(kHeroTypes[spawned++]), nullptr);
    SCOPED_TRACE(row.heroes);
    const int32_t next = horde.GetNextAvailableSlotIndex();
    EXPECT_EQ(next, row.next);
    EXPECT_EQ(horde.GetNextSlotAfter(next), row.after);
    EXPECT_EQ(strip.GetTargetSlotIndex(spawnCard.get()), row.target);
  }
  // A card for a hero on the field goes to that hero's slot; for one elsewhere nowhere.
  EXPECT_EQ(strip.GetTargetSlotIndex(Card(2, ECardType::Promotion, kHeroTypes[1]).get()), 0);
  EXPECT_EQ(strip.GetTargetSlotIndex(Card(3, ECardType::Combo, EUnitType::Marine).get()), -1);
  EXPECT_EQ(strip.GetTargetSlotIndex(nullptr), -1);
}

// Until a selection mode is set, the strategy gives an empty round text and the view range 0 to 2.
// Setting it switches both at once.
TEST_F(CardSelectionServicesTest, ThePunchKingStrategyCountsRoundsAndUsesTheHordeViewsOnceOpened) {
  auto context = std::make_shared<CardSelectionModeContext>();
  auto strategy = std::make_shared<PunchKingCardSelectionModeService>();
  strategy->Initialize(context);
  EXPECT_EQ(strategy->GetRoundProgressText(), "");
  EXPECT_EQ(strategy->GetCardUIStartIndex(), 0);
  EXPECT_EQ(strategy->GetCardUIEndIndex(), 2);
  // The current round comes first and the total second, hence "2/3"; the same call moves the view
  // range to 8 to 11.
  strategy->SetInitialSelectionMode(2, 3);
  EXPECT_EQ(strategy->GetRoundProgressText(), "2/3");
  EXPECT_EQ(strategy->GetCardUIStartIndex(), 8);
  EXPECT_EQ(strategy->GetCardUIEndIndex(), 11);
}

// The rejected index goes first: after a valid pick the selected flag would already be true and
// could not show that index 3 was ignored.
TEST_F(CardSelectionServicesTest, TheStandardStrategyTakesOnePickPerOffer) {
  auto context = std::make_shared<CardSelectionModeContext>();
  context->CurrentChoices = CardChoiceList{Card(1, ECardType::Common, EUnitType::Archon)};
  auto strategy = std::make_shared<StandardCardSelectionModeService>();
  strategy->Initialize(context);
  Await(strategy->OnCardSelected(3, false));  // outside 0-2
  EXPECT_FALSE(strategy->IsCardSelected());
  Await(strategy->OnCardSelected(0, false));
  EXPECT_TRUE(strategy->IsCardSelected());
}

TEST_F(CardSelectionServicesTest, ASecondToastCutsTheFirstWaitsAndPlaysInFull) {
  auto* panel = engine::GameObject::Create("Toast");
  panel->AddComponent<engine::RectTransform>();
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* title = engine::GameObject::Create("Title", panel->transform())->AddComponent<engine::Text>();
  auto* content = engine::GameObject::Create("Content", panel->transform())->AddComponent<engine::Text>();
  // The toast gets only its panel, two texts and canvas group; it has to play with the remaining
  // six arguments null.
  auto toast = std::make_shared<CardSelectionToastService>(panel, title, content, group, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, nullptr);
  clock().SetTimeScale(0.0f);  // the toast runs on unscaled time
  engine::Task<> first = toast->ShowToastMessage("a", "one", ToastMessageType::BonusSelection);
  RunFor(1.0f);
  EXPECT_TRUE(panel->activeSelf());
  // No frame runs between this call and the next two checks, so the cut must happen inside the
  // call itself: the first task completes and the panel goes off before the second message
  // appears.
  engine::Task<> second = toast->ShowToastMessage("b", "two", ToastMessageType::AllCards);
  EXPECT_TRUE(first.IsCompleted());  // cut
  EXPECT_FALSE(panel->activeSelf());
  RunFor(0.1f);
  EXPECT_EQ(title->text(), "b");
  EXPECT_TRUE(panel->activeSelf());
  // That makes 2.5 seconds since the second call, with the toast still up; 0.3 more brings it to
  // 2.8, by which time it has ended. The second toast therefore gets its own full time, not what
  // the first had left.
  RunFor(2.4f);
  EXPECT_FALSE(second.IsCompleted());
  RunFor(0.3f);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace game::cardtest
