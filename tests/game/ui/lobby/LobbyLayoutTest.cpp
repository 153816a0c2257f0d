// Where the lobby's buttons land on a tall and a short phone screen: the tab bar keeps to the
// bottom edge below the inset the tab panels leave for it (so a panel never covers the tabs), and
// the lobby's button columns, stage panel and start row keep clear of one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/equipment/ui/EquipmentScreenTemplates.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/meta/upgrades/ui/UpgradeScreenTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/HeadquarterUI.h"
#include "engine/ui/UiCheck.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "game/events/kit/ui/LuckyQuestPopup.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxDisplayComponent.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopup.h"
#include "game/meta/packages/ui/EquipmentPackagePopup.h"
#include "game/meta/packages/ui/GemPackagePopup.h"
#include "game/meta/packages/ui/OfferPackageTemplates.h"
#include "game/meta/packages/ui/PurchaseOfferTemplates.h"
#include "game/social/SocialScreenTemplates.h"
#include "game/social/guild/ui/activities/GuildActivityTemplates.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/profile/IconFrameChangePopupUI.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/ui/lobby/stage_info/StageInfoTemplates.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "support/EngineFixture.h"

namespace {

class LobbyLayoutTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::LobbyTemplates::RegisterAll();
    game::UpgradeScreenTemplates::RegisterAll();
    game::EquipmentScreenTemplates::RegisterAll();
  }
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    EngineTest::TearDown();
  }
  // A screen-sized parent that stays inactive: the templates are laid out, their screens never start.
  engine::Transform* Screen(float width, float height) {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    root = engine::GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({width, height});
    return root->transform();
  }
  static engine::Rect At(engine::Transform& under, const std::string& path) {
    engine::Transform* found = under.Find(path);
    EXPECT_NE(found, nullptr) << path;
    if (found == nullptr) return {};
    return found->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  engine::GameObject* root = nullptr;
};

TEST_F(LobbyLayoutTest, TheTabBarSitsAtTheBottomEdgeBelowEveryTabPanel) {
  for (const float height : {3040.0f, 2560.0f}) {
    SCOPED_TRACE(height);
    engine::Transform* screen = Screen(1440.0f, height);
    engine::GameObject* tabs = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::BottomTabHUD>(), screen);
    engine::GameObject* units = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::UnitUpgradeUI>(), screen);
    engine::GameObject* hub = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeadquarterUI>(), screen);
    engine::GameObject* hero = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EquipmentPopup>(), screen);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(units, nullptr);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hero, nullptr);
    const engine::Rect bar = At(*tabs->transform(), "TabBar");
    const engine::Rect whole = root->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(bar.y, whole.y) << "the bar's lower edge is the screen's";
    for (engine::GameObject* panel : {units, hub, hero}) {
      const engine::Rect covered = panel->GetComponent<engine::RectTransform>()->WorldRect();
      EXPECT_GE(covered.y, bar.y + bar.height) << panel->name() << " ends above the tab bar";
    }
  }
}

// The headquarters' three doors are framed cards of the game's panels, each holding its picture
// and name inside its frame.
TEST_F(LobbyLayoutTest, TheHeadquartersDoorsAreFramedCardsHoldingTheirPictures) {
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* hub = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeadquarterUI>(), screen);
  ASSERT_NE(hub, nullptr);
  auto* doors = hub->GetComponent<game::HeadquarterUI>();
  ASSERT_NE(doors, nullptr);
  const auto frame = game::ResourceUtility::LoadSprite(game::UITemplates::POPUP_FRAME_SPRITE);
  for (engine::Button* door : {doors->_vordanUpgradeButton.Get(), doors->_minionButton.Get(), doors->_enemyBookButton.Get()}) {
    ASSERT_NE(door, nullptr);
    SCOPED_TRACE(door->gameObject()->name());
    const auto* face = door->GetComponent<engine::Image>();
    EXPECT_EQ(face->sprite(), frame);
    EXPECT_EQ(face->type(), engine::Image::Type::Sliced);
    const engine::Rect card = door->GetComponent<engine::RectTransform>()->WorldRect();
    engine::Transform* icon = door->transform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Rect picture = icon->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(picture.x >= card.x && picture.xMax() <= card.xMax() && picture.y >= card.y && picture.yMax() <= card.yMax());
  }
}

// The hub's developer button (its "not available" toast) stands on the bar's head in developer
// builds, marked as a developers' aid, and in no build for players.
TEST_F(LobbyLayoutTest, TheHeadquartersDeveloperButtonStandsInDeveloperBuildsOnly) {
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* hub = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeadquarterUI>(), screen);
  ASSERT_NE(hub, nullptr);
  auto* doors = hub->GetComponent<game::HeadquarterUI>();
  ASSERT_NE(doors, nullptr);
  if constexpr (game::LobbyMainUI::DEVELOPER_AIDS) {
    ASSERT_EQ(doors->_testButtons.size(), 1u);
    engine::Button* test = doors->_testButtons[0].Get();
    ASSERT_NE(test, nullptr);
    EXPECT_NE(test->GetComponent<engine::UiDeveloperAid>(), nullptr);
    EXPECT_TRUE(test->gameObject()->activeSelf()) << "it stands on the hub's bar, shown with the bar";
  } else {
    EXPECT_TRUE(doors->_testButtons.empty());
  }
}

// The three button columns down the edges, the stage panel between them and the start row under
// it neither cover one another nor leave the screen; the right column's VIP door keeps clear of
// the offers stacked under it.
TEST_F(LobbyLayoutTest, TheColumnsThePanelAndTheStartRowKeepClearOfEachOther) {
  // The canvas of a 19:9 phone and the narrower one of a 20:9 phone.
  for (const float width : {1440.0f, 1368.0f}) {
    SCOPED_TRACE(width);
    engine::Transform* screen = Screen(width, 3040.0f);
    engine::GameObject* lobby = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LobbyMainUI>(), screen);
    ASSERT_NE(lobby, nullptr);
    const engine::Rect whole = root->GetComponent<engine::RectTransform>()->WorldRect();
    // The right column's own rectangle is its frame for the doors it stacks at run time; the
    // doors themselves are looked at.
    const char* parts[] = {"PlayerInfoHUD",
                           "LeftButtons",
                           "RightButtons/MembershipButton",
                           "RightButtons/RankingBoardButton",
                           "RightButtons/ContentsContinueButton",
                           "OfferButtons",
                           "StagePanel",
                           "PatrolButton",
                           "GameStartButton",
                           "DungeonButton"};
    std::vector<engine::Rect> rects;
    for (const char* part : parts) {
      rects.push_back(At(*lobby->transform(), part));
      const engine::Rect& r = rects.back();
      EXPECT_TRUE(r.x >= whole.x && r.y >= whole.y && r.x + r.width <= whole.x + whole.width &&
                  r.y + r.height <= whole.y + whole.height)
          << part << " leaves the screen";
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " and " << parts[j] << " overlap";
    // The stage arrows and the track tabs lie inside the panel, so no column covers them.
    const engine::Rect panel = At(*lobby->transform(), "StagePanel");
    for (const char* inside : {"StagePanel/PreviousStageButton", "StagePanel/NextStageButton",
                               "StagePanel/StageTypeTabs/NormalStageTab", "StagePanel/StageTypeTabs/EliteStageTab"}) {
      const engine::Rect r = At(*lobby->transform(), inside);
      EXPECT_TRUE(r.x >= panel.x && r.x + r.width <= panel.x + panel.width) << inside;
    }
  }
}

// The rows under the stage's monsters (the best record, the recommended heroes, the clear list's
// door) stand centred together between the monsters' board and the treasure boxes, a gap apart,
// whichever of them the stage shows: a hidden row or an empty record leaves no hole.
TEST_F(LobbyLayoutTest, TheStageRowsStandCentredBetweenTheMonstersAndTheBoxesWhicheverShow) {
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* lobby = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LobbyMainUI>(), screen);
  ASSERT_NE(lobby, nullptr);
  engine::Transform* rowsAt = lobby->transform()->Find("StagePanel/StageRows");
  ASSERT_NE(rowsAt, nullptr);
  auto* rows = rowsAt->gameObject()->GetComponent<engine::RectTransform>();
  auto* record = rowsAt->Find("BestDefenseRecordText")->gameObject()->GetComponent<engine::Text>();
  engine::GameObject* heroes = rowsAt->Find("ClearListUnitsContainer")->gameObject();
  engine::GameObject* door = rowsAt->Find("ClearListUnitBoxButton")->gameObject();
  ASSERT_NE(rowsAt->Find("ClearListUnitsContainer/ClearListArrowButton"), nullptr) << "the arrow goes with the heroes";
  const engine::Rect band = rows->WorldRect();
  EXPECT_FALSE(Overlap(band, At(*lobby->transform(), "StagePanel/MonsterBoard")));
  EXPECT_FALSE(Overlap(band, At(*lobby->transform(), "StagePanel/StageTreasureBoxSystem")));

  const struct {
    const char* record;
    bool heroes;
    size_t shown;
  } cases[] = {{"", false, 1}, {"Best 80%", false, 2}, {"", true, 2}, {"Best 80%", true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + (c.heroes ? " + heroes" : ""));
    record->SetText(c.record);
    heroes->SetActive(c.heroes);
    game::StackShownRows(*rows, game::LobbyMainUI::STAGE_ROWS_GAP);
    std::vector<engine::Rect> shown;
    if (*c.record != '\0') shown.push_back(record->GetComponent<engine::RectTransform>()->WorldRect());
    if (c.heroes) shown.push_back(heroes->GetComponent<engine::RectTransform>()->WorldRect());
    shown.push_back(door->GetComponent<engine::RectTransform>()->WorldRect());
    ASSERT_EQ(shown.size(), c.shown);
    for (size_t i = 0; i + 1 < shown.size(); ++i)
      EXPECT_NEAR(shown[i].y - (shown[i + 1].y + shown[i + 1].height), game::LobbyMainUI::STAGE_ROWS_GAP, 0.5f)
          << "row " << i << " stands a gap above the next";
    const float top = shown.front().y + shown.front().height;
    const float bottom = shown.back().y;
    EXPECT_NEAR((top + bottom) / 2.0f, band.y + band.height / 2.0f, 0.5f) << "the stack is centred";
    EXPECT_LE(top, band.y + band.height);
    EXPECT_GE(bottom, band.y);
  }
}

}  // namespace

// The event window's close button lies inside its panel's frame and clear of the tab row, and the
// mini game's overlay covers both the tabs and the close button.
TEST_F(LobbyLayoutTest, TheEventWindowsCloseButtonSitsInsideThePanelBelowTheTabs) {
  engine::Transform* screen = Screen(1080.0f, 1920.0f);
  engine::GameObject* events = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventMainUI>(), screen);
  ASSERT_NE(events, nullptr);
  // The window's frame, whose head over the event's own panel holds the button clear of the
  // panel's top row.
  const engine::Rect panel = At(*events->transform(), "PanelFrame");
  EXPECT_GE(At(*events->transform(), "CloseButton").yMin(), At(*events->transform(), "PanelRoot").yMax());
  const engine::Rect tabs = At(*events->transform(), "Tabs");
  const engine::Rect close = At(*events->transform(), "CloseButton");
  const engine::Rect overlay = At(*events->transform(), "NavigationBlockOverlay");
  EXPECT_GE(close.xMin(), panel.xMin());
  EXPECT_LE(close.xMax(), panel.xMax());
  EXPECT_GE(close.yMin(), panel.yMin());
  EXPECT_LE(close.yMax(), panel.yMax());
  EXPECT_FALSE(Overlap(close, tabs)) << "the close button covers the tab row";
  EXPECT_GT(close.CenterX(), panel.CenterX()) << "the close button sits on the right";
  for (const engine::Rect& blocked : {close, tabs}) {
    EXPECT_TRUE(overlay.Contains(blocked.xMin(), blocked.yMin()) && overlay.Contains(blocked.xMax(), blocked.yMax()))
        << "the mini game's overlay leaves part of a navigation control open";
  }
}

// Every event tab names its event beside its emblem, inside its plate, and no two tabs share a
// place but the two lucky rolls (the window shows one of them at most); the window tints the name
// and the emblem by the tab's state and leaves the plate under the name dark.
TEST_F(LobbyLayoutTest, EveryEventTabNamesItsEventInsideItsOwnPlate) {
  engine::Transform* screen = Screen(1080.0f, 1920.0f);
  engine::GameObject* events = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventMainUI>(), screen);
  ASSERT_NE(events, nullptr);
  auto* window = events->GetComponent<game::EventMainUI>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->_tabButtons.size(), 9u);
  const engine::Rect panel = At(*events->transform(), "PanelRoot");
  std::vector<std::pair<game::EEventType, engine::Rect>> plates;
  for (game::EventTabButton& tab : window->_tabButtons) {
    SCOPED_TRACE(static_cast<int>(tab.EventType()));
    ASSERT_NE(tab.Button(), nullptr);
    engine::Transform* found = tab.Button()->transform()->Find("Text");
    auto* name = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(std::string(game::EventMainUI::TabTitleKey(tab.EventType())).empty());
    EXPECT_EQ(name->text(), game::LocalizationManager::GetLocalizedText(game::EventMainUI::TabTitleKey(tab.EventType())));
    const engine::Rect plate = tab.Button()->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect words = name->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect emblem = At(*tab.Button()->transform(), "Icon");
    for (const engine::Rect& part : {words, emblem})
      EXPECT_TRUE(plate.Contains(part.xMin(), part.yMin()) && plate.Contains(part.xMax(), part.yMax()));
    EXPECT_FALSE(Overlap(words, emblem)) << "the name runs over the emblem";
    // A two-line name keeps a margin over and under its lines inside the plate, off its edges.
    EXPECT_TRUE(name->Layout().FitsIn(name->GetComponent<engine::RectTransform>()->rect())) << name->text();
    EXPECT_GE(words.yMin() - plate.yMin(), 0.08f * plate.height) << name->text();
    EXPECT_GE(plate.yMax() - words.yMax(), 0.08f * plate.height) << name->text();
    EXPECT_GE(name->EffectiveFontSize(), 0.9f * game::UITemplates::MIN_FONT_SIZE) << name->text();
    EXPECT_GE(plate.yMin(), panel.yMax()) << "the tab stands over the panel";
    const auto& tinted = tab.GetGraphics();
    EXPECT_EQ(tinted.size(), 2u);
    tab.ApplyState(false);
    EXPECT_FLOAT_EQ(name->color().r, 0.5f);
    EXPECT_LT(tab.Button()->GetComponent<engine::Image>()->color().r, 0.3f) << "the plate under the name stays dark";
    for (const auto& [kind, other] : plates) {
      const bool luckyRolls = (kind == game::EEventType::LuckyRoll && tab.EventType() == game::EEventType::LuckyRoll2);
      EXPECT_EQ(Overlap(plate, other), luckyRolls) << "tab " << static_cast<int>(kind);
    }
    plates.emplace_back(tab.EventType(), plate);
  }
}

// The event's pass and quest popups stand over the event window's panel: the pass popup covers it
// whole, and neither reaches the window's tabs above it, so no tab is cut under a popup's edge.
TEST_F(LobbyLayoutTest, TheEventsPassAndQuestPopupsCoverThePanelAndLeaveTheTabsWhole) {
  engine::Transform* screen = Screen(1080.0f, 1920.0f);
  engine::GameObject* events = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventMainUI>(), screen);
  engine::GameObject* pass = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LuckyRollPassPopup>(), screen);
  engine::GameObject* quests = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LuckyRollQuestPopup>(), screen);
  ASSERT_NE(events, nullptr);
  ASSERT_NE(pass, nullptr);
  ASSERT_NE(quests, nullptr);
  const engine::Rect panel = At(*events->transform(), "PanelRoot");
  const engine::Rect tabs = At(*events->transform(), "Tabs");
  const engine::Rect passBody = At(*pass->transform(), "Body");
  EXPECT_TRUE(passBody.Contains(panel.xMin(), panel.yMin()) && passBody.Contains(panel.xMax(), panel.yMax()))
      << "the pass popup leaves an edge of the event's panel showing beside it";
  for (const engine::Rect& body : {passBody, At(*quests->transform(), "Body")}) EXPECT_FALSE(Overlap(body, tabs));
}

// Over an event's panel the reward popup covers each of the panel's words whole or leaves it
// whole: its top edge (the title band, as wide as the panel) falls under the panel's doors and
// its foot (the panel's, with the closing line inside) over a clear band, so no door or label
// shows cut in two.
TEST_F(LobbyLayoutTest, TheRewardPopupOverAnEventPanelCutsNoneOfItsWords) {
  game::WidgetTemplates::RegisterAll();
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* events = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventMainUI>(), screen);
  engine::GameObject* reward = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::RewardClaimPopupUI>(), screen);
  ASSERT_NE(events, nullptr);
  ASSERT_NE(reward, nullptr);
  auto* popup = reward->GetComponent<game::RewardClaimPopupUI>();
  ASSERT_NE(popup, nullptr);
  popup->ShowRewards(game::RewardMap{});
  const engine::Rect band = At(*reward->transform(), "Panel/TitleBand");
  const engine::Rect panelFrame = At(*reward->transform(), "Panel");
  EXPECT_FLOAT_EQ(band.width, panelFrame.width) << "the popup's top is not one straight edge";
  const float top = band.yMax(), foot = panelFrame.yMin();
  ASSERT_GT(top, foot);
  engine::Transform* panels = events->transform()->Find("PanelRoot");
  ASSERT_NE(panels, nullptr);
  const auto shown = [](const engine::Transform* at, const engine::Transform* root) {
    for (; at != nullptr; at = at->parent()) {
      if (!at->gameObject()->activeSelf()) return false;
      if (at == root) return true;
    }
    return true;
  };
  int checked = 0;
  // The event window's panels, and the infinity-craft screen, which stands on its own.
  for (const std::string& path : {game::EventKindTable::PanelTemplatePath("LuckyRollEventPanel"),
                                  game::EventKindTable::PanelTemplatePath("LuckyMinionEventPanel"),
                                  game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"),
                                  game::EventKindTable::PanelTemplatePath("GaranbeeEventPanel"),
                                  game::EventKindTable::PanelTemplatePath("ZerglingEventPanel"),
                                  game::UITemplates::ScreenPath<game::InfinityCraftEventUI>()}) {
    SCOPED_TRACE(path);
    const bool own = path == game::UITemplates::ScreenPath<game::InfinityCraftEventUI>();
    engine::GameObject* panel = engine::Object::Instantiate(path, own ? screen : panels);
    ASSERT_NE(panel, nullptr);
    for (const engine::Text* text : panel->GetComponentsInChildren<engine::Text>(true)) {
      if (text->text().empty() || !shown(text->transform(), panel->transform())) continue;
      const engine::Rect box = text->GetComponent<engine::RectTransform>()->WorldRect();
      const bool covered = box.yMin() >= foot && box.yMax() <= top;
      const bool clear = box.yMin() >= top || box.yMax() <= foot;
      EXPECT_TRUE(covered || clear) << text->gameObject()->name() << " \"" << text->text() << "\" y " << box.yMin() << ".."
                                    << box.yMax() << " under the popup's edge (" << foot << ".." << top << ")";
      ++checked;
    }
    engine::Object::DestroyImmediate(panel);
  }
  EXPECT_GT(checked, 40);
}

// A worded button's label keeps room from its frame at each side, so a long word shrinks inside
// the frame instead of running up against it: the lobby's doors and buttons and the event window's.
TEST_F(LobbyLayoutTest, AWordedButtonsLabelKeepsClearOfItsSides) {
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  int checked = 0;
  for (const std::string& path : {game::UITemplates::ScreenPath<game::LobbyMainUI>(), game::UITemplates::ScreenPath<game::EventMainUI>()}) {
    SCOPED_TRACE(path);
    engine::GameObject* built = engine::Object::Instantiate(path, screen);
    ASSERT_NE(built, nullptr);
    for (engine::Button* button : built->GetComponentsInChildren<engine::Button>(true)) {
      engine::Transform* found = button->transform()->Find("Text");
      auto* label = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
      if (label == nullptr || label->text().empty()) continue;
      const engine::Rect frame = button->GetComponent<engine::RectTransform>()->WorldRect();
      const engine::Rect words = label->GetComponent<engine::RectTransform>()->WorldRect();
      const float room = 0.08f * std::min(frame.width, 2.0f * frame.height);
      EXPECT_GE(words.xMin() - frame.xMin(), room) << button->gameObject()->name() << " \"" << label->text() << "\"";
      EXPECT_GE(frame.xMax() - words.xMax(), room) << button->gameObject()->name() << " \"" << label->text() << "\"";
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}

// Every button of the lobby is a target a thumb can hit: no side under 48 units (18 px on a
// 540-wide phone). Mend: the right column's fold toggle was a 36-unit strip that read as a rule
// under the column rather than a button.
TEST_F(LobbyLayoutTest, EveryLobbyButtonIsATargetAThumbCanHit) {
  constexpr float SMALLEST_SIDE = 48.0f;
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* lobby = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LobbyMainUI>(), screen);
  ASSERT_NE(lobby, nullptr);
  int checked = 0;
  for (engine::Button* button : lobby->GetComponentsInChildren<engine::Button>(true)) {
    const engine::Rect frame = button->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(std::min(frame.width, frame.height), SMALLEST_SIDE)
        << button->gameObject()->name() << " is " << frame.width << " x " << frame.height;
    ++checked;
  }
  EXPECT_GT(checked, 10);
  EXPECT_NE(lobby->transform()->Find("RightButtonToggle"), nullptr) << "the fold toggle is among them";
}

namespace {

// A treasure box reads its state from its face: a locked box stands bare, one that can be opened
// wears a rim drawn over its face and a halo behind it, an opened one its tick. No two states
// show the same elements.
TEST_F(LobbyLayoutTest, EachTreasureBoxStateShowsItsOwnMarks) {
  engine::Transform* screen = Screen(1440.0f, 3040.0f);
  engine::GameObject* lobby = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LobbyMainUI>(), screen);
  ASSERT_NE(lobby, nullptr);
  engine::Transform* at = lobby->transform()->Find("StagePanel/StageTreasureBoxSystem/TreasureBoxDisplay_FirstClear");
  ASSERT_NE(at, nullptr);
  auto* box = at->gameObject()->GetComponent<game::TreasureBoxDisplayComponent>();
  ASSERT_NE(box, nullptr);
  const int32_t face = box->_treasureBoxIcon->transform()->GetSiblingIndex();
  std::vector<std::vector<std::string>> seen;
  for (const game::ETreasureBoxState state :
       {game::ETreasureBoxState::Locked, game::ETreasureBoxState::Available, game::ETreasureBoxState::Claimed}) {
    game::TreasureBoxData data;
    data.State = state;
    box->SetupTreasureBox(2001, data);
    std::vector<std::string> shown;
    bool overFace = false;
    for (int32_t i = 0; i < at->childCount(); ++i) {
      engine::Transform* part = at->GetChild(i);
      if (!part->gameObject()->activeSelf()) continue;
      shown.push_back(part->gameObject()->name());
      overFace = overFace || (i > face && part->gameObject() != box->_lockOverlay.Get());
    }
    EXPECT_EQ(overFace, state != game::ETreasureBoxState::Locked) << static_cast<int>(state) << ": a mark over the face";
    for (const auto& other : seen) EXPECT_NE(shown, other) << static_cast<int>(state);
    seen.push_back(shown);
  }
}

// A popup opened over the lobby covers a lobby label whole or leaves it whole: no edge of its panel
// runs through the stage panel's name, arrows, tabs, rows or treasure boxes, and it stands clear of
// the button columns on either side. The popups come as their templates build them, the office
// as it draws an empty list; the two heights the fitted popups take (the special offers, the
// stage's clear list, a notice) stand for them.
TEST_F(LobbyLayoutTest, APopupOverTheLobbyCoversALobbyLabelWholeOrLeavesItWhole) {
  game::PurchaseOfferTemplates::RegisterAll();
  game::OfferPackageTemplates::RegisterAll();
  game::SocialScreenTemplates::RegisterAll();
  game::GuildActivityTemplates::RegisterAll();
  game::StageInfoTemplates::RegisterAll();
  game::TreasureBoxTemplates::RegisterAll();
  game::CommonPopupTemplates::RegisterAll();
  // The canvas of a 19:9 phone and the narrower one of a 20:9 phone.
  for (const float width : {1440.0f, 1368.0f}) {
    SCOPED_TRACE(width);
    engine::Transform* screen = Screen(width, 3040.0f);
    engine::GameObject* lobby = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::LobbyMainUI>(), screen);
    ASSERT_NE(lobby, nullptr);
    // What a player reads on the lobby behind a popup: each label and button of the stage panel, the
    // treasure-box strip as one, and the button columns.
    const auto shown = [&](engine::Transform* at) {
      for (; at != nullptr && at != lobby->transform(); at = at->parent())
        if (!at->gameObject()->activeSelf()) return false;
      return true;
    };
    engine::Transform* stage = lobby->transform()->Find("StagePanel");
    ASSERT_NE(stage, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> labels;
    for (engine::Text* text : stage->gameObject()->GetComponentsInChildren<engine::Text>(true))
      if (shown(text->transform()))
        labels.emplace_back(text->gameObject()->name(), text->rectTransform()->WorldRect());
    for (engine::Button* button : stage->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (shown(button->transform()))
        labels.emplace_back(button->gameObject()->name(), button->GetComponent<engine::RectTransform>()->WorldRect());
    labels.emplace_back("StageTreasureBoxSystem", At(*lobby->transform(), "StagePanel/StageTreasureBoxSystem"));
    const auto named = [&](const std::string& name) {
      return std::any_of(labels.begin(), labels.end(), [&](const auto& label) { return label.first == name; });
    };
    for (const char* name : {"StageNameText", "PreviousStageButton", "NextStageButton", "NormalStageTab"})
      EXPECT_TRUE(named(name)) << name << " is among the labels looked at";

    const std::vector<std::pair<std::string, engine::Rect>> columns = {
        {"LeftButtons", At(*lobby->transform(), "LeftButtons")},
        {"RightButtons/RankingBoardButton", At(*lobby->transform(), "RightButtons/RankingBoardButton")},
        {"OfferButtons", At(*lobby->transform(), "OfferButtons")}};

    struct Popup {
      std::string name;
      engine::Rect panel;
    };
    std::vector<Popup> popups;
    const auto panelOf = [&](const std::string& path, const char* panelName) {
      engine::GameObject* made = engine::Object::Instantiate(path, screen);
      EXPECT_NE(made, nullptr) << path;
      if (made == nullptr) return static_cast<engine::GameObject*>(nullptr);
      popups.push_back({path, At(*made->transform(), panelName)});
      return made;
    };
    panelOf(game::UITemplates::ScreenPath<game::NoticeDetailPopupUI>(), "PopupContainer");
    panelOf(game::UITemplates::ScreenPath<game::FirstPurchaseBenefitPopup>(), "PopupPanel");
    panelOf(game::UITemplates::ScreenPath<game::GemPackagePopup>(), "PopupPanel");
    panelOf(game::UITemplates::ScreenPath<game::IconFrameChangePopupUI>(), "ContentRoot");
    panelOf(game::UITemplates::ScreenPath<game::StageInfoPopupUI>(), "PopupContainer");
    panelOf(game::UITemplates::ScreenPath<game::TreasureBoxListUI>(), "Panel");
    // A reward's equipment piece opened from a reward over the lobby.
    panelOf(game::UITemplates::ScreenPath<game::EquipmentResultDetailPopup>(), "Body");
    panelOf(game::UITemplates::ScreenPath<game::EquipmentPackagePopup>(), "PopupPanel");
    if (engine::GameObject* office = panelOf(game::UITemplates::ScreenPath<game::GuildPersonnelOfficeUI>(), "PopupContainer")) {
      office->GetComponent<game::GuildPersonnelOfficeUI>()->RenderCandidates(std::nullopt, "");
      popups.back().panel = At(*office->transform(), "PopupContainer");
    }
    for (const float height : {game::LOBBY_POPUP_SHORT_HEIGHT, game::LOBBY_POPUP_TALL_HEIGHT}) {
      engine::GameObject* fitted = engine::GameObject::Create("Fitted", screen);
      fitted->AddComponent<engine::RectTransform>()->SetSizeDelta({game::LOBBY_POPUP_WIDTH, height});
      popups.push_back({"a fitted popup " + std::to_string(static_cast<int>(height)) + " high",
                        fitted->GetComponent<engine::RectTransform>()->WorldRect()});
    }

    const auto inside = [](const engine::Rect& a, const engine::Rect& b) {
      return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
    };
    for (const Popup& popup : popups) {
      SCOPED_TRACE(popup.name);
      for (const auto& [name, rect] : labels)
        EXPECT_TRUE(inside(rect, popup.panel) || !Overlap(rect, popup.panel))
            << name << " is cut by the panel's edge (panel y " << popup.panel.y << ".." << popup.panel.y + popup.panel.height
            << ", x " << popup.panel.x << ".." << popup.panel.x + popup.panel.width << "; label y " << rect.y << ".."
            << rect.y + rect.height << ", x " << rect.x << ".." << rect.x + rect.width << ")";
      for (const auto& [name, rect] : columns) EXPECT_FALSE(Overlap(rect, popup.panel)) << name << " is cut by the panel";
    }
  }
}

// The height a fitted popup over the lobby takes: the short one for what fits in it, the tall one
// for what falls between the two, and what the content needs beyond the tall one.
TEST_F(LobbyLayoutTest, AFittedPopupOverTheLobbyTakesTheShortOrTheTallHeight) {
  engine::GameObject* panelObject = engine::GameObject::Create("Panel");
  auto* panel = panelObject->AddComponent<engine::RectTransform>();
  panel->SetSizeDelta({game::LOBBY_POPUP_WIDTH, 900.0f});
  engine::GameObject* areaObject = engine::GameObject::Create("Area", panelObject->transform());
  auto* area = areaObject->AddComponent<engine::RectTransform>();
  area->SetSizeDelta({800.0f, 300.0f});  // the panel's other rows take 600
  const struct {
    float wanted, panel;
  } cases[] = {{100.0f, game::LOBBY_POPUP_SHORT_HEIGHT}, {440.0f, game::LOBBY_POPUP_SHORT_HEIGHT},
               {441.0f, game::LOBBY_POPUP_TALL_HEIGHT}, {899.0f, game::LOBBY_POPUP_TALL_HEIGHT},
               {1200.0f, 1800.0f}};
  for (const auto& c : cases) {
    const float height = game::LobbyPopupAreaHeight(*panel, *area, c.wanted);
    game::FitPanelAroundArea(*panel, *area, height);
    EXPECT_EQ(panel->sizeDelta().y, c.panel) << c.wanted;
    EXPECT_GE(height, c.wanted) << "the area never gets less than it wants";
  }
  engine::Object::DestroyImmediate(panelObject);
}

}  // namespace
