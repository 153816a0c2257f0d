// The event screens' built-in captions come from the localisation tables: in the Korean game no
// label of their layouts reads as an English word.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "EventsFixture.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"
#include "game/events/garanbee/ui/GaranbeeTemplates.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/zergling/ui/ZerglingEventPanel.h"
#include "game/events/zergling/ui/ZerglingTemplates.h"
#include "game/ui/core/UITemplates.h"

namespace {

// The first run of three or more Latin letters in `text`, or "" when there is none.
std::string EnglishWord(std::string_view text) {
  size_t run = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    if (letter) {
      ++run;
      continue;
    }
    if (run >= 3) return std::string(text.substr(i - run, run));
    run = 0;
  }
  return {};
}

class EventCaptionsTest : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    game::GaranbeeTemplates::RegisterAll();
    game::ZerglingTemplates::RegisterAll();
    game::CurtainCallTemplates::RegisterAll();
    game::InfinityCraftTemplates::RegisterAll();
    game::BurgerPyramidTemplates::RegisterAll();
    game::LocalizationManager::EnsureLocalizationInitializedAsync().GetResult();
    const auto* selected = engine::LocalizationService::Default().SelectedLocale();
    _previous = selected != nullptr ? selected->code : "en";
    ASSERT_TRUE(engine::LocalizationService::Default().SetSelectedLocale("ko"));
  }
  void TearDown() override {
    engine::LocalizationService::Default().SetSelectedLocale(_previous);
    EventsTest::TearDown();
  }

 private:
  std::string _previous;
};

TEST_F(EventCaptionsTest, NoEventLayoutShowsAnEnglishCaptionInTheKoreanGame) {
  const std::string layouts[] = {
      game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS),
      game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS),
      game::EventKindTable::PanelTemplatePath("CurtainCallEventPanel"),
      game::UITemplates::ScreenPath<game::CurtaincallShopUI>(),
      game::UITemplates::ScreenPath<game::InfinityCraftEventUI>(),
      game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"),
  };
  for (const std::string& path : layouts) {
    SCOPED_TRACE(path);
    engine::GameObject* root = engine::Object::Instantiate(path);
    ASSERT_NE(root, nullptr);
    for (const engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
      const std::string word = EnglishWord(label->text());
      EXPECT_TRUE(word.empty()) << label->gameObject()->name() << " reads \"" << label->text() << "\"";
    }
    engine::Object::DestroyImmediate(root);
  }
}

}  // namespace
