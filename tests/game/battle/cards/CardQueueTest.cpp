// The card queue on the manual clock: two level-ups offered one after the other, a request that
// meets the pause screen goes behind the next, the horde mode's odd levels, the elite fallback to
// a normal offer, the race tower's special card in its turn, a stale card screen force-completed
// before it takes the next offer, and a stage start that never leaves two runners.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/hud/PauseUI.h"
#include "game/battle/HordeBuffSupport.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardSelectionUI.h"
#include "game/modes/race_tower/ui/RaceTowerSpecialCardTemplates.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

class CardQueueTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    engine::Templates::Register("UI/PauseUI", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<PauseUI>();
    });
    Spawn(EUnitType::Archon);
    UseCards({Card(1, ECardType::Common, EUnitType::Archon), Card(2, ECardType::Common, EUnitType::Archon),
              Card(3, ECardType::Common, EUnitType::Archon), Card(4, ECardType::Common, EUnitType::Archon)});
    StartStage(2001);
  }
  void LevelUp(int32_t level) {
    LevelUpEventData message;
    message.PreviousLevel = level - 1;
    message.NewLevel = level;
    Broker().PublishSafe(message);
  }
  // Picks the first card of the open offer and closes the screen, as the normal service does.
  void PickAndClose() {
    ASSERT_NE(Screen(), nullptr);
    Await(cards->SelectCard(0));
    ui().Hide<CardSelectionUI>();
  }
  size_t Pending() const { return cards->QueuedRequestCount() + (cards->IsProcessingCardSelection() ? 1 : 0); }
  // The player level of each "card_offered" offer (its first card's event).
  std::vector<std::string> OfferedLevels() {
    std::vector<std::string> levels;
    for (const auto& e : AnalyticsServices::Recorder().analyticsEvents) {
      if (e.name != "card_offered") continue;
      std::optional<std::string> slot, level;
      for (const auto& [k, v] : e.parameters) {
        if (k == "slot_index") slot = v;
        if (k == "player_level") level = v;
      }
      if (slot == "0") levels.push_back(level.value_or("?"));
    }
    return levels;
  }

  std::shared_ptr<SceneManager> scenes;
};

TEST_F(CardQueueTest, TwoLevelUpsAreOfferedOneAfterTheOtherWithUnscaledWaits) {
  clock().SetTimeScale(0.0f);  // the card screens hold the battle's time; the queue goes on
  LevelUp(2);
  LevelUp(3);
  EXPECT_EQ(Pending(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));
  ASSERT_NE(Screen()->CurrentOffer(), nullptr);
  EXPECT_EQ(Screen()->CurrentOffer()->Choices.size(), 3u);
  EXPECT_TRUE(cards->IsCardSelectionActive);
  RunFor(1.0f);
  EXPECT_EQ(OfferedLevels(), (std::vector<std::string>{"2"}));  // the second waits for the pick
  PickAndClose();
  EXPECT_FALSE(cards->IsCardSelectionActive);
  RunFor(0.19f);
  EXPECT_EQ(Screen(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));
  EXPECT_EQ(OfferedLevels(), (std::vector<std::string>{"2", "3"}));
}

TEST_F(CardQueueTest, ARequestThatMeetsThePauseScreenGoesBehindTheNext) {
  LevelUp(2);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));
  PickAndClose();  // the runner now waits out the closing before its next request
  ui().Show<PauseUI>();
  LevelUp(3);  // A
  LevelUp(4);  // B
  RunFor(1.0f);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(cards->QueuedRequestCount(), 2u);  // both wait in the queue, A behind B
  ui().Hide<PauseUI>();
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));
  PickAndClose();
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 60));
  EXPECT_EQ(OfferedLevels(), (std::vector<std::string>{"2", "4", "3"}));
}

TEST_F(CardQueueTest, TheHordeModeOffersEvenLevelsOnlyAndTheLuckyModeNothing) {
  scenes->CurrentGameMode = GameModeType::Horde;
  LevelUp(3);
  EXPECT_EQ(Pending(), 0u);
  LevelUp(4);
  EXPECT_EQ(Pending(), 1u);
  StartStage(2001);

  // The day's restriction buff (value 6) holds every choice back to level 7, odd levels included.
  auto horde = std::make_shared<HordeDungeonManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(horde));
  horde->ServerClock = []() -> std::optional<engine::DateTime> {
    return engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  };
  HordeBuffData restriction;
  restriction.buffId = 1;
  restriction.effectType = HordeBuffEffectType::CardSelectionRestriction;
  restriction.normalValue = 6;
  horde->SetBuffRows({restriction});
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{1, 0, 0});
  for (int32_t level : {4, 6}) LevelUp(level);
  EXPECT_EQ(Pending(), 0u);
  LevelUp(7);
  EXPECT_EQ(Pending(), 1u);
  StartStage(2001);
  scenes->CurrentGameMode = GameModeType::Lucky;
  LevelUp(4);
  CardSelectionEventData kill;
  kill.TriggerLevel = 4;
  Broker().PublishSafe(kill);
  EXPECT_EQ(Pending(), 0u);
  scenes->CurrentGameMode = GameModeType::Standard;
  stage->IsStageActive = false;  // no game: nothing is queued
  LevelUp(5);
  EXPECT_EQ(Pending(), 0u);
}

// The race tower's special card comes on its floor's drawn level-up through the queue: it waits
// for the offer before it to be picked, and the next level-up's offer waits for its screen.
TEST_F(CardQueueTest, TheRaceTowersSpecialCardWaitsItsTurnInTheQueue) {
  RaceTowerSpecialCardTemplates::RegisterAll();
  auto* tower = engine::GameObject::Create("RaceTowerManager")->AddComponent<RaceTowerManager>();
  registry->Register(static_cast<IBaseManager*>(tower));
  scenes->CurrentGameMode = GameModeType::RaceTower;
  tower->CardService->GenerateSpecialCardSchedule(1);  // the floor's first level-up brings it
  auto special = [&] { return ui().IsOpened<RaceTowerSpecialCardSelectionUI>(); };
  cards->EnqueueCardSelectionRequest(1, false);  // a stage-start choice, already queued
  LevelUp(2);
  LevelUp(3);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));
  RunFor(0.5f);
  EXPECT_EQ(special(), nullptr) << "the special card opened over the pending offer";
  PickAndClose();
  ASSERT_TRUE(RunUntil([&] { return special() != nullptr; }, 60));
  RunFor(0.5f);
  EXPECT_EQ(Screen(), nullptr) << "the next offer opened over the special card";
  ui().Hide<RaceTowerSpecialCardSelectionUI>();
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 60));
  EXPECT_EQ(OfferedLevels(), (std::vector<std::string>{"1", "3"}));  // level 2 was the special card
}

// The horde dungeon's card-selection restriction buff holds the choices back up to its level and
// then offers every level, odd ones too.
TEST_F(CardQueueTest, TheHordesRestrictionBuffOffersOnlyLevelsAboveItsValue) {
  auto horde = std::make_shared<HordeDungeonManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(horde));
  game::testing::UseHordeBuffs(*horde, {{HordeBuffEffectType::CardSelectionRestriction, 5},
                                  {HordeBuffEffectType::ChainCardProbability, 50},
                                  {HordeBuffEffectType::PromotionCardProbability, 20}});
  ASSERT_TRUE(horde->IsBuffActive(HordeBuffEffectType::CardSelectionRestriction));
  scenes->CurrentGameMode = GameModeType::Horde;
  struct Case {
    int32_t level;
    size_t pending;
  };
  for (const Case& c : {Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{7, 2}}) {
    LevelUp(c.level);
    EXPECT_EQ(Pending(), c.pending) << "level " << c.level;
  }
}

TEST_F(CardQueueTest, AnEliteKillWithoutARewardRowIsOfferedAsANormalChoice) {
  CardSelectionEventData kill;
  kill.TriggerLevel = 1;
  Broker().PublishSafe(kill);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 60));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "정예/보스 보상 설정을 찾을 수 없습니다 - 기본 카드 선택으로 대체"));
  ASSERT_NE(Screen()->CurrentOffer(), nullptr);
  EXPECT_FALSE(Screen()->CurrentOffer()->IsEliteSelection);
  EXPECT_EQ(OfferedLevels(), (std::vector<std::string>{"1"}));
}

TEST_F(CardQueueTest, AnEliteRowOpensTheEliteSelection) {
  auto row = std::make_shared<EliteRewardDataSO>();
  row->isActive = true;
  row->minLevel = 5;
  row->maxLevel = 9;
  row->cardChoiceCount = 5;
  cards->_eliteRewardData = {row};
  EXPECT_EQ(cards->GetEliteRewardSettings(1), row);  // the first active row whatever its levels
  CardSelectionEventData kill;
  kill.TriggerLevel = 1;
  kill.IsBossLevelUp = true;
  Broker().PublishSafe(kill);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 60));
  const CardChoicesEventData* offer = Screen()->CurrentOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsEliteSelection);
  EXPECT_TRUE(offer->IsBossKill);
  EXPECT_EQ(offer->ChoiceCount, 5);
  EXPECT_TRUE(offer->Choices.empty());
  EXPECT_NE(cards->SelectEliteCardAtSelection(0), nullptr);
}

TEST_F(CardQueueTest, AStaleCardScreenIsForceCompletedAndThenTakesTheNextOffer) {
  ui().Show<CardSelectionUI>();  // open with no selection and no animation
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(Screen()->IsSelectionActive());
  LevelUp(2);
  RunFor(0.03f);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->IsForceCompleting());  // force-completed on the first check
  // The offer's show reaches the screen while it is still open and starts the new pick.
  ASSERT_TRUE(RunUntil([&] { return Screen()->CurrentOffer() != nullptr; }, 30));
  EXPECT_TRUE(Screen()->IsSelectionActive());
}

TEST_F(CardQueueTest, AStageStartEndsTheOldRunnerWithoutClearingTheNewRunnersFlag) {
  LevelUp(2);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 30));  // the old runner waits for the pick
  StartStage(3001);  // cancels it, resets, and queues the elite stage's two selections
  EXPECT_TRUE(cards->IsProcessingCardSelection());
  RunFor(0.5f);  // the new runner waits for the screen the old battle left open
  EXPECT_TRUE(cards->IsProcessingCardSelection());
  EXPECT_EQ(cards->QueuedRequestCount(), 1u);
}

TEST_F(CardQueueTest, AStageStartInsideTheOldRunnersServeLeavesOneRunner) {
  // The screen's opening restarts the battle while the old runner is still serving its request:
  // the new battle's runner starts inside that call, and the old one unwinds after it.
  bool restarted = false;
  engine::Templates::Register("UI/CardSelectionUI", [this, &restarted](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<CardSelectionUI>();
    if (!restarted) {
      restarted = true;
      StartStage(4001);  // a horde stage queues one selection
    }
  });
  LevelUp(2);
  ASSERT_TRUE(RunUntil([&] { return restarted; }, 30));
  RunFor(0.5f);
  EXPECT_TRUE(cards->IsProcessingCardSelection());  // the new runner still holds the flag
  LevelUp(3);
  EXPECT_EQ(cards->QueuedRequestCount(), 1u);  // queued behind it, no second runner started
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "카드 선택 처리 중 오류"));
}

}  // namespace
}  // namespace game::cardtest
