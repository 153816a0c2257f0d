// The language choice (the five buttons, the stored code, the lobby reload), the splash fade that
// waits for the settled language, and the maintenance notice popup.

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <string>

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/core/UIAnimation.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/modes/EDungeonScheduleState.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/widgets/language/LanguageSelectionPopupUI.h"
#include "game/ui/widgets/language/SplashLocalizationComponent.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"
#include "game/ui/widgets/mail/MailDetailPopupUI.h"
#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"

namespace {

using game::EDungeonScheduleState;
using game::LanguageChangeConfirmPopupUI;
using game::LanguageSelectionPopupUI;
using game::MaintenanceNoticePopup;

// The scene service with the lobby load replaced by a counter that also reads the stored code
// at the moment of the reload.
class LobbyReloadCounter final : public game::SceneManager {
 public:
  // The stored code is read before the counter goes up, so a count of one means the code was
  // captured too. The task returned is already complete, and a caller that awaits it goes straight
  // on.
  engine::Task<> LoadLobbySceneAsync() override {
    storedWhenReloaded = engine::Prefs::Default().GetString(game::LocalizationManager::SELECTED_LOCALE_KEY);
    ++reloads;
    return engine::CompletedTask();
  }
  int32_t reloads = 0;
  std::string storedWhenReloaded;
};

// The selected locale and the stored code belong to the whole process, not to a test. The fixture
// remembers both, starts each test in English and puts them back afterwards, so that one test's
// language does not reach the next.
class CommonPopupsTest : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    game::CommonPopupTemplates::RegisterAll();
    locator.Put<game::ToastManager>(game::FindRootManager<game::ToastManager>());
    auto& service = engine::LocalizationService::Default();
    // The service is shared between tests, so it is initialised only when no earlier test has done
    // it.
    if (!service.IsInitialized()) service.Initialize();
    // With no locale selected there is no code to read, so "en" is remembered and selected again
    // at the end.
    _previousLocale = service.SelectedLocale() != nullptr ? service.SelectedLocale()->code : "en";
    // Whether the key existed is kept apart from its value. TearDown can then delete a key that
    // was not there before, instead of leaving an empty one behind.
    _hadStoredLocale = engine::Prefs::Default().HasKey(game::LocalizationManager::SELECTED_LOCALE_KEY);
    _storedLocale = engine::Prefs::Default().GetString(game::LocalizationManager::SELECTED_LOCALE_KEY);
    service.SetSelectedLocale("en");
  }
  void TearDown() override {
    engine::LocalizationService::Default().SetSelectedLocale(_previousLocale);
    if (_hadStoredLocale)
      engine::Prefs::Default().SetString(game::LocalizationManager::SELECTED_LOCALE_KEY, _storedLocale);
    else
      engine::Prefs::Default().DeleteKey(game::LocalizationManager::SELECTED_LOCALE_KEY);
    // This flag is static and the splash test sets it to true, so it is cleared here for whatever
    // runs next.
    game::LocalizationManager::IsLocaleFinalized = false;
    PeerAccountTest::TearDown();
  }
  // Gives a queued toast two frames to appear and then returns its text. A missing manager, toast
  // or text all give the empty string, so callers can compare without checking for null.
  std::string LastToast() {
    RunFrames(2);
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText ? view->messageText->text() : "";
  }
  std::string _previousLocale;
  bool _hadStoredLocale = false;
  std::string _storedLocale;
  // Outlives the locator's entry when a test stops early.
  std::shared_ptr<LobbyReloadCounter> _scenes;
};

TEST_F(CommonPopupsTest, TheCurrentLanguageCannotBeTappedAndAConfirmedOneIsStoredBeforeTheReload) {
  engine::Prefs& prefs = engine::Prefs::Default();
  _scenes = std::make_shared<LobbyReloadCounter>();
  LobbyReloadCounter* reload = _scenes.get();
  // The counter takes the scene service's place before the popup opens, so the confirmed change
  // reaches it and no real lobby is loaded.
  locator.Put<game::SceneManager>(reload);

  LanguageSelectionPopupUI* popup = ui().Show<LanguageSelectionPopupUI>();
  ASSERT_NE(popup, nullptr);
  // Lets the opening animation finish before the buttons are read and tapped.
  RunFor(0.4f);
  EXPECT_EQ(popup->_koreanText->text(), "한국어");
  EXPECT_EQ(popup->_englishText->text(), "English");
  EXPECT_EQ(popup->_japaneseText->text(), "日本語");
  EXPECT_EQ(popup->_chineseText->text(), "繁體中文");
  EXPECT_EQ(popup->_germanText->text(), "Deutsch");
  EXPECT_FALSE(popup->_englishButton->interactable()) << "the current language";
  // The current language is marked twice: its button takes no taps and its "unselected" look is
  // switched off. The other four buttons stay tappable.
  EXPECT_FALSE(popup->_unSelectedEnglishButton->activeSelf());
  for (engine::Button* other : {popup->_koreanButton.Get(), popup->_japaneseButton.Get(), popup->_chineseButton.Get(),
                                popup->_germanButton.Get()})
    EXPECT_TRUE(other->interactable());
  EXPECT_TRUE(popup->_unSelectedKoreanButton->activeSelf());
  EXPECT_EQ(LanguageSelectionPopupUI::GetLanguageName("fr"), "Unknown");

  // Japanese has no locale in this build: the change fails and nothing is stored or reloaded.
  prefs.SetString(game::LocalizationManager::SELECTED_LOCALE_KEY, "en");
  popup->_japaneseButton->Click();
  auto* confirm = dynamic_cast<LanguageChangeConfirmPopupUI*>(ui().IsOpened<LanguageChangeConfirmPopupUI>());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_languageText->text(), "日本語");
  confirm->_confirmButton->Click();
  RunFrames(3);
  EXPECT_EQ(LastToast(), LanguageSelectionPopupUI::CHANGE_FAILED_TOAST);
  EXPECT_EQ(prefs.GetString(game::LocalizationManager::SELECTED_LOCALE_KEY), "en");
  EXPECT_EQ(reload->reloads, 0);

  // Korean: selected and stored at once, then the popups close and the lobby reloads once.
  popup->_koreanButton->Click();
  confirm = dynamic_cast<LanguageChangeConfirmPopupUI*>(ui().IsOpened<LanguageChangeConfirmPopupUI>());
  ASSERT_NE(confirm, nullptr);
  confirm->_confirmButton->Click();
  // One frame is enough for the locale and the stored code to change, but not for the reload. The
  // order is select, store, close the popups, then reload, and the checks before and after the 0.6
  // seconds pin it down.
  RunFrame();
  EXPECT_EQ(prefs.GetString(game::LocalizationManager::SELECTED_LOCALE_KEY), "ko");
  EXPECT_EQ(engine::LocalizationService::Default().SelectedLocale()->code, "ko");
  EXPECT_EQ(reload->reloads, 0) << "the reload waits for the popups to close";
  RunFor(0.6f);
  EXPECT_EQ(reload->reloads, 1);
  EXPECT_EQ(reload->storedWhenReloaded, "ko") << "the code is stored before the reload";
  EXPECT_EQ(ui().IsOpened<LanguageSelectionPopupUI>(), nullptr);
}

TEST_F(CommonPopupsTest, TheLanguagePopupOpensAndClosesWhileTheGameIsPaused) {
  // At time scale zero, scaled time stands still, so the popup's animations must run on unscaled
  // time. Otherwise the alpha would never reach 1 and the close would never finish.
  clock().SetTimeScale(0.0f);
  LanguageSelectionPopupUI* popup = ui().Show<LanguageSelectionPopupUI>();
  ASSERT_NE(popup, nullptr);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(popup->_popupCanvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(popup->_popupCanvasGroup->interactable()) << "the panel takes taps once it has opened";
  popup->_closeButton->Click();
  RunFor(0.3f);
  EXPECT_EQ(ui().IsOpened<LanguageSelectionPopupUI>(), nullptr);
  clock().SetTimeScale(1.0f);
}

// The confirmation's panel pops in before the popup counts as opened and fades away before the
// popup goes, with the effects its template lists.
TEST_F(CommonPopupsTest, TheLanguageConfirmationPopsInAndFadesOutWithItsTemplatesEffects) {
  bool confirmed = false;
  // The popup takes two parameters in this order: the language name it displays and the callback
  // its confirm button runs.
  auto* confirm = ui().Show<LanguageChangeConfirmPopupUI>(
      {std::string("한국어"), std::function<void()>([&confirmed] { confirmed = true; })});
  ASSERT_NE(confirm, nullptr);
  // The cast goes by way of UIBase, so it asks for the object's run-time type.
  ASSERT_NE(dynamic_cast<game::UIAnimation*>(static_cast<game::UIBase*>(confirm)), nullptr);
  engine::Transform* panel = confirm->transform()->Find("PopupContainer");
  ASSERT_NE(panel, nullptr);
  auto* group = panel->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Read before any time has passed, so this is the animation's starting scale. After 0.1 seconds
  // it has grown, and after 0.3 in all it has reached full size.
  EXPECT_NEAR(panel->localScale().x, 0.85f, 1e-4f) << "the pop starts smaller";
  RunFor(0.1f);
  EXPECT_GT(panel->localScale().x, 0.85f);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
  EXPECT_EQ(confirm->_languageText->text(), "한국어");

  // The handle is taken before the tap because the popup may be destroyed once it has faded. From
  // here on the popup pointer is used only for the tap itself, and the last check accepts a root
  // that is either gone or inactive.
  engine::Ref<engine::GameObject> root(confirm->gameObject());
  confirm->_confirmButton->Click();
  // The callback runs with the tap and does not wait for the fade.
  EXPECT_TRUE(confirmed);
  // The fade is caught half-way at 0.08 seconds, with an alpha strictly between 0 and 1. By 0.28
  // seconds the popup has to be gone.
  RunFor(0.08f);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->activeInHierarchy()) << "the panel fades before the popup goes";
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  RunFor(0.2f);
  EXPECT_FALSE(root && root->activeInHierarchy());
}

TEST_F(CommonPopupsTest, TheSplashWaitsForTheSettledLanguageThenFadesIn) {
  game::LocalizationManager::IsLocaleFinalized = false;
  engine::GameObject* splash = engine::GameObject::Create("Splash");
  auto* group = splash->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  auto* fade = splash->AddComponent<game::SplashLocalizationComponent>();
  // The component gets its group by hand before the first frame runs.
  fade->_splashCanvasGroup = group;
  // One second is longer than the 0.65 seconds the fade is later given in all, so a fade that
  // ignored the flag would already be visible here.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the language is not settled yet";
  game::LocalizationManager::IsLocaleFinalized = true;
  // The fade starts only after the flag turns true: 0.25 seconds later it is part of the way, and
  // after another 0.4 it has finished.
  RunFor(0.25f);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  RunFor(0.4f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // The object is made by this test, so it is removed here, at once and not at the end of a frame.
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
    // Each state is opened twice, closed the first time with the confirm button and the second
    // time with the close button. The second opening also shows whether listeners pile up.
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
  // One opening carries a state that calls for no notice and the other carries none. The popup
  // closes itself in both cases, but only the first logs an error, with the state's name at the
  // end of the line.
  for (const game::UIParams& other : {game::UIParams{EDungeonScheduleState::Playable}, game::UIParams{}}) {
    ui().Show<MaintenanceNoticePopup>(other);
    RunFrames(3);
    EXPECT_EQ(ui().IsOpened<MaintenanceNoticePopup>(), nullptr) << "never left without a working button";
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[MaintenanceNoticePopup] 점검/집계 중 아님: Playable"));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[MaintenanceNoticePopup] 점검/집계 중 아님: none"))
      << "an opening without a state logs nothing";
}

// A message longer than the usual box grows the message rectangle and the panel on the frame the
// notice opens, at its letters' own size; the background covers the grown panel.
TEST_F(CommonPopupsTest, ALongMaintenanceMessageGrowsThePanelAsItOpens) {
  using LM = game::LocalizationManager;
  const std::string locale = LM::SelectedLocaleCode();
  // The usual text is read before anything is overlaid, because it is needed at the end to put the
  // table right for later tests.
  const std::string usual = LM::GetLocalizedText("maintenance_message");
  // Wraps the text as locale, then key, then value, and loads it the way server texts are loaded,
  // so later look-ups of this key return it.
  auto overlay = [&](const std::string& text) {
    engine::json::Json table = engine::json::Json::object();
    table[locale]["maintenance_message"] = text;
    LM::LoadServerLocalizationData(table.dump(), locale);
  };
  auto* popup = ui().Show<MaintenanceNoticePopup>({EDungeonScheduleState::Maintenance});
  ASSERT_NE(popup, nullptr);
  // The panel's height with the usual message is the base that the growth is measured from.
  const float usualHeight = popup->_mainPanelRect->sizeDelta().y;
  popup->_closeButton->Click();
  RunFrames(2);

  std::string longText;
  // Fourteen copies of a 61-character sentence make 854 characters.
  for (int i = 0; i < 14; ++i) longText += "The servers are being looked after and will be back shortly. ";
  overlay(longText);
  popup = ui().Show<MaintenanceNoticePopup>({EDungeonScheduleState::Maintenance});
  ASSERT_NE(popup, nullptr);
  // Measured straight after Show with no frame run in between, so growth that came a frame late
  // would fail the checks.
  const float grown = popup->_mainPanelRect->sizeDelta().y;
  const float content = popup->_contentRect->sizeDelta().y;
  EXPECT_GT(content, 360.0f);
  // The panel grows by exactly what the message gains over its usual 360: a message 500 high would
  // make the panel 140 higher.
  EXPECT_NEAR(grown - usualHeight, content - 360.0f, 1.0f);
  EXPECT_FLOAT_EQ(popup->_contentText->fontSize(), 38.0f) << "the letters keep their size";
  // The rectangle must hold the whole wrapped text; the half unit only allows for rounding.
  EXPECT_GE(content, popup->_contentText->PreferredHeight() - 0.5f);
  EXPECT_FLOAT_EQ(popup->_imageBGRect->rect().height, grown);
  overlay(usual);
  popup->_closeButton->Click();
  RunFrames(2);
}

// The mail popup opened before any mail is set up (or for one without rewards) labels its button
// with the word that closes it; a tap on it closes the popup.
TEST_F(CommonPopupsTest, TheMailPopupWithoutAMailLabelsItsButtonConfirmAndClosesOnIt) {
  // Shown without parameters and with no mail set afterwards, so the label must come from the
  // popup's own opening.
  auto* popup = ui().Show<game::MailDetailPopupUI>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_receiveButtonText.Get(), nullptr);
  EXPECT_EQ(popup->_receiveButtonText->text(),
            game::LocalizationManager::GetLocalizedText(game::MailDetailPopupUI::LOCALIZATION_TABLE, "confirm"));
  // Guards the comparison above, which would also hold if both the label and the look-up were
  // empty.
  EXPECT_FALSE(popup->_receiveButtonText->text().empty());
  EXPECT_TRUE(popup->_receiveButton->interactable());
  popup->_receiveButton->Click();
  RunFrames(2);
  EXPECT_EQ(ui().IsOpened<game::MailDetailPopupUI>(), nullptr);
}

}  // namespace
