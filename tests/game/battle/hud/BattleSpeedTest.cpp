// The battle HUD's speed: the table in force by perk, Ark stage and clear; the start boost on
// game time (with the tutorial overlay, the Nature race, a speed pick and a card pick's pause);
// the speed button's cycle, toast and membership screen; the clock and the countdown's game over;
// the first battle's opening texts, which stop time and then give the boost back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/meta/membership/MembershipFixture.h"
#include "game/battle/hud/HudFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/core/messages/BattleMessages.h"
#include "game/progress/tutorial/TutorialScreenTemplates.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"

namespace hud_test {
namespace {

using game::GameModeType;
using game::GameUI;

// Without the stage unlocks the speed button works.
class BattleSpeedTest : public HudTest {
 protected:
  // Leaves the stage unlock manager out of the fixture's set, so the lock that LockedSpeedTest
  // relies on is not there and a tap reaches the cycle or the membership screen.
  bool WithRow(std::string_view name) const override { return name != "StageUnlockManager"; }
  void SetPerks(bool unlock, bool triple) {
    test_membership::GrantMembershipPerks(Manager<game::MembershipManager>(), unlock, triple);
  }
  // Reads the text on screen and not the clock's number, so the checks below also cover rounding
  // and format.
  std::string ClockText(GameUI* hud) { return hud->_gameTimeText.Get()->text(); }
};

// Each row opens a new HUD, starts its stage and lets the boost run out. The rows show that either
// perk opens more speeds, that a clear without perks gives 1.5 outside the Ark, and that the Ark's
// tables leave out 1.5.
TEST_F(BattleSpeedTest, TheTableInForceFollowsPerksArkStagesAndClearsAndTheBoostGivesWayToItsFastestSpeed) {
  struct Case {
    bool unlock, triple, ark, cleared;
    std::vector<float> table;
  };
  const std::vector<Case> cases = {
      {false, false, false, false, {1.0f}},
      {false, false, false, true, {1.5f}},
      {true, false, false, false, {1.0f, 1.5f, 2.0f}},
      {true, true, false, true, {1.0f, 1.5f, 2.0f, 2.8f}},
      {false, true, false, false, {1.0f, 1.5f, 2.0f, 2.8f}},
      {false, false, true, true, {1.0f}},
      {true, false, true, false, {1.0f, 2.0f}},
      {true, true, true, false, {1.0f, 2.0f, 2.8f}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "unlock " << c.unlock << " triple " << c.triple << " ark " << c.ark
                                    << " cleared " << c.cleared);
    // The case index makes each stage ID different. Cleared stages stay in the player data between
    // rows, so a shared ID would let the clear of row 1 (stage 2002) turn row 2 into a cleared
    // case; row 2 plays 2003 instead.
    const int32_t stageID = (c.ark ? 6001 : 2001) + static_cast<int32_t>(i);
    if (c.cleared) Manager<game::PlayerDataManager>().AddClearedStage(stageID);
    SetPerks(c.unlock, c.triple);
    GameUI* hud = OpenHud(c.ark ? GameModeType::Ark : GameModeType::Standard);
    ASSERT_NE(hud, nullptr);
    // Checked before StartStage, because the start moves the selection to the table's last entry.
    EXPECT_EQ(hud->CurrentSpeedIndex(), 0) << "every new HUD starts at index 0";
    StartStage(Stage(stageID));
    EXPECT_EQ(hud->GetCurrentSpeedValues(), c.table);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameUI::INITIAL_BOOST_SPEED);
    EXPECT_TRUE(hud->IsInitialBoostActive());
    EXPECT_FLOAT_EQ(hud->UserSelectedSpeed(), c.table.back());
    // What is stored is the index, not the speed: the table {1.0, 2.0} stores 1. The fallback of
    // -1 tells a missing key from a stored index 0, which is the right value for one-speed tables.
    EXPECT_EQ(engine::Prefs::Default().GetInt(GameUI::GAME_SPEED_INDEX_KEY, -1), static_cast<int32_t>(c.table.size()) - 1);

    Step(104);  // 6.93 s of game time at 4
    EXPECT_TRUE(hud->IsInitialBoostActive());
    // One frame at 4 adds 0.067 s of game time, so 106 frames make 7.07 s and cross the limit that
    // 104 frames had not reached.
    Step(2);
    EXPECT_FALSE(hud->IsInitialBoostActive()) << "7 s of game time are 1.75 s of real time";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.table.back());

    // The HUD is closed before the next row, so that OpenHud has to give a new one whose index is
    // 0 again.
    ui().Hide<GameUI>();
    Step(2);
  }
}

// The start selects the fastest speed, so the first tap wraps to index 0. The expected taps
// therefore begin at 1.0 and run once through the table: 1.0, 1.5, 2.0 and back to 1.0 with the
// unlock perk alone, one tap more with 2.8.
TEST_F(BattleSpeedTest, TheSpeedButtonCyclesThroughItsTableAndAPickDuringTheBoostEndsIt) {
  struct Case {
    bool triple;
    std::vector<float> taps;
  };
  for (const Case& c : {Case{false, {1.0f, 1.5f, 2.0f, 1.0f}}, Case{true, {1.0f, 1.5f, 2.0f, 2.8f, 1.0f}}}) {
    SetPerks(true, c.triple);
    GameUI* hud = OpenHud();
    StartStage(Stage(2001));
    // Ten frames at 4 are 0.67 s of game time, well inside the boost; the assertion after it makes
    // sure that the first tap is what ends the boost.
    Step(10);
    ASSERT_TRUE(hud->IsInitialBoostActive());
    for (size_t i = 0; i < c.taps.size(); ++i) {
      ASSERT_TRUE(hud->_gameSpeedButton.Get()->Click());
      EXPECT_FALSE(hud->IsInitialBoostActive());
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.taps[i]) << "tap " << i;
      EXPECT_FLOAT_EQ(hud->UserSelectedSpeed(), c.taps[i]);
      EXPECT_EQ(engine::Prefs::Default().GetInt(GameUI::GAME_SPEED_INDEX_KEY, -1), hud->CurrentSpeedIndex());
      // The button shows its speed: one picture a speed class, one arrow more for each.
      const std::vector<float> classes{1.0f, 1.5f, 2.0f, 2.8f};
      // The picture is chosen by the speed's place in the full list of four, not by its place in
      // the table in force. Both tables here are the beginning of that list, so the two places
      // agree; in the Ark's {1.0, 2.0} they would not. A speed missing from the list gives 4, and
      // at() then throws instead of reading past the end.
      const auto speedClass = std::find(classes.begin(), classes.end(), c.taps[i]) - classes.begin();
      EXPECT_EQ(hud->_gameSpeedButtonImage.Get()->sprite(), hud->_gameSpeedSprites.at(static_cast<size_t>(speedClass)))
          << "tap " << i;
    }
    ASSERT_EQ(hud->_gameSpeedSprites.size(), 4u);
    for (size_t a = 0; a < 4; ++a) {
      EXPECT_NE(hud->_gameSpeedSprites[a], nullptr) << "speed class " << a << " has its picture";
      // Compares each pair once, so two speed classes sharing a picture would fail even though
      // every tap above found its own index.
      for (size_t b = a + 1; b < 4; ++b) EXPECT_NE(hud->_gameSpeedSprites[a], hud->_gameSpeedSprites[b]);
    }
    // 200 frames at 1.0 are 3.33 s, which with the 0.67 s before the taps puts the clock near 4 s.
    // The boost's 7 s have not passed yet, so a boost that was merely interrupted would show here
    // as a time scale of 4.
    Step(200);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.taps.back()) << "the boost does not come back";
    ui().Hide<GameUI>();
    Step(2);
  }
}

// The stage unlocks with stage 2002 still locked.
class LockedSpeedTest : public HudTest {};

TEST_F(LockedSpeedTest, BeforeStage2002IsUnlockedEveryTapShowsOnlyTheSpeedUpToast) {
  // Both perks are granted so that the stage lock is the one thing left to stop the tap; the
  // membership screen cannot be the reason.
  test_membership::GrantMembershipPerks(Manager<game::MembershipManager>(), true, true);
  GameUI* hud = OpenHud();
  StartStage(Stage(2001));
  // The premise of the test: were 2002 unlocked, the tap would cycle the speed and the toast check
  // would fail for a misleading reason.
  ASSERT_FALSE(Manager<game::StageUnlockManager>().IsStageUnlocked(2002));
  ASSERT_TRUE(hud->_gameSpeedButton.Get()->Click());
  Step(2);
  EXPECT_EQ(ToastText(), game::LocalizationManager::GetLocalizedText("toast_speedup"));
  EXPECT_TRUE(hud->IsInitialBoostActive()) << "nothing else changes";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.0f);
  // 2.8 is the last entry of the table with both perks. A tap that also cycled would have wrapped
  // it to 1.0.
  EXPECT_FLOAT_EQ(hud->UserSelectedSpeed(), 2.8f);
}

// Covers the one-speed table: with no perk and the stage not cleared it is {1.0}, so there is
// nothing to cycle to and the tap leads to the membership screen.
TEST_F(BattleSpeedTest, WithoutAPerkATapPlaysTheClickAndOpensTheMembershipScreenWhichPausesTheBattle) {
  // The screen is built in code under the path made from its type name, the key by which the UI
  // manager's opening finds it. The root gets its RectTransform before the screen component is
  // added.
  engine::Templates::Register("UI/" + game::UIManager::TypeName(typeid(game::MembershipUI)), [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<game::MembershipUI>();
  });
  GameUI* hud = OpenHud();
  StartStage(Stage(2001));
  // The boost ends after about 105 frames at 4, so 120 frames leave the battle at the player's
  // speed and the later 0 and 1 can come from the membership screen alone.
  Step(120);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(hud->_gameSpeedButton.Get()->Click());
  Step(2);
  EXPECT_NE(ui().IsOpened<game::MembershipUI>(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the membership screen pauses the battle";
  // The player's choice is kept apart from the engine's time scale; that is what allows the pause
  // to be undone without losing it.
  EXPECT_FLOAT_EQ(hud->UserSelectedSpeed(), 1.0f) << "the player's speed stays";
  ui().Hide<game::MembershipUI>();
  Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "closing restores the battle's speed";
}

// Checks the two things that change the boost: a race that doubles its length, and an overlay that
// holds the time scale while the boost's time still counts.
TEST_F(BattleSpeedTest, TheBoostLastsFourteenSecondsInTheNatureRaceAndRespectsTheTutorialOverlay) {
  // The race is chosen before the HUD opens and the stage starts, so it is in place whenever the
  // boost's length is worked out.
  Manager<game::RaceTowerManager>().SelectedRaceType = game::EUnitRaceType::Nature;
  GameUI* hud = OpenHud(GameModeType::RaceTower);
  StartStage(Stage(10001));
  EXPECT_FLOAT_EQ(hud->BoostDuration(), 14.0f);
  Step(208);  // 13.87 s of game time
  EXPECT_TRUE(hud->IsInitialBoostActive());
  // 211 frames at 4 are 14.07 s, just past the limit.
  Step(3);
  EXPECT_FALSE(hud->IsInitialBoostActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ui().Hide<GameUI>();
  Step(2);

  Manager<game::TutorialManager>().SetBlock1TutorialOverlayActive(true);
  hud = OpenHud(GameModeType::Standard);
  // Sets a known value before the start. If the start wrote the boost speed in spite of the
  // overlay, the check below would see 4 instead of 1.
  engine::Time::SetTimeScale(1.0f);
  StartStage(Stage(2001));
  EXPECT_TRUE(hud->IsInitialBoostActive());
  // Nature is still the selected race here, so the 7 s show that the longer boost needs the race
  // tower mode as well.
  EXPECT_FLOAT_EQ(hud->BoostDuration(), 7.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the overlay keeps the time scale";
  engine::Time::SetTimeScale(0.5f);
  // 842 frames at 0.5 are 7.02 s of game time but 14 s of real time, which proves that the boost
  // counts game time.
  Step(60 * 14 + 2);
  EXPECT_FALSE(hud->IsInitialBoostActive());
  // The overlay flag is still set at this point: it holds back the boost's 4, not the return to
  // the player's speed.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the player's speed after 7 s of game time";
}

// The first battle's opening texts stop time with the boost running; after the second tap the
// boost resumes at 4 while its game time is left, and otherwise the player's speed returns.
TEST_F(BattleSpeedTest, AfterTheFirstBattlesOpeningTextsTheStartBoostResumesWhileItsTimeIsLeft) {
  // The skip request is static and so outlives a single test; a leftover one could keep the texts
  // from appearing.
  game::TutorialManager::SetSkipRequested(false);
  game::TutorialScreenTemplates::RegisterAll();
  auto& tutorial = Manager<game::TutorialManager>();
  ASSERT_TRUE(tutorial.HasTutorialText(1));
  struct Case {
    const char* name;
    int32_t framesBeforeTexts;  // game time already run at 4 (1/60 s frames)
    bool boostResumes;
  };
  // 30 frames at 4 are 2 s, leaving 5 s of boost. 120 frames are more than the 105 that the 7 s
  // need, so that boost is over before the texts open.
  const Case cases[] = {{"boost time left", 30, true}, {"boost time passed", 120, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading this save puts the tutorial back at its first step for each case; without it the
    // second case would start from the step the first one reached.
    game::TutorialSaveDataType firstBattle;
    firstBattle.currentStep = 100;
    firstBattle.currentBlock = 1;
    tutorial.LoadFromSaveData(firstBattle);
    engine::Time::SetTimeScale(1.0f);
    GameUI* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    StartStage(Stage(game::TutorialManager::TUTORIAL_STAGE_ID));
    Step(c.framesBeforeTexts);
    ASSERT_EQ(hud->IsInitialBoostActive(), c.boostResumes);

    game::InGameStartRequestedMessage started;
    started.StageData = Stage(game::TutorialManager::TUTORIAL_STAGE_ID);
    // The texts are opened by this message and not by StartStage, which is why frames can run at 4
    // before them.
    Broker().PublishSafe(started);
    ASSERT_TRUE(RunUntil([&] { return tutorial.TextUI() != nullptr; }, 60));
    game::TutorialTextUI* box = tutorial.TextUI();
    for (int32_t text = 1; text <= 2; ++text) {
      // Waits until the box accepts a tap; a press queued earlier might not count as the answer to
      // this text.
      ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300)) << text;
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "time stands still during text " << text;
      EXPECT_TRUE(tutorial.IsBlock1TutorialOverlayActive());
      // A finger's tap: its press is taken by the box's per-frame check.
      engine::Input::QueueTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
      RunFrames(1);
      // The release ends the touch, so the press for the second text is a new one and not the same
      // finger still held.
      engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
      RunFrames(2);
    }
    ASSERT_TRUE(RunUntil([&] { return !tutorial.IsBlock1TutorialOverlayActive(); }, 120));
    EXPECT_EQ(tutorial.GetCurrentStep(), game::ETutorialStep::Block1_InProgress);
    if (c.boostResumes) {
      EXPECT_TRUE(hud->IsInitialBoostActive());
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameUI::INITIAL_BOOST_SPEED);
      // At most 5 s are left, 75 frames at 4, so 120 frames run them out. The time spent on the
      // texts took nothing from the boost, because game time stood still.
      Step(120);
      EXPECT_FALSE(hud->IsInitialBoostActive()) << "the rest of the 7 s of game time";
    } else {
      EXPECT_FALSE(hud->IsInitialBoostActive());
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), hud->UserSelectedSpeed());
    ui().Hide<GameUI>();
    Step(2);
  }
}

// Plays the calls of a pick screen in order: ask whether the boost runs, stop it, freeze time, and
// later hand the answer back to resume.
TEST_F(BattleSpeedTest, ACardPickDuringTheBoostFreezesItAndResumingSetsFourAgainWhileTimeIsLeft) {
  GameUI* hud = OpenHud();
  StartStage(Stage(2001));
  Step(61);  // 4.07 s of game time
  const float elapsed = hud->GameElapsedTime();
  ASSERT_NEAR(elapsed, 4.07f, 0.01f);

  // The pick screen finds the HUD by its speed operations, stops time and notes the boost.
  game::IBattleSpeedHud* speed = ui().OpenUIWithInterface<game::IBattleSpeedHud>();
  // The cast gives the HUD's address as seen through the interface, so equality means that the
  // search found this HUD and not another screen.
  ASSERT_EQ(speed, static_cast<game::IBattleSpeedHud*>(hud));
  // The answer has to be taken before StopInitialBoost, which ends the state it reports; the
  // caller keeps it for ResumeInitialBoost.
  const bool wasBoosting = speed->PauseInitialBoost();
  EXPECT_TRUE(wasBoosting);
  EXPECT_TRUE(hud->IsInitialBoostActive()) << "pausing only reports the boost";
  speed->StopInitialBoost();
  // Written after the stop, so that 0 is the scale in force while the frames below run.
  engine::Time::SetTimeScale(0.0f);
  // 600 frames are 10 s of real time, longer than the whole boost, so a boost counted in real time
  // could not resume afterwards.
  Step(600);
  EXPECT_FLOAT_EQ(hud->GameElapsedTime(), elapsed) << "the clock stands still at time scale 0";
  EXPECT_EQ(ClockText(hud), "00:04");
  speed->ResumeInitialBoost(wasBoosting);
  EXPECT_TRUE(hud->IsInitialBoostActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 4.0f);
  // 4.07 s are used and 2.93 s remain, which is 44 frames at 4; 46 take it just past the end.
  Step(46);
  EXPECT_FALSE(hud->IsInitialBoostActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  // Passing true is not enough: the elapsed game time decides too, and past 7 s the call leaves
  // the speed alone.
  speed->ResumeInitialBoost(true);
  EXPECT_FALSE(hud->IsInitialBoostActive()) << "the boost time has passed";
  EXPECT_FLOAT_EQ(speed->UserSelectedSpeed(), hud->UserSelectedSpeed());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BattleSpeedTest, TheStageEndSetsThePlayersSpeedAndTheClockCountsUpWithoutACap) {
  GameUI* hud = OpenHud();
  EXPECT_EQ(ClockText(hud), "00:00");
  EXPECT_FALSE(hud->IsGameTimeActive());
  StartStage(Stage(2001));
  // 30 frames at 4 are 2 s, so the boost is still running when the stage completes and the message
  // itself must end it.
  Step(30);
  game::StageCompletedMessage completed;
  Broker().PublishSafe(completed);
  EXPECT_FALSE(hud->IsInitialBoostActive());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(hud->IsGameTimeActive());
  const std::string stopped = ClockText(hud);
  Step(120);
  EXPECT_EQ(ClockText(hud), stopped) << "the clock stops with the stage";

  StartStage(Stage(2001));
  // The start has set 4 again. The boost is stopped first and the scale written after it, so that
  // 100 stays in force.
  hud->StopInitialBoost();
  engine::Time::SetTimeScale(100.0f);
  // Each frame adds 1.67 s, so 3601 frames make about 6001.7 s, or 100:01. Comparing the first
  // four characters shows that the minutes grow to three digits instead of stopping at 99 or
  // turning into hours.
  Step(3601);  // just over 100 minutes of game time
  EXPECT_EQ(ClockText(hud).substr(0, 4), "100:");
}

TEST_F(BattleSpeedTest, ACountdownShowsItsTimeAndEndsWithExactlyOneGameOver) {
  int32_t punchKingOvers = 0;
  int32_t gameOvers = 0;
  game::EPunchKingGameOverReason reason{};
  // A real total is not negative, so -1 shows whether the event has written the damage.
  int64_t damage = -1;
  Broker().Subscribe<game::PunchKingGameOverEventData>(
      this, std::function<void(const game::PunchKingGameOverEventData&)>([&](const game::PunchKingGameOverEventData& e) {
        ++punchKingOvers;
        reason = e.Reason;
        damage = e.TotalDamage;
      }));
  Broker().Subscribe<game::GameOverEventData>(
      this, std::function<void(const game::GameOverEventData&)>([&](const game::GameOverEventData&) { ++gameOvers; }));

  auto& dungeon = Manager<game::PunchKingDungeonManager>();
  ASSERT_EQ(dungeon.TimeLimitSeconds(), 360);  // no balance table here: the default
  // The game is started before the damage is added, as the total of this run is what the event
  // must carry.
  dungeon.StartGame(0);
  dungeon.AddDamage(12345);
  GameUI* hud = OpenHud(GameModeType::PunchKing);
  EXPECT_TRUE(hud->IsCountdownMode()) << "the punch-king service sets the countdown";
  StartStage(Stage(7001));
  EXPECT_TRUE(hud->IsCountdownMode()) << "a countdown set before the stage survives its start";
  hud->StopInitialBoost();
  engine::Time::SetTimeScale(1.0f);
  // After one frame 359.98 s are left and the text shows 05:59: the countdown cuts fractions off
  // instead of rounding them.
  Step(1);
  EXPECT_EQ(ClockText(hud), "05:59");
  // With the frame before, 21598 of the 21600 frames have run, so the end must not have been
  // announced yet.
  Step(21597);  // 359.95 s
  EXPECT_EQ(punchKingOvers, 0);
  Step(5);
  EXPECT_EQ(ClockText(hud), "00:00");
  // Two more seconds at zero give a repeated event the chance to show; the count must stay at 1.
  Step(120);
  EXPECT_EQ(punchKingOvers, 1);
  EXPECT_EQ(reason, game::EPunchKingGameOverReason::TimeOver);
  EXPECT_EQ(damage, 12345);
  // The punch king's time-out is announced by its own event, and the general game over stays
  // silent.
  EXPECT_EQ(gameOvers, 0);
  EXPECT_FALSE(hud->IsGameTimeActive());

  // Leaving the punch-king mode (the HUD becoming inactive) ends the countdown mode.
  hud->SetCountdownMode(30.0f);
  hud->gameObject()->SetActive(false);
  EXPECT_FALSE(hud->IsCountdownMode());
  hud->gameObject()->SetActive(true);
  ui().Hide<GameUI>();
  Step(2);

  // Outside the punch king a countdown without a structure logs and publishes nothing.
  hud = OpenHud(GameModeType::Ark);
  StartStage(Stage(6001));
  hud->SetCountdownMode(1.0f);
  // 90 frames are 1.5 s even at a scale of 1, so the one-second countdown has surely ended.
  Step(90);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GameUI] BaseSystemManager 또는 CurrentBase를 찾을 수 없습니다."));
  EXPECT_EQ(gameOvers, 0);
  // The handlers hold references to this function's local variables, so they must be removed
  // before it returns.
  Broker().UnsubscribeAll(this);
}

}  // namespace
}  // namespace hud_test
