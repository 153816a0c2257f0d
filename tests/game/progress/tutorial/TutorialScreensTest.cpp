// The tutorial's navigation layout maths, and its text box and overlay on the real UI manager on
// the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/VendorServices.h"
#include "engine/time/Clock.h"
#include "engine/ui/Selectable.h"
#include "game/core/messages/AppMessages.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/tutorial/TutorialNavigationArea.h"
#include "game/progress/tutorial/TutorialNavigationConfig.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/progress/tutorial/TutorialScreenTemplates.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector2;
using game::ETutorialTarget;
using game::TutorialNavigationLayout;

bool NearV(Vector2 a, Vector2 b) { return (a - b).magnitude() < 1e-3f; }

// ------------------------------------------------------------------ layout maths

TEST(TutorialNavigationLayoutTest, TheEightPanelsSurroundTheCutOutForEveryRotationAndCanvasMode) {
  // A 200 × 100 control centred at (10, 20), as laid out unrotated and turned by 90, 180 and -90
  // degrees (its corners come in another order, the bounds are the same box turned).
  struct Case {
    const char* name;
    std::array<Vector2, 4> corners;
    float left, right, bottom, top;
  };
  const Case cases[] = {
      {"0", {{{-90, -30}, {-90, 70}, {110, 70}, {110, -30}}}, -90, 110, -30, 70},
      {"180", {{{110, 70}, {110, -30}, {-90, -30}, {-90, 70}}}, -90, 110, -30, 70},
      {"90", {{{60, -80}, {-40, -80}, {-40, 120}, {60, 120}}}, -40, 60, -80, 120},
      {"-90", {{{-40, 120}, {60, 120}, {60, -80}, {-40, -80}}}, -40, 60, -80, 120},
  };
  // An overlay canvas (world = screen) and a camera canvas (the camera doubles and shifts).
  const game::TutorialWorldToScreen overlay;
  const game::TutorialWorldToScreen camera = [](Vector2 world) { return world * 2.0f + Vector2{100.0f, 50.0f}; };
  const game::TutorialScreenToLocal halve = [](Vector2 screen, Vector2& local) {
    local = screen;
    return true;
  };
  for (const Case& c : cases) {
    const game::TutorialCutout cut = TutorialNavigationLayout::FromWorldCorners(c.corners, overlay, halve);
    EXPECT_FLOAT_EQ(cut.left, c.left) << c.name;
    EXPECT_FLOAT_EQ(cut.right, c.right) << c.name;
    EXPECT_FLOAT_EQ(cut.bottom, c.bottom) << c.name;
    EXPECT_FLOAT_EQ(cut.top, c.top) << c.name;
    const game::TutorialCutout viaCamera = TutorialNavigationLayout::FromWorldCorners(c.corners, camera, halve);
    EXPECT_FLOAT_EQ(viaCamera.left, c.left * 2 + 100) << c.name;
    EXPECT_FLOAT_EQ(viaCamera.top, c.top * 2 + 50) << c.name;

    const auto panels = TutorialNavigationLayout::Final(cut);
    const Vector2 center = cut.Center();
    EXPECT_TRUE(NearV(panels[TutorialNavigationLayout::Top].position, Vector2{center.x, c.top}));
    EXPECT_EQ(panels[TutorialNavigationLayout::Bottom].rotation, 180.0f);
    EXPECT_TRUE(NearV(panels[TutorialNavigationLayout::Left].position, Vector2{c.left, center.y}));
    EXPECT_TRUE(NearV(panels[TutorialNavigationLayout::Left].size, Vector2{c.top - c.bottom, 10000.0f}));
    EXPECT_EQ(panels[TutorialNavigationLayout::Right].rotation, -90.0f);
    EXPECT_TRUE(NearV(panels[TutorialNavigationLayout::BottomRight].pivot, Vector2{0.0f, 1.0f}));
    EXPECT_TRUE(NearV(panels[TutorialNavigationLayout::TopLeft].position, Vector2{c.left, c.top}));
    const auto start = TutorialNavigationLayout::Start(cut);
    EXPECT_EQ(start[TutorialNavigationLayout::Top].position.y, c.top + 100.0f);
    EXPECT_TRUE(NearV(start[TutorialNavigationLayout::BottomLeft].position, Vector2{c.left - 100.0f, c.bottom - 100.0f}));
    EXPECT_EQ(start[TutorialNavigationLayout::Top].size.x, c.right - c.left + 200.0f);
  }
  EXPECT_FLOAT_EQ(TutorialNavigationLayout::DimAlphaAt(0.0f), 0.3f);
  EXPECT_FLOAT_EQ(TutorialNavigationLayout::DimAlphaAt(1.0f), 0.8f);
  EXPECT_TRUE(NearV(TutorialNavigationLayout::TouchAreaSize({100, 50}, 0.5f), Vector2{100, 50}));
  EXPECT_TRUE(NearV(TutorialNavigationLayout::TouchAreaSize({100, 50}, 1.2f), Vector2{120, 60}));
}

TEST(TutorialNavigationLayoutTest, TheMeasurementGoesThroughTheCanvasCamera) {
  const std::array<Vector2, 4> corners = {{{-90, -30}, {-90, 70}, {110, 70}, {110, -30}}};
  const game::TutorialScreenToLocal same = [](Vector2 screen, Vector2& local) {
    local = screen;
    return true;
  };
  const game::TutorialNavigationArea area = game::TutorialNavigationArea::FromCorners(corners, 35.0f, {}, same);
  EXPECT_TRUE(NearV(area.position, Vector2{10, 20}));
  EXPECT_TRUE(NearV(area.size, Vector2{200, 100}));
  EXPECT_TRUE(NearV(area.fingerIconStartPosition, Vector2{70, -10}));
  EXPECT_EQ(area.fingerAnimationDistance, 35.0f);
  // On a camera canvas the world centre is a screen point only through the camera.
  const game::TutorialNavigationArea onCamera = game::TutorialNavigationArea::FromCorners(
      corners, 35.0f, [](Vector2 world) { return world * 2.0f; }, same);
  EXPECT_TRUE(NearV(onCamera.position, Vector2{20, 40}));
  game::TutorialNavigationArea moved = area;
  moved.position.x += 0.9f;
  EXPECT_TRUE(game::TutorialNavigationArea::AreasEqual(area, moved));
  moved.position.x += 0.2f;
  EXPECT_FALSE(game::TutorialNavigationArea::AreasEqual(area, moved));
  EXPECT_EQ(game::TutorialNavigationConfig::GetConfig(ETutorialTarget::None), nullptr);
  for (int32_t value = 1; value <= 25; ++value) {
    const auto* row = game::TutorialNavigationConfig::GetConfig(static_cast<ETutorialTarget>(value));
    ASSERT_NE(row, nullptr) << value;
    EXPECT_EQ(static_cast<int32_t>(row->target), value);
  }
}

// ------------------------------------------------------------------ screens

class TutorialScreensTest : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::TutorialManager::SetSkipRequested(false);
    game::TutorialScreenTemplates::RegisterAll();
    tutorial = std::make_shared<game::TutorialManager>();
    engine::Task<> init = tutorial->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 120));
    broker().Subscribe<game::TutorialNavigationCompleteEvent>(
        this, std::function<void(const game::TutorialNavigationCompleteEvent&)>(
                  [this](const game::TutorialNavigationCompleteEvent& e) { events.push_back(e.CompletionReason); }));
    engine::AnalyticsServices::Recorder().Clear();
  }
  void TearDown() override {
    broker().Unsubscribe<game::TutorialNavigationCompleteEvent>(this);
    tutorial->Cleanup();
    tutorial.reset();
    ManagersTest::TearDown();
  }
  pellum::IMessageBrokerService& broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }
  int32_t Logged(const std::string& name) const {
    int32_t n = 0;
    for (const auto& e : engine::AnalyticsServices::Recorder().analyticsEvents) n += e.name == name ? 1 : 0;
    return n;
  }
  // A finger's tap on the box: its press, taken by the box's per-frame check, then its release,
  // which the background button reports as its click.
  void Tap(game::TutorialTextUI& box) {
    ASSERT_TRUE(RunUntil([&] { return box.IsAwaitingPlayer(); }, 300));
    const engine::Vector2 at{10.0f, 10.0f};
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
    RunFrames(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
    RunFrames(1);
    box._backgroundButton->Click();
    RunFrames(2);
  }

  std::shared_ptr<game::TutorialManager> tutorial;
  std::vector<std::string> events;
};

// The box sends its analytics event at the end of a show, with the id it holds then; the manager
// sets the id after each show or change, so a show reports the text before it, and a change of
// text reports nothing.
TEST_F(TutorialScreensTest, ATextSequencePassesOverMissingIdsAndAShowReportsTheIdTheBoxHolds) {
  ASSERT_TRUE(tutorial->HasTutorialText(1));
  ASSERT_FALSE(tutorial->HasTutorialText(40));
  engine::Task<> sequence = tutorial->ShowSequentialTutorialTextsAsync({40, 1, 2});
  ASSERT_TRUE(RunUntil([&] { return tutorial->TextUI() != nullptr; }, 60));
  game::TutorialTextUI* box = tutorial->TextUI();
  ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300));
  EXPECT_EQ(box->FullText(), "tutorial_text_1") << "the first id with a text opens the box";
  for (const auto& e : engine::AnalyticsServices::Recorder().analyticsEvents)
    EXPECT_NE(e.name.rfind("tutorial_", 0), 0u) << "a fresh box holds no id: " << e.name;
  EXPECT_EQ(box->currentTextID, 1);
  Tap(*box);
  ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300));
  EXPECT_EQ(box->FullText(), "tutorial_text_2");
  EXPECT_EQ(box->currentTextID, 2);
  EXPECT_EQ(Logged("tutorial_01") + Logged("tutorial_02"), 0) << "a change of text sends no event";
  Tap(*box);
  ASSERT_TRUE(RunUntil([&] { return sequence.IsCompleted(); }, 10));
  // A show that lands during the fade out is dropped, and its wait still ends.
  ASSERT_TRUE(box->IsAnimating());
  engine::Task<> during = tutorial->ShowTutorialTextAsync(3);
  EXPECT_TRUE(RunUntil([&] { return during.IsCompleted(); }, 30));
  EXPECT_EQ(Logged("tutorial_02") + Logged("tutorial_03"), 0) << "a dropped show sends nothing";
  EXPECT_EQ(box->currentTextID, 3) << "the id is set after the show, a dropped one too";
  // Only missing ids: nothing to wait for.
  engine::Task<> none = tutorial->ShowSequentialTutorialTextsAsync({41, 42});
  EXPECT_TRUE(RunUntil([&] { return none.IsCompleted(); }, 5));
  // The next show, once the box is hidden, reports the id it holds from before it.
  ASSERT_TRUE(RunUntil([&] { return !box->IsVisible() && !box->IsAnimating(); }, 60));
  engine::Task<> next = tutorial->ShowTutorialTextAsync(1);
  ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300));
  EXPECT_EQ(Logged("tutorial_03"), 1);
  EXPECT_EQ(Logged("tutorial_01"), 0);
  EXPECT_EQ(box->currentTextID, 1);
  Tap(*box);
  EXPECT_TRUE(RunUntil([&] { return next.IsCompleted(); }, 10));
}

// A tap's press reaches the box from the device input each frame; its release through the
// background button then completes a typing that the press began, by touch but not by mouse (a
// mouse release was taken on its press); a click with no touch and no held mouse button is no tap.
TEST_F(TutorialScreensTest, ATapsPressIsTakenEachFrameAndItsReleaseOnlyCompletesANewTyping) {
  engine::Task<> create = tutorial->CreateTextUIAsync();
  ASSERT_TRUE(RunUntil([&] { return create.IsCompleted(); }, 60));
  game::TutorialTextUI* box = tutorial->TextUI();
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* name;
    bool touch;
    bool releaseCompletesTyping;
  };
  const Case cases[] = {{"touch", true, true}, {"mouse", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vector2 at{10.0f, 10.0f};
    auto press = [&] {
      if (c.touch) engine::Input::QueueTouch(0, engine::TouchPhase::Began, at);
      else engine::Input::QueueMouseButton(0, true, at);
      RunFrames(1);
    };
    auto release = [&] {
      if (c.touch) engine::Input::QueueTouch(0, engine::TouchPhase::Ended, at);
      else engine::Input::QueueMouseButton(0, false, at);
      RunFrames(1);
      box->_backgroundButton->Click();
      RunFrames(1);
    };
    int32_t touches = 0;
    engine::Task<bool> show = box->ShowTextWithTouchCallbackAsync("first text", [&] {
      ++touches;
      box->ChangeText("0123456789", {});
    });
    // A press during the fade in is not taken.
    RunFrames(2);
    ASSERT_TRUE(box->IsAnimating());
    press();
    release();
    EXPECT_EQ(touches, 0);
    ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300));
    press();
    EXPECT_EQ(touches, 1) << "the press alone is the tap";
    ASSERT_TRUE(box->IsTyping()) << "the owner's new text types";
    release();
    EXPECT_EQ(box->IsTyping(), !c.releaseCompletesTyping);
    EXPECT_EQ(box->ShownText() == "0123456789", c.releaseCompletesTyping);
    EXPECT_EQ(touches, 1);
    box->ForceHide();
    engine::Input::Reset();
    RunFrames(2);
  }
  // A click that neither a touch nor a held mouse button explains is no tap.
  int32_t touches = 0;
  engine::Task<bool> shown = box->ShowTextWithTouchCallbackAsync("first text", [&] { ++touches; });
  ASSERT_TRUE(RunUntil([&] { return box->IsAwaitingPlayer(); }, 300));
  box->_backgroundButton->Click();
  RunFrames(1);
  EXPECT_EQ(touches, 0);
  EXPECT_TRUE(box->CanReceiveInput());
}

// The typing lasts 0.05 s for every character of the stored string, markup included, while the
// tags themselves are applied rather than typed.
TEST_F(TutorialScreensTest, TheTypingIsPacedByTheStoredStringsLength) {
  engine::Task<> create = tutorial->CreateTextUIAsync();
  ASSERT_TRUE(RunUntil([&] { return create.IsCompleted(); }, 60));
  game::TutorialTextUI* box = tutorial->TextUI();
  ASSERT_NE(box, nullptr);
  // 11 characters: 0.55 s of typing for the four that show.
  engine::Task<bool> show = box->ShowTextWithTouchCallbackAsync("<b>ab</b>cd", [] {});
  ASSERT_TRUE(RunUntil([&] { return box->IsTyping(); }, 60));
  RunFrames(24);  // 0.4 s
  EXPECT_TRUE(box->IsTyping()) << "still typing after the four visible characters' 0.2 s";
  EXPECT_EQ(box->ShownText().find("<b>"), 0u) << "the tag is applied, not typed out";
  ASSERT_TRUE(RunUntil([&] { return !box->IsTyping(); }, 20));
  EXPECT_EQ(box->ShownText(), "<b>ab</b>cd");
  box->ForceHide();
}

// The literal overlay loses a completion that comes before the wait, and the guide waits for ever.
TEST_F(TutorialScreensTest, ACompletionBeforeTheWaitEndsTheWait) {
  support::LogCapture logs;
  engine::Task<> show = tutorial->ShowNavigationAsync(ETutorialTarget::FirstCardSelection);
  ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 120));
  // Never a control: the automatic completion, then the completion itself.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "타겟 버튼을 찾을 수 없어 네비게이션 완료");
  EXPECT_EQ(events[1], "터치 완료");
  EXPECT_FALSE(logs.AnyLogContains("자동 완료")) << "a control not found completes without a log line";
  engine::Task<> wait = tutorial->WaitForNavigationCompleteAsync();
  EXPECT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 5));
}

// The periodic re-measure of a control that went away blocks the main thread for its two 200 ms
// retries: the navigation completes in the frame of the re-measure, 500 ms after the show, and
// only real time sees the 400 ms stall.
TEST_F(TutorialScreensTest, TheReMeasuresRetriesStallTheFrame) {
  game::LobbyTemplates::RegisterAll();
  ASSERT_NE(ui().Show<game::BottomTabHUD>(), nullptr);
  RunFrames(2);
  engine::Task<> show = tutorial->ShowNavigationAsync(ETutorialTarget::LobbyTabButton);
  ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 240));
  ASSERT_TRUE(events.empty()) << "the tab was found and pointed at";
  ui().Hide<game::BottomTabHUD>();
  const double frameStart = engine::Time::unscaledTimeAsDouble();
  const double realStart = engine::Time::realtimeSinceStartupAsDouble();
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 120));
  EXPECT_EQ(events[0], "타겟 버튼을 찾을 수 없어 네비게이션 완료");
  const double frames = engine::Time::unscaledTimeAsDouble() - frameStart;
  EXPECT_LT(frames, 0.55) << "no frame runs between the retries";
  EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble() - realStart - frames, 0.4, 1e-3);
}

// The refinement guide runs beside the blocks, also once they are finished: with neither screen
// open each of its two targets completes by itself, and the guide ends with the record's flag set.
TEST_F(TutorialScreensTest, TheRefinementGuideRunsOnceEvenAfterTheTutorialIsFinished) {
  game::TutorialSaveDataType finished;
  game::TutorialManager::MarkRecordFinished(finished);
  tutorial->LoadFromSaveData(finished);
  ASSERT_FALSE(tutorial->IsTutorialActive());
  EXPECT_EQ(tutorial->GetLastEquippedEpicEquipmentType(), game::EquipmentType::Helmet);
  ASSERT_TRUE(tutorial->TriggerEpicEquipmentRefinementTutorial(game::EquipmentType::Armor));
  EXPECT_FALSE(tutorial->TriggerEpicEquipmentRefinementTutorial(game::EquipmentType::Boots)) << "once per load";
  EXPECT_EQ(tutorial->GetLastEquippedEpicEquipmentType(), game::EquipmentType::Armor);
  EXPECT_TRUE(RunUntil([&] { return tutorial->ProgressData().epicRefinementTutorialShown; }, 600));
}

// Two completion events for one target (the screen's and the overlay's) run its row once; the
// literal routing runs it twice.
TEST_F(TutorialScreensTest, EachNavigationRowRunsOncePerPointedTarget) {
  game::TutorialSaveDataType inBlock2;
  inBlock2.currentStep = 201;
  inBlock2.currentBlock = 2;
  inBlock2.completedBlocks = {1};
  tutorial->LoadFromSaveData(inBlock2);
  engine::Task<> point = tutorial->ShowNavigationAsync(ETutorialTarget::HeroUpgradeBackButton);
  RunFrames(150);
  EXPECT_GE(events.size(), 2u);
  EXPECT_EQ(Logged("tutorial_36"), 1);
  // The target never pointed at has no row to run.
  broker().PublishSafe(game::TutorialNavigationCompleteEvent(ETutorialTarget::HeroUpgradeBackButton, {}, "x", true, "y"));
  RunFrames(60);
  EXPECT_EQ(Logged("tutorial_36"), 1);
}

}  // namespace
