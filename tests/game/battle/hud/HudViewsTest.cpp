// The battle HUD's small views and mode services: the elite bar's layers, visibility and screen
// clamp; the level bar's wait for its manager, its Ark and empty-requirement cases and its place
// over the damage numbers; the enemy view's tap and timers on game time; the punch-king and
// guild-raid counters; the Marine guide.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/hud/HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/cards/ui/LevelUI.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/hud/EliteHealthBar.h"
#include "game/battle/hud/EnemyInfoUI.h"
#include "game/battle/hud/GameModeUIServices.h"
#include "game/battle/hud/MarineGuideUI.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/modes/ark/ArkManager.h"

namespace hud_test {
namespace {

using game::GameModeType;
using game::GameUI;

// ---- elite bar ----

class EliteBarTest : public HudTest {
 protected:
  // The path resolves to a template from HudTemplates::RegisterAll in SetUp, and the parent is the
  // HUD canvas, so the bar sits where the game would place it.
  game::EliteHealthBar* NewBar() {
    engine::GameObject* object = engine::Object::Instantiate(game::HudTemplates::EliteHealthBarPath(), Canvas());
    return object->GetComponent<game::EliteHealthBar>();
  }
  engine::Transform* Canvas() { return ui().GetCanvasParent(static_cast<int32_t>(game::eUIPosition::HUD)); }
  // Phase counts the layers left, the current one included, and progress is how full the current
  // one is. With ten layers, phase 6 at 0.5 means five full layers and a half: (5 + 0.5) / 10 = 55
  // % of maximum health.
  static game::EliteHealthUpdateEventData Update(game::BaseEnemyController* elite, int32_t phase, float progress) {
    game::EliteHealthUpdateEventData data;
    data.EliteController.Reset(elite);
    data.IsEliteActive = true;
    data.HealthPhase = phase;
    data.PhaseProgress = progress;
    return data;
  }
  game::BaseEnemyController* NewElite() {
    return engine::GameObject::Create("Elite")->AddComponent<game::BaseEnemyController>();
  }
};

// The background shows the colour of the layer underneath, one palette entry after the fill. Layer
// 10 fills with entry 0 and layer 6 with entry 1, so the entry is not simply the number of layers
// lost.
TEST_F(EliteBarTest, TheBarShowsTheLayerItsProgressAndTheColoursOfTheLayerBelow) {
  game::EliteHealthBar* bar = NewBar();
  game::BaseEnemyController* elite = NewElite();
  const auto& palette = bar->_eliteHealthColors;
  bar->Initialize(elite, Update(elite, 10, 1.0f));
  EXPECT_TRUE(bar->IsActive());
  EXPECT_EQ(bar->_healthPhaseText.Get()->text(), "x10");
  EXPECT_FLOAT_EQ(bar->_healthSlider.Get()->value(), 1.0f);
  EXPECT_TRUE(SameColor(bar->_healthFillImage.Get()->color(), palette[0]));
  EXPECT_TRUE(SameColor(bar->_healthBackgroundImage.Get()->color(), palette[1]));

  bar->UpdateHealthBar(Update(elite, 6, 0.5f));  // 55 % of maximum health
  EXPECT_EQ(bar->_healthPhaseText.Get()->text(), "x6");
  EXPECT_FLOAT_EQ(bar->_healthSlider.Get()->value(), 0.5f);
  EXPECT_TRUE(SameColor(bar->_healthFillImage.Get()->color(), palette[1]));
  EXPECT_TRUE(SameColor(bar->_healthBackgroundImage.Get()->color(), palette[2]));

  // The last layer has none beneath it, so the background comes from its own field and not from
  // the palette.
  bar->UpdateHealthBar(Update(elite, 1, 0.2f));
  EXPECT_TRUE(SameColor(bar->_healthBackgroundImage.Get()->color(), bar->_eliteFinalBackgroundColor));

  // The inactive flag alone ends the display: the bar switches itself off and lets go of its
  // elite, though the event still carries the controller and phase 1.
  game::EliteHealthUpdateEventData gone = Update(elite, 1, 0.0f);
  gone.IsEliteActive = false;
  bar->UpdateHealthBar(gone);
  EXPECT_FALSE(bar->IsActive());
  EXPECT_EQ(bar->TrackedElite(), nullptr);
}

// Initialize subscribes to the elite's visibility event, so a second Initialize has to drop the
// first subscription; otherwise an elite the bar has left could still switch it off.
TEST_F(EliteBarTest, TheBarFollowsItsEliteVisualsAndStopsListeningWhenHiddenOrReassigned) {
  game::EliteHealthBar* bar = NewBar();
  game::BaseEnemyController* first = NewElite();
  game::BaseEnemyController* second = NewElite();
  bar->Initialize(first, Update(first, 10, 1.0f));
  first->OnVisualsHiddenChanged.Invoke(true);
  EXPECT_FALSE(bar->IsActive()) << "devoured";
  first->OnVisualsHiddenChanged.Invoke(false);
  EXPECT_TRUE(bar->IsActive()) << "spat out";

  bar->Initialize(second, Update(second, 10, 1.0f));
  first->OnVisualsHiddenChanged.Invoke(true);
  EXPECT_TRUE(bar->IsActive()) << "the first elite no longer reaches the bar";

  bar->Hide();
  // Visuals coming back is the event that switched the bar on earlier in this test, so it would
  // reopen the bar here if Hide had left the subscription in place.
  second->OnVisualsHiddenChanged.Invoke(false);
  EXPECT_FALSE(bar->IsActive()) << "a hidden bar stays hidden";
}

TEST_F(EliteBarTest, AnEliteAtTheTopEdgeKeepsItsBarOnScreen) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  // The tag has to be on the object before NewBar runs, since the bar looks for the main camera
  // once, when it is created.
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  game::EliteHealthBar* bar = NewBar();  // takes the camera on creation
  game::BaseEnemyController* elite = NewElite();
  bar->Initialize(elite, Update(elite, 10, 1.0f));
  const engine::Vector2 top = camera->ScreenToWorldPoint({720.0f, static_cast<float>(engine::Screen::height())});
  elite->transform()->SetPosition(top);
  // The bar follows its elite in the frame update, so a moved elite shows on the bar after a frame
  // has run.
  RunFrames(1);
  auto* rect = bar->_healthBarPanel.Get()->GetComponent<engine::RectTransform>();
  // The rectangle's position is its centre, so a bar touching the top edge stands half its height
  // below it: a bar 40 pixels high would be centred 20 pixels under the edge. The horizontal place
  // is left alone.
  EXPECT_NEAR(rect->position().y, engine::Screen::height() - rect->size().y / 2.0f, 0.5f);
  EXPECT_NEAR(rect->position().x, 720.0f, 0.5f);

  // Far from the edge the clamp has no effect and the plain offset shows: 1000 + 80 = 1080.
  elite->transform()->SetPosition(camera->ScreenToWorldPoint({700.0f, 1000.0f}));
  RunFrames(1);
  EXPECT_NEAR(rect->position().y, 1080.0f, 0.5f) << "80 pixels above the elite";
}

// ---- level bar ----

class LevelBarTest : public HudTest {
 protected:
  game::LevelManager& Levels() { return Manager<game::LevelManager>(); }
  game::LevelUI* OpenBar() {
    auto* bar = ui().Show<game::LevelUI>();
    EXPECT_NE(bar, nullptr);
    return bar;
  }
};

// With the time scale at 0, any progress of the wait or of the slider proves that it runs on real
// time. The frames are 10 ms long so that the 50 ms looks can be told apart.
TEST_F(LevelBarTest, TheBarWaitsForItsManagerInFiftyMillisecondStepsOfRealTimeAndAnimatesUnscaled) {
  ASSERT_FALSE(Levels().IsInitialized());
  engine::Time::SetTimeScale(0.0f);
  game::LevelUI* bar = OpenBar();
  // Twelve frames make 120 ms: the looks at 50 and 100 ms have passed without finding an
  // initialised manager.
  RunFrames(12, 0.01f);
  EXPECT_FALSE(bar->IsInitialized());
  Levels().InitializeAsync().Forget();  // initialised 120 ms after the opening
  // The values are in place before the next look, so the first drawing already uses them: 4 of 10
  // kills gives the 0.4 expected below.
  Levels().RequiredNormalEnemyKills = 10;
  Levels().CurrentLevelNormalEnemyKills = 4;
  Levels().CurrentLevel = 3;
  // Two more frames reach 140 ms, still short of the look at 150 ms; the single frame after them
  // reaches it.
  RunFrames(2, 0.01f);
  EXPECT_FALSE(bar->IsInitialized()) << "the next look comes at 150 ms";
  RunFrames(1, 0.01f);
  EXPECT_TRUE(bar->IsInitialized());
  EXPECT_EQ(bar->_levelText.Get()->text(), "Level 3");
  RunFor(0.6f);
  EXPECT_NEAR(bar->_experienceSlider.Get()->value(), 0.4f, 1e-4f) << "the bar moves while time is stopped";

  // The message is sent with no field filled in. The new target of 7 / 10 = 0.7 comes from the
  // level manager, which is why its count is changed before publishing.
  game::ExperienceEventData experience;
  Levels().CurrentLevelNormalEnemyKills = 7;
  Broker().PublishSafe(experience);
  RunFor(0.25f);
  const float halfway = bar->_experienceSlider.Get()->value();
  EXPECT_GT(halfway, 0.4f);
  EXPECT_LT(halfway, 0.7f);
  Broker().PublishSafe(experience);  // the same target: a new animation from where it stands
  RunFor(0.6f);
  EXPECT_NEAR(bar->_experienceSlider.Get()->value(), 0.7f, 1e-4f);

  ui().Hide<game::LevelUI>();
  // Hiding is not finished within the call, so frames run before the manager is asked whether the
  // bar is still open.
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::LevelUI>(), nullptr);
}

// A requirement of 0 would make the kill ratio a division by zero. The bar then finishes its
// initialisation but leaves its layout as it was.
TEST_F(LevelBarTest, ABarWithoutARequirementIsNeverDrawnAndTheArkModeHidesIt) {
  Levels().InitializeAsync().Forget();
  Levels().RequiredNormalEnemyKills = 0;
  game::LevelUI* bar = OpenBar();
  // A marker text, written before any frame runs: drawing the level would overwrite it.
  bar->_levelText.Get()->SetText("layout");
  RunFrames(3);
  EXPECT_TRUE(bar->IsInitialized());
  EXPECT_EQ(bar->_levelText.Get()->text(), "layout");
  ui().Hide<game::LevelUI>();
  RunFrames(2);

  Manager<game::ArkManager>().EnterArkMode();
  bar = OpenBar();
  RunFrames(3);
  // The level manager is initialised at this point, so it is the Ark mode that keeps the bar off
  // and stops its initialisation, not an unfinished wait.
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->IsInitialized());
}

TEST_F(LevelBarTest, TheBarStandsOverTheDamageNumbersFlyingAcrossTheField) {
  game::LevelUI* bar = OpenBar();
  RunFrames(2);
  // The damage numbers' overlay: a root canvas at drawing order 0, made once the battle runs.
  engine::GameObject* numbers = engine::GameObject::Create(game::DamageTextManager::CANVAS_NAME);
  numbers->AddComponent<engine::Canvas>()->SetSortingOrder(0);
  const std::vector<engine::Canvas*> drawn = engine::UiSystem::Current().SortedCanvases();
  // The text may sit below several canvases; this finds the one whose order decides when it is
  // drawn.
  engine::Canvas* barCanvas = engine::Canvas::SortingCanvasOf(bar->_levelText.Get()->gameObject());
  // Gives a canvas's place in the drawing sequence. The list runs from back to front, so the
  // larger place ends up on top.
  const auto at = [&](const engine::Canvas* canvas) { return std::find(drawn.begin(), drawn.end(), canvas) - drawn.begin(); };
  ASSERT_NE(barCanvas, nullptr);
  EXPECT_GT(at(barCanvas), at(numbers->GetComponent<engine::Canvas>())) << "the bar is drawn after the numbers";
  ui().Hide<game::LevelUI>();
  RunFrames(2);
}

// ---- enemy view ----

class EnemyViewTest : public HudTest {
 protected:
  // The view belongs to the HUD, so the HUD is opened first and the view taken from its field. The
  // two raw pointers do not own anything, while the enemy data is held here for the whole test.
  void SetUp() override {
    HudTest::SetUp();
    hud = OpenHud();
    view = hud->_enemyInfoUI.Get();
    data = std::make_shared<game::EnemyDataSO>();
    data->enemyName = "name";
    data->enemyDescription = "description";
  }
  GameUI* hud = nullptr;
  game::EnemyInfoUI* view = nullptr;
  std::shared_ptr<game::EnemyDataSO> data;
};

TEST_F(EnemyViewTest, ATapSlidesTheViewOutAtOnceAndItsTimerDoesNotHideALaterView) {
  auto* rect = view->_containerRect.Get();
  EXPECT_EQ(rect->anchoredPosition().x, view->HiddenPosition().x);
  engine::Task<> shown = view->ShowEnemyInfoAsync(data, nullptr);
  // Long enough for the slide-in to end; the container then rests at x = 10.
  RunFor(0.6f);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_NEAR(rect->anchoredPosition().x, 10.0f, 0.01f);

  // The tap changes the logical state at once, while the container still needs its slide-out. The
  // object is switched off at the end of that slide, which is why activeSelf is checked 0.4 s
  // later.
  ASSERT_TRUE(view->gameObject()->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(view->IsVisible());
  RunFor(0.4f);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_NEAR(rect->anchoredPosition().x, view->HiddenPosition().x, 0.01f);

  RunFor(10.0f, 0.1f);
  view->ShowEnemyInfoAsync(data, nullptr).Forget();
  // A showing lasts 25 s. The second one starts 11 s after the first, so a first timer left
  // running would fire 14 s into it, within these 20 s.
  RunFor(20.0f, 0.1f);  // 30 s after the first showing, 20 s into the second
  EXPECT_TRUE(view->IsVisible()) << "the first timer was cancelled";
  // 20 + 5.5 = 25.5 s, just past the second showing's own limit.
  RunFor(5.5f, 0.1f);
  EXPECT_FALSE(view->IsVisible()) << "25 s after its own showing";
}

TEST_F(EnemyViewTest, ANewEnemyDuringTheSlideOutStaysOnScreen) {
  view->ShowEnemyInfoAsync(data, nullptr).Forget();
  RunFor(0.6f);
  view->HideAsync().Forget();
  // Stops partway through the slide-out, which has not yet reached its last step of switching the
  // object off. The new showing must keep that step from running later.
  RunFor(0.1f);
  view->ShowEnemyInfoAsync(data, nullptr).Forget();  // stops the slide-out
  RunFor(0.6f);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_TRUE(view->gameObject()->activeSelf()) << "the stopped slide-out does not switch the shown view off";
  EXPECT_NEAR(view->_containerRect.Get()->anchoredPosition().x, 10.0f, 0.01f);
}

// Both the slide and the countdown use game time, so a stopped game must not use up the time the
// player has to read the view.
TEST_F(EnemyViewTest, AViewShownWhileTimeStandsStillNeitherSlidesNorCountsDown) {
  hud->StopInitialBoost();
  engine::Time::SetTimeScale(0.0f);
  view->ShowEnemyInfoAsync(data, nullptr).Forget();
  // Thirty real seconds exceed the 25 s limit, yet the view still counts as visible and its
  // container has not left the hidden position.
  RunFor(30.0f, 0.1f);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_NEAR(view->_containerRect.Get()->anchoredPosition().x, view->HiddenPosition().x, 0.01f);
  engine::Time::SetTimeScale(1.0f);
  RunFor(0.6f);
  EXPECT_NEAR(view->_containerRect.Get()->anchoredPosition().x, 10.0f, 0.01f);
  // 0.6 + 24 = 24.6 s of game time is still inside the limit; the 1.5 s that follow bring it to
  // 26.1 s and past it.
  RunFor(24.0f, 0.1f);
  EXPECT_TRUE(view->IsVisible());
  RunFor(1.5f, 0.1f);
  EXPECT_FALSE(view->IsVisible());
}

// ---- mode services ----

struct Box {
  // The order of the fields matters, because WorldBox fills them by position. Heights grow
  // upwards, so bottom is the smaller value.
  float left, bottom, right, top;
};
// A part's rectangle on the screen.
Box WorldBox(const engine::Component* part) {
  const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Starts as a box of no size at the first corner and grows from there, so the result does not
  // depend on the order of the corners or on their sign. The part must have a RectTransform.
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const auto& c : corners)
    b = {std::min(b.left, c.x), std::min(b.bottom, c.y), std::max(b.right, c.x), std::max(b.top, c.y)};
  return b;
}

class ModeServiceTest : public HudTest {
 protected:
  // The event carries the running total, not one hit: 800 followed by 1001 counts to 1001 and not
  // to 1801.
  void Damage(int64_t total) {
    game::PunchKingDamageEventData damage;
    damage.TotalDamage = total;
    Broker().PublishSafe(damage);
  }
  // Punch king and guild raid write to the same text, so one reader serves both modes.
  std::string Counter(GameUI* hud) { return hud->_punchKingPointText.Get()->text(); }
};

// 1001 beats today's best of 1000 but stays far below the weekly 5000, so the mark depends on
// today's record.
TEST_F(ModeServiceTest, ThePunchKingCounterRestartsFromTheShownNumberAndMarksANewRecordAtOnce) {
  auto& punchKing = Manager<game::PunchKingDungeonManager>();
  auto record = std::make_shared<game::PunchKingSaveDataType>();
  record->todayBestDamage = 1000;
  record->weeklyBestDamage = 5000;
  // The record is handed over before the HUD opens, so it is there when the mode service starts.
  punchKing.SetSaveData(record);
  GameUI* hud = OpenHud(GameModeType::PunchKing);
  EXPECT_TRUE(hud->_punchKingPointPanel.Get()->activeSelf());
  EXPECT_EQ(Counter(hud), "0");
  auto* service = dynamic_cast<game::PunchKingGameModeUIService*>(hud->CurrentModeService());
  ASSERT_NE(service, nullptr);

  engine::Time::SetTimeScale(0.0f);  // the counter runs on unscaled time
  Damage(800);
  // Two frames of 50 ms land inside the count, which is why the shown number must lie strictly
  // between 0 and 800.
  RunFor(0.1f, 0.05f);
  const int64_t shownAtSecond = service->DisplayedDamage();
  EXPECT_GT(shownAtSecond, 0);
  EXPECT_LT(shownAtSecond, 800);
  Damage(1001);
  // A single frame later the number must not have fallen back towards 0, and the mark must already
  // be there although the digits are still running.
  RunFor(0.05f, 0.05f);
  EXPECT_GE(service->DisplayedDamage(), shownAtSecond) << "the second count starts where the first stood";
  // Built from the localised text, so the check does not depend on the language in use.
  const std::string mark = " - " + game::LocalizationManager::GetLocalizedText("PUNCHKING_NEW_RECORD");
  EXPECT_NE(Counter(hud).find(mark), std::string::npos) << "the mark shows at once";
  // Together with the frame before, 0.35 s have passed since the second total, enough for the
  // count to land on its target.
  RunFor(0.3f, 0.05f);
  EXPECT_EQ(service->DisplayedDamage(), 1001);
  EXPECT_EQ(Counter(hud), "1,001" + mark);
}

TEST_F(ModeServiceTest, TheGuildRaidCounterShowsTotalsWithoutARecordMark) {
  GameUI* hud = OpenHud(GameModeType::GuildRaid);
  EXPECT_EQ(Counter(hud), "0");
  game::GuildRaidDamageEventData damage;
  damage.TotalDamage = 1234567;
  Broker().PublishSafe(damage);
  RunFor(0.4f);
  // Comparing the whole text checks the thousands separators and also rules out a mark at the end.
  EXPECT_EQ(Counter(hud), "1,234,567");
  // The panel's own flag is checked below, so the service has to switch it off itself; being under
  // an inactive HUD is not enough.
  hud->gameObject()->SetActive(false);
  EXPECT_FALSE(hud->_punchKingPointPanel.Get()->activeSelf()) << "deactivation hides the panel";
}

// A mode's counter reads on the stage name's line inside the head, in the name's place while it
// is shown, never over the field where enemies walk in; the name comes back when it hides.
TEST_F(ModeServiceTest, AModesCounterTakesTheStageNamesPlaceInTheHead) {
  // Ark has a panel of its own, while the other two modes share the punch-king panel; the flag
  // picks the one to measure.
  const struct {
    GameModeType mode;
    bool arkPanel;
  } cases[] = {{GameModeType::PunchKing, false}, {GameModeType::GuildRaid, false}, {GameModeType::Ark, true}};
  for (const auto& c : cases) {
    // Adds the mode's number to a failure message, since the three rounds run the same checks.
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameUI* hud = OpenHud(c.mode);
    ASSERT_NE(hud, nullptr);
    engine::GameObject* counter = c.arkPanel ? hud->_arkRemainingEnemyPanel.Get() : hud->_punchKingPointPanel.Get();
    ASSERT_TRUE(counter->activeInHierarchy());
    engine::GameObject* name = hud->_stageNameText.Get()->gameObject();
    EXPECT_FALSE(name->activeSelf()) << "the name and the counter share one line";
    // Measured against the head bar's own rectangle, so moving or resizing the bar in the template
    // does not break the test as long as the counter moves with it.
    const Box head = WorldBox(hud->transform()->Find("TopBar"));
    const Box line = WorldBox(counter->transform());
    EXPECT_GE(line.bottom, head.bottom);
    EXPECT_LE(line.top, head.top);
    // The HUD is switched off first and hidden through the UI manager later, so the name's flag
    // can be read while the objects surely still exist.
    hud->gameObject()->SetActive(false);
    EXPECT_TRUE(name->activeSelf()) << "the name returns with the counter hidden";
    // Closes this HUD and lets the hiding finish, so the next round opens one for its own mode.
    ui().Hide<GameUI>();
    RunFrames(2);
  }
}

class PunchKingWithoutManagerTest : public ModeServiceTest {
 protected:
  // Leaves the manager's row out of the start-up, so the mode service finds no manager when the
  // HUD opens.
  bool WithRow(std::string_view name) const override { return name != "PunchKingDungeonManager"; }
};

TEST_F(PunchKingWithoutManagerTest, TheServiceLogsAndStaysInertAndTheClockCountsUp) {
  GameUI* hud = OpenHud(GameModeType::PunchKing);
  // The message is logged while the HUD opens, after SetUp has cleared the log. The text is
  // matched as written here and has to change together with the service's message.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[PunchKingGameModeUIService] PunchKingDungeonManager를 찾을 수 없습니다"));
  EXPECT_FALSE(hud->_punchKingPointPanel.Get()->activeSelf());
  // Checked before and after the stage starts, because the start of a stage could also switch the
  // clock over to counting down.
  EXPECT_FALSE(hud->IsCountdownMode());
  StartStage(Stage(7001));
  RunFor(1.0f);
  EXPECT_GT(hud->GameElapsedTime(), 0.0f);
  EXPECT_FALSE(hud->IsCountdownMode());
}

TEST_F(ModeServiceTest, TheHudActivatesTheServiceOfTheSceneModeAndTheRaceTowerNamesTheFloor) {
  Manager<game::RaceTowerManager>().SelectedRaceType = game::EUnitRaceType::Machine;
  GameUI* hud = OpenHud(GameModeType::Elite);
  EXPECT_EQ(hud->CurrentGameMode(), GameModeType::Elite);
  // The pointers are compared: the HUD reports Elite as its mode but hands out the very service
  // registered for Standard.
  EXPECT_EQ(hud->CurrentModeService(), hud->ModeService(GameModeType::Standard)) << "elite battles use the standard service";
  // The scene's mode changes while the HUD is already open; the HUD reads it again when the stage
  // starts, so the mode set at opening is not final.
  Manager<game::SceneManager>().CurrentGameMode = GameModeType::RaceTower;
  StartStage(Stage(10012));
  EXPECT_EQ(hud->CurrentGameMode(), GameModeType::RaceTower);
  // Stage 10012 reads as floor 12, and the title key ends in the selected race. The stage's own
  // name, "stage_name", does not appear in the text.
  EXPECT_EQ(hud->_stageNameText.Get()->text(), game::LocalizationManager::GetLocalizedText("race_tower_title_Machine") + " " +
                                                   game::LocalizationManager::GetLocalizedTextFormat("floor", 12))
      << "the floor title after the stage name";
}

// ---- Marine guide ----

TEST_F(HudTest, TheMarineGuideIsAPopupWithItsText) {
  // Opened without a HUD: the guide stands on its own in the UI manager.
  auto* guide = ui().Show<game::MarineGuideUI>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->uiPosition, game::eUIPosition::Popup);
  EXPECT_TRUE(guide->uiOptions.isDestroyOnHide);
  EXPECT_EQ(guide->_guideText.Get()->text(), "Drag the screen to move!");
}

// The HUD's head holds the stage's name, the clock and the four buttons on its bar, so an enemy
// walking in passes under the bar and never across them; the Marine guide reads under the
// Vordan's bar, off the field where heroes fly and enemies walk.
TEST_F(HudTest, TheNameClockAndButtonsStandOnTheHeadBarAndTheGuideUnderTheVordanBar) {
  const auto box = WorldBox;
  game::GameUI* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::Transform* bar = hud->transform()->Find("TopBar");
  ASSERT_NE(bar, nullptr);
  const Box head = box(bar);
  // Texts and buttons have different types, so they are held as their common base, which is all
  // that box and the failure messages need.
  const std::vector<const engine::Component*> parts{hud->_stageNameText.Get(), hud->_gameTimeText.Get(),
                                                    hud->_pauseButton.Get(), hud->_gameSpeedButton.Get(),
                                                    hud->_priorityTargetButton.Get(), hud->_selectedCardsInfoButton.Get()};
  for (const engine::Component* part : parts) {
    ASSERT_NE(part, nullptr);
    const Box b = box(part);
    // Half a pixel of slack on each side absorbs rounding in the layout.
    EXPECT_GE(b.left, head.left - 0.5f) << part->gameObject()->name();
    EXPECT_LE(b.right, head.right + 0.5f) << part->gameObject()->name();
    EXPECT_GE(b.bottom, head.bottom - 0.5f) << part->gameObject()->name();
    EXPECT_LE(b.top, head.top + 0.5f) << part->gameObject()->name();
  }
  auto* guide = ui().Show<game::MarineGuideUI>();
  ASSERT_NE(guide, nullptr);
  // The text's parent is measured, not the text, so the whole plate has to clear the bar above it.
  const Box words = box(guide->_guideText.Get()->transform()->parent());
  const Box vordan = box(hud->_baseHealthPanel.Get()->transform());
  // Heights grow upwards, so standing under the bar means that the plate's top is no higher than
  // the bar's lower edge.
  EXPECT_LE(words.top, vordan.bottom);
  const Box screen = box(guide->transform());
  EXPECT_GE(words.bottom, screen.bottom);
}

// The head and the level bar under it take at most a tenth of the screen's height, so the enemies
// entering at the top are seen on the field and not behind plates; the head's buttons, the bars
// and the guide's plate wear their drawn frames and glyphs, not flat boxes of colour.
TEST_F(HudTest, TheHeadAndLevelBarLeaveTheFieldsEntryOpenAndAreDrawn) {
  game::GameUI* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  auto* level = ui().Show<game::LevelUI>();
  ASSERT_NE(level, nullptr);
  const auto bottomOf = [](const engine::Transform* part) {
    // Starts above any corner on the screen, so the first corner replaces it.
    float bottom = 1e9f;
    for (const auto& c : part->GetComponent<engine::RectTransform>()->GetWorldCorners()) bottom = std::min(bottom, c.y);
    return bottom;
  };
  const engine::Transform* head = hud->transform()->Find("TopBar");
  const engine::Transform* strip = level->_experienceSlider.Get()->transform();
  ASSERT_NE(head, nullptr);
  const float top = static_cast<float>(engine::Screen::height());
  // Measures from the top of the screen down to the lower of the two bottoms. On a screen 1920
  // high, neither may reach below 1728.
  EXPECT_LE(top - std::min(bottomOf(head), bottomOf(strip)), 0.1f * top);

  // An image without a sprite is a plain box of colour and counts as not drawn. A null part gives
  // false too, so a child that Find does not return fails the check without being dereferenced.
  const auto drawn = [](const engine::Component* part) {
    const auto* image = part != nullptr ? part->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite() != nullptr;
  };
  for (const engine::Component* button : std::vector<const engine::Component*>{
           hud->_pauseButton.Get(), hud->_gameSpeedButton.Get(), hud->_priorityTargetButton.Get(),
           hud->_selectedCardsInfoButton.Get()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(drawn(button)) << button->gameObject()->name();
    // The child names here and in the loop below are part of the templates' contract: renaming
    // "Icon", "FillArea/Fill" or "Rim" there fails this test.
    const engine::Transform* glyph = button->transform()->Find("Icon");
    EXPECT_TRUE(glyph != nullptr && drawn(glyph)) << button->gameObject()->name() << " has no glyph";
  }
  // The three panels are game objects and the strip is already a transform, so the panels are
  // passed through transform() to fit one list of components.
  for (const engine::Component* bar : std::vector<const engine::Component*>{
           hud->_baseHealthPanel.Get()->transform(), hud->_shieldPanel.Get()->transform(),
           hud->_bossHealthPanel.Get()->transform(), strip}) {
    EXPECT_TRUE(drawn(bar)) << bar->gameObject()->name() << "'s track";
    EXPECT_TRUE(drawn(bar->transform()->Find("FillArea/Fill"))) << bar->gameObject()->name() << "'s fill";
    EXPECT_TRUE(drawn(bar->transform()->Find("Rim"))) << bar->gameObject()->name() << "'s rim";
  }
  auto* guide = ui().Show<game::MarineGuideUI>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(drawn(guide->_guideText.Get()->transform()->parent()));
}

}  // namespace
}  // namespace hud_test
