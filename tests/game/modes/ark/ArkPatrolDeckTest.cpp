// The Ark patrol (whole hours up to eight, stage-driven amounts, four fast charges with one back
// every six hours, the first entry long after the season start) on a stepped device clock, and
// the deck-completion rules with their reason texts.

#include <gtest/gtest.h>

#include "engine/util/DateTime.h"
#include "game/battle/cards/CardManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/modes/ark/ArkFixture.h"
#include "game/modes/ark/ArkPatrolService.h"
#include "game/modes/ark/ArkTime.h"

namespace test_ark {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::ECurrencyType;

// Tick counts, so the tests add them straight to now and compare them with TimeSpan::Ticks().
constexpr int64_t MINUTE = engine::TimeSpan::TicksPerMinute;
constexpr int64_t HOUR = engine::TimeSpan::TicksPerHour;

// Runs the patrol against a clock the test steps by assigning now, with two reward rows written
// before each test calls Wire(). Row 1 (patrolType 0) feeds the hourly patrol and row 2
// (patrolType 1) the fast patrol.
class ArkPatrolTest : public ArkTest {
 protected:
  void SetUp() override {
    ArkTest::SetUp();
    // The lambda captures this fixture and reads now on each call, so a later assignment to now is
    // the new time at once. The returned source is kept for TearDown.
    _previous = DateTime::SetUtcNowSource([this] { return now; });
    Write("ScriptableObjects/ArkPatrolData/1.json",
          R"({"patrolRewardID":1,"currencyType":1001,"patrolType":0,"baseAmount":10,"increaseAmount":5,"stageIncreaseInterval":10})");
    // An interval of 0 means no growth by stage: the fast patrol below pays the plain 60 at stage
    // 3.
    Write("ScriptableObjects/ArkPatrolData/2.json",
          R"({"patrolRewardID":2,"currencyType":1000,"patrolType":1,"baseAmount":60,"increaseAmount":0,"stageIncreaseInterval":0})");
  }
  void TearDown() override {
    // Without this the process-wide clock would still call a lambda holding a destroyed fixture,
    // and the next test would read through it.
    DateTime::SetUtcNowSource(_previous);
    ArkTest::TearDown();
  }
  int64_t start = DateTime(2026, 1, 9, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
  // Initialised from start, so start has to stay declared above it.
  int64_t now = start;

 private:
  DateTime::NowSource _previous;
};

// Covers three claims in a row on one record: a partial one that leaves a remainder, one beyond
// the cap, and one with no cleared stage.
TEST_F(ArkPatrolTest, ClaimsPayWholeHoursUpToEightAndCarryTheRest) {
  record->maxClearedStage = 25;
  record->isPatrolInitialized = true;
  record->lastPatrolCheckTime = game::PackArkTime(DateTime(start, DateTimeKind::Utc));
  Wire();
  EXPECT_EQ(ark->CalculateHourlyPatrolRewards(), (game::RewardMap{{ECurrencyType::ArkGold, 20}}));  // 10 + (25 - 1) / 10 * 5
  // 7 whole hours at 20 an hour make 140; the 40 minutes are not paid yet.
  now = start + 7 * HOUR + 40 * MINUTE;
  auto [paid, exchanged] = ark->ClaimPatrolRewards();
  EXPECT_EQ(paid.at(ECurrencyType::ArkGold), 140);
  EXPECT_FALSE(exchanged);
  EXPECT_EQ(record->arkGold, 140);
  // The checkpoint moved by the 7 paid hours, not up to now, so the 40 minutes still count towards
  // the next claim.
  EXPECT_EQ(ark->GetPatrolAccumulatedTime().Ticks(), 40 * MINUTE);
  // With the carried 40 minutes this makes 9 h 40 min. Eight hours pay 8 * 20 = 160, and the 1 h
  // 40 min above the cap is dropped, so the accumulated time reads 0 afterwards.
  now += 9 * HOUR;
  EXPECT_EQ(ark->ClaimPatrolRewards().first.at(ECurrencyType::ArkGold), 160);  // capped at 8 hours
  EXPECT_EQ(ark->GetPatrolAccumulatedTime().Ticks(), 0);

  record->maxClearedStage = 0;  // nothing cleared: nothing paid, nothing moved
  // Three hours are due here, so the empty result comes from stage 0 and not from a lack of time.
  now += 3 * HOUR;
  const int64_t checkpoint = record->lastPatrolCheckTime;
  EXPECT_TRUE(ark->ClaimPatrolRewards().first.empty());
  EXPECT_EQ(record->lastPatrolCheckTime, checkpoint);
}

// The hourly rates follow the table's rows, so the screen's rate texts match the icons laid out
// beside them: the Ark gold row comes first although Ark gems have the lower currency code.
TEST_F(ArkPatrolTest, TheHourlyRatesKeepTheOrderOfTheTablesRows) {
  // Shares currency 1000 with row 2 but has patrolType 0. The expected 7 gems an hour, not 67,
  // show that the fast patrol's 60 stays out of the hourly rate.
  Write("ScriptableObjects/ArkPatrolData/3.json",
        R"({"patrolRewardID":3,"currencyType":1000,"patrolType":0,"baseAmount":7,"increaseAmount":0,"stageIncreaseInterval":0})");
  // At stage 1 the bonus is (1 - 1) / 10 * 5 = 0, so gold pays its bare base of 10.
  record->maxClearedStage = 1;
  record->isPatrolInitialized = true;
  record->lastPatrolCheckTime = game::PackArkTime(DateTime(start, DateTimeKind::Utc));
  Wire();
  EXPECT_EQ(ark->CalculateHourlyPatrolRewards(),
            (game::RewardMap{{ECurrencyType::ArkGold, 10}, {ECurrencyType::ArkGem, 7}}));
}

// GetStageBonus is static and takes the row itself, so this needs neither Wire() nor a table on
// disk.
TEST_F(ArkPatrolTest, RowsWithoutAnIntervalPayTheirBaseAtEveryStage) {
  game::PatrolRewardData row;
  row.baseAmount = 10;
  row.increaseAmount = 5;
  // The interval is a divisor, so 0 has to be caught before the division.
  row.stageIncreaseInterval = 0;
  EXPECT_EQ(game::ArkPatrolService::GetStageBonus(row, 40), 0);
  // A negative interval counts as none too; put through the formula it would give (40 - 1) / -3 *
  // 5 = -65 and cut the reward.
  row.stageIncreaseInterval = -3;
  EXPECT_EQ(game::ArkPatrolService::GetStageBonus(row, 40), 0);
  // The division is a whole-number one: (25 - 1) / 10 = 2 steps of 5 give 10, and stage 1 has no
  // step yet.
  row.stageIncreaseInterval = 10;
  EXPECT_EQ(game::ArkPatrolService::GetStageBonus(row, 25), 10);
  EXPECT_EQ(game::ArkPatrolService::GetStageBonus(row, 1), 0);
}

TEST_F(ArkPatrolTest, FastChargesComeBackEverySixHoursWhileBelowFour) {
  record->maxClearedStage = 3;
  record->isPatrolInitialized = true;
  // Starts at the cap. The ten hours that pass before the first use earn nothing, so the recovery
  // is counted from the moment a charge is spent.
  record->fastPatrolCharges = 4;
  Wire();
  now = start + 10 * HOUR;
  engine::Task<std::tuple<bool, game::ArkCurrencyMap, bool>> run = ark->ExecuteFastPatrol(true);
  // The fast patrol is a task; frames are run until it completes, and the ASSERT keeps GetResult
  // from being read on an unfinished one.
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
  EXPECT_TRUE(std::get<0>(run.GetResult()));
  EXPECT_EQ(record->arkGem, 60);
  EXPECT_EQ(ark->GetRemainingFastPatrolCharges(), 3);  // recovery starts at 10:00
  EXPECT_EQ(ark->GetTimeUntilNextCharge().Ticks(), 6 * HOUR);
  // Exactly six hours after the use: the full interval counts as reached. Back at the cap there is
  // no next charge to wait for, hence the 0 below.
  now = start + 16 * HOUR;
  EXPECT_EQ(ark->GetRemainingFastPatrolCharges(), 4);
  EXPECT_EQ(ark->GetTimeUntilNextCharge().Ticks(), 0);

  // At 3 charges with 14 hours since the recovery point: one charge (the cap), the point moves 12 hours.
  record->fastPatrolCharges = 3;
  // Kept apart from now, which moves on, so the stored recovery point can be checked against it.
  const int64_t point = now;
  record->lastFastPatrolChargeTime = game::PackArkTime(DateTime(point, DateTimeKind::Utc));
  now = point + 14 * HOUR;
  // This getter also settles the recovery: it moves the stored point that the next line reads, so
  // the order of the two checks matters.
  EXPECT_EQ(ark->GetRemainingFastPatrolCharges(), 4);
  // 14 hours hold two whole intervals of 6. The point moves by both although only one charge fits
  // under the cap, and the odd 2 hours remain counted.
  EXPECT_EQ(game::UnpackArkTime(record->lastFastPatrolChargeTime)->Ticks(), point + 12 * HOUR);
}

TEST_F(ArkPatrolTest, TheFirstEntryLongAfterTheSeasonStartFindsChargesAndEightHours) {
  record->maxClearedStage = 2;
  Wire();
  now = start + 20 * HOUR;
  // What the season entry does for a record whose patrol has not started.
  game::ArkPatrolService patrol([this] { return record.get(); }, {}, [] { return DateTime::UtcNow(); },
                                [] { return static_cast<game::ArkPatrolService::Payer*>(nullptr); }, {});
  // The local service works on the same record as ark, so what it sets up here is what ark's
  // getters read below.
  patrol.InitializePatrolTimer(DateTime(start, DateTimeKind::Utc));
  EXPECT_TRUE(record->isPatrolInitialized);
  // 20 hours since the season start hold three whole intervals of 6 (18 hours), so three charges
  // are there, one below the cap.
  EXPECT_EQ(ark->GetRemainingFastPatrolCharges(), 3);
  // The same 20 hours are cut to the 8 an hourly claim can pay.
  EXPECT_EQ(ark->GetPatrolAccumulatedTime().Ticks(), 8 * HOUR);
}

// ---------------------------------------------------------------- deck completion

class ArkDeckTest : public ArkTest {
 protected:
  // The cards the layouts below refer to by id: 1 to 3 are commons, 4 and 5 promotions of rank 1
  // and 2, 6 a chain card whose parent is card 1, and 7 a combo card that asks for Thor at rank 3.
  void SetUp() override {
    ArkTest::SetUp();
    cards = &Give<game::CardManager>();
    Card(1, game::ECardType::Common);
    Card(2, game::ECardType::Common);
    Card(3, game::ECardType::Common);
    Card(4, game::ECardType::Promotion, 1);
    Card(5, game::ECardType::Promotion, 2);
    Card(6, game::ECardType::Chain, 0, {1});
    Card(7, game::ECardType::Combo, 0, {}, game::EUnitRankType::Thor3);
    Wire();
  }
  void Card(int32_t id, game::ECardType type, int32_t rank = 0, std::vector<int32_t> parents = {},
            game::EUnitRankType combine = game::EUnitRankType::None) {
    auto card = std::make_shared<game::CardDataSO>();
    card->cardID = id;
    card->cardType = type;
    card->cardRank = rank;
    card->parentCardIDs = std::move(parents);
    card->combineCondition = combine;
    cards->_allCardData.push_back(card);
  }
  // Writes the layout into the record's own configuration of that unit and leaves it there. A
  // later call for the same unit replaces it, while another unit's layout stays in place, which
  // the check across two heroes relies on.
  std::pair<bool, std::string> Test(int32_t unit, int32_t rank, std::vector<int32_t> layout) {
    game::ArkUnitConfiguration& configuration = record->GetUnitConfiguration(unit);
    configuration.equippedCardIds = std::move(layout);
    return ark->IsUnitDeckCompleteInternalWithReason(&configuration, rank, cards);
  }

  game::CardManager* cards = nullptr;
};

// A layout has four slots per rank: three normal ones, then the promotion slot. So indexes 0 to 3
// are tier 1 and 4 to 7 tier 2.
TEST_F(ArkDeckTest, TiersBelowTheLastUsedOneMustBeFullAndValid) {
  struct Case {
    const char* name;
    int32_t rank;
    std::vector<int32_t> layout;
    bool complete;
    const char* reason;
  };
  // Only the last tier in use may have gaps. In {1, 2, 0, 0, 3, 0, 0, 0} card 3 at index 4 puts
  // tier 2 in use, so tier 1 must be full and its first gap, index 2, is the one reported. A
  // promotion also needs the three normals of its own tier, even in the last one. A chain's parent
  // may sit in any tier of the same deck.
  const Case cases[] = {
      {"gaps in the last tier", 2, {1, 2, 0, 0}, true, ""},
      {"a gap below a used tier", 2, {1, 2, 0, 0, 3, 0, 0, 0}, false, "empty slot idx=2"},
      {"promotion rank above its tier", 1, {1, 2, 3, 5}, false, "promo rank too high idx=3 rank=2"},
      {"promotion of its tier", 1, {1, 2, 3, 4}, true, ""},
      {"promotion without its normals", 1, {1, 0, 3, 4}, false, "normal slot empty idx=1"},
      {"promotion in a normal slot", 1, {4, 0, 0, 0}, false, "promotion in normal slot idx=0"},
      {"chain parent in another tier", 2, {1, 2, 3, 4, 6, 0, 0, 0}, true, ""},
      {"chain without its parent", 1, {6, 0, 0, 0}, false, "chain/combo unmet idx=0"},
      {"unknown card", 1, {99, 0, 0, 0}, false, "card data null id=99"},
  };
  for (const Case& c : cases) {
    const auto [complete, reason] = Test(5, c.rank, c.layout);
    EXPECT_EQ(complete, c.complete) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
  // A chain card's parent on another hero does not count.
  Test(2, 1, {1, 0, 0, 0});
  // Unit 2 now holds card 1, the parent of chain card 6, yet unit 5's deck stays incomplete.
  EXPECT_FALSE(Test(5, 1, {6, 0, 0, 0}).first);
}

TEST_F(ArkDeckTest, AComboNeedsItsPartnerInTheDeckAtItsRank) {
  record->unlockedUnitSlots = {0, 1, 2};
  // The combo looks for its partner among the units in the deck, so Thor is placed before his rank
  // is lowered or raised.
  ark->SetUnitInSlot(1, 11);  // Thor, rank 1
  for (auto& entry : record->unitRanks)
    if (entry.unitType == 11) entry.rank = 2;
  record->GetUnitConfiguration(game::ArkManager::MARINE).equippedCardIds = {7, 0, 0, 0};
  // The ranks and the layout were written straight into the record, so completeness is worked out
  // again before it is asked for.
  ark->RefreshDeckCompletionAll();
  EXPECT_FALSE(ark->IsDeckComplete());
  std::string reason;
  // True here means the combo is unavailable and reason has been filled.
  EXPECT_TRUE(ark->TryGetComboUnavailableReason(game::ArkManager::MARINE, reason));
  EXPECT_FALSE(reason.empty());
  for (auto& entry : record->unitRanks)
    if (entry.unitType == 11) entry.rank = 3;
  // Thor's rank changed, but the unit to refresh is the one holding the combo card. Rank 3 is
  // exactly what the card asks for, so it is met.
  ark->RefreshDeckCompletionForUnit(game::ArkManager::MARINE);
  EXPECT_TRUE(ark->IsDeckComplete());
  EXPECT_FALSE(ark->TryGetComboUnavailableReason(game::ArkManager::MARINE, reason));
}

TEST_F(ArkDeckTest, AShortLayoutIsPaddedToItsRank) {
  game::ArkUnitConfiguration& configuration = record->GetUnitConfiguration(5);
  configuration.equippedCardIds = {1, 2, 3, 4, 1};
  // Called for its effect on the configuration, so the result is dropped: the five entries grow to
  // 3 ranks * 4 slots = 12.
  ark->IsUnitDeckCompleteInternalWithReason(&configuration, 3, cards);
  EXPECT_EQ(configuration.equippedCardIds.size(), 12u);
  // The condition splits into a unit type and a rank: Thor3 becomes unit 11 at rank 3. A condition
  // of 0 yields unit 0 at rank 1.
  EXPECT_EQ(ark->ParseCombineCondition(static_cast<int32_t>(game::EUnitRankType::Thor3)),
            (std::pair<int32_t, int32_t>{11, 3}));
  EXPECT_EQ(ark->ParseCombineCondition(0), (std::pair<int32_t, int32_t>{0, 1}));
}

}  // namespace
}  // namespace test_ark
