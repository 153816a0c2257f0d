// The golden-zergling board: draws without replacement, the golden zergling's rare prize and the
// resets, paid, ten-cell and free picks, the player reset, the reward popup's close action, the
// season and the adopted record.

#include "game/events/zergling/EventZerglingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EventsFixture.h"
#include "game/data/events/EventScheduleSO.h"

namespace {

using game::ECurrencyType;
using game::EEventRewardType;
using game::EventZerglingManager;
using test_events::UnixOf;

struct RowSpec {
  ECurrencyType type;
  int32_t amount;
  int32_t weight;
};

std::vector<EventZerglingManager::Row> Rows(const std::vector<RowSpec>& specs, EEventRewardType kind, int32_t firstIndex) {
  std::vector<EventZerglingManager::Row> rows;
  for (const auto& spec : specs) {
    auto row = std::make_shared<game::GoldenZerglingSO>();
    row->index = firstIndex++;
    row->rewardType = kind;
    row->currencyType = spec.type;
    row->amount = spec.amount;
    row->weight = spec.weight;
    rows.push_back(row);
  }
  return rows;
}

constexpr ECurrencyType ZERGLING = ECurrencyType::GoldenZerglingCurrency;

class EventZerglingManagerTest : public test_events::EventsTest {
 protected:
  // Normal rows: Gold 100 (w 1), Stamina 5 (w 1), the golden zergling (w 0, so it is always the
  // last cell of a board); rare rows: Gem 50 (w 1), EXP 7 (w 1).
  void Start(std::vector<RowSpec> normal = {{ECurrencyType::Gold, 100, 1}, {ECurrencyType::LuckyMinionCurrency, 5, 1}, {ZERGLING, 1, 0}},
             std::vector<RowSpec> rare = {{ECurrencyType::Gem, 50, 1}, {ECurrencyType::LuckyRollCurrency, 7, 1}},
             int32_t onePrice = 30, int32_t tenPrice = 300) {
    manager = std::make_shared<EventZerglingManager>();
    manager->UseRandom(&seeded);
    manager->InitializeDependencies();
    manager->SetTablesForTests(Rows(normal, EEventRewardType::Normal, 1),
                               Rows(rare, EEventRewardType::Rare, 100), onePrice, tenPrice);
    manager->ResetZerglingData();
    manager->SetSelectable(true);
  }
  const game::EventZerglingSaveData& Record() { return *manager->Record(); }

  engine::Random seeded{7};
  std::shared_ptr<EventZerglingManager> manager;
};

TEST_F(EventZerglingManagerTest, EveryNormalRewardIsPlacedOncePerBoardAndZeroWeightsTakeTheLastCandidate) {
  // Only Gold has weight: it comes first; then every remaining weight is 0 and the last
  // candidate is taken each time (Gem, then the minion currency), the zergling at the front last.
  Start({{ZERGLING, 1, 0}, {ECurrencyType::Gold, 1, 1}, {ECurrencyType::LuckyMinionCurrency, 1, 0}, {ECurrencyType::Gem, 1, 0}});
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  std::vector<int32_t> drawn;
  for (int32_t cell = 0; cell < 3; ++cell) {
    manager->SelectZergling(cell);
    manager->SetSelectable(true);
    drawn.push_back(Record().boardRewardIndexList[static_cast<size_t>(cell)]);
  }
  EXPECT_EQ(drawn, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(Record().normalRewardedList, (std::vector<bool>{false, true, true, true}));
  // Three cells paid at 30, Gem 1 won back.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 1000 - 90 + 1);
}

TEST_F(EventZerglingManagerTest, TenCellRunStopsAtTheGoldenZerglingAndPaysOnlyTheCellsUncovered) {
  Start();
  wallet->SetCurrency(ECurrencyType::Gem, 300);
  std::vector<int32_t> cells;
  bool found = false;
  manager->OnZerglingRandomSelect.Add([&](std::vector<int32_t> c, bool f) {
    cells = std::move(c);
    found = f;
  });
  manager->AutoSelectZergling();
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_TRUE(found);
  // 3 cells at 30; one rare prize (Gem 50 or EXP 7); the zergling itself grants nothing.
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  EXPECT_TRUE(gems == 300 - 90 || gems == 300 - 90 + 50) << gems;
  EXPECT_FALSE(manager->PendingRewards().Contains(ZERGLING));
  EXPECT_EQ(manager->PendingRewards().size(), 3u);  // Gold, Stamina, the prize
  EXPECT_EQ(wallet->GetCurrency(ZERGLING), 0);
  // The board is covered again; the previous board stays readable for the screen.
  EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(manager->GetPreBoardRewardIndexList().size(), 3u);
  EXPECT_FALSE(manager->IsSelectable());
}

TEST_F(EventZerglingManagerTest, RunsAndPicksAreRefusedWhenUnaffordableOrNotAllowedOrWithoutPrices) {
  struct Case {
    const char* name;
    int32_t gems;
    bool selectable;
    int32_t onePrice;
  };
  for (const Case& c : {Case{"nine cells of gems for ten", 270, true, 30}, Case{"picks not allowed", 1000, false, 30},
                        Case{"no price row", 1000, true, 0}}) {
    Start({{ECurrencyType::Gold, 100, 1}, {ECurrencyType::LuckyMinionCurrency, 5, 1}, {ZERGLING, 1, 0}},
          {{ECurrencyType::Gem, 50, 1}}, c.onePrice, c.onePrice * 10);
    manager->SetSelectable(c.selectable);
    wallet->SetCurrency(ECurrencyType::Gem, c.gems);
    manager->AutoSelectZergling();
    if (c.gems >= 300) manager->SelectZergling(0);
    EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{-1, -1, -1})) << c.name;
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), c.gems) << c.name;
  }
  Start({{ECurrencyType::Gold, 100, 1}}, {{ECurrencyType::Gem, 50, 1}}, 0, 0);
  EXPECT_FALSE(manager->CanAffordSelectOne());
  EXPECT_FALSE(manager->CanAffordSelectTen());
}

TEST_F(EventZerglingManagerTest, WinningTheLastRareRewardResetsRareRewardsAndBoardAndKeepsTheCountFromBefore) {
  Start({{ECurrencyType::Gold, 100, 1}, {ZERGLING, 1, 0}}, {{ECurrencyType::Gem, 50, 1}, {ECurrencyType::LuckyRollCurrency, 7, 1}});
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  manager->AutoSelectZergling();  // Gold, then the zergling: first rare prize
  EXPECT_FALSE(manager->IsResetRareBoard());
  EXPECT_EQ(Record().selectCount, 2);
  const int32_t first = manager->GetCurrentRareRewardIndex();
  manager->ShowRewardPopup();
  manager->SetSelectable(true);
  manager->AutoSelectZergling();  // the second prize is the last one of the cycle
  EXPECT_NE(manager->GetCurrentRareRewardIndex(), first);
  EXPECT_TRUE(manager->IsResetRareBoard());
  EXPECT_EQ(Record().rareRewardedList, (std::vector<bool>{false, false}));
  EXPECT_EQ(Record().normalRewardedList, (std::vector<bool>{false, false}));
  EXPECT_EQ(Record().selectCount, 0);
  EXPECT_EQ(manager->PreSelectCount(), 4);
}

TEST_F(EventZerglingManagerTest, TwoRarestRareRewardsAreTheLowestWeightsWithListOrderAmongEquals) {
  Start({{ZERGLING, 1, 1}},
        {{ECurrencyType::Gem, 1, 5}, {ECurrencyType::Gold, 1, 1}, {ECurrencyType::LuckyRollCurrency, 1, 1}, {ECurrencyType::LuckyMinionCurrency, 1, 1}});
  // Indexes 100..103: weights 5, 1, 1, 1 -> 101 and 102.
  EXPECT_FALSE(manager->IsTopTwoRareRewards(100));
  EXPECT_TRUE(manager->IsTopTwoRareRewards(101));
  EXPECT_TRUE(manager->IsTopTwoRareRewards(102));
  EXPECT_FALSE(manager->IsTopTwoRareRewardIndex(3));
  EXPECT_FALSE(manager->HasTopTwoRareRewards());

  Start({{ZERGLING, 1, 1}}, {{ECurrencyType::Gem, 1, 1}});
  EXPECT_FALSE(manager->HasTopTwoRareRewards());  // fewer than two rare rows
}

TEST_F(EventZerglingManagerTest, NonBoxPrizeAmongTheRarestLeavesNoReportPending) {
  // The only rare row is one of the two rarest and no box: nothing is sent, and nothing may be
  // sent later in its place.
  Start({{ZERGLING, 1, 1}}, {{ECurrencyType::Gem, 50, 1}});
  manager->FreeSelectZergling();
  EXPECT_EQ(manager->GetCurrentRareRewardIndex(), 0);
  EXPECT_FALSE(manager->IsTopTwoRewardPending());
}

TEST_F(EventZerglingManagerTest, FreePickComesBackAtMidnightUtcOfServerTime) {
  clockSource.SetUnix(UnixOf(2026, 3, 10, 23, 59));
  Start();
  EXPECT_TRUE(manager->CheckFreeZerglingSelectable());  // a fresh record has it at once
  manager->FreeSelectZergling();
  EXPECT_EQ(Record().lastFreeButtonClickTime, UnixOf(2026, 3, 10, 23, 59));
  EXPECT_EQ(Record().selectCount, 1);
  manager->SetSelectable(true);
  EXPECT_FALSE(manager->CheckFreeZerglingSelectable());
  manager->FreeSelectZergling();
  EXPECT_EQ(Record().selectCount, 1);
  clockSource.SetUnix(UnixOf(2026, 3, 11, 0, 0));
  EXPECT_TRUE(manager->CheckFreeZerglingSelectable());
  clockSource.synced = false;
  EXPECT_FALSE(manager->CheckFreeZerglingSelectable());
}

TEST_F(EventZerglingManagerTest, PlayerResetOnceUntilAPickAndItsPopupShowsNothing) {
  Start({{ECurrencyType::Gold, 100, 1}, {ECurrencyType::LuckyMinionCurrency, 5, 1}, {ZERGLING, 1, 0}});
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  manager->SelectZergling(1);
  manager->ShowRewardPopup();
  manager->ResetAllRewards();
  EXPECT_TRUE(manager->IsResetRareBoard());
  EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(Record().selectCount, 0);

  // Nothing was won since: no popup, the close action runs at once.
  int32_t closed = 0;
  manager->ShowRewardPopup([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(manager->IsResetRareBoard());
  // A second reset before a pick changes nothing.
  manager->ResetAllRewards();
  EXPECT_FALSE(manager->IsResetRareBoard());
}

TEST_F(EventZerglingManagerTest, NewSeasonStartsAFreshRecordAndEveryTickSetsTheEnd) {
  Start();
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  manager->SelectZergling(0);
  game::EventScheduleSO season;
  season.seasonNumber = 4;
  season.endTimestamp = UnixOf(2026, 3, 20);
  EXPECT_TRUE(manager->PrepareForSeason(season));
  EXPECT_EQ(manager->GetPlayerCurrentSeasonNumber(), 4);
  EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(manager->EndTimestamp(), UnixOf(2026, 3, 20));
  season.endTimestamp = UnixOf(2026, 3, 21);
  EXPECT_FALSE(manager->PrepareForSeason(season));
  EXPECT_EQ(manager->EndTimestamp(), UnixOf(2026, 3, 21));
}

TEST_F(EventZerglingManagerTest, AdoptedRecordIsCopiedAndOneThatDoesNotFitTheTableStartsAFreshBoard) {
  Start();
  auto stored = std::make_shared<game::EventZerglingSaveData>();
  stored->rareRewardedList = {true, false};
  stored->normalRewardedList = {false, true, false};
  stored->boardRewardIndexList = {1, -1, -1};
  stored->currentSeasonNumber = 3;
  stored->lastFreeButtonClickTime = 12345;
  stored->selectCount = 6;
  Run(manager->LoadFromZerglingSaveDataAsync(stored));
  stored->selectCount = 99;
  EXPECT_EQ(Record().selectCount, 6);
  EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{1, -1, -1}));
  EXPECT_EQ(manager->GetSaveData()->rareRewardedList, (std::vector<bool>{true, false}));

  stored->boardRewardIndexList = {7, -1};  // a board of another table
  Run(manager->LoadFromZerglingSaveDataAsync(stored));
  EXPECT_EQ(Record().boardRewardIndexList, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(Record().currentSeasonNumber, 3);
  EXPECT_EQ(Record().selectCount, 99);
}

}  // namespace
