// The infinity-craft manager: season preparation, free and paid claims and their checks, the
// final-reward flag and the restored sequence.

#include "game/events/infinity_craft/InfinityCraftManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EventsFixture.h"

namespace {

using game::ECurrencyType;
using game::InfinityCraftManager;

// Levels 1..10: rows 0 free (Gold 100, Gem 5), 1 paid "pid_1" (Gem 50), 2 free with a pair that
// cannot be received without the minion owner (a random minion piece) after Gold, 3 loop free (Gold 10);
// levels 11..20: rows 4 free (Gold 200), 5 loop free (Gold 20).
constexpr const char* TABLE = R"({"datas":[
 {"index":1,"startLevel":1,"endLevel":10,"currencyType":["Gold","Gem"],"amount":[100,5],"isFree":true},
 {"index":2,"startLevel":1,"endLevel":10,"currencyType":["Gem"],"amount":[50],"LinkPID":"pid_1","isFree":false},
 {"index":3,"startLevel":1,"endLevel":10,"currencyType":["Gold","RandomMinionRarePiece"],"amount":[100,10],"isFree":true},
 {"index":4,"startLevel":1,"endLevel":10,"currencyType":["Gold"],"amount":[10],"isFree":true,"isLoop":true},
 {"index":5,"startLevel":11,"endLevel":20,"currencyType":["Gold"],"amount":[200],"isFree":true},
 {"index":6,"startLevel":11,"endLevel":20,"currencyType":["Gold"],"amount":[20],"isFree":true,"isLoop":true}]})";

class InfinityCraftManagerTest : public test_events::EventsTest {
 protected:
  void Start(int32_t level) {
    auto& balance = Give<test_events::TableStore, game::BalanceDataManager>();
    balance.tables["InfinityCraftTableData"] = TABLE;
    player = &GivePlayer(level, {});
    manager = std::make_shared<InfinityCraftManager>();
    manager->InitializeDependencies();
    manager->SequenceService().LoadTableData(&balance);
    manager->LoadFromSaveData(nullptr);
  }
  game::PlayerDataManager* player = nullptr;
  std::shared_ptr<InfinityCraftManager> manager;
  InfinityCraftManager::RewardMap got;
};

TEST_F(InfinityCraftManagerTest, NewSeasonStartsAtTheBandsFirstSlotAndTheSameSeasonKeepsTheSlot) {
  Start(15);
  manager->SetSkipAnimationEnabled(true);
  Run(manager->PrepareForSeasonAsync(3));
  EXPECT_TRUE(manager->IsEventActive());
  EXPECT_EQ(manager->CurrentSlotIndex(), 4);
  ASSERT_TRUE(manager->TryClaimFreeSlot(got));
  EXPECT_EQ(manager->CurrentSlotIndex(), 5);
  EXPECT_FALSE(manager->IsFinalRewardClaimed());
  ASSERT_TRUE(manager->TryClaimFreeSlot(got));  // the band's last row; its single loop row comes back
  EXPECT_TRUE(manager->IsFinalRewardClaimed());
  EXPECT_EQ(manager->CurrentSlotIndex(), 5);
  Run(manager->PrepareForSeasonAsync(3));
  EXPECT_EQ(manager->CurrentSlotIndex(), 5);
  Run(manager->PrepareForSeasonAsync(4));
  EXPECT_EQ(manager->CurrentSlotIndex(), 4);
  EXPECT_FALSE(manager->IsFinalRewardClaimed());
  EXPECT_TRUE(manager->IsSkipAnimationEnabled());
}

TEST_F(InfinityCraftManagerTest, ClaimsGrantOnlyTheCurrentSlotOfTheirKind) {
  Start(5);
  Run(manager->PrepareForSeasonAsync(1));
  wallet->SetCurrency(ECurrencyType::Gold, 0);
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  EXPECT_TRUE(manager->CanClaim());
  EXPECT_FALSE(manager->OnIapPurchased("pid_1", got));  // the current slot is free
  ASSERT_TRUE(manager->TryClaimFreeSlot(got));
  EXPECT_EQ(got, (InfinityCraftManager::RewardMap{{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 5}}));
  EXPECT_EQ(manager->CurrentSlotIndex(), 1);

  // The paid slot: not claimable for free, nor by another product.
  EXPECT_FALSE(manager->CanClaim());
  EXPECT_FALSE(manager->TryClaimFreeSlot(got));
  EXPECT_FALSE(manager->OnIapPurchased("pid_other", got));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 5);
  ASSERT_TRUE(manager->OnIapPurchased("pid_1", got));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 55);
  EXPECT_EQ(manager->CurrentSlotIndex(), 2);

  // A slot with a pair that cannot be received grants none of its pairs and stays current.
  EXPECT_FALSE(manager->TryClaimFreeSlot(got));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  EXPECT_EQ(manager->CurrentSlotIndex(), 2);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[InfinityCraftManager] 보상 지급 실패: sheetIdx=2 idx=1"));

  manager->BeginClaimAnimation();
  manager->SetCurrentSlotIndex(3);
  EXPECT_FALSE(manager->CanClaim());
  manager->EndClaimAnimation();
  EXPECT_TRUE(manager->CanClaim());
}

TEST_F(InfinityCraftManagerTest, APairTheWalletRefusesAtItsGrantFailsTheClaimAndKeepsTheSlot) {
  // A relic box that no box row describes passes the receivability check but is refused at its grant.
  auto& balance = Give<test_events::TableStore, game::BalanceDataManager>();
  balance.tables["InfinityCraftTableData"] = R"({"datas":[
   {"index":1,"startLevel":1,"endLevel":10,"currencyType":["Gold","Relicbox_Epic_1","Gem"],"amount":[100,1,5],"isFree":true},
   {"index":2,"startLevel":1,"endLevel":10,"currencyType":["Gold"],"amount":[10],"isFree":true,"isLoop":true}]})";
  player = &GivePlayer(5, {});
  manager = std::make_shared<InfinityCraftManager>();
  manager->InitializeDependencies();
  manager->SequenceService().LoadTableData(&balance);
  manager->LoadFromSaveData(nullptr);
  Run(manager->PrepareForSeasonAsync(1));
  wallet->SetCurrency(ECurrencyType::Gold, 0);
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  ASSERT_TRUE(wallet->CanReceive(ECurrencyType::Relicbox_Epic_1, 1));
  ASSERT_EQ(manager->CurrentSlotIndex(), 0);
  EXPECT_FALSE(manager->TryClaimFreeSlot(got));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100) << "the pair granted before stays granted";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0) << "no pair after the refused one";
  EXPECT_EQ(manager->CurrentSlotIndex(), 0) << "the slot stays up for claim";
  EXPECT_TRUE(manager->LastClaimedRewards().empty()) << "no claim is recorded";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[InfinityCraftManager] 보상 지급 실패: sheetIdx=0 idx=1"));
}

TEST_F(InfinityCraftManagerTest, RowWithoutValidPairIsNeverClaimable) {
  game::InfinityCraftTableDataData row;
  row.currencyType = {ECurrencyType::None, ECurrencyType::Gold, ECurrencyType::Gem};
  row.amount = {5, 0};
  EXPECT_FALSE(InfinityCraftManager::HasAnyValidReward(row));
  row.amount = {5, 0, 1};
  EXPECT_TRUE(InfinityCraftManager::HasAnyValidReward(row));
}

TEST_F(InfinityCraftManagerTest, RestoredSlotOfAnotherBandRebuildsThatBandAndLevelChangesAreNoticed) {
  Start(15);
  game::InfinityCraftSaveData record;
  record.seasonNumber = 2;
  record.icSlotIndex = 1;       // a slot of the 1..10 band
  record.icSequenceLevel = 15;  // a transition had been applied
  manager->LoadFromSaveData(&record);
  EXPECT_EQ(manager->SequenceService().CurrentSequenceLevel(), 1);
  EXPECT_TRUE(manager->NeedsLevelTransition());
  manager->ApplyLevelTransition();
  EXPECT_FALSE(manager->NeedsLevelTransition());
  EXPECT_EQ(manager->GetSaveData()->icSequenceLevel, 15);
  EXPECT_EQ(manager->ComputeNewSeqEntrySheetIdx(1), 5);
}

// Through the manager's own start-up: a record that has not arrived is a stand-in that is played
// on nowhere and written nowhere, and the next season preparation takes the stored record.
TEST_F(InfinityCraftManagerTest, ARecordThatDidNotLoadIsNeverWrittenOverTheStoredOne) {
  auto& balance = Give<test_events::TableStore, game::BalanceDataManager>();
  balance.tables["InfinityCraftTableData"] = TABLE;
  player = &GivePlayer(5, {});
  auto& store = Give<test_events::ReadyStore, game::SaveDataManager>();
  auto stored = std::make_shared<game::InfinityCraftSaveData>();
  stored->seasonNumber = 3;
  stored->icSlotIndex = 2;
  stored->icSequenceLevel = 5;
  stored->icSkipAnimationEnabled = true;
  manager = std::make_shared<InfinityCraftManager>();
  Run(manager->InitializeAsync());
  Run(manager->PrepareForSeasonAsync(3));
  wallet->SetCurrency(ECurrencyType::Gold, 0);
  EXPECT_FALSE(manager->IsRecordAvailable());
  EXPECT_FALSE(manager->CanClaim());
  EXPECT_FALSE(manager->TryClaimFreeSlot(got));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0) << "nothing is granted on a stand-in";
  manager->SetSkipAnimationEnabled(true);
  RunFor(1.0f);
  EXPECT_FALSE(store.Queued(game::ESaveDataType::InfinityCraft)) << "a stand-in is never written";

  // The records arrive; a change before the next preparation still writes nothing.
  store.Put(game::ESaveDataType::InfinityCraft, stored);
  store.Ready();
  manager->SetSkipAnimationEnabled(false);
  RunFor(1.0f);
  EXPECT_FALSE(store.Queued(game::ESaveDataType::InfinityCraft));

  Run(manager->PrepareForSeasonAsync(3));
  ASSERT_TRUE(manager->IsRecordAvailable());
  EXPECT_EQ(manager->CurrentSlotIndex(), 2) << "the stored slot, not a new season's first";
  EXPECT_TRUE(manager->IsSkipAnimationEnabled());
  EXPECT_FALSE(manager->TryClaimFreeSlot(got)) << "slot 2 holds a pair that cannot be received";
  manager->SetSkipAnimationEnabled(false);
  RunFor(1.0f);
  EXPECT_TRUE(store.Queued(game::ESaveDataType::InfinityCraft)) << "the loaded record is written again";
  manager->Cleanup();
}

}  // namespace
