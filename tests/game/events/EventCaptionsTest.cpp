// The built-in captions of the event screens and of the menus they sit beside (the pass hub, the
// Ark, the guild lobby and its chat, the workshop) come from the localisation tables: in the
// Korean game no label of their layouts reads as an English word.

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "EventsFixture.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"
#include "game/events/garanbee/ui/GaranbeeTemplates.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"
#include "game/events/zergling/ui/ZerglingEventPanel.h"
#include "game/events/zergling/ui/ZerglingTemplates.h"
#include "game/meta/equipment/ui/workshop/EquipmentWorkShopPopup.h"
#include "game/meta/equipment/ui/workshop/WorkshopTemplates.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"
#include "game/modes/ark/ui/ArkScreenTemplates.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/ui/core/UITemplates.h"

namespace {

// The first run of three or more Latin letters in `text` that is not a product name ("VIP",
// "VVIP": the same in every language), or "" when there is none.
std::string EnglishWord(std::string_view text) {
  // Counts the letters that stand directly before position i, so the word that has just ended
  // starts at i - run.
  size_t run = 0;
  // Goes one index past the end, so a word that closes the text is judged by the same branch as
  // one in the middle. For "Buy", the pass at i == 3 sees no letter and takes substr(0, 3);
  // stopping at size() would miss it.
  for (size_t i = 0; i <= text.size(); ++i) {
    // The length test comes first, because text[i] does not exist on the extra pass. The cast is
    // needed because the bytes of Hangul in UTF-8 lie above 0x7F and may be negative as plain
    // char, which isalpha must not be given.
    const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) != 0;
    if (letter) {
      ++run;
      continue;
    }
    const std::string_view word = text.substr(i - run, run);
    // Units such as the "d" and "h" of "16d 17h" are too short to count. The product names are
    // compared as whole runs, so "VIPs" is still reported, while in "VIP2" the digit ends the run
    // at "VIP" and it passes.
    if (run >= 3 && word != "VIP" && word != "VVIP") return std::string(word);
    // Also reached after a product name, so the scan goes on behind it: "VIP Shop" yields "Shop".
    run = 0;
  }
  return {};
}

// Registers the layouts these tests build and plays them in Korean. The locale service is shared
// with whatever runs next in the process, so the language found at the start is kept and selected
// again at the end.
class EventCaptionsTest : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The tests instantiate layouts by path, so the template sets come first. A layout added to a
    // test needs its set registered here or at the head of that test, as is done there for the
    // wasteland revival and lucky sets.
    game::GaranbeeTemplates::RegisterAll();
    game::ZerglingTemplates::RegisterAll();
    game::CurtainCallTemplates::RegisterAll();
    game::InfinityCraftTemplates::RegisterAll();
    game::BurgerPyramidTemplates::RegisterAll();
    game::BattlePassTemplates::RegisterAll();
    game::ArkScreenTemplates::RegisterAll();
    game::GuildScreenTemplates::RegisterAll();
    game::WorkshopTemplates::RegisterAll();
    // The task is resolved here, before the selected locale is read and changed below.
    game::LocalizationManager::EnsureLocalizationInitializedAsync().GetResult();
    const auto* selected = engine::LocalizationService::Default().SelectedLocale();
    // Copied as a string before the switch, so TearDown has a code to go back to even if no locale
    // was selected; "en" stands in for that case.
    _previous = selected != nullptr ? selected->code : "en";
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so captions
    // are not judged in the wrong language and _previous is already set for the way back.
    ASSERT_TRUE(engine::LocalizationService::Default().SetSelectedLocale("ko"));
  }
  void TearDown() override {
    // Also undoes a switch made inside a test, such as the one to "en" in the skip switch test.
    engine::LocalizationService::Default().SetSelectedLocale(_previous);
    EventsTest::TearDown();
  }

 private:
  std::string _previous;
};

TEST_F(EventCaptionsTest, NoLayoutShowsAnEnglishCaptionInTheKoreanGame) {
  // Event panels are found by the name of their panel class, screens by their type. Both give the
  // path that Instantiate takes.
  const std::string layouts[] = {
      game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS),
      game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS),
      game::EventKindTable::PanelTemplatePath("CurtainCallEventPanel"),
      game::UITemplates::ScreenPath<game::CurtaincallShopUI>(),
      game::UITemplates::ScreenPath<game::InfinityCraftEventUI>(),
      game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"),
      game::UITemplates::ScreenPath<game::AllBattlePassUI>(),
      game::UITemplates::ScreenPath<game::ArkLobbyUI>(),
      game::UITemplates::ScreenPath<game::ArkRewardListPopup>(),
      game::UITemplates::ScreenPath<game::GuildLobbyUI>(),
      game::UITemplates::ScreenPath<game::EquipmentWorkShopPopup>(),
  };
  for (const std::string& path : layouts) {
    SCOPED_TRACE(path);
    engine::GameObject* root = engine::Object::Instantiate(path);
    // A fatal check leaves the whole test, so the layouts after a missing one go unchecked in that
    // run.
    ASSERT_NE(root, nullptr);
    // The argument true takes in labels on inactive objects too, so captions of states hidden at
    // the start, such as empty lists or locked rows, are judged as well.
    for (const engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
      const std::string word = EnglishWord(label->text());
      // Not fatal, so one run lists all the English captions of a layout, each with its object's
      // name and full text.
      EXPECT_TRUE(word.empty()) << label->gameObject()->name() << " reads \"" << label->text() << "\"";
    }
    engine::Object::DestroyImmediate(root);
  }
}

// Every event's how-to-play popup, as shipped, names its event over its heading and reads that
// event's rules in the player's language, never an empty page; the two lucky rolls share rules.
TEST_F(EventCaptionsTest, EveryHowToPlayPageNamesItsEventAndReadsItsRules) {
  game::WastelandRevivalTemplates::RegisterAll();
  // These become paths with "UI/" in front. The counts at the end follow the size of this array,
  // so a popup added here must bring a title and rules of its own.
  const char* popups[] = {"EventTutorialPopup",           "EventZerglingTutorialPopup",
                          "EventCurtainCallTutorialPopup", "EventLuckyRollTutorialPopup",
                          "EventLuckyRoll2TutorialPopup",  "EventLuckyMinionTutorialPopup",
                          "EventLuckyCapsuleTutorialPopup", "EventBurgerPyramidTutorialPopup",
                          "EventWastelanRevivalTutorialPopup", "GaranbeeTutorialPopup"};
  // Keyed by the rules rather than by the popup, so two popups with the same text fall together
  // into one entry and the size tells how many different texts there are.
  std::map<std::string, std::string> rulesOf;  // page text -> popup
  std::set<std::string> titles;
  for (const char* name : popups) {
    SCOPED_TRACE(name);
    engine::GameObject* root = engine::Object::Instantiate(std::string("UI/") + name);
    ASSERT_NE(root, nullptr);
    // Fresh for each popup. A layout without a "TitleText" or "PageText" label leaves its string
    // empty and fails the checks below, instead of passing on the text of the popup before it.
    std::string title, rules;
    for (const engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
      if (label->gameObject()->name() == "TitleText") title = label->text();
      if (label->gameObject()->name() == "PageText") rules = label->text();
      EXPECT_TRUE(EnglishWord(label->text()).empty()) << label->gameObject()->name() << " reads \"" << label->text() << "\"";
    }
    EXPECT_FALSE(title.empty());
    // Text keys are written with underscores, as in "gacha_odds_button", so an underscore in the
    // title points to a key that was shown without being looked up.
    EXPECT_EQ(title.find('_'), std::string::npos) << "a key, not a name: " << title;
    // size() counts bytes, and a Hangul syllable takes three in UTF-8. Twenty syllables make
    // exactly 60 and fail; twenty-one make 63 and pass.
    EXPECT_GT(rules.size(), 60u) << "the page reads " << rules;
    titles.insert(title);
    // emplace leaves the map as it is when the text is already there, so the second lucky roll
    // adds nothing.
    rulesOf.emplace(rules, name);
    engine::Object::DestroyImmediate(root);
  }
  EXPECT_EQ(titles.size(), std::size(popups)) << "each page names its own event";
  // Ten popups must give exactly nine texts, since the two lucky rolls fall together. The check
  // therefore also fails if those two stop sharing their rules, or if another pair begins to.
  EXPECT_EQ(rulesOf.size(), std::size(popups) - 1) << "each event reads its own rules";
}

// Every door to an event's chances says in words what it opens, on the how-to-play pages and on
// the garanbee panel, rather than a bare "%".
TEST_F(EventCaptionsTest, EveryChancesDoorSaysOdds) {
  game::WastelandRevivalTemplates::RegisterAll();
  game::LuckyTemplates::RegisterAll();
  const std::string odds = game::LocalizationManager::GetLocalizedText("gacha_odds_button");
  // Pins the word itself. Comparing the labels with the looked-up text alone would also pass if
  // the lookup and the labels showed the same wrong text.
  EXPECT_EQ(odds, "확률");
  int checked = 0;
  // The elements are all spelled as std::string because a braced list in a range-for must deduce a
  // single element type.
  for (const std::string& path : {std::string("UI/EventTutorialPopup"), std::string("UI/EventLuckyRollTutorialPopup"),
                                  std::string("UI/EventBurgerPyramidTutorialPopup"),
                                  game::EventKindTable::PanelTemplatePath("GaranbeeEventPanel")}) {
    SCOPED_TRACE(path);
    engine::GameObject* root = engine::Object::Instantiate(path);
    ASSERT_NE(root, nullptr);
    engine::Transform* door = root->transform()->Find("ProbabilityButton");
    // The lookup from the root comes first; if it gives nothing, the buttons at every depth are
    // searched by name, so the door may sit inside a nested group of the layout.
    if (door == nullptr) {
      for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject()->name() == "ProbabilityButton") door = button->transform();
    }
    ASSERT_NE(door, nullptr);
    engine::Transform* label = door->Find("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), odds);
    ++checked;
    engine::Object::DestroyImmediate(root);
  }
  // Keeps the list of doors from shrinking unnoticed. A path added to the loop needs this number
  // raised with it.
  EXPECT_EQ(checked, 4);
}

// The lists a how-to-play page and an event lead to say what they list: the chances under their
// heading, the winners under theirs and, with nobody yet, a line saying so rather than a dash.
TEST_F(EventCaptionsTest, TheChanceAndWinnerListsCarryTheirHeadings) {
  const struct {
    const char* popup;
    const char* emptyLine;  // null: the list has no empty state
  } lists[] = {{"EventRewardProbabilityPopup", nullptr},
               {"GaranbeeInfoPopup", nullptr},
               {"LuckyRoll2RewardInfoListPopup", "EmptyStateImage"},
               {"BurgerPyramidRewardInfoListPopup", "EmptyStateImage"},
               {"EventZerglingRewardInfoListPopup", "EmptyStateImage"}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.popup);
    engine::GameObject* root = engine::Object::Instantiate(std::string("UI/") + list.popup);
    ASSERT_NE(root, nullptr);
    std::string title, empty;
    for (const engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
      if (label->gameObject()->name() == "TitleText") title = label->text();
      // The null test must stay in front, because comparing a std::string with a null char pointer
      // is undefined.
      if (list.emptyLine != nullptr && label->gameObject()->name() == list.emptyLine) empty = label->text();
    }
    EXPECT_FALSE(title.empty()) << "a list without its heading";
    EXPECT_TRUE(EnglishWord(title).empty()) << title;
    if (list.emptyLine != nullptr) {
      // Measured in bytes: a plain dash is one, a long dash three, and two Hangul syllables six,
      // so a Korean line needs at least three syllables to pass.
      EXPECT_GT(empty.size(), 6u) << "the empty list reads \"" << empty << "\"";
    }
    engine::Object::DestroyImmediate(root);
  }
}

// Every event's time left reads after its caption ("Ends in", and for the golden zergling's free
// pick "Free in"), so a bare "16d 17h" never leaves the player guessing what ends.
TEST_F(EventCaptionsTest, EveryEventsTimeLeftReadsAfterItsCaption) {
  game::WastelandRevivalTemplates::RegisterAll();
  const std::string zergling = game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS);
  const std::string garanbee = game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS);
  const std::string pyramid = game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel");
  const std::string craft = game::UITemplates::ScreenPath<game::InfinityCraftEventUI>();
  // The layout, the figure's label, the caption's text key.
  const struct {
    // Refers to the strings declared above, which live until the end of the test.
    const std::string& layout;
    const char* figure;
    const char* captionKey;
  } cases[] = {{zergling, "CountdownText", "timer_ends_in_caption"},
               {zergling, "FreeCountdownText", "goldenzergling_free_in_caption"},
               {garanbee, "RemainingTimeText", "timer_ends_in_caption"},
               {pyramid, "RemainingTimeText", "timer_ends_in_caption"},
               {craft, "RemainingTimeText", "timer_ends_in_caption"}};
  for (const auto& c : cases) {
    // Names the figure as well as the layout, because the zergling panel appears twice, once for
    // each of its two countdowns.
    SCOPED_TRACE(std::string(c.layout) + " " + c.figure);
    engine::GameObject* root = engine::Object::Instantiate(c.layout);
    ASSERT_NE(root, nullptr);
    engine::Text* figure = nullptr;
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>(true))
      if (label->gameObject()->name() == c.figure) figure = label;
    ASSERT_NE(figure, nullptr);
    // Asks the templates which label captions this figure, rather than searching by a name, so the
    // test holds whatever the caption object is called.
    const engine::Text* caption = game::UITemplates::CaptionOf(figure);
    ASSERT_NE(caption, nullptr) << "a bare figure";
    EXPECT_EQ(caption->text(), game::LocalizationManager::GetLocalizedText(c.captionKey));
    // A lookup that hands back its own key would satisfy the comparison above, as both sides could
    // hold that key. This check tells the two cases apart.
    EXPECT_NE(caption->text(), c.captionKey) << "the key, not its text";
    engine::Object::DestroyImmediate(root);
  }
}

}  // namespace

// Each event's skip-animation switch is a tick box with its caption beside it, never a box with
// the word printed inside it: a box with a word on it reads as one more action button.
TEST_F(EventCaptionsTest, EverySkipSwitchIsATickBoxCaptionedBesideIt) {
  // Replaces the Korean that SetUp selected, before any layout is built. The expected caption
  // below is looked up in the same language.
  engine::LocalizationService::Default().SetSelectedLocale("en");
  const struct {
    std::string layout;
    const char* button;
    const char* tick;
  } cases[] = {
      {game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS), "SkipToggleButton", "SkipCheckmark"},
      {game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS), "SkipButton", "SkipCheckIcon"},
      {game::UITemplates::ScreenPath<game::InfinityCraftEventUI>(), "SkipToggleButton", "SkipCheckmark"},
  };
  const auto box = game::ResourceUtility::LoadSprite(game::UITemplates::CHECKBOX_SPRITE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    engine::GameObject* root = engine::Object::Instantiate(c.layout);
    ASSERT_NE(root, nullptr);
    engine::Button* button = nullptr;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name() == c.button) button = b;
    ASSERT_NE(button, nullptr);
    // Taken from the button's own object, not from a child, so the box sprite must be the face
    // that is pressed.
    const engine::Image* face = button->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->sprite(), box) << "the switch is drawn as a tick box";
    // Hidden labels count too, so a word that is merely switched off inside the box still fails.
    EXPECT_TRUE(button->gameObject()->GetComponentsInChildren<engine::Text>(true).empty()) << "no word inside the box";
    // Stays false when no image has the expected name, so a missing tick fails the same check as
    // one that is already showing.
    bool hasTick = false;
    for (const engine::Image* image : button->gameObject()->GetComponentsInChildren<engine::Image>(true))
      if (image->gameObject()->name() == c.tick) hasTick = !image->gameObject()->activeSelf();
    EXPECT_TRUE(hasTick) << "the tick sits in the box, hidden until the setting is on";
    const engine::Text* label = nullptr;
    // Searched from the root, because the check above has just ruled out a label inside the
    // button.
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
      if (text->gameObject()->name() == "SkipLabel") label = text;
    ASSERT_NE(label, nullptr) << "the switch has its caption";
    EXPECT_EQ(label->text(), game::LocalizationManager::GetLocalizedText("ui_skip"));
    const auto* boxRect = button->GetComponent<engine::RectTransform>();
    const auto* labelRect = label->GetComponent<engine::RectTransform>();
    // Anchored positions are measured within the parent, so the comparisons below mean something
    // only if box and label share one. Hence the fatal check.
    ASSERT_EQ(labelRect->transform()->parent(), boxRect->transform()->parent());
    // Half the width turns a centre into an edge, which holds for centred pivots. A box at x =
    // -100 that is 40 wide ends at -80, and a label at 0 that is 120 wide starts at -60, so it
    // passes.
    EXPECT_GE(labelRect->anchoredPosition().x - labelRect->sizeDelta().x / 2.0f,
              boxRect->anchoredPosition().x + boxRect->sizeDelta().x / 2.0f)
        << "the caption stands right of the box";
    EXPECT_FLOAT_EQ(labelRect->anchoredPosition().y, boxRect->anchoredPosition().y);
    engine::Object::DestroyImmediate(root);
  }
}
