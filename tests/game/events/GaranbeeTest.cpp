// The garanbee board: the kit's fixed-share draw, the jackpot tables (season kinds, level groups,
// targets, sums, price steps) and the manager's rules (spins, the target guard, the field reset,
// bought spins, daily gems, season preparation and the save).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EventsFixture.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/garanbee/GaranbeeRouletteService.h"
#include "game/events/kit/WeightedPicker.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;
using game::GaranbeeManager;
using game::GaranbeeRouletteService;
using game::WeightedPicker;
using test_events::DAY;

// Spins are an ordinary wallet currency, so the tests grant them, and check what a spin costs,
// through the wallet.
constexpr ECurrencyType GB_SPIN = ECurrencyType::GaranbeeCurrency;

// One board row. Rows with the same start and end form a level group, and the defaults let a test
// spell out only the weights it is about.
struct GbSlot {
  int32_t index;
  int32_t start, end;
  int32_t weight;
  int32_t target = 0;  // season kind
  ECurrencyType reward = ECurrencyType::Gold;
  int32_t amount = 10;
};

// Plain concatenation is enough here because each value written is an integer, so nothing needs
// escaping. An empty list gives a valid table without rows.
std::string GbBoardText(const std::vector<GbSlot>& slots) {
  std::string text = R"({"datas":[)";
  for (size_t i = 0; i < slots.size(); ++i) {
    const GbSlot& s = slots[i];
    if (i > 0) text += ",";
    text += R"({"index":)" + std::to_string(s.index) + R"(,"target":)" + std::to_string(s.target) +
            R"(,"startLevel":)" + std::to_string(s.start) + R"(,"endLevel":)" + std::to_string(s.end) +
            R"(,"currencyType":)" + std::to_string(static_cast<int32_t>(s.reward)) + R"(,"amount":)" +
            std::to_string(s.amount) + R"(,"weight":)" + std::to_string(s.weight) + "}";
  }
  return text + "]}";
}

// Kind 0 has three steps and kind 1 has one, so a step's place in the filtered list is not its
// index: skin_a has index 4 but is the first step of its kind.
constexpr const char* GB_PRICES = R"({"datas":[{"index":1,"productId":"spin_a","target":0},
{"index":2,"productId":"spin_b","target":0},{"index":3,"productId":"spin_c","target":0},
{"index":4,"productId":"skin_a","target":1}]})";

// Counts the outcomes of every roll of the fixed-share draw: -1 for the fixed row.
std::map<int32_t, int32_t> GbEveryRoll(const std::vector<int64_t>& open, int64_t fixed, int64_t rest) {
  std::map<int32_t, int32_t> counts;
  // Walks the whole range of rolls once instead of sampling, so the counts are exact shares that
  // add up to fixed + rest and no random source is involved.
  for (int64_t roll = 0; roll < fixed + rest; ++roll) {
    const auto draw = WeightedPicker::FixedShareForRoll(
        open.size(), [&](size_t i) { return open[i]; }, fixed, rest, roll);
    // A draw with neither the fixed row nor an index is counted under 99. That extra key makes the
    // comparison with the expected map fail, so an empty draw cannot pass unnoticed.
    ++counts[draw.fixed ? -1 : static_cast<int32_t>(draw.index.value_or(99))];
  }
  return counts;
}

// With the 30 claimed, 65 of open weight share a rest of 95. The first slot holds the rolls r'
// with r' * 65 < 50 * 95 = 4750, which are 0 to 73, or 74 rolls; the last slot gets the other 21.
// The fixed row keeps its 5 in both cases.
TEST(GaranbeeDrawTest, TheTargetKeepsItsShareAndTheOpenSlotsShareTheRestByWeight) {
  // Weights 50, 30, 15 and a target of 5 (S = 100, rest = 95).
  EXPECT_EQ(GbEveryRoll({50, 30, 15}, 5, 95), (std::map<int32_t, int32_t>{{-1, 5}, {0, 50}, {1, 30}, {2, 15}}));
  // The 30 claimed: 5 %, 74 %, 21 %.
  EXPECT_EQ(GbEveryRoll({50, 0, 15}, 5, 95), (std::map<int32_t, int32_t>{{-1, 5}, {0, 74}, {2, 21}}));
  // No target at all: a plain proportional draw over what is open.
  EXPECT_EQ(GbEveryRoll({50, 0, 50}, 0, 150), (std::map<int32_t, int32_t>{{0, 75}, {2, 75}}));
  // Products beyond 32 bits stay exact: open 1e9 and 5e8 over a rest of 2e9 split at r' = 4/3 e9.
  const auto open = [](size_t i) { return i == 0 ? int64_t{1000000000} : int64_t{500000000}; };
  // The border between the slots lies where r' * 1.5e9 reaches 1e9 * 2e9 = 2e18. Roll 1333333333
  // stays just below it and the next roll passes it, so a rounded or truncated product would move
  // the border.
  EXPECT_EQ(WeightedPicker::FixedShareForRoll(2, open, 0, 2000000000, 1333333333).index, std::optional<size_t>(0));
  EXPECT_EQ(WeightedPicker::FixedShareForRoll(2, open, 0, 2000000000, 1333333334).index, std::optional<size_t>(1));
}

// Exercises the table service alone, without a manager, a record or spins to pay.
class GaranbeeServiceTest : public test_events::EventsTest {
 protected:
  // The default targets table maps only season 2, to kind 1; season 1 has no row and ends up on
  // kind 0. Loading does not choose a season, so the tests call ApplyTargetFilter before they
  // query.
  void Load(const std::vector<GbSlot>& slots, const std::string& targets = R"({"datas":[{"season":2,"target":1}]})") {
    service.LoadTableTexts(targets, GbBoardText(slots), GB_PRICES);
    service.SetRandom(&random);
  }
  // Collects the distinct indexes of n draws. The set shows which rows can come up, not how often,
  // so n has to be large compared with the rarest weight a test expects to see.
  std::set<int32_t> Draws(int32_t level, bool guard, const std::vector<int32_t>* claimed, int32_t n = 400) {
    std::set<int32_t> seen;
    for (int32_t i = 0; i < n; ++i) seen.insert(service.SelectByWeightForLevel(level, guard, claimed));
    return seen;
  }
  GaranbeeRouletteService service;
};

// Levels 5 to 10 lie in both 1..10 and 5..20. The group whose row comes first in the table wins,
// so level 7 reads {1, 10}, while level 15 fits only {5, 20}. Row 9 covers them all but belongs to
// kind 1, so season 1 does not see it.
TEST_F(GaranbeeServiceTest, GroupsKeepTheirFirstOccurrenceOrderAndTheSeasonsKind) {
  Load({{1, 1, 10, 50}, {2, 5, 20, 40}, {3, 1, 10, 5}, {4, 5, 20, 8}, {9, 1, 99, 1, 1}});
  service.ApplyTargetFilter(1);
  EXPECT_EQ(service.CurrentTarget(), game::ETargetItemType::Currency);
  ASSERT_EQ(service.FindKeyForLevel(7), std::optional<GaranbeeRouletteService::LevelKey>({1, 10}));
  EXPECT_EQ(service.FindKeyForLevel(15), std::optional<GaranbeeRouletteService::LevelKey>({5, 20}));
  // Only rows 1 and 3 count. The rows of the overlapping 5..20 group are not mixed in, although
  // level 7 lies within their range too.
  EXPECT_EQ(service.GetSlotDataForLevel(7).size(), 2u);
  EXPECT_EQ(service.GetTargetItemForLevel(7)->index, 3);
  EXPECT_EQ(service.GetDataByIndex(9), nullptr) << "a row of another season kind";
  // A level without a group: no slots, no target, sums of 0, and the draw falls back to the
  // season's first row.
  EXPECT_TRUE(service.GetSlotDataForLevel(30).empty());
  EXPECT_EQ(service.GetTargetItemForLevel(30), nullptr);
  EXPECT_EQ(service.GetTotalWeightForLevel(30, false, nullptr), 0);
  EXPECT_EQ(service.SelectByWeightForLevel(30, false, nullptr), 1);

  // Season 2 builds on the hero-skin kind; the price steps follow it.
  service.ApplyTargetFilter(2);
  // The targets table maps season 2 to kind 1, so the filter now keeps row 9 and drops the kind 0
  // rows that season 1 used.
  EXPECT_EQ(service.GetDataByIndex(9)->index, 9);
  EXPECT_EQ(service.GetNextPriceData(0)->productId, "skin_a");
  EXPECT_EQ(service.GetDataByIndex(1), nullptr);
}

// The positive weights are 30, 7, 7 and 60. Rows 3 and 4 tie for the lowest and the earlier one
// becomes the target; row 1 would be lower still, but a weight of 0 takes it out of the choice.
TEST_F(GaranbeeServiceTest, TheTargetIsTheFirstRarestPositiveWeightAndZeroWeightsNeverCount) {
  Load({{1, 1, 10, 0}, {2, 1, 10, 30}, {3, 1, 10, 7}, {4, 1, 10, 7}, {5, 1, 10, 60}});
  service.ApplyTargetFilter(1);
  EXPECT_EQ(service.GetSlotDataForLevel(1).size(), 5u) << "weight-0 rows stay on the board";
  EXPECT_EQ(service.GetTargetItemForLevel(1)->index, 3);
  EXPECT_EQ(service.GetTotalWeightForLevel(1, false, nullptr), 104);
  // The guard leaves out the target's 7, so 104 becomes 97. Claiming row 5 then removes another
  // 60, which leaves the 37 checked below.
  EXPECT_EQ(service.GetTotalWeightForLevel(1, true, nullptr), 97);
  const std::vector<int32_t> claimed = {5};
  EXPECT_EQ(service.GetTotalWeightForLevel(1, true, &claimed), 37);
  // More draws than the default, because rows 3 and 4 each have only 7 of 104. About 135 hits are
  // expected for each in 2000 draws, so a missing one points to the draw and not to chance.
  const std::set<int32_t> drawn = Draws(1, false, nullptr, 2000);
  EXPECT_EQ(drawn.count(1), 0u);
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3, 4, 5}));
}

TEST_F(GaranbeeServiceTest, TheGuardDrawsOnlyOpenSlotsUntilNoneIsLeft) {
  Load({{1, 1, 10, 50}, {2, 1, 10, 30}, {3, 1, 10, 15}, {4, 1, 10, 5}, {10, 11, 20, 9}});
  service.ApplyTargetFilter(1);
  const std::vector<int32_t> one = {2};
  // Row 4 is the target and held back by the guard, and row 2 is claimed, so only 1 and 3 remain.
  EXPECT_EQ(Draws(1, true, &one), (std::set<int32_t>{1, 3}));
  // A claimed slot stays out without the guard as well; the guard decides only about the target.
  EXPECT_EQ(Draws(1, false, &one).count(2), 0u);
  const std::vector<int32_t> allButTarget = {1, 2, 3};
  // With every other slot claimed the target is drawn although the guard is on, so a draw always
  // has something to give.
  EXPECT_EQ(Draws(1, true, &allButTarget, 20), (std::set<int32_t>{4}));
  // A group of only the target always gives the target.
  EXPECT_EQ(Draws(15, false, nullptr, 20), (std::set<int32_t>{10}));
  EXPECT_EQ(Draws(15, true, nullptr, 20), (std::set<int32_t>{10}));
}

// The purchase count is used as a position and held within 0..2: -1 reads the first step, and 5
// reads the last instead of running past the list.
TEST_F(GaranbeeServiceTest, PriceStepsArePositionsHeldToTheList) {
  Load({{1, 1, 10, 50}});
  service.ApplyTargetFilter(1);
  const struct {
    int32_t purchases;
    const char* product;
  } cases[] = {{-1, "spin_a"}, {0, "spin_a"}, {1, "spin_b"}, {2, "spin_c"}, {5, "spin_c"}};
  for (const auto& c : cases) EXPECT_EQ(service.GetNextPriceData(c.purchases)->productId, c.product) << c.purchases;
  // Loading again with an empty price text leaves no steps from the first load. There is then no
  // position to hold to, and the answer is null.
  service.LoadTableTexts("", GbBoardText({{1, 1, 10, 50}}), "");
  service.ApplyTargetFilter(1);
  EXPECT_EQ(service.GetNextPriceData(0), nullptr);
}

TEST_F(GaranbeeServiceTest, TheShippedTablesGiveThreeGroupsOfSixWithOneTargetAndThreeSteps) {
  service.LoadTableData(nullptr);
  ASSERT_TRUE(service.IsDataLoaded());
  ASSERT_TRUE(service.IsPriceDataLoaded());
  service.ApplyTargetFilter(1);
  // Two levels for each of the three groups. A gap between neighbouring ranges, at 10/11 or 30/31,
  // would show as a row count other than six.
  for (const int32_t level : {1, 10, 11, 30, 31, 999}) {
    const auto& rows = service.GetSlotDataForLevel(level);
    ASSERT_EQ(rows.size(), 6u) << level;
    const auto target = service.GetTargetItemForLevel(level);
    ASSERT_NE(target, nullptr);
    int32_t rarest = 0;
    // The target matches its own weight, so a count of 1 means there is no tie and the choice of
    // target does not depend on the row order.
    for (const auto& row : rows) rarest += row->weight == target->weight ? 1 : 0;
    EXPECT_EQ(rarest, 1) << "one rare slot at level " << level;
  }
  EXPECT_EQ(service.PriceData().size(), 3u);
}

TEST_F(GaranbeeServiceTest, AnUnreadableTableIsLoggedAndLoadsNothing) {
  auto& store = Give<test_events::TableStore, game::BalanceDataManager>();
  // The text breaks off inside its first row, so it cannot be parsed at all. Only this table is
  // spoilt, which lets the last check show that the price table loads independently.
  store.tables["JackpotTable"] = R"({"datas":[{"index":1,)";
  service.LoadTableData(&store);
  EXPECT_FALSE(service.IsDataLoaded());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GaranbeeRouletteService] 드롭테이블 로드 중 오류: "));
  EXPECT_TRUE(service.IsPriceDataLoaded()) << "the other tables still load";
}

// ---------------------------------------------------------------- the manager

class GaranbeeManagerTest : public test_events::EventsTest {
 protected:
  // Stands in for the manager's own start-up: the balance values and the player are in place
  // before the dependencies are resolved, and the tables are loaded straight from text. With
  // loadRecord false the manager stays without a record, as it is before the save arrives.
  void Start(int32_t guard, const std::vector<GbSlot>& slots, int32_t level = 5, bool loadRecord = true) {
    auto& values = Give<game::BalanceValueManager>();
    // Value 19 is the number of spins the target stays guarded, and value 20 is the size of the
    // daily gem claim, which the tests below expect as 50.
    values.ApplyBalanceText(R"({"datas":[{"id":19,"name":"GUARD","value":)" + std::to_string(guard) +
                            R"(},{"id":20,"name":"GEM","value":50}]})");
    player = &GivePlayer(level, {});
    manager = std::make_shared<GaranbeeManager>();
    manager->InitializeDependencies();
    // The targets text is empty, so no season is mapped and the boards here are read as kind 0.
    manager->RouletteService()->LoadTableTexts("", GbBoardText(slots), GB_PRICES);
    manager->SetRandomForTests(&random);
    manager->MarkInitializedForTests();
    if (loadRecord) manager->AdoptLoadedRecord(std::make_shared<game::GaranbeeSaveData>());
  }
  // Gives the manager's live record, so writing to it sets up state directly. It may be called
  // only once a record has been adopted, as the pointer is dereferenced unchecked.
  game::GaranbeeSaveData& Record() { return *manager->GetSaveData(); }

  game::PlayerDataManager* player = nullptr;
  std::shared_ptr<GaranbeeManager> manager;
};

// Six slots for levels 1..10: five commons and the rare target (index 6).
const std::vector<GbSlot> GB_BOARD = {{1, 1, 10, 300}, {2, 1, 10, 200}, {3, 1, 10, 150},
                                 {4, 1, 10, 100}, {5, 1, 10, 50},  {6, 1, 10, 10, 0, ECurrencyType::Gem, 500}};

// The guard of 10 is longer than the board. After five spins the target is still blocked, but no
// other slot is open, so the sixth spin has to give it.
TEST_F(GaranbeeManagerTest, WithGuardTenTheFiveOthersComeFirstThenTheTargetResetsTheField) {
  Start(10, GB_BOARD);
  Run(manager->PrepareForSeasonAsync(1));
  // Exactly six spins for six draws, so the final balance of 0 shows that each draw costs one.
  wallet->SetCurrency(GB_SPIN, 6);
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  std::set<int32_t> won;
  for (int32_t spin = 1; spin <= 5; ++spin) {
    const game::GaranbeeSpinResult result = manager->Spin();
    ASSERT_TRUE(result.Success);
    EXPECT_FALSE(result.IsTargetItem);
    won.insert(result.WinningIndex);
  }
  // Five wins and five different indexes: a slot won once is not drawn again within the same
  // field.
  EXPECT_EQ(won, (std::set<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(manager->IsTargetItemBlocked());
  // Set away from 0 so that the return to the first price step, checked below, is visible.
  Record().gbIapPurchaseIndex = 2;
  const game::GaranbeeSpinResult target = manager->Spin();
  ASSERT_TRUE(target.Success);
  EXPECT_TRUE(target.IsTargetItem);
  EXPECT_EQ(target.WinningIndex, 6);
  EXPECT_EQ(target.ObtainedRewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gem, 500}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 500);
  EXPECT_TRUE(Record().gbClaimedIndexes.empty());
  EXPECT_EQ(Record().gbCurrentFieldSpins, 0);
  EXPECT_EQ(Record().gbIapPurchaseIndex, 0);
  EXPECT_EQ(Record().gbFieldResetCount, 1);
  // The season's total counts on through a field reset, while the field's own count goes back to
  // 0.
  EXPECT_EQ(Record().gbSeasonTotalSpins, 6);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 0);
}

// The target is blocked while the field's spins are below the guard: with 3, a count of 2 still
// blocks and a count of 3 opens it. A guard of 0 never blocks.
TEST_F(GaranbeeManagerTest, TheGuardHoldsForTheFirstSpinsOfAField) {
  const struct {
    int32_t guard;
    int32_t fieldSpins;
    bool blocked;
  } cases[] = {{3, 0, true}, {3, 2, true}, {3, 3, false}, {0, 0, false}};
  for (const auto& c : cases) {
    Start(c.guard, GB_BOARD);
    Record().gbCurrentFieldSpins = c.fieldSpins;
    EXPECT_EQ(manager->IsTargetItemBlocked(), c.blocked) << c.guard << "/" << c.fieldSpins;
  }
}

TEST_F(GaranbeeManagerTest, RefusalsSpendNothing) {
  Start(0, GB_BOARD);
  wallet->SetCurrency(GB_SPIN, 1);
  // The wallet holds a spin here, so the refusal comes from the season not being prepared,
  // although it carries the same message as an empty wallet.
  EXPECT_EQ(manager->Spin().ErrorMessage, GaranbeeManager::NOT_ENOUGH_CURRENCY) << "not active yet";
  Run(manager->PrepareForSeasonAsync(1));
  wallet->SetCurrency(GB_SPIN, 0);
  EXPECT_EQ(manager->Spin().ErrorMessage, GaranbeeManager::NOT_ENOUGH_CURRENCY);
  wallet->SetCurrency(GB_SPIN, 1);
  // Empties the board while the season is active and a spin is owned, so the missing table is the
  // only reason left to refuse.
  manager->RouletteService()->LoadTableTexts("", "", GB_PRICES);
  const game::GaranbeeSpinResult refused = manager->Spin();
  EXPECT_FALSE(refused.Success);
  EXPECT_EQ(refused.ErrorMessage, GaranbeeManager::TABLE_NOT_LOADED);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 1);
}

TEST_F(GaranbeeManagerTest, ADrawnIndexWithoutARowGivesTheSpinBack) {
  // Every row belongs to another season kind: the draw answers 0, which names no row.
  Start(0, {{1, 1, 10, 50, 1}, {2, 1, 10, 5, 1}});
  Run(manager->PrepareForSeasonAsync(1));
  wallet->SetCurrency(GB_SPIN, 1);
  const game::GaranbeeSpinResult result = manager->Spin();
  EXPECT_FALSE(result.Success);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GaranbeeManager] winningIndex=0에 해당하는 데이터를 찾을 수 없습니다."));
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 1);
  // The failed draw is not counted either, so the record looks as if the spin had not happened.
  EXPECT_EQ(Record().gbSeasonTotalSpins, 0);
}

TEST_F(GaranbeeManagerTest, BoughtSpinsStepThePriceAndOneArrivingBeforeTheRecordIsHeld) {
  Start(0, GB_BOARD, 5, false);
  // No season is prepared in this test, so the filter is applied by hand; the price steps are read
  // through it.
  manager->RouletteService()->ApplyTargetFilter(1);
  int32_t changes = 0;
  manager->OnStateChanged.Add(this, [&] { ++changes; });
  // The record is not here yet: the spin is kept, not dropped.
  EXPECT_TRUE(manager->OnIapPurchased());
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 0);
  EXPECT_EQ(manager->HeldIapSpins(), 1);
  auto record = std::make_shared<game::GaranbeeSaveData>();
  // Adopting the record pays out the held spin and moves the price one step. The listener hears
  // one change for both, and none while the spin was only held.
  manager->AdoptLoadedRecord(record);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 1);
  EXPECT_EQ(record->gbIapPurchaseIndex, 1);
  EXPECT_EQ(manager->HeldIapSpins(), 0);
  EXPECT_EQ(changes, 1);

  EXPECT_EQ(manager->GetCurrentIapProduct()->productId, "spin_b");
  // Three more purchases take the price index from 1 to 4, past the three steps, so the price
  // stays on the last one. Each purchase still adds a spin, which makes 4 in the wallet.
  manager->OnIapPurchased();
  manager->OnIapPurchased();
  manager->OnIapPurchased();
  EXPECT_EQ(manager->GetCurrentIapProduct()->productId, "spin_c") << "the last step serves every later purchase";
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 4);
  manager->ResetField();
  EXPECT_EQ(manager->GetCurrentIapProduct()->productId, "spin_a");
  // The listener refers to a local counter, so it is removed before that counter goes out of
  // scope.
  manager->OnStateChanged.RemoveAll(this);
}

TEST_F(GaranbeeManagerTest, DailyGemsRenewAtMidnightUtcOfTheServerClock) {
  Start(0, GB_BOARD);
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  clockSource.now = test_events::Utc(2026, 3, 10, 23, 59);
  ASSERT_TRUE(manager->CanClaimDailyGem());
  EXPECT_EQ(manager->ClaimDailyGem(), (std::optional<GaranbeeManager::RewardMap>({{ECurrencyType::Gem, 50}})));
  EXPECT_EQ(Record().gbDailyGemClaimTimestamp, test_events::UnixOf(2026, 3, 10, 23, 59));
  EXPECT_FALSE(manager->CanClaimDailyGem());
  EXPECT_EQ(manager->ClaimDailyGem(), std::nullopt);
  // One minute after the first claim, but on the next UTC day. The gems renew with the calendar
  // day, not after 24 hours.
  clockSource.now = test_events::Utc(2026, 3, 11, 0, 0);
  EXPECT_TRUE(manager->CanClaimDailyGem());
  EXPECT_TRUE(manager->ClaimDailyGem().has_value());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 100);
}

// A stored claim time that cannot be a day (written in milliseconds) counts as no claim: the gems
// are there to claim, and the claim writes a time the next check reads.
TEST_F(GaranbeeManagerTest, AStoredDailyGemTimePastTheCalendarCountsAsNoClaim) {
  Start(0, GB_BOARD);
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  clockSource.now = test_events::Utc(2026, 3, 10, 12, 0);
  // Read as seconds, this lies tens of thousands of years ahead. Taken at face value it would be a
  // claim in the far future instead of one on an earlier day.
  Record().gbDailyGemClaimTimestamp = 1798761600000LL;
  ASSERT_TRUE(manager->CanClaimDailyGem());
  EXPECT_TRUE(manager->ClaimDailyGem().has_value());
  EXPECT_EQ(Record().gbDailyGemClaimTimestamp, test_events::UnixOf(2026, 3, 10, 12, 0));
  EXPECT_FALSE(manager->CanClaimDailyGem());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 50);
}

TEST_F(GaranbeeManagerTest, ASeasonPreparationResetsOnlyForAnotherSeason) {
  Start(0, GB_BOARD, 7);
  wallet->SetCurrency(GB_SPIN, 4);
  // A first-ever preparation adopts the record: spins kept, the level taken.
  Run(manager->PrepareForSeasonAsync(3));
  EXPECT_TRUE(manager->IsEventActive());
  EXPECT_EQ(Record().seasonNumber, 3);
  EXPECT_EQ(Record().gbEventStartLevel, 7);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 4);
  Record().gbClaimedIndexes = {1};
  Record().gbDailyGemClaimTimestamp = 123;
  // The level changes between the two preparations, so a start level taken again by mistake would
  // read 20 instead of 7.
  player->SetCurrentLevel(20);
  // The same season again (a restart): nothing resets, the level stays.
  auto again = std::make_shared<GaranbeeManager>();
  // After the swap the new manager is the one under test, and the old one lives on in again, so
  // its record can be handed over below as if loaded from the save.
  std::swap(manager, again);
  manager->InitializeDependencies();
  manager->RouletteService()->LoadTableTexts("", GbBoardText(GB_BOARD), GB_PRICES);
  manager->MarkInitializedForTests();
  manager->AdoptLoadedRecord(again->GetSaveData());
  Run(manager->PrepareForSeasonAsync(3));
  EXPECT_EQ(Record().gbClaimedIndexes, std::vector<int32_t>{1});
  EXPECT_EQ(Record().gbEventStartLevel, 7);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 4);
  // Another season: the season's fields and the owned spins go, the level is taken anew.
  Run(manager->PrepareForSeasonAsync(4));
  EXPECT_TRUE(Record().gbClaimedIndexes.empty());
  EXPECT_EQ(Record().gbEventStartLevel, 20);
  EXPECT_EQ(Record().seasonNumber, 4);
  // The daily claim time survives the change of season, so a new season does not open a second
  // claim on the same day.
  EXPECT_EQ(Record().gbDailyGemClaimTimestamp, 123);
  EXPECT_EQ(wallet->GetCurrency(GB_SPIN), 0);
  // The end of a garanbee schedule stops the spins.
  auto ended = std::make_shared<game::EventScheduleSO>();
  ended->eventType = game::EEventType::Garanbee;
  manager->HandleEventScheduleEnded(game::EventScheduleEndedEventData{ended});
  EXPECT_FALSE(manager->IsEventActive());
}

// The board's level group, as every screen reads it: the start level the season recorded (0
// before the first preparation records one), level 1 without a record.
TEST_F(GaranbeeManagerTest, TheLevelGroupIsTheRecordedStartLevelAndOneWithoutARecord) {
  Start(0, GB_BOARD, 7, false);
  manager->RouletteService()->ApplyTargetFilter(1);
  // The player is at level 7, yet without a record the answer is 1. That falls in the 1..10 group,
  // so the board can be shown before the save arrives.
  EXPECT_EQ(manager->StartLevel(), 1);
  EXPECT_EQ(manager->GetSlotDataForCurrentLevel().size(), GB_BOARD.size());

  manager->AdoptLoadedRecord(std::make_shared<game::GaranbeeSaveData>());
  const struct {
    int32_t recorded;
    int32_t group;
  } cases[] = {{12, 12}, {3, 3}, {0, 0}};
  // A recorded 0 is passed on as it stands and not raised to 1. No group covers level 0, which is
  // why the board is empty after the last case.
  for (const auto& c : cases) {
    Record().gbEventStartLevel = c.recorded;
    EXPECT_EQ(manager->StartLevel(), c.group) << c.recorded;
  }
  EXPECT_TRUE(manager->GetSlotDataForCurrentLevel().empty()) << "no level recorded yet";
  Run(manager->PrepareForSeasonAsync(1));
  EXPECT_EQ(manager->StartLevel(), 7) << "the preparation records the player's level";
  player->SetCurrentLevel(9);
  EXPECT_EQ(manager->StartLevel(), 7) << "and it stays for the season";
}

TEST_F(GaranbeeManagerTest, AFailedSaveWriteIsLetGoWithoutALog) {
  // A save store that takes no writes yet (it was never initialised).
  Give<game::SaveDataManager>();
  Start(0, GB_BOARD);
  manager->RequestSave();
  // The write does not happen inside RequestSave, so time has to pass before it is tried. The
  // count below covers attempts, successful or not.
  RunFor(0.5f);
  EXPECT_EQ(manager->SaveWriteCount(), 1) << "the write was tried";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[GaranbeeManager]")) << "its answer is ignored";
}

// At shutdown no frame follows the clean-up: a save still waiting is written within it, so the
// store's last batch carries it, and its waiter is answered.
TEST_F(GaranbeeManagerTest, CleanupWritesTheWaitingSaveAtOnceAndAnswersItsWaiter) {
  // The store is made ready before the manager starts, so the write can be accepted and the waiter
  // can be answered with true.
  auto& store = Give<test_events::ReadyStore, game::SaveDataManager>();
  store.Ready();
  Start(0, GB_BOARD);
  manager->Cleanup();
  EXPECT_EQ(manager->SaveWriteCount(), 0) << "nothing waiting, nothing written";
  engine::Task<bool> wait = manager->SaveAsync(false);
  // SaveAsync has only scheduled the write and no frame has run since, so whatever is queued
  // afterwards comes from Cleanup.
  ASSERT_FALSE(store.Queued(game::ESaveDataType::Garanbee));
  manager->Cleanup();
  EXPECT_TRUE(store.Queued(game::ESaveDataType::Garanbee));
  // Completion is checked before the result is read, and no time has passed in between: the answer
  // has to come from within Cleanup itself.
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_TRUE(wait.GetResult());
  // Long enough for the delayed save to have run had it survived. A count still at 1 shows that
  // the record was not written twice.
  RunFor(0.5f);
  EXPECT_EQ(manager->SaveWriteCount(), 1) << "the cancelled run writes nothing more";
}

}  // namespace
