// The lucky lobby over the UI core with a wallet and the lucky manager on a manual server clock:
// the day's grant on opening, the stage locks and their guide, and a run start that needs a
// ticket and gives both costs back when the battle does not load.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "game/modes/lucky_dungeon/ui/BossSlotMachineController.h"
#include "game/modes/lucky_dungeon/ui/SlotColumnController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/lucky_dungeon/ui/LobbyDungeonLuckyUI.h"
#include "game/modes/lucky_dungeon/ui/LuckyDungeonScreenTemplates.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/TimeManager.h"
#include "game/events/EventScreensFixture.h"

namespace {

using game::ECurrencyType;
using game::LobbyDungeonLuckyUI;
using game::LocalizationManager;

std::shared_ptr<game::StageDataSO> LuckyLobbyStage(int32_t id, int32_t boss) {
  auto stage = std::make_shared<game::StageDataSO>();
  stage->stageID = id;
  stage->stageName = "stage_name_" + std::to_string(id);
  stage->bossID = boss;
  return stage;
}

// The event screens' fixture holds what this screen needs too: the UI root, the toasts and a
// wallet behind a locator of the test's own.
class LobbyDungeonLuckyUITest : public test_events::EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    game::LuckyDungeonScreenTemplates::RegisterAll();
    scenes = std::make_shared<game::SceneManager>();
    locator.Put<game::SceneManager>(scenes.get());
    lucky = std::make_shared<game::LuckyDungeonManager>();
    lucky->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    locator.Put<game::LuckyDungeonManager>(lucky.get());
    for (auto [id, boss] : {std::pair{5000, 11301}, std::pair{5001, 12301}, std::pair{5002, 14301}})
      stages[id] = LuckyLobbyStage(id, boss);
    stages[2001] = LuckyLobbyStage(2001, 0);
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    RunFrames(3);
    lucky.reset();
    scenes.reset();
    EventScreensTest::TearDown();
  }
  LobbyDungeonLuckyUI* Open() {
    auto* screen = ui().Show<LobbyDungeonLuckyUI>();
    if (screen == nullptr) return nullptr;
    screen->StageCacheSource = [this] { return &stages; };
    RunFrames(12);
    return screen;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
  int32_t Tickets() const { return wallet->GetCurrency(ECurrencyType::LuckyDungeonEntrance); }

  std::shared_ptr<game::SceneManager> scenes;
  std::shared_ptr<game::LuckyDungeonManager> lucky;
  LobbyDungeonLuckyUI::StageCache stages;
  std::optional<engine::DateTime> now = engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
};

TEST_F(LobbyDungeonLuckyUITest, OpeningOnANewDayGrantsTwoTicketsAndShowsThem) {
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Tickets(), 2);
  EXPECT_EQ(TextOf(screen->_remainText), LocalizationManager::GetLocalizedTextFormat("challenge_count_format", 2, 2));
  // Reopened the same day: no second grant.
  ui().Hide(screen);
  RunFrames(3);
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Tickets(), 2);
}

// A stored best time or health past the int32 range shows at the range's end on the record line.
TEST_F(LobbyDungeonLuckyUITest, ABestRecordPastTheIntRangeShowsAtItsEnd) {
  game::PlayerDataManager player;
  locator.Put<game::PlayerDataManager>(&player);
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  const int32_t stage = screen->SelectedStageID();
  player.StagePlayTimeRecords().push_back({stage, std::numeric_limits<float>::infinity()});
  screen->UpdateCurrentStageInfo();
  EXPECT_EQ(TextOf(screen->_bestDefenseRecordText), LocalizationManager::GetLocalizedText("ui_high_time") + " 2147483647:00");
  player.AddStageClearRecord(stage, 1.0e30f, false);
  screen->UpdateCurrentStageInfo();
  EXPECT_EQ(TextOf(screen->_bestDefenseRecordText), LocalizationManager::GetLocalizedTextFormat("ui_high_hp", INT32_MAX));
  ui().Hide(screen);
  RunFrames(3);
  locator.Remove<game::PlayerDataManager>();
}

TEST_F(LobbyDungeonLuckyUITest, TheMachinesThreeReelsStandSideBySideEachWithItsPortraits) {
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  game::BossSlotMachineController* machine = screen->_slotMachineController.Get();
  ASSERT_NE(machine, nullptr);
  float lastX = -1e9f;
  for (game::SlotColumnController* column : {machine->_leftSlot.Get(), machine->_centerSlot.Get(), machine->_rightSlot.Get()}) {
    ASSERT_NE(column, nullptr);
    const float x = engine::EventSystem::ElementCenter(column->gameObject()).x;
    EXPECT_GT(x, lastX + 50.0f) << column->gameObject()->name() << " stands right of the reel before it";
    lastX = x;
    EXPECT_FALSE(column->SlotImages().empty()) << column->gameObject()->name();
  }
}

// The hall's own close marks (the screen's and the buy panel's) wear the close icon, never a bare letter.
TEST_F(LobbyDungeonLuckyUITest, TheHallsCloseButtonsWearTheCloseIcon) {
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  for (engine::Button* button : {screen->_cancelButton.Get(), screen->_exitButton2.Get()}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->gameObject()->name());
    const engine::Transform* label = button->transform()->Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), "");
    const engine::Transform* icon = button->transform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    const auto* image = icon->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget());  // the tap still lands on the button
    if (image->sprite() != nullptr) {
      EXPECT_NE(image->sprite()->file().find("icon_close"), std::string::npos) << image->sprite()->file();
    }
  }
}

TEST_F(LobbyDungeonLuckyUITest, ALockedStageHidesTheStartAndItsGuideNamesTheEliteStagesItNeeds) {
  // Without the player's record the progress counts as 1: only stage 5000 is open.
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsInitialized());
  EXPECT_EQ(screen->AllStageIDs(), (std::vector<int32_t>{5000, 5001, 5002}));
  EXPECT_EQ(screen->AvailableStageIDs(), (std::vector<int32_t>{5000}));
  EXPECT_EQ(screen->SelectedStageID(), 5000);
  EXPECT_EQ(screen->AllBossIDs(), (std::vector<int32_t>{11301, 12301, 14301}));
  EXPECT_TRUE(screen->_gameStartButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_guiedPanel->activeSelf());

  screen->OnNextStageClicked();
  EXPECT_EQ(screen->SelectedStageID(), 5001);
  EXPECT_FALSE(screen->_gameStartButton->gameObject()->activeSelf());
  EXPECT_TRUE(screen->_guiedPanel->activeSelf());
  // 5001 opens at 10 elite stages, the rule the lock itself uses.
  EXPECT_EQ(TextOf(screen->_guiedText), LocalizationManager::GetLocalizedTextFormat("lock_by_elite_stage", 10));
  screen->OnNextStageClicked();
  EXPECT_EQ(TextOf(screen->_guiedText), LocalizationManager::GetLocalizedTextFormat("lock_by_elite_stage", 20));
  EXPECT_TRUE(screen->_nextSubButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->_nextSubButton->interactable()) << "the last stage";
  screen->OnNextStageClicked();
  EXPECT_EQ(screen->SelectedStageID(), 5002);
  screen->OnPreviousStageClicked();
  screen->OnPreviousStageClicked();
  screen->OnPreviousStageClicked();
  EXPECT_EQ(screen->CurrentStageIndex(), 0);
}

TEST_F(LobbyDungeonLuckyUITest, StartingWithoutATicketOpensTheBuyPanelAndSpendsNothing) {
  lucky->SetLastDailyGrantDate(now->Date());  // today's tickets were taken already
  wallet->ModifyCurrency(ECurrencyType::Stamina, 30);
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Tickets(), 0);
  screen->OnGameStartButtonClicked();
  EXPECT_TRUE(screen->_buyPanel->activeSelf());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 30);
  EXPECT_NE(ui().IsOpened<LobbyDungeonLuckyUI>(), nullptr) << "no run started";
}

TEST_F(LobbyDungeonLuckyUITest, ARunWhoseBattleDoesNotLoadGivesTheTicketAndStaminaBack) {
  wallet->ModifyCurrency(ECurrencyType::Stamina, 30);
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Tickets(), 2);
  const int32_t closedBefore = popupClosedNotices;
  screen->OnGameStartButtonClicked();
  // The screen closes for the run and may be gone before its run start ends: hold the task.
  const engine::Task<> run = screen->RunStart();
  RunUntil([&] { return run.IsCompleted(); }, 600);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_EQ(ui().IsOpened<LobbyDungeonLuckyUI>(), nullptr) << "the screen closed for the run";
  EXPECT_EQ(popupClosedNotices - closedBefore, 1) << "closed once, not again from its own close";
  // No battle scene exists here: the load fails and the run costs nothing.
  EXPECT_EQ(Tickets(), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 30);
  // The next opening shows the ticket back.
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextOf(screen->_remainText), LocalizationManager::GetLocalizedTextFormat("challenge_count_format", 2, 2));
}

TEST_F(LobbyDungeonLuckyUITest, TheBuyPanelSellsATicketForTheDaysPrice) {
  lucky->SetLastDailyGrantDate(now->Date());
  wallet->ModifyCurrency(ECurrencyType::Gem, 250);
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnBuyEntranceButtonClicked();
  EXPECT_TRUE(screen->_buyPanel->activeSelf());
  EXPECT_EQ(TextOf(screen->_confirmButtonText), LocalizationManager::GetLocalizedTextFormat("lucky_confirm_button_text", 100));
  EXPECT_EQ(TextOf(screen->_purchaseMessageText), LocalizationManager::GetLocalizedTextFormat("dungeon_horde_price_desc", 100));
  screen->OnConfirmButtonClicked();
  RunFrames(2);
  EXPECT_EQ(Tickets(), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 150);
  EXPECT_EQ(TextOf(screen->_purchaseMessageText), LocalizationManager::GetLocalizedTextFormat("dungeon_horde_price_desc", 200));
  EXPECT_TRUE(screen->_confirmButton->interactable());
}

// At the day's purchase limit the confirm button counts down to the new day; in the last second of
// the day (nothing left to count) it waits, refused, and once the limit is lifted it offers the new
// day's price, whatever the day's clock then counts.
TEST_F(LobbyDungeonLuckyUITest, AtTheDailyLimitTheConfirmButtonWaitsOutTheLastSecondForTheNewDay) {
  lucky->SetLastDailyGrantDate(now->Date());
  wallet->ModifyCurrency(ECurrencyType::Gem, 500);
  for (int32_t i = 0; i < game::LuckyDungeonManager::MAX_DAILY_PURCHASE_COUNT; ++i) ASSERT_TRUE(lucky->PurchaseEntranceWithGem());
  auto* timeObject = engine::GameObject::Create("TimeManager");
  auto* time = timeObject->AddComponent<game::TimeManager>();
  time->SetTodayRemainTime(0);
  locator.Put<game::TimeManager>(time);
  LobbyDungeonLuckyUI* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->OnBuyEntranceButtonClicked();
  RunFrames(2);
  EXPECT_FALSE(screen->_confirmButton->interactable());
  EXPECT_EQ(TextOf(screen->_confirmButtonText), "00:00:00");

  // The new day: the day's clock may already count the whole new day when the countdown looks.
  now = now->Date().AddDays(1);
  time->SetTodayRemainTime(86399);
  RunFor(1.2f, 0.1f);
  EXPECT_TRUE(screen->_confirmButton->interactable());
  EXPECT_EQ(TextOf(screen->_confirmButtonText), LocalizationManager::GetLocalizedTextFormat("lucky_confirm_button_text", 100));
  locator.Remove<game::TimeManager>();
  engine::Object::DestroyImmediate(timeObject);
}

}  // namespace
