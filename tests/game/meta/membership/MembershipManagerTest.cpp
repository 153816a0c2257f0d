// Memberships on the manual clock: activation by product, discount id and membership days,
// extension, superseding, the 60 s game-time expiry check and the removal 7 days after expiry;
// the perks over one membership per tier; the shared daily claim of a permanent membership and
// its linked time-limited one; an activation whose save fails or whose clock is unsynced.

#include <gtest/gtest.h>

#include "game/meta/membership/MembershipFixture.h"
#include "support/AllocationCount.h"

namespace {

using game::ECurrencyType;
using test_membership::MembershipTest;

constexpr double DAY = 86400.0;

TEST_F(MembershipTest, ActivationExtensionSupersedingAndExpiryFollowTheClock) {
  ASSERT_TRUE(Activate("tq_vip_30"));
  EXPECT_NEAR(DaysLeft("tq_vip_30"), 30.0, 1e-6);
  Advance(10 * DAY);
  ASSERT_TRUE(Activate("tq_vip_30"));  // the remaining 20 days carry over
  EXPECT_NEAR(DaysLeft("tq_vip_30"), 50.0, 1e-6);
  EXPECT_TRUE(manager->HasEverPurchasedTimeLimited("tq_vip_30"));

  // The discount id activates its row; the entry carries the row's product id.
  ASSERT_TRUE(Activate("tq_vvip_30_discount"));
  EXPECT_NE(manager->FindMembership("tq_vvip_30"), nullptr);
  EXPECT_EQ(manager->FindMembership("tq_vvip_30_discount"), nullptr);

  // The permanent VIP supersedes the time-limited one, which keeps its expiry date.
  ASSERT_TRUE(Activate("tq_vip_permanent"));
  EXPECT_FALSE(manager->FindMembership("tq_vip_30")->IsActive);
  EXPECT_TRUE(manager->IsMembershipActive("tq_vip_permanent"));

  // VVIP time-limited expires at its date once 60 s of game time passed since the last check.
  Advance(30 * DAY - 30);
  EXPECT_TRUE(manager->FindMembership("tq_vvip_30")->IsActive);
  Advance(59);  // past the expiry; the check ran at the previous step, so it waits
  EXPECT_TRUE(manager->FindMembership("tq_vvip_30")->IsActive);
  EXPECT_FALSE(manager->IsMembershipActive("tq_vvip_30"));  // but no longer counts
  Advance(1);
  EXPECT_FALSE(manager->FindMembership("tq_vvip_30")->IsActive);
  // Removed once it lies more than 7 days in the past; the superseded VIP entry goes at its date.
  Advance(7 * DAY + 60);
  EXPECT_EQ(manager->FindMembership("tq_vvip_30"), nullptr);
  EXPECT_NE(manager->FindMembership("tq_vip_30"), nullptr);  // its own expiry lies at day 60
  Advance(20 * DAY);
  EXPECT_EQ(manager->FindMembership("tq_vip_30"), nullptr);
  EXPECT_TRUE(manager->IsMembershipActive("tq_vip_permanent"));

  // Bought again after expiry: a fresh period from now.
  ASSERT_TRUE(Activate("tq_vvip_30"));
  EXPECT_NEAR(DaysLeft("tq_vvip_30"), 30.0, 1e-6);
}

TEST_F(MembershipTest, MembershipDaysAndTheArkAdRemovalExtendFromTheLaterOfNowAndTheEnd) {
  EXPECT_FALSE(manager->ActivateMembershipByDays(ECurrencyType::VVIPMembershipDay, 0));
  EXPECT_FALSE(manager->ActivateMembershipByDays(ECurrencyType::Gem, 5));
  EXPECT_TRUE(manager->ActivateMembershipByDays(ECurrencyType::VVIPMembershipDay, 7));
  EXPECT_NEAR(DaysLeft("tq_vvip_30"), 7.0, 1e-6);
  EXPECT_TRUE(manager->HasEverPurchasedTimeLimited("tq_vvip_30"));

  EXPECT_FALSE(manager->IsArkAdRemovalActive());
  ASSERT_TRUE(manager->ActivateArkAdRemoval(30));
  ASSERT_TRUE(manager->ActivateArkAdRemoval(30));
  Advance(59 * DAY);
  EXPECT_TRUE(manager->IsArkAdRemovalActive());
  Advance(DAY + 1);
  EXPECT_FALSE(manager->IsArkAdRemovalActive());
}

TEST_F(MembershipTest, ActivationIsRefusedWithoutTheClockAndUndoneWhenItsSaveFails) {
  manager->synced = false;
  EXPECT_FALSE(Activate("tq_vip_30"));
  EXPECT_FALSE(manager->ActivateArkAdRemoval(30));
  EXPECT_TRUE(manager->ActiveMemberships().empty());
  EXPECT_EQ(manager->GetAppliedPassType(), 0);

  manager->synced = true;
  manager->saveSucceeds = false;
  EXPECT_FALSE(Activate("tq_vip_30"));
  EXPECT_TRUE(manager->ActiveMemberships().empty());
  EXPECT_FALSE(manager->HasEverPurchasedTimeLimited("tq_vip_30"));
  EXPECT_FALSE(manager->HasUnsavedChanges());
  manager->saveSucceeds = true;
  EXPECT_TRUE(Activate("tq_vip_30"));
  EXPECT_NEAR(DaysLeft("tq_vip_30"), 30.0, 1e-6);  // counted once
  EXPECT_FALSE(Activate("tq_unknown"));
  EXPECT_FALSE(Activate(""));
}

TEST_F(MembershipTest, PerksTakeOneMembershipPerTierAndAllocateNothing) {
  struct Case {
    std::vector<const char*> products;
    int32_t passType;
    int32_t stamina;
    bool removeAds;
    bool triple;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0, false, false},
      {{"tq_vip_30"}, 1, 10, false, false},
      {{"tq_vip_permanent"}, 1, 10, false, true},
      {{"tq_vvip_30"}, 2, 20, true, false},
      {{"tq_vip_30", "tq_vip_permanent"}, 1, 10, false, true},
      {{"tq_vip_30", "tq_vip_permanent", "tq_vvip_30"}, 2, 30, true, true},
      {{"tq_vvip_30", "tq_vvip_permanent"}, 4, 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.products.empty() ? "none" : c.products.back());
    manager->ResetToDefaultValues();
    for (const char* product : c.products) ASSERT_TRUE(Activate(product));
    EXPECT_EQ(manager->GetAppliedPassType(), c.passType);
    EXPECT_EQ(manager->GetTotalStaminaLimitIncrease(), c.stamina);
    EXPECT_EQ(manager->HasAdRemoval(), c.removeAds);
    EXPECT_EQ(manager->HasTripleSpeedUnlock(), c.triple);
    EXPECT_EQ(manager->HasSpeedUnlock(), !c.products.empty());
  }
  int32_t sum = 0;
  support::AllocationCount count;
  for (int i = 0; i < 10; ++i) sum += manager->GetTotalStaminaLimitIncrease() + manager->GetAppliedPassType();
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_GT(sum, 0);
}

TEST_F(MembershipTest, APermanentMembershipSharesItsDailyClaimWithTheLinkedOne) {
  ASSERT_TRUE(Activate("tq_vip_30"));
  EXPECT_TRUE(manager->CanClaimDailyReward("tq_vip_30"));
  EXPECT_FALSE(manager->GetNextClaimTime("tq_vip_30").has_value());
  engine::Task<bool> claim = manager->ClaimDailyMembershipRewardAsync("tq_vip_30");
  // No wallet: the claim is refused and changes nothing.
  ASSERT_TRUE(claim.IsCompleted());
  EXPECT_FALSE(claim.GetResult());
  EXPECT_TRUE(manager->CanClaimDailyReward("tq_vip_30"));

  // Claimed today (as stored), then the permanent one supersedes it: one claim for both today.
  game::MembershipSaveDataType record = *manager->GetMembershipDataForSave();
  record.activeMemberships[0].lastDailyRewardClaimTime = manager->start.ToBinary();
  manager->LoadFromSaveData(&record);
  EXPECT_FALSE(manager->CanClaimDailyReward("tq_vip_30"));
  ASSERT_TRUE(Activate("tq_vip_permanent"));
  EXPECT_FALSE(manager->CanClaimDailyReward("tq_vip_permanent"));
  const auto next = manager->GetNextClaimTime("tq_vip_permanent");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, engine::DateTime(2026, 1, 2, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  Advance(12 * 3600);  // 00:00 UTC of the next day
  EXPECT_TRUE(manager->CanClaimDailyReward("tq_vip_permanent"));
  EXPECT_TRUE(manager->HasClaimableDailyReward());
}

TEST_F(MembershipTest, TheRecordRoundTripsAndALoadReactivatesAndSupersedesAgain) {
  ASSERT_TRUE(Activate("tq_vip_30"));
  ASSERT_TRUE(Activate("tq_vip_permanent"));
  ASSERT_TRUE(manager->ActivateArkAdRemoval(30));
  auto record = manager->GetMembershipDataForSave();
  record->activeMemberships[0].isActive = false;
  game::ActiveMembershipSaveData removedRow;
  removedRow.productId = "tq_removed_row";
  record->activeMemberships.push_back(removedRow);
  manager->ResetToDefaultValues();
  manager->LoadFromSaveData(record.get());
  ASSERT_EQ(manager->ActiveMemberships().size(), 2u);  // the unknown row is dropped
  EXPECT_FALSE(manager->FindMembership("tq_vip_30")->IsActive);  // reactivated, then superseded
  EXPECT_TRUE(manager->IsMembershipActive("tq_vip_permanent"));
  EXPECT_TRUE(manager->IsArkAdRemovalActive());
  game::MembershipSaveDataType never;
  manager->LoadFromSaveData(&never);
  EXPECT_FALSE(manager->IsArkAdRemovalActive());  // a stored end of 0 reads as never bought
}

}  // namespace
