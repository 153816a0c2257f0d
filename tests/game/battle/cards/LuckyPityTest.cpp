// The lucky pick's card-count chances and the jackpot guarantee: the balance-driven tables, the
// weighted draw, the pity count across picks and the record that keeps it, and a failed load that
// must never write over the stored count.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/cards/ChanceUtils.h"
#include "game/battle/cards/LuckyCardPityManager.h"
#include "game/data/BalanceValueManager.h"
#include "game/battle/cards/CardTestSupport.h"

namespace game::cardtest {
namespace {

class LuckyPityTest : public CardTest {
 protected:
  // Balance values under the manager root (ids to values).
  void UseBalance(const std::string& rows) {
    auto values = std::make_shared<BalanceValueManager>();
    values->ApplyBalanceText("{\"datas\":[" + rows + "]}");
    registry->Register(std::static_pointer_cast<IBaseManager>(values));
  }
  // A pity manager over an in-memory store; `failLoads` loads fail before the store answers.
  std::shared_ptr<LuckyCardPityManager> Pity(std::shared_ptr<LuckyCardPityManager::Record> stored, int failLoads = 0) {
    auto pity = std::make_shared<LuckyCardPityManager>();
    storedRecord = std::move(stored);
    failuresLeft = failLoads;
    pity->UseStore(
        [this]() -> engine::Task<LuckyCardPityManager::LoadResult> {
          ++loads;
          if (failuresLeft > 0) {
            --failuresLeft;
            co_return std::nullopt;
          }
          co_return LuckyCardPityManager::LoadResult{storedRecord};
        },
        [this](std::shared_ptr<LuckyCardPityManager::Record> record) -> engine::Task<> {
          saves.push_back(*record);
          storedRecord = std::make_shared<LuckyCardPityManager::Record>(*record);
          co_return;
        });
    pity->SetRandom(&random);
    return pity;
  }

  std::shared_ptr<LuckyCardPityManager::Record> storedRecord;
  int failuresLeft = 0;
  int loads = 0;
  std::vector<LuckyCardPityManager::Record> saves;
};

TEST_F(LuckyPityTest, ChanceAndPityTablesFollowTheBalanceValuesWithTheirOwnFallbacks) {
  // No balance manager: both default columns.
  EXPECT_EQ(ChanceUtils::GetChanceByCount(0), 100);
  EXPECT_EQ(ChanceUtils::GetChanceByCount(2), 55);
  EXPECT_EQ(ChanceUtils::GetChanceByCount(7), 30);
  EXPECT_EQ(ChanceUtils::GetPityBaseWeights(), (ChanceUtils::Weights{1176, 6860, 1274, 490, 200}));

  UseBalance(R"({"id":1,"value":80},{"id":2,"value":0.4},{"id":3,"value":2.5},{"id":4,"value":3.5},{"id":7,"value":12})");
  struct Case {
    int32_t count;
    int32_t chance;
  };
  for (Case c : {Case{0, 100}, Case{1, 80}, Case{2, 0}, Case{3, 2}, Case{4, 4}, Case{5, 30}, Case{7, 12}, Case{8, 30}}) {
    EXPECT_EQ(ChanceUtils::GetChanceByCount(c.count), c.chance) << "count " << c.count;
  }
  // 0.4 is below 1 after rounding: the pity table keeps its default for count 2; halves go even.
  EXPECT_EQ(ChanceUtils::GetPityBaseWeights(), (ChanceUtils::Weights{80, 6860, 2, 4, 200}));
  EXPECT_EQ(ChanceUtils::GetPityAdjustedWeights(40), ChanceUtils::GetPityBaseWeights());
}

// The balance reader admits any float, so a chance past the int32 range (3e9, the largest float)
// rounds to the int32 end and a large negative one to the default, never to undefined behaviour;
// the draw over such weights still picks a count.
TEST_F(LuckyPityTest, ChancesPastTheIntRangeHoldAtItsEndAndStillDraw) {
  UseBalance(R"({"id":1,"value":3e9},{"id":2,"value":-3e9},{"id":3,"value":3.4e38},{"id":4,"value":2147483520},{"id":5,"value":1})");
  EXPECT_EQ(ChanceUtils::GetChanceByCount(1), INT32_MAX);
  EXPECT_EQ(ChanceUtils::GetChanceByCount(2), 55);
  EXPECT_EQ(ChanceUtils::GetChanceByCount(3), INT32_MAX);
  EXPECT_EQ(ChanceUtils::GetChanceByCount(4), 2147483520) << "an in-range value as it was";
  EXPECT_EQ(ChanceUtils::GetPityBaseWeights(), (ChanceUtils::Weights{INT32_MAX, 6860, INT32_MAX, 2147483520, 1}));
  for (int i = 0; i < 50; ++i) {
    const int32_t count = ChanceUtils::DetermineCardCount(&random);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 5);
  }
}

TEST_F(LuckyPityTest, AllZeroChancesDrawOneCardAndAnyPityAbove48IsTheJackpot) {
  UseBalance(R"({"id":1,"value":0.3},{"id":2,"value":0.2},{"id":3,"value":0.4},{"id":4,"value":0.1},{"id":5,"value":0.49})");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ChanceUtils::DetermineCardCount(&random), 1);
  EXPECT_EQ(ChanceUtils::DrawWeighted({0, 0, 0, 0, 0}, &random), 1);
  EXPECT_EQ(ChanceUtils::DrawWeighted({0, 0, 0, 0, 9}, &random), 5);
  EXPECT_EQ(ChanceUtils::DetermineCardCountWithPity(49, &random), 5);
}

TEST_F(LuckyPityTest, FortyNineMissesForceTheFiftiethPickToTheJackpotAndRestartTheCount) {
  auto pity = Pity(nullptr);
  Await(pity->InitializeAsync());
  ASSERT_TRUE(pity->IsDataLoaded());
  for (int i = 0; i < 49; ++i) pity->OnCardCountDetermined(2);
  RunFrames(2);
  EXPECT_EQ(pity->CurrentPityCount(), 49);
  EXPECT_TRUE(pity->IsNextSelectionPity());
  EXPECT_EQ(pity->RemainingUntilPity(), 1);
  EXPECT_EQ(pity->DetermineCardCountWithPity(), 5);
  pity->OnCardCountDetermined(5);
  RunFrames(2);
  EXPECT_EQ(pity->CurrentPityCount(), 0);
  EXPECT_EQ(pity->TotalJackpotCount(), 1);
  EXPECT_EQ(pity->TotalSelectionCount(), 50);
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back().pityCount, 0);
  EXPECT_EQ(saves.back().totalSelectionCount, 50);

  // 48 is not yet the guarantee.
  auto record = std::make_shared<LuckyCardPityManager::Record>();
  record->pityCount = 48;
  auto second = Pity(record);
  Await(second->InitializeAsync());
  EXPECT_FALSE(second->IsNextSelectionPity());
  EXPECT_EQ(second->RemainingUntilPity(), 2);
}

TEST_F(LuckyPityTest, BeforeTheLoadTheDrawUsesThePlainChancesNotThePityGuarantee) {
  auto record = std::make_shared<LuckyCardPityManager::Record>();
  record->pityCount = 49;
  auto pity = Pity(record);
  EXPECT_FALSE(pity->IsDataLoaded());
  UseBalance(R"({"id":1,"value":100},{"id":2,"value":0.1},{"id":3,"value":0.1},{"id":4,"value":0.1},{"id":5,"value":0.1})");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pity->DetermineCardCountWithPity(), 1);
  Await(pity->InitializeAsync());
  EXPECT_EQ(pity->DetermineCardCountWithPity(), 5);
}

TEST_F(LuckyPityTest, AFailedLoadNeverWritesOverTheStoredCountAndTheSessionIsMergedOnceItReads) {
  auto record = std::make_shared<LuckyCardPityManager::Record>();
  record->pityCount = 30;
  record->totalSelectionCount = 100;
  record->totalJackpotCount = 2;
  auto pity = Pity(record, /*failLoads=*/2);
  Await(pity->InitializeAsync());  // the first load fails
  EXPECT_FALSE(pity->IsDataLoaded());

  pity->OnCardCountDetermined(3);  // the reload before this save fails too: nothing is written
  RunFrames(2);
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(storedRecord->pityCount, 30);

  pity->OnCardCountDetermined(2);  // now the record reads: the session's two picks join it
  RunFrames(2);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].pityCount, 32);
  EXPECT_EQ(saves[0].totalSelectionCount, 102);
  EXPECT_EQ(saves[0].totalJackpotCount, 2);
  EXPECT_TRUE(pity->IsDataLoaded());
  EXPECT_EQ(pity->CurrentPityCount(), 32);

  // A jackpot during an unreadable session restarts the count from the session's own picks.
  auto other = Pity(record, 1);
  Await(other->InitializeAsync());
  failuresLeft = 1;
  other->OnCardCountDetermined(5);
  RunFrames(2);
  other->OnCardCountDetermined(1);
  RunFrames(2);
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back().pityCount, 1);
  EXPECT_EQ(saves.back().totalJackpotCount, 3);
}

}  // namespace
}  // namespace game::cardtest
