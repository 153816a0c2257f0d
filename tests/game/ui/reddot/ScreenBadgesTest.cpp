// The badges the shipped screens lay on their buttons: the headquarter's doors, the stage-type
// tabs, the race tower floor's challenge and sweep, the garanbee tab's spin and daily gems and the
// burger pyramid's two spins, the lucky and burger-pyramid tabs' shop, quest and pass doors. Each is built from its template, bound by the screen's own set-up to
// its node, shown in its button's corner clear of the button's caption while the node is lit, and
// hidden again when the node goes dark.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCheck.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidEventPanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidRoulettePanel.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"
#include "game/events/garanbee/ui/GaranbeeTemplates.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/lucky_minion/ui/LuckyMinionScreens.h"
#include "game/events/lucky_roll/ui/LuckyRollEventPanel.h"
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/ui/reddot/BadgeScreensFixture.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/lobby/HeadquarterUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::RedDotComponent;

// Drives shipped screens built from their templates and checks that each tested badge follows its
// red-dot node. SetUp registers the shared templates, and tests register further families before
// building from them. Build and Holder place objects on the popup canvas and record them in one
// list, which TearDown destroys before the base fixture shuts down. A typical test builds a
// screen, takes its badge references, runs the screen's own set-up to bind them, then hands badge,
// button, node id and root to the inherited ExpectLightsWithItsNode.
class ScreenBadgesTest : public test_ui::BadgeScreensTest {
 protected:
  // The base goes first because the rest builds on its canvases and services. Registration has to
  // come before a test instantiates by path, since Build looks its template up by that path.
  void SetUp() override {
    BadgeScreensTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
  }
  // Runs in the reverse order of SetUp: the built objects go while the base fixture is still up,
  // two frames let leftover work settle, and the base is torn down last.
  void TearDown() override {
    for (engine::GameObject* go : built)
      if (go != nullptr) engine::Object::DestroyImmediate(go);
    RunFrames(2);
    BadgeScreensTest::TearDown();
  }

  // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
  // returns a value. A failed build therefore still returns null and is still recorded, so callers
  // assert on the result before using it, and TearDown skips null entries.
  engine::GameObject* Build(const std::string& path) {
    engine::GameObject* go = engine::Object::Instantiate(path, Canvas(game::eUIPosition::Popup));
    EXPECT_NE(go, nullptr) << path;
    built.push_back(go);
    return go;
  }
  // An element on the popup canvas for a widget the screens share.
  engine::GameObject* Holder() {
    engine::GameObject* go = engine::GameObject::Create("Holder", Canvas(game::eUIPosition::Popup));
    // The widget is laid out inside this element, so it gets a fixed size of 1000 by 400 for the
    // layout to work with.
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({1000.0f, 400.0f});
    built.push_back(go);
    return go;
  }

  // Raw pointers that TearDown destroys. A test must not destroy one of these itself, because the
  // null check there would not notice an object that is already gone.
  std::vector<engine::GameObject*> built;
};

TEST_F(ScreenBadgesTest, TheHeadquarterDoorsCarryTheirTemplatesBadgesOnTheirNodes) {
  {
    // The template lays each door's badge; the opening only binds it.
    engine::GameObject* parked = engine::GameObject::Create("Parked");
    // Switched off before the screen is instantiated beneath it, so the copy is never active in
    // the hierarchy. Badge references found on it then come from the template and not from an
    // opening.
    parked->SetActive(false);
    engine::GameObject* laid = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HeadquarterUI>(), parked->transform());
    ASSERT_NE(laid, nullptr);
    const auto* hub = laid->GetComponent<game::HeadquarterUI>();
    for (const engine::Ref<RedDotComponent>& badge : {hub->_vordanUpgradeRedDot, hub->_minionRedDot, hub->_enemyBookRedDot})
      EXPECT_TRUE(badge);
    // Destroying the parent takes the parked screen with it, so that copy is gone before the real
    // opening below.
    engine::Object::DestroyImmediate(parked);
  }
  engine::Ref<game::HeadquarterUI> hub;
  // The coroutine lambda is named: its captures must outlive the opening it awaits.
  auto show = [&]() -> engine::Task<> { hub = co_await ui().ShowAsync<game::HeadquarterUI>(); };
  engine::Task<> open = show();
  // ShowAsync finishes over several frames, so the test pumps them until the task is done; hub is
  // assigned only at the end of that coroutine.
  ASSERT_TRUE(RunUntil([&] { return open.IsCompleted(); }));
  ASSERT_TRUE(hub);
  const struct {
    engine::Ref<RedDotComponent> badge;
    engine::Ref<engine::Button> door;
    const char* node;
  } doors[] = {
      {hub->_vordanUpgradeRedDot, hub->_vordanUpgradeButton, game::HeadquarterUI::VORDAN_UPGRADE_RED_DOT_NODE},
      {hub->_minionRedDot, hub->_minionButton, game::HeadquarterUI::MINION_RED_DOT_NODE},
      {hub->_enemyBookRedDot, hub->_enemyBookButton, game::HeadquarterUI::ENEMY_BOOK_RED_DOT_NODE},
  };
  for (const auto& door : doors) {
    ExpectLightsWithItsNode(door.badge.Get(), door.door.Get(), door.node, *hub->gameObject());
    // The badge component sits on the button's own object. A count of one shows that binding
    // reused the laid-out badge; a second one added by the opening would make it two.
    EXPECT_EQ(door.door->gameObject()->GetComponents<RedDotComponent>().size(), 1u) << door.node;
  }
  // The lock marks of the two gated doors stay clear of their badges.
  for (const auto& [lock, badge] : {std::pair{hub->_vordanUpgradeLockIcon, hub->_vordanUpgradeRedDot},
                                    std::pair{hub->_minionLockIcon, hub->_minionRedDot}}) {
    const engine::Rect a = lock->GetComponent<engine::RectTransform>()->WorldRect();
    // Measures the badge's spawned instance, not the component's own object, which is the door
    // itself and would always cover the lock.
    const engine::Rect b = badge->RedDotInstance()->GetComponent<engine::RectTransform>()->WorldRect();
    // Two rectangles overlap when, on both axes, each starts before the other ends. The
    // comparisons are strict, so touching edges count as clear: a lock from x 0 to 40 and a badge
    // starting at 40 fail 40 < 40 and pass the test.
    EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height);
  }
}

TEST_F(ScreenBadgesTest, TheStageTypeTabsKeepTheirLaidOutBadgesAndMarkTheEliteTrack) {
  engine::GameObject* holder = Holder();
  game::StageTypeTapComponent* tabs = game::TreasureBoxTemplates::BuildStageTypeTabs(*holder, {});
  // Both pointers are taken before Start runs, so the later comparison can tell a kept badge from
  // a replaced one.
  RedDotComponent* normal = tabs->_normalTabRedDot.Get();
  RedDotComponent* elite = tabs->_eliteTabRedDot.Get();
  ASSERT_TRUE(normal != nullptr && elite != nullptr);
  RunFrames(1);  // Start binds the nodes
  ExpectLightsWithItsNode(normal, tabs->_normalButton.Get(), game::StageTypeTapComponent::NORMAL_RED_DOT_NODE, *holder);
  ExpectLightsWithItsNode(elite, tabs->_eliteButton.Get(), game::StageTypeTapComponent::ELITE_RED_DOT_NODE, *holder);
  EXPECT_EQ(tabs->_normalTabRedDot.Get(), normal) << "the laid-out badge is kept, not replaced";
  // The Elite mark shows exactly while Elite is chosen.
  engine::GameObject* mark = tabs->_eliteStageSelectButtonImg.Get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf());
  // Elite is chosen twice with Normal between, which shows that the mark comes back after being
  // hidden and not just that it appears once.
  for (const auto& [type, shown] : {std::pair{game::EStageType::Elite, true}, std::pair{game::EStageType::Normal, false},
                                    std::pair{game::EStageType::Elite, true}}) {
    tabs->SelectTab(type);
    EXPECT_EQ(mark->activeSelf(), shown);
  }
  engine::UiCheckOptions options;
  options.root = holder;
  // The check is limited to this holder, and only overlapping text fails the test; other kinds of
  // finding are let through.
  for (const engine::UiFinding& finding : engine::UiCheck::Run(options))
    EXPECT_NE(finding.kind, engine::UiFindingKind::TextOverlap) << finding.Line();
}

TEST_F(ScreenBadgesTest, ARaceTowerFloorLightsTheBadgeOfItsOwnActionWhileTheRaceIsOpen) {
  game::RaceTowerScreenTemplates::RegisterAll();
  engine::GameObject* screen = Build(game::UITemplates::ScreenPath<game::RaceTowerLobbyUI>());
  ASSERT_NE(screen, nullptr);
  game::RaceTowerFloorCell* cell = screen->GetComponent<game::RaceTowerLobbyUI>()->_currentCell.Get();
  ASSERT_NE(cell, nullptr);
  // Passing true includes inactive children, so a badge is found even while its button is hidden.
  const auto badgeOn = [](const engine::Ref<engine::Button>& button) { return button->GetComponentInChildren<RedDotComponent>(true); };
  const std::string race = "Lobby.Dungeon.RaceTower.Nature";
  const auto noop = [](int32_t) {};
  // A badge is bound only when the race is open and the floor's state offers that action: Current
  // gives the challenge, Cleared the sweep, Locked neither.
  const struct {
    game::EFloorState state;
    bool open;
    bool challengeBound, sweepBound;
  } cases[] = {
      {game::EFloorState::Current, true, true, false},
      {game::EFloorState::Cleared, true, false, true},
      {game::EFloorState::Current, false, false, false},
      {game::EFloorState::Locked, true, false, false},
  };
  for (const auto& c : cases) {
    // The same cell is set up again for each row, so the rows also test unbinding. Row one binds
    // the challenge, row two must release it and bind the sweep, and row three, Current but
    // closed, must release the sweep without binding the challenge.
    cell->Setup(7, c.state, noop, noop, noop, game::EUnitRaceType::Nature, c.open);
    EXPECT_EQ(badgeOn(cell->_challengeButton)->IsRegistered(), c.challengeBound) << static_cast<int>(c.state) << c.open;
    EXPECT_EQ(badgeOn(cell->_sweepButton)->IsRegistered(), c.sweepBound) << static_cast<int>(c.state) << c.open;
  }
  // The table ends on a locked floor with both badges unbound, so the cell is set up afresh before
  // its lighting is checked.
  cell->Setup(7, game::EFloorState::Current, noop, noop, noop, game::EUnitRaceType::Nature, true);
  ExpectLightsWithItsNode(badgeOn(cell->_challengeButton), cell->_challengeButton.Get(), race + ".Challenge", *screen);
  cell->Setup(6, game::EFloorState::Cleared, noop, noop, noop, game::EUnitRaceType::Nature, true);
  ExpectLightsWithItsNode(badgeOn(cell->_sweepButton), cell->_sweepButton.Get(), race + ".Sweep", *screen);
  // A closed race keeps both dark whatever the nodes say.
  dots().SetRedDotActive(race + ".Sweep", true);
  cell->Setup(6, game::EFloorState::Cleared, noop, noop, noop, game::EUnitRaceType::Nature, false);
  // Thirty frames give a wrongly bound badge time to appear before it is checked as hidden.
  RunFrames(30);
  EXPECT_FALSE(Shown(*badgeOn(cell->_sweepButton)));
}

TEST_F(ScreenBadgesTest, TheGaranbeeAndBurgerPyramidTabsBindTheirSpinBadgesOnTheirButtons) {
  game::GaranbeeTemplates::RegisterAll();
  game::BurgerPyramidTemplates::RegisterAll();
  engine::GameObject* garanbeeTab = Build(game::EventKindTable::PanelTemplatePath(game::GaranbeeEventPanel::PANEL_CLASS));
  ASSERT_NE(garanbeeTab, nullptr);
  auto* garanbee = garanbeeTab->GetComponent<game::GaranbeeEventPanel>();
  // The template laid the badges on the buttons: the tab's set-up takes those.
  RedDotComponent* laidSpin = garanbee->_spinButton->GetComponent<RedDotComponent>();
  RedDotComponent* laidGem = garanbee->_dailyGemButton->GetComponent<RedDotComponent>();
  ASSERT_TRUE(laidSpin != nullptr && laidGem != nullptr);
  engine::Task<> init = garanbee->InitializeAsync(std::make_shared<game::EventScheduleSO>());
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  // Switched on by hand because a badge on an inactive button cannot be seen, whatever its node
  // says and whatever the set-up decided about the button.
  garanbee->_dailyGemButton->gameObject()->SetActive(true);
  ExpectLightsWithItsNode(laidSpin, garanbee->_spinButton.Get(), "Lobby.Event.Garanbee.Spin", *garanbeeTab);
  ExpectLightsWithItsNode(laidGem, garanbee->_dailyGemButton.Get(), "Lobby.Event.Garanbee.DailyGem", *garanbeeTab);

  engine::GameObject* pyramidTab = Build(game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"));
  ASSERT_NE(pyramidTab, nullptr);
  game::BurgerPyramidRoulettePanel* field = pyramidTab->GetComponent<game::BurgerPyramidEventPanel>()->_roulettePanel.Get();
  ASSERT_NE(field, nullptr);
  RedDotComponent* single = field->_spinRedDot.Get();
  RedDotComponent* multi = field->_multiSpinRedDot.Get();
  ASSERT_TRUE(single != nullptr && multi != nullptr) << "laid out by the template";
  // Binds the two spin badges through the roulette panel alone, without initializing the event tab
  // around it; the binding checked here needs no argument, so null is enough.
  field->Initialize(nullptr);
  EXPECT_EQ(field->_spinRedDot.Get(), single);
  ExpectLightsWithItsNode(single, field->_spinButton.Get(), "Lobby.Event.BurgerPyramid.Play", *pyramidTab);
  ExpectLightsWithItsNode(multi, field->_multiSpinButton.Get(), "Lobby.Event.BurgerPyramid.MultiPlay", *pyramidTab);
}

// Each door's badge sits in its corner clear of the door's word: the doors share the row, the
// help door stands beside the title.
TEST_F(ScreenBadgesTest, TheLuckyAndBurgerPyramidTabsKeepTheirDoorBadgesOffTheDoorsWords) {
  game::LuckyTemplates::RegisterAll();
  game::BurgerPyramidTemplates::RegisterAll();
  const auto schedule = std::make_shared<game::EventScheduleSO>();
  for (const char* cls : {"LuckyRollEventPanel", "LuckyMinionEventPanel"}) {
    engine::GameObject* tab = Build(game::EventKindTable::PanelTemplatePath(cls));
    ASSERT_NE(tab, nullptr) << cls;
    // Both classes are reached through their shared base, so one loop body covers the two tabs.
    auto* panel = tab->GetComponent<game::LuckyEventPanel>();
    ASSERT_NE(panel, nullptr) << cls;
    engine::Task<> init = panel->InitializeAsync(schedule);
    // The badges and the prefix are used only once the set-up task has completed, since that is
    // what binds the doors to their nodes.
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); })) << cls;
    // The prefix comes from the panel, so each class is checked against its own nodes. The
    // suffixes match the pyramid's full ids below, where "Lobby.Event.BurgerPyramid" is followed
    // by ".Missions", ".Shop" or ".Pass".
    const std::string prefix = panel->GetRedDotPrefix();
    ExpectLightsWithItsNode(panel->_questRedDot.Get(), panel->_questButton.Get(), prefix + ".Missions", *tab);
    ExpectLightsWithItsNode(panel->_shopRedDot.Get(), panel->_shopButton.Get(), prefix + ".Shop", *tab);
    ExpectLightsWithItsNode(panel->_passRedDot.Get(), panel->_passButton.Get(), prefix + ".Pass", *tab);
  }
  engine::GameObject* pyramidTab = Build(game::EventKindTable::PanelTemplatePath("BurgerPyramidEventPanel"));
  ASSERT_NE(pyramidTab, nullptr);
  auto* pyramid = pyramidTab->GetComponent<game::BurgerPyramidEventPanel>();
  // The door badges belong to the event panel itself, so here the whole tab is initialized, unlike
  // the spin check, which starts just the roulette panel.
  engine::Task<> init = pyramid->InitializeAsync(schedule);
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  ExpectLightsWithItsNode(pyramid->_questRedDot.Get(), pyramid->_questButton.Get(), "Lobby.Event.BurgerPyramid.Missions", *pyramidTab);
  ExpectLightsWithItsNode(pyramid->_shopRedDot.Get(), pyramid->_shopButton.Get(), "Lobby.Event.BurgerPyramid.Shop", *pyramidTab);
  ExpectLightsWithItsNode(pyramid->_passRedDot.Get(), pyramid->_passButton.Get(), "Lobby.Event.BurgerPyramid.Pass", *pyramidTab);
}

}  // namespace
