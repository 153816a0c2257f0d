// The curtain-call manager and its services on the manual clock, with a scripted server, the
// wallet fixture's wallet and a record held by the test (no save store: saves complete at once).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/curtaincall/CurtainCallQuestService.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/events/kit/DayStamp.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/events/kit/SeasonClock.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/services/GameDataService.h"
#include "game/events/EventsFixture.h"

namespace {

using game::CurtainCallEnterResponse;
using game::CurtainCallRankData;
using game::ECurrencyType;
using game::ECurtainCallRouletteType;
using game::EDailyQuestCondition;
// Has three outcomes: an empty optional is no answer at all, a response with hasError is a
// refusal, and any other response is an acceptance.
template <class T>
using Reply = std::optional<game::ServerResponse<T>>;

// Answers the curtain-call calls with what the test put in place and records each call.
class ScriptedCurtainServer final : public game::ServerManager {
 public:
  // The call is recorded before it is answered, so a test can count calls that are still waiting.
  // With enterGate set, the task stays open until the test completes the gate; otherwise the
  // scripted reply is ready at once.
  engine::Task<Reply<CurtainCallEnterResponse>> EnterCurtainCallAsync(int32_t previous, int32_t current) override {
    enters.push_back({previous, current});
    if (enterGate) return enterGate->GetTask();
    return engine::FromResult(enter);
  }
  // Works like the entering call: addGate holds the answer back, which lets a test queue more
  // points while a send is on its way.
  engine::Task<std::optional<game::ServerObjectResponse>> AddCurtainCallPointAsync(int32_t season, int32_t points) override {
    adds.push_back({season, points});
    if (addGate) return addGate->GetTask();
    return engine::FromResult(add);
  }
  engine::Task<Reply<game::CurtainCallResetResponse>> ResetCurtainCallLastSeasonDataAsync(int32_t season) override {
    resets.push_back(season);
    // The error sits in the returned task instead of being thrown by the call, so the caller meets
    // it when it awaits, as with a connection lost midway.
    if (resetThrows) return engine::FromException<Reply<game::CurtainCallResetResponse>>(
        std::make_exception_ptr(std::runtime_error("connection reset")));
    return engine::FromResult(reset);
  }
  bool resetThrows = false;
  engine::Task<Reply<CurtainCallRankData>> GetCurtainCallRankAsync(int32_t season) override {
    ranks.push_back(season);
    return engine::FromResult(rank);
  }
  // The player's records cannot be read: an error that no catch of the store takes.
  struct LinkLost {};
  engine::Task<std::optional<game::GameDataService::LoadAllReply>> LoadAllGameDataAsync() override {
    // LinkLost has no base class, so a handler for std::exception does not match it. It is thrown
    // by the call itself, before any task exists.
    if (loadBreaks) throw LinkLost{};
    return ServerManager::LoadAllGameDataAsync();
  }
  // Sets the flag directly, so the store sees a logged-in server without a login exchange.
  void LogIn() { _isLoggedIn = true; }
  bool loadBreaks = false;

  std::vector<std::pair<int32_t, int32_t>> enters;
  std::vector<std::pair<int32_t, int32_t>> adds;
  std::vector<int32_t> resets;
  std::vector<int32_t> ranks;
  // Empty until a test calls ReplyEnter; an entering before that gets no answer, which
  // EnterEventAsync turns into an error reply.
  Reply<CurtainCallEnterResponse> enter;
  // Call emplace to hold the following calls and reset to answer them at once again.
  std::optional<engine::TaskCompletionSource<Reply<CurtainCallEnterResponse>>> enterGate;
  // Accepts by default, as the reset reply below does, so a test scripts only the refusals it
  // needs.
  std::optional<game::ServerObjectResponse> add = game::ServerObjectResponse{};
  std::optional<engine::TaskCompletionSource<std::optional<game::ServerObjectResponse>>> addGate;
  Reply<game::CurtainCallResetResponse> reset = game::ServerResponse<game::CurtainCallResetResponse>{};
  Reply<CurtainCallRankData> rank;
};

// An answer that arrived and says no. It differs from an empty Reply and from a faulted task,
// which the callers handle on other paths.
template <class T>
game::ServerResponse<T> Refused() {
  game::ServerResponse<T> reply;
  reply.hasError = true;
  reply.message = "refused";
  return reply;
}

game::CurtainCallRankEntry RankEntry(int32_t rank, int32_t points = 100) {
  game::CurtainCallRankEntry entry;
  entry.gamerId = "me";
  entry.rank = rank;
  entry.minigame_point = points;
  return entry;
}

std::shared_ptr<game::EventScheduleSO> Season(int32_t season) {
  auto row = std::make_shared<game::EventScheduleSO>();
  row->eventType = game::EEventType::CurtainCall;
  row->seasonNumber = season;
  return row;
}

// One roulette row in short form. Tests name just the fields that matter, and C++ requires those
// names in the order declared here: reward before amount, amount before streak, and the flags
// last.
struct SlotSpec {
  ECurtainCallRouletteType table = ECurtainCallRouletteType::Base;
  int32_t weight = 1;
  ECurrencyType reward = ECurrencyType::None;
  int32_t amount = 0;
  int32_t streak = 0;
  bool currency = false, point = false, bonus = false, roulette = false, random = false;
};

// Copies the short form into a fresh row. Rows are shared pointers, so a result's FinalEntry can
// point at the row that paid.
game::CurtainCallPercentageRow Slot(const SlotSpec& s, int32_t index = 0) {
  auto row = std::make_shared<game::CurtainCallPercentageDataSO>();
  row->index = index;
  row->rouletteType = s.table;
  row->weight = s.weight;
  row->rewardType = s.reward;
  row->rewardAmount = s.amount;
  row->winStreakBonusAmount = s.streak;
  row->isCurrency = s.currency;
  row->isPoint = s.point;
  row->isBonus = s.bonus;
  row->isRoulette = s.roulette;
  row->isRandom = s.random;
  return row;
}

// Holds a manager whose server and save record belong to the test. Server replies are set before a
// call, and the record is written and read directly, because manager and test share the same
// object.
class CurtainCallTest : public test_events::EventsTest {
 protected:
  // Declared here and defined beside the tests that use it. As a nested type it may reach the
  // fixture's protected members.
  struct FrameStore;
  void SetUp() override {
    EventsTest::SetUp();
    // Replaces the base server with the scripted one before the manager exists, so each call the
    // manager makes lands in the recorded lists.
    server = engine::GameObject::Create("ServerManager")->AddComponent<ScriptedCurtainServer>();
    locator.Put<game::ServerManager>(server);
    manager = std::make_shared<game::CurtainCallManager>();
    locator.Put<game::CurtainCallManager>(manager.get());
    Run(manager->InitializeAsync());
    record = std::make_shared<game::CurtainCallSaveData>();
    // Loaded after InitializeAsync, so the test's record takes the place of whatever the start-up
    // chose. Tests change it in place; pointing `record` at a new object would cut the link to the
    // manager.
    Run(manager->LoadFromSaveDataAsync(record));
  }
  void TearDown() override {
    // The manager goes first, while the server and the locator still stand. The two frames let
    // unawaited work end before the manager is freed and the server object destroyed.
    manager->Cleanup();
    RunFrames(2);
    manager.reset();
    engine::Object::DestroyImmediate(server->gameObject());
    EventsTest::TearDown();
  }

  // Scripts an accepted entering. Passing the player's row of the previous season is what makes a
  // reward pending; without it, prevRankingInfo stays empty and there is nothing to claim.
  void ReplyEnter(int32_t season, std::optional<game::CurtainCallRankEntry> previousRank = std::nullopt) {
    game::ServerResponse<CurtainCallEnterResponse> reply;
    reply.data.emplace();
    reply.data->seasonId = season;
    reply.data->rankingUnlockAt = "2026-03-02T00:00:00Z";
    if (previousRank) {
      reply.data->prevRankingInfo.emplace();
      reply.data->prevRankingInfo->myRankInfo = previousRank;
    }
    server->enter = reply;
  }
  void Enter(int32_t season) {
    Run(manager->TryEnterFromScheduleAsync(Season(season)));
    // Entering starts work that nobody awaits, so two frames pass before a test looks at the
    // result.
    RunFrames(2);
  }
  // A record of `season` that holds season data.
  void RecordOfSeason(int32_t season) {
    // Both season fields are set: seasonNumber says whose data the record holds,
    // ccSeasonLastEntered which season the server last let the player into. The 400 points serve
    // as the mark that tells a kept record from an emptied one.
    record->seasonNumber = season;
    record->ccSeasonLastEntered = season;
    record->ccCurrentPoint = 400;
    record->ccClaimedQuestIds = {1};
    record->ccPackageDailyPurchases.push_back({1, 1, 0});
    record->ccProgressRewardAccepted = {false, true, true};
    record->ccPassCurrentXP = 30;
  }
  // These accessors dereference what the manager returns. The services are made when the event
  // first becomes active, so call SetEventActive(true) or enter a season before using them.
  game::CurtainCallMiniGameService& Games() { return *manager->MiniGameService(); }
  game::CurtainCallPassService& Pass() { return *manager->PassService(); }
  game::CurtainCallQuestService& Quests() { return *manager->QuestService(); }
  game::CurtainCallProgressService& Track() { return *manager->ProgressService(); }
  game::CurtainCallShopService& Shop() { return *manager->ShopService(); }
  int32_t Tickets() { return wallet->GetCurrency(ECurrencyType::CurtainCallCurrency); }

  ScriptedCurtainServer* server = nullptr;
  std::shared_ptr<game::CurtainCallManager> manager;
  std::shared_ptr<game::CurtainCallSaveData> record;
};

// ---------------------------------------------------------------- entering and rolling over

TEST_F(CurtainCallTest, EnteringTheCalendarSeason) {
  // `enters` lists the expected {previous, current} pairs and `resets` the seasons the server is
  // asked to clear. pointsAfter is 400 when the record was left alone and 0 when it was emptied or
  // never held points.
  struct Case {
    const char* name;
    int32_t recordSeason;
    int32_t season;
    bool pendingReward;
    std::vector<std::pair<int32_t, int32_t>> enters;
    std::vector<int32_t> resets;
    int32_t pointsAfter;
  };
  // A reset needs an earlier season and no pending reward. From 2 to 3 without a reward, season 2
  // is cleared at once; with one, the 400 points stay until the claim.
  const Case cases[] = {
      {"first season sends 0 and resets nothing", 0, 1, false, {{0, 1}}, {}, 0},
      {"new season without a pending reward", 2, 3, false, {{2, 3}}, {2}, 0},
      {"new season with a pending reward waits for the claim", 2, 3, true, {{2, 3}}, {}, 400},
      {"the entered season asks nothing", 3, 3, false, {}, {}, 400},
      {"season 0 asks nothing", 2, 0, false, {}, {}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *record = game::CurtainCallSaveData{};
    // Season 0 keeps the default record, which is an account that never entered.
    if (c.recordSeason > 0) RecordOfSeason(c.recordSeason);
    // All rows share one manager and one server, so the recorded calls of the row before must go.
    server->enters.clear();
    server->resets.clear();
    ReplyEnter(c.season, c.pendingReward ? std::optional(RankEntry(4)) : std::nullopt);
    Enter(c.season);
    EXPECT_EQ(server->enters, c.enters);
    EXPECT_EQ(server->resets, c.resets);
    EXPECT_EQ(record->ccCurrentPoint, c.pointsAfter);
    // Rows that ask the server nothing leave the season fields as they were: with season 0 the
    // record still reads 2. Hence these checks apply just to rows with a call.
    if (!c.enters.empty()) {
      EXPECT_EQ(record->ccSeasonLastEntered, c.season);
      EXPECT_EQ(record->seasonNumber, c.season);
      EXPECT_EQ(manager->HasUnclaimedPreviousSeasonReward(), c.pendingReward);
    }
    if (!c.resets.empty()) {
      EXPECT_TRUE(record->ccClaimedQuestIds.empty());
      EXPECT_TRUE(record->ccPackageDailyPurchases.empty());
      EXPECT_TRUE(record->ccProgressRewardAccepted.empty()) << "paid steps belong to their season";
      EXPECT_EQ(record->ccPassCurrentXP, 0);
    }
  }
}

// The exchange shop counts a season's purchases under the season the server entered, and before
// the server answered, under the running season of the calendar, never the record's older one.
TEST_F(CurtainCallTest, TheShopStampsTheEnteredSeasonElseTheRunningOne) {
  const int64_t t0 = test_events::UnixOf(2026, 3, 1);
  // Ten seconds into the one-day window, so the calendar's season 3 is running.
  clockSource.SetUnix(t0 + 10);
  game::EventScheduleManager& schedule =
      StartSchedule({{4003, test_events::K(game::EEventType::CurtainCall), 3, t0, t0 + test_events::DAY}});
  // The tick lets the schedule take up the running row before the shop asks for it.
  schedule.OnTimeTicked(0);
  RecordOfSeason(2);
  game::EventShopDataSO item;
  item.itemID = 401;
  item.eventType = game::EEventType::CurtainCall;
  item.shopCycleType = game::EShopCycleType::Seasonal;
  game::CurtainCallEventShopContext shop;
  // The record says season 2 was entered last, yet the current season is 0: it counts as current
  // only after an entering in this session.
  ASSERT_EQ(manager->CurrentSeasonId(), 0) << "not entered yet";
  shop.IncrementPurchasedCount(&item);
  ASSERT_EQ(record->ccShopSeasonPurchases.size(), 1u);
  EXPECT_EQ(record->ccShopSeasonPurchases[0].stamp, 3) << "the running season, not the record's season 2";
  EXPECT_EQ(shop.GetPurchasedCount(&item), 1);
  // The server enters season 4 while the calendar row says 3, so a purchase stamped 3 cannot pass
  // for one of the entered season.
  ReplyEnter(4);
  Enter(4);
  ASSERT_EQ(manager->CurrentSeasonId(), 4);
  EXPECT_EQ(shop.GetPurchasedCount(&item), 0) << "the entered season counts afresh";
}

TEST_F(CurtainCallTest, ARefusedResetIsAskedAgainAtTheNextEntering) {
  RecordOfSeason(2);
  ReplyEnter(3);
  // The entering itself is accepted and just the reset is refused. Because the record moves on
  // after the reset succeeds, the next attempt sends the same previous season again.
  server->reset = Refused<game::CurtainCallResetResponse>();
  Enter(3);
  EXPECT_EQ(server->resets, std::vector<int32_t>{2});
  EXPECT_EQ(record->ccSeasonLastEntered, 2) << "the season is not entered until its record rolled over";
  EXPECT_EQ(record->ccCurrentPoint, 400);

  // A reset that fails on the way reaches the entering's caller, without a line of its own.
  server->resetThrows = true;
  ClearLogs();
  // Kept as a task instead of going through Run, so that its faulted state can be inspected.
  engine::Task<> thrown = manager->TryEnterFromScheduleAsync(Season(3));
  RunFrames(2);
  EXPECT_TRUE(thrown.IsFaulted());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurtainCallManager]"));
  EXPECT_EQ(record->ccSeasonLastEntered, 2);

  server->resetThrows = false;
  server->reset = game::ServerResponse<game::CurtainCallResetResponse>{};
  Enter(3);
  // Three attempts, refused, broken and accepted, each asked for season 2. Had either failure
  // moved the record to 3, the old season's data would never have been cleared.
  EXPECT_EQ(server->resets, (std::vector<int32_t>{2, 2, 2}));
  EXPECT_EQ(record->ccSeasonLastEntered, 3);
  EXPECT_EQ(record->ccCurrentPoint, 0);
}

TEST_F(CurtainCallTest, OneEnteringAtATime) {
  RecordOfSeason(2);
  ReplyEnter(3);
  // Holds the first entering at the server, so the second call arrives while it is in progress.
  server->enterGate.emplace();
  engine::Task<> first = manager->TryEnterFromScheduleAsync(Season(3));
  Run(manager->TryEnterFromScheduleAsync(Season(3)));
  EXPECT_EQ(server->enters.size(), 1u) << "the second call waits for nothing and asks nothing";
  // Completes the held call with the reply scripted above; the first entering then runs on to the
  // end.
  server->enterGate->TrySetResult(server->enter);
  Run(first);
  RunFrames(2);
  EXPECT_EQ(record->ccSeasonLastEntered, 3);
  // With the gate gone a further call would be answered at once, so the unchanged count of 1 shows
  // that none was made.
  server->enterGate.reset();
  Enter(3);
  EXPECT_EQ(server->enters.size(), 1u) << "an entered season is not asked again";
}

// With 0 as the last entered season there is no earlier one to clear, so 120 points and 30 XP
// survive; going from 2 to 3 would empty both.
TEST_F(CurtainCallTest, TheFirstSeasonKeepsWhatTheRecordGatheredBeforeItWasEntered) {
  // The event ran while the first entering failed: its points and pass stay once it succeeds.
  record->ccCurrentPoint = 120;
  record->ccPassCurrentXP = 30;
  ReplyEnter(1);
  Enter(1);
  EXPECT_TRUE(server->resets.empty());
  EXPECT_EQ(record->ccSeasonLastEntered, 1);
  EXPECT_EQ(record->seasonNumber, 1);
  EXPECT_EQ(record->ccCurrentPoint, 120);
  EXPECT_EQ(record->ccPassCurrentXP, 30);
}

// EnterEventAsync reports a missing server or answer as an error reply, so a caller checks
// hasError and needs no catch for these two cases.
TEST_F(CurtainCallTest, EnterRepliesAndTheRewardSeason) {
  game::CurtainCallManager bare;  // no server manager
  auto missing = Run(bare.EnterEventAsync(0, 1));
  EXPECT_TRUE(missing.hasError);
  EXPECT_EQ(missing.message, "ServerManager not found");
  server->enter.reset();
  auto none = Run(manager->EnterEventAsync(0, 1));
  EXPECT_TRUE(none.hasError);
  EXPECT_EQ(none.message, "Null response");

  // The same reward season twice keeps a claimed reward claimed.
  ReplyEnter(3, RankEntry(2));
  Run(manager->EnterEventAsync(2, 3));
  // The reward belongs to the previous season, the first argument, and not to the season being
  // entered.
  EXPECT_EQ(record->ccPrevSeasonRewardSeasonId, 2);
  record->ccPrevSeasonRewardClaimed = true;
  // Without the comparison of seasons this repeated reply would open the reward again and it could
  // be paid twice.
  Run(manager->EnterEventAsync(2, 3));
  EXPECT_TRUE(record->ccPrevSeasonRewardClaimed);
  EXPECT_FALSE(manager->HasUnclaimedPreviousSeasonReward());
  // A reply without the player's row clears the reward state.
  ReplyEnter(3);
  Run(manager->EnterEventAsync(2, 3));
  EXPECT_FALSE(record->ccPrevSeasonRewardAvailable);
  EXPECT_EQ(record->ccPrevSeasonRewardSeasonId, 0);
}

TEST_F(CurtainCallTest, TheSeasonEndStopsTheServicesOfItsKindOnly) {
  manager->SetEventActive(true);
  auto other = Season(1);
  // Both messages carry season 1, so the event type alone tells them apart.
  other->eventType = game::EEventType::LuckyRoll;
  broker.PublishSafe(game::EventScheduleEndedEventData(other));
  EXPECT_TRUE(Pass().IsInitialized());
  broker.PublishSafe(game::EventScheduleEndedEventData(Season(1)));
  EXPECT_FALSE(manager->IsEventActive());
  EXPECT_FALSE(Pass().IsInitialized());
}

// ---------------------------------------------------------------- daily consistency

TEST_F(CurtainCallTest, DailyConsistency) {
  manager->SetEventActive(true);  // the quests count the day's login at their start
  using C = EDailyQuestCondition;
  // Day stamps are whole days counted in ticks, 864,000,000,000 to a day; subtracting that number
  // gives yesterday.
  const int64_t today = game::DayStamp::Of(game::SeasonClock::Today());
  const int32_t logins = Quests().ConditionCount(C::LoginDaily);
  // Both dates today: nothing at all, not even the quests' daily check.
  record->ccPackageLastDailyResetDate = record->ccShopLastDailyResetDate = today;
  // The quests' own date is left far behind on purpose. If their daily check ran, the login count
  // would rise, so an unchanged count shows that the early return was taken.
  record->ccDailyLastResetDate = 0;
  record->ccShopDailyPurchases.push_back({7, 1, today});
  manager->EnsureDailyResetConsistency();
  EXPECT_EQ(Quests().ConditionCount(C::LoginDaily), logins);
  EXPECT_EQ(record->ccShopDailyPurchases.size(), 1u);
  // Only the exchange shop's date behind (no shop manager): its counts go, the packages stay.
  record->ccShopLastDailyResetDate = today - 864'000'000'000LL;
  record->ccPackageDailyPurchases.push_back({1, 1, today});
  manager->EnsureDailyResetConsistency();
  EXPECT_TRUE(record->ccShopDailyPurchases.empty());
  EXPECT_EQ(record->ccShopLastDailyResetDate, today);
  EXPECT_EQ(record->ccPackageDailyPurchases.size(), 1u);
  EXPECT_EQ(Quests().ConditionCount(C::LoginDaily), logins + 1);
  // The package date behind on a synchronised clock: emptied once, today's date left by both.
  record->ccPackageLastDailyResetDate = 0;
  manager->EnsureDailyResetConsistency();
  EXPECT_TRUE(record->ccPackageDailyPurchases.empty());
  EXPECT_EQ(record->ccPackageLastDailyResetDate, today);
}

TEST_F(CurtainCallTest, PackageDailyResetWaitsOnlyForAServerClockThatIsNotSynchronised) {
  manager->SetEventActive(true);
  // Reset is held back in one case: a server clock exists but has no time yet. Without a server
  // clock the local day is used, since waiting would last for ever.
  const struct {
    bool hasServerClock, synced, resets;
  } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    clockSource.hasServerClock = c.hasServerClock;
    clockSource.synced = c.synced;
    // Date 0 makes a reset due in each row, so the clock alone decides whether it happens.
    record->ccPackageLastDailyResetDate = 0;
    record->ccPackageDailyPurchases = {{1, 1, 0}};
    Shop().EnsureDailyResetIfNeeded();
    EXPECT_EQ(record->ccPackageDailyPurchases.empty(), c.resets) << c.hasServerClock << c.synced;
    EXPECT_EQ(record->ccPackageLastDailyResetDate != 0, c.resets) << c.hasServerClock << c.synced;
  }
  // The clock flags go back to their usual state for whatever runs after the loop.
  clockSource.hasServerClock = clockSource.synced = true;
}

// ---------------------------------------------------------------- mini game

TEST_F(CurtainCallTest, ResolveRewardOnSmallTables) {
  manager->SetEventActive(true);
  using T = ECurtainCallRouletteType;
  // hasFinal tells whether a paying row was reached. `bonus` and `random` tell which second table
  // the first draw led to.
  struct Case {
    const char* name;
    std::vector<SlotSpec> rows;
    int32_t streak, multiplier;
    std::map<ECurrencyType, int32_t> currencies;
    int32_t points;
    bool bonus, random, hasFinal;
  };
  // The amount grows with the streak: 5 + 2 x 3 = 11 at streak 3, and the multiplier then applies
  // to the sum, 11 x 3 = 33. With a streak bonus of -4 the sum is 5 - 12 = -7, which is raised to
  // 0.
  const SlotSpec point{.amount = 5, .streak = 2, .point = true};
  // Most tables hold one row per roulette type, so the draw has one outcome and needs no seed. In
  // the last case no weight is positive, so there is nothing to draw from and the first row pays
  // its 3 points.
  const Case cases[] = {
      {"streak", {point}, 3, 1, {}, 11, false, false, true},
      {"multiplier 3", {point}, 3, 3, {}, 33, false, false, true},
      {"multiplier 0 counts as 1", {point}, 3, 0, {}, 11, false, false, true},
      {"negative bonus pays 0", {{.amount = 5, .streak = -4, .point = true}}, 3, 1, {}, 0, false, false, true},
      {"currency row without a type pays tickets", {{.amount = 4, .currency = true}}, 0, 1,
       {{ECurrencyType::CurtainCallCurrency, 4}}, 0, false, false, true},
      {"currency and point both pay", {{.reward = ECurrencyType::Gold, .amount = 7, .currency = true, .point = true}}, 0,
       2, {{ECurrencyType::Gold, 14}}, 14, false, false, true},
      {"isRandom beside isBonus goes to Random",
       {{.bonus = true, .random = true}, {.table = T::Random, .amount = 9, .point = true},
        {.table = T::Bonus, .amount = 1, .point = true}},
       0, 1, {}, 9, false, true, true},
      {"an empty second table pays nothing", {{.bonus = true}}, 0, 1, {}, 0, true, false, false},
      {"all weights 0 take the first row",
       {{.weight = 0, .amount = 3, .point = true}, {.weight = -5, .amount = 8, .point = true}}, 0, 1, {}, 3, false,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<game::CurtainCallPercentageRow> rows;
    for (size_t i = 0; i < c.rows.size(); ++i) rows.push_back(Slot(c.rows[i], static_cast<int32_t>(i)));
    Games().SetRowsForTests(rows);
    const game::CurtainCallRewardResult result = Games().ResolveReward(c.streak, c.multiplier);
    EXPECT_EQ(result.CurrencyRewards, c.currencies);
    EXPECT_EQ(result.PointReward, c.points);
    EXPECT_EQ(result.IsBonus, c.bonus);
    EXPECT_EQ(result.IsRandom, c.random);
    // FinalEntry is null when the draw led to a second table without rows, so code that shows the
    // result must allow for that.
    EXPECT_EQ(result.FinalEntry != nullptr, c.hasFinal);
  }
}

TEST_F(CurtainCallTest, AGrantListsOnlyWhatTheWalletTook) {
  manager->SetEventActive(true);
  // Ark gems without the Ark are refused by the wallet: the line is left out of what the popup shows.
  Games().SetRowsForTests({Slot({.reward = ECurrencyType::ArkGem, .amount = 6, .currency = true, .point = true})});
  auto result = Run(Games().ResolveAndApplyRewardAsync(0, 1));
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->CurrencyRewards.empty());
  EXPECT_EQ(result->PointReward, 6);
  EXPECT_EQ(record->ccCurrentPoint, 6);
}

TEST_F(CurtainCallTest, AGameCostsTicketsAndGivesPassXpOnce) {
  manager->SetEventActive(true);
  EXPECT_FALSE(Run(Games().StartGameAsync(1))) << "no tickets";
  wallet->SetCurrency(ECurrencyType::CurtainCallCurrency, 10);
  // A cost below 1 is raised to 1: 10 tickets become 9, and the pass gains 1 XP.
  ASSERT_TRUE(Run(Games().StartGameAsync(0)));
  EXPECT_EQ(Tickets(), 9);
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 1) << "cost 0 charges 1 and adds 1 XP, once";
  EXPECT_TRUE(record->ccMiniGameInProgress);
  ASSERT_TRUE(Run(Games().StartGameAsync(5)));
  // The pass also hears spends through the wallet, so a game's tickets could count twice. 1 + 5 =
  // 6 shows that they count once.
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 6);
  // A spend elsewhere counts; a refund never takes XP back.
  wallet->ModifyCurrency(ECurrencyType::CurtainCallCurrency, -3, false, false, "test");
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 9);
  wallet->ModifyCurrency(ECurrencyType::CurtainCallCurrency, 3, false, false, "test");
  EXPECT_EQ(Pass().GetProgress().CurrentXP, 9);
  // The count of ticket XP still to be skipped must return to 0, or a later spend would lose XP.
  EXPECT_EQ(Pass().SuppressedTicketXp(), 0);
}

TEST_F(CurtainCallTest, PendingPoints) {
  manager->SetEventActive(true);
  // No season id: the gain waits with season 0 and goes out once a season is known.
  Games().SyncPointToServer(30);
  RunFrames(1);
  EXPECT_TRUE(server->adds.empty());
  EXPECT_EQ(record->ccPendingSyncPoint, 30);
  EXPECT_EQ(record->ccPendingSyncSeasonId, 0);
  record->ccSeasonLastEntered = 4;
  // Stopping and starting the event triggers the flush. Points stored under season 0 go out under
  // season 4, the one now known.
  manager->SetEventActive(false);
  manager->SetEventActive(true);
  RunFrames(2);
  EXPECT_EQ(server->adds, (std::vector<std::pair<int32_t, int32_t>>{{4, 30}}));
  EXPECT_EQ(record->ccPendingSyncPoint, 0);
  // A refused gain waits; another season's pending points are dropped at the next gain.
  server->add = Refused<engine::json::Json>();
  Games().SyncPointToServer(10);
  RunFrames(1);
  EXPECT_EQ(record->ccPendingSyncPoint, 10);
  EXPECT_EQ(record->ccPendingSyncSeasonId, 4);
  // The waiting 10 points belong to season 4. In season 5 the new 7 replace them instead of making
  // 17, since points of one season must not count in another.
  record->ccSeasonLastEntered = 5;
  Games().EnqueuePendingSync(7);
  EXPECT_EQ(record->ccPendingSyncPoint, 7);
  EXPECT_EQ(record->ccPendingSyncSeasonId, 5);
  // Pending points of an earlier season are cleared at start-up without being sent.
  record->ccPendingSyncSeasonId = 3;
  server->adds.clear();
  manager->SetEventActive(false);
  manager->SetEventActive(true);
  RunFrames(2);
  EXPECT_TRUE(server->adds.empty());
  EXPECT_EQ(record->ccPendingSyncPoint, 0);
}

TEST_F(CurtainCallTest, AFlushSubtractsOnlyWhatItSent) {
  manager->SetEventActive(true);
  record->ccSeasonLastEntered = 3;
  Games().EnqueuePendingSync(50);
  // Keeps the send open, so that points can arrive between the request and its answer.
  server->addGate.emplace();
  engine::Task<> flush = Games().TryFlushPendingSyncAsync();
  Games().EnqueuePendingSync(20);  // queued while the flush waits for the server
  server->addGate->TrySetResult(std::optional<game::ServerObjectResponse>(game::ServerObjectResponse{}));
  Run(flush);
  EXPECT_EQ(server->adds, (std::vector<std::pair<int32_t, int32_t>>{{3, 50}}));
  // 50 were sent and 20 came in meanwhile: 70 - 50 = 20 remain. Setting the pending total to 0
  // after the answer would lose those 20.
  EXPECT_EQ(record->ccPendingSyncPoint, 20);
  EXPECT_EQ(record->ccPendingSyncSeasonId, 3);
}

// ---------------------------------------------------------------- pass

TEST_F(CurtainCallTest, PassLevelsClaimsAndStoreUnlocks) {
  manager->SetEventActive(true);
  struct Level {
    int32_t xp, level;
  };
  // A level takes 100 XP and 20 is the last: 99 XP is still level 0, 2000 reaches 20, and 5000
  // gets no further.
  for (const Level& l : {Level{99, 0}, Level{100, 1}, Level{2000, 20}, Level{5000, 20}}) {
    record->ccPassCurrentXP = 0;
    Pass().AddXP(l.xp, false);
    EXPECT_EQ(Pass().GetProgress().CurrentLevel, l.level) << l.xp;
  }
  record->ccPassCurrentXP = 0;
  // 300 XP is level 3, so levels 1 to 3 are open for claiming.
  Pass().AddXP(300, false);
  game::CurtainCallPassService::RewardMap rewards;
  EXPECT_FALSE(Pass().TryClaimReward(1, game::ECurtainCallPassTrack::Gem, rewards)) << "locked";
  ASSERT_TRUE(Pass().UnlockPremium(true));
  EXPECT_TRUE(Pass().TryClaimReward(1, game::ECurtainCallPassTrack::Gem, rewards));
  EXPECT_FALSE(Pass().TryClaimReward(1, game::ECurtainCallPassTrack::Gem, rewards)) << "once";
  // The same map went through the level 1 claim above. The expected 100 gems are levels 2 and 3
  // alone, so the result covers what this call claimed and nothing earlier.
  ASSERT_TRUE(Pass().TryClaimAllRewards(rewards));
  // Free 10+20+30 tickets, Gem 40+60 (level 1 taken above).
  EXPECT_EQ(rewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gem, 100}, {ECurrencyType::CurtainCallCurrency, 60}}));
  // The third track is still locked, and rewards on a locked track do not count as claimable.
  EXPECT_FALSE(Pass().HasClaimableReward());

  // A store unlock arriving while the services are stopped reaches the record.
  manager->SetEventActive(false);
  // The optional tells two failures apart: a value is the service's own answer, while an empty one
  // means that there was no service to ask.
  EXPECT_EQ(manager->ApplyStorePassUnlock(game::ECurtainCallPassTrack::Iap), std::optional<bool>(true));
  EXPECT_TRUE(record->ccPassIapUnlocked);
}

// ---------------------------------------------------------------- quests

TEST_F(CurtainCallTest, QuestCountsCapsAndStageTallies) {
  manager->SetEventActive(true);
  using C = EDailyQuestCondition;
  // The fields are id, text, condition, required count and ticket reward. Quests 1 and 2 share a
  // condition on purpose, because counts are held per condition and not per quest.
  Quests().SetQuestsForTests({{1, "a", C::KillEnemies, 50, 5},
                              {2, "b", C::KillEnemies, 200, 10},
                              {3, "c", C::LoginDaily, 1, 5},
                              {4, "d", C::DrawGacha, 1, 5},
                              {5, "e", C::SelectCard, 3, 5}});
  // 150 + 150 = 300 is cut to 200, the larger of the two requirements. Quest 1 needs 50 but shows
  // the same shared count, so its current value can exceed its required one.
  Quests().IncrementQuestProgressCapped(C::KillEnemies, 150);
  Quests().IncrementQuestProgressCapped(C::KillEnemies, 150);
  EXPECT_EQ(Quests().ConditionCount(C::KillEnemies), 200) << "capped at the largest requirement";
  EXPECT_EQ(Quests().GetQuestProgressById(1)->current, 200);
  EXPECT_EQ(Quests().GetQuestProgressById(1)->required, 50);
  // A condition no quest uses counts up to the largest 32-bit integer, exactly.
  Quests().IncrementQuestProgressCapped(C::SpendGold, std::numeric_limits<int32_t>::max() - 1);
  // A plain addition would overflow a signed 32-bit integer, which is undefined in C++; the count
  // stops at the maximum instead.
  Quests().IncrementQuestProgressCapped(C::SpendGold, 5);
  EXPECT_EQ(Quests().ConditionCount(C::SpendGold), std::numeric_limits<int32_t>::max());

  // Stage tallies are booked at the stage's end; a card pick outside a stage is not counted.
  broker.PublishSafe(game::CardSelectedEventData{});
  broker.PublishSafe(game::StageStartedMessage{});
  // These three wait in the stage's own tally, so the condition still reads 0 until the game-over
  // message. The pick before the stage is absent: the total is 3, not 4.
  for (int i = 0; i < 3; ++i) broker.PublishSafe(game::CardSelectedEventData{});
  EXPECT_EQ(Quests().ConditionCount(C::SelectCard), 0);
  broker.PublishSafe(game::GameOverEventData{});
  EXPECT_EQ(Quests().ConditionCount(C::SelectCard), 3);

  // Login: once per server day.
  Quests().PerformDailyResetIfNeeded();
  // The day's login was already counted when the service started, so neither call adds to it and
  // the count stays 1.
  Quests().PerformDailyResetIfNeeded();
  EXPECT_EQ(Quests().ConditionCount(C::LoginDaily), 1);

  const int32_t before = Tickets();
  EXPECT_TRUE(Quests().ClaimQuest(1));
  EXPECT_FALSE(Quests().ClaimQuest(1));
  EXPECT_EQ(Tickets(), before + 5);
  const auto ordered = Quests().GetOrderedQuestList();
  EXPECT_EQ(ordered.front().id, 3) << "LoginDaily first";
  // The missions badge looks only at quests the quest screen lets the player claim.
  for (int32_t id : {2, 3, 5}) ASSERT_TRUE(Quests().ClaimQuest(id));
  Quests().IncrementQuestProgressCapped(C::DrawGacha, 1);
  // The two answers differ on purpose: CanClaimQuest looks at the quest's own state,
  // CanClaimAnyQuest skips kinds the quest screen does not list. Using the first for the badge
  // would light it with nothing to claim on the screen.
  EXPECT_TRUE(Quests().CanClaimQuest(4));
  EXPECT_FALSE(Quests().CanClaimAnyQuest());
}

TEST_F(CurtainCallTest, TheMissionsBadgeLightsOnlyForQuestsTheQuestScreenLists) {
  const int64_t now = clockSource.now.ToUnixTimeSeconds();
  // The window reaches one day to either side of now, so the event is running for the red-dot
  // check.
  StartSchedule({{1, static_cast<int32_t>(game::EEventType::CurtainCall), 1, now - 86400, now + 86400}});
  RunFrames(2);
  auto* dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
  locator.Put<game::RedDotManager>(dots);
  Run(dots->InitializeAsync());
  manager->SetEventActive(true);
  using C = EDailyQuestCondition;
  Quests().SetQuestsForTests({{4, "d", C::DrawGacha, 1, 5}, {1, "a", C::KillEnemies, 2, 5}});
  // The gacha quest is complete and the kill quest is not, so a lit dot could come from the gacha
  // quest alone.
  Quests().IncrementQuestProgressCapped(C::DrawGacha, 1);
  ASSERT_TRUE(Quests().CanClaimQuest(4));
  dots->CheckCurtainCallAvailability();
  EXPECT_FALSE(dots->IsRedDotActive("Lobby.Event.CurtainCall.Missions")) << "the quest screen never lists a gacha quest";
  Quests().IncrementQuestProgressCapped(C::KillEnemies, 2);
  dots->CheckCurtainCallAvailability();
  EXPECT_TRUE(dots->IsRedDotActive("Lobby.Event.CurtainCall.Missions"));
  // Taken out of the locator before it is destroyed, since the locator would otherwise keep a
  // pointer to a dead component.
  locator.Remove<game::RedDotManager>();
  engine::Object::DestroyImmediate(dots->gameObject());
}

TEST_F(CurtainCallTest, AStoppedQuestServiceDropsItsListeners) {
  manager->SetEventActive(true);
  using C = EDailyQuestCondition;
  Quests().SetQuestsForTests({{1, "a", C::KillEnemies, 2, 5}});
  int32_t changes = 0, claims = 0;
  // The listeners count into locals of this test, so one that outlived its subscriber would write
  // to memory no longer in use; dropping them at the stop prevents that.
  Quests().OnQuestProgressChanged.Add([&](int32_t, const game::CurtainCallQuestProgress&) { ++changes; });
  Quests().OnQuestClaimed.Add([&](int32_t) { ++claims; });
  Quests().IncrementQuestProgressCapped(C::KillEnemies, 1);
  ASSERT_EQ(changes, 1);
  manager->SetEventActive(false);
  manager->SetEventActive(true);
  Quests().SetQuestsForTests({{1, "a", C::KillEnemies, 2, 5}});
  // The kill counted before the stop is kept in the record, so this one makes 2 and the quest can
  // be claimed. Both events fire, but the old listeners no longer hear them.
  Quests().IncrementQuestProgressCapped(C::KillEnemies, 1);
  ASSERT_TRUE(Quests().ClaimQuest(1));
  EXPECT_EQ(changes, 1) << "the listener of the stopped service is not told of the next season's counts";
  EXPECT_EQ(claims, 0);
}

TEST_F(CurtainCallTest, StageEntryCountsTheStageKinds) {
  manager->SetEventActive(true);
  using C = EDailyQuestCondition;
  // Each id falls under one of the three stage conditions, so each condition ends at 1. These are
  // counted as the stage starts; no game-over message is needed, unlike for the card picks.
  for (int32_t id : {4500, 5000, 3001}) {
    game::StageStartedMessage started;
    started.StageData = std::make_shared<game::StageDataSO>();
    started.StageData->stageID = id;
    broker.PublishSafe(started);
  }
  EXPECT_EQ(Quests().ConditionCount(C::ChallengeSwarmStage), 1);
  EXPECT_EQ(Quests().ConditionCount(C::ChallengeHorde), 1);
  EXPECT_EQ(Quests().ConditionCount(C::ChallengeLuckyStage), 1);
}

// ---------------------------------------------------------------- progress track

std::vector<game::CurtainCallProgressService::Row> TrackRows(std::vector<int32_t> reqs, ECurrencyType type = ECurrencyType::Gold) {
  // Builds rows numbered by position, paying 10, 20, 30 and so on. The differing amounts let a
  // test tell from the sum which steps were paid.
  std::vector<game::CurtainCallProgressService::Row> rows;
  for (size_t i = 0; i < reqs.size(); ++i) {
    auto row = std::make_shared<game::CurtainCallProgressDataSO>();
    row->index = static_cast<int32_t>(i);
    row->reqStage = reqs[i];
    row->currencyType = type;
    row->amount = 10 * static_cast<int32_t>(i + 1);
    rows.push_back(row);
  }
  return rows;
}

TEST_F(CurtainCallTest, ProgressSteps) {
  manager->SetEventActive(true);
  // Requirements add up from step 1: 100, then 300, then 600. Past the last row its 300 repeats,
  // giving 900 for step 4 and 1200 for step 5; row 0 is no step to claim.
  Track().SetRowsForTests(TrackRows({0, 100, 200, 300}));
  struct Case {
    int32_t balance, maxReached, next;
    int64_t before, target;
  };
  for (const Case& c : {Case{0, 0, 1, 0, 100}, Case{650, 3, 1, 0, 100}, Case{1000, 4, 1, 0, 100}}) {
    // Sets the balance rather than adding to it. 650 lies between 600 and 900, so step 3 is
    // reached; 1000 reaches step 4. The next claimable step stays 1 because nothing has been
    // claimed yet.
    Games().SyncPointFromServer(c.balance);
    EXPECT_EQ(Track().GetMaxReachedIndex(), c.maxReached) << c.balance;
    EXPECT_EQ(Track().GetNextClaimableIndex(), c.next);
    int64_t before = -1;
    EXPECT_EQ(Track().GetTargetProgressForUI(before), c.target);
    EXPECT_EQ(before, c.before);
  }
  EXPECT_EQ(Track().GetAccumulatedReqStage(4), 900);
  EXPECT_EQ(Track().GetAccumulatedReqStage(5), 1200);
  // Steps beyond the table take the last row, so step 10 pays what step 3 pays.
  EXPECT_EQ(Track().GetRewardDataForIndex(10)->index, 3);
  std::map<ECurrencyType, int32_t> rewards;
  ASSERT_TRUE(Track().ClaimRewardsIfCan(rewards));
  // Steps 1 to 4 are paid in one call: 20, 30 and 40 from their own rows, then 40 again from the
  // repeated last row.
  EXPECT_EQ(rewards[ECurrencyType::Gold], 20 + 30 + 40 + 40);
  EXPECT_EQ(Track().GetNextClaimableIndex(), 5);
  int64_t before = 0;
  // After the claim the bar runs from step 4's total to step 5's, 900 to 1200. The starting total
  // comes back through the argument.
  EXPECT_EQ(Track().GetTargetProgressForUI(before), 1200);
  EXPECT_EQ(before, 900);

  // A single row repeats every interval from step 1.
  Track().SetRowsForTests(TrackRows({250}));
  Games().SyncPointFromServer(600);
  EXPECT_EQ(Track().GetMaxReachedIndex(), 2);
  EXPECT_EQ(Track().GetRewardDataForIndex(2)->index, 0);
}

// Each grant tags the wallet's change (the gold-change log sent with crash reports) with its own
// operation.
TEST_F(CurtainCallTest, EachGrantTagsTheWalletWithItsOwnOperation) {
  manager->SetEventActive(true);
  Games().SetRowsForTests({Slot({.reward = ECurrencyType::Gold, .amount = 7, .currency = true})});
  Track().SetRowsForTests(TrackRows({0, 100}));
  // `caller` is the operation name expected between bars in the change log's text.
  struct Case {
    const char* caller;
    std::function<void()> grant;
  };
  const Case cases[] = {
      {"ResolveAndApplyRewardAsync", [&] { ASSERT_TRUE(Run(Games().ResolveAndApplyRewardAsync(0, 1)).has_value()); }},
      {"ClaimRewardsIfCan",
       [&] {
         std::map<ECurrencyType, int32_t> rewards;
         ASSERT_TRUE(Track().ClaimRewardsIfCan(rewards));
       }},
      {"ProcessAutoRewardClaim",
       [&] {
         std::map<ECurrencyType, int32_t> rewards;
         std::vector<game::Chip> chips;
         std::vector<game::Equipment> equipments;
         ASSERT_TRUE(Track().ProcessAutoRewardClaim(rewards, chips, equipments));
       }},
  };
  int32_t points = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    points += 100;
    // Points rise by 100 per case and the last row asks for 100, so each track claim finds an
    // unpaid step. The first case pays gold alone and leaves the track untouched.
    Games().SyncPointFromServer(points);  // one more step reached for each track claim
    // The buffer is shared by the whole program, so it is emptied before each grant; otherwise an
    // earlier case's tag could satisfy the search.
    game::CurrencyChangeRingBuffer::Reset();
    c.grant();
    const std::string changes = game::CurrencyChangeRingBuffer::ToText();
    EXPECT_NE(changes.find(std::string("|") + c.caller + "|"), std::string::npos) << changes;
    // The general tag must be absent as well: a grant logged under it could not be traced to its
    // operation.
    EXPECT_EQ(changes.find("|RewardGrant|"), std::string::npos) << changes;
  }
  game::CurrencyChangeRingBuffer::Reset();
}

TEST_F(CurtainCallTest, AProgressStepIsPaidOnlyWhenItsGrantSucceeded) {
  manager->SetEventActive(true);
  Track().SetRowsForTests(TrackRows({0, 100}, ECurrencyType::ArkGem));  // refused without the Ark
  Games().SyncPointFromServer(100);
  std::map<ECurrencyType, int32_t> rewards;
  ClearLogs();
  // The step is marked as paid after the wallet has accepted. Marking it first would lose the
  // reward whenever the wallet refuses.
  EXPECT_FALSE(Track().ClaimRewardsIfCan(rewards));
  EXPECT_FALSE(Track().HasRewardedByIndex(1));
  EXPECT_TRUE(Track().CanClaimRewardByIndex(1)) << "still on offer";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurtainCallProgressService]")) << "a refused payment says nothing";
}

TEST_F(CurtainCallTest, AStepWithoutARowShowsTheFirstStepsRewardInstead) {
  manager->SetEventActive(true);
  // Steps 0, 1 and 3: step 2 has no row of its own.
  auto rows = TrackRows({0, 100, 0, 300});
  rows.erase(rows.begin() + 2);
  Track().SetRowsForTests(rows);
  Games().SyncPointFromServer(100);
  std::map<ECurrencyType, int32_t> rewards;
  ASSERT_TRUE(Track().ClaimRewardsIfCan(rewards));
  // Step 1 is paid and step 2, the first unpaid one, has no row: the track shows step 1's row.
  const game::CurtainCallProgressService::Row shown = Track().GetDisplayRewardForUI();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->index, 1);
}

// ---------------------------------------------------------------- packages

std::shared_ptr<const game::EventPackageDataSO> Package(int32_t id, game::EPurchaseType type, bool ad, int32_t limit,
                                                        game::EShopCycleType cycle, std::string product = {}) {
  // Each row pays 5 of the default reward, the event's tickets. A limit of 0 means no limit, and a
  // product id is needed just for rows sold through the store.
  auto row = std::make_shared<game::CurtainCallPackageDataSO>();
  row->id = id;
  row->purchaseType = type;
  row->isAd = ad;
  row->rewardAmount = 5;
  row->purchaseLimit = limit;
  row->shopCycleType = cycle;
  row->iapProductId = std::move(product);
  return row;
}

TEST_F(CurtainCallTest, PackageGroupsAndLimits) {
  manager->SetEventActive(true);
  using P = game::EPurchaseType;
  using Cy = game::EShopCycleType;
  const auto free = Package(3, P::Free, false, 1, Cy::Daily);
  const auto ad = Package(3, P::Free, true, 3, Cy::Daily);
  const auto gems = Package(4, P::Purchase, false, 2, Cy::Weekly);
  const auto store = Package(4, P::IAP, false, 0, Cy::Seasonal, "tq_package_cc");
  // Given in reverse on purpose. Groups are ordered by package id, rows with one id share a group,
  // and an ad row sits beside the primary one in AdData.
  Shop().SetRowsForTests({store, gems, ad, free});
  ASSERT_EQ(Shop().GetPackageGroups().size(), 2u);
  EXPECT_EQ(Shop().GetPackageGroups()[0].GetPrimaryData(), free);
  EXPECT_EQ(Shop().GetPackageGroups()[0].AdData, ad);
  EXPECT_EQ(Shop().GetPackageGroups()[1].GetPrimaryData(), gems);

  EXPECT_TRUE(Shop().HasFreePackageAvailable());
  Shop().IncrementPurchasedCount(free.get(), false);
  EXPECT_FALSE(Shop().CanPurchase(free.get()));
  // The ad row of the same group still has its three uses, but it does not count as a free
  // package, so the badge goes out.
  EXPECT_FALSE(Shop().HasFreePackageAvailable());
  // A daily count of yesterday reads 0.
  record->ccPackageDailyPurchases[0].stamp = game::DayStamp::Of(game::SeasonClock::Today()) - 864'000'000'000LL;
  EXPECT_EQ(Shop().GetPurchasedCount(free.get()), 0);
  // A stamp that reads as no date is simply another day, without a word.
  record->ccPackageDailyPurchases[0].stamp = std::numeric_limits<int64_t>::max();
  ClearLogs();
  EXPECT_EQ(Shop().GetPurchasedCount(free.get()), 0);
  EXPECT_TRUE(Shop().CanPurchase(free.get()));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[DayStamp]"));
  // Weekly rows count per season.
  record->seasonNumber = 2;
  Shop().IncrementPurchasedCount(gems.get(), false);
  Shop().IncrementPurchasedCount(gems.get(), false);
  EXPECT_FALSE(Shop().CanPurchase(gems.get()));
  record->seasonNumber = 3;
  EXPECT_TRUE(Shop().CanPurchase(gems.get()));

  EXPECT_FALSE(Shop().OnIapProductPurchased("TQ_PACKAGE_CC")) << "exact product ids only";
  const int32_t before = Tickets();
  // A store purchase pays the row's 5 tickets through the product id alone; the money has already
  // changed hands outside this code.
  EXPECT_TRUE(Shop().OnIapProductPurchased("tq_package_cc"));
  EXPECT_EQ(Tickets(), before + 5);
  for (int i = 0; i < 5; ++i) Shop().IncrementPurchasedCount(store.get(), false);
  EXPECT_TRUE(Shop().CanPurchase(store.get())) << "no limit";
}

TEST_F(CurtainCallTest, AStorePackageReachesTheRecordWhileTheServicesAreStopped) {
  manager->SetEventActive(true);
  const auto store = Package(3, game::EPurchaseType::IAP, false, 0, game::EShopCycleType::Seasonal, "tq_package_cc");
  Shop().SetRowsForTests({store});
  manager->SetEventActive(false);
  const int32_t before = Tickets();
  // Store purchases can complete at any time, so the stopped service is started for this call and
  // stopped again. The rows set before the stop are still used.
  EXPECT_EQ(manager->ApplyStorePackage("tq_package_cc"), std::optional<bool>(true));
  EXPECT_EQ(Tickets(), before + 5);
  ASSERT_EQ(record->ccPackageSeasonPurchases.size(), 1u);
  EXPECT_EQ(record->ccPackageSeasonPurchases[0].count, 1);
  EXPECT_FALSE(Shop().IsInitialized()) << "stopped again after the call";
  // False means that the service was asked and knows no such product; an empty optional would mean
  // that no service was there.
  EXPECT_EQ(manager->ApplyStorePackage("tq_unknown"), std::optional<bool>(false));
}

// Before the event ever made its services, the store's pass products find no pass service: the
// grant answers false with the store's own line and the record stays as it was.
TEST_F(CurtainCallTest, AStorePassGrantBeforeTheEventMadeItsServicesFindsNoPassService) {
  auto* iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
  locator.Put<game::IAPManager>(iap);
  // ProcessPurchaseByType tells pass products from others with the help of this catalogue, so it
  // is built before the first grant.
  iap->BuildProductCatalog();
  auto grant = [&](const std::string& productId) { return Run(iap->ProcessPurchaseByType(productId, "tx")); };
  EXPECT_FALSE(grant("tq_pass_curtaincall_2"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] CurtainCall PassService가 null - 패스 해금 실패: tq_pass_curtaincall_2"));
  EXPECT_FALSE(grant("tq_pass_curtaincall_3"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[IAPManager] CurtainCall PassService가 null - IAP 트랙 해금 실패: tq_pass_curtaincall_3"));
  EXPECT_FALSE(record->ccPassPremiumUnlocked);
  EXPECT_FALSE(record->ccPassIapUnlocked);
  // The event never became active in this test, so there is no shop service to ask and the answer
  // is empty rather than false.
  EXPECT_EQ(manager->ApplyStorePackage("tq_package_cc"), std::nullopt);
  // Once made, a stopped service still takes the grant.
  manager->SetEventActive(true);
  manager->SetEventActive(false);
  EXPECT_TRUE(grant("tq_pass_curtaincall_2"));
  EXPECT_TRUE(record->ccPassPremiumUnlocked);
  locator.Remove<game::IAPManager>();
  engine::Object::DestroyImmediate(iap->gameObject());
}

// ---------------------------------------------------------------- previous-season reward

std::shared_ptr<const game::CurtainCallRankingDataSO> RankRow(int32_t rank, ECurrencyType a, int32_t amountA,
                                                              ECurrencyType b, int32_t amountB, int32_t frame = 0) {
  // The third currency line keeps its defaults, so a tier built here names at most two.
  auto row = std::make_shared<game::CurtainCallRankingDataSO>();
  row->rank = rank;
  row->currency1Type = a;
  row->rank1Count = amountA;
  row->currency2Type = b;
  row->rank2Count = amountB;
  row->rewardFrameId = frame;
  return row;
}

TEST_F(CurtainCallTest, RankRowLookup) {
  std::vector<std::shared_ptr<const game::CurtainCallRankingDataSO>> rows;
  // The rows are out of order on purpose, so the lookup cannot depend on the order in which they
  // were loaded.
  for (int32_t rank : {51, 1, 2, 3, 11}) rows.push_back(RankRow(rank, ECurrencyType::Gem, rank, ECurrencyType::None, 0));
  manager->SetRankingRewardListForTests(rows);
  struct Case {
    int32_t rank, row;
  };
  // A rank takes the row with the highest starting rank not above it: 7 lies between 3 and 11 and
  // gets row 3, and 5000 gets row 51. Rank 0, an unranked player, gets none.
  for (const Case& c : {Case{1, 1}, Case{7, 3}, Case{11, 11}, Case{5000, 51}}) {
    auto row = manager->GetRankingRewardDataForRank(c.rank);
    ASSERT_TRUE(row) << c.rank;
    EXPECT_EQ(row->rank, c.row) << c.rank;
  }
  EXPECT_FALSE(manager->GetRankingRewardDataForRank(0));
  manager->SetRankingRewardListForTests({RankRow(2, ECurrencyType::Gem, 1, ECurrencyType::None, 0)});
  EXPECT_FALSE(manager->GetRankingRewardDataForRank(1)) << "below the first row";
}

// A device-only save store holding a progress record, and the unlock manager that writes the
// permanent profile frames into it; both go when the scope ends.
struct CurtainCallTest::FrameStore {
  CurtainCallTest& test;
  // The store is given this same object, so a test can read here what the unlock manager writes.
  std::shared_ptr<game::ProgressSaveDataType> progress = std::make_shared<game::ProgressSaveDataType>();
  game::SaveDataManager* store = nullptr;
  explicit FrameStore(CurtainCallTest& t) : test(t) {
    store = &test.Give<game::SaveDataManager>();
    test.locator.Remove<game::ServerManager>();  // a store of this device only: no account to load
    test.Run(store->InitializeAsync());
    // Back in place once the store has started, because entering and claiming still talk to the
    // server.
    test.locator.Put<game::ServerManager>(test.server);
    store->RestoreCachedRecords({{game::ESaveDataType::Progress, game::SaveRecord::Of(progress)}});
    test.Give<game::ContentUnlockManager>();
  }
  // Runs at the end of the test body, before the fixture's TearDown. Both entries leave the
  // locator, so the fixture's manager is cleaned up without a store.
  ~FrameStore() {
    store->Cleanup();
    test.locator.Remove<game::ContentUnlockManager>();
    test.locator.Remove<game::SaveDataManager>();
  }
};

// A record that cannot be loaded fails the manager's start-up, so the start-up's retries load it
// again; no session runs on a record that is never saved.
TEST_F(CurtainCallTest, ALoadErrorFailsTheStartUpAndTheRetryLoadsTheRecord) {
  FrameStore frames(*this);
  // A logged-in server makes the store ask it for the records, which then breaks.
  server->LogIn();
  server->loadBreaks = true;
  // A separate manager is needed, since the fixture's one finished its start-up before there was a
  // store.
  auto fresh = std::make_shared<game::CurtainCallManager>();
  engine::Task<> first = fresh->InitializeAsync();
  RunUntil([&] { return first.IsCompleted(); });
  EXPECT_TRUE(first.IsFaulted()) << "the load error reaches the start-up";

  auto stored = std::make_shared<game::CurtainCallSaveData>();
  stored->ccCurrentPoint = 70;
  // The record is now in the store's cache, so the retry succeeds although loadBreaks is still
  // set.
  frames.store->RestoreCachedRecords({{game::ESaveDataType::CurtainCall, game::SaveRecord::Of(stored)}});
  engine::Task<> retry = fresh->InitializeAsync();
  RunUntil([&] { return retry.IsCompleted(); });
  ASSERT_TRUE(retry.IsSucceeded());
  // Compares pointers: the manager must work on the store's own object, or its later changes would
  // not be saved.
  EXPECT_EQ(fresh->GetSaveData(), stored) << "the retry holds the stored record";

  fresh->SetEventActive(true);
  wallet->SetCurrency(ECurrencyType::CurtainCallCurrency, 5);
  EXPECT_TRUE(Run(fresh->MiniGameService()->StartGameAsync(1))) << "a game start on the loaded record is kept";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::CurtainCallCurrency), 4);
  // TearDown cleans up just the fixture's manager, so this one is stopped here.
  fresh->Cleanup();
  RunFrames(2);
}

TEST_F(CurtainCallTest, ClaimingThePreviousSeason) {
  // The tier's profile frame goes to the player's permanent frames in the progress record.
  FrameStore frames(*this);
  const auto& progress = frames.progress;
  manager->SetRankingRewardListForTests(
      {RankRow(1, ECurrencyType::Gem, 50, ECurrencyType::Gem, 25, 1), RankRow(2, ECurrencyType::None, 0, ECurrencyType::None, 0, 2)});
  // The record holds season 2's data and the reply ranks the player first in it, so entering
  // season 3 leaves that data in place and a reward pending.
  RecordOfSeason(2);
  ReplyEnter(3, RankEntry(1));
  Enter(3);
  ASSERT_TRUE(manager->HasUnclaimedPreviousSeasonReward());

  // A refused reset changes nothing and the claim can be repeated.
  server->reset = Refused<game::CurtainCallResetResponse>();
  EXPECT_FALSE(Run(manager->ClaimPreviousSeasonRewardAsync()).Success);
  EXPECT_TRUE(manager->HasUnclaimedPreviousSeasonReward());
  EXPECT_EQ(record->ccCurrentPoint, 400);

  server->reset = game::ServerResponse<game::CurtainCallResetResponse>{};
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  auto claim = Run(manager->ClaimPreviousSeasonRewardAsync());
  ASSERT_TRUE(claim.Success);
  EXPECT_EQ(server->resets.back(), 2);
  // Both lines of the tier name gems, so they are added up: 50 + 25 = 75.
  EXPECT_EQ(claim.RankingRewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gem, 75}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 75);
  EXPECT_EQ(progress->permanentProfileFrames, std::vector<int32_t>{1}) << "the tier's frame is granted for good";
  EXPECT_TRUE(record->ccPrevSeasonRewardClaimed);
  EXPECT_EQ(record->ccCurrentPoint, 0);
  // The record passes to season 3 with empty points, the rollover that entering had put off.
  EXPECT_EQ(record->seasonNumber, 3);
  EXPECT_FALSE(Run(manager->ClaimPreviousSeasonRewardAsync()).Success);
}

// Mend: a tier whose three lines name no currency amount still handed out its profile frame; such
// a tier grants nothing, the claim still resets the season and succeeds.
TEST_F(CurtainCallTest, ATierWithoutCurrencyLinesGrantsNotEvenItsFrame) {
  FrameStore frames(*this);
  const auto& progress = frames.progress;
  // Tier 2 names gems on its second line but with amount 0, which does not count as a currency
  // line; its frame id 2 must therefore not be granted.
  manager->SetRankingRewardListForTests(
      {RankRow(1, ECurrencyType::Gem, 50, ECurrencyType::None, 0, 1), RankRow(2, ECurrencyType::None, 0, ECurrencyType::Gem, 0, 2)});
  RecordOfSeason(2);
  ReplyEnter(3, RankEntry(2));
  Enter(3);
  ASSERT_TRUE(manager->HasUnclaimedPreviousSeasonReward());
  server->reset = game::ServerResponse<game::CurtainCallResetResponse>{};
  const auto claim = Run(manager->ClaimPreviousSeasonRewardAsync());
  ASSERT_TRUE(claim.Success);
  EXPECT_EQ(server->resets.back(), 2);
  EXPECT_TRUE(claim.RankingRewards.empty());
  EXPECT_TRUE(progress->permanentProfileFrames.empty()) << "no frame without a currency line";
  EXPECT_TRUE(record->ccPrevSeasonRewardClaimed);
}

TEST_F(CurtainCallTest, AClaimWithoutTheWalletStopsBeforeTheServerReset) {
  RecordOfSeason(2);
  ReplyEnter(3, RankEntry(1));
  Enter(3);
  // Removed after entering, so the reward is pending and the missing wallet alone stops the claim.
  // Had the server reset gone first, the season would be cleared with the reward unpaid.
  locator.Remove<game::CurrencyManager>();
  EXPECT_FALSE(Run(manager->ClaimPreviousSeasonRewardAsync()).Success);
  EXPECT_TRUE(server->resets.empty());
  EXPECT_TRUE(manager->HasUnclaimedPreviousSeasonReward());
  // Put back so that the teardown finds the locator as the set-up left it.
  locator.Put<game::CurrencyManager>(wallet.get());
}

// ---------------------------------------------------------------- ranking

TEST_F(CurtainCallTest, RankingSeasonAndCache) {
  manager->SetEventActive(true);
  game::CurtainCallRankingService& ranking = *manager->RankingService();
  // Season 0 stands for the entered one. The record has none yet, so the service returns two empty
  // values without a request.
  auto none = Run(ranking.GetRankAsync(0));
  EXPECT_FALSE(none.first || none.second);
  EXPECT_TRUE(server->ranks.empty()) << "nothing to ask for";
  record->ccSeasonLastEntered = 5;
  game::ServerResponse<CurtainCallRankData> reply;
  reply.data.emplace();
  reply.data->rankingResult = {RankEntry(1)};
  reply.data->myRankInfo = RankEntry(1);
  server->rank = reply;
  // The same argument now resolves to 5, the season last entered, and the reply fills the cache.
  auto got = Run(ranking.GetRankAsync(0));
  EXPECT_EQ(server->ranks, std::vector<int32_t>{5});
  ASSERT_TRUE(got.first && got.second);
  server->rank = Refused<CurtainCallRankData>();
  // A season named outright is asked for as given. The refusal returns empty values to this caller
  // but leaves the earlier rows cached.
  auto refused = Run(ranking.GetRankAsync(7));
  EXPECT_FALSE(refused.first || refused.second);
  EXPECT_TRUE(ranking.CachedMyRankInfo().has_value()) << "a refusal keeps the cache";
  // Stopping the event empties the cache, so a later season cannot show this season's rank.
  manager->SetEventActive(false);
  EXPECT_FALSE(ranking.CachedMyRankInfo().has_value());
}

// ---------------------------------------------------------------- shipped content

TEST(CurtainCallContent, StartUpKnowsTheManager) {
  const game::ManagerCatalog::Entry* entry = game::ManagerCatalog::Find("CurtainCallManager");
  ASSERT_NE(entry, nullptr);
  // The lookups by name and by type must give the same entry, not merely equal ones, so the two
  // pointers are compared.
  EXPECT_EQ(entry, game::ManagerCatalog::Find(typeid(game::CurtainCallManager)));
}

TEST(CurtainCallContent, EveryCurrencyOfTheShippedTablesResolves) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(VORDAN_ASSETS_DIR) / "ScriptableObjects";
  // Holds the currency codes that have a data file of their own; a reward with any other code
  // could not be resolved.
  std::set<int64_t> known;
  for (const auto& file : fs::directory_iterator(root / "CurrencyData")) {
    std::ifstream in(file.path());
    known.insert(engine::json::Json::parse(in)["currencyType"].get<int64_t>());
  }
  // Maps each table's folder to the fields that hold a currency code. A new table or currency
  // field has to be added here to be checked.
  const std::map<std::string, std::vector<std::string>> fields = {
      {"CurtainCallPercentageData", {"rewardType"}},
      {"CurtainCallPassData", {"firstRewardType", "secondRewardType", "thirdRewardType"}},
      {"CurtainCallProgressData", {"currencyType"}},
      {"CurtainCallPackageData", {"costType"}},
      {"CurtainCallRankingData", {"currency1Type", "currency2Type", "currency3Type"}},
  };
  int64_t baseWeights = 0;
  for (const auto& [folder, keys] : fields) {
    size_t files = 0;
    for (const auto& file : fs::directory_iterator(root / folder)) {
      std::ifstream in(file.path());
      const auto row = engine::json::Json::parse(in);
      ++files;
      for (const std::string& key : keys) {
        const int64_t code = row[key].get<int64_t>();
        // This code is used where a field names no currency, so there is nothing to look up.
        if (code == -1) continue;
        EXPECT_TRUE(known.contains(code)) << folder << "/" << file.path().filename() << " " << key << " " << code;
      }
      if (folder == "CurtainCallPercentageData" && row["rouletteType"] == 0) baseWeights += row["weight"].get<int64_t>();
    }
    // Without this, an empty folder would pass, since its loop would check nothing.
    EXPECT_GT(files, 0u) << folder;
  }
  // The first table's weights must add up to 10000, so that a weight of 100 is a chance of one
  // percent.
  EXPECT_EQ(baseWeights, 10000);
}

// Every store product the event sells (its in-app packages and its two paid pass tracks) has a
// price in the shipped store list, so no buy button reads "N/A".
TEST(CurtainCallContent, EveryStoreProductOfTheEventHasAShippedPrice) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(VORDAN_ASSETS_DIR);
  std::ifstream storeFile(assets / "JsonFiles" / "StoreProducts.json");
  const auto store = engine::json::Json::parse(storeFile);
  std::map<std::string, std::string> prices;
  for (const auto& row : store["datas"]) prices[row["productId"].get<std::string>()] = row["price"];
  ASSERT_FALSE(prices.empty()) << "the shipped store list";
  // The pass products have no package row, so they are listed by hand; the packages are read from
  // the shipped rows and added below.
  std::vector<std::string> products = {"tq_pass_curtaincall_2", "tq_pass_curtaincall_3"};
  for (const auto& file : fs::directory_iterator(assets / "ScriptableObjects" / "CurtainCallPackageData")) {
    std::ifstream in(file.path());
    const auto row = engine::json::Json::parse(in);
    if (row["purchaseType"].get<int32_t>() == static_cast<int32_t>(game::EPurchaseType::IAP))
      products.push_back(row["iapProductId"].get<std::string>());
  }
  // The list starts with two entries, so more than two proves that at least one package was found.
  EXPECT_GT(products.size(), 2u) << "an in-app package among the shipped rows";
  for (const std::string& product : products) {
    const auto price = prices.find(product);
    // Has to stop the test on failure, because the next line reads through the iterator.
    ASSERT_NE(price, prices.end()) << product;
    EXPECT_FALSE(price->second.empty()) << product;
  }
}

}  // namespace
