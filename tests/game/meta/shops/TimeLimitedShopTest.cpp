// The time-limited shop on the test's clock: period starts and resets, the discounted cost, the
// purchase kinds and cycles, and the chosen currency of a selection box.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"

namespace {

using game::ECurrencyType;
using game::EShopCycleType;
using game::TimeLimitedShopManager;
using LimitedRowPtr = TimeLimitedShopManager::Row;

using RecordingTimeLimitedShop = test_shops::RecordingShop<TimeLimitedShopManager, game::TimeLimitedShopSaveDataType>;

// Takes the year and month as well, which the period tests need to cross week and month ends.
engine::DateTime LimitedUtc(int year, int month, int day, int hour = 0, int minute = 0) {
  return engine::DateTime(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// With neither flag set the row is paid for in Gold at the discounted cost. Whatever the cycle,
// its limit goes in dailyLimit, and 0 means no limit.
LimitedRowPtr LimitedRow(int32_t id, EShopCycleType cycle, int32_t limit, bool free = false, bool ad = false, int32_t cost = 0,
               int32_t discount = 0, ECurrencyType reward = ECurrencyType::Gem, int32_t amount = 20) {
  auto row = std::make_shared<game::TimeLimitedShopDataSO>();
  row->itemID = id;
  row->itemName = "limited_" + std::to_string(id);
  row->rewardType = reward;
  row->rewardAmount = amount;
  row->costType = ECurrencyType::Gold;
  row->costAmount = cost;
  row->discountRate = discount;
  row->shopCycleType = cycle;
  row->dailyLimit = limit;
  row->isActive = true;
  row->isFree = free;
  row->isAd = ad;
  return row;
}

// The reward currency is None because it comes from the choice stored for the item, checked
// against the box boxId. The row is free and monthly with a limit of 1.
LimitedRowPtr SelectionRow(int32_t id, int32_t boxId, int32_t amount) {
  // Casting the const away is allowed because LimitedRow created the object as non-const.
  auto row = std::const_pointer_cast<game::TimeLimitedShopDataSO>(LimitedRow(id, EShopCycleType::Monthly, 1, true));
  row->productType = game::EProductType::SelectionBox;
  row->rewardType = ECurrencyType::None;
  row->rewardAmount = amount;
  row->rewardBoxId = boxId;
  return row;
}

// Holds a shop with one row for each purchase kind and cycle under test. SetUp does not start it,
// so a test can first change the clock or the rows.
class TimeLimitedShopTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The last day of a week that began on Monday 2 March, so twelve hours later both the daily
    // and the weekly periods turn over.
    now = LimitedUtc(2026, 3, 8, 12);  // a Sunday
    shop = std::make_shared<RecordingTimeLimitedShop>();
    // The locator is given a raw pointer; `shop` keeps the object alive, and TearDown removes the
    // entry before releasing it.
    locator.Put<TimeLimitedShopManager>(shop.get());
    // Row 3 costs 101 after its discount, row 6 has no limit, row 7 pays a reward this wallet
    // cannot take, and row 9 names a box that GiveBoxes never supplies.
    shop->SetRowsForTests({LimitedRow(1, EShopCycleType::Daily, 1, true), LimitedRow(2, EShopCycleType::Daily, 2, false, true),
                           LimitedRow(3, EShopCycleType::Weekly, 3, false, false, 150, 33),
                           LimitedRow(4, EShopCycleType::Monthly, 1, false, false, 100),
                           LimitedRow(5, EShopCycleType::Seasonal, 1, true),
                           LimitedRow(6, EShopCycleType::Daily, 0, true),
                           LimitedRow(7, EShopCycleType::Daily, 5, false, false, 10, 0, ECurrencyType::EXP, 5),
                           SelectionRow(8, 101, 0), SelectionRow(9, 999, 1)});
    wallet->SetCurrency(ECurrencyType::Gold, 1000);
  }
  void TearDown() override {
    // Choices live in the shared default preferences, so a key left behind would reach the next
    // test. Only items 8 and 9 have one.
    for (int id : {8, 9}) engine::Prefs::Default().DeleteKey("timelimitedshop_" + std::to_string(id));
    engine::Prefs::Default().Save();
    locator.Remove<game::ShopManager>();
    locator.Remove<TimeLimitedShopManager>();
    shop.reset();
    boxes.reset();
    ShopTest::TearDown();
  }
  // Call this after any change to `now` or the rows. Initialisation has to finish at once, since
  // no loop is run for it. A failed ASSERT here leaves only this helper, not the calling test.
  void Start() {
    engine::Task<> init = shop->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
  }
  // The skin selection box 101 offering the two given currencies.
  void GiveBoxes(std::vector<ECurrencyType> choices) {
    // The manager is kept in a member because the locator is given only a raw pointer to it. Until
    // this is called, no ShopManager is registered by this fixture.
    boxes = std::make_shared<game::ShopManager>();
    auto box = std::make_shared<game::SelectionBoxDataSO>();
    box->boxId = 101;
    box->groupId = 101;
    std::vector<game::ShopManager::EntryPtr> entries;
    int32_t index = 0;
    for (ECurrencyType type : choices) {
      auto entry = std::make_shared<game::SelectionBoxGroupDataSO>();
      entry->groupId = 101;
      // Entries are numbered from 1 in the order the choices are given.
      entry->index = ++index;
      entry->currencyType = type;
      entries.push_back(entry);
    }
    boxes->SetSelectionRowsForTests({box}, entries);
    locator.Put<game::ShopManager>(boxes.get());
  }
  // The count covers the whole log so far, so a test must compare against a running total and not
  // expect one per call.
  size_t SelectionToasts() const {
    // No toast manager here: each toast asked for is logged as not shown.
    size_t count = 0;
    for (const auto& entry : Logs())
      if (entry.message.find("ToastManager를 찾을 수 없습니다") != std::string::npos) ++count;
    return count;
  }

  std::shared_ptr<RecordingTimeLimitedShop> shop;
  std::shared_ptr<game::ShopManager> boxes;
};

TEST(TimeLimitedShopPeriods, DayWeekAndMonthStarts) {
  struct Case {
    // Each row gives an instant and the three period starts expected for it. Weeks start on
    // Monday: 1 February 2026 is a Sunday, so its week began on 26 January, in the month before.
    engine::DateTime at, day, week, month;
  } cases[] = {
      {LimitedUtc(2026, 3, 8, 23, 59), LimitedUtc(2026, 3, 8), LimitedUtc(2026, 3, 2), LimitedUtc(2026, 3, 1)},  // Sunday: the Monday before
      {LimitedUtc(2026, 3, 9, 0, 0), LimitedUtc(2026, 3, 9), LimitedUtc(2026, 3, 9), LimitedUtc(2026, 3, 1)},    // Monday 00:00
      {LimitedUtc(2026, 1, 31, 18), LimitedUtc(2026, 1, 31), LimitedUtc(2026, 1, 26), LimitedUtc(2026, 1, 1)},   // month end
      {LimitedUtc(2026, 2, 1, 0, 1), LimitedUtc(2026, 2, 1), LimitedUtc(2026, 1, 26), LimitedUtc(2026, 2, 1)},   // a week over two months
  };
  for (const Case& c : cases) {
    // Comparing ticks also checks that the time of day is cut to midnight.
    EXPECT_EQ(TimeLimitedShopManager::DayStart(c.at).Ticks(), c.day.Ticks());
    EXPECT_EQ(TimeLimitedShopManager::GetStartOfWeek(c.at).Ticks(), c.week.Ticks());
    EXPECT_EQ(TimeLimitedShopManager::MonthStart(c.at).Ticks(), c.month.Ticks());
  }
}

// The discount is cut to a whole number before it is taken off, so the price rounds in the shop's
// favour. 150 at 33 percent is 49.5 off, cut to 49, which leaves 101; 1 at 50 percent is 0.5 off,
// cut to 0, which leaves 1. A rate of zero or below changes nothing, and 100 makes the row cost 0.
TEST(TimeLimitedShopCost, TruncatedDiscounts) {
  struct Case {
    int32_t cost, rate, expected;
  } cases[] = {{150, 33, 101}, {100, 20, 80}, {5, 50, 3}, {1, 50, 1}, {100, 100, 0}, {150, 0, 150}, {150, -5, 150}};
  for (const Case& c : cases) {
    game::TimeLimitedShopData row;
    row.costAmount = c.cost;
    row.discountRate = c.rate;
    EXPECT_EQ(TimeLimitedShopManager::CalculateDiscountedCost(row), c.expected) << c.cost << " at " << c.rate;
  }
}

TEST_F(TimeLimitedShopTest, AWeeklyRowSellsOutUntilMondayAndTheTickChecksEveryMinute) {
  Start();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(shop->PurchaseItem(3, {}));
  // Three purchases at 101 each take 303, which leaves 697.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000 - 3 * 101);
  EXPECT_TRUE(shop->IsItemSoldOut(3, EShopCycleType::Weekly));
  EXPECT_FALSE(shop->PurchaseItem(3, {}));

  // Exactly the first instant of the new week, so the boundary itself already belongs to the new
  // period.
  now = LimitedUtc(2026, 3, 9, 0, 0);
  shop->Tick(59.0f);
  EXPECT_TRUE(shop->IsItemSoldOut(3, EShopCycleType::Weekly));  // under a minute: not checked yet
  // Ticks add up: 59 and 1 reach the 60 seconds at which the periods are checked.
  shop->Tick(1.0f);
  EXPECT_FALSE(shop->IsItemSoldOut(3, EShopCycleType::Weekly));
  EXPECT_EQ(shop->LastWeeklyResetTime().Ticks(), LimitedUtc(2026, 3, 9).Ticks());

  // A clock that went back resets nothing.
  ASSERT_TRUE(shop->PurchaseItem(3, {}));
  // This instant lies in the week of 23 February, earlier than the stored reset of 9 March. A
  // reset needs a later period start, so turning the clock back cannot win back a used purchase.
  now = LimitedUtc(2026, 3, 1, 12);
  shop->Tick(60.0f);
  EXPECT_EQ(shop->GetItemPurchaseCount(3, EShopCycleType::Weekly), 1);
  EXPECT_EQ(shop->LastWeeklyResetTime().Ticks(), LimitedUtc(2026, 3, 9).Ticks());
}

TEST_F(TimeLimitedShopTest, AMonthlyRowBoughtOnTheLastDayReturnsOnTheFirst) {
  // Set before Start so that the shop begins its count in January.
  now = LimitedUtc(2026, 1, 31, 23, 30);
  Start();
  ASSERT_TRUE(shop->PurchaseItem(4, {}));
  EXPECT_FALSE(shop->CanPurchaseItem(4));
  now = LimitedUtc(2026, 2, 1, 0, 0);
  // Half an hour has passed on the clock, yet the month start moves from 1 January to 1 February,
  // which clears the monthly count.
  shop->Tick(60.0f);
  EXPECT_TRUE(shop->CanPurchaseItem(4));
}

TEST_F(TimeLimitedShopTest, PurchaseKindsCyclesAndTheSavedRecord) {
  Start();
  int32_t done = 0;
  // The callback runs when the purchase goes through; here it must have run by the time the call
  // returns.
  EXPECT_TRUE(shop->PurchaseItem(1, [&] { ++done; }));  // free
  EXPECT_EQ(done, 1);                                     // no popup here: at once
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 20);
  EXPECT_FALSE(shop->PurchaseItem(1, {}));

  // CanPurchaseItem reports that the ad row still has purchases left, while PurchaseItem refuses
  // it. Its reward and count come only through OnAdWatchedForItem.
  EXPECT_TRUE(shop->CanPurchaseItem(2));
  EXPECT_FALSE(shop->PurchaseItem(2, {}));  // an ad row only after its ad
  EXPECT_EQ(shop->GetItemPurchaseCount(2, EShopCycleType::Daily), 0);
  shop->OnAdWatchedForItem(2, {});
  EXPECT_EQ(shop->GetItemPurchaseCount(2, EShopCycleType::Daily), 1);
  shop->OnAdWatchedForItem(1, {});  // not an ad row
  // The free row gave 20 and the watched ad 20. The ad call for row 1 added nothing, otherwise
  // this would be 60.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 40);

  // Seasonal: listed nowhere, never counted, never sold out.
  EXPECT_TRUE(shop->PurchaseItem(5, {}));
  EXPECT_TRUE(shop->PurchaseItem(5, {}));
  EXPECT_EQ(shop->GetItemPurchaseCount(5, EShopCycleType::Seasonal), 0);
  EXPECT_FALSE(shop->IsItemSoldOut(5, EShopCycleType::Seasonal));

  // Unlimited: never sold out, still counted.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(shop->PurchaseItem(6, {}));
  EXPECT_EQ(shop->GetItemPurchaseCount(6, EShopCycleType::Daily), 3);
  EXPECT_FALSE(shop->IsItemSoldOut(6, EShopCycleType::Daily));

  // One Gold under the discounted price, which shows that the check uses 101 and not the listed
  // 150.
  wallet->SetCurrency(ECurrencyType::Gold, 100);
  EXPECT_FALSE(shop->CanPurchaseItem(3));  // 101 after the discount

  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(shop->sent.empty());
  const auto& record = *shop->sent.back();
  // The Seasonal purchases leave an entry for row 5 without counting in it, so the record holds
  // four entries and not three.
  ASSERT_EQ(record.timeLimitedShopPurchases.size(), 4u);  // 1, 2, 5 (all zero) and 6
  EXPECT_EQ(record.timeLimitedShopPurchases[0].itemID, 1);
  // Times are stored in DateTime's binary form. The clock stands on Sunday 8 March, so the stored
  // week start is Monday the 2nd.
  EXPECT_EQ(record.lastWeeklyResetTime, LimitedUtc(2026, 3, 2).ToBinary());
}

TEST_F(TimeLimitedShopTest, AGrantTheWalletRefusesIsRefundedAndNotCounted) {
  Start();
  // Experience needs the player profile, which this wallet has not.
  int32_t done = 0;
  // Row 7 costs 10 Gold and is affordable, so the refusal comes from the grant. The balance must
  // end where it began, with no count, no callback and no record sent.
  EXPECT_FALSE(shop->PurchaseItem(7, [&] { ++done; }));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(shop->GetItemPurchaseCount(7, EShopCycleType::Daily), 0);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(shop->sent.empty());
}

TEST_F(TimeLimitedShopTest, ActivePagesSinkSoldOutRows) {
  // Replaces the rows from SetUp. Row 5 stands first so that its move to the end after selling out
  // can be seen.
  shop->SetRowsForTests({LimitedRow(5, EShopCycleType::Daily, 1, true), LimitedRow(2, EShopCycleType::Daily, 1, true),
                         LimitedRow(9, EShopCycleType::Daily, 1, true), LimitedRow(4, EShopCycleType::Seasonal, 1, true)});
  Start();
  ASSERT_TRUE(shop->PurchaseItem(5, {}));
  std::vector<int32_t> ids;
  for (const LimitedRowPtr& row : shop->GetActiveShopItems(EShopCycleType::Daily)) ids.push_back(row->itemID);
  // Rows 2 and 9 can still be bought and come first; 5 is sold out but stays listed. Row 4 is
  // Seasonal and does not appear on the Daily page.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 9, 5}));
  EXPECT_TRUE(shop->GetActiveShopItems(EShopCycleType::Weekly).empty());
}

TEST_F(TimeLimitedShopTest, ARecordWithoutTimesKeepsItsCountsForThisPeriod) {
  Start();
  game::TimeLimitedShopSaveDataType record;
  // The reset times are left at their defaults. They must not count as long past, or the three
  // weekly purchases would be cleared on load.
  record.timeLimitedShopPurchases.push_back({});
  record.timeLimitedShopPurchases.back().itemID = 3;
  record.timeLimitedShopPurchases.back().weeklyPurchaseCount = 3;
  shop->LoadFromSaveData(record);
  EXPECT_TRUE(shop->IsItemSoldOut(3, EShopCycleType::Weekly));
  // A record of last week is reset on load.
  record.lastDailyResetTime = LimitedUtc(2026, 3, 1).ToBinary();
  // 23 February is the Monday before the current week's start of 2 March, so the same count of 3
  // is now out of date and cleared.
  record.lastWeeklyResetTime = LimitedUtc(2026, 2, 23).ToBinary();
  record.lastMonthlyResetTime = LimitedUtc(2026, 2, 1).ToBinary();
  shop->LoadFromSaveData(record);
  EXPECT_FALSE(shop->IsItemSoldOut(3, EShopCycleType::Weekly));
  EXPECT_EQ(shop->LastMonthlyResetTime().Ticks(), LimitedUtc(2026, 3, 1).Ticks());
}

TEST_F(TimeLimitedShopTest, SelectionBoxesGrantOnlyAChoiceOfTheirGroup) {
  Start();
  engine::Prefs& prefs = engine::Prefs::Default();
  // Starts at a real currency so that the check below can show a failed lookup overwrites it.
  ECurrencyType chosen = ECurrencyType::Gem;

  // Absent key: refused with the toast.
  EXPECT_FALSE(shop->PurchaseItem(8, {}));
  EXPECT_EQ(SelectionToasts(), 1u);

  // A stored choice without the shop manager that knows the box: refused, the key stays.
  prefs.SetString("timelimitedshop_8", "Gem");
  // "Gem" parses as a currency, but with no ShopManager registered the choice cannot be checked
  // against a group. It fails closed and keeps the key, as the manager may appear later.
  EXPECT_FALSE(shop->TryGetSelectionRewardCurrency(8, chosen));
  EXPECT_EQ(chosen, static_cast<ECurrencyType>(0));
  EXPECT_TRUE(prefs.HasKey("timelimitedshop_8"));

  GiveBoxes({ECurrencyType::RareGachaKey, ECurrencyType::EpicGachaKey});
  // A choice outside the group (an edited store): refused, the key stays.
  EXPECT_FALSE(shop->PurchaseItem(8, {}));
  EXPECT_TRUE(prefs.HasKey("timelimitedshop_8"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  // A box that is not in the catalogue: refused.
  prefs.SetString("timelimitedshop_9", "RareGachaKey");
  // RareGachaKey is on offer in box 101, but row 9 points at box 999. The choice is checked
  // against the row's own box.
  EXPECT_FALSE(shop->PurchaseItem(9, {}));
  // Unparsable text: deleted.
  prefs.SetString("timelimitedshop_8", "NotACurrency");
  // Text that names no currency can never become valid, so its key goes, unlike a choice that is
  // merely not on offer.
  EXPECT_FALSE(shop->TryGetSelectionRewardCurrency(8, chosen));
  EXPECT_FALSE(prefs.HasKey("timelimitedshop_8"));

  // A choice of the group (by name or number) is granted, at least one.
  prefs.SetString("timelimitedshop_8", std::to_string(static_cast<int32_t>(ECurrencyType::EpicGachaKey)));
  ASSERT_TRUE(shop->TryGetSelectionRewardCurrency(8, chosen));
  EXPECT_EQ(chosen, ECurrencyType::EpicGachaKey);
  prefs.SetString("timelimitedshop_8", "RareGachaKey");
  EXPECT_TRUE(shop->PurchaseItem(8, {}));
  // Row 8 has a reward amount of 0, which is raised to 1 on granting.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RareGachaKey), 1);
  EXPECT_EQ(shop->GetItemPurchaseCount(8, EShopCycleType::Monthly), 1);
}

}  // namespace
