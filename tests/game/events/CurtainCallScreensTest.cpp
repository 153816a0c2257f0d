// The curtain-call screens on the manual clock: the mini game's modes, multiplier and restore, the
// lights, the reward wheels and the hand-over, against the real manager and services with a record
// held by the test (no save store: saves complete at once); the package and exchange rows; the
// inline sprite markup of texts.

#include <gtest/gtest.h>

#include <algorithm>

#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Task.h"
#include "engine/time/Clock.h"
#include "engine/ui/InlineSprite.h"
#include "engine/ui/RichText.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/EventsFixture.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"
#include "game/events/curtaincall/ui/CurtaincallPackageItemUI.h"
#include "game/events/curtaincall/ui/CurtaincallPackagePanel.h"
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/events/curtaincall/ui/CurtaincallPassPanel.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/ui/widgets/SimpleStatItem.h"
#include "game/ui/core/UITemplates.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/curtaincall/ui/CurtaincallQuestUI.h"
#include "game/core/messages/AudioMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/LayoutBoxes.h"
#include "game/events/curtaincall/ui/CurtaincallQuestItemUI.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"

namespace {

using game::CurtainCallGameMode;
using game::CurtainCallMiniGamePanel;
using game::CurtainCallRoulettePanel;
using game::CurtainCallRpsChoice;
using game::CurtainCallRpsResult;
using game::ECurrencyType;
using game::ECurtainCallRouletteType;

// Frame step that Run and Seconds drive the manual clock with: 240 frames make one simulated
// second, so a wait of 0.05 s spans 12 frames and timings can be checked to a few milliseconds.
constexpr float FINE = 1.0f / 240.0f;

// Makes a named node under the parent and returns a plain pointer. Callers keep it for wiring and
// do not delete it; the fixture's TearDown destroys the tree from its root.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  return go;
}

// Hangs each component on a node of its own, so a test can read or switch one control's object
// without touching its neighbours.
template <class T>
T* Element(engine::GameObject& parent, const std::string& name) {
  return Child(parent, name)->AddComponent<T>();
}

// Builds one reward row. The weight is 1, so a table that gets a single row has a single candidate
// and its draw is certain; tests that need other weights or a streak bonus change the returned
// row.
std::shared_ptr<game::CurtainCallPercentageDataSO> Row(ECurtainCallRouletteType table, int32_t index, int32_t slot, bool point, int32_t amount,
                                   bool bonus = false, bool random = false) {
  auto row = std::make_shared<game::CurtainCallPercentageDataSO>();
  row->rouletteType = table;
  row->index = index;
  row->slotIndex = slot;
  row->weight = 1;
  row->isPoint = point;
  row->rewardAmount = amount;
  row->isBonus = bonus;
  row->isRandom = random;
  row->resultFeedbackType = game::EResultFeedbackType::Good;
  return row;
}

// A wheel of `faces` faces around its centre, face 0 below it and the next ones clockwise.
CurtainCallRoulettePanel* Wheel(engine::GameObject& parent, const std::string& name, int32_t faces = 8) {
  engine::GameObject* go = Child(parent, name);
  auto* wheel = go->AddComponent<CurtainCallRoulettePanel>();
  for (int32_t i = 0; i < faces; ++i) {
    engine::GameObject* face = Child(*go, "Slot_" + std::to_string(i));
    // The step is 45 degrees whatever the face count is, so the default of 8 closes the circle.
    // Face 0 sits at (0, -100), face 2 at (-100, 0) on the left and face 4 at (0, 100) on top,
    // which is clockwise from the bottom.
    const float r = 45.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    face->transform()->SetLocalPosition({-100.0f * std::sin(r), -100.0f * std::cos(r)});
    wheel->_slots.emplace_back(face->AddComponent<game::CurtainCallRouletteSlotUI>());
  }
  wheel->_arrowIndicator = Child(*go, "Arrow")->transform();
  return wheel;
}

// Fixture for the tests that need a live manager. The test and the manager share one record, so a
// test sets the saved state by writing fields before LoadStateFromSave and reads back what the
// game stored. The wallet, broker and locator come from EventsTest.
class CurtainCallScreensTest : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    manager = std::make_shared<game::CurtainCallManager>();
    // The manager is registered before it is initialised. The locator gets a plain pointer, so the
    // fixture's shared pointer is what keeps the manager alive.
    locator.Put<game::CurtainCallManager>(manager.get());
    Run(manager->InitializeAsync());
    record = std::make_shared<game::CurtainCallSaveData>();
    // Loading hands over the same shared record that the tests keep, not a copy made here.
    Run(manager->LoadFromSaveDataAsync(record));
    manager->SetEventActive(true);
  }
  // Takes things down against the order of their creation: the screen goes first because the panel
  // was given a plain manager pointer, then the manager is cleaned up, two frames run, and the
  // manager is released before the base fixture ends.
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    manager->Cleanup();
    RunFrames(2);
    manager.reset();
    EventsTest::TearDown();
  }
  // Steps frames until the task completes, for at most 4000 frames, about 16.7 simulated seconds.
  // A task that never ends becomes a failed expectation and the test goes on, so a hang cannot
  // block the suite.
  void Run(engine::Task<> task) { EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 4000, FINE)); }
  void Tickets(int32_t n) { wallet->SetCurrency(ECurrencyType::CurtainCallCurrency, n); }
  int32_t Tickets() { return wallet->GetCurrency(ECurrencyType::CurtainCallCurrency); }
  game::CurtainCallMiniGameService& Games() { return *manager->MiniGameService(); }
  // Rounds to whole frames so that float error cannot drop one: 0.1 s gives 24 frames even if the
  // division lands just below 24.
  void Seconds(float s) { RunFrames(static_cast<int32_t>(std::lround(s / FINE)), FINE); }

  // The mini game with its controls, `lamps` lamps per column and 16 dots; wheels when asked.
  CurtainCallMiniGamePanel& Game(int32_t lamps = 6, bool wheels = false) {
    // Builds the board by hand, not from a template, so each control the panel uses here is a bare
    // component assigned to its field. Calling this twice in a test would lose the first root,
    // since TearDown destroys just the last one.
    root = engine::GameObject::Create("MiniGame");
    mini = root->AddComponent<CurtainCallMiniGamePanel>();
    mini->_gameStartButton = Element<engine::Button>(*root, "GameStartButton");
    mini->_multiplierToggleButton = Element<engine::Button>(*root, "MultiplierToggleButton");
    mini->_multiplierText = Element<engine::Text>(*root, "MultiplierText");
    mini->_ownedTicketText = Element<engine::Text>(*root, "OwnedTicketText");
    mini->_startCostText = Element<engine::Text>(*root, "StartCostText");
    mini->_waitingModeRoot = Child(*root, "WaitingModeRoot");
    mini->_onGameModeRoot = Child(*root, "OnGameModeRoot");
    mini->_playSetRoot = Child(*root, "PlaySetRoot");
    mini->_rockButton = Element<engine::Button>(*root, "RockButton");
    mini->_paperButton = Element<engine::Button>(*root, "PaperButton");
    mini->_scissorsButton = Element<engine::Button>(*root, "ScissorsButton");
    // Left and right columns get the same number of lamps; index 0 is the first lamp of each.
    for (int32_t i = 0; i < lamps; ++i) {
      mini->_leftNeonImages.emplace_back(Element<engine::Image>(*root, "L" + std::to_string(i)));
      mini->_rightNeonImages.emplace_back(Element<engine::Image>(*root, "R" + std::to_string(i)));
    }
    for (int32_t k = 0; k < 16; ++k) mini->_glowingDots.emplace_back(Child(*root, "Dot" + std::to_string(k)));
    // Without wheels the three wheel fields stay unassigned, which is enough for the tests of
    // modes, lamps and timing.
    if (wheels) {
      mini->_roulettePanel = Wheel(*root, "RoulettePanel");
      mini->_bonusRoulettePanel = Wheel(*root, "BonusRoulettePanel");
      mini->_rouletteRoulettePanel = Wheel(*root, "RouletteRoulettePanel");
    }
    // Comes after the wiring, so the panel finds its buttons, lamps and wheels already assigned.
    mini->Initialize(manager.get());
    // Added after Initialize, so modes raised during initialisation are not recorded. Modes raised
    // by LoadStateFromSave are, which is why a test may clear the list before the step it checks.
    mini->OnModeChanged.Add([this](CurtainCallGameMode mode) { modes.push_back(mode); });
    return *mini;
  }
  // The lamp lit in each column (−1 for none).
  std::pair<int32_t, int32_t> LitLamps() const {
    // Gives the index of the lit lamp, -1 if none is lit and -2 if two or more are. Since -2 is no
    // valid index, an expectation of one lamp also fails when a lamp of an earlier step was left
    // on.
    auto lit = [](const std::vector<engine::Ref<engine::Image>>& column) {
      int32_t found = -1;
      for (size_t i = 0; i < column.size(); ++i)
        if (column[i]->color() == CurtainCallMiniGamePanel::NeonOnColor) found = found == -1 ? static_cast<int32_t>(i) : -2;
      return found;
    };
    return {lit(mini->_leftNeonImages), lit(mini->_rightNeonImages)};
  }

  std::shared_ptr<game::CurtainCallManager> manager;
  std::shared_ptr<game::CurtainCallSaveData> record;
  // The tree under test, whichever screen or row it is. A test assigns it so that TearDown
  // destroys it, also after a failed ASSERT has left the test early.
  engine::GameObject* root = nullptr;
  // Component on the root made by Game; null until Game has run and invalid once the root is
  // destroyed.
  CurtainCallMiniGamePanel* mini = nullptr;
  std::vector<CurtainCallGameMode> modes;
};

// ---------------------------------------------------------------- modes and payment

TEST_F(CurtainCallScreensTest, AStartTellsTheHostAtOnceAndEntersTheGameWhenTheTransitionEnds) {
  Tickets(10);
  CurtainCallMiniGamePanel& panel = Game();
  panel.LoadStateFromSave();
  // Loading may already have raised a mode, so the list is emptied to make the checks below speak
  // of the start alone.
  modes.clear();
  panel.OnGameStartButtonClicked();
  ASSERT_FALSE(modes.empty());
  // The event and the panel's own mode differ on purpose here: listeners hear OnGame at once,
  // while CurrentMode stays Waiting until the transition has played.
  EXPECT_EQ(modes.back(), CurtainCallGameMode::OnGame) << "the host hears OnGame when the start begins";
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::Waiting);
  EXPECT_FALSE(panel.IsNavigationBlocked());
  EXPECT_TRUE(panel.IsStartTransitionActive());
  // 24 frames, enough for the payment to finish but well inside the transition.
  Seconds(0.1f);
  // A start costs the multiplier in tickets; at x1 that is 10 - 1 = 9.
  EXPECT_EQ(Tickets(), 9);
  EXPECT_TRUE(record->ccMiniGameInProgress);
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::Waiting) << "the transition still plays";
  // Brings the time since the click to 1.3 s, past the end of the transition.
  Seconds(1.2f);
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::OnGame);
  EXPECT_FALSE(panel.IsStartTransitionActive());
  // Navigation is blocked from the moment the game mode is entered, not from the click: the same
  // check was false during the transition above.
  EXPECT_TRUE(panel.IsNavigationBlocked());
  EXPECT_TRUE(mini->_rockButton->interactable());
  EXPECT_TRUE(record->ccMiniGameInProgress);
}

// Mend: the Part's immediate save on disabling wrote in-progress false for a game whose tickets were
// paid while its start transition still played, so the paid game was lost at a restart.
TEST_F(CurtainCallScreensTest, APaidGameDisabledDuringItsTransitionStaysInProgress) {
  Tickets(10);
  CurtainCallMiniGamePanel& panel = Game();
  panel.LoadStateFromSave();
  panel.OnGameStartButtonClicked();
  Seconds(0.1f);
  // Both preconditions are asserted, because the case exists just in the window where the ticket
  // is spent and the transition has not ended.
  ASSERT_TRUE(panel.IsStartTransitionActive());
  ASSERT_EQ(Tickets(), 9);
  // Disabling the root is what triggers the panel's saving path; the record must still say that a
  // game is running.
  root->SetActive(false);
  EXPECT_TRUE(record->ccMiniGameInProgress);
  // Time passes with the board inactive, so the game cannot be reached by the transition finishing
  // on screen.
  Seconds(1.5f);
  root->SetActive(true);
  // Stands for coming back to the board: the mode is rebuilt from the record, and the in-progress
  // flag is what leads to OnGame.
  panel.LoadStateFromSave();
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::OnGame);
}

// Mend: an exception out of the payment left the start transition marked and the controls off,
// so the mini game could no longer be started.
TEST_F(CurtainCallScreensTest, AStartWhosePaymentThrowsEndsInWaitingWithTheControlsOn) {
  Tickets(10);
  CurtainCallMiniGamePanel& panel = Game();
  panel.LoadStateFromSave();
  // Lets the listener throw a single time. It is cleared before the throw, so wallet changes after
  // the first one pass normally.
  bool armed = true;
  // The address of armed is the subscription's key, the same one that UnsubscribeAll takes below.
  broker.Subscribe<game::CurrencyChangedEventData>(
      &armed, std::function<void(const game::CurrencyChangedEventData&)>([&armed](const game::CurrencyChangedEventData&) {
        if (!armed) return;
        armed = false;
        throw std::runtime_error("a wallet listener failed");
      }));
  // The exception must not escape to this caller; the start is expected to catch it, log an error
  // and undo its own state.
  panel.OnGameStartButtonClicked();
  Seconds(1.5f);
  // The listener holds a reference to a local variable, so it has to be gone before the test
  // returns.
  broker.UnsubscribeAll(&armed);
  EXPECT_FALSE(armed) << "the payment reached the throwing listener";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurtainCallMiniGamePanel]"));
  // Three things have to be undone together: the transition mark, the mode and the buttons. If one
  // stayed, the next start would be refused or could not be clicked.
  EXPECT_FALSE(panel.IsStartTransitionActive());
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::Waiting);
  EXPECT_TRUE(mini->_gameStartButton->interactable());
  EXPECT_TRUE(mini->_multiplierToggleButton->interactable());
}

TEST_F(CurtainCallScreensTest, MultiplierToggleAndFallback) {
  Tickets(7);
  CurtainCallMiniGamePanel& panel = Game();
  panel.LoadStateFromSave();
  // With 7 tickets the toggle goes from x1 to x2 and x5; x10 would cost 10, so it is skipped and
  // the cycle wraps to x1, then x2 again.
  const std::vector<int32_t> expected = {2, 5, 1, 2};
  for (int32_t m : expected) {
    panel.OnMultiplierToggleClicked();
    EXPECT_EQ(panel.Multiplier(), m);
  }
  EXPECT_EQ(mini->_startCostText->text(), "2");
  // Three tickets at x5: the start falls back to x1 and spends nothing.
  Tickets(10);
  // The loop ended on x2, so one more toggle reaches x5, which 10 tickets can pay.
  panel.OnMultiplierToggleClicked();
  ASSERT_EQ(panel.Multiplier(), 5);
  root->SetActive(false);
  Tickets(3);
  // Called directly, not through the button, so the start's own check of the price is what is
  // tested: 3 tickets do not cover 5.
  panel.OnGameStartButtonClicked();
  // The fallback goes to x1, not to the best affordable step; 3 tickets would have paid for x2.
  EXPECT_EQ(panel.Multiplier(), 1);
  EXPECT_EQ(Tickets(), 3);
  EXPECT_FALSE(panel.IsStartTransitionActive());
}

TEST_F(CurtainCallScreensTest, RestoringFromTheRecord) {
  // One saved state and what the panel must make of it: the first fields go into the wallet and
  // the record, the want fields, the multiplier and the mode are read back.
  struct Case {
    const char* name;
    int32_t index, streak, best, tickets;
    bool inProgress;
    int32_t multiplier, wantStreak, wantBest;
    CurtainCallGameMode mode;
  };
  // Index 0 stands for x1 and index 3 for x10; values outside are pulled to the nearest end, so 9
  // gives x10 and -1 gives x1. The last two rows differ in the paid game: 4 tickets cannot start a
  // new x10 game, but a running one was paid already and keeps its x10.
  const Case cases[] = {
      {"index 9 is x10", 9, 0, 0, 20, false, 10, 0, 0, CurtainCallGameMode::Waiting},
      {"index -1 is x1", -1, 0, 0, 20, false, 1, 0, 0, CurtainCallGameMode::Waiting},
      {"a negative streak is 0", 0, -5, 0, 20, false, 1, 0, 0, CurtainCallGameMode::Waiting},
      {"the best is raised to the streak", 0, 6, 2, 20, false, 1, 6, 6, CurtainCallGameMode::Waiting},
      {"x10 without a game falls back when unaffordable", 3, 0, 0, 4, false, 1, 0, 0, CurtainCallGameMode::Waiting},
      {"a x10 game in progress with 4 tickets", 3, 2, 3, 4, true, 10, 2, 3, CurtainCallGameMode::OnGame},
  };
  // One panel serves all the cases, so each load must also overwrite what the case before it left
  // behind.
  CurtainCallMiniGamePanel& panel = Game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wallet is set before the load, because the load compares the price of the saved
    // multiplier with the tickets held.
    Tickets(c.tickets);
    record->ccMiniGameMultiplierIndex = c.index;
    record->ccMiniGameWinStreak = c.streak;
    record->ccMiniGameMaxWinStreak = c.best;
    record->ccMiniGameInProgress = c.inProgress;
    panel.LoadStateFromSave();
    EXPECT_EQ(panel.Multiplier(), c.multiplier);
    EXPECT_EQ(panel.WinStreak(), c.wantStreak);
    EXPECT_EQ(panel.MaxWinStreakSeen(), c.wantBest);
    EXPECT_EQ(panel.CurrentMode(), c.mode);
  }
}

TEST_F(CurtainCallScreensTest, RockPaperScissorsFromThePlayersSide) {
  using C = CurtainCallRpsChoice;
  using R = CurtainCallRpsResult;
  // All six decisive pairs and one draw. The result belongs to the first argument: Rock against
  // Paper is Lose, while Paper against Rock is Win.
  const struct {
    C player, opponent;
    R result;
  } cases[] = {{C::Rock, C::Scissors, R::Win},  {C::Rock, C::Paper, R::Lose},     {C::Paper, C::Paper, R::Draw},
               {C::Paper, C::Rock, R::Win},     {C::Scissors, C::Paper, R::Win},  {C::Scissors, C::Rock, R::Lose},
               {C::Paper, C::Scissors, R::Lose}};
  for (const auto& c : cases) EXPECT_EQ(CurtainCallMiniGamePanel::ResolveRpsResult(c.player, c.opponent), c.result);
}

// ---------------------------------------------------------------- lights

TEST_F(CurtainCallScreensTest, TheLampFollowsTheArrowsAngle) {
  Game(6);
  // The left column answers around 270 degrees and the right one around 90; 0, 30, 180 and 200
  // light nothing. With reverse on, the left lamp rises with the angle: 225 gives 0, 270 gives 2,
  // 290 gives 4. With it off, 270 gives the mirrored lamp, 5 - 2 = 3. Angles wrap by full turns,
  // so -90 acts as 270 and 450 as 90.
  const struct {
    float angle;
    bool reverse;
    int32_t left, right;
  } cases[] = {{270.0f, true, 2, -1}, {90.0f, true, -1, 3},  {290.0f, true, 4, -1}, {225.0f, true, 0, -1},
               {0.0f, true, -1, -1},  {30.0f, true, -1, -1}, {180.0f, true, -1, -1}, {200.0f, true, -1, -1},
               {270.0f, false, 3, -1}, {-90.0f, true, 2, -1}, {450.0f, true, -1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    mini->_reverseNeonForRoulette = c.reverse;
    mini->HandleRouletteSpinAngle(c.angle);
    // Both columns are compared, so moving the arrow across must also put out the lamp that the
    // previous angle lit on the other side.
    EXPECT_EQ(LitLamps(), std::make_pair(c.left, c.right));
  }
}

TEST_F(CurtainCallScreensTest, DurationsAndTheStartTransitionLength) {
  Game(5);
  mini->_neonDurationScale = 0.001f;
  // The scale has a floor of 0.01: 0.001 is raised to it, and 1.0 x 0.01 = 0.01.
  EXPECT_FLOAT_EQ(mini->ScaleNeonDuration(1.0f), 0.01f);
  // The floor applies to the scale, not to the resulting time: a scale of -1 becomes 0.01, and 2.0
  // x 0.01 = 0.02.
  EXPECT_FLOAT_EQ(CurtainCallMiniGamePanel::ScaleDuration(2.0f, -1.0f), 0.02f);
  mini->_neonDurationScale = 2.0f;
  const float start = engine::Time::time();
  engine::CancellationTokenSource source;
  Run(mini->RunStartTransitionAsync(source.Token()));
  const float length = engine::Time::time() - start;
  // The parts sum to 0.2 + 0.2 + 0.4 + 0.2 = 1.0 s. The window is wider upwards because each wait
  // can end only on a frame, so several waits in a row add a little.
  EXPECT_GT(length, 0.97f);
  EXPECT_LT(length, 1.08f) << "0.2 dark, 5 x 0.04 fill, 0.4 lit, 2 x (0.05 + 0.05) blinks";
}

// A stop ends the start transition at once, as cancelled, not at the end of the wait it is in.
TEST_F(CurtainCallScreensTest, AStoppedStartTransitionEndsAtOnceAsCancelled) {
  Game(5);
  mini->_neonDurationScale = 2.0f;
  engine::CancellationTokenSource source;
  // Started without Run, since the test has to act while the task is still waiting.
  engine::Task<> transition = mini->RunStartTransitionAsync(source.Token());
  Seconds(0.1f);  // inside the 0.2 s dark wait
  ASSERT_FALSE(transition.IsCompleted());
  source.Cancel();
  // A single frame is allowed for the stop to arrive; about 0.1 s of the dark wait is still left,
  // so a wait that ran to its end would fail here.
  RunFrames(1);
  EXPECT_TRUE(transition.IsCanceled());
}

// ---------------------------------------------------------------- the wheels

TEST_F(CurtainCallScreensTest, WheelCalibrationTargetsAndAmounts) {
  root = engine::GameObject::Create("Wheels");
  CurtainCallRoulettePanel& wheel = *Wheel(*root, "Base");
  std::vector<game::CurtainCallPercentageRow> rows;
  // Row i is placed on slot i, so a row's index, its slot and its face have the same number in
  // this test.
  for (int32_t i = 0; i < 8; ++i) rows.push_back(Row(ECurtainCallRouletteType::Base, i, i, true, 10));
  wheel.SetBaseEntries(rows);
  // The wheel measures itself from where its faces stand: face 0 straight below the centre gives
  // offset 0, eight faces give 360 / 8 = 45 degrees, and the clockwise layout gives direction -1.
  EXPECT_NEAR(wheel._startOffset, 0.0f, 1e-3f);
  EXPECT_NEAR(wheel._slotAngle, 45.0f, 1e-3f);
  EXPECT_EQ(wheel._rotationDirection, -1.0f);
  wheel.SetDotConfig(16, 0.0f);
  // 16 dots stand 22.5 degrees apart, so slot 3 at 3 x 45 = 135 degrees falls on dot 135 / 22.5 =
  // 6.
  EXPECT_FLOAT_EQ(wheel.CalculateTargetDisplayAngleForSlot(3), wheel.DotDisplayAngle(6));

  // A slot outside the wheel is held to its ends: 11 on 8 faces becomes 7, and -1 becomes 0, so
  // the spin always has a face to land on.
  auto stray = Row(ECurtainCallRouletteType::Base, 99, 11, true, 1);
  EXPECT_EQ(wheel.GetTargetIndex(stray.get(), 8), 7);
  auto absent = Row(ECurtainCallRouletteType::Base, 98, -1, true, 1);
  EXPECT_EQ(wheel.GetTargetIndex(absent.get(), 8), 0);

  auto amount = Row(ECurtainCallRouletteType::Base, 0, 0, true, 10);
  amount->winStreakBonusAmount = 5;
  // The arguments are the streak and the multiplier. The amount shown is (reward + bonus x streak)
  // x multiplier, here (10 + 5 x 2) x 3 = 60.
  wheel.UpdateBaseDisplay(2, 3);
  EXPECT_EQ(wheel.GetDisplayAmount(amount.get()), 60);
  // A negative streak counts as 0 and a multiplier below 1 as 1, so the plain 10 remains.
  wheel.UpdateBaseDisplay(-3, 0);
  EXPECT_EQ(wheel.GetDisplayAmount(amount.get()), 10);
  amount->rewardAmount = -20;
  // A negative amount is shown as 0.
  EXPECT_EQ(wheel.GetDisplayAmount(amount.get()), 0);

  // The spin lands on dot 6 at about 80 % of its 3.5 s, then holds 0.6 s before it completes.
  std::vector<int32_t> dots;
  wheel.OnDotIndexChanged.Add([&dots](int32_t dot) { dots.push_back(dot); });
  int32_t completions = 0;
  wheel.OnSpinCompleted.Add([&completions] { ++completions; });
  // Back to streak 0 and x1, so the spins below do not run with the odd values used above.
  wheel.UpdateBaseDisplay(0, 1);
  const float start = engine::Time::time();
  // Row 3 sits on slot 3, hence dot 6 as the last dot reported.
  Run(wheel.PlayBaseRouletteAsync(rows[3]));
  // The measured time includes the hold after landing, so 0.6 s is taken off before comparing with
  // the 3.5 s spin.
  const float landing = engine::Time::time() - start - 0.6f;
  ASSERT_FALSE(dots.empty());
  EXPECT_EQ(dots.back(), 6);
  EXPECT_EQ(completions, 1);
  EXPECT_GT(landing / 3.5f, 0.78f);
  EXPECT_LT(landing / 3.5f, 0.84f);

  // A second spin ends the first silently.
  engine::Task<> first = wheel.PlayBaseRouletteAsync(rows[1]);
  // Half a second in, the first wheel is still turning when the second spin takes over.
  Seconds(0.5f);
  Run(wheel.PlayBaseRouletteAsync(rows[2]));
  EXPECT_TRUE(first.IsCompleted());
  // One completion from the earlier spin and one from the second; the replaced spin adds none.
  EXPECT_EQ(completions, 2);

  // A second spin while the first holds its landing ends the first at once, as cancelled, and the
  // first raises no completion.
  engine::Task<> holding = wheel.PlayBaseRouletteAsync(rows[1]);
  Seconds(3.0f);  // landed at about 2.8 s, holding until about 3.4 s
  ASSERT_FALSE(holding.IsCompleted());
  // Started without Run, because the next line checks that the held spin is cancelled by the call
  // itself, before another frame has run.
  engine::Task<> third = wheel.PlayBaseRouletteAsync(rows[2]);
  EXPECT_TRUE(holding.IsCanceled());
  Run(std::move(third));
  EXPECT_EQ(completions, 3) << "only the third spin completed";
}

// ---------------------------------------------------------------- hand-over

TEST_F(CurtainCallScreensTest, ABoardStateIsWaitedForOnUnscaledTime) {
  Game();
  // A controller with one clip and one state is the least the board needs to look up its bonus
  // state and the length of the clip.
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip;
  clip.name = "CurtainCallEventUI_Bonus";
  clip.length = 1.5f;
  controller->clips = {clip};
  engine::AnimatorState state;
  state.name = clip.name;
  state.nameHash = engine::Animator::StringToHash(clip.name);
  state.clip = 0;
  // A negative speed plays backwards, but the wait must use its size: 1.5 / 0.5 = 3 s, doubled to
  // 6 s. Dividing by the signed speed would give a negative wait.
  state.speed = -0.5f;
  controller->states = {state};
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  mini->_boardAnimator = animator;
  // At a quarter of the speed, a wait on scaled time would last 24 unscaled seconds instead of 6,
  // so the two clocks cannot be confused.
  engine::Time::SetTimeScale(0.25f);
  const float start = engine::Time::unscaledTime();
  Run(mini->PlayBonusBoardTransitionAsync());
  // The time scale is global, so it is set back before the check and does not reach the tests that
  // follow.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_NEAR(engine::Time::unscaledTime() - start, 6.0f, 0.05f) << "1.5 s / 0.5 x 2";
}

// A lost game whose base row leads to the bonus table: one base spin, the bonus spin with the base
// wheel hidden, then Waiting at streak 0 with the base wheel back. Mend: the record's streak is 0
// from the moment the reward was granted, while the wheels still show the ended game's streak.
TEST_F(CurtainCallScreensTest, ABonusHandOverAndTheStreakAfterTheGrant) {
  // One row per table makes both draws certain. The base row carries the bonus flag and no reward
  // of its own; the bonus row pays 50 points.
  Games().SetRowsForTests({Row(ECurtainCallRouletteType::Base, 1, 0, false, 0, true),
                           Row(ECurtainCallRouletteType::Bonus, 2, 0, true, 50)});
  // Written before the panel loads, so it starts in a running game with a streak of 4 without
  // playing any round.
  record->ccMiniGameInProgress = true;
  record->ccMiniGameWinStreak = 4;
  CurtainCallMiniGamePanel& panel = Game(6, true);
  panel.LoadStateFromSave();
  ASSERT_EQ(panel.CurrentMode(), CurtainCallGameMode::OnGame);
  int32_t baseSpins = 0, bonusSpins = 0;
  bool baseHiddenDuringBonus = false;
  mini->_roulettePanel->OnSpinStarted.Add([&baseSpins] { ++baseSpins; });
  mini->_bonusRoulettePanel->OnSpinStarted.Add([&] {
    ++bonusSpins;
    // Read at the moment the bonus spin starts, because the base wheel is shown again by the time
    // the hand-over has ended.
    baseHiddenDuringBonus = !mini->_roulettePanel->gameObject()->activeSelf();
  });
  // Kept as a task, not run to its end, so that the state half a second in, with the reward
  // granted and the base wheel still busy, can be checked.
  engine::Task<> handOver = panel.HandleLoseAsync();
  Seconds(0.5f);
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::Reward);
  EXPECT_EQ(record->ccMiniGameWinStreak, 0) << "the granted game's streak is spent";
  EXPECT_FALSE(record->ccMiniGameInProgress);
  EXPECT_EQ(panel.WinStreak(), 4) << "the presentation still shows it";
  // Plays the rest: the base spin, the change of board, the bonus spin and the return to Waiting.
  Run(handOver);
  EXPECT_EQ(baseSpins, 1);
  EXPECT_EQ(bonusSpins, 1);
  EXPECT_TRUE(baseHiddenDuringBonus);
  EXPECT_TRUE(mini->_roulettePanel->gameObject()->activeSelf());
  EXPECT_FALSE(mini->_bonusRoulettePanel->gameObject()->activeSelf());
  EXPECT_EQ(panel.CurrentMode(), CurtainCallGameMode::Waiting);
  EXPECT_EQ(panel.WinStreak(), 0);
  // The base row granted nothing, so the whole 50 comes from the bonus row.
  EXPECT_EQ(Games().GetCurrentPoint(), 50);
}

// ---------------------------------------------------------------- pass, packages and exchange rows

TEST(CurtainCallPassRows, GaugeHalvesAndLevelBox) {
  using G = game::CurtaincallPassItemUI::GaugeState;
  // The five flags follow from the rows. First: the level is above 1. Second: that, and the
  // current level has reached it. Third: a level follows, or this is level 1. Fourth: the current
  // level is past this one. Fifth: this level is reached. Level 5 at current 5 gives true, true,
  // true, false, true. Level 1 of 1 keeps its third flag, unlike level 20 of 20.
  const struct {
    int32_t level, current, max;
    G state;
  } cases[] = {{1, 2, 20, {false, false, true, true, true}},  {1, 1, 20, {false, false, true, false, true}},
               {1, 0, 20, {false, false, true, false, false}}, {20, 20, 20, {true, true, false, false, true}},
               {20, 19, 20, {true, false, false, false, false}}, {5, 6, 20, {true, true, true, true, true}},
               {5, 5, 20, {true, true, true, false, true}},   {5, 4, 20, {true, false, true, false, false}},
               {1, 1, 1, {false, false, true, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.current));
    EXPECT_EQ(game::CurtaincallPassItemUI::GaugeFor(c.level, c.current, c.max), c.state);
  }
}

// Builds a package that grants 5 and can be bought once. The ad flag is derived from the purchase
// type, so the two cannot disagree; the cost type is left for the test to set.
std::shared_ptr<game::EventPackageDataSO> Package(int32_t id, game::EPurchaseType type, game::EShopCycleType cycle,
                                                  int32_t costAmount = 0) {
  auto row = std::make_shared<game::EventPackageDataSO>();
  row->id = id;
  row->purchaseType = type;
  row->isAd = type == game::EPurchaseType::Ad;
  row->rewardAmount = 5;
  row->purchaseLimit = 1;
  row->shopCycleType = cycle;
  row->costAmount = costAmount;
  return row;
}

TEST(CurtainCallPackageRows, FreeAndAdOffersOfOneCycleShareARow) {
  using P = game::EPurchaseType;
  using S = game::EShopCycleType;
  // Wraps a single row in a group, in the field that fits its purchase type, as the input of
  // BuildDisplayGroups.
  auto group = [](int32_t id, std::shared_ptr<game::EventPackageDataSO> row) {
    game::CurtainCallPackageGroup g(id);
    if (row->purchaseType == P::Free) g.FreeData = row;
    else if (row->purchaseType == P::Ad) g.AdData = row;
    else g.PurchaseData = row;
    return g;
  };
  const auto free1 = Package(1, P::Free, S::Daily), free2 = Package(2, P::Free, S::Daily), ad = Package(3, P::Ad, S::Daily);
  // Four groups become two rows: the free and ad offers of the daily cycle merge under the first
  // id, 1, the second free offer is dropped, and the purchase keeps a row of its own.
  const auto shown = game::CurtaincallPackagePanel::BuildDisplayGroups(
      {group(1, free1), group(2, free2), group(3, ad), group(4, Package(4, P::Purchase, S::Daily, 100))});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].GroupId, 1);
  EXPECT_EQ(shown[0].FreeData, free1) << "the first free offer of the cycle wins";
  EXPECT_EQ(shown[0].AdData, ad);
  EXPECT_EQ(shown[1].GroupId, 4);
  // Offers of different cycles do not merge: a daily and a seasonal free offer stay two rows.
  EXPECT_EQ(game::CurtaincallPackagePanel::BuildDisplayGroups(
                {group(1, free1), group(5, Package(5, P::Free, S::Seasonal))}).size(), 2u);
}

// Mend: the Part counts a bought package even when its grant failed; a refused cost counts nothing.
TEST_F(CurtainCallScreensTest, APackageIsCountedOnlyAfterItsGrant) {
  auto paid = Package(7, game::EPurchaseType::Purchase, game::EShopCycleType::Daily, 100);
  paid->costType = ECurrencyType::Gold;
  manager->ShopService()->SetRowsForTests({paid});
  root = engine::GameObject::Create("Row");
  auto* row = root->AddComponent<game::CurtaincallPackageItemUI>();
  row->_buyButton = Element<engine::Button>(*root, "BuyButton");
  row->_priceText = Element<engine::Text>(*root, "PriceText");
  // The row is bound to the service's own group, so the count raised by a click is the one the
  // service reports.
  row->Initialize(manager->ShopService()->GetPackageGroups().front(), manager->ShopService(), nullptr);
  EXPECT_EQ(row->_priceText->text(), "100");
  // The price of 100 gold is not covered yet, so the click must change neither the count nor the
  // tickets.
  row->OnClickBuyButton();
  EXPECT_EQ(manager->ShopService()->GetPurchasedCount(paid.get()), 0);
  EXPECT_EQ(Tickets(), 0);
  wallet->SetCurrency(ECurrencyType::Gold, 150);
  // With 150 gold the purchase passes: 150 - 100 = 50 gold left, 5 tickets granted and one
  // purchase counted.
  row->OnClickBuyButton();
  EXPECT_EQ(manager->ShopService()->GetPurchasedCount(paid.get()), 1);
  EXPECT_EQ(Tickets(), 5);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 50);
  EXPECT_FALSE(row->_buyButton->interactable()) << "sold out at its limit";
}

TEST_F(CurtainCallScreensTest, ExchangeRowTexts) {
  root = engine::GameObject::Create("Row");
  auto* row = root->AddComponent<game::EventShopItemUI>();
  row->_limitText = Element<engine::Text>(*root, "LimitText");
  row->_costText = Element<engine::Text>(*root, "CostText");
  row->_costIcon = Element<engine::Image>(*root, "CostIcon");
  row->_buyButton = Element<engine::Button>(*root, "BuyButton");
  row->_disabledOverlay = Child(*root, "DisabledOverlay");
  auto item = std::make_shared<game::EventShopDataSO>();
  item->itemID = 401;
  item->costType = ECurrencyType::Gem;
  item->costAmount = 300;
  item->purchaseLimit = 5;
  // Two bought of five, and the text shows what is left: 5 - 2 = 3.
  row->Setup(item, 2, 5, nullptr, nullptr);
  // The label is read through the localization as the row does it, so the check does not depend on
  // the language in use.
  const std::string label = game::LocalizationManager::GetLocalizedText("shop_limited_purchase");
  EXPECT_EQ(row->_limitText->text(), label + ": 3/5");
  EXPECT_EQ(row->_costText->text(), "<sprite name=Gem> 300");
  // A gem price carries its sprite inside the text, so the separate icon is hidden; otherwise the
  // currency would be drawn twice.
  EXPECT_FALSE(row->_costIcon->gameObject()->activeSelf());
  EXPECT_FALSE(row->_disabledOverlay->activeSelf());
  // More bought than the limit allows must read 0 left, not -2, and must close the row as sold
  // out.
  row->Setup(item, 7, 5, nullptr, nullptr);
  EXPECT_EQ(row->_limitText->text(), label + ": 0/5");
  EXPECT_TRUE(row->_disabledOverlay->activeSelf());
  EXPECT_FALSE(row->_buyButton->interactable());
  // Gold takes the other path: a plain number with the separate icon. The row is reused, so the
  // icon hidden for gems has to be switched on again.
  item->costType = ECurrencyType::Gold;
  row->Setup(item, 0, 0, nullptr, nullptr);
  EXPECT_EQ(row->_costText->text(), "300");
  EXPECT_TRUE(row->_costIcon->gameObject()->activeSelf());
}

TEST(InlineSpriteMarkup, ASpriteTagIsOneCharacterNamedInOrder) {
  const engine::RichText parsed = engine::RichText::Parse("<sprite name=Gem> 300 <sprite name=\"Gold\">");
  // One sprite, a space, three digits, a space and one sprite make 7 characters; each tag counts
  // as one, however long its markup is.
  ASSERT_EQ(parsed.chars.size(), 7u);
  EXPECT_EQ(parsed.chars.front(), engine::INLINE_SPRITE_CHAR);
  EXPECT_EQ(parsed.chars.back(), engine::INLINE_SPRITE_CHAR);
  // Quoted and unquoted names are read alike, and the names come in the order of the sprite
  // characters, so the n-th name belongs to the n-th of them.
  EXPECT_EQ(engine::InlineSpriteNames("<sprite name=Gem> 300 <sprite name=\"Gold\">"),
            (std::vector<std::string>{"Gem", "Gold"}));
  EXPECT_EQ(engine::RichText::Parse("<sprite>").plainText, "<sprite>") << "no name: shown as written";
}

// ---------------------------------------------------------------- quests and probabilities

TEST_F(CurtainCallScreensTest, QuestLadderOneRowPerConditionClaimableFirst) {
  using C = game::EDailyQuestCondition;
  // Registers the templates that Instantiate looks up by path below.
  game::CurtainCallTemplates::RegisterAll();
  // Fields are the id, the key, the condition, the required count and the reward. The kill quests
  // are listed out of order, so their sequence 5, 10, 20 cannot come from the list.
  manager->QuestService()->SetQuestsForTests({{30, "ads", C::WatchAds, 1, 5},
                                              {12, "k3", C::KillEnemies, 20, 5},
                                              {10, "k1", C::KillEnemies, 5, 5},
                                              {11, "k2", C::KillEnemies, 10, 5},
                                              {40, "draw", C::DrawGacha, 1, 5},
                                              {1, "login", C::LoginDaily, 0, 7},
                                              {50, "cards", C::SelectCard, 3, 5}});
  game::CurtainCallQuestService& quests = *manager->QuestService();
  quests.IncrementQuestProgressCappedImmediate(C::KillEnemies, 7);
  quests.IncrementQuestProgressCappedImmediate(C::DrawGacha, 1);
  quests.IncrementQuestProgressCappedImmediate(C::SelectCard, 3);
  // Seven kills complete quest 10, which needs 5. Claiming it before the popup opens makes quest
  // 11, which needs 10, the one shown for kills.
  ASSERT_TRUE(quests.ClaimQuest(10));

  root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::CurtaincallQuestUI>());
  auto* popup = root->GetComponent<game::CurtaincallQuestUI>();
  popup->EnsureCreated();
  popup->opened({});
  // Reads the rows anew on each call, because the popup rebuilds them when progress changes or a
  // quest is claimed.
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& row : popup->Items()) out.push_back(row->QuestId());
    return out;
  };
  // Claimable: the day's login (required 0 reads 1) and cards (3/3), in ladder order; then ads and
  // the kills at 7/10. Gacha draws never show.
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 50, 30, 11}));
  EXPECT_EQ(popup->Items()[0]->_progressText->text(), "1/1") << "a required value of 0 reads 1";
  // Belongs to the rows as they are now; after the rebuild below, rows are fetched from Items()
  // again.
  auto* kills = popup->Items()[3].Get();
  EXPECT_EQ(kills->_progressText->text(), "7/10") << "the ladder's next quest after the claimed one";
  EXPECT_FALSE(kills->_claimButton->gameObject()->activeSelf());

  // 7 + 30 would be 37, but the count is capped at 20, the highest requirement among the kill
  // quests. Quest 11 becomes claimable and moves ahead of cards.
  quests.IncrementQuestProgressCappedImmediate(C::KillEnemies, 30);
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 11, 50, 30})) << "rebuilt on the progress change; ladders keep their order";
  EXPECT_EQ(popup->Items()[1]->_progressText->text(), "20/10") << "shown as counted";
  const int32_t before = Tickets();
  // Neither a claim nor the close buttons play a sound of their own.
  std::vector<std::string> sounds;
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  // The address of the list is the key of the subscription, and the lambda writes into that local
  // list, so it is unsubscribed before the test ends.
  broker->Subscribe<game::PlaySFXMessage>(&sounds, [&sounds](const game::PlaySFXMessage& played) {
    sounds.push_back(played.AudioPath);
  });
  // Quest 11 pays its 5 tickets. Quest 12 needs 20 and the count is 20, so it takes the same place
  // and can be claimed at once.
  ASSERT_TRUE(popup->Items()[1]->_claimButton->Click());
  EXPECT_EQ(Tickets(), before + 5);
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 12, 50, 30})) << "the ladder's next quest";
  ASSERT_TRUE(popup->Items()[1]->_claimButton->Click());
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 50, 30})) << "every quest of the condition claimed: no row";
  popup->_closeButton->onClick.Invoke();
  popup->_backgroundCloseButton->onClick.Invoke();
  broker->Unsubscribe<game::PlaySFXMessage>(&sounds);
  // The message is evaluated only when the check fails, and then the list has a first element to
  // show.
  EXPECT_TRUE(sounds.empty()) << sounds.front();
  popup->closed({});
  EXPECT_TRUE(popup->Items().empty());
}

// The shipped quest row holds its reward tile whole: the tile and the amount under it inside the
// row, and no text or button of the row over the tile.
TEST_F(CurtainCallScreensTest, AQuestRowHoldsItsRewardTileWhole) {
  game::CurtainCallTemplates::RegisterAll();
  root = engine::Object::Instantiate(game::CurtainCallTemplates::QUEST_ROW_PATH);
  ASSERT_NE(root, nullptr);
  const engine::Rect row = support::BoxOf(*root);
  const engine::Rect tile = support::BoxOf(*root, "RewardItemDisplay");
  const engine::Rect amount = support::BoxOf(*root, "RewardAmountText");
  EXPECT_TRUE(support::Encloses(row, tile));
  EXPECT_TRUE(support::Encloses(row, amount));
  // Heights grow upwards, so under means that the amount's top is no higher than the tile's
  // bottom; one unit of overlap is tolerated.
  EXPECT_LE(amount.yMax(), tile.yMin() + 1.0f) << "the amount stands under the tile, not over its frame";
  for (const char* name : {"TitleText", "DescText", "ProgressSlider", "ProgressText", "ClaimButton", "ClaimedBadge"}) {
    // The second box must lie to the right of the first, so every listed part starts beyond the
    // tile.
    EXPECT_TRUE(support::RightOf(tile, support::BoxOf(*root, name))) << name << " lies over the tile";
    EXPECT_TRUE(support::Encloses(row, support::BoxOf(*root, name))) << name;
  }
}

// The shop's package tab stacks the tabs, the tab's title, its wallet and its list, each clear of
// the next by a band, so the title neither touches the tabs nor the wallet's amounts.
TEST_F(CurtainCallScreensTest, ThePackageTabsTitleWalletAndListStandApart) {
  game::CurtainCallTemplates::RegisterAll();
  root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::CurtaincallShopUI>());
  ASSERT_NE(root, nullptr);
  auto* shop = root->GetComponent<game::CurtaincallShopUI>();
  ASSERT_NE(shop, nullptr);
  auto* package = shop->_packagePanel.Get();
  ASSERT_NE(package, nullptr);
  // These checks stop the test before an unassigned reference is dereferenced in the measurements
  // below.
  ASSERT_NE(package->_topCurrencyBox.Get(), nullptr);
  const engine::Rect tabs = support::BoxOf(*shop->_packageTabButton->gameObject());
  const engine::Rect title = support::BoxOf(*package->_titleText->gameObject());
  const engine::Rect wallet = support::BoxOf(*package->_topCurrencyBox->gameObject());
  const engine::Rect list = support::BoxOf(*package->gameObject(), "SlotScroll");
  constexpr float BAND = 12.0f;
  // Each gap is the bottom edge of the upper box minus the top edge of the lower one; a negative
  // gap would mean that they overlap.
  EXPECT_GE(tabs.yMin() - title.yMax(), BAND) << "the title touches the tabs";
  EXPECT_GE(title.yMin() - wallet.yMax(), BAND) << "the title touches the wallet";
  EXPECT_GE(wallet.yMin() - list.yMax(), BAND) << "the wallet touches the list";
  EXPECT_TRUE(support::Encloses(support::BoxOf(*package->gameObject()), list));
}

// The shipped package row reads in one column between its icon and its button: the name on its own
// upper line, the amount and the purchases left apart on the line under it, each text whole.
TEST_F(CurtainCallScreensTest, APackageRowReadsItsNameOverItsAmountAndPurchasesLeftApart) {
  game::CurtainCallTemplates::RegisterAll();
  auto ad = Package(3, game::EPurchaseType::Ad, game::EShopCycleType::Daily);
  ad->purchaseLimit = 3;
  manager->ShopService()->SetRowsForTests({ad});
  root = engine::Object::Instantiate(game::CurtainCallTemplates::PACKAGE_ROW_PATH);
  ASSERT_NE(root, nullptr);
  auto* row = root->GetComponent<game::CurtaincallPackageItemUI>();
  row->Initialize(manager->ShopService()->GetPackageGroups().front(), manager->ShopService(), nullptr);
  // One frame passes after the texts are filled, before they are measured.
  RunFrames(1);
  for (engine::Text* text : {row->_nameText.Get(), row->_amountText.Get(), row->_limitText.Get()}) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().empty()) << text->gameObject()->name();
    // Compares the laid-out text with its own rectangle, so a string that is too long fails even
    // when the boxes themselves are placed well.
    EXPECT_TRUE(text->Layout().FitsIn(text->rectTransform()->rect())) << text->gameObject()->name() << " runs past its box";
  }
  const engine::Rect icon = support::BoxOf(*root, "IconImage");
  const engine::Rect button = support::BoxOf(*root, "AdButton");
  const engine::Rect name = support::BoxOf(*root, "NameText");
  const engine::Rect amount = support::BoxOf(*root, "AmountText");
  const engine::Rect limit = support::BoxOf(*root, "LimitText");
  // The same three conditions hold for each text: right of the icon, left of the button and inside
  // the row.
  for (const engine::Rect& text : {name, amount, limit}) {
    EXPECT_TRUE(support::RightOf(icon, text));
    EXPECT_TRUE(support::RightOf(text, button));
    EXPECT_TRUE(support::Encloses(support::BoxOf(*root), text));
  }
  EXPECT_LE(amount.yMax(), name.yMin() + 0.01f) << "the amount under the name";
  EXPECT_LE(limit.yMax(), name.yMin() + 0.01f) << "the purchases left under the name";
  EXPECT_TRUE(support::RightOf(amount, limit)) << "the amount and the purchases left side by side, apart";
}

// Mend: a season rollover on the player's first visit of the day wiped the day's login count and
// the next login check came only with the next day, so the daily-login quest could not be claimed.
TEST_F(CurtainCallScreensTest, TheDaysLoginCountsAgainInANewSeason) {
  using C = game::EDailyQuestCondition;
  manager->QuestService()->SetQuestsForTests({{1, "login", C::LoginDaily, 1, 5}});
  // The daily reset is what counts the login, so the count is 1 before the season changes.
  manager->QuestService()->PerformDailyResetIfNeeded();
  ASSERT_EQ(manager->QuestService()->ConditionCount(C::LoginDaily), 1);
  // Starts the new season's data on the same day. The login has to be counted again within this
  // call, since no further daily check runs before the expectations.
  manager->ResetSeasonDataAfterPrevReward();
  EXPECT_EQ(manager->QuestService()->ConditionCount(C::LoginDaily), 1);
  EXPECT_TRUE(manager->QuestService()->CanClaimQuest(1));
}

TEST(EventRewardProbability, FormatAndSourceResolution) {
  using P = game::EventRewardProbabilityPopup;
  using S = game::EventRewardProbabilitySource;
  // A total of 0 gives 0% without dividing. 1 of 10000 is exactly 0.01%, the smallest value
  // written out; 1 of 100000 is 0.001% and reads as below it, and so does a weight of 0 in a
  // filled table.
  const struct {
    int32_t weight, total;
    const char* text;
  } cases[] = {{1, 0, "0%"}, {0, 3, "<0.01%"}, {1, 3, "33.33%"}, {1, 8, "12.50%"}, {1, 10000, "0.01%"}, {1, 100000, "<0.01%"}};
  for (const auto& c : cases) EXPECT_EQ(P::FormatProbability(c.weight, c.total), c.text) << c.weight << "/" << c.total;
  // The source is taken from the type of the argument. No argument, an empty one, an event without
  // a table of its own here and a plain string all end at the default, even when the string spells
  // an event's name.
  EXPECT_EQ(P::ResolveSource({}), S::Zergling);
  EXPECT_EQ(P::ResolveSource({std::any()}), S::Zergling);
  EXPECT_EQ(P::ResolveSource({S::BurgerPyramidRoulette}), S::BurgerPyramidRoulette);
  EXPECT_EQ(P::ResolveSource({game::EEventType::CurtainCall}), S::CurtainCallRoulette);
  EXPECT_EQ(P::ResolveSource({game::EEventType::LuckyRoll}), S::Zergling);
  EXPECT_EQ(P::ResolveSource({std::string("CurtainCall")}), S::Zergling);
}

TEST_F(CurtainCallScreensTest, CurtainCallProbabilitiesBySectionWeightSlotAndIndex) {
  game::CurtainCallTemplates::RegisterAll();
  // Starts from a row with no flag, no amount and no reward type, so its name stays empty unless
  // the test sets one of them.
  auto flagged = [](ECurtainCallRouletteType table, int32_t index, int32_t slot, int32_t weight) {
    auto row = Row(table, index, slot, false, 0);
    row->weight = weight;
    row->rewardType = ECurrencyType::None;
    return row;
  };
  // The base weights are 100, 100 and 300, together 500: 20%, 20% and 60%. The two equal weights
  // are ordered by slot, so the point row on slot 1 comes before the bonus row on slot 2, although
  // the bonus row is passed in first.
  auto bonus = flagged(ECurtainCallRouletteType::Base, 3, 2, 100);
  bonus->isBonus = true;
  auto point = flagged(ECurtainCallRouletteType::Base, 2, 1, 100);
  point->isPoint = true;
  point->rewardAmount = 30;
  auto plain = flagged(ECurtainCallRouletteType::Base, 1, 1, 300);
  // The only row of its table, so that section's total is 0 and there is nothing to share out.
  auto zero = flagged(ECurtainCallRouletteType::Bonus, 1, 1, 0);
  // Alone in its table, so its weight of 5 is the whole total and reads 100%.
  auto random = flagged(ECurtainCallRouletteType::Random, 1, 0, 5);
  Games().SetRowsForTests({plain, bonus, point, zero, random});

  root = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventRewardProbabilityPopup>());
  auto* popup = root->GetComponent<game::EventRewardProbabilityPopup>();
  popup->EnsureCreated();
  popup->opened({game::EEventType::CurtainCall});
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& item : popup->Items()) lines.emplace_back(item->_statNameText->text(), item->_statValueText->text());
  const std::string bonusName = game::LocalizationManager::GetLocalizedText("curtaincall_roulette_bonus_slot");
  // The amount is part of the point row's name, so the expected text is formatted with the same
  // 30.
  const std::string pointName = game::LocalizationManager::GetLocalizedTextFormat("curtaincall_earn_point2", 30);
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                       {pointName, "20.00%"}, {bonusName, "20.00%"}, {"", "60.00%"}, {"", "100.00%"}}))
      << "weight, then slot; a row without flag or reward keeps an empty name; the weight-0 section is left out";
  // Counts the objects in the list, section titles included, which Items() does not return; a
  // title left over for the empty section would make it 7.
  EXPECT_EQ(root->transform()->Find("Body")->Find("ProbabilityScroll")->Find("Content")->childCount(), 6)
      << "two section titles and four rows";
}

}  // namespace
