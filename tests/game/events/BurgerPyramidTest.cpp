// The burger pyramid on the manual clock: the record's load and save, the season and daily
// resets, the pyramid's rules over a small table (pity, the global guarantee, the target prize),
// and the quests, pass and packages through their tables.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/meta/currency/CurrencyChangeRingBuffer.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/core/resources/ResourceManager.h"
#include "game/events/kit/DayStamp.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/events/EventsFixture.h"

namespace bp_test {

using game::BurgerPyramidSpinResult;
using game::ECurrencyType;
using game::EEventType;
using test_events::DAY;
using test_events::K;
using QC = game::EDailyQuestCondition;
using Row = std::shared_ptr<const game::BurgerPyramidTableSO>;

// The season the fixture's schedule runs and Start prepares. Records of another season are built
// with SEASON - 1, which is what triggers or avoids the season reset in the tests below.
constexpr int32_t SEASON = 3;
constexpr int32_t SKIN_BOX = 101;
constexpr ECurrencyType TICKET = ECurrencyType::BurgerPyramidCurrency;
constexpr ECurrencyType COIN = ECurrencyType::BurgerPyramidReward;

// A save store whose records have arrived (or not yet); a record put in it is what loads.
class BurgerStore final : public game::SaveDataManager {
 public:
  // Marks the store as loaded. With a null record the cache gets no burger pyramid entry, so the
  // store counts as loaded but holds nothing for this event. The record is shared, not copied: a
  // test that keeps its pointer sees what the manager later writes into it.
  void Ready(std::shared_ptr<game::BurgerPyramidSaveData> record) {
    _dataInitialized = true;
    _isDataLoaded = true;
    if (record) _cachedData[game::ESaveDataType::BurgerPyramid] = game::SaveRecord::Of(record);
  }
  bool Queued() { return QueuedRecords().count(game::ESaveDataType::BurgerPyramid) > 0; }
};

// Builds one row of the pyramid table. The index follows floor * 100 + slot, so floor 3, slot 2
// becomes 302. On a target row `nextFloor` carries the floor's pity threshold, which is how
// Pyramid passes 60, 40, 30 and 20.
std::shared_ptr<game::BurgerPyramidTableSO> Slot(int32_t floor, int32_t slot, ECurrencyType reward, int32_t amount, int32_t weight, bool target = false,
         int32_t nextFloor = 0, bool announce = false) {
  auto row = std::make_shared<game::BurgerPyramidTableSO>();
  row->index = floor * 100 + slot;
  row->floorType = floor;
  row->slotIndex = slot;
  row->rewardType = reward;
  row->rewardAmount = amount;
  row->weight = weight;
  row->isTarget = target;
  row->nextFloor = nextFloor;
  row->isAnnounce = announce;
  return row;
}

// The only floor 5 row of the small pyramid. Its prize is named by `rewardBoxId`, so `rewardType`
// is left unset: the currency is known only once the skin chooser has answered.
Row SkinBoxPrize() {
  auto row = std::make_shared<game::BurgerPyramidTableSO>();
  row->index = 501;
  row->floorType = 5;
  row->isTarget = true;
  row->isSkinBox = true;
  row->rewardBoxId = SKIN_BOX;
  row->rewardAmount = 1;
  row->weight = 1000;
  return row;
}

// Floors 1 to 4: gold always drawn, the target row (5 coins; pity 60/40/30/20) and a gem announce
// row never, except on `targetFloor` (target always) and `announceFloor` (announce always).
std::vector<Row> Pyramid(int32_t targetFloor = 0, int32_t announceFloor = 0, bool withPrize = true) {
  // Indexed by floor - 1. Together they make 150 spins, the length of a whole cycle and the point
  // at which the global guarantee fires.
  const int32_t thresholds[] = {60, 40, 30, 20};
  std::vector<Row> rows;
  for (int32_t floor = 1; floor <= 4; ++floor) {
    const bool target = floor == targetFloor, announce = floor == announceFloor;
    // Gold falls to weight 0 as soon as the target or announce row is switched on, so one row per
    // floor holds all the weight and the draw does not depend on the random source. Naming the
    // same floor for both would leave two rows of 1000 and make the draw random.
    rows.push_back(Slot(floor, 0, ECurrencyType::Gold, 10, target || announce ? 0 : 1000));
    rows.push_back(Slot(floor, 1, COIN, 5, target ? 1000 : 0, true, thresholds[floor - 1]));
    rows.push_back(Slot(floor, 2, ECurrencyType::Gem, 1, announce ? 1000 : 0, false, 0, true));
  }
  // Without the prize row floor 5 is empty. Tests use that to provoke the refusal on floor 5 or to
  // add a prize of their own.
  if (withPrize) rows.push_back(SkinBoxPrize());
  return rows;
}

// SetUp prepares the schedule, tables, save store and message listeners but creates no manager.
// Each test calls Start itself, so it can first change the tables, the wallet or the stored record
// that the manager will meet.
class BurgerPyramidTest : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    const int64_t now = clockSource.now.ToUnixTimeSeconds();
    // The window reaches five days to either side of now, so a test can move the clock on by a day
    // and still be inside the season.
    StartSchedule({{1, K(EEventType::BurgerPyramid), SEASON, now - 5 * DAY, now + 5 * DAY}});
    RunFrames(2);
    // The four tables are set before any manager exists, because its services take their rows from
    // this store. The pyramid table itself is not set here: Start swaps in the small pyramid, or a
    // test asks for the table's own rows.
    tableStore->tables["BurgerPyramidQuestData"] = QUESTS;
    tableStore->tables["BurgerPyramidPassData"] = PASS;
    tableStore->tables["BurgerPyramidPackageData"] = PACKAGES;
    tableStore->tables["BurgerPyramidProgressData"] = PROGRESS;
    // The store is in place from here on but has not loaded anything until Ready is called,
    // normally by Start.
    store = &Give<BurgerStore, game::SaveDataManager>();
    // Keeps the floor carried by each spin message, so a test can check both how many spins were
    // announced and on which floor.
    broker.Subscribe<game::BurgerPyramidSpinPerformedEventData>(
        this, std::function<void(const game::BurgerPyramidSpinPerformedEventData&)>(
                  [this](const game::BurgerPyramidSpinPerformedEventData& m) { spinMessages.push_back(m.CurrentFloor); }));
    broker.Subscribe<game::BurgerPyramidTargetGrantedEventData>(
        this, std::function<void(const game::BurgerPyramidTargetGrantedEventData&)>(
                  [this](const game::BurgerPyramidTargetGrantedEventData& m) { grants.push_back(m.RewardType); }));
    // The recorder is reached through a static call and outlives a single test, so it is emptied
    // before and after each one. Otherwise AttributionNames would also return events of an earlier
    // test.
    game::AnalyticsServices::Recorder().Clear();
  }
  void TearDown() override {
    // A test that destroyed the manager itself sets `object` to null, and this step is skipped.
    // Otherwise the manager goes first, while the wallet, broker and clock of the base fixture are
    // still there.
    if (object != nullptr) engine::Object::DestroyImmediate(object);
    RunFrames(2);
    game::AnalyticsServices::Recorder().Clear();
    EventsTest::TearDown();
  }

  // The manager initialised with `stored` as the player's record (none: the store has not
  // loaded yet) and prepared for SEASON on the small pyramid.
  void Start(std::shared_ptr<game::BurgerPyramidSaveData> stored = std::make_shared<game::BurgerPyramidSaveData>(),
             bool storeReady = true, bool smallPyramid = true) {
    if (storeReady) store->Ready(stored);
    object = engine::GameObject::Create("BurgerPyramidManager");
    manager = object->AddComponent<game::BurgerPyramidManager>();
    // The random source is set before initialisation, so no draw can happen on another one.
    manager->SetRandomForTests(&random);
    Run(manager->InitializeAsync());
    Run(manager->PrepareForSeasonAsync(SEASON));
    // The small pyramid goes in after start-up has finished. Passing `smallPyramid` as false keeps
    // the rows the roulette service loaded itself, which the tests of table loading and shipped
    // content need.
    if (smallPyramid) manager->SetRouletteRowsForTests(Pyramid());
  }

  // A reference to the manager's live record. Tests write through it to jump straight to a state,
  // such as floor 5 with a pending prize, instead of spinning there. It dereferences without a
  // check, so it needs a completed Start.
  game::BurgerPyramidSaveData& R() { return *manager->Record(); }
  int32_t Held(ECurrencyType type) { return wallet->GetCurrency(type); }
  // The assertion ends only this helper when it fails, not the calling test, which goes on with an
  // unfunded wallet. The same holds for SpinTimes.
  void Fund(int32_t tickets) { ASSERT_TRUE(wallet->ModifyCurrency(TICKET, tickets, false, false, "test")); }
  BurgerPyramidSpinResult Spin() { return Run(manager->SpinAsync(1)); }
  // Each spin costs one ticket, so the caller must have funded at least `n`. The loop stops at the
  // first refused spin and names its number, counted from 1.
  void SpinTimes(int32_t n) {
    for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(Spin().Success) << "spin " << i + 1;
  }
  std::vector<std::string> AttributionNames() {
    std::vector<std::string> names;
    for (const auto& e : game::AnalyticsServices::Recorder().attributionEvents) names.push_back(e.category);
    return names;
  }

  // Quests 1 and 2 share condition 2001 with requirements 100 and 300, so they read one counter
  // that is capped at 300. Quest 1 pays 3 tickets and 30 pass experience, the numbers the quest
  // test expects.
  static constexpr const char* QUESTS =
      R"({"datas":[)"
      R"({"eventquestID":1,"questName":"q1","condition":2001,"requiredValue":100,"rewardAmount":3,"passExp":30},)"
      R"({"eventquestID":2,"questName":"q2","condition":2001,"requiredValue":300,"rewardAmount":8,"passExp":60},)"
      R"({"eventquestID":3,"questName":"q3","condition":5002,"requiredValue":2,"rewardAmount":2,"passExp":20},)"
      R"({"eventquestID":4,"questName":"q4","condition":4004,"requiredValue":10,"rewardAmount":5,"passExp":0},)"
      R"({"eventquestID":5,"questName":"q5","condition":7004,"requiredValue":2,"rewardAmount":1,"passExp":0}]})";
  // Levels start at 0, 100 and 250 experience. The free track pays 100 and 200 gold and nothing on
  // level 3, whose type is -1; the premium track pays 10, 20 and 30 gems.
  static constexpr const char* PASS =
      R"({"datas":[)"
      R"({"level":1,"firstRewardType":0,"firstRewardValue":100,"secondRewardType":1,"secondRewardValue":10,"battlePassLevelXP":0},)"
      R"({"level":2,"firstRewardType":0,"firstRewardValue":200,"secondRewardType":1,"secondRewardValue":20,"battlePassLevelXP":100},)"
      R"({"level":3,"firstRewardType":-1,"firstRewardValue":0,"secondRewardType":1,"secondRewardValue":30,"battlePassLevelXP":250}]})";
  // Six usable packages and a repeated id. Package 5 has limit 0, package 6 costs 100 but pays 0
  // tickets, and the last row reuses id 1 with the product id "dup", so that each of these edge
  // cases can be tried.
  static constexpr const char* PACKAGES =
      R"({"datas":[)"
      R"({"id":1,"purchaseType":1,"rewardAmount":3,"isAd":false,"costType":-1,"costAmount":0,"iapProductId":"","purchaseLimit":1,"shopCycleType":0},)"
      R"({"id":2,"purchaseType":2,"rewardAmount":2,"isAd":true,"costType":-1,"costAmount":0,"iapProductId":"","purchaseLimit":3,"shopCycleType":0},)"
      R"({"id":3,"purchaseType":0,"rewardAmount":10,"isAd":false,"costType":1,"costAmount":100,"iapProductId":"","purchaseLimit":5,"shopCycleType":3},)"
      R"({"id":4,"purchaseType":3,"rewardAmount":50,"isAd":false,"costType":-1,"costAmount":0,"iapProductId":"tq_package_burgerpyramid_1","purchaseLimit":1,"shopCycleType":3},)"
      R"({"id":5,"purchaseType":1,"rewardAmount":3,"isAd":false,"costType":-1,"costAmount":0,"iapProductId":"","purchaseLimit":0,"shopCycleType":0},)"
      R"({"id":6,"purchaseType":0,"rewardAmount":0,"isAd":false,"costType":1,"costAmount":100,"iapProductId":"","purchaseLimit":5,"shopCycleType":3},)"
      R"({"id":1,"purchaseType":0,"rewardAmount":99,"isAd":false,"costType":1,"costAmount":1,"iapProductId":"dup","purchaseLimit":5,"shopCycleType":3}]})";
  // The first stop needs 0 spins and is open from the start; the second needs 3. The shipped table
  // has other stops, so the values also tell which of the two was read.
  static constexpr const char* PROGRESS =
      R"({"datas":[)"
      R"({"index":1,"requiredTickets":0,"rewardType":0,"rewardAmount":50,"loop":false},)"
      R"({"index":2,"requiredTickets":3,"rewardType":1,"rewardAmount":7,"loop":false}]})";

  BurgerStore* store = nullptr;
  // Holds the manager component, so destroying it ends `manager` too. Whoever destroys it inside a
  // test must set it to null, or TearDown would destroy it again; `manager` is valid again only
  // after the next Start.
  engine::GameObject* object = nullptr;
  game::BurgerPyramidManager* manager = nullptr;
  std::vector<int32_t> spinMessages;
  std::vector<ECurrencyType> grants;
};

// ---------------------------------------------------------------- the pyramid's rules

TEST_F(BurgerPyramidTest, PyramidEdgeCases) {
  // One situation on the pyramid. Each body runs on a newly started manager with 200 tickets, more
  // than the 150 spins of a full cycle.
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"the 60th floor-1 spin is forced onto the target row",
       [this] {
         // Only gold has weight, so 59 spins leave the player on floor 1 with the pity counter one
         // short of its threshold of 60. The next spin can reach the target row only by being
         // forced.
         SpinTimes(59);
         EXPECT_EQ(manager->GetCurrentFloor(), 1);
         const BurgerPyramidSpinResult forced = Spin();
         EXPECT_TRUE(forced.IsTarget);
         EXPECT_EQ(forced.RewardType, COIN);
         EXPECT_EQ(manager->GetCurrentFloor(), 2);
         // The record keeps two counts per floor, indexed by floor - 1: how often pity moved the
         // player up, and how often a natural draw did. A forced target must raise only the first.
         EXPECT_EQ(R().bpCycleFloorPityAdvanceCounts[0], 1);
         EXPECT_EQ(R().bpCycleJackpotAdvanceCounts[0], 0);
         EXPECT_EQ(manager->GetTotalSpins(), 60);
         EXPECT_EQ(Held(COIN), 5);
       }},
      {"a target drawn on the 10th spin counts the floor's whole threshold",
       [this] {
         SpinTimes(9);
         // Swapping the table after nine gold spins makes the tenth draw the target naturally,
         // well before pity would force it.
         manager->SetRouletteRowsForTests(Pyramid(1));
         EXPECT_TRUE(Spin().IsTarget);
         EXPECT_EQ(manager->GetCurrentFloor(), 2);
         EXPECT_EQ(manager->GetTotalSpins(), 60) << "10 + 50";
         EXPECT_EQ(R().bpCycleJackpotAdvanceCounts[0], 1);
         // The season count holds only the spins really made. The cycle count is filled up to the
         // threshold instead, because the global guarantee measures progress in whole floors;
         // progress rewards go by the season count and must not gain from that.
         EXPECT_EQ(manager->GetSeasonTotalSpins(), 10);
       }},
      {"the global guarantee fires on the 20th floor-4 spin without a spin message",
       [this] {
         // 149 spins: three floors are each passed by pity at 60, 40 and 30, then 19 spins follow
         // on floor 4. The next one reaches floor 4's threshold and the total of 150 at once, and
         // the global guarantee is the one that counts.
         SpinTimes(60 + 40 + 30 + 19);
         ASSERT_EQ(manager->GetCurrentFloor(), 4);
         const size_t messages = spinMessages.size();
         const BurgerPyramidSpinResult global = Spin();
         EXPECT_EQ(spinMessages.size(), messages);
         EXPECT_EQ(manager->GetCurrentFloor(), 5);
         EXPECT_TRUE(manager->IsTargetPendingClaim());
         EXPECT_EQ(R().bpCycleGlobalPityTriggered, 1);
         // Two rewards travel in one result. `TargetItemObtained` holds the 5 coins already paid
         // for floor 4's target, while the other fields describe the floor 5 prize, which is still
         // to be claimed.
         ASSERT_TRUE(global.TargetItemObtained.has_value());
         EXPECT_EQ(global.TargetItemObtained->at(COIN), 5) << "floor 4's target reward";
         EXPECT_TRUE(global.IsSkinBox) << "the result is the prize row";
       }},
      {"a spin while the prize waits is refused and takes nothing",
       [this] {
         SpinTimes(59);
         // The floor is set by hand, so AdvanceFloor moves from 4 to 5 and marks the prize as
         // pending without 91 more spins.
         R().bpCurrentFloor = 4;
         manager->AdvanceFloor(false);
         ASSERT_TRUE(manager->IsTargetPendingClaim());
         // Taken before the refused spin: 200 funded minus 59 spent leaves 141, and the refusal
         // must leave it there.
         const int32_t tickets = Held(TICKET);
         EXPECT_EQ(Spin().ErrorReason, "awaiting_claim");
         EXPECT_EQ(Held(TICKET), tickets);
       }},
      {"a multi spin stops at the target its 4th spin draws",
       [this] {
         // With 56 spins already counted, the fourth of the ten requested spins is the floor's
         // 60th and is forced onto the target. The series ends there, returns four results and
         // charges four tickets, not ten.
         R().bpFloorSpinCounts[0] = 56;
         const int32_t tickets = Held(TICKET);
         const auto results = Run(manager->MultiSpinAsync(10));
         ASSERT_EQ(results.size(), 4u);
         EXPECT_TRUE(results.back().IsTarget);
         EXPECT_EQ(Held(TICKET), tickets - 4);
       }},
      {"an announce row is announced and counts a plain spin",
       [this] {
         // The announce row holds all the weight on floor 1. Drawing it does not move the player,
         // and exactly one spin message goes out, carrying floor 1.
         manager->SetRouletteRowsForTests(Pyramid(0, 1));
         const BurgerPyramidSpinResult announced = Spin();
         EXPECT_TRUE(announced.IsAnnounce);
         EXPECT_EQ(manager->GetCurrentFloor(), 1);
         EXPECT_EQ(spinMessages, std::vector<int32_t>{1});
       }},
      {"the remaining spins to the guarantee on floor 3",
       [this] {
         // Floor 3 is set by hand, so the counters of floors 1 and 2 are still 0. The passed
         // floors nevertheless count with their whole thresholds: 150 - (60 + 40 + 5) leaves 45.
         // The floor's own pity is 30 - 5, which is 25.
         R().bpCurrentFloor = 3;
         SpinTimes(5);
         EXPECT_EQ(manager->GetRemainingSpinsForGlobal(), 150 - (5 + 60 + 40));
         EXPECT_EQ(manager->GetRemainingSpinsForFloorPity(3), 25);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Fund(200);
    c.run();
    // The manager is destroyed after each case so the next one starts on a new record. The wallet
    // and the message list belong to the fixture and survive it, so tickets, coins and messages
    // are cleared by hand. Gold and gems stay, as no case looks at them.
    engine::Object::DestroyImmediate(object);
    object = nullptr;
    spinMessages.clear();
    wallet->SetCurrency(TICKET, 0);
    wallet->SetCurrency(COIN, 0);
  }
}

// The wallet's change log names the operation that paid: the floor draw for a drawn slot.
TEST_F(BurgerPyramidTest, ADrawnSlotIsPaidUnderTheFloorDrawsName) {
  Start();
  Fund(1);
  // Emptied after the funding, so the log text can only hold what the spin itself changed. The
  // bars in the search make it match a whole field and not part of a longer name.
  game::CurrencyChangeRingBuffer::Reset();
  ASSERT_TRUE(Spin().Success);
  EXPECT_EQ(Held(ECurrencyType::Gold), 10);
  EXPECT_NE(game::CurrencyChangeRingBuffer::ToText().find("|SpinCurrentFloor|"), std::string::npos)
      << game::CurrencyChangeRingBuffer::ToText();
}

// With a weight total of 0 there is nothing to roll against, and the selection falls through to
// the last row whatever the random source gives. The draw is repeated to show that it does not
// vary, and an empty list gives null.
TEST_F(BurgerPyramidTest, AFloorWithZeroWeightsYieldsItsLastSlot) {
  Start();
  game::BurgerPyramidRouletteService& roulette = *manager->RouletteService();
  const std::vector<Row> zero = {Slot(1, 0, ECurrencyType::Gold, 1, 0), Slot(1, 1, ECurrencyType::Gem, 1, 0)};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(roulette.SelectByWeight(zero), zero.back());
  EXPECT_EQ(roulette.SelectByWeight({}), nullptr);
}

TEST_F(BurgerPyramidTest, AFloorTheTableCannotDrawOnIsRefusedBeforeAnyTicket) {
  Start();
  Fund(5);
  // Dropping floor 2 from the small pyramid and placing the player there gives a floor without
  // rows. The spin has to notice this before it takes the ticket or counts anything.
  std::vector<Row> noFloor2;
  for (const Row& row : Pyramid())
    if (row->floorType != 2) noFloor2.push_back(row);
  manager->SetRouletteRowsForTests(noFloor2);
  R().bpCurrentFloor = 2;
  EXPECT_EQ(Spin().ErrorReason, "no_items_for_floor");

  manager->SetRouletteRowsForTests(Pyramid(0, 0, false));
  // The pending flag stays unset, so the refusal comes from the missing prize row and not from a
  // prize that waits for its claim.
  R().bpCurrentFloor = 5;
  EXPECT_EQ(Spin().ErrorReason, "floor5_no_item");

  // Checked after both refusals together: the tickets, the cycle and season totals, the floor
  // counters and the spin messages must all be as they were at the start.
  EXPECT_EQ(Held(TICKET), 5);
  EXPECT_EQ(manager->GetTotalSpins(), 0);
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 0);
  EXPECT_EQ(R().bpFloorSpinCounts, (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_TRUE(spinMessages.empty());
}

// A drawn slot the wallet refuses is still the spin's result, and nothing is logged for it.
TEST_F(BurgerPyramidTest, ADrawnSlotTheWalletRefusesIsStillTheResultWithoutALog) {
  Start();
  std::vector<Row> rows = Pyramid();
  // The only row with weight on floor 1 now pays a currency this fixture's wallet refuses. It
  // replaces the gold row at position 0, so the next spin is certain to draw it.
  auto refused = Slot(1, 0, ECurrencyType::ArkGem, 10, 1000);
  rows[0] = refused;
  manager->SetRouletteRowsForTests(rows);
  Fund(1);
  const BurgerPyramidSpinResult result = Spin();
  EXPECT_TRUE(result.Success);
  EXPECT_EQ(result.RewardType, ECurrencyType::ArkGem);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "보상 지급 실패"));
}

TEST_F(BurgerPyramidTest, TheSpinRefusalsTakeNothing) {
  Start();
  EXPECT_EQ(Spin().ErrorReason, "insufficient_tickets");
  Fund(3);
  // Three tickets are held, yet asking for zero is refused with the same reason as asking for
  // four. The cost must be above 0 and covered by the wallet.
  EXPECT_EQ(Run(manager->SpinAsync(0)).ErrorReason, "insufficient_tickets") << "a spin is never free";
  EXPECT_EQ(Run(manager->SpinAsync(4)).ErrorReason, "insufficient_tickets");
  R().bpTargetItemClaimed = true;
  EXPECT_EQ(Spin().ErrorReason, "season_cleared");
  // Cleared again so that the next refusal can only come from the inactive event. Each check
  // leaves a single reason standing.
  R().bpTargetItemClaimed = false;
  manager->SetEventActive(false);
  EXPECT_EQ(Spin().ErrorReason, "event_inactive");
  EXPECT_EQ(Held(TICKET), 3);
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 0);
}

// ---------------------------------------------------------------- the target prize

TEST_F(BurgerPyramidTest, TheSkinBoxPrizeWaitsForAChoiceAndItsClaimStartsTheNextCycle) {
  Start();
  // Each request for a choice creates a new completion source here, and its task stays open until
  // the test answers. That lets the test look at the manager while a claim is still waiting.
  std::optional<engine::TaskCompletionSource<std::optional<ECurrencyType>>> choice;
  int32_t asked = 0;
  manager->SetSkinChooserForTests([&](int32_t boxId) {
    EXPECT_EQ(boxId, SKIN_BOX);
    ++asked;
    choice.emplace();
    return choice->GetTask();
  });
  // The state after a full cycle, written by hand: 60 + 40 + 30 + 20 = 150 spins, floor 5 reached
  // and the prize pending.
  R().bpCurrentFloor = 5;
  R().bpIsTargetPending = true;
  R().bpFloorSpinCounts = {60, 40, 30, 20, 0};
  R().bpTotalSpins = 150;

  manager->ClaimPendingTargetItem();
  manager->ClaimPendingTargetItem();  // one claim at a time
  EXPECT_EQ(asked, 1);
  // An empty answer stands for a closed dialog. The frames that follow let the waiting claim
  // continue; only then can the test see that the prize is still pending and that a new claim is
  // accepted.
  choice->TrySetResult(std::optional<ECurrencyType>());
  RunFrames(2);
  EXPECT_TRUE(manager->IsTargetPendingClaim()) << "a cancelled choice changes nothing";
  EXPECT_EQ(R().bpFieldResetCount, 0);

  manager->ClaimPendingTargetItem();
  ASSERT_EQ(asked, 2);
  // The chosen currency is paid in the amount of the prize row, here 1 gold. Only after that are
  // the floor, the counters and the pending flag reset and the cycle counted in
  // `bpFieldResetCount`.
  choice->TrySetResult(std::optional<ECurrencyType>(ECurrencyType::Gold));
  RunFrames(2);
  EXPECT_FALSE(manager->IsTargetPendingClaim());
  EXPECT_EQ(manager->GetCurrentFloor(), 1);
  EXPECT_EQ(R().bpFieldResetCount, 1);
  EXPECT_EQ(manager->GetTotalSpins(), 0);
  EXPECT_EQ(Held(ECurrencyType::Gold), 1);
  EXPECT_EQ(grants, std::vector<ECurrencyType>{ECurrencyType::Gold});
  EXPECT_EQ(AttributionNames(), std::vector<std::string>{}) << "without a server no cycle record is sent";
}

TEST_F(BurgerPyramidTest, APlainPrizeIsGrantedAndAPrizeTheWalletRefusesStaysPending) {
  Start();
  std::vector<Row> rows = Pyramid(0, 0, false);
  // The row is kept in a variable that can be changed, and the roulette holds the same object.
  // Changing its currency further down therefore turns the refused prize into a payable one
  // without setting the rows again.
  auto prize = Slot(5, 0, ECurrencyType::ArkGem, 500, 1000, true);
  rows.push_back(prize);
  manager->SetRouletteRowsForTests(rows);
  R().bpCurrentFloor = 5;
  R().bpIsTargetPending = true;
  // Without an Ark manager the wallet refuses Ark currencies.
  EXPECT_FALSE(manager->GrantTargetItemAndGetObtained().has_value());
  // The refused grant must leave the prize pending and the cycle uncounted, so that the player can
  // try again. The second call shows that this works.
  EXPECT_TRUE(manager->IsTargetPendingClaim());
  EXPECT_EQ(R().bpFieldResetCount, 0);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "보상 지급 실패")) << "a refused grant is told by its answer alone";

  prize->rewardType = ECurrencyType::Gem;
  const auto obtained = manager->GrantTargetItemAndGetObtained();
  ASSERT_TRUE(obtained.has_value());
  EXPECT_EQ(obtained->at(ECurrencyType::Gem), 500);
  EXPECT_EQ(R().bpFieldResetCount, 1);
  EXPECT_EQ(manager->GetCurrentFloor(), 1);
}

// ---------------------------------------------------------------- the record

TEST_F(BurgerPyramidTest, ARecordThatHasNotLoadedIsNeverPlayedOnAndIsLoadedAtTheNextPreparation) {
  // The record that arrives late. It belongs to the running season, so its 7 spins and its pending
  // prize must survive the preparation that finally loads it.
  auto stored = std::make_shared<game::BurgerPyramidSaveData>();
  stored->seasonNumber = SEASON;
  stored->bpSeasonTotalSpins = 7;
  stored->bpTotalSpins = 7;
  stored->bpFloorSpinCounts = {7, 0, 0, 0, 0};
  stored->bpIsTargetPending = true;
  stored->bpClaimedProgressRewards = {};
  Start(nullptr, false);
  Fund(5);
  EXPECT_FALSE(manager->IsRecordAvailable());
  EXPECT_EQ(Spin().ErrorReason, "record_unavailable");
  EXPECT_EQ(Held(TICKET), 5);
  game::GrantedRewards granted;
  EXPECT_FALSE(manager->TryClaimProgressReward(1, granted));
  EXPECT_FALSE(manager->ShopService()->ClaimFreePackage(1));
  EXPECT_EQ(Held(TICKET), 5);
  // Longer than the delay of about 0.2 s before a requested save is written, so a save that had
  // been asked for would be queued by now.
  RunFor(0.5f);
  EXPECT_FALSE(store->Queued()) << "a stand-in is never written";

  store->Ready(stored);
  // Ready alone does not reach the manager. The record is taken over by the next preparation, and
  // because its season matches, no reset follows.
  Run(manager->PrepareForSeasonAsync(SEASON));
  ASSERT_TRUE(manager->IsRecordAvailable());
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 7) << "the stored record, not reset";
  EXPECT_TRUE(manager->IsTargetPendingClaim());
}

TEST_F(BurgerPyramidTest, TheLoadedRecordIsReconciledToFiveFloors) {
  auto stored = std::make_shared<game::BurgerPyramidSaveData>();
  stored->seasonNumber = SEASON;
  // Three kinds of bad data at once. The two counters are padded with zeros to five, the stored 40
  // spins give way to the sum of the counters, 3 + 2 = 5, and floor 9 is brought back to the
  // highest floor, 5.
  stored->bpFloorSpinCounts = {3, 2};
  stored->bpSpinsSinceLastJackpot = 40;
  stored->bpCurrentFloor = 9;
  Start(stored);
  EXPECT_EQ(R().bpFloorSpinCounts, (std::vector<int32_t>{3, 2, 0, 0, 0}));
  EXPECT_EQ(manager->GetSpinsSinceLastJackpot(), 5);
  EXPECT_EQ(manager->GetCurrentFloor(), 5);
}

TEST_F(BurgerPyramidTest, ANewSeasonResetsTheRecordAndTakesEveryTicket) {
  auto stored = std::make_shared<game::BurgerPyramidSaveData>();
  // The stored season differs from the one Start prepares, and that alone triggers the reset. The
  // other fields hold values that are not their defaults, so each one that is cleared or kept can
  // be seen.
  stored->seasonNumber = SEASON - 1;
  stored->bpCurrentFloor = 3;
  stored->bpFloorSpinCounts = {60, 40, 4, 0, 0};
  stored->bpTotalSpins = 104;
  stored->bpSeasonTotalSpins = 300;
  stored->bpFieldResetCount = 2;
  stored->bpClaimedQuestIds = {1};
  stored->bpPassCurrentXP = 90;
  stored->bpPassPremiumUnlocked = true;
  // Package 3, bought twice, stamped with the old season.
  stored->bpPackageSeasonPurchases.push_back({3, 2, SEASON - 1});
  stored->bpSkipAnimationEnabled = true;
  stored->bpTutorialSeenSeason = SEASON - 1;
  // Funded before Start, because the reset takes the tickets during the preparation. The coins are
  // there to show that they are not taken with them.
  ASSERT_TRUE(wallet->ModifyCurrency(TICKET, 40, false, false, "test"));
  ASSERT_TRUE(wallet->ModifyCurrency(COIN, 25, false, false, "test"));
  Start(stored);

  const game::BurgerPyramidSaveData& r = R();
  EXPECT_EQ(r.seasonNumber, SEASON);
  EXPECT_EQ(r.bpCurrentFloor, 1);
  EXPECT_EQ(r.bpFloorSpinCounts, (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(r.bpTotalSpins, 0);
  EXPECT_EQ(r.bpSeasonTotalSpins, 0);
  EXPECT_EQ(r.bpFieldResetCount, 0);
  EXPECT_TRUE(r.bpClaimedQuestIds.empty());
  EXPECT_EQ(r.bpPassCurrentXP, 0);
  EXPECT_FALSE(r.bpPassPremiumUnlocked);
  EXPECT_TRUE(r.bpPackageSeasonPurchases.empty());
  EXPECT_TRUE(r.bpSkipAnimationEnabled) << "the switch, tutorial and showcase seasons stay";
  EXPECT_EQ(r.bpTutorialSeenSeason, SEASON - 1);
  EXPECT_EQ(Held(TICKET), 0);
  EXPECT_EQ(Held(COIN), 25);
  const auto names = AttributionNames();
  // The old progress is reported before it is wiped, so the snapshot has to be the first event
  // recorded.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "burger_pyramid_progress_snapshot");

  // Preparing the same season again resets nothing.
  R().bpSeasonTotalSpins = 9;
  Run(manager->PrepareForSeasonAsync(SEASON));
  EXPECT_EQ(manager->GetSeasonTotalSpins(), 9);
}

TEST_F(BurgerPyramidTest, FiftySaveRequestsMakeOneWriteAfterTheLastAndCompleteTogether) {
  Start();
  // Lets any save requested during start-up finish first, so the count taken next belongs to the
  // test's own requests alone.
  RunFor(1.0f);
  const int32_t before = manager->SaveWriteCount();
  std::vector<engine::Task<bool>> waits;
  for (int i = 0; i < 50; ++i) {
    // Each request comes 0.1 s after the one before and starts the wait of about 0.2 s again. So
    // nothing is written for the whole five seconds the loop lasts.
    waits.push_back(manager->SaveAsync(false));
    RunFor(0.1f);
    EXPECT_EQ(manager->SaveWriteCount(), before) << "0.1 s after request " << i;
  }
  RunFor(0.2f);
  EXPECT_EQ(manager->SaveWriteCount(), before + 1) << "about 0.2 s after the last request";
  RunFor(1.0f);
  EXPECT_EQ(manager->SaveWriteCount(), before + 1);
  // All fifty tasks are completed by the single write and report its result. No caller is left
  // waiting because a later request replaced its own.
  for (auto& wait : waits) {
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(wait.GetResult());
  }
}

TEST_F(BurgerPyramidTest, PausingWritesAtOnceWithTheSessionSnapshot) {
  Start();
  RunFor(1.0f);
  int32_t before = manager->SaveWriteCount();
  // Pausing does not wait for the usual delay: one frame is enough for the write, since the
  // application may not get to run for longer.
  manager->OnApplicationPause(true);
  RunFrames(1);
  EXPECT_EQ(manager->SaveWriteCount(), before + 1);
  EXPECT_TRUE(AttributionNames().empty()) << "no snapshot on floor 1 without spins";

  // Twelve spins on floor 1 are progress worth reporting, so this pause records a snapshot as well
  // as writing. Resuming afterwards does neither.
  R().bpTotalSpins = 12;
  R().bpFloorSpinCounts = {12, 0, 0, 0, 0};
  before = manager->SaveWriteCount();
  manager->OnApplicationPause(true);
  RunFrames(1);
  EXPECT_EQ(manager->SaveWriteCount(), before + 1);
  EXPECT_EQ(AttributionNames(), std::vector<std::string>{"burger_pyramid_progress_snapshot"});
  manager->OnApplicationPause(false);
  RunFrames(1);
  EXPECT_EQ(manager->SaveWriteCount(), before + 1);
}

TEST_F(BurgerPyramidTest, MessagesForOtherEventsOrAnInactiveEventChangeNothing) {
  Start();
  const int64_t stamp = R().bpDailyLastResetDate;
  manager->SetEventActive(false);
  broker.PublishSafe(game::DailyResetMessage{});
  EXPECT_EQ(R().bpDailyLastResetDate, stamp);
  manager->SetEventActive(true);

  auto other = std::make_shared<game::EventScheduleSO>();
  // The end message of another event type must be ignored; only the one carrying the burger
  // pyramid's type switches the event off.
  other->eventType = EEventType::Garanbee;
  broker.PublishSafe(game::EventScheduleEndedEventData{other});
  EXPECT_TRUE(manager->IsEventActive());
  auto ours = std::make_shared<game::EventScheduleSO>();
  ours->eventType = EEventType::BurgerPyramid;
  broker.PublishSafe(game::EventScheduleEndedEventData{ours});
  EXPECT_FALSE(manager->IsEventActive());
}

TEST_F(BurgerPyramidTest, TheShowcaseTutorialAndRecordRequest) {
  Start();
  EXPECT_FALSE(manager->HasSeenShowcaseForCurrentSeason());
  manager->MarkShowcaseSeen();
  EXPECT_TRUE(manager->HasSeenShowcaseForCurrentSeason());
  EXPECT_FALSE(manager->HasSeenTutorialForCurrentSeason());
  manager->MarkTutorialSeen();
  EXPECT_TRUE(manager->HasSeenTutorialForCurrentSeason());

  // The request takes its spin count from the jackpot counter and its pass type from the premium
  // flag, so both are set to values other than the default to show where they come from.
  R().bpSpinsSinceLastJackpot = 17;
  R().bpPassPremiumUnlocked = true;
  const game::BurgerPyramidRecordRequest request = manager->BuildRecordRequest(ECurrencyType::Gem, 100);
  ASSERT_TRUE(request.rewardItem.has_value());
  EXPECT_EQ(request.rewardItem->item_id, "Gem");
  EXPECT_EQ(request.rewardItem->item_count, 100);
  EXPECT_EQ(request.select_count, 17);
  EXPECT_EQ(request.applied_pass_type, 1);
  EXPECT_EQ(request.season_number, SEASON);
  EXPECT_EQ(request.level, 1) << "no player data";
}

// ---------------------------------------------------------------- progress rewards

TEST_F(BurgerPyramidTest, ProgressRewardsAreGrantedOnceWhenTheSeasonSpinsReachThem) {
  Start();
  game::GrantedRewards granted;
  EXPECT_TRUE(manager->CanClaimProgressReward(1)) << "0 spins needed";
  EXPECT_FALSE(manager->CanClaimProgressReward(2));
  Fund(3);
  SpinTimes(3);
  // Both stops are open after three spins, and the claimed ids come back in table order. The gems
  // are 7 because the spins paid only gold.
  EXPECT_EQ(manager->ClaimAllProgressRewards(granted), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(granted.currencies[ECurrencyType::Gem], 7);
  EXPECT_TRUE(manager->IsProgressRewardClaimed(2));
  EXPECT_FALSE(manager->TryClaimProgressReward(2, granted));
  EXPECT_EQ(Held(ECurrencyType::Gem), 7);
}

TEST_F(BurgerPyramidTest, TheRouletteReadsItsTablesFromTheStoreItTookAtStart) {
  Start();
  // The store leaves the locator before the progress rows are first read.
  locator.Remove<game::BalanceDataManager>();
  // The expected stops 0 and 3 come from the table set in SetUp. The shipped table starts at 10,
  // so reading it instead would show at once.
  std::vector<int32_t> stops;
  for (const auto& row : manager->RouletteService()->GetAllProgressRewardData()) stops.push_back(row.requiredTickets);
  EXPECT_EQ(stops, (std::vector<int32_t>{0, 3})) << "the synced copy, not the shipped one";
}

TEST_F(BurgerPyramidTest, WithoutASaveStoreTheSessionsRecordTakesTheSeasonAndKeepsTheTickets) {
  // Removed before Start, so the manager finds no store at all. That differs from a store which
  // has not loaded yet: there play is refused, here the session's own record is used.
  locator.Remove<game::SaveDataManager>();
  // Funded before Start for the same reason as in the season reset test: the preparation is where
  // tickets would be taken, and here they must stay.
  Fund(7);
  Start();
  ASSERT_NE(manager->Record(), nullptr);
  EXPECT_EQ(R().seasonNumber, SEASON);
  EXPECT_EQ(Held(TICKET), 7) << "a record the store never gave starts no season of its own";
  EXPECT_TRUE(Spin().Success) << "the session's record plays";
  EXPECT_EQ(Held(TICKET), 6);
}

TEST_F(BurgerPyramidTest, ATableThatIsNoJsonIsAFailedLoadNotAnEmptyTable) {
  // Pairs each table with the start of the log line its service writes, so a single loop can check
  // both services against both messages.
  const std::pair<const char*, const char*> tables[] = {
      {"BurgerPyramidTable", "[BurgerPyramidRouletteService] BurgerPyramidTable"},
      {"BurgerPyramidQuestData", "[BurgerPyramidQuestService] BurgerPyramidQuestData"},
  };
  for (const test_events::TableTextCase& c : test_events::TABLE_TEXTS_WITHOUT_ROWS) {
    SCOPED_TRACE(c.name);
    // The log is searched as a whole, so messages left by the previous text would satisfy the
    // checks of this one.
    ClearLogs();
    for (const auto& [table, owner] : tables) tableStore->tables[table] = c.text;
    Start(std::make_shared<game::BurgerPyramidSaveData>(), true, false);
    EXPECT_TRUE(manager->RouletteService()->GetFloorItems(1).empty());
    for (const auto& [table, owner] : tables) {
      SCOPED_TRACE(table);
      // Exactly one of the two messages may appear. Text that cannot be parsed gives the load
      // failure with its cause, while text that parses but has no rows gives the message about
      // empty data.
      EXPECT_EQ(HasLog(engine::LogLevel::Error, std::string(owner) + " 로드 실패: "), c.failedLoad);
      EXPECT_EQ(HasLog(engine::LogLevel::Error, std::string(owner) + " JSON 파싱 실패 또는 데이터가 비어있습니다."), !c.failedLoad);
    }
    engine::Object::DestroyImmediate(object);
    object = nullptr;
  }
}

// ---------------------------------------------------------------- quests

TEST_F(BurgerPyramidTest, QuestsCountOnSharedCappedCountersAndPayTicketsAndPassExperience) {
  Start();
  game::BurgerPyramidQuestService& quests = *manager->QuestService();
  EXPECT_EQ(quests.GetConditionProgress(QC::LoginDaily), 1) << "the season's first login day";

  // 40 kills in a stage that ends by a game over are booked once; kills outside a stage one by one.
  broker.PublishSafe(game::StageStartedMessage{});
  // Kills made during a stage are held back, so the counter still reads 0 until the stage ends.
  for (int i = 0; i < 40; ++i) broker.PublishSafe(game::EnemyDiedMessage{});
  EXPECT_EQ(quests.GetConditionProgress(QC::KillEnemies), 0);
  // A lost stage sends both messages. The first books the 40 kills and the second must find
  // nothing left to book, or the counter would read 80.
  broker.PublishSafe(game::GameOverEventData{});
  broker.PublishSafe(game::StageStoppedMessage{});
  EXPECT_EQ(quests.GetConditionProgress(QC::KillEnemies), 40);
  for (int i = 0; i < 80; ++i) broker.PublishSafe(game::EnemyDiedMessage{});
  EXPECT_EQ(quests.GetConditionProgress(QC::KillEnemies), 120);

  // Quest 1 (100) is claimable, quest 2 (300) reads the same counter.
  EXPECT_TRUE(quests.CanClaimQuest(1));
  EXPECT_EQ(quests.GetQuestProgressById(2)->current, 120);
  EXPECT_TRUE(quests.ClaimQuest(1));
  EXPECT_FALSE(quests.ClaimQuest(1));
  EXPECT_EQ(Held(TICKET), 3);
  // The claim also feeds the pass: quest 1 gives 30 experience in the same step as its 3 tickets.
  EXPECT_EQ(manager->PassService()->GetProgress().CurrentXP, 30);
  EXPECT_EQ(quests.GetQuestProgressById(2)->current, 120) << "a claim leaves the counter";

  // The counter stops at the condition's largest requirement.
  quests.IncrementQuestProgressCapped(QC::KillEnemies, 1000);
  // 120 + 1000 is cut to 300, the requirement of quest 2, which is the larger of the two quests on
  // this condition.
  EXPECT_EQ(quests.GetConditionProgress(QC::KillEnemies), 300);

  // Epic draws count their draws, rare ones nothing; the spins count through the spin message.
  game::GachaDrawEventData rare;
  rare.GachaType = game::EGachaType::Rare;
  rare.DrawCount = 10;
  broker.PublishSafe(rare);
  game::GachaDrawEventData epic = rare;
  epic.GachaType = game::EGachaType::Epic;
  broker.PublishSafe(epic);
  EXPECT_EQ(quests.GetConditionProgress(QC::DrawEpicGacha), 10);
  // No tickets were funded in this test. The two spins are paid from the three tickets that quest
  // 1 granted, so moving the claim below this line would make them fail.
  SpinTimes(2);
  EXPECT_EQ(quests.GetConditionProgress(QC::BurgerPyramidEventCount), 2);

  // One login day per server day.
  quests.PerformDailyResetIfNeeded();
  EXPECT_EQ(quests.GetConditionProgress(QC::LoginDaily), 1);
  // The reset goes by the clock's day, so moving the clock a day ahead is what allows the second
  // login to count. The repeated call on the same day just before added nothing.
  clockSource.SetUnix(clockSource.now.ToUnixTimeSeconds() + DAY);
  manager->EnsureDailyResetConsistency();
  EXPECT_EQ(quests.GetConditionProgress(QC::LoginDaily), 2);
}

// ---------------------------------------------------------------- pass

TEST_F(BurgerPyramidTest, ThePassLevelsClaimsAndPremiumTrack) {
  Start();
  game::BurgerPyramidPassService& pass = *manager->PassService();
  std::vector<int32_t> levelUps;
  pass.OnLevelUp.Add([&](int32_t level) { levelUps.push_back(level); });
  EXPECT_EQ(pass.GetProgress().CurrentLevel, 1) << "level 1 needs 0 XP";
  // Zero and negative amounts are ignored: they raise no event and take nothing away from the
  // experience.
  pass.AddXP(0, true);
  pass.AddXP(-5, true);
  EXPECT_TRUE(levelUps.empty());
  // One large step passes the thresholds 100 and 250 together. Listeners hear once, with the level
  // reached, and the experience is kept in full beyond the last level.
  pass.AddXP(10000, true);
  EXPECT_EQ(levelUps, std::vector<int32_t>{3});
  EXPECT_EQ(pass.GetProgress().CurrentXP, 10000);

  // Level 3's free track is empty: never claimable.
  EXPECT_FALSE(pass.CanClaimReward(3, false));
  game::BurgerPyramidPassService::RewardMap rewards;
  EXPECT_FALSE(pass.TryClaimReward(1, true, rewards)) << "premium before the unlock";
  // Takes level 1's 100 gold before the claim of everything, so the totals below show that a
  // claimed reward is not paid twice.
  ASSERT_TRUE(pass.TryClaimReward(1, false, rewards));
  pass.UnlockPremium(true);
  ASSERT_TRUE(pass.TryClaimAllRewards(rewards));
  // Only level 2's gold is left, and the map holds 200 rather than 300 because each claim fills it
  // anew. The gems are 10 + 20 + 30 from the premium track just unlocked.
  EXPECT_EQ(rewards[ECurrencyType::Gold], 200);
  EXPECT_EQ(rewards[ECurrencyType::Gem], 60);
  EXPECT_FALSE(pass.HasClaimableReward()) << "the empty free reward of level 3 lights nothing";
  EXPECT_FALSE(pass.TryClaimAllRewards(rewards));
  // A claim that finds nothing also empties the map, so a caller never shows the rewards of an
  // earlier claim.
  EXPECT_TRUE(rewards.empty());
}

// ---------------------------------------------------------------- packages

TEST_F(BurgerPyramidTest, PackagesAndTheirLimits) {
  Start();
  game::BurgerPyramidShopService& shop = *manager->ShopService();
  ASSERT_EQ(shop.GetPackages().size(), 6u) << "the second row of id 1 is dropped";
  game::BurgerPyramidShopService::Row row;
  // The first row of an id wins and the later one is dropped as a whole, so its product id cannot
  // be found either.
  EXPECT_FALSE(shop.TryGetPackageByProductId("dup", row));

  // Free, once a day; a free package with limit 0 is sold out from the start: it cannot be
  // claimed and lights no badge.
  EXPECT_TRUE(shop.HasFreePackageAvailable());
  EXPECT_TRUE(shop.ClaimFreePackage(1));
  // The limit is 1 per day, so the second claim on the same day is refused and the tickets stay at
  // 3.
  EXPECT_FALSE(shop.ClaimFreePackage(1));
  EXPECT_EQ(Held(TICKET), 3);
  EXPECT_TRUE(shop.IsSoldOut(5));
  EXPECT_EQ(shop.GetRemainingPurchaseCount(5), 0);
  EXPECT_FALSE(shop.ClaimFreePackage(5));
  EXPECT_FALSE(shop.HasFreePackageAvailable());

  // The next day the free package is back; yesterday's entry is restamped.
  clockSource.SetUnix(clockSource.now.ToUnixTimeSeconds() + DAY);
  EXPECT_EQ(shop.GetRemainingPurchaseCount(1), 1);
  EXPECT_TRUE(shop.ClaimFreePackage(1));
  // The package keeps one entry over both days. The new day replaces the old count instead of
  // adding to it, so the count is 1 and the list does not grow day by day.
  ASSERT_EQ(R().bpPackageDailyPurchases.size(), 1u);
  EXPECT_EQ(R().bpPackageDailyPurchases[0].count, 1);

  // The ad path; the currency path and its season count.
  EXPECT_TRUE(shop.CompleteAdPurchase(2));
  // 250 gems minus the price of 100 leaves 150, and one of the five purchases of the season is
  // used up.
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gem, 250, false, false, "test"));
  EXPECT_TRUE(Run(shop.PurchasePackageWithCurrencyAsync(3)));
  EXPECT_EQ(Held(ECurrencyType::Gem), 150);
  EXPECT_EQ(shop.GetRemainingPurchaseCount(3), 4);
  // Package 3 is the only seasonal purchase so far, so it is entry 0. Restamping the entry changes
  // how it is counted without removing it.
  R().bpPackageSeasonPurchases[0].stamp = SEASON - 1;
  EXPECT_EQ(shop.GetRemainingPurchaseCount(3), 5) << "another season's entry counts 0";

  // A completed store purchase is granted even past its limit; an unknown product grants nothing.
  const int32_t tickets = Held(TICKET);
  // Package 4 has limit 1, yet both purchases pay 50 tickets, because the money has already been
  // taken by the store. The limit decides only what is offered.
  EXPECT_TRUE(shop.OnIapProductPurchased("tq_package_burgerpyramid_1"));
  EXPECT_TRUE(shop.OnIapProductPurchased("tq_package_burgerpyramid_1"));
  EXPECT_FALSE(shop.OnIapProductPurchased("tq_unknown"));
  EXPECT_EQ(Held(TICKET), tickets + 100);
}

TEST_F(BurgerPyramidTest, TheDailyPackageClearWaitsForTheServerDayAndUsesTheDeviceDayWithoutAServerClock) {
  Start();
  game::BurgerPyramidShopService& shop = *manager->ShopService();
  // The three clock situations: a server clock that has not synchronised yet, which means waiting;
  // no server clock at all, which means using the device's day; and a synchronised one, whose day
  // counts.
  const struct {
    bool hasServerClock;
    bool synced;
    bool cleared;
  } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    // Each round starts from a record that was never reset and holds one purchase, so a clear
    // shows both in the emptied list and in the date.
    R().bpPackageLastDailyResetDate = 0;
    R().bpPackageDailyPurchases = {game::BPShopPurchaseEntry{1, 1, 0}};
    clockSource.hasServerClock = c.hasServerClock;
    clockSource.synced = c.synced;
    shop.EnsureDailyResetIfNeeded();
    EXPECT_EQ(R().bpPackageDailyPurchases.empty(), c.cleared) << c.hasServerClock << c.synced;
    // While the clear waits, the date must stay 0 too. Stamping the day early would make the later
    // reset believe it had already been done.
    const int64_t expected = !c.cleared ? 0
                             : c.synced  ? game::DayStamp::Of(clockSource.now.Date())
                                         : game::DayStamp::Of(engine::DateTime::UtcNow().Date());
    EXPECT_EQ(R().bpPackageLastDailyResetDate, expected) << c.hasServerClock << c.synced;
  }
}

TEST_F(BurgerPyramidTest, APackageThatCannotBeGrantedTakesNoPriceAndARefusedGrantGivesItBack) {
  Start();
  game::BurgerPyramidShopService& shop = *manager->ShopService();
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gem, 300, false, false, "test"));
  // The check that a package pays something comes before the charge, so no refund is needed here.
  EXPECT_FALSE(Run(shop.PurchasePackageWithCurrencyAsync(6))) << "package 6 pays nothing";
  EXPECT_EQ(Held(ECurrencyType::Gem), 300);

  // A wallet listener that fails on the ticket grant makes the grant fail after the price.
  static int thrower = 0;
  // The address of the static variable serves only as the key under which the listener can be
  // removed again.
  broker.Subscribe<game::CurrencyChangedEventData>(
      &thrower, std::function<void(const game::CurrencyChangedEventData&)>([](const game::CurrencyChangedEventData& m) {
        // Throws only when tickets are added. The charge and the refund change gems and pass
        // through, so the failure falls exactly between them.
        if (m.CurrencyType == TICKET && m.ChangeAmount > 0) throw std::runtime_error("listener failed");
      }));
  EXPECT_FALSE(Run(shop.PurchasePackageWithCurrencyAsync(3)));
  broker.Unsubscribe<game::CurrencyChangedEventData>(&thrower);
  EXPECT_EQ(Held(ECurrencyType::Gem), 300) << "the price comes back";
  // The failed purchase must not use up the season limit, so all five remain along with the
  // returned price.
  EXPECT_EQ(shop.GetRemainingPurchaseCount(3), 5);
}

// The store's grant routing with the manager in place.
class BurgerPyramidStoreTest : public BurgerPyramidTest {
 protected:
  // Must be called after Start, because it hands `manager` to the locator, where the store looks
  // for it when it grants a product. The catalogue is built last, when the services are in place.
  game::IAPManager& Store() {
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
    locator.Put<game::ResourceManager>(resources);
    locator.Put<game::IAPManager>(iap);
    locator.Put<game::BurgerPyramidManager>(manager);
    iap->BuildProductCatalog();
    return *iap;
  }
  void TearDown() override {
    // Skipped when the test never called Store. The locator entries go before the objects they
    // point to, and the base fixture destroys the burger pyramid manager last, when nothing can
    // look it up any more.
    if (iap != nullptr) {
      locator.Remove<game::BurgerPyramidManager>();
      locator.Remove<game::IAPManager>();
      locator.Remove<game::ResourceManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      engine::Object::DestroyImmediate(resources->gameObject());
    }
    BurgerPyramidTest::TearDown();
  }
  game::ResourceManager* resources = nullptr;
  game::IAPManager* iap = nullptr;
};

TEST_F(BurgerPyramidStoreTest, TheStoreGrantsThePassAndTheTicketProducts) {
  Start();
  game::IAPManager& store = Store();
  // The product id decides the route: the pass product unlocks the premium track, while the
  // package product pays the 50 tickets of package 4.
  EXPECT_TRUE(Run(store.ProcessPurchaseByType("tq_pass_burgerpyramid_1", "tx1")));
  EXPECT_TRUE(manager->PassService()->IsPremiumUnlocked());
  EXPECT_TRUE(Run(store.ProcessPurchaseByType("tq_package_burgerpyramid_1", "tx2")));
  EXPECT_EQ(Held(TICKET), 50);
}

// A pass bought while the record is a stand-in would be unlocked only in memory and dropped by the
// next load: the grant is refused (the purchase stays with the store) until the record is there.
TEST_F(BurgerPyramidStoreTest, APassBoughtOnARecordThatHasNotLoadedIsRefusedAndGrantedOnceItLoads) {
  Start(nullptr, false);
  game::IAPManager& iapStore = Store();
  EXPECT_FALSE(Run(iapStore.ProcessPurchaseByType("tq_pass_burgerpyramid_1", "tx1")));
  EXPECT_FALSE(manager->PassService()->IsPremiumUnlocked());
  // The unlock must not show in the progress either; a pass that looked open now would close again
  // when the real record loads.
  EXPECT_FALSE(manager->PassService()->GetProgress().PremiumUnlocked);
  RunFor(0.5f);
  EXPECT_FALSE(store->Queued());

  auto stored = std::make_shared<game::BurgerPyramidSaveData>();
  stored->seasonNumber = SEASON;
  store->Ready(stored);
  Run(manager->PrepareForSeasonAsync(SEASON));
  // The same transaction is delivered again. Its earlier refusal must not have marked it as
  // handled, or the buyer would never receive the pass.
  EXPECT_TRUE(Run(iapStore.ProcessPurchaseByType("tq_pass_burgerpyramid_1", "tx1")));
  EXPECT_TRUE(stored->bpPassPremiumUnlocked) << "the stored record holds the unlock";
  RunFor(0.5f);
  EXPECT_TRUE(store->Queued()) << "and it is written";
}

// ---------------------------------------------------------------- shipped content

TEST(BurgerPyramidManagerRow, StartUpCreatesTheManagerAsASceneComponent) {
  // The catalogue is static, so this check needs no fixture. It makes sure that the manager is
  // found under this name, with the matching type.
  const game::ManagerCatalog::Entry* entry = game::ManagerCatalog::Find("BurgerPyramidManager");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isSceneComponent);
  EXPECT_EQ(entry->type, std::type_index(typeid(game::BurgerPyramidManager)));
}

TEST_F(BurgerPyramidTest, TheShippedTablesHoldTheEventsPyramidStopsPassAndPackages) {
  for (const char* table : {"BurgerPyramidQuestData", "BurgerPyramidPassData", "BurgerPyramidPackageData",
                            "BurgerPyramidProgressData"})
    tableStore->tables.erase(table);
  // With the four tables erased and the small pyramid left out, every service reads the shipped
  // content. The expected numbers below have to change together with those tables.
  Start(std::make_shared<game::BurgerPyramidSaveData>(), true, false);
  game::BurgerPyramidRouletteService& roulette = *manager->RouletteService();
  // Four thresholds and a 0 for floor 5, which has no pity because it is not drawn on but claimed.
  // They are the same values the small pyramid uses.
  EXPECT_EQ(manager->FloorPityThresholds(), (std::vector<int32_t>{60, 40, 30, 20, 0}));
  for (int32_t floor = 1; floor <= 4; ++floor) {
    SCOPED_TRACE(floor);
    const std::vector<Row> rows = roulette.GetFloorItems(floor);
    ASSERT_EQ(rows.size(), 6u);
    int32_t weights = 0, targets = 0, announces = 0;
    for (const Row& row : rows) {
      weights += row->weight;
      targets += row->isTarget ? 1 : 0;
      announces += row->isAnnounce ? 1 : 0;
      EXPECT_TRUE(row->rewardType != ECurrencyType::None && row->rewardAmount > 0);
    }
    // The weights of a floor add up to 1000, so a weight reads as a share in thousandths: 50 would
    // be 5 percent. A change to one row has to be balanced in another.
    EXPECT_EQ(weights, 1000);
    // Pity needs a target row to force the spin onto, so each of the four floors must have exactly
    // one.
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(announces, 1);
  }
  const Row prize = roulette.GetTargetItem();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->floorType, 5);
  EXPECT_TRUE(prize->isSkinBox);
  EXPECT_EQ(prize->rewardBoxId, SKIN_BOX);

  std::vector<int32_t> stops;
  for (const auto& row : roulette.GetAllProgressRewardData()) stops.push_back(row.requiredTickets);
  EXPECT_EQ(stops, (std::vector<int32_t>{10, 30, 60, 100, 150}));
  EXPECT_EQ(manager->PassService()->GetMaxLevel(), 10);
  EXPECT_FALSE(manager->QuestService()->GetOrderedQuestList().empty());

  game::BurgerPyramidShopService& shop = *manager->ShopService();
  ASSERT_EQ(shop.GetPackages().size(), 4u);
  EXPECT_EQ(shop.GetPackages()[0]->purchaseType, game::EPurchaseType::Free);
  EXPECT_EQ(shop.GetPackages()[0]->purchaseLimit, 1);
  EXPECT_EQ(shop.GetPackages()[1]->purchaseType, game::EPurchaseType::Ad);
  EXPECT_EQ(shop.GetPackages()[1]->purchaseLimit, 3);
  EXPECT_EQ(shop.GetPackages()[2]->costType, ECurrencyType::Gem);
  EXPECT_EQ(shop.GetPackages()[2]->costAmount, 100);
  EXPECT_EQ(shop.GetPackages()[2]->rewardAmount, 10);
  EXPECT_EQ(shop.GetPackages()[2]->shopCycleType, game::EShopCycleType::Seasonal);
  game::BurgerPyramidShopService::Row store;
  ASSERT_TRUE(shop.TryGetPackageByProductId("tq_package_burgerpyramid_1", store));
  EXPECT_EQ(store->id, 4);

  // The store catalogue's copy holds the same rows.
  game::EventAssetTables::RegisterAssetLoaders();
  auto assets = engine::AssetDatabase::Default().LoadAll<game::BurgerPyramidPackageDataSO>(
      game::BurgerPyramidShopService::PACKAGE_DATA_PATH);
  // The same count, plus finding each asset's id in the service, ties the two copies together. The
  // loop then compares the fields that decide what is sold, how much it pays and how often it can
  // be bought.
  ASSERT_EQ(assets.size(), 4u);
  for (const auto& asset : assets) {
    game::BurgerPyramidShopService::Row row;
    ASSERT_TRUE(shop.TryGetPackage(asset->id, row));
    EXPECT_EQ(asset->purchaseType, row->purchaseType);
    EXPECT_EQ(asset->rewardAmount, row->rewardAmount);
    EXPECT_EQ(asset->iapProductId, row->iapProductId);
    EXPECT_EQ(asset->purchaseLimit, row->purchaseLimit);
  }
}

}  // namespace bp_test
