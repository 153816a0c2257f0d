// The event showcase over two stand-in event managers: two unseen showcases come one after the
// other and each close marks only its own event, the go button closes and marks as well, a
// popup without its route hides itself at once, and a route without a config shows an empty frame.

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/BaseManager.h"
#include "game/events/kit/IEventShowcaseProvider.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/showcase/EventShowcasePopup.h"
#include "support/ManagerDoubles.h"
#include "game/ui/UITestScreens.h"

namespace {

using game::EAcquisitionRouteType;
using game::EventShowcasePopup;

// N isn't used in the body. It only makes two distinct types, each with its own static route, so
// that each can be registered and looked up separately.
template <int N>
class StandInShowcase final : public game::BaseManager, public game::IEventShowcaseProvider {
 public:
  // The route is static because it has to be set before any instance exists: the fixture never
  // constructs the managers itself and writes the route ahead of their creation.
  static EAcquisitionRouteType& Route() {
    static EAcquisitionRouteType route = EAcquisitionRouteType::Default;
    return route;
  }
  bool IsEventActive() const override { return true; }
  EAcquisitionRouteType ShowcaseRouteType() const override { return Route(); }
  // Seen means seen in this very season. It starts with 0 against 3, unseen; marking copies the 3;
  // raising season to 4 makes the event unseen again.
  bool HasSeenShowcaseForCurrentSeason() override { return seenSeason == season; }
  void MarkShowcaseSeen() override {
    seenSeason = season;
    // Counts calls, so a popup that marks twice is noticed, which seenSeason alone would not show.
    ++marks;
  }
  int32_t season = 3;
  int32_t seenSeason = 0;
  int32_t marks = 0;
};
using LuckyRollStandIn = StandInShowcase<1>;
using BurgerStandIn = StandInShowcase<2>;

class EventShowcasePopupTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition SHOWCASE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ToastManager", 180, "System", true, true},
      {"LuckyRollManager", 340, "Lobby", false, false},
      {"BurgerPyramidManager", 341, "Lobby", false, false},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SHOWCASE_ROWS; }

  void SetUp() override {
    LuckyRollStandIn::Route() = EAcquisitionRouteType::LuckyRoll2;
    BurgerStandIn::Route() = EAcquisitionRouteType::BurgerPyramid;
    rollType = std::make_unique<support::ScopedManagerType>(std::type_identity<LuckyRollStandIn>{}, "LuckyRollManager");
    burgerType = std::make_unique<support::ScopedManagerType>(std::type_identity<BurgerStandIn>{}, "BurgerPyramidManager");
    ManagersTest::SetUp();
    game::WidgetTemplates::RegisterAll();
    roll = game::FindRootManager<LuckyRollStandIn>();
    burger = game::FindRootManager<BurgerStandIn>();
    ASSERT_NE(roll, nullptr);
    ASSERT_NE(burger, nullptr);
  }
  void TearDown() override {
    // The queue is emptied before the open popup is hidden, or the next waiting one could take its
    // place. The two frames let the hiding finish while the managers are still there.
    ui().ClearPopupQueue();
    if (ui().IsOpened<EventShowcasePopup>() != nullptr) ui().Hide<EventShowcasePopup>();
    RunFrames(2);
    ManagersTest::TearDown();
    // The types are released only after the base class has torn the managers down, in the reverse
    // order of their registration.
    burgerType.reset();
    rollType.reset();
  }
  // What the lobby does on arrival: every active provider not yet showcased this season.
  void QueueUnseen() {
    // Providers are found by interface, not by type. Queued popups wait for each other, so with
    // two unseen events one opens and the other stays in the queue.
    for (game::IEventShowcaseProvider* provider : game::Managers::Instance()->GetManagers<game::IEventShowcaseProvider>())
      if (provider->IsEventActive() && !provider->HasSeenShowcaseForCurrentSeason())
        ui().ShowQueued<EventShowcasePopup>({provider->ShowcaseRouteType()});
    RunFrames(8);
  }
  // Gives null when no such popup is open, so tests can use it to check for closing too.
  EventShowcasePopup* Shown() { return dynamic_cast<EventShowcasePopup*>(ui().IsOpened<EventShowcasePopup>()); }

  // Borrowed from the manager system in SetUp and not to be used after the base TearDown.
  LuckyRollStandIn* roll = nullptr;
  BurgerStandIn* burger = nullptr;

 private:
  std::unique_ptr<support::ScopedManagerType> rollType;
  std::unique_ptr<support::ScopedManagerType> burgerType;
};

TEST_F(EventShowcasePopupTest, TwoUnseenShowcasesComeOneAfterTheOtherAndEachMarksOnlyItsOwnEvent) {
  QueueUnseen();
  EventShowcasePopup* first = Shown();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->CurrentRouteType(), EAcquisitionRouteType::LuckyRoll2);
  EXPECT_EQ(first->_contentRoot->childCount(), 1) << "the route's content";
  // Two were queued and one is open, so one is still waiting.
  EXPECT_EQ(ui().QueuedPopupCount(), 1u);

  first->_closeButton->onClick.Invoke();
  // These frames cover both the closing of the first popup and the opening of the second. The
  // second is therefore already on screen when burger's count is still expected to be 0: showing
  // alone doesn't mark.
  RunFrames(8);
  EXPECT_EQ(roll->marks, 1);
  EXPECT_EQ(burger->marks, 0);
  EventShowcasePopup* second = Shown();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->CurrentRouteType(), EAcquisitionRouteType::BurgerPyramid);

  // The background closes it as well; the season counts as showcased however it closed.
  second->_backgroundButton->onClick.Invoke();
  RunFrames(8);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(burger->marks, 1);
  EXPECT_EQ(roll->marks, 1);

  // Arriving again in the same season shows nothing; a new season of one event shows it again.
  QueueUnseen();
  EXPECT_EQ(Shown(), nullptr);
  // Burger now has season 4 against a seen 3. Roll still has 3 against 3 and isn't queued, so the
  // popup that opens must be burger's.
  burger->season = 4;
  QueueUnseen();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->CurrentRouteType(), EAcquisitionRouteType::BurgerPyramid);
}

TEST_F(EventShowcasePopupTest, TheGoButtonClosesAndMarksTheEventOfItsRoute) {
  // Shown directly, without the queue, so the route passed here is all that links the popup to
  // roll.
  ui().Show<EventShowcasePopup>({EAcquisitionRouteType::LuckyRoll2});
  RunFrames(3);
  ASSERT_NE(Shown(), nullptr);
  Shown()->_goButton->onClick.Invoke();
  RunFrames(8);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(roll->marks, 1);
  EXPECT_EQ(burger->marks, 0);
}

TEST_F(EventShowcasePopupTest, WithoutItsRouteThePopupHidesItselfAndARouteWithoutConfigShowsAnEmptyFrame) {
  ui().Show<EventShowcasePopup>();
  RunFrames(3);
  EXPECT_EQ(Shown(), nullptr);
  // Counts never go down, so a sum of 0 means neither event was marked.
  EXPECT_EQ(roll->marks + burger->marks, 0);

  // Unlike a popup without a route, this one has to stay open with nothing under its content root,
  // and its close button must still work.
  ui().Show<EventShowcasePopup>({EAcquisitionRouteType::Shop});
  RunFrames(3);
  EventShowcasePopup* empty = Shown();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->_contentRoot->childCount(), 0);
  empty->_closeButton->onClick.Invoke();
  RunFrames(8);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(roll->marks + burger->marks, 0) << "no event has the shop's route";
}

}  // namespace
