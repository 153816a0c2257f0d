#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/automation/DriveRunner.h"
#include "support/EngineFixture.h"

namespace {

using game::DriveRunner;
using Json = engine::json::Json;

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
  // Runs a script to its end on the manual clock; the wall clock is the frame count (1 s each).
  DriveRunner::Result Run(std::string_view script) {
    std::vector<Json> steps;
    DriveRunner::Result parsed;
    if (!DriveRunner::Parse(script, steps, parsed)) return parsed;
    auto wall = [] { return static_cast<double>(engine::Time::frameCount()); };
    engine::Task<DriveRunner::Result> run = DriveRunner::RunAsync(std::move(steps), wall);
    EXPECT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 2000));
    return run.IsCompleted() ? run.GetResult() : DriveRunner::Result{};
  }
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

}  // namespace
