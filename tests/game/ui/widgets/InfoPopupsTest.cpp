// The description and rule popups and the count-change animation of number texts.

#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"
#include "game/ui/widgets/popups/DescriptionPopup.h"
#include "game/ui/widgets/popups/RulePanelPopup.h"
#include "game/ui/widgets/TextChangeExtensions.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::TextChangeExtensions;

// Opens the description popup and the two rule popups through the UI manager, closes them through
// their buttons, and runs the count animation on bare number texts. Values given to Show reach a
// popup by position, and the tests run a few frames after opening or closing before they read the
// result. The description popup is tested both with parts wired by hand and from its registered
// layout. The animation tests step the frames themselves and also look into the shared table of
// running sequences, which is keyed by the text's instance ID.
class InfoPopupsTest : public test_ui::ManagersTest {
 protected:
  // The click sound goes to this test's broker, not one cached by an earlier test.
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    ManagersTest::SetUp();
  }
  // Undoes SetUp in reverse: the managers go down first, then the audio cache is reset, so a
  // broker cached during this test does not reach the next one.
  void TearDown() override {
    ManagersTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  template <class T>
  static T* Child(engine::GameObject& parent, const char* name) {
    return engine::CreateUIObject(name, parent.transform())->AddComponent<T>();
  }
  // Compares channel by channel within 0.0001, since a colour blended back need not be bit-equal
  // to the one it started from.
  static void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
  }
  // The text starts at "10" in a colour the caller knows, which is the colour the animation has to
  // give back when its flash ends.
  engine::Text* MakeNumber(engine::Color color) {
    auto* text = engine::CreateUIObject("Power")->AddComponent<engine::Text>();
    text->SetColor(color);
    text->SetText("10");
    return text;
  }
};

TEST_F(InfoPopupsTest, DescriptionPopupAppliesItsTextsAndKeepsOneCloseHandlerPerButton) {
  // The parts are made here instead of by a layout, so the popup has to work with just the members
  // set in this callback.
  RegisterScreen<game::DescriptionPopup>([](game::DescriptionPopup& popup) {
    engine::GameObject& root = *popup.gameObject();
    popup.uiOptions.isDestroyOnHide = false;  // kept for the next opening
    popup._titleText = Child<engine::Text>(root, "Title");
    popup._contentText = Child<engine::Text>(root, "Content");
    popup._closeButton = Child<engine::Button>(root, "Close");
    popup._backgroundButton = Child<engine::Button>(root, "Background");
    popup._contentRect = engine::CreateUIObject("ContentRect", root.transform())->GetComponent<engine::RectTransform>();
  });
  auto* popup = ui().Show<game::DescriptionPopup>({std::string("Title A"), std::string("Body A")});
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->uiPosition, game::eUIPosition::Popup);
  EXPECT_EQ(popup->_titleText->text(), "Title A");
  EXPECT_EQ(popup->_contentText->text(), "Body A");

  // Handlers are added on opening and removed on closing. If closing left one behind, the count
  // after reopening would climb to 2 and one tap would run the close twice.
  for (int round = 0; round < 3; ++round) {
    popup->_closeButton->onClick.Invoke();
    RunFrames(3);
    ASSERT_EQ(ui().IsOpened<game::DescriptionPopup>(), nullptr) << "round " << round;
    EXPECT_EQ(popup->_closeButton->onClick.Count(), 0u) << "no handler while closed";
    // The same pointer comes back because the popup is not destroyed on hide. Passing one value
    // replaces the title and leaves the body from the first opening in place.
    ASSERT_EQ(ui().Show<game::DescriptionPopup>({std::string("Title B")}), popup);
    RunFrames(2);
    EXPECT_EQ(popup->_closeButton->onClick.Count(), 1u);
    EXPECT_EQ(popup->_backgroundButton->onClick.Count(), 1u);
  }
  EXPECT_EQ(popup->_titleText->text(), "Title B");
  EXPECT_EQ(popup->_contentText->text(), "Body A") << "one text leaves the body as it was";
  // Three rounds, three closings through the close button; the closing through the background
  // comes after this check.
  EXPECT_EQ(popupClosedNotices, 3);

  popup->_backgroundButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::DescriptionPopup>(), nullptr) << "the background closes it too";
}

TEST_F(InfoPopupsTest, RulePopupsFromTheirLayoutsFillTheTextsGivenAndCloseFromEitherButton) {
  game::CommonPopupTemplates::RegisterAll();
  // The values fill dungeon title, dungeon description, rule title and rule description in that
  // order. The 5 still takes up the second place, so "Battle" lands in the rule title and not in
  // the description before it.
  auto* rules = ui().Show<game::RulePanelPopup>({std::string("Standard"), 5, std::string("Battle")});
  ASSERT_NE(rules, nullptr);
  RunFrames(2);
  EXPECT_EQ(rules->uiPosition, game::eUIPosition::Popup);
  ASSERT_TRUE(rules->_dungeonTitleText && rules->_dungeonDescriptionText && rules->_ruleTitleText &&
              rules->_ruleDescriptionText)
      << "the layout sets all four texts";
  EXPECT_EQ(rules->_dungeonTitleText->text(), "Standard");
  EXPECT_EQ(rules->_dungeonDescriptionText->text(), "") << "a value that is not a text leaves the layout's";
  EXPECT_EQ(rules->_ruleTitleText->text(), "Battle");
  EXPECT_EQ(rules->_ruleDescriptionText->text(), "") << "fewer values end the filling";
  for (const char* button : {"CloseButton", "BackgroundButton"}) {
    SCOPED_TRACE(button);
    // The member names do not tell which button is which: _closeButton2 is the one on the object
    // named "BackgroundButton".
    engine::Button* close = std::string(button) == "CloseButton" ? rules->_closeButton.Get() : rules->_closeButton2.Get();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->gameObject()->name(), button);
    close->onClick.Invoke();
    RunFrames(3);
    EXPECT_EQ(ui().IsOpened<game::RulePanelPopup>(), nullptr);
    // The pointer is taken again from Show, so the next round does not rely on the closed instance
    // having survived. Four texts this time fill the two descriptions that the first opening left
    // empty.
    rules = ui().Show<game::RulePanelPopup>({std::string("a"), std::string("b"), std::string("c"), std::string("d")});
    ASSERT_NE(rules, nullptr);
    RunFrames(2);
    EXPECT_EQ(rules->_dungeonDescriptionText->text(), "b");
    EXPECT_EQ(rules->_ruleDescriptionText->text(), "d");
  }
  // The loop ends with the popup reopened, so it is closed here before the next one is shown.
  rules->_closeButton->onClick.Invoke();
  RunFrames(3);

  // The punch king's panel holds its own rules.
  auto* fixed = ui().Show<game::RulePanelPopup2>();
  ASSERT_NE(fixed, nullptr);
  RunFrames(2);
  auto textOf = [fixed](const char* name) {
    engine::Transform* found = fixed->transform()->Find("PopupContainer/" + std::string(name));
    const auto* text = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<none>");
  };
  // The expected text goes through the same lookup as the popup's, so the check holds in whatever
  // language is current.
  EXPECT_EQ(textOf("DungeonDescriptionText"), game::LocalizationManager::GetLocalizedText("punchking_base_rule"));
  EXPECT_EQ(textOf("RuleDescriptionText"), game::LocalizationManager::GetLocalizedText("punchking_ranking_rules"));
  ASSERT_TRUE(fixed->_closeButton && fixed->_closeButton2);
  fixed->_closeButton->onClick.Invoke();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::RulePanelPopup2>(), nullptr);
}

TEST_F(InfoPopupsTest, TheDescriptionPopupsLayoutShowsBothTextsAndClosesFromEitherButton) {
  game::CommonPopupTemplates::RegisterAll();
  for (int round = 0; round < 2; ++round) {
    auto* popup = ui().Show<game::DescriptionPopup>({std::string("Title"), std::string("Body")});
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    // These four are dereferenced below, so a missing one must stop the test; the rectangles on
    // the next line are merely checked for presence.
    ASSERT_TRUE(popup->_titleText && popup->_contentText && popup->_closeButton && popup->_backgroundButton);
    EXPECT_TRUE(popup->_imageBGRect && popup->_contentRect && popup->_mainPanelRect);
    EXPECT_EQ(popup->_titleText->text(), "Title");
    EXPECT_EQ(popup->_contentText->text(), "Body");
    (round == 0 ? popup->_closeButton : popup->_backgroundButton)->onClick.Invoke();
    RunFrames(3);
    EXPECT_EQ(ui().IsOpened<game::DescriptionPopup>(), nullptr) << "round " << round;
  }
}

TEST_F(InfoPopupsTest, NumberAnimationCountsPunchesAndFlashesByDirectionOnUnscaledTime) {
  // With the time scale at 0, scaled time stands still, so the animation can finish only if it
  // runs on unscaled time.
  clock().SetTimeScale(0.0f);
  const engine::Color white = engine::Color::White();
  // An unchanged number, 10 to 10, flashes in the fall colour: the rise colour needs a strictly
  // greater target.
  const struct {
    int32_t from, to;
    engine::Color flash;
  } cases[] = {
      {10, 12, TextChangeExtensions::RISE_COLOR},
      {12, 10, TextChangeExtensions::FALL_COLOR},
      {10, 10, TextChangeExtensions::FALL_COLOR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    engine::Text* text = MakeNumber(white);
    TextChangeExtensions::PlayHeroPowerChangeAnimation(text, c.from, c.to);
    float maxScale = 0.0f;
    for (int frame = 1; frame <= 36; ++frame) {  // 0.6 s: the count and the flash are done
      RunFrame();
      // The punch is over by the end, so its peak has to be caught by sampling the scale after
      // each frame.
      maxScale = std::max(maxScale, text->transform()->localScale().x);
    }
    EXPECT_EQ(text->text(), std::to_string(c.to));
    ExpectColor(text->color(), c.flash, "flashed");
    EXPECT_GT(maxScale, 1.05f) << "punched";
    // After 0.85 s in total the colour and scale are back, and the finished animation has removed
    // its entry from the table.
    RunFor(0.25f);
    ExpectColor(text->color(), white, "returned");
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);
    EXPECT_EQ(TextChangeExtensions::_activeSequences().count(text->GetInstanceID()), 0u);
  }

  // Whole numbers, halves to the even neighbour: 2.5 counts to "2".
  engine::Text* text = MakeNumber(white);
  TextChangeExtensions::PlayHeroPowerChangeAnimation(text, 0.0f, 2.5f);
  RunFor(1.0f);
  EXPECT_EQ(text->text(), "2");
  TextChangeExtensions::PlayHeroPowerChangeAnimation(nullptr, 1, 2);  // nothing
}

TEST_F(InfoPopupsTest, ARestartedNumberAnimationReturnsToTheColourBeforeTheFirst) {
  // A colour unlike white and unlike the flash makes a return to the wrong colour visible.
  const engine::Color own{0.2f, 0.4f, 0.9f, 1.0f};
  engine::Text* text = MakeNumber(own);
  TextChangeExtensions::PlayHeroPowerChangeAnimation(text, 10, 12);
  RunFor(0.2f);
  const engine::Color midFlash = text->color();
  // Proves the restart happens during the flash; otherwise the colour check at the end would pass
  // without testing anything.
  ASSERT_GT(midFlash.g, own.g) << "flashing green";
  TextChangeExtensions::PlayHeroPowerChangeAnimation(text, 12, 15);
  // The table is shared by all texts, so a size of 1 means the restart replaced the running
  // sequence instead of adding a second.
  EXPECT_EQ(TextChangeExtensions::_activeSequences().size(), 1u) << "the first stopped at once";
  RunFor(0.1f);
  EXPECT_NE(text->text(), "12") << "counting towards 15";
  TextChangeExtensions::PlayHeroPowerChangeAnimation(text, 15, 9);  // a third, still mid-flash
  RunFor(1.0f);
  EXPECT_EQ(text->text(), "9");
  ExpectColor(text->color(), own, "the colour before the first animation, not a flash colour");
  EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);

  // Once idle, the next animation starts from the text's colour as it then is.
  const engine::Color later{1.0f, 1.0f, 0.0f, 1.0f};
  // The remembered colour must be dropped once the animation ends, or this run would return the
  // text to the earlier blue.
  text->SetColor(later);
  TextChangeExtensions::PlayHeroPowerChangeAnimation(text, 9, 10);
  RunFor(1.0f);
  ExpectColor(text->color(), later, "idle restart");
}

}  // namespace
