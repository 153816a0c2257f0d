#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiDim.h"
#include "game/core/automation/ButtonSweep.h"
#include "game/core/automation/DriveRunner.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/widgets/animation/PopupOpening.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "support/EngineFixture.h"

namespace {

using game::DriveRunner;
using Json = engine::json::Json;

// Runs a script to its end on the manual clock; the wall clock is the frame count (1 s each).
DriveRunner::Result RunDrive(support::ScopedEngine& runtime, std::string_view script) {
  std::vector<Json> steps;
  DriveRunner::Result parsed;
  if (!DriveRunner::Parse(script, steps, parsed)) return parsed;
  auto wall = [] { return static_cast<double>(engine::Time::frameCount()); };
  engine::Task<DriveRunner::Result> run = DriveRunner::RunAsync(std::move(steps), wall);
  EXPECT_TRUE(runtime.RunUntil([&] { return run.IsCompleted(); }, 2000));
  return run.IsCompleted() ? run.GetResult() : DriveRunner::Result{};
}

class DriveRunnerTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  engine::GameObject* AddButton(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({200.0f, 100.0f});
    go->AddComponent<engine::Image>();
    return go;
  }
  DriveRunner::Result Run(std::string_view script) { return RunDrive(runtime(), script); }
  engine::GameObject* canvas = nullptr;
};

TEST_F(DriveRunnerTest, LinesAndTheirFailures) {
  std::vector<Json> steps;
  DriveRunner::Result failure;
  EXPECT_TRUE(DriveRunner::Parse("{\"wait_s\":0}\r\n\n  {\"tap\":\"A\"}  \n", steps, failure));
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_FALSE(DriveRunner::Parse("{\"wait_s\":0}\n[1,2]\n", steps, failure));
  EXPECT_EQ(failure.failedStep, 2);
  EXPECT_EQ(failure.Line().rfind("drive: failed at step 2: not a JSON object", 0), 0u) << failure.Line();
  EXPECT_EQ(failure.ExitCode(), 4);
  DriveRunner::Result ok;
  ok.ok = true;
  ok.steps = 3;
  EXPECT_EQ(ok.Line(), "drive: ok (3 steps)");
  EXPECT_EQ(ok.ExitCode(), 0);
}

TEST_F(DriveRunnerTest, WaitsForAnObjectToBecomeActive) {
  engine::GameObject* later = AddButton("Prompt");
  later->SetActive(false);
  engine::Task<> show = [](engine::GameObject* go) -> engine::Task<> {
    co_await engine::Delay(500, engine::DelayType::Unscaled);
    go->SetActive(true);
  }(later);
  DriveRunner::Result result = Run("{\"wait_for\":\"Canvas/Prompt\",\"timeout_s\":100}\n{\"wait_for\":\"Prompt\"}");
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_EQ(result.Line(), "drive: ok (2 steps)");
}

TEST_F(DriveRunnerTest, AWaitThatIsNotMetFailsAtItsStep) {
  DriveRunner::Result result = Run("{\"wait_s\":0.1}\n{\"wait_for\":\"Nowhere\",\"timeout_s\":5}");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failedStep, 2);
  EXPECT_EQ(result.Line(), "drive: failed at step 2: \"Nowhere\" did not appear within 5 s");
}

TEST_F(DriveRunnerTest, ATapPressesAndReleasesThroughBothInputs) {
  engine::GameObject* target = AddButton("Go");
  int clicks = 0;
  target->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
  std::vector<engine::TouchPhase> phases;
  engine::Engine::Current()->AddFrameHook(engine::FramePhase::Update, [&] {
    if (engine::Input::touchCount() > 0) phases.push_back(engine::Input::GetTouch(0).phase);
  });
  DriveRunner::Result result = Run("{\"tap\":\"Go\"}");
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_EQ(clicks, 1);
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases[0], engine::TouchPhase::Began);
  EXPECT_EQ(phases[1], engine::TouchPhase::Ended);
}

// A button that is not ready yet (a group above it not interactable) is waited for, then
// tapped once; one that never becomes ready fails after the limit.
TEST_F(DriveRunnerTest, ATapWaitsUntilItsButtonIsInteractable) {
  engine::GameObject* target = AddButton("Start");
  int clicks = 0;
  target->AddComponent<engine::Button>()->onClick.Add([&] { ++clicks; });
  auto* group = target->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  engine::Task<> ready = [](engine::CanvasGroup* g) -> engine::Task<> {
    co_await engine::Delay(100, engine::DelayType::Unscaled);  // a few frames, within the limit
    g->SetInteractable(true);
  }(group);
  DriveRunner::Result result = Run("{\"tap\":\"Start\"}");
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_EQ(clicks, 1);

  target->GetComponent<engine::Button>()->SetInteractable(false);
  EXPECT_EQ(Run("{\"tap\":\"Start\"}").Line(), "drive: failed at step 1: \"Start\" is not interactable");
  EXPECT_EQ(clicks, 1);
}

// A wait for a ready element ends only once a player could tap it (a button popping in from
// scale 0 and turned interactable after), without tapping it; one never ready fails its step.
TEST_F(DriveRunnerTest, AReadyWaitEndsWhenTheElementCouldBeTappedAndTapsNothing) {
  engine::GameObject* target = AddButton("Continue");
  int clicks = 0;
  auto* button = target->AddComponent<engine::Button>();
  button->onClick.Add([&] { ++clicks; });
  button->SetInteractable(false);
  target->transform()->SetLocalScale({0.0f, 0.0f});
  bool shown = false;
  engine::Task<> reveal = [](engine::GameObject* go, engine::Button* b, bool& done) -> engine::Task<> {
    co_await engine::Delay(300, engine::DelayType::Unscaled);
    go->transform()->SetLocalScale({1.0f, 1.0f});
    co_await engine::Delay(300, engine::DelayType::Unscaled);
    b->SetInteractable(true);
    done = true;
  }(target, button, shown);
  DriveRunner::Result result = Run("{\"wait_for\":\"Continue\",\"ready\":true,\"timeout_s\":100}");
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_TRUE(shown);
  EXPECT_EQ(clicks, 0);

  button->SetInteractable(false);
  EXPECT_EQ(Run("{\"wait_for\":\"Continue\",\"ready\":true,\"timeout_s\":5}").Line(),
            "drive: failed at step 1: \"Continue\" is not interactable");
}

// An element in a popup's panel stands still only once the opening that scales it in is over: a
// frame in which the clock stood (nothing stepped) does not end the wait halfway.
TEST_F(DriveRunnerTest, AStillWaitOutlastsAFrameWithoutTimeInTheMiddleOfAnOpening) {
  engine::GameObject* panel = AddButton("Panel");
  engine::GameObject* words = engine::GameObject::Create("Words", panel->transform());
  words->AddComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 40.0f});
  engine::SequencePtr opening;
  game::PopupOpening::Start(opening, nullptr, panel->transform(), 0.3f);
  // The wait starts inside a frame, as a drive's step does.
  engine::Task<> still = [](engine::GameObject* target) -> engine::Task<> {
    co_await engine::NextFrame();
    co_await DriveRunner::WaitUntilStillAsync(target);
  }(words);
  RunFrames(2);
  RunFrames(2, 0.0f);  // a hitch: the clock stands, nothing moves
  EXPECT_FALSE(still.IsCompleted());
  ASSERT_TRUE(runtime().RunUntil([&] { return still.IsCompleted(); }, 120));
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "the wait ended before the panel had opened";
}

// The words that say a tap on the background closes a popup may stand on its panel: they take no
// tap, and a tap on them goes on to the popup's background, which the drive lets it do. Plain words
// over another element are still covered.
TEST_F(DriveRunnerTest, TheWordsOfAWayOutOnAPanelPassTheTapToTheBackground) {
  engine::GameObject* popup = engine::GameObject::Create("Popup", canvas->transform());
  popup->AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 1000.0f});
  popup->AddComponent<test_ui::PlainScreen>();
  engine::GameObject* dim = engine::GameObject::Create("Background", popup->transform());
  dim->AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 1000.0f});
  dim->AddComponent<engine::Image>();
  dim->AddComponent<engine::UiDim>();
  int closes = 0;
  dim->AddComponent<engine::Button>()->onClick.Add([&] { ++closes; });
  engine::GameObject* panel = engine::GameObject::Create("Panel", popup->transform());
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 400.0f});
  panel->AddComponent<engine::Image>()->SetRaycastTarget(false);
  for (const char* name : {"WayOut", "Caption"}) {
    engine::GameObject* go = engine::GameObject::Create(name, panel->transform());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 50.0f});
    go->AddComponent<engine::Text>()->SetRaycastTarget(false);
  }
  panel->transform()->Find("WayOut")->gameObject()->AddComponent<engine::UiWayOut>();
  EXPECT_TRUE(Run("{\"tap\":\"Popup/Panel/WayOut\"}").ok);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Run("{\"tap\":\"Popup/Panel/Caption\",\"timeout_s\":3}").Line(),
            "drive: failed at step 1: \"Popup/Panel/Caption\" is covered by \"Background\"");
  EXPECT_EQ(closes, 1);
}

TEST_F(DriveRunnerTest, StepsThatCannotBeMet) {
  engine::GameObject* label = AddButton("Status");
  label->AddComponent<engine::Text>();
  engine::GameObject::Create("NotUi");
  struct Case {
    const char* script;
    const char* line;
  } cases[] = {
      {"{\"tap\":\"Missing\"}", "drive: failed at step 1: nothing to tap at \"Missing\""},
      {"{\"tap\":\"NotUi\"}", "drive: failed at step 1: \"NotUi\" is not a UI element"},
      {"{\"jump\":1}", "drive: failed at step 1: unknown step: {\"jump\":1}"},
      {"{\"wait_s\":-1}", "drive: failed at step 1: wait_s needs a non-negative number: {\"wait_s\":-1}"},
      {"{\"expect_text\":{\"at\":\"Status\",\"contains\":\"ready\"}}",
       "drive: failed at step 1: \"Status\" shows no text, not \"ready\""},
      {"{\"read_text\":\"Nowhere\"}", "drive: failed at step 1: no active element \"Nowhere\""},
      {"{\"read_text\":7}", "drive: failed at step 1: read_text needs a name: {\"read_text\":7}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.script).Line(), c.line) << c.script;

  label->GetComponent<engine::Text>()->SetText("all ready");
  EXPECT_TRUE(Run("{\"expect_text\":{\"at\":\"Canvas/Status\",\"contains\":\"ready\"}}").ok);
}

// A failed expectation names what the element's texts show (the hidden ones and empty ones left
// out), and read_text notes the same for the caller to compare between runs.
TEST_F(DriveRunnerTest, TextStepsNameWhatTheElementShows) {
  engine::GameObject* bar = AddButton("PlayerInfo");
  auto label = [&](const char* name, const char* text) {
    engine::GameObject* go = engine::GameObject::Create(name, bar->transform());
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Text>()->SetText(text);
    return go;
  };
  label("GoldText", "1250");
  label("Empty", "");
  label("Hidden", "secret")->SetActive(false);
  label("GemText", "30");

  DriveRunner::Result gold = Run("{\"expect_text\":{\"at\":\"GoldText\",\"contains\":\"1475\"}}");
  EXPECT_EQ(gold.Line(), "drive: failed at step 1: \"GoldText\" shows \"1250\", not \"1475\"");
  DriveRunner::Result bar1 = Run("{\"expect_text\":{\"at\":\"PlayerInfo\",\"contains\":\"secret\"}}");
  EXPECT_EQ(bar1.Line(), "drive: failed at step 1: \"PlayerInfo\" shows \"1250\" | \"30\", not \"secret\"");

  DriveRunner::Result read = Run("{\"read_text\":\"GoldText\"}\n{\"read_text\":\"Canvas/PlayerInfo\"}\n"
                                 "{\"read_text\":\"Empty\"}");
  EXPECT_TRUE(read.ok) << read.Line();
  EXPECT_EQ(read.readings, (std::vector<std::string>{"drive: \"GoldText\" shows \"1250\"",
                                                     "drive: \"Canvas/PlayerInfo\" shows \"1250\" | \"30\"",
                                                     "drive: \"Empty\" shows no text"}));
}

TEST_F(DriveRunnerTest, AScreenshotWithoutACapturerFailsWithItsReason) {
  auto previous = engine::FrameCapture::SetCapturer({});
  DriveRunner::Result result = Run("{\"screenshot\":\"out.png\"}");
  engine::FrameCapture::SetCapturer(previous);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.Line().rfind("drive: failed at step 1: screenshot not written (", 0), 0u) << result.Line();
}

// ---- close_popups: the UI manager's open screens over a lobby stand-in ----

// The popups' closings in order, by type name.
std::vector<std::string>& Closings() {
  static std::vector<std::string> closings;
  return closings;
}

template <int32_t Layer>
class RecordedPopup : public test_ui::LayerScreen<Layer> {
 public:
  void Closed(const game::UIParams& param) override {
    Closings().push_back(engine::ShortTypeName(typeid(*this)));
    test_ui::LayerScreen<Layer>::Closed(param);
  }
};

class LobbyScreen : public test_ui::LayerScreen<0> {};
class TabBar : public test_ui::LayerScreen<1> {};   // the HUD layer: left open
class OfferPopup : public RecordedPopup<2> {};      // a CloseButton
class GiftPopup : public RecordedPopup<2> {};       // a CloseButton, opened over the offer
class NoticePopup : public RecordedPopup<2> {};     // a ConfirmButton, queued a while later
class QuestionPopup : public RecordedPopup<8> {};   // a ConfirmButton, on the topmost layer
class StuckPopup : public RecordedPopup<2> {};      // its CloseButton never interactable
class DeafPopup : public RecordedPopup<2> {};       // its CloseButton closes nothing
class BarePopup : public RecordedPopup<2> {};       // neither button

class DriveRunnerPopupsTest : public test_ui::ManagersTest {
 protected:
  enum class ButtonKind { Closes, NotInteractable, DoesNothing };

  void SetUp() override {
    ManagersTest::SetUp();
    Closings().clear();
    RegisterScreen<LobbyScreen>([](LobbyScreen& screen) { Cover(screen); });
    RegisterScreen<TabBar>([](TabBar& screen) { screen.gameObject()->AddComponent<engine::Image>(); });
    RegisterPopup<OfferPopup>("CloseButton");
    RegisterPopup<GiftPopup>("CloseButton");
    RegisterPopup<NoticePopup>("ConfirmButton");
    RegisterPopup<QuestionPopup>("ConfirmButton");
    RegisterPopup<StuckPopup>("CloseButton", ButtonKind::NotInteractable);
    RegisterPopup<DeafPopup>("CloseButton", ButtonKind::DoesNothing);
    RegisterPopup<BarePopup>("");
    ui().Show<LobbyScreen>();
    ui().Show<TabBar>();
  }
  void TearDown() override {
    Closings().clear();
    ManagersTest::TearDown();
  }
  // The screen over the whole canvas: a dim that stops the pointer.
  static void Cover(game::UIBase& screen) {
    screen.GetComponent<engine::RectTransform>()->Stretch();
    screen.gameObject()->AddComponent<engine::Image>();
  }
  // A popup over the whole screen with a button of that name at its centre (none when empty).
  template <class T>
  static void RegisterPopup(std::string name, ButtonKind kind = ButtonKind::Closes) {
    RegisterScreen<T>([name, kind](T& screen) {
      Cover(screen);
      if (name.empty()) return;
      engine::GameObject* go = engine::GameObject::Create(name, screen.transform());
      go->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
      go->AddComponent<engine::Image>();
      auto* button = go->AddComponent<engine::Button>();
      button->SetInteractable(kind != ButtonKind::NotInteractable);
      if (kind == ButtonKind::Closes) button->onClick.Add([] { game::FindRootManager<game::UIManager>()->Hide<T>(); });
    });
  }
  DriveRunner::Result Run(std::string_view script) { return RunDrive(runtime(), script); }
};

// Three popups open at once close top first (the higher layer, then the later one of a layer),
// each through its own button; one queued after a while is waited for and closed too; the lobby
// and its tab bar stay.
TEST_F(DriveRunnerPopupsTest, ClosesTheStackTopFirstAndWaitsForLateArrivals) {
  ui().Show<OfferPopup>();
  ui().Show<GiftPopup>();
  ui().Show<QuestionPopup>();
  engine::Task<> late = []() -> engine::Task<> {
    co_await engine::Delay(500, engine::DelayType::Unscaled);
    game::FindRootManager<game::UIManager>()->ShowQueued<NoticePopup>();
  }();

  DriveRunner::Result result = Run("{\"close_popups\":\"LobbyScreen\",\"timeout_s\":1000}");
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_EQ(Closings(), (std::vector<std::string>{"QuestionPopup", "GiftPopup", "OfferPopup", "NoticePopup"}));
  EXPECT_NE(ui().IsOpened<LobbyScreen>(), nullptr);
  EXPECT_NE(ui().IsOpened<TabBar>(), nullptr);
  EXPECT_EQ(ui().OpenScreensTopFirst().size(), 2u);

  // With nothing over it, the step ends once the lobby has stayed on top a while.
  const int32_t before = engine::Time::frameCount();
  EXPECT_TRUE(Run("{\"close_popups\":\"LobbyScreen\",\"timeout_s\":1000}").ok);
  EXPECT_GE(engine::Time::frameCount() - before, static_cast<int32_t>(DriveRunner::CLOSE_POPUPS_QUIET_SECONDS * 60));
}

// A photograph waits for every open popup to finish opening, not only the one on top (a claim
// popping in under a question), and a frame whose clock stood still proves nothing.
TEST_F(DriveRunnerPopupsTest, TheSettleWaitCoversEveryPopupAndIgnoresFramesWithoutTime) {
  auto* gift = ui().Show<GiftPopup>();
  ASSERT_NE(gift, nullptr);
  ui().Show<QuestionPopup>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", gift->transform());
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 300.0f});
  engine::SequencePtr opening;
  game::PopupOpening::Start(opening, nullptr, panel->transform(), 0.5f);
  engine::Task<> settle = DriveRunner::WaitUntilSettledAsync();
  RunFrames(2, 0.0f);  // a hitch: the clock stands, nothing moves
  EXPECT_FALSE(settle.IsCompleted());
  ASSERT_TRUE(runtime().RunUntil([&] { return settle.IsCompleted(); }, DriveRunner::SETTLE_FRAMES + 10));
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "the photograph came before the popup had opened";
}

TEST_F(DriveRunnerPopupsTest, APopupThatCannotBeClosedFailsNamingIt) {
  struct Case {
    std::function<void()> open;
    const char* script;
    const char* line;
  } cases[] = {
      {[this] { ui().Show<StuckPopup>(); }, "{\"close_popups\":\"LobbyScreen\",\"timeout_s\":30}",
       "drive: failed at step 1: \"StuckPopup\" could not be closed: \"StuckPopup/CloseButton\" is not interactable"},
      {[this] { ui().Show<DeafPopup>(); }, "{\"close_popups\":\"LobbyScreen\",\"timeout_s\":30}",
       "drive: failed at step 1: \"DeafPopup\" stayed open after a tap on its CloseButton (30 s)"},
      {[this] { ui().Show<BarePopup>(); }, "{\"close_popups\":\"LobbyScreen\",\"timeout_s\":30}",
       "drive: failed at step 1: \"BarePopup\" lies over \"LobbyScreen\" with no CloseButton or ConfirmButton"},
      {[] {}, "{\"close_popups\":\"ShopScreen\",\"timeout_s\":5}",
       "drive: failed at step 1: \"ShopScreen\" did not open within 5 s"},
      {[] {}, "{\"close_popups\":\"\"}", "drive: failed at step 1: close_popups needs a screen type: {\"close_popups\":\"\"}"},
      {[] {}, "{\"close_popups\":\"LobbyScreen\",\"timeout_s\":-1}",
       "drive: failed at step 1: timeout_s needs a non-negative number: {\"close_popups\":\"LobbyScreen\",\"timeout_s\":-1}"},
  };
  for (const Case& c : cases) {
    c.open();
    EXPECT_EQ(Run(c.script).Line(), c.line) << c.script;
    EXPECT_TRUE(Closings().empty()) << c.script;
    engine::Task<> closing = ui().HideAllPopups();
    ASSERT_TRUE(RunUntil([&] { return closing.IsCompleted(); }));
    Closings().clear();
  }
}


// ---- sweep_buttons: every visible button of a screen tapped on a fresh opening ----

namespace sweep {
class HelpPopup : public test_ui::LayerScreen<2> {};
class DeadPopup : public test_ui::LayerScreen<2> {};   // one button opens a name nobody registered, one does nothing
class LivePopup : public test_ui::LayerScreen<2> {};   // its twin: one opens HelpPopup, one changes its label
}  // namespace sweep

class DriveRunnerSweepTest : public DriveRunnerPopupsTest {
 protected:
  void SetUp() override {
    DriveRunnerPopupsTest::SetUp();
    RegisterSweepScreen<sweep::DeadPopup>([] { game::ScreenTypeRegistry::Show("NoSuchPopup"); }, [](engine::Text&) {});
    RegisterSweepScreen<sweep::LivePopup>([] { game::ScreenTypeRegistry::Show("HelpPopup"); },
                                          [](engine::Text& label) { label.SetText("pressed"); });
    RegisterScreen<sweep::HelpPopup>([](sweep::HelpPopup& screen) { Cover(screen); });
    for (const char* name : {"DeadPopup", "LivePopup", "HelpPopup"}) registered.push_back(name);
    game::ScreenTypeRegistry::Register<sweep::DeadPopup>();
    game::ScreenTypeRegistry::Register<sweep::LivePopup>();
    game::ScreenTypeRegistry::Register<sweep::HelpPopup>();
  }
  void TearDown() override {
    for (const std::string& name : registered) game::ScreenTypeRegistry::Unregister(name);
    DriveRunnerPopupsTest::TearDown();
  }
  // A popup with two buttons side by side: "OpenButton" runs `open`, "LabelButton" runs `press` on
  // the popup's label.
  template <class T>
  static void RegisterSweepScreen(std::function<void()> open, std::function<void(engine::Text&)> press) {
    RegisterScreen<T>([open, press](T& screen) {
      Cover(screen);
      engine::GameObject* labelObject = engine::GameObject::Create("Label", screen.transform());
      labelObject->AddComponent<engine::RectTransform>()->SetSizeDelta({300.0f, 80.0f});
      labelObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 300.0f});
      engine::Text* label = labelObject->AddComponent<engine::Text>();
      label->SetText("idle");
      label->SetRaycastTarget(false);
      float x = -200.0f;
      for (const char* name : {"OpenButton", "LabelButton"}) {
        engine::GameObject* go = engine::GameObject::Create(name, screen.transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200.0f, 100.0f});
        rect->SetAnchoredPosition({x, 0.0f});
        x += 400.0f;
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        if (std::string_view(name) == "OpenButton") {
          button->onClick.Add([open] { open(); });
        } else {
          engine::Ref<engine::Text> held(label);
          button->onClick.Add([press, held] {
            if (held) press(*held.Get());
          });
        }
      }
    });
  }
  std::vector<std::string> registered;
};

// The dead twin fails the step and names both of its buttons with what is wrong with each; the
// live twin passes with its count. Each button is tapped on an opening of its own.
TEST_F(DriveRunnerSweepTest, ADeadButtonFailsTheSweepAndItsLiveTwinPasses) {
  DriveRunner::Result dead = Run("{\"sweep_buttons\":{\"screens\":[\"DeadPopup\"]}}");
  EXPECT_FALSE(dead.ok);
  EXPECT_EQ(dead.Line(), "drive: failed at step 1: 2 dead buttons: button sweep: 1 screens, 2 buttons, 2 dead");
  ASSERT_EQ(dead.readings.size(), 3u);
  // The fault's line names where it was logged.
  EXPECT_EQ(dead.readings[0].rfind("button sweep: dead: DeadPopup/OpenButton: unknown screen type: [UIManager] "
                                   "화면 타입을 찾을 수 없습니다: NoSuchPopup (at Show (at src/game/ui/core/ScreenTypeRegistry.cpp:",
                                   0),
            0u)
      << dead.readings[0];
  EXPECT_EQ(dead.readings[1], "button sweep: dead: DeadPopup/LabelButton: the tap changed nothing");
  EXPECT_EQ(dead.readings[2], "button sweep: 1 screens, 2 buttons, 2 dead");
  EXPECT_EQ(ui().IsOpened<sweep::DeadPopup>(), nullptr) << "the sweep leaves the screens as it found them";

  DriveRunner::Result live = Run("{\"sweep_buttons\":{\"screens\":[\"LivePopup\"]}}");
  EXPECT_TRUE(live.ok) << live.Line();
  EXPECT_EQ(live.readings, (std::vector<std::string>{"button sweep: 1 screens, 2 buttons, 0 dead"}));
  EXPECT_EQ(ui().IsOpened<sweep::LivePopup>(), nullptr);
  EXPECT_EQ(ui().IsOpened<sweep::HelpPopup>(), nullptr);
}

// With a folder, check_screens photographs each screen it checks, as checked, under the screen's
// name; a picture that cannot be written fails the step naming it. Without one it takes none.
TEST_F(DriveRunnerSweepTest, CheckScreensPhotographsEachCheckedScreenWhenGivenAFolder) {
  std::vector<std::string> written;
  bool writable = true;
  std::vector<std::string> onTop;  // the screen the UI manager shows on top at each picture
  auto previous = engine::FrameCapture::SetCapturer([&](const std::string& file, std::string& error) {
    const std::vector<game::UIBase*> open = ui().OpenScreensTopFirst();
    onTop.push_back(open.empty() ? "" : engine::ShortTypeName(typeid(*open.front())));
    if (!writable) {
      error = "no room";
      return false;
    }
    written.push_back(file);
    return true;
  });
  DriveRunner::Result plain = Run("{\"check_screens\":true}");
  EXPECT_TRUE(written.empty()) << "no folder, no pictures";

  DriveRunner::Result shot = Run("{\"check_screens\":true,\"screenshots\":\"shots\"}");
  EXPECT_EQ(shot.uiChecks, plain.uiChecks) << "the pictures change nothing of the check";
  EXPECT_EQ(static_cast<int32_t>(written.size()), shot.uiChecks);
  for (const char* name : {"DeadPopup", "LivePopup", "HelpPopup"}) {
    const std::string file = std::string("shots/") + name + ".png";
    const auto at = std::find(written.begin(), written.end(), file);
    ASSERT_NE(at, written.end()) << file;
    EXPECT_EQ(onTop[static_cast<size_t>(at - written.begin())], name) << "photographed while it was open";
  }
  EXPECT_EQ(ui().IsOpened<sweep::LivePopup>(), nullptr) << "each screen is closed after its picture";

  writable = false;
  DriveRunner::Result failed = Run("{\"check_screens\":true,\"screenshots\":\"shots\"}");
  EXPECT_EQ(failed.Line().rfind("drive: failed at step 1: screenshot ", 0), 0u) << failed.Line();
  EXPECT_NE(failed.Line().find(".png not written (no room)"), std::string::npos) << failed.Line();
  EXPECT_EQ(Run("{\"check_screens\":true,\"screenshots\":\"\"}").Line(),
            "drive: failed at step 1: screenshots needs a folder: {\"check_screens\":true,\"screenshots\":\"\"}");
  engine::FrameCapture::SetCapturer(previous);
}

// The faults a tap's log lines are judged by, and the lines that are none.
TEST(ButtonSweepFaults, TheLogFormsOfADeadButton) {
  using engine::LogLevel;
  struct Case {
    LogLevel level;
    const char* message;
    const char* kind;  // null: no fault
  } cases[] = {
      {LogLevel::Error, "[UIManager] 화면 타입을 찾을 수 없습니다: GemShopPopup", "unknown screen type"},
      {LogLevel::Warning, "missing asset: UI/Icons/Gem", "missing asset"},
      {LogLevel::Exception, "bad_optional_access", "exception"},
      {LogLevel::Error, "[GameResultUI] SkinManager를 찾을 수 없습니다.", "missing manager"},
      {LogLevel::Error, "[CurtaincallRewardListPopup] ProgressService를 찾을 수 없습니다.", "missing manager"},
      {LogLevel::Error, "[RankingDisplaySlot] 리모트 컨피그 매니저를 찾을 수 없습니다.", "missing manager"},
      {LogLevel::Error, "FreeRewardManager not found", "missing manager"},
      {LogLevel::Error, "SkinManager is null in HeroSkinUI.LoadHeroSkinsData", "missing manager"},
      {LogLevel::Log, "missing asset: only a note", nullptr},
      {LogLevel::Error, "통화 데이터를 찾을 수 없습니다: RareGachaKey", nullptr},
      {LogLevel::Warning, "[UIManager] 화면 타입을 찾을 수 없습니다 (a warning)", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> kind = game::ButtonSweep::FaultOf(c.level, c.message);
    if (c.kind == nullptr) {
      EXPECT_FALSE(kind.has_value()) << c.message;
    } else {
      EXPECT_EQ(kind.value_or("none"), c.kind) << c.message;
    }
  }
}

}  // namespace
