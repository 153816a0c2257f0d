// The acquisition routes: every route value once in the lobby and once in a battle, against
// stand-in screens that carry the destinations' class names (so the route manager finds them in
// the screen-type registry as it finds the real ones); the parent chains and their opening
// arguments; screens that open over the popups; the bottom tab; the locked toast; a chain of
// twelve parents; and a second route that waits for the first.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/GuideQuestDetailPopupUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/widgets/items/AcquisitionPathDisplayComponent.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"

namespace test_routes {

// What the stand-ins saw: "Name" at each opening, "Name:ready" when its opening work ended.
std::vector<std::pair<std::string, game::UIParams>>& Openings() {
  static std::vector<std::pair<std::string, game::UIParams>> openings;
  return openings;
}
// Keeps the order of opening, so comparing with a list checks parents before children as well as
// which screens opened. A ":ready" entry counts as an opening here too.
std::vector<std::string> OpenedNames() {
  std::vector<std::string> names;
  for (const auto& [name, param] : Openings()) names.push_back(name);
  return names;
}

// The stand-in whose opening work takes ten frames (none when empty).
std::string& SlowScreen() {
  // Also a static that lasts from test to test; SetUp clears it, otherwise one test's slow screen
  // would still be slow in the next.
  static std::string name;
  return name;
}

class RecordingScreen : public game::UIBase {
 public:
  // Recorded when the opening starts, before any of the waiting in OpenedAsync. That is what puts
  // "Name" ahead of "Name:ready".
  void Opened(const game::UIParams& param) override {
    game::UIBase::Opened(param);
    Openings().emplace_back(engine::ShortTypeName(typeid(*this)), param);
  }
  engine::Task<> OpenedAsync(game::UIParams param) override {
    co_await game::UIBase::OpenedAsync(std::move(param));
    const std::string name = engine::ShortTypeName(typeid(*this));
    if (name != SlowScreen()) co_return;
    for (int i = 0; i < 10; ++i) co_await engine::NextFrame();
    Openings().emplace_back(name + ":ready", game::UIParams{});
  }
};

#define ROUTE_SCREEN(Name) \
  class Name final : public RecordingScreen {};
// The parent is named through typeid, which needs a complete class, so a parent has to be declared
// above its children in the list below.
#define ROUTE_CHILD_SCREEN(Name, Parent)                                                          \
  class Name final : public RecordingScreen {                                                     \
   public:                                                                                        \
    std::optional<game::UIType> ParentUIType() const override { return game::UIType(typeid(Parent)); } \
  };

ROUTE_SCREEN(ShopMainUI)
ROUTE_SCREEN(PatrolUI)
ROUTE_SCREEN(StaminaPurchasePopupUI)
ROUTE_SCREEN(AllBattlePassUI)
ROUTE_SCREEN(DailyQuestUI)
ROUTE_SCREEN(EquipmentPopup)
ROUTE_SCREEN(DungeonSelectUI)
ROUTE_SCREEN(UnitUpgradeUI)
ROUTE_SCREEN(MembershipUI)
ROUTE_SCREEN(MinionMainUI)
ROUTE_SCREEN(EventMainUI)
ROUTE_SCREEN(RaceTowerLobbyUI)
ROUTE_SCREEN(RelicGachaMainUI)
ROUTE_SCREEN(VordanUpgradeUI)
ROUTE_SCREEN(TreasureBoxListUI)
ROUTE_SCREEN(BlockingPopup)
ROUTE_CHILD_SCREEN(EquipmentWorkShopPopup, EquipmentPopup)
ROUTE_CHILD_SCREEN(HeroUpgradeUI, EquipmentPopup)
ROUTE_CHILD_SCREEN(LobbyDungeonLuckyUI, DungeonSelectUI)
ROUTE_CHILD_SCREEN(PunchKingLobbyUI, DungeonSelectUI)

// Thirteen screens, each the parent of the one before.
template <int N>
class ChainScreen final : public game::UIBase {
 public:
  // The constexpr branch is needed to end the templates: with a plain if, ChainScreen<12> would
  // still name ChainScreen<13>, that one the next, and so on without end. ChainScreen<12>
  // therefore reports no parent and is the outermost screen.
  std::optional<game::UIType> ParentUIType() const override {
    if constexpr (N < 12) return game::UIType(typeid(ChainScreen<N + 1>));
    return std::nullopt;
  }
};

// Replaces only the question whether an event is running, with a flag the tests can flip.
// Everything else the routes do is the manager's own code.
class TestRoutes final : public game::AcquisitionRouteManager {
 public:
  bool activeEvent = true;

 protected:
  bool HasActiveEventSchedule() override { return activeEvent; }
};

}  // namespace test_routes

namespace {

using game::EAcquisitionRouteType;
using game::EBottomTabType;
using R = EAcquisitionRouteType;
using namespace test_routes;

// Swaps the destination screens for recording ones, then opens all content, so a test starts from
// a state where no route is refused and takes away just the condition it is about.
class AcquisitionRouteTest : public test_ui::UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    // Both statics may still hold what the previous test left in them.
    Openings().clear();
    SlowScreen().clear();
    Stand<ShopMainUI>();
    Stand<PatrolUI>();
    Stand<StaminaPurchasePopupUI>();
    Stand<AllBattlePassUI>();
    Stand<DailyQuestUI>();
    Stand<EquipmentPopup>();
    Stand<DungeonSelectUI>();
    Stand<UnitUpgradeUI>();
    Stand<MembershipUI>();
    Stand<MinionMainUI>();
    Stand<EventMainUI>();
    Stand<RaceTowerLobbyUI>();
    Stand<RelicGachaMainUI>();
    Stand<VordanUpgradeUI>();
    Stand<TreasureBoxListUI>();
    Stand<EquipmentWorkShopPopup>();
    Stand<HeroUpgradeUI>();
    Stand<LobbyDungeonLuckyUI>();
    Stand<PunchKingLobbyUI>();
    // Registered as a screen only, not through Stand, so it is not in _replaced: the loop in
    // HideStandIns does not reach it and HideAllPopups is what closes it. The popup position is
    // what makes it count as a popup.
    RegisterScreen<BlockingPopup>([](BlockingPopup& p) { p.uiPosition = game::eUIPosition::Popup; });
    RegisterScreen<game::BottomTabHUD>();
    scenes = Own<game::SceneManager>();
    // Routes act only in the lobby, so this is the starting scene; the battle half of the route
    // table changes it.
    scenes->CurrentSceneName = game::SceneManager::LOBBY_SCENE;
    profile = Own<game::PlayerDataManager>();
    routes = Own<TestRoutes, game::AcquisitionRouteManager>();
    // A fatal failure here makes the framework skip the test body, though TearDown still runs and
    // puts the registry back.
    ASSERT_TRUE(Init(*routes));
    // Has to follow the creation of profile and routes, since it writes to both.
    OpenEverything();
    // A stage type stored by an earlier run would change the first argument of the clear-reward
    // list, which is expected to fall back to Normal.
    engine::Prefs::Default().DeleteKey("LastOpenedClearListStageType");
  }
  // Every content open, four games played, an event running.
  void OpenEverything() {
    // Four is the smallest count that opens the passes: the locked cases show that three is still
    // refused.
    profile->SetTotalGamePlayCount(4);
    std::vector<int32_t> everything;
    for (game::EContentType type : engine::EnumValues<game::EContentType>()) everything.push_back(static_cast<int32_t>(type));
    unlocks->LoadUnlockData(everything);
    routes->activeEvent = true;
  }
  bool LockedToastShown() {
    // The empty check keeps "no toast" from matching if the localized text itself came back empty.
    const std::string shown = LastToast();
    return !shown.empty() && shown == game::LocalizationManager::GetLocalizedText("ui_locked");
  }
  void TearDown() override {
    for (auto& [name, previous] : _replaced) {
      if (previous) game::ScreenTypeRegistry::Register(*previous);
      else game::ScreenTypeRegistry::Unregister(name);
    }
    UpgradeScreenTest::TearDown();
  }
  // The stand-in's template and registry entry, in place of the real screen's for this test.
  template <class T>
  void Stand() {
    const std::string name = engine::ShortTypeName(typeid(T));
    _replaced.emplace_back(name, game::ScreenTypeRegistry::Find(name));
    game::ScreenTypeRegistry::Register<T>();
    RegisterScreen<T>();
  }
  // ExecuteAcquisitionRoute starts the navigation without handing back a task, so the wait goes
  // through LastNavigation. The two frames after it let the screens settle before a test reads
  // what opened.
  void Route(EAcquisitionRouteType route) {
    routes->ExecuteAcquisitionRoute(route);
    Await(routes->LastNavigation());
    RunFrames(2);
  }
  // Closes every stand-in, so the next route opens (not re-shows) its screens.
  void HideStandIns() {
    // The popups' closing is started, not awaited; the three frames below give it time. Openings
    // is emptied last, so anything recorded during those frames is dropped as well.
    ui().HideAllPopups().Forget();
    for (const auto& entry : _replaced)
      if (auto type = game::ScreenTypeRegistry::Find(entry.first)) ui().Hide(*type);
    RunFrames(3);
    Openings().clear();
  }
  game::BottomTabHUD* ShowBar() {
    auto* bar = ui().Show<game::BottomTabHUD>();
    RunFrames(2);
    return bar;
  }

  game::SceneManager* scenes = nullptr;
  game::PlayerDataManager* profile = nullptr;
  TestRoutes* routes = nullptr;
  // Name and earlier registry entry for each Stand call; no value means the name was not
  // registered before.
  std::vector<std::pair<std::string, std::optional<game::UIType>>> _replaced;
};

// One row of the route table, as expected in the lobby. In a battle the same row is run and all
// its expectations turn into "nothing happens".
struct RouteCase {
  EAcquisitionRouteType route;
  std::vector<std::string> opened;  // outermost parent first
  std::optional<EBottomTabType> tab;  // none: the tab is left alone
  bool lockedToast = false;
};

TEST_F(AcquisitionRouteTest, EveryRouteOpensItsChainAndTabInTheLobbyAndNothingInABattle) {
  // The opened lists follow from the parents declared above. Luck, for example, leads to
  // LobbyDungeonLuckyUI, whose parent is DungeonSelectUI, so two openings are expected with the
  // parent first; Shop has no parent and gives one. The last three rows are values cast from plain
  // integers: 31 ends in the locked toast, the negative ones end silently.
  const std::vector<RouteCase> cases = {
      {R::Normal, {}, EBottomTabType::Lobby},
      {R::Elite, {}, EBottomTabType::Lobby},
      {R::Shop, {"ShopMainUI"}, EBottomTabType::Shop},
      {R::ClearReward, {"TreasureBoxListUI"}, std::nullopt},
      {R::Patrol, {"PatrolUI"}, EBottomTabType::Lobby},
      {R::Stamina, {"StaminaPurchasePopupUI"}, EBottomTabType::Lobby},
      {R::Swarm, {}, std::nullopt},
      {R::LevelPass, {"AllBattlePassUI"}, EBottomTabType::Lobby},
      {R::DailyPass, {"AllBattlePassUI"}, EBottomTabType::Lobby},
      {R::DailyQuest, {"DailyQuestUI"}, EBottomTabType::Lobby},
      {R::Decompose, {"EquipmentPopup", "EquipmentWorkShopPopup"}, EBottomTabType::HeroUpgrade},
      {R::Gacha, {"ShopMainUI"}, EBottomTabType::Shop},
      {R::Luck, {"DungeonSelectUI", "LobbyDungeonLuckyUI"}, EBottomTabType::Lobby},
      {R::HeroUpgrade, {"EquipmentPopup", "HeroUpgradeUI"}, EBottomTabType::HeroUpgrade},
      {R::UnitUpgrade, {"UnitUpgradeUI"}, EBottomTabType::UnitUpgrade},
      {R::Membership, {"MembershipUI"}, EBottomTabType::Lobby},
      {R::Enhance, {"EquipmentPopup", "EquipmentWorkShopPopup"}, EBottomTabType::HeroUpgrade},
      {R::Equipment, {"EquipmentPopup"}, EBottomTabType::HeroUpgrade},
      {R::Ark, {}, std::nullopt},  // no Ark manager here: the route ends without a message
      {R::Minion, {"MinionMainUI"}, EBottomTabType::Lobby},
      {R::MinionPass, {"AllBattlePassUI"}, EBottomTabType::Lobby},
      {R::Simul, {"DungeonSelectUI", "PunchKingLobbyUI"}, EBottomTabType::Lobby},
      {R::LuckyRoll, {"EventMainUI"}, EBottomTabType::Lobby},
      {R::LuckyRoll2, {"EventMainUI"}, EBottomTabType::Lobby},
      {R::LuckyMinion, {"EventMainUI"}, EBottomTabType::Lobby},
      {R::RaceTower, {"RaceTowerLobbyUI"}, EBottomTabType::Lobby},
      {R::Garanbee, {"EventMainUI"}, EBottomTabType::Lobby},
      {R::Relicgacha, {"RelicGachaMainUI"}, EBottomTabType::Lobby},
      {R::BurgerPyramid, {"EventMainUI"}, EBottomTabType::Lobby},
      {R::VordanUpgrade, {"VordanUpgradeUI"}, EBottomTabType::Lobby},
      {static_cast<R>(31), {}, std::nullopt, true},
      {static_cast<R>(-1), {}, std::nullopt},
      {static_cast<R>(-7), {}, std::nullopt},
  };
  // The bar has to be open before the first route, because the selected tab is read from it after
  // each one.
  game::BottomTabHUD* bar = ShowBar();
  ASSERT_NE(bar, nullptr);
  for (const char* scene : {game::SceneManager::LOBBY_SCENE, game::SceneManager::GAME_SCENE}) {
    scenes->CurrentSceneName = scene;
    // Compared as strings, so the result depends on the scene's name and not on two pointers being
    // equal.
    const bool inLobby = std::string(scene) == game::SceneManager::LOBBY_SCENE;
    for (const RouteCase& c : cases) {
      SCOPED_TRACE(std::string(scene) + " " + engine::EnumToString(c.route));
      // Neighbouring rows share screens: LevelPass and DailyPass both open AllBattlePassUI, and
      // the second would have no fresh opening to record if the first were still up.
      HideStandIns();
      // No row expects ComingSoon, so it serves as a marker: if it is still selected afterwards,
      // the route left the tab alone. For ClearReward, whose tab is empty, that is the expected
      // result even in the lobby.
      bar->SetSelectedTab(EBottomTabType::ComingSoon, false);
      // Without this, the toast of an earlier row could be taken for this one's.
      game::ToastManager::ClearAllToasts();
      Route(c.route);
      const std::vector<std::string> expected = inLobby ? c.opened : std::vector<std::string>{};
      EXPECT_EQ(OpenedNames(), expected);
      // The condition groups as (inLobby && c.tab), so the optional is read only when it holds a
      // tab.
      EXPECT_EQ(bar->GetCurrentTab(), inLobby && c.tab ? *c.tab : EBottomTabType::ComingSoon);
      EXPECT_EQ(LockedToastShown(), inLobby && c.lockedToast);
    }
  }
}

// Arguments are checked by position in Openings: the parent is entry 0 and the destination entry
// 1. The size assertions come first because the indexing after them would otherwise run past the
// end.
TEST_F(AcquisitionRouteTest, TheDestinationAloneGetsTheRoutesArgument) {
  Route(R::Enhance);
  ASSERT_EQ(Openings().size(), 2u);
  EXPECT_TRUE(Openings()[0].second.empty());
  ASSERT_EQ(Openings()[1].second.size(), 1u);
  // any_cast throws when the stored type differs, so this checks the argument's type as well as
  // its value.
  EXPECT_EQ(std::any_cast<game::EWorkShopMode>(Openings()[1].second[0]), game::EWorkShopMode::Enhancement);

  HideStandIns();
  // Decompose leads to the same workshop popup as Enhance but passes nothing, so the argument is
  // the only difference between the two.
  Route(R::Decompose);
  ASSERT_EQ(Openings().size(), 2u);
  EXPECT_TRUE(Openings()[1].second.empty());

  // These five routes all open EventMainUI; the event type passed along is the only thing that
  // tells them apart.
  const std::vector<std::pair<R, game::EEventType>> events = {{R::LuckyRoll, game::EEventType::LuckyRoll},
                                                               {R::LuckyRoll2, game::EEventType::LuckyRoll2},
                                                               {R::LuckyMinion, game::EEventType::LuckyMinion},
                                                               {R::Garanbee, game::EEventType::Garanbee},
                                                               {R::BurgerPyramid, game::EEventType::BurgerPyramid}};
  for (const auto& [route, kind] : events) {
    HideStandIns();
    Route(route);
    ASSERT_EQ(Openings().size(), 1u);
    ASSERT_EQ(Openings()[0].second.size(), 1u);
    EXPECT_EQ(std::any_cast<game::EEventType>(Openings()[0].second[0]), kind);
  }

  HideStandIns();
  Route(R::MinionPass);
  ASSERT_EQ(Openings().size(), 1u);
  // The number of arguments is not asserted here, so at(0) is used: it throws on an empty list
  // where [0] would be undefined.
  EXPECT_EQ(std::any_cast<game::AllBattlePassUI::EBattlePassTab>(Openings()[0].second.at(0)),
            game::AllBattlePassUI::EBattlePassTab::Minion);

  // The clear-reward list: the stored track (Normal when none is stored) and the selected stage.
  HideStandIns();
  Route(R::ClearReward);
  ASSERT_EQ(Openings().size(), 1u);
  ASSERT_EQ(Openings()[0].second.size(), 2u);
  EXPECT_EQ(std::any_cast<game::EStageType>(Openings()[0].second[0]), game::EStageType::Normal);
}

// Each case breaks one condition of a state that is otherwise fully open, so the toast can be
// traced to that condition. MinionPass depends on two, the unlocked content and the games played,
// and has a case for each.
TEST_F(AcquisitionRouteTest, ConditionsThatFailEndInTheLockedToast) {
  struct Case {
    const char* what;
    // Run inside the loop after OpenEverything, not when the table is built; otherwise the cases
    // would undo one another.
    std::function<void()> arrange;
    R route;
  };
  const std::vector<Case> cases = {
      {"exactly three games", [this] { profile->SetTotalGamePlayCount(3); }, R::LevelPass},
      {"minion pass without the minions", [this] { unlocks->LoadUnlockData({}); }, R::MinionPass},
      {"minion pass after three games", [this] { profile->SetTotalGamePlayCount(3); }, R::MinionPass},
      {"no running event", [this] { routes->activeEvent = false; }, R::Garanbee},
      {"elite dungeon locked (lucky)", [this] { unlocks->LoadUnlockData({}); }, R::Luck},
      {"elite dungeon locked (elite track)", [this] { unlocks->LoadUnlockData({}); }, R::Elite},
      {"horde locked", [this] { unlocks->LoadUnlockData({}); }, R::Swarm},
      {"Ark locked", [this] { unlocks->LoadUnlockData({}); }, R::Ark},
      {"guild locked", [this] { unlocks->LoadUnlockData({}); }, R::Clan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's arrangement. The order matters: after c.arrange() it would open
    // again what the case has just locked.
    OpenEverything();
    c.arrange();
    HideStandIns();
    game::ToastManager::ClearAllToasts();
    Route(c.route);
    EXPECT_TRUE(Openings().empty());
    EXPECT_TRUE(LockedToastShown());
  }
  // After four games the pass opens.
  OpenEverything();
  HideStandIns();
  Route(R::LevelPass);
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{"AllBattlePassUI"});
}

// The same popup is opened before each route, and whether it is still there afterwards shows which
// kind of route ran.
TEST_F(AcquisitionRouteTest, PopupRoutesOpenOverThePopupsAndTheOthersCloseThemFirst) {
  for (const auto& [route, keepsPopup] : std::vector<std::pair<R, bool>>{
           {R::Stamina, true}, {R::DailyQuest, true}, {R::Patrol, true}, {R::Relicgacha, true}, {R::Shop, false}}) {
    SCOPED_TRACE(engine::EnumToString(route));
    ui().Show<BlockingPopup>();
    RunFrames(2);
    // Needed for the Shop row: a popup that had not opened in the first place would pass as one
    // the route closed.
    ASSERT_NE(ui().IsOpened<BlockingPopup>(), nullptr);
    Route(route);
    EXPECT_EQ(ui().IsOpened<BlockingPopup>() != nullptr, keepsPopup);
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
}

TEST_F(AcquisitionRouteTest, AnUnregisteredScreenIsLoggedAndNothingCloses) {
  game::ScreenTypeRegistry::Unregister("PatrolUI");
  game::ScreenTypeRegistry::Unregister("ShopMainUI");
  ui().Show<BlockingPopup>();
  RunFrames(2);
  // BlockingPopup is a recording screen too and has just logged its own opening, which would break
  // the emptiness check below.
  Openings().clear();
  Route(R::Shop);
  // Shop normally closes the popups first, as the test above shows. The popup surviving means the
  // missing screen is noticed before anything is closed.
  EXPECT_NE(ui().IsOpened<BlockingPopup>(), nullptr);
  EXPECT_TRUE(Openings().empty());
  bool logged = false;
  for (const auto& entry : Logs())
    logged = logged || entry.message.find("[AcquisitionRouteManager] ShopMainUI 열기 실패: ") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(AcquisitionRouteTest, AChainStopsAtElevenScreensAndTheOpenInstanceGivesTheSameParent) {
  RegisterScreen<ChainScreen<0>>();
  // Gives screens 0 and 1: screen 0's template names 1 as its parent, and the walk ends there
  // because 1 has no template to ask.
  const std::vector<game::UIType> chain = routes->BuildUIHierarchy(typeid(ChainScreen<0>));
  // Only the first screen has a template here: its parent comes from it; the others have none.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_TRUE(chain[1] == game::UIType(typeid(ChainScreen<1>)));

  // With all thirteen templates present, a missing one can no longer end the walk, so the depth
  // limit is what stops it.
  RegisterScreen<ChainScreen<1>>();
  RegisterScreen<ChainScreen<2>>();
  RegisterScreen<ChainScreen<3>>();
  RegisterScreen<ChainScreen<4>>();
  RegisterScreen<ChainScreen<5>>();
  RegisterScreen<ChainScreen<6>>();
  RegisterScreen<ChainScreen<7>>();
  RegisterScreen<ChainScreen<8>>();
  RegisterScreen<ChainScreen<9>>();
  RegisterScreen<ChainScreen<10>>();
  RegisterScreen<ChainScreen<11>>();
  RegisterScreen<ChainScreen<12>>();
  const size_t liveBefore = engine::Object::FindObjectsOfType<game::UIBase>(true).size();
  const std::vector<game::UIType> full = routes->BuildUIHierarchy(typeid(ChainScreen<0>));
  // Screens 0 to 10 make eleven entries, so the last is ChainScreen<10>; 11 and 12 are cut off
  // although they are registered.
  ASSERT_EQ(full.size(), game::AcquisitionRouteManager::MAX_HIERARCHY_DEPTH);
  EXPECT_TRUE(full.back() == game::UIType(typeid(ChainScreen<10>)));
  // The templates read for their parents leave nothing behind.
  RunFrames(1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<game::UIBase>(true).size(), liveBefore);

  // Now that screen 0 is open, its parent can be read from the live instance, and the chain has to
  // come out the same as from the template.
  ui().Show<ChainScreen<0>>();
  RunFrames(2);
  const std::vector<game::UIType> fromOpen = routes->BuildUIHierarchy(typeid(ChainScreen<0>));
  EXPECT_TRUE(fromOpen == full);
}

// Nothing queues a route behind one still running: the second opens its screen while the first
// screen's opening work goes on.
TEST_F(AcquisitionRouteTest, ASecondRouteStartedMeanwhileRunsBesideTheFirst) {
  SlowScreen() = "ShopMainUI";
  // Both routes start in the same frame with no wait between them, so the second begins while the
  // first is still under way.
  routes->ExecuteAcquisitionRoute(R::Shop);
  routes->ExecuteAcquisitionRoute(R::Stamina);
  // Twenty frames outlast the ten of the slow opening, with room for both navigations to finish.
  RunFrames(20);
  // Stamina stands before "ShopMainUI:ready". Had the second route waited for the first, these two
  // entries would be the other way round.
  EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"ShopMainUI", "StaminaPurchasePopupUI", "ShopMainUI:ready"}));
  EXPECT_FALSE(routes->IsNavigating());
}

}  // namespace

namespace {

// The callers hand their route over: the guide quest's shortcut and an item's where-to-get row.
TEST_F(AcquisitionRouteTest, TheGuideQuestShortcutAndAnAcquisitionRowStartTheirRoutes) {
  game::LobbyTemplates::RegisterAll();
  game::GuideQuestData quest;
  quest.questID = 7;
  quest.questName = "guide_quest_upgrade_marine";
  quest.condition = game::EGuideQuestCondition::MarineUpgrade;
  auto* popup = ui().Show<game::GuideQuestDetailPopupUI>(game::UIParams{quest, 0});
  RunFrames(20);
  ASSERT_NE(popup, nullptr);
  // Fires the button's handler directly, so no pointer input or layout is involved. The navigation
  // it starts is then picked up through LastNavigation.
  popup->_shortcutButton->onClick.Invoke();
  Await(routes->LastNavigation());
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<game::GuideQuestDetailPopupUI>(), nullptr);
  // The MarineUpgrade condition leads to the hero upgrade screen, which brings its parent with it,
  // the same chain as R::HeroUpgrade in the route table.
  EXPECT_EQ(OpenedNames(), (std::vector<std::string>{"EquipmentPopup", "HeroUpgradeUI"}));

  // Empties the record, so the list checked at the end holds only what the row's route opened.
  HideStandIns();
  // A template that fails to load leaves row null, and then path as well, so the assertion below
  // covers both the missing row and the missing component.
  engine::GameObject* row = engine::Object::Instantiate(game::WidgetTemplates::AcquisitionPathRowPath(),
                                                        Canvas(game::eUIPosition::Popup));
  auto* path = row != nullptr ? row->GetComponent<game::AcquisitionPathDisplayComponent>() : nullptr;
  ASSERT_NE(path, nullptr);
  path->SetupPath("acquisition_path_shop", R::Shop);
  path->OnPathButtonClicked();
  Await(routes->LastNavigation());
  RunFrames(2);
  EXPECT_EQ(OpenedNames(), std::vector<std::string>{"ShopMainUI"});
}

}  // namespace
