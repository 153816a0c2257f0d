// Side screens of the events, the modes, the rankings, the equipment and the tutorial, each
// reached from a button of another screen, opened here as their opener opens them (the same
// arguments) over the game's own layouts: each shows, does what its main tap does and goes away
// by its own close button. A screen whose main tap needs its mode's manager is only opened and
// closed here. Grouped by area.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidScreens.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/curtaincall/ui/CurtainCallTemplates.h"
#include "game/events/garanbee/ui/GaranbeeTutorialPopup.h"
#include "game/events/hub/EventRewardProbabilityPopup.h"
#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "game/events/kit/ui/LuckyQuestPopup.h"
#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_capsule/ui/LuckyCapsuleScreens.h"
#include "game/events/lucky_roll/ui/LuckyRollScreens.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalScreens.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalTemplates.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/meta/chips/ui/ChipAllStatPopupUI.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/equipment/ui/EquipmentFilterLiteButton.h"
#include "game/meta/equipment/ui/EquipmentLiteFilterPopups.h"
#include "game/meta/gacha/ui/ChipDetailForGachaPopup.h"
#include "game/meta/presets/ui/LoadoutRenamePopupUI.h"
#include "game/meta/relics/ui/RelicEquipPickerUI.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingRankingPopup.h"
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"
#include "game/modes/race_tower/ui/RaceTowerExchangePopup.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/modes/race_tower/ui/RaceTowerSweepPopup.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/scenes/GameScenes.h"
#include "game/server/records/HordeRecords.h"
#include "game/social/rankings/DailyScoreTooltip.h"
#include "game/ui/UITestScreens.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/stage_info/StageInfoPopup.h"

namespace {

using game::UIParams;

struct Dismissal {
  const std::type_info& screen;
  const char* closeButton;
};

class ScreenOpening : public test_ui::ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    game::UITemplates::RegisterAll();
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
  }
  void TearDown() override {
    ui().HideAllPopups().Forget();
    ui().HideAllSubUI().Forget();
    RunFrames(3);
    ManagersTest::TearDown();
  }

  game::UIBase* Open(const std::type_info& type, const UIParams& params = {}) {
    ui().Show(type, params);
    RunFrames(3);
    return ui().IsOpened(type);
  }
  static engine::Button* ButtonNamed(game::UIBase* screen, std::string_view name) {
    for (engine::Button* button : screen->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (button->gameObject()->name() == name) return button;
    return nullptr;
  }
  static bool ShowsText(game::UIBase* screen, std::string_view part) {
    for (engine::Text* text : screen->gameObject()->GetComponentsInChildren<engine::Text>())
      if (text->text().find(part) != std::string::npos) return true;
    return false;
  }
  // Taps the screen's button of that name; true when the screen has gone once its closing
  // animation had time to run.
  bool TapCloses(const std::type_info& type, std::string_view button) {
    game::UIBase* screen = ui().IsOpened(type);
    if (screen == nullptr) return false;
    engine::Button* target = ButtonNamed(screen, button);
    EXPECT_NE(target, nullptr) << button;
    if (target == nullptr || !target->Click()) return false;
    RunFrames(40);
    return ui().IsOpened(type) == nullptr;
  }
  // Each screen opens without arguments and its close button takes it away.
  void ExpectEachOpensAndCloses(std::initializer_list<Dismissal> cases) {
    for (const Dismissal& c : cases) {
      SCOPED_TRACE(c.screen.name());
      game::UIBase* screen = Open(c.screen);
      ASSERT_NE(screen, nullptr);
      EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
      EXPECT_TRUE(TapCloses(c.screen, c.closeButton));
    }
  }
};

// ---------------------------------------------------------------- naming

// Every screen, every event panel and the rows and slots the event screens fill in name their
// elements after their fields without the leading underscore ("_closeButton" is "CloseButton"),
// so one drive path rule reaches every screen.
TEST_F(ScreenOpening, NoScreenNamesAnElementWithItsFieldsUnderscore) {
  std::vector<std::string> paths;
  for (const std::string& name : game::ScreenTypeRegistry::Names()) paths.push_back("UI/" + name);
  for (const game::EventKindRow& kind : game::EventKindTable::Rows())
    if (*kind.panelClass != '\0') paths.push_back(game::EventKindTable::PanelTemplatePath(kind.panelClass));
  for (const char* row : {game::LuckyTemplates::ROLL_SLOT_PATH, game::LuckyTemplates::MINION_SLOT_PATH,
                          game::LuckyTemplates::QUEST_ROW_PATH, game::LuckyTemplates::PASS_ROW_PATH,
                          game::LuckyTemplates::PASS_CELL_PATH, game::CurtainCallTemplates::PACKAGE_ROW_PATH,
                          game::CurtainCallTemplates::PASS_CELL_PATH, game::CurtainCallTemplates::QUEST_ROW_PATH,
                          game::WastelandRevivalTemplates::WATER_SLOT_PATH, game::BurgerPyramidTemplates::PACKAGE_SLOT_PATH,
                          game::EventShopTemplates::ITEM_ROW_PATH})
    paths.emplace_back(row);
  std::vector<std::string> underscored;
  size_t built = 0;
  for (const std::string& path : paths) {
    const auto original = engine::Templates::Find(path);
    if (original == nullptr) continue;
    engine::GameObject* root = engine::Object::Instantiate(*original);
    ++built;
    std::vector<const engine::Transform*> open{root->transform()};
    while (!open.empty()) {
      const engine::Transform* at = open.back();
      open.pop_back();
      const std::string& name = at->gameObject()->name();
      if (!name.empty() && (name[0] == '_' || std::islower(static_cast<unsigned char>(name[0])))) underscored.push_back(path + ": " + name);
      for (const engine::Transform* child : at->children()) open.push_back(child);
    }
    engine::Object::DestroyImmediate(root);
  }
  EXPECT_GT(built, paths.size() / 2);
  EXPECT_TRUE(underscored.empty()) << ::testing::PrintToString(underscored);
}

// ---------------------------------------------------------------- events

// Each event's how-to-play popup opens the reward chances of its draw (the wasteland tree has
// none to show, so its page has no such button) and closes by its button.
TEST_F(ScreenOpening, AnEventsHowToPlayPopupOpensTheRewardChancesAndCloses) {
  const struct {
    const std::type_info& screen;
    const char* closeButton;
    const char* chancesButton;
  } cases[] = {
      {typeid(game::EventTutorialPopup), "CloseButton", "ProbabilityButton"},
      {typeid(game::GaranbeeTutorialPopup), "CloseButton", "ProbabilityButton"},
      {typeid(game::EventLuckyRoll2TutorialPopup), "CloseButton", "ProbabilityButton"},
      {typeid(game::EventLuckyCapsuleTutorialPopup), "CloseButton", "ProbabilityButton"},
      {typeid(game::EventWastelanRevivalTutorialPopup), "CloseButton", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.name());
    game::UIBase* screen = Open(c.screen);
    ASSERT_NE(screen, nullptr);
    engine::Button* chances = ButtonNamed(screen, c.chancesButton != nullptr ? c.chancesButton : "ProbabilityButton");
    if (c.chancesButton == nullptr) {
      EXPECT_TRUE(chances == nullptr || !chances->gameObject()->activeInHierarchy());
    } else {
      ASSERT_NE(chances, nullptr);
      ASSERT_TRUE(chances->Click());
      RunFrames(3);
      EXPECT_NE(ui().IsOpened<game::EventRewardProbabilityPopup>(), nullptr);
      ui().Hide<game::EventRewardProbabilityPopup>();
      RunFrames(3);
    }
    EXPECT_TRUE(TapCloses(c.screen, c.closeButton));
  }
}

// The lucky events' lists, quests, pass and shop and the burger pyramid's reward list open from
// their event panel's buttons and close by their own.
TEST_F(ScreenOpening, TheLuckyEventsListsQuestsPassAndShopOpenAndClose) {
  ExpectEachOpensAndCloses({
      {typeid(game::LuckyRoll2RewardInfoListPopup), "CloseButton"},
      {typeid(game::LuckyCapsuleRewardInfoListPopup), "BackgroundCloseButton"},
      {typeid(game::BurgerPyramidRewardInfoListPopup), "CloseButton"},
      {typeid(game::LuckyRoll2QuestPopup), "CloseButton"},
      {typeid(game::LuckyRoll2PassPopup), "CloseButton"},
      {typeid(game::LuckyRoll2PackagePopup), "CloseButton"},
  });
}

// ---------------------------------------------------------------- modes and rankings

TEST_F(ScreenOpening, TheTowerAndHordeSideScreensOpenAndClose) {
  ExpectEachOpensAndCloses({
      {typeid(game::RaceTowerSweepPopup), "CloseButton"},
      {typeid(game::RaceTowerBuffPopup), "Dim"},
      {typeid(game::StageInfoPopup), "CloseButton"},
      {typeid(game::HordeRankRewardPopupUI), "CloseButton"},
  });
}

// Every popup of the race tower stands in the popups' frame, not a flat dark box.
TEST_F(ScreenOpening, TheRaceTowerPopupsStandInThePopupFrame) {
  game::RaceTowerScreenTemplates::RegisterAll();
  for (const char* path : {"UI/RaceTowerSweepPopup", "UI/RaceTowerNoRewardWarningPopup", "UI/RaceTowerBuffPopup",
                           "UI/RaceTowerRankRewardPopup", "UI/RaceTowerRankingPopup", "UI/RaceTowerExchangePopup",
                           "UI/RaceTowerAchievePopup", "UI/RaceTowerSpecialCardSelectionUI"}) {
    SCOPED_TRACE(path);
    engine::GameObject* built = engine::Object::Instantiate(path);
    ASSERT_NE(built, nullptr);
    engine::Transform* box = built->transform()->Find("Box");
    ASSERT_NE(box, nullptr);
    auto* panel = box->GetComponent<engine::Image>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sprite(), nullptr) << "a flat box";
    EXPECT_NE(panel->sprite()->name().find("popup_frame"), std::string::npos) << panel->sprite()->name();
    EXPECT_EQ(panel->type(), engine::Image::Type::Sliced);
    engine::Object::DestroyImmediate(built);
  }
}

// A row of the tower's exchange for an item that opens later wears its mark as a framed, lettered
// plate in the room of the name and the buy button it stands in for, inside the row and
// drawn over the row's dim, rather than a flat box beside an empty middle.
TEST_F(ScreenOpening, TheExchangesLaterOpenRowsWearAFramedLetteredMark) {
  game::RaceTowerScreenTemplates::RegisterAll();
  engine::GameObject* go = engine::Object::Instantiate(game::RaceTowerScreenTemplates::EXCHANGE_ITEM_PATH);
  ASSERT_NE(go, nullptr);
  auto* row = go->GetComponent<game::RaceTowerExchangeItemUI>();
  ASSERT_NE(row, nullptr);
  row->Setup(nullptr, -1, 0, {}, /*laterOpen=*/true);
  engine::GameObject* mark = row->_laterOpenGO.Get();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  auto* plate = mark->GetComponent<engine::Image>();
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(plate->sprite(), nullptr) << "a flat box";
  engine::Text* lettering = mark->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(lettering, nullptr);
  EXPECT_FALSE(lettering->text().empty());
  const auto rectOf = [](engine::Component* c) { return c->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::Rect area = rectOf(mark->transform());
  const engine::Rect box = rectOf(row->transform());
  for (engine::Component* covered : {static_cast<engine::Component*>(row->_itemNameTxt.Get()),
                                     static_cast<engine::Component*>(row->_buttonBox.Get()->transform())}) {
    const engine::Rect r = rectOf(covered);
    EXPECT_TRUE(area.Contains(r.CenterX(), r.CenterY())) << covered->gameObject()->name() << " left bare";
  }
  EXPECT_GE(area.xMin(), box.xMin());
  EXPECT_LE(area.xMax(), box.xMax());
  EXPECT_GE(area.yMin(), box.yMin());
  EXPECT_LE(area.yMax(), box.yMax());
  EXPECT_GT(mark->transform()->GetSiblingIndex(), row->_dimOverlay.Get()->transform()->GetSiblingIndex());
  engine::Object::DestroyImmediate(go);
}

// The punch king ranking switches between its ranking and reward tabs; the rules sit on the
// ranking tab only.
TEST_F(ScreenOpening, ThePunchKingRankingSwitchesTabsAndCloses) {
  game::UIBase* popup = Open(typeid(game::PunchKingRankingPopup));
  ASSERT_NE(popup, nullptr);
  engine::Button* rules = ButtonNamed(popup, "RulesButton");
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->gameObject()->activeSelf());
  ASSERT_TRUE(ButtonNamed(popup, "RewardTabButton")->Click());
  EXPECT_FALSE(rules->gameObject()->activeSelf());
  ASSERT_TRUE(ButtonNamed(popup, "RankingTabButton")->Click());
  EXPECT_TRUE(rules->gameObject()->activeSelf());
  EXPECT_TRUE(TapCloses(typeid(game::PunchKingRankingPopup), "CloseButton"));
}

// The tower's warning before a sweep that pays nothing: confirm goes on with the sweep, cancel
// does not.
TEST_F(ScreenOpening, TheNoRewardWarningGoesOnOnlyWhenConfirmed) {
  for (const char* button : {"ConfirmButton", "CancelButton"}) {
    SCOPED_TRACE(button);
    int confirmed = 0;
    ASSERT_NE(Open(typeid(game::RaceTowerNoRewardWarningPopup),
                   {game::EUnitRaceType::Human, std::function<void()>([&confirmed] { ++confirmed; })}),
              nullptr);
    EXPECT_TRUE(TapCloses(typeid(game::RaceTowerNoRewardWarningPopup), button));
    EXPECT_EQ(confirmed, std::string_view(button) == "ConfirmButton" ? 1 : 0);
  }
}

// The fast auto-progress cover stays up until the tower leaves fast mode; a tap on it asks the
// tower to leave, and without a tower nothing happens.
TEST_F(ScreenOpening, TheFastAutoProgressCoverTakesATapWithoutATower) {
  game::UIBase* cover = Open(typeid(game::RaceTowerFastAutoProgressUI));
  ASSERT_NE(cover, nullptr);
  engine::Button* touch = ButtonNamed(cover, "TouchArea");
  ASSERT_NE(touch, nullptr);
  touch->Click();
  RunFrames(3);
  EXPECT_NE(ui().IsOpened(typeid(game::RaceTowerFastAutoProgressUI)), nullptr);
}

// The horde ranking's daily-score button shows each day's score; a tap outside closes it.
TEST_F(ScreenOpening, TheDailyScoreTooltipListsTheDaysScores) {
  const std::vector<game::HordeDailyScore> scores = {{1, "2026-01-01", 4321}, {2, "2026-01-02", 8765}};
  game::UIBase* tooltip = Open(typeid(game::DailyScoreTooltip), {scores});
  ASSERT_NE(tooltip, nullptr);
  EXPECT_TRUE(ShowsText(tooltip, "4,321"));
  EXPECT_TRUE(ShowsText(tooltip, "8,765"));
  EXPECT_TRUE(TapCloses(typeid(game::DailyScoreTooltip), "BackgroundButton"));
}

// ---------------------------------------------------------------- equipment, chips, relics, loadouts

TEST_F(ScreenOpening, TheChipAndRelicInformationPopupsOpenAndClose) {
  ExpectEachOpensAndCloses({
      {typeid(game::ChipAllStatPopupUI), "CloseButton"},
      {typeid(game::ChipDescriptionPopup), "BackgroundButton"},
      {typeid(game::ChipDetailForGachaPopup), "BackgroundButton"},
      {typeid(game::RelicDescriptionPopup), "CloseButton"},
  });
}

// The single-choice rarity filter hands back the rarity tapped, or none for All, and closes.
TEST_F(ScreenOpening, TheRarityFilterHandsBackTheChoiceAndCloses) {
  std::vector<std::optional<game::EquipmentRarity>> chosen;
  const game::EquipmentFilterPopupLiteUI::Callback callback = [&chosen](std::optional<game::EquipmentRarity> r) {
    chosen.push_back(r);
  };
  game::UIBase* popup = Open(typeid(game::EquipmentFilterPopupLiteUI), {callback, 0, static_cast<engine::Transform*>(nullptr)});
  ASSERT_NE(popup, nullptr);
  RunFrames(30);
  const auto buttons = popup->gameObject()->GetComponentsInChildren<game::EquipmentFilterLiteButton>();
  ASSERT_GE(buttons.size(), 2u);
  const std::optional<game::EquipmentRarity> second = buttons[1]->Rarity();
  ASSERT_TRUE(second.has_value());
  ASSERT_TRUE(buttons[1]->gameObject()->GetComponent<engine::Button>()->Click());
  RunFrames(40);
  EXPECT_EQ(ui().IsOpened(typeid(game::EquipmentFilterPopupLiteUI)), nullptr);

  popup = Open(typeid(game::EquipmentFilterPopupLiteUI), {callback, 0, static_cast<engine::Transform*>(nullptr)});
  ASSERT_NE(popup, nullptr);
  RunFrames(30);
  EXPECT_TRUE(TapCloses(typeid(game::EquipmentFilterPopupLiteUI), "EquipmentFilterAllClickButton(Clone)"));
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0], second);
  EXPECT_FALSE(chosen[1].has_value());
}

// The loadout rename hands the new name to its opener; an unchanged name closes without a call.
TEST_F(ScreenOpening, TheLoadoutRenameHandsBackANewNameOnly) {
  std::vector<std::string> names;
  const game::LoadoutRenamePopupUI::ConfirmAction action = [&names](const std::string& name) { names.push_back(name); };
  for (const char* typed : {"Alpha", "Rush Deck"}) {
    game::UIBase* popup = Open(typeid(game::LoadoutRenamePopupUI), {int32_t{1}, std::string("Alpha"), action});
    ASSERT_NE(popup, nullptr);
    auto* input = popup->gameObject()->GetComponentInChildren<engine::InputField>(true);
    ASSERT_NE(input, nullptr);
    input->SetText(typed);
    if (std::string_view(typed) == "Alpha") {
      EXPECT_TRUE(TapCloses(typeid(game::LoadoutRenamePopupUI), "CancelButton"));
    }
    else EXPECT_TRUE(TapCloses(typeid(game::LoadoutRenamePopupUI), "ConfirmButton"));
  }
  EXPECT_EQ(names, std::vector<std::string>{"Rush Deck"});
}

// ---------------------------------------------------------------- tutorial

// The tutorial's pointer is opened once and kept: until a navigation starts it shows no cut-out,
// and a touch on its target area does not end anything nor hide it.
TEST_F(ScreenOpening, TheTutorialPointerWithoutANavigationIgnoresATouchAndStays) {
  auto* pointer = dynamic_cast<game::TutorialNavigationUI*>(Open(typeid(game::TutorialNavigationUI)));
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->IsNavigationActive());
  engine::Button* target = ButtonNamed(pointer, "InvisibleButton");
  ASSERT_NE(target, nullptr);
  target->Click();
  RunFrames(10);
  EXPECT_EQ(ui().IsOpened(typeid(game::TutorialNavigationUI)), pointer);
  EXPECT_FALSE(pointer->IsNavigationActive());
}

}  // namespace
