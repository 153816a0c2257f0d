/*
 * Opens the event window over a made-up schedule and checks which panels it builds, which one it
 * selects and how its overlay reacts. Setup registers a template per fake panel, and the Open
 * helper starts the schedule, wires a window by hand and opens it. The window finds its panels
 * through those templates, so registration has to come before opening. A test then reads the
 * window's active panels, or changes a fake panel's mode and watches the overlay object shared
 * through the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/events/EventsFixture.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/schedule/EventChecker.h"
#include "game/events/schedule/EventScheduleManager.h"

namespace test_events {
namespace {

using game::EEventType;


// A panel standing for the event's own, under the class name the window looks for.
class TestPanel : public game::EventPanelBase {
 public:
  std::string className;
  EEventType kind = EEventType::CurtainCall;
  int32_t priority = 0;
  game::CurtainCallGameMode mode = game::CurtainCallGameMode::Waiting;
  EEventType EventType() const override { return kind; }
  int32_t Priority() const override { return priority; }
  std::string PanelClassName() const override { return className; }
  game::CurtainCallGameMode CurrentMode() const override { return mode; }
  // Stores the mode before invoking the event, so a handler that asks CurrentMode() already gets
  // the new value.
  void SetMode(game::CurtainCallGameMode next) {
    mode = next;
    OnMiniGameModeChanged.Invoke(next);
  }
};

// The template callback runs later, when a panel is built, so it captures its arguments by value;
// a reference to className could dangle by then.
void RegisterTestPanel(const std::string& className, EEventType kind, int32_t priority) {
  engine::Templates::Register(game::EventKindTable::PanelTemplatePath(className),
                              [className, kind, priority](engine::GameObject& root) {
                                auto* panel = root.AddComponent<TestPanel>();
                                panel->className = className;
                                panel->kind = kind;
                                panel->priority = priority;
                              });
}

class EventMainUITest : public EventsTest {
 protected:
  // LuckyMinion and InfinityCraft get no template here. The missing-template test depends on that
  // gap, so registering LuckyMinion would break it.
  void SetUp() override {
    EventsTest::SetUp();
    GivePlayer(5, {2001});
    RegisterTestPanel("BurgerPyramidEventPanel", EEventType::BurgerPyramid, 115);
    RegisterTestPanel("CurtainCallEventPanel", EEventType::CurtainCall, 100);
    RegisterTestPanel("LuckyRollEventPanel", EEventType::LuckyRoll, 70);
    RegisterTestPanel("LuckyRoll2EventPanel", EEventType::LuckyRoll2, 70);
  }
  // Builds a new window on each call and points overlay at the latest one. The panel root, overlay
  // and tabs must be set before Opened, which works with them.
  game::EventMainUI& Open(const std::vector<RowSpec>& rows, game::UIParams params = {}) {
    // Ten seconds after t0, so rows running from t0 to t0 + 100 are open when the schedule starts.
    clockSource.SetUnix(t0 + 10);
    StartSchedule(rows);
    auto* root = engine::GameObject::Create("EventMainUI");
    auto* window = root->AddComponent<game::EventMainUI>();
    window->_panelRoot = engine::GameObject::Create("PanelRoot", root->transform())->transform();
    overlay = engine::GameObject::Create("NavigationBlockOverlay", root->transform());
    overlay->SetActive(false);
    window->_navigationBlockOverlay = overlay;
    // The order matters: tests address tabs by position, with 1 for LuckyRoll and 2 for
    // LuckyRoll2.
    for (EEventType kind : {EEventType::CurtainCall, EEventType::LuckyRoll, EEventType::LuckyRoll2, EEventType::BurgerPyramid}) {
      auto* tab = engine::GameObject::Create(std::string("EventTab_") + std::string(*engine::EnumName(kind)), root->transform());
      game::EventTabButton entry;
      entry._eventType = kind;
      entry._button = tab->AddComponent<engine::Button>();
      window->_tabButtons.push_back(entry);
    }
    window->Opened(params);
    RunFrames(2);
    return *window;
  }
  // Keeps the window's own panel order, so comparisons check the order as well as the set.
  static std::vector<EEventType> Kinds(const game::EventMainUI& window) {
    std::vector<EEventType> kinds;
    for (const auto& panel : window.ActivePanels()) kinds.push_back(panel->EventType());
    return kinds;
  }
  const int64_t t0 = UnixOf(2026, 3, 1);
  engine::GameObject* overlay = nullptr;
};

// Both lucky-roll kinds are running, yet one panel is expected, for LuckyRoll2, which is listed
// first. The kinds come out in row order, not by priority: BurgerPyramid is last in the list but
// selected, as 115 beats 100 and 70. The InfinityCraft row adds no panel.
TEST_F(EventMainUITest, OneLuckyRollPanelAndTheHighestPriorityByDefault) {
  auto& window = Open({{7001, K(EEventType::LuckyRoll2), 1, t0, t0 + 100},
                       {4001, K(EEventType::CurtainCall), 1, t0, t0 + 100},
                       {5001, K(EEventType::LuckyRoll), 1, t0, t0 + 100},
                       {11001, K(EEventType::BurgerPyramid), 1, t0, t0 + 100},
                       {12001, K(EEventType::InfinityCraft), 1, t0, t0 + 100}});
  EXPECT_EQ(Kinds(window), (std::vector<EEventType>{EEventType::LuckyRoll2, EEventType::CurtainCall, EEventType::BurgerPyramid}));
  ASSERT_NE(window.CurrentPanel(), nullptr);
  EXPECT_EQ(window.CurrentPanel()->EventType(), EEventType::BurgerPyramid) << "115 over 100";
  EXPECT_FALSE(window._tabButtons[1]._button->gameObject()->activeSelf()) << "no LuckyRoll tab";
  EXPECT_TRUE(window._tabButtons[2]._button->gameObject()->activeSelf());
}

TEST_F(EventMainUITest, EachOpeningWithoutACurtainCallSeasonRunsItsLastSeasonRewardCheck) {
  int32_t checks = 0;
  game::EventChecker::SetUnclaimedRewardCheck([&checks] { ++checks; });
  Open({{5001, K(EEventType::LuckyRoll), 1, t0, t0 + 100}});
  EXPECT_EQ(checks, 1);
  Open({{5001, K(EEventType::LuckyRoll), 1, t0, t0 + 100}});
  EXPECT_EQ(checks, 2) << "at every opening";
  // This opening has a curtain-call row, so the count stays at 2 instead of rising to 3.
  Open({{4001, K(EEventType::CurtainCall), 1, t0, t0 + 100}});
  EXPECT_EQ(checks, 2) << "a running curtain-call season has its own panel";
  // The check is set through a static call and captures the local counter by reference, so it must
  // be cleared before the counter goes out of scope.
  game::EventChecker::SetUnclaimedRewardCheck({});
}

// Garanbee has neither a row nor a template here, so the request cannot be met and the one running
// event is selected instead.
TEST_F(EventMainUITest, ARequestedTabWithoutAPanelFallsBackAndTheOverlayFollowsTheMiniGame) {
  auto& window = Open({{4001, K(EEventType::CurtainCall), 1, t0, t0 + 100}}, {std::any(EEventType::Garanbee)});
  ASSERT_NE(window.CurrentPanel(), nullptr);
  EXPECT_EQ(window.CurrentPanel()->EventType(), EEventType::CurtainCall);
  // SetMode exists on the fake panel, not on the base class that CurrentPanel() returns, hence the
  // cast.
  auto* panel = dynamic_cast<TestPanel*>(window.CurrentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(overlay->activeSelf());
  panel->SetMode(game::CurtainCallGameMode::OnGame);
  EXPECT_TRUE(overlay->activeSelf());
  panel->SetMode(game::CurtainCallGameMode::Waiting);
  EXPECT_FALSE(overlay->activeSelf());
  // The panel pointer is used again after this call, so the test relies on closing to leave the
  // panel object alive.
  window.Closed({});
  panel->SetMode(game::CurtainCallGameMode::Reward);
  EXPECT_FALSE(overlay->activeSelf()) << "closing drops the subscription";
}

// The event without a template comes first in the list, which shows that its failure does not stop
// the next row from getting a panel.
TEST_F(EventMainUITest, AMissingTemplateIsLoggedAndItsEventGetsNoTab) {
  auto& window = Open({{8001, K(EEventType::LuckyMinion), 1, t0, t0 + 100}, {5001, K(EEventType::LuckyRoll), 1, t0, t0 + 100}},
                      {std::any(EEventType::LuckyRoll)});
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EventMainUI] LuckyMinionEventPanel 프리팹이 없습니다."));
  EXPECT_EQ(Kinds(window), std::vector<EEventType>{EEventType::LuckyRoll});
  EXPECT_EQ(window.CurrentPanel()->EventType(), EEventType::LuckyRoll);
}

}  // namespace
}  // namespace test_events
