// The settings panel: the stored settings read at opening and written only at closing (a stored
// switch of 2 reads as off), the sliders applied while dragged, the coupon button from level 3,
// the language labels, the tab switch, the configured web pages and the notice order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/settings/SettingsUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using game::ESettingsTab;
using game::SettingsUI;

std::string SettingsText(std::string_view key) { return game::LocalizationManager::GetLocalizedText(key); }

class SettingsPanelTest : public test_ui::UpgradeScreenTest {
 protected:
  // The stored settings live in a data folder of the test's own, never the user's.
  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    engine::Prefs::ResetDefault();
    // The panel saves the store at closing: start every test from an empty one.
    engine::Prefs::Default().DeleteAll();
    engine::Prefs::Default().Save();
    game::LobbyTemplates::RegisterAll();
    players = Own<game::PlayerDataManager>();
  }
  void TearDown() override {
    unsetenv(SettingsUI::TERMS_URL_ENV);
    engine::Prefs::Default().DeleteAll();
    engine::Prefs::Default().Save();
    engine::Prefs::ResetDefault();
    UpgradeScreenTest::TearDown();
  }
  SettingsUI* Open() {
    auto* panel = ui().Show<SettingsUI>();
    RunFrames(2);
    return panel;
  }
  void Close() {
    ui().Hide<SettingsUI>();
    RunFrames(3);
  }
  game::PlayerDataManager* players = nullptr;
};

TEST_F(SettingsPanelTest, StoredSettingsAreReadAtOpeningAndWrittenOnlyAtClosing) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(SettingsUI::VIBRATION_KEY, 2);
  SettingsUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->VibrationEnabled()) << "only exactly 1 is on";
  EXPECT_TRUE(panel->NotificationEnabled());
  EXPECT_FLOAT_EQ(panel->BgmVolume(), 0.8f);
  EXPECT_FLOAT_EQ(panel->_sfxSlider->value(), 0.8f);
  EXPECT_EQ(panel->_vibrationText->text(), SettingsText("vibration_setting_off"));
  EXPECT_FALSE(panel->_vibrationOnIcon->activeSelf());
  EXPECT_TRUE(panel->_vibrationOffIcon->activeSelf());

  // Dragging changes the working copy only; the store keeps its value until the panel closes.
  panel->_bgmSlider->SetValue(0.3f);
  panel->_notificationButton->onClick.Invoke();
  EXPECT_FLOAT_EQ(panel->BgmVolume(), 0.3f);
  EXPECT_EQ(panel->_notificationText->text(), SettingsText("notification_setting_off"));
  EXPECT_FLOAT_EQ(prefs.GetFloat(SettingsUI::BGM_VOLUME_KEY, -1.0f), -1.0f);
  Close();
  EXPECT_FLOAT_EQ(prefs.GetFloat(SettingsUI::BGM_VOLUME_KEY), 0.3f);
  EXPECT_EQ(prefs.GetInt(SettingsUI::VIBRATION_KEY), 0) << "written back as off";
  EXPECT_EQ(prefs.GetInt(SettingsUI::NOTIFICATION_KEY), 0);

  panel = Open();
  panel->_vibrationButton->onClick.Invoke();
  EXPECT_EQ(panel->_vibrationText->text(), SettingsText("vibration_setting_on"));
  Close();
  EXPECT_EQ(prefs.GetInt(SettingsUI::VIBRATION_KEY), 1);
}

TEST_F(SettingsPanelTest, TheCouponButtonShowsFromLevelThreeAndTheLanguageLabelFollowsTheLocale) {
  for (const auto& [level, shown] : std::vector<std::pair<int32_t, bool>>{{2, false}, {3, true}}) {
    players->SetCurrentLevel(level);
    SettingsUI* panel = Open();
    EXPECT_EQ(panel->_couponButton->gameObject()->activeSelf(), shown) << level;
    EXPECT_EQ(panel->_languageText->text(), SettingsUI::GetCurrentLanguageName());
    Close();
  }
  for (const auto& [code, label] : std::vector<std::pair<std::string, std::string>>{
           {"ko", "한국어"}, {"en", "English"}, {"ja", "日本語"}, {"zh-TW", "繁體中文"}, {"de-DE", "Deutsch"}, {"fr", "한국어"}})
    EXPECT_EQ(SettingsUI::LanguageNameOf(code), label) << code;
}

TEST_F(SettingsPanelTest, TabsShowTheirContentAndReselectingTheCurrentTabDoesNothing) {
  SettingsUI* panel = Open();
  EXPECT_EQ(panel->CurrentTab(), ESettingsTab::Settings);
  EXPECT_TRUE(panel->_settingsTab.content->activeSelf());
  EXPECT_FALSE(panel->_mailTab.content->activeSelf());
  panel->_bgmSlider->SetValue(0.4f);
  panel->_settingsTab.button->onClick.Invoke();
  EXPECT_FLOAT_EQ(panel->_bgmSlider->value(), 0.4f) << "no reload for the current tab";

  panel->_mailTab.button->onClick.Invoke();
  EXPECT_EQ(panel->CurrentTab(), ESettingsTab::Mail);
  EXPECT_FALSE(panel->_settingsTab.content->activeSelf());
  EXPECT_TRUE(panel->_mailTab.content->activeSelf());
  EXPECT_TRUE(panel->_mailEmptyText->gameObject()->activeSelf());
  EXPECT_EQ(panel->_titleText->text(), SettingsText("settings")) << "the title stays the panel's own";
  // The title covers all three tabs, so it names none of them: "Settings" over the Mail tab
  // read as the wrong page.
  for (const char* tab : {"settings_tab", "mail_tab", "notice_tab"})
    EXPECT_NE(panel->_titleText->text(), SettingsText(tab)) << tab;
  // Mend: the version stood as a bare "0.1.0"; it reads after its caption.
  const engine::Text* versionCaption = game::UITemplates::CaptionOf(panel->_versionText.Get());
  ASSERT_NE(versionCaption, nullptr);
  EXPECT_EQ(versionCaption->text(), SettingsText("settings_version_caption"));
  EXPECT_FALSE(panel->_receiveAllButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->_mailTab.label->color(), engine::Color::White());
  EXPECT_EQ(panel->_settingsTab.label->color(), panel->_dimmedColor);
  EXPECT_EQ(panel->_noticeTab.button->GetComponent<engine::Image>()->color(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));

  // Without a server the notice tab shows its empty text and loads nothing.
  panel->_noticeTab.button->onClick.Invoke();
  RunFrames(2);
  EXPECT_TRUE(panel->_noticeTab.content->activeSelf());
  EXPECT_TRUE(panel->NoticeList().empty());
  Close();
}

// Mend: the notice tab's dot stood on the corner of the tab's face, which an unselected tab does
// not show, so it floated at the panel's edge a hand's width from "Notices". It stands just past
// the label's last letter, on the letters' line.
TEST_F(SettingsPanelTest, TheNoticeTabsDotStandsJustPastItsLabel) {
  SettingsUI* panel = Open();
  auto* badge = panel->_noticeTab.button->gameObject()->GetComponentInChildren<game::RedDotComponent>(true);
  ASSERT_NE(badge, nullptr);
  engine::GameObject* dot = badge->RedDotInstance();
  ASSERT_NE(dot, nullptr);
  const engine::Text* label = panel->_noticeTab.label.Get();
  ASSERT_NE(label, nullptr);
  const engine::Rect words = label->GetComponent<engine::RectTransform>()->WorldRect();
  const float lastLetter = words.x + words.width / 2.0f + label->PreferredWidth() / 2.0f;
  const engine::Rect mark = dot->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_GE(mark.xMin(), lastLetter) << "clear of the label";
  EXPECT_LE(mark.xMin() - lastLetter, 2.0f * SettingsUI::NOTICE_RED_DOT_GAP) << "beside the label, not at the tab's corner";
  const float middle = words.y + words.height / 2.0f;
  EXPECT_LE(mark.yMin(), middle + label->fontSize() / 2.0f);
  EXPECT_GE(mark.yMax(), middle - label->fontSize() / 2.0f) << "on the letters' line";
  Close();
}

// Each volume slider wears a knob that stands at its fill's end, at the stored volume, and follows
// the value: what tells a player the bar is a slider and where it is set.
TEST_F(SettingsPanelTest, EachVolumeSliderWearsAKnobAtItsValue) {
  engine::Prefs::Default().SetFloat("BGMVolume", 0.25f);
  SettingsUI* panel = Open();
  ASSERT_NE(panel->_bgmSlider.Get(), nullptr);
  EXPECT_NEAR(panel->_bgmSlider->value(), 0.25f, 0.001f) << "the music slider stands at the stored volume";
  for (engine::Slider* slider : {panel->_bgmSlider.Get(), panel->_sfxSlider.Get()}) {
    ASSERT_NE(slider, nullptr);
    engine::RectTransform* knob = slider->handleRect();
    ASSERT_NE(knob, nullptr) << "the slider has a knob";
    EXPECT_TRUE(knob->gameObject()->activeInHierarchy());
    const auto knobAt = [&] {
      const engine::Rect track = slider->GetComponent<engine::RectTransform>()->WorldRect();
      return (knob->WorldRect().CenterX() - track.xMin()) / track.width;
    };
    EXPECT_NEAR(knobAt(), slider->value(), 0.01f) << "at the stored volume";
    slider->SetValue(0.6f);
    EXPECT_NEAR(knobAt(), 0.6f, 0.01f) << "follows the value";
  }
  Close();
}

TEST_F(SettingsPanelTest, WebPagesOpenOnlyAtConfiguredHttpsAddresses) {
  SettingsUI* panel = Open();
  const size_t before = engine::Application::OpenedURLs().size();
  panel->_termsButton->onClick.Invoke();
  ASSERT_EQ(engine::Application::OpenedURLs().size(), before + 1);
  EXPECT_EQ(engine::Application::OpenedURLs().back(), SettingsUI::DEFAULT_TERMS_URL);

  setenv(SettingsUI::TERMS_URL_ENV, "https://terms.vordan.test/tos", 1);
  panel->_termsButton->onClick.Invoke();
  EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://terms.vordan.test/tos");

  for (const char* refused : {"http://terms.vordan.test/tos", "javascript:alert(1)", "file:///etc/passwd"}) {
    setenv(SettingsUI::TERMS_URL_ENV, refused, 1);
    const size_t count = engine::Application::OpenedURLs().size();
    panel->_termsButton->onClick.Invoke();
    EXPECT_EQ(engine::Application::OpenedURLs().size(), count) << refused;
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SettingsUI] 웹 URL 열기 실패: "));
  Close();
}

TEST_F(SettingsPanelTest, NoticesAreNewestFirstAndAnUndatedNoticeGoesLast) {
  auto notice = [](const char* title, const char* at) {
    game::NoticeData data;
    data.title = title;
    data.createdAt = at;
    return data;
  };
  std::vector<game::NoticeData> notices{notice("old", "2026-01-01T00:00:00Z"), notice("bad", "yesterday"),
                                        notice("new", "2026-03-01T00:00:00Z"), notice("mid", "2026-02-01T00:00:00Z")};
  SettingsUI::SortNotices(notices);
  std::vector<std::string> order;
  for (const auto& n : notices) order.push_back(n.title);
  EXPECT_EQ(order, (std::vector<std::string>{"new", "mid", "old", "bad"}));
}

}  // namespace

// The vibration and notification rows read as labelled rows, as the volume and language rows do:
// each switch's words start in the left column, where the language caption starts, before the
// language button's edge, and the switch's marks stand at the row's right end, clear of them.
TEST_F(SettingsPanelTest, EachSwitchsWordsStandInTheCaptionColumn) {
  SettingsUI* panel = Open();
  ASSERT_NE(panel->_languageCaptionText.Get(), nullptr);
  ASSERT_NE(panel->_languageButton.Get(), nullptr);
  const engine::Text* caption = panel->_languageCaptionText.Get();
  const engine::Rect captionBox = caption->GetComponent<engine::RectTransform>()->WorldRect();
  const float scale = captionBox.width / caption->GetComponent<engine::RectTransform>()->sizeDelta().x;
  const float captionStart = captionBox.CenterX() - caption->PreferredWidth() * scale / 2.0f;
  const float buttonStart = panel->_languageButton->GetComponent<engine::RectTransform>()->WorldRect().xMin();
  struct Row {
    const char* name;
    engine::Text* words;
    engine::GameObject* on;
  };
  for (const Row& row : {Row{"vibration", panel->_vibrationText.Get(), panel->_vibrationOnIcon.Get()},
                         Row{"notification", panel->_notificationText.Get(), panel->_notificationOnIcon.Get()}}) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.words, nullptr);
    ASSERT_NE(row.on, nullptr);
    const engine::Rect box = row.words->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_EQ(row.words->alignment(), engine::TextAlignment::Left) << "the words start at the row's left";
    EXPECT_LT(box.xMin(), buttonStart) << "the words start left of the language button, in the caption column";
    EXPECT_NEAR(box.xMin(), captionStart, 40.0f * scale) << "where the language caption starts";
    EXPECT_GE(row.on->GetComponent<engine::RectTransform>()->WorldRect().xMin(), box.xMin() + row.words->PreferredWidth() * scale)
        << "the switch's mark clear of the words";
  }
  Close();
}
