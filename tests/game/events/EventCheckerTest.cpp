/*
 * Runs the event checker over made-up season calendars and checks which kinds it prepares or
 * suspends, when the event button shows, which shop updates go out and when the event window
 * closes. Time moves only when a test ticks: the clock is set, the schedule catches up with it,
 * and then the checker looks at the result. The first fixture binds a recorder to the rows of the
 * kind table, so tests compare a list of calls. The second puts the checker beside the UI manager
 * with the shipped event window. Kind bindings and the unclaimed reward check are static and
 * outlive a checker, so tests set and clear them themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "game/events/EventScreensFixture.h"
#include "game/events/EventsFixture.h"
#include "game/events/hub/EventMainUI.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/time/TimeManager.h"
#include "game/events/schedule/EventChecker.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopManager.h"

namespace test_events {
namespace {

using game::EEventType;


// Records what the checker asks of each kind's manager.
struct PrepareLog {
  std::vector<std::string> calls;  // "<kind>:<season>" or "<kind>:<season>:changed", "suspend:<kind>"
  // The kind that the manager shared by the two lucky rolls says it is serving; empty means
  // neither.
  std::optional<EEventType> luckyRollServes;
};

class EventCheckerTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The locked seasons below are measured against this player: level 5, with stage 2001 cleared.
    GivePlayer(5, {2001});
    auto* buttonObject = engine::GameObject::Create("EventButton");
    buttonObject->AddComponent<engine::Button>();
    // Starts hidden, so a button that shows after a tick was switched on by that tick.
    buttonObject->SetActive(false);
    auto* holder = engine::GameObject::Create("RightButtons");
    checker = holder->AddComponent<game::EventChecker>();
    checker->button = buttonObject->GetComponent<engine::Button>();
    // Binds the kinds a test does not schedule too, so an unexpected call to one of them would
    // appear in the log.
    for (const game::EventKindRow& row : game::EventKindTable::Rows()) Bind(row.kind);
  }

  void Bind(EEventType kind) {
    game::EventKindBinding binding;
    // Copied into the callbacks below, which stay in the kind table after this method has
    // returned.
    const std::string name(*engine::EnumName(kind));
    binding.prepareForSeason = [this, name](const game::EventScheduleSO& row, bool changed) {
      log.calls.push_back(name + ":" + std::to_string(row.seasonNumber) + (changed ? ":changed" : ""));
      return false;
    };
    binding.suspendForSeasonEnd = [this, name] { log.calls.push_back("suspend:" + name); };
    // The two lucky rolls share one manager, so both bindings answer from the same field. It is
    // read at the time of the call, which lets a test choose the served kind after SetUp has bound
    // it.
    if (kind == EEventType::LuckyRoll || kind == EEventType::LuckyRoll2) {
      binding.activeKind = [this] { return log.luckyRollServes; };
    }
    game::EventKindTable::Bind(kind, binding);
  }

  game::EventScheduleManager& Schedule(const std::vector<RowSpec>& rows) { return StartSchedule(rows); }
  // The order matters: the schedule must see the new time before the checker asks it what is
  // running, or the checker would act on the seasons of the tick before.
  void Tick(game::EventScheduleManager& schedule, int64_t unixSeconds) {
    clockSource.SetUnix(unixSeconds);
    schedule.OnTimeTicked(0);
    checker->CheckEventTime(0);
  }
  bool ButtonShown() const { return checker->button->gameObject()->activeSelf(); }

  game::EventChecker* checker = nullptr;
  PrepareLog log;
};

const int64_t T0 = UnixOf(2026, 3, 1);

// Of the five kinds here, wasteland revival alone is told to suspend when its season ends into a
// gap, and burger pyramid alone has the season after the gap reported as a change.
TEST_F(EventCheckerTest, ASeasonReplacedWithoutAGapIsAChangeAReturnAfterAGapOnlyForBurgerPyramid) {
  const std::vector<EEventType> kinds = {EEventType::CurtainCall, EEventType::LuckyMinion, EEventType::Garanbee,
                                         EEventType::WastelandRevival, EEventType::BurgerPyramid};
  std::vector<RowSpec> rows;
  for (EEventType kind : kinds) {
    // Season 1 ends one second before season 2 begins, so no tick can fall between them. Season 3
    // starts five days after season 2 ends, from day 20 to day 25, and the tick on day 22 lands in
    // that gap.
    rows.push_back({K(kind) * 1000 + 1, K(kind), 1, T0, T0 + 10 * DAY - 1});
    rows.push_back({K(kind) * 1000 + 2, K(kind), 2, T0 + 10 * DAY, T0 + 20 * DAY - 1});
    rows.push_back({K(kind) * 1000 + 3, K(kind), 3, T0 + 25 * DAY, T0 + 30 * DAY});
  }
  auto& schedule = Schedule(rows);
  Tick(schedule, T0 + DAY);
  Tick(schedule, T0 + 10 * DAY);  // season 2 follows at once
  Tick(schedule, T0 + 22 * DAY);  // a gap
  Tick(schedule, T0 + 26 * DAY);  // season 3 after the gap
  for (EEventType kind : kinds) {
    const std::string name(*engine::EnumName(kind));
    SCOPED_TRACE(name);
    std::vector<std::string> mine;
    // rfind from position 0 is a prefix test. The colon closes the name, so the calls of a kind
    // whose name merely begins alike are not mixed in.
    for (const std::string& call : log.calls)
      if (call.rfind(name + ":", 0) == 0 || call == "suspend:" + name) mine.push_back(call);
    const std::string third = kind == EEventType::BurgerPyramid ? name + ":3:changed" : name + ":3";
    std::vector<std::string> expected = {name + ":1", name + ":2:changed"};
    // Comes between seasons 2 and 3 because the suspension is logged by the tick inside the gap.
    if (kind == EEventType::WastelandRevival) expected.push_back("suspend:" + name);
    expected.push_back(third);
    EXPECT_EQ(mine, expected);
  }
}

TEST_F(EventCheckerTest, OneLuckyRollManagerServesOneKindAndTheButtonFollowsItsOrder) {
  auto& schedule = Schedule({{7001, K(EEventType::LuckyRoll2), 1, T0, T0 + DAY},
                             {5001, K(EEventType::LuckyRoll), 1, T0, T0 + DAY},
                             {8001, K(EEventType::LuckyMinion), 1, T0, T0 + DAY}});
  log.luckyRollServes = EEventType::LuckyRoll2;
  Tick(schedule, T0 + 10);
  // LuckyRoll is running as well but has no entry, because the shared manager says it serves
  // LuckyRoll2.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"LuckyRoll2:1", "LuckyMinion:1"}));
  EXPECT_TRUE(ButtonShown());
  // The button's choice does not depend on the served kind: LuckyRoll is displayed although only
  // LuckyRoll2 was prepared.
  EXPECT_EQ(checker->CurrentDisplayEventType(), EEventType::LuckyRoll) << "LuckyRoll comes first in the button's order";
}

TEST_F(EventCheckerTest, KindsThatNeverDriveTheButtonLeaveItHiddenAndLockedSeasonsArePreparedNever) {
  struct Case {
    const char* name;
    std::vector<RowSpec> rows;
  };
  // The last two numbers of a curtain call row are the level and the stage it asks for. The first
  // row fails on the stage alone, the second on the level alone.
  const std::vector<Case> cases = {
      {"burger pyramid, lucky capsule, infinity craft",
       {{11001, K(EEventType::BurgerPyramid), 1, T0, T0 + DAY},
        {9001, K(EEventType::LuckyCapsule), 1, T0, T0 + DAY},
        {12001, K(EEventType::InfinityCraft), 1, T0, T0 + DAY}}},
      {"curtain call behind an uncleared stage", {{4001, K(EEventType::CurtainCall), 1, T0, T0 + DAY, 1, 5}}},
      {"curtain call above the player's level", {{4001, K(EEventType::CurtainCall), 1, T0, T0 + DAY, 6, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one checker and one log, so the calls of the case before must go first.
    log.calls.clear();
    auto& schedule = Schedule(c.rows);
    Tick(schedule, T0 + 10);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(checker->PriorityEventData(), nullptr);
    for (const std::string& call : log.calls) EXPECT_EQ(call.find("CurtainCall"), std::string::npos) << call;
  }
}

TEST_F(EventCheckerTest, ShopActivationIsReportedOnChangeOnlyAndTheUnclaimedCheckRunsOnce) {
  int32_t unclaimedChecks = 0;
  // The hook is static and captures a local by reference, so it is replaced by an empty one before
  // the test returns.
  game::EventChecker::SetUnclaimedRewardCheck([&] { ++unclaimedChecks; });
  std::map<EEventType, int32_t> updates;
  // Has no content; its address is the key under which the broker holds the subscription and later
  // drops it.
  struct Listener {};
  Listener listener;
  broker.Subscribe<game::EventShopUpdatedEventData>(
      &listener, std::function<void(const game::EventShopUpdatedEventData&)>(
                     [&](const game::EventShopUpdatedEventData& m) { ++updates[m.EventType]; }));
  // The pyramid asks for a stage the player has not cleared and runs on the first day. The curtain
  // call runs on the third, so a day without either lies between them.
  auto& schedule = Schedule({{11001, K(EEventType::BurgerPyramid), 1, T0, T0 + DAY, 1, 9},
                             {4001, K(EEventType::CurtainCall), 1, T0 + 2 * DAY, T0 + 3 * DAY}});
  auto* shopObject = engine::GameObject::Create("EventShopManager");
  auto* shop = shopObject->AddComponent<game::EventShopManager>();
  locator.Put<game::EventShopManager>(shop);
  shop->InitializeAsync().Forget();
  // Drops what starting the schedule and the shop may have published, so the counts below come
  // from the ticks alone.
  updates.clear();

  Tick(schedule, T0 + 10);
  // Nothing has changed since the tick before, so this one must not report again.
  Tick(schedule, T0 + 11);
  EXPECT_EQ(updates[EEventType::BurgerPyramid], 1) << "reported active once, locked or not";
  EXPECT_EQ(unclaimedChecks, 1) << "the curtain call is not running on the first tick";
  Tick(schedule, T0 + DAY + 1);
  Tick(schedule, T0 + 2 * DAY + 1);
  Tick(schedule, T0 + 2 * DAY + 2);
  // One report from the start and two from the end. The two later ticks add none, although the
  // pyramid is still inactive.
  EXPECT_EQ(updates[EEventType::BurgerPyramid], 3) << "the season's end and the checker's one inactive report";
  EXPECT_EQ(updates[EEventType::CurtainCall], 1);
  Tick(schedule, T0 + 4 * DAY);
  Tick(schedule, T0 + 4 * DAY + 1);
  EXPECT_EQ(updates[EEventType::BurgerPyramid], 3);
  // The same pattern as the pyramid: one report at the start and two at the end, with the last
  // tick adding nothing.
  EXPECT_EQ(updates[EEventType::CurtainCall], 3);
  EXPECT_EQ(unclaimedChecks, 1) << "once per checker";
  EXPECT_TRUE(checker->UnclaimedRewardChecked());
  game::EventChecker::SetUnclaimedRewardCheck({});
  // The callback captures the local map by reference, so it must be gone before the map is.
  broker.UnsubscribeAll(&listener);
}

// The checker beside the UI manager: a season that replaces the last one closes the event window
// when its kind's manager is there to prepare it, and for the curtain call also without it.
class EventCheckerWithScreensTest : public EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    locator.Put<game::BalanceDataManager>(&tables);
    player = std::make_shared<game::PlayerDataManager>();
    player->SetCurrentLevel(5);
    game::StageClearRecord cleared;
    cleared.stageID = 2001;
    player->StageClearRecords().push_back(cleared);
    // The locator is handed a bare pointer; the fixture's shared_ptr keeps the object alive until
    // TearDown has taken it out again.
    locator.Put<game::PlayerDataManager>(player.get());
    time = engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
    locator.Put<game::TimeManager>(time);
    game::LobbyTemplates::RegisterAll();  // the shipped event window
  }
  void TearDown() override {
    // Comes first, so the checker and the schedule are taken down while the clock, player and
    // tables they were started with are still registered.
    Stop();
    engine::Object::DestroyImmediate(time->gameObject());
    locator.Remove<game::TimeManager>();
    locator.Remove<game::PlayerDataManager>();
    locator.Remove<game::BalanceDataManager>();
    EventScreensTest::TearDown();
  }
  // A fresh calendar of `rows` and a fresh checker on its button.
  void Start(const std::vector<RowSpec>& rows) {
    Stop();
    // Written before InitializeAsync, which builds the calendar from it.
    tables.tables["EventSchedule"] = ScheduleText(rows);
    schedule = std::make_shared<game::EventScheduleManager>();
    locator.Put<game::EventScheduleManager>(schedule.get());
    schedule->InitializeAsync().Forget();
    holder = engine::GameObject::Create("RightButtons");
    // A child of the holder, so destroying the holder in Stop takes the button with it.
    auto* buttonObject = engine::GameObject::Create("EventButton", holder->transform());
    checker = holder->AddComponent<game::EventChecker>();
    checker->button = buttonObject->AddComponent<engine::Button>();
  }
  // May be called with nothing started and more than once: Start calls it before the first
  // calendar exists, and TearDown calls it after the last.
  void Stop() {
    if (holder != nullptr) engine::Object::DestroyImmediate(holder);
    if (schedule != nullptr) schedule->Cleanup();
    holder = nullptr;
    schedule.reset();
    // The checker was a component of the holder destroyed above, so this pointer would otherwise
    // dangle.
    checker = nullptr;
    locator.Remove<game::EventScheduleManager>();
  }
  void Tick(int64_t unixSeconds) {
    clockSource.SetUnix(unixSeconds);
    schedule->OnTimeTicked(0);
    checker->CheckEventTime(0);
  }

  TableStore tables;
  std::shared_ptr<game::PlayerDataManager> player;
  game::TimeManager* time = nullptr;
  engine::GameObject* holder = nullptr;
  game::EventChecker* checker = nullptr;
  std::shared_ptr<game::EventScheduleManager> schedule;
};

TEST_F(EventCheckerWithScreensTest, ASeasonChangeClosesTheEventWindowOnlyWithItsManagerExceptTheCurtainCalls) {
  struct Case {
    const char* name;
    EEventType kind;
    bool bound;
    bool windowCloses;
  };
  const Case cases[] = {
      {"wasteland revival with its manager", EEventType::WastelandRevival, true, true},
      {"wasteland revival without its manager", EEventType::WastelandRevival, false, false},
      {"curtain call without its manager", EEventType::CurtainCall, false, true},
  };
  const int64_t t0 = UnixOf(2026, 3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is static, so the binding of the case before would otherwise still be there in the
    // cases that need none.
    game::EventKindTable::UnbindAll();
    if (c.bound) {
      game::EventKindBinding binding;
      binding.prepareForSeason = [](const game::EventScheduleSO&, bool) { return false; };
      game::EventKindTable::Bind(c.kind, binding);
    }
    Start({{K(c.kind) * 1000 + 1, K(c.kind), 1, t0, t0 + 10 * DAY - 1},
           {K(c.kind) * 1000 + 2, K(c.kind), 2, t0 + 10 * DAY, t0 + 20 * DAY}});
    // Lets the checker see season 1 before the window opens. The next tick is then a replacement
    // and not a first season.
    Tick(t0 + DAY);
    ASSERT_NE(ui().Show<game::EventMainUI>(), nullptr);
    RunFrames(2);
    ASSERT_NE(ui().IsOpened<game::EventMainUI>(), nullptr);
    Tick(t0 + 10 * DAY);  // the next season follows at once
    RunFrames(2);
    EXPECT_EQ(ui().IsOpened<game::EventMainUI>() == nullptr, c.windowCloses);
    // In the case where the window stays open it must be closed here, or the next case would start
    // with it already showing.
    ui().Hide<game::EventMainUI>();
    RunFrames(2);
  }
}

}  // namespace
}  // namespace test_events
