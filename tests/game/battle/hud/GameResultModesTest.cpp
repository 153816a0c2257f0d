// The result screen's mode services on their own: titles, score lines and colours, the horde
// record against the score from before the result, the punch-king badges and retry, and the race
// tower's countdown, which leaves through the screen's own exit.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/BattleFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/hud/GameResultModeServices.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"

namespace game::testing {
namespace {

// Expected texts are looked up by key, so the tests check which text is chosen and do not depend
// on its wording.
std::string L(const char* key) { return LocalizationManager::GetLocalizedText(key); }

// Builds by hand the context that the result screen would give its services: bare overlays,
// badges, buttons and a text line, with the exits replaced by counters. Tests create just the
// managers they need; the others stay null and stand for a manager that is absent.
class GameResultModesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    root = engine::GameObject::Create("Screen");
    context.SuccessOverlay = engine::GameObject::Create("Success", root->transform());
    context.FailureOverlay = engine::GameObject::Create("Failure", root->transform());
    context.NewDailyBestBadge = engine::GameObject::Create("Daily", root->transform());
    context.NewWeeklyBestBadge = engine::GameObject::Create("Weekly", root->transform());
    engine::GameObject* retry = engine::GameObject::Create("Retry", root->transform());
    retry->AddComponent<engine::RectTransform>();
    context.RetryButton = retry->AddComponent<engine::Button>();
    engine::GameObject* next = engine::GameObject::Create("Next", root->transform());
    next->AddComponent<engine::RectTransform>();
    context.NextStageButton = next->AddComponent<engine::Button>();
    engine::GameObject* line = engine::GameObject::Create("Congratulations", root->transform());
    line->AddComponent<engine::RectTransform>();
    context.CongratulationsText = line->AddComponent<engine::Text>();
    // The two exits only count their calls, so a test can tell which way a service left the screen
    // and how often.
    context.ContinueThroughScreen = [this] { ++continuedThroughScreen; };
    context.NextStageThroughScreen = [this] { ++nextThroughScreen; };
    // The getters read the fixture's fields at each call, so a manager created after Initialize is
    // still found; the punch-king test depends on that.
    context.GetRaceTowerManager = [this] { return tower; };
    context.GetHordeDungeonManager = [this] { return horde.get(); };
    context.GetPunchKingManager = [this] { return punchKing; };
    context.GetGameStatisticsManager = [this] { return statistics.get(); };
  }

  // A tower whose auto mode is on, as in a race-tower battle with the switch set.
  struct AutoModeTower : RaceTowerManager {
    // The switch is overridden rather than set, so the tests need no saved setting to get a
    // countdown.
    bool IsAutoSelectEnabled() const override { return true; }
  };

  // The defaults describe a full-health result on stage 2001. The name key stays the same for
  // other stage IDs, as the tests here do not check it.
  static std::shared_ptr<GameResultData> Result(bool cleared, float health = 100.0f, int32_t stage = 2001) {
    auto result = std::make_shared<GameResultData>();
    result->IsCleared = cleared;
    result->StageID = stage;
    result->StageName = "stage_name_2001";
    result->BaseHealthPercentage = health;
    return result;
  }

  engine::GameObject* root = nullptr;
  GameResultModeContext context;
  // The tower and the punch-king manager are components on game objects, so plain pointers refer
  // to them; the horde and statistics managers are ordinary objects that the fixture shares
  // ownership of.
  RaceTowerManager* tower = nullptr;
  std::shared_ptr<HordeDungeonManager> horde;
  PunchKingDungeonManager* punchKing = nullptr;
  std::shared_ptr<GameStatisticsManager> statistics;
  int32_t continuedThroughScreen = 0;
  int32_t nextThroughScreen = 0;
};

// Full health gives the perfect text in green, 50.5 the remaining health in yellow and 50.0 the
// same text in red, so the border value 50 belongs to the red range. A lost battle shows no line
// even at full health.
TEST_F(GameResultModesTest, TheStandardScoreLineFollowsTheRemainingHealth) {
  StandardGameResultService service;
  service.Initialize(&context);
  struct Case {
    bool cleared;
    float health;
    std::string text;
    engine::Color color;
    bool shown;
  };
  const Case cases[] = {
      {true, 100.0f, L("perfect_clear"), StandardGameResultService::SCORE_GREEN, true},
      {true, 50.5f, LocalizationManager::GetLocalizedTextFormat("remaining_health", 50.5f),
       StandardGameResultService::SCORE_YELLOW, true},
      {true, 50.0f, LocalizationManager::GetLocalizedTextFormat("remaining_health", 50.0f),
       StandardGameResultService::SCORE_RED, true},
      {false, 100.0f, "", StandardGameResultService::SCORE_GREEN, false},
  };
  for (const Case& c : cases) {
    service.SetResultData(Result(c.cleared, c.health));
    EXPECT_EQ(service.GetScoreText(), c.text) << c.health;
    EXPECT_EQ(service.GetScoreTextColor().g, c.color.g) << c.health;
    EXPECT_EQ(service.ShouldShowScoreText(), c.shown) << c.health;
  }
  // The flag is changed on the context after Initialize, and the service sees it because it was
  // given the context's address and not a copy.
  context.IsNewRecordForStandardMode = true;
  service.SetResultData(Result(false));
  EXPECT_EQ(service.GetResultTitleText(), L("challenge_failed"));  // whatever the record flag
  service.SetResultData(Result(true));
  EXPECT_EQ(service.GetResultTitleText(), L("new_record"));
  EXPECT_TRUE(service.ShouldShowDoubleRewardButton());
  // Asked on a fresh object without context or result: the lucky mode's refusal depends on
  // neither.
  EXPECT_FALSE(LuckyGameResultService().ShouldShowDoubleRewardButton());
}

// Scores 0 twice on stage 4001, once with no earlier score and once against an equal one; neither
// may count as a record.
TEST_F(GameResultModesTest, TheHordeRecordIsJudgedAgainstTheScoreBeforeThisResult) {
  horde = std::make_shared<HordeDungeonManager>();
  statistics = std::make_shared<GameStatisticsManager>();
  HordeGameResultService service;
  service.Initialize(&context);
  // The statistics manager counts stage 1 until a stage starts: no horde score, 0.
  service.SetResultData(Result(true, 100.0f, 4001));
  EXPECT_FALSE(service.IsNewRecord());  // the first score is no record
  service.SetupCustomUI();
  // Asks the manager directly with the same score, so the rule about ties is checked apart from
  // the service.
  EXPECT_FALSE(horde->CheckIfNewScoreRecord(4001, 0));
  service.SetResultData(Result(true, 100.0f, 4001));
  // This time the custom UI is set up before the record is read, while in the first round it came
  // after. The verdict has to be the same in either order.
  service.SetupCustomUI();
  EXPECT_FALSE(service.IsNewRecord());  // a tie is no record
  EXPECT_EQ(service.GetScoreTextColor().b, 1.0f);
  EXPECT_TRUE(service.ShouldShowScoreText());
}

// Goes through the badges with and without a weekly best, then the retry button with no manager,
// with challenges left and with none.
TEST_F(GameResultModesTest, PunchKingBadgesAndRetry) {
  PunchKingGameResultService service;
  service.Initialize(&context);
  auto result = Result(true);
  result->PunchKingTotalDamage = 1234567;
  result->IsPunchKingDailyBest = true;
  result->IsPunchKingWeeklyBest = true;
  service.SetResultData(result);
  service.SetupCustomUI();
  // Both flags are set, yet one badge shows: the weekly best takes precedence over the daily one.
  EXPECT_FALSE(context.NewDailyBestBadge->activeSelf());
  EXPECT_TRUE(context.NewWeeklyBestBadge->activeSelf());
  // The total is grouped in thousands, and the record note is appended to it.
  EXPECT_EQ(service.GetScoreText(), "1,234,567 - " + L("PUNCHKING_NEW_RECORD"));
  EXPECT_FALSE(context.RetryButton->gameObject()->activeSelf());  // no punch-king manager

  // The manager appears after Initialize and after a first setup; the next SetupCustomUI fetches
  // it through the context and shows the button.
  punchKing = engine::GameObject::Create("PunchKingDungeonManager")->AddComponent<PunchKingDungeonManager>();
  punchKing->SetSaveData(std::make_shared<PunchKingSaveDataType>());
  punchKing->GetSaveData()->currentChallenges = 2;
  // Changes the result the service already holds. It shares the object, so no second SetResultData
  // is needed for the badges to swap.
  result->IsPunchKingWeeklyBest = false;
  service.SetupCustomUI();
  EXPECT_TRUE(context.NewDailyBestBadge->activeSelf());
  EXPECT_FALSE(context.NewWeeklyBestBadge->activeSelf());
  EXPECT_TRUE(context.RetryButton->gameObject()->activeSelf());
  EXPECT_TRUE(context.SuccessOverlay->activeSelf());

  int32_t closed = 0;
  // Counts attempts to close the screen, which a refused retry must not make.
  context.CloseResultUI = [&] { ++closed; };
  // Fresh save data with no challenges left replaces the earlier data, so the click meets the
  // refusal although the button was shown before.
  punchKing->SetSaveData(std::make_shared<PunchKingSaveDataType>());
  punchKing->GetSaveData()->currentChallenges = 0;
  // Await runs the click's task to its end, so the count checked next is final.
  Await(service.OnRetryButtonClickedAsync());
  EXPECT_EQ(closed, 0);  // the toast instead, and the screen stays
}

TEST_F(GameResultModesTest, TheRaceTowerCountdownLeavesThroughTheScreensExit) {
  tower = engine::GameObject::Create("RaceTowerManager")->AddComponent<AutoModeTower>();
  Await(tower->ConsumeChallenge(EUnitRaceType::Human));
  // Three rewards stay below the daily limit, which keeps the countdown on the next floor; the
  // next test uses up the limit and gets the lobby.
  Await(tower->ConsumeReward(EUnitRaceType::Human, 3));
  RaceTowerGameResultService service;
  service.Initialize(&context);
  service.SetResultData(Result(true));
  // Stops game time, as a paused battle would. The countdown still has to run, so it must count
  // real time.
  engine::Time::SetTimeScale(0.0f);
  service.SetupCustomUI();
  EXPECT_TRUE(context.NextStageButton->gameObject()->activeSelf());
  EXPECT_EQ(context.CongratulationsText->text(),
            LocalizationManager::GetLocalizedTextFormat(RaceTowerGameResultService::KEY_COUNTDOWN_NEXT_STAGE, 5));
  // Two whole seconds take the number from 5 to 3; the extra 0.05 s keeps the check clear of the
  // moment when the text changes.
  RunFor(2.05f);
  EXPECT_EQ(context.CongratulationsText->text(),
            LocalizationManager::GetLocalizedTextFormat(RaceTowerGameResultService::KEY_COUNTDOWN_NEXT_STAGE, 3));
  EXPECT_EQ(nextThroughScreen, 0);
  // Brings the total to 5.05 s, just past the end of the five-second countdown.
  RunFor(3.0f);
  // The countdown's end takes the screen's next-floor exit (its cleanup, then the navigation).
  EXPECT_EQ(nextThroughScreen, 1);
  // The lobby exit must stay unused, since leaving twice would start two navigations.
  EXPECT_EQ(continuedThroughScreen, 0);
}

// Cancels a running lobby countdown, then reuses the same service for a lost battle, where none
// may start.
TEST_F(GameResultModesTest, ACancelledCountdownRestoresTheBannerAndLeavesNothing) {
  tower = engine::GameObject::Create("RaceTowerManager")->AddComponent<AutoModeTower>();
  // No rewards left today and the warning not dismissed: back to the lobby.
  Await(tower->ConsumeReward(EUnitRaceType::Human, RaceTowerManager::MaxDailyReward));
  RaceTowerGameResultService service;
  service.Initialize(&context);
  service.SetResultData(Result(true));
  service.SetupCustomUI();
  // The lobby text shows which exit was chosen before any time passes.
  EXPECT_EQ(context.CongratulationsText->text(),
            LocalizationManager::GetLocalizedTextFormat(RaceTowerGameResultService::KEY_COUNTDOWN_LOBBY, 5));
  RunFor(1.0f);
  // Cancelling must do two things: put the normal banner back over the countdown's text and stop
  // the pending exit.
  service.CancelAutoCountdown();
  EXPECT_EQ(context.CongratulationsText->text(), L("congratulations"));
  // Four seconds were left at the cancel, so five more would let a countdown that was still alive
  // reach its exit.
  RunFor(5.0f);
  // Adding the counters covers both exits with one check.
  EXPECT_EQ(continuedThroughScreen + nextThroughScreen, 0);

  // Lost during fast auto progress: it ends, and no countdown starts.
  tower->IsFastAutoProgress = true;
  service.SetResultData(Result(false));
  service.SetupCustomUI();
  EXPECT_FALSE(tower->IsFastAutoProgress);
  // The tower's auto mode is still on, so it is the loss that keeps the countdown from starting.
  EXPECT_FALSE(service.IsCountingDown());
  EXPECT_TRUE(context.FailureOverlay->activeSelf());
  // A lost floor offers no way on to the next one, so the button that a win shows is hidden.
  EXPECT_FALSE(context.NextStageButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
