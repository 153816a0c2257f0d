// The language choice (the five buttons, the stored code, the lobby reload), the splash fade that
// waits for the settled language, and the maintenance notice popup.

#include <gtest/gtest.h>

#include <string>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/widgets/language/LanguageSelectionPopupUI.h"
#include "game/ui/widgets/language/SplashLocalizationComponent.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"

namespace {

using game::EDungeonScheduleState;
using game::LanguageChangeConfirmPopupUI;
using game::LanguageSelectionPopupUI;
using game::MaintenanceNoticePopup;

class CommonPopupsTest : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    game::CommonPopupTemplates::RegisterAll();
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    auto& service = engine::LocalizationService::Default();
    if (!service.IsInitialized()) service.Initialize();
    _previousLocale = service.SelectedLocale() != nullptr ? service.SelectedLocale()->code : "en";
    service.SetSelectedLocale("en");
  }
  void TearDown() override {
    engine::LocalizationService::Default().SetSelectedLocale(_previousLocale);
    game::LocalizationManager::IsLocaleFinalized = false;
    PeerAccountTest::TearDown();
  }
  std::string LastToast() {
    RunFrames(2);
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  std::string _previousLocale;
};

TEST_F(CommonPopupsTest, TheSplashWaitsForTheSettledLanguageThenFadesIn) {
  game::LocalizationManager::IsLocaleFinalized = false;
  engine::GameObject* splash = engine::GameObject::Create("Splash");
  auto* group = splash->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  auto* fade = splash->AddComponent<game::SplashLocalizationComponent>();
  fade->_splashCanvasGroup = group;
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the language is not settled yet";
  game::LocalizationManager::IsLocaleFinalized = true;
  RunFor(0.25f);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  engine::Object::DestroyImmediate(splash);
}

TEST_F(CommonPopupsTest, TheMaintenanceNoticeShowsItsStatesRowAndClosesItselfForAnyOther) {
  struct Case {
    EDungeonScheduleState state;
    const char* title;
    const char* message;
  };
  const Case cases[] = {{EDungeonScheduleState::RankingAggregating, "maintenance_notice_title", "maintenance_notice_desc"},
                        {EDungeonScheduleState::Maintenance, "maintenance_title", "maintenance_message"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (int opening = 0; opening < 2; ++opening) {
      auto* popup = ui().Show<MaintenanceNoticePopup>({c.state});
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->_titleText->text(), game::LocalizationManager::GetLocalizedText(c.title));
      EXPECT_EQ(popup->_contentText->text(), game::LocalizationManager::GetLocalizedText(c.message));
      EXPECT_EQ(popup->_confirmButton->onClick.Count(), 1u) << "one listener however often it opens";
      (opening == 0 ? popup->_confirmButton : popup->_closeButton)->Click();
      RunFrames(2);
      EXPECT_EQ(ui().IsOpened<MaintenanceNoticePopup>(), nullptr);
    }
  }
  for (const game::UIParams& other : {game::UIParams{EDungeonScheduleState::Playable}, game::UIParams{}}) {
    ui().Show<MaintenanceNoticePopup>(other);
    RunFrames(3);
    EXPECT_EQ(ui().IsOpened<MaintenanceNoticePopup>(), nullptr) << "never left without a working button";
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MaintenanceNoticePopup] 점검/집계 중 아님: Playable"));
}

}  // namespace
