#pragma once
// A membership manager on the engine's manual clock: its server time is a fixed start plus the
// engine's unscaled time, its game time advances with Advance, and its record goes to `sent`
// (each send answers `saveSucceeds`). The four rows are those of the shipped table's shape:
// VIP 30 days (1), VVIP 30 days with a discount product (2), VIP permanent (3), VVIP permanent (4).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/time/Clock.h"
#include "game/meta/membership/MembershipManager.h"
#include "support/EngineFixture.h"

namespace test_membership {

class ManualClockMembershipManager final : public game::MembershipManager {
 public:
  engine::DateTime start{2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc};
  bool synced = true;
  bool saveSucceeds = true;
  std::vector<std::shared_ptr<game::MembershipSaveDataType>> sent;

 protected:
  std::optional<engine::DateTime> SyncedNow() const override {
    if (!synced) return std::nullopt;
    return ClockNow();
  }
  engine::DateTime ClockNow() const override { return start.AddSeconds(engine::Time::unscaledTimeAsDouble()); }
  engine::Task<bool> SendRecordAsync(std::shared_ptr<game::MembershipSaveDataType> record) override {
    sent.push_back(std::move(record));
    return engine::FromResult(saveSucceeds);
  }
};

inline std::shared_ptr<const game::MembershipDataSO> MembershipRow(int32_t index, const char* productId, int32_t days,
                                                                    int32_t stamina, bool removeAds,
                                                                    int32_t linkedTimeLimited = 0,
                                                                    const char* discount = "") {
  auto row = std::make_shared<game::MembershipDataSO>();
  row->index = index;
  row->productId = productId;
  row->discountProductId = discount;
  row->durationDays = days;
  row->linkedTimeLimitedIndex = linkedTimeLimited;
  row->staminaLimitIncreaseFixed = stamina;
  row->unlockSpeed = true;
  row->removeAds = removeAds;
  row->currencyType1 = game::ECurrencyType::Gem;
  row->currencyAmount1 = 30;
  return row;
}

inline std::vector<std::shared_ptr<const game::MembershipDataSO>> MembershipRows() {
  return {MembershipRow(1, "tq_vip_30", 30, 10, false), MembershipRow(2, "tq_vvip_30", 30, 20, true, 0, "tq_vvip_30_discount"),
          MembershipRow(3, "tq_vip_permanent", 36500, 10, false, 1), MembershipRow(4, "tq_vvip_permanent", 36500, 20, true, 2)};
}

// Gives an initialised manager the perks of one stored membership on a fixed clock: the VIP
// permanent row (speeds and the triple speed) when `triple`, else VIP 30 days (the speeds) when
// `unlock`, else none; `staminaBonus` is the row's stamina limit increase.
inline void GrantMembershipPerks(game::MembershipManager& manager, bool unlock, bool triple, int32_t staminaBonus = 10) {
  const engine::DateTime now(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  manager.SetServerClockForTests([now] { return std::optional<engine::DateTime>(now); });
  manager.SetMembershipRows({MembershipRow(1, "tq_vip_30", 30, staminaBonus, false),
                             MembershipRow(3, "tq_vip_permanent", 36500, staminaBonus, false, 1)});
  game::MembershipSaveDataType record;
  if (unlock || triple) {
    game::ActiveMembershipSaveData entry;
    entry.productId = triple ? "tq_vip_permanent" : "tq_vip_30";
    entry.purchaseTime = now.ToBinary();
    entry.expirationTime = now.AddDays(triple ? 36500 : 30).ToBinary();
    entry.isActive = true;
    entry.isPermanent = triple;
    record.activeMemberships.push_back(entry);
  }
  manager.LoadFromSaveData(&record);
}

class MembershipTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = std::make_shared<ManualClockMembershipManager>();
    engine::Task<> init = manager->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
    manager->SetMembershipRows(MembershipRows());
  }
  void TearDown() override {
    manager->Cleanup();
    manager.reset();
    EngineTest::TearDown();
  }
  // Game time and server time go on together by `seconds`.
  void Advance(double seconds) {
    const int32_t frames = 10;
    RunFrames(frames, static_cast<float>(seconds / frames));
    manager->Tick(static_cast<float>(seconds));
  }
  bool Activate(const std::string& productId) {
    engine::Task<bool> activation = manager->ActivateMembershipAsync(productId);
    EXPECT_TRUE(activation.IsCompleted());
    return activation.GetResult();
  }
  double DaysLeft(const std::string& productId) {
    const game::ActiveMembershipData* entry = manager->FindMembership(productId);
    return entry == nullptr ? 0.0 : (entry->ExpirationTime - manager->start.AddSeconds(engine::Time::unscaledTimeAsDouble())).TotalDays();
  }

  std::shared_ptr<ManualClockMembershipManager> manager;
};

}  // namespace test_membership
