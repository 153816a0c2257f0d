// In the Korean game the drive's UI check lists the labels still in English (a Latin word the
// Korean texts do not hold) apart from its faults: a report that does not fail the run. The
// English game lists none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/automation/DriveRunner.h"
#include "game/core/localization/LocalizationFixture.h"

namespace game {
namespace {

class EnglishLeftTest : public LocalizationFixture {
 protected:
  void Label(const std::string& name, const std::string& text) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({900.0f, 100.0f});
    rect->SetAnchoredPosition({0.0f, 300.0f - 150.0f * static_cast<float>(canvas->transform()->childCount())});
    auto* label = go->AddComponent<engine::Text>();
    label->SetFontSize(40.0f);
    label->SetText(text);
  }
  DriveRunner::Result CheckUi() {
    std::vector<engine::json::Json> steps;
    DriveRunner::Result parsed;
    EXPECT_TRUE(DriveRunner::Parse("{\"check_ui\":true}", steps, parsed));
    auto wall = [] { return static_cast<double>(engine::Time::frameCount()); };
    engine::Task<DriveRunner::Result> run = DriveRunner::RunAsync(std::move(steps), wall);
    EXPECT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 2000));
    return run.IsCompleted() ? run.GetResult() : DriveRunner::Result{};
  }
  void SetUp() override {
    LocalizationFixture::SetUp();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  }
  engine::GameObject* canvas = nullptr;
};

TEST_F(EnglishLeftTest, KoreanLabelsHoldingForeignEnglishAreListedWithoutFailingTheRun) {
  SelectLocale("ko");
  // A Korean text of the table that holds a brand word makes that word the language's own.
  AddText("ko", "test_vip_benefit", "VIP \xED\x98\x9C\xED\x83\x9D");  // "VIP 혜택"
  Label("Benefit", "VIP \xED\x98\x9C\xED\x83\x9D 3");
  Label("Stage", "\xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80 12-5");  // "스테이지 12-5": figures pass
  Label("Claim", "Claim All x2");

  const DriveRunner::Result result = CheckUi();
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_EQ(result.uiFindings, 0);
  EXPECT_EQ(result.readings, (std::vector<std::string>{
                                 "english left: \"Canvas/Claim\": \"Claim All x2\" holds Claim, All, Latin words the "
                                 "language \"ko\" does not use"}));
  EXPECT_EQ(result.EnglishLine(), "english left: 1 labels over 1 screens");
}

TEST_F(EnglishLeftTest, TheEnglishGameListsNothing) {
  SelectLocale("en");
  Label("Claim", "Claim All");
  const DriveRunner::Result result = CheckUi();
  EXPECT_TRUE(result.ok) << result.Line();
  EXPECT_TRUE(result.readings.empty());
  EXPECT_EQ(result.EnglishLine(), "");
}

}  // namespace
}  // namespace game
