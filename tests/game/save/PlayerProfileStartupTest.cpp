// The profile through the real start-up against the loopback peer over HTTP: a new account, its
// level-ups, a save of everything, and a second run of the same device that gets it all back; a
// quit within a second of a clear that the next run still finds.

#include <gtest/gtest.h>

#include "game/save/ProfileStartupFixture.h"

namespace {

using game::ECurrencyType;
class PlayerProfileStartupTest : public test_profile::ProfileStartupTest {};

TEST_F(PlayerProfileStartupTest, NewAccountLevelsUpAndARestartAppliesEverything) {
  StartRun();
  ASSERT_TRUE(server->IsNewAccount());
  EXPECT_EQ(profile->CurrentLevel(), 1);
  EXPECT_EQ(profile->RequiredExpForNextLevel(), 7);
  // The shipped start currencies.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 20);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 75);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MarineKit), 10);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  ASSERT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));  // as the title flow does

  // Level 2 needs 7, level 3 needs 9: 16 experience is two level-ups.
  profile->AddExp(16);
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->CurrentExp(), 0);
  ASSERT_EQ(profile->PendingLevelUpRewards().size(), 2u);
  EXPECT_EQ(profile->PendingLevelUpRewards()[0].rewardGold, 400);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].rewardGold, 500);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1900);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 30);
  profile->AddStageClearRecord(2001, 75.0f, false);
  engine::Task<> attempt = profile->IncrementStageAttemptCount(2001);
  ASSERT_TRUE(Pump([&] { return attempt.IsCompleted(); }));
  ASSERT_TRUE(Await(store->SaveAllDataAsync()));
  ASSERT_TRUE(Pump([&] { return SettledSaves(); }));
  RunFrames(3);

  EndRun();
  StartRun();
  EXPECT_FALSE(server->IsNewAccount());
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->TotalGamePlayCount(), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1900);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 30);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 75);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  ASSERT_EQ(profile->PendingLevelUpRewards().size(), 2u);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].toLevel, 3);
  ASSERT_TRUE(profile->GetStageClearRecord(2001).has_value());
  EXPECT_EQ(profile->GetStageClearRecord(2001)->baseHealthPercentage, 75.0f);
  EXPECT_EQ(profile->GetStageAttemptCount(2001), 1);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard]"));
  EXPECT_FALSE(HasLog(engine::LogLevel::Exception, "[CurrencyResetGuard]"));
}

}  // namespace

// The game quits within a second of a stage clear, before the auto-save has sent it: the shutdown
// sends it after the managers that own the records' lists have been cleaned up, and the server
// keeps the clear.
TEST_F(PlayerProfileStartupTest, AQuitRightAfterAClearKeepsTheClearOnTheServer) {
  StartRun();
  ASSERT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));
  ASSERT_TRUE(Pump([&] { return SettledSaves(); }));
  profile->AddStageClearRecord(2001, 75.0f, false);
  engine::Task<> attempt = profile->IncrementStageAttemptCount(2001);
  ASSERT_TRUE(Pump([&] { return attempt.IsCompleted(); }));
  ASSERT_FALSE(store->QueuedRecords().empty()) << "the auto-save sent the clear before the quit";

  EndRun();
  EXPECT_TRUE(game::SaveDataManager::UnsentAtLastCleanup().empty());
  StartRun();
  ASSERT_TRUE(profile->GetStageClearRecord(2001).has_value());
  EXPECT_EQ(profile->GetStageClearRecord(2001)->baseHealthPercentage, 75.0f);
  EXPECT_EQ(profile->GetStageAttemptCount(2001), 1);
}
