// The gold, material and daily shops and the shop tabs on a clock of the test's own: costs,
// limits, the reset rules, the shared purchase step (a refused grant is refunded and never
// counted) and the selection-box catalogue.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/messages/ShopMessages.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/meta/shops/ShopManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"

namespace {

using game::EPurchaseType;
using game::ECurrencyType;
using test_shops::At;
using test_shops::DailyRow;
using test_shops::DailySetting;
using test_shops::GoldRow;
using test_shops::MaterialRow;

// ---- the gold shop ----

TEST(GoldShopCost, DiscountsRoundInSinglePrecisionWithHalvesToEven) {
  // Exact halves go to the even neighbour: 15 at 10% is 13.5 and becomes 14, 45 at 10% is 40.5 and
  // becomes 40, 5 at 50% is 2.5 and becomes 2, and 1 at 50% is 0.5 and becomes 0. A rate of 0 or
  // less leaves the price as it is, and 100 or more makes the row free.
  const struct {
    int32_t cost, rate, expected;
  } cases[] = {{100, 20, 80}, {15, 10, 14}, {45, 10, 40}, {5, 50, 2}, {3, 50, 2}, {1, 50, 0},
               {90, 10, 81},  {70, 0, 70},  {70, -5, 70}, {70, 100, 0}, {70, 150, 0}};
  for (const auto& c : cases) {
    auto row = GoldRow(1, ECurrencyType::Gem, c.cost, c.rate, -1);
    EXPECT_EQ(game::GoldShopManager::GetActualCost(row), c.expected) << c.cost << " at " << c.rate << "%";
  }
  // A missing row costs 0 and is not an error. The cast gives the bare null a definite row type
  // for the call.
  EXPECT_EQ(game::GoldShopManager::GetActualCost(static_cast<const game::GoldShopData*>(nullptr)), 0);
}

// Runs the gold shop on six rows, one for each case the tests need: a free row, an ad row, a
// limited one, an unlimited discounted one, one with limit 0 and an inactive one. The remaining
// count of each purchase message is kept in order of arrival.
class GoldShopTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    broker.Subscribe<game::GoldShopPurchaseEventData>(
        this, std::function<void(const game::GoldShopPurchaseEventData&)>(
                  [this](const game::GoldShopPurchaseEventData& m) { messages.push_back(m.RemainingCount); }));
    shop = Component<test_shops::RecordingGoldShop>("GoldShopManager");
    // The rows are given out of id order so that the listing test can see them sorted. Row 3 costs
    // 20 gems with a limit of 3, and row 4 costs 90 less 10% without a limit.
    shop->SetItemsForTests({GoldRow(3, ECurrencyType::Gem, 20, 0, 3), GoldRow(1, ECurrencyType::Gem, 0, 0, 1, true),
                            GoldRow(2, ECurrencyType::Gem, 0, 0, 3, false, true), GoldRow(4, ECurrencyType::Gem, 90, 10, -1),
                            GoldRow(5, ECurrencyType::Gem, 10, 0, 0), GoldRow(6, ECurrencyType::Gem, 1, 0, 5, false, false, false)});
    // Starts the shop with no saved purchases. This sends no save, so the tests can count the
    // saves in sent from zero.
    shop->ApplySavedRecord(nullptr);
  }
  // The handler captures this fixture, so it is taken off the broker before the base class tears
  // the rest down.
  void TearDown() override {
    broker.UnsubscribeAll(this);
    ShopTest::TearDown();
  }
  // Waits for the purchase to finish, so balances, messages and saves can be checked right after
  // the call.
  bool Buy(int32_t id, EPurchaseType type) { return Await(shop->PurchaseItemAsync(id, type)); }

  test_shops::RecordingGoldShop* shop = nullptr;
  std::vector<int32_t> messages;
};

TEST_F(GoldShopTest, ListsActiveRowsByIdAndRefusesTheWrongKindOfPurchase) {
  std::vector<int32_t> ids;
  for (const auto& row : shop->GetAllItems()) ids.push_back(row->itemID);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // Enough gems for any row, so each refusal below comes from the kind of purchase, the inactive
  // row or the limit and not from the price.
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  EXPECT_FALSE(Buy(3, EPurchaseType::Free));
  EXPECT_FALSE(Buy(3, EPurchaseType::Ad));
  EXPECT_FALSE(Buy(1, EPurchaseType::Ad));
  EXPECT_FALSE(Buy(3, EPurchaseType::IAP));
  EXPECT_FALSE(Buy(6, EPurchaseType::Purchase));  // inactive
  EXPECT_FALSE(Buy(5, EPurchaseType::Purchase));  // limit 0
  // The row has a limit of 5, but an inactive row reports nothing left.
  EXPECT_EQ(shop->GetRemainingPurchaseCount(6), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 1000);
  // None of the refusals led to a save, just as none of them took a gem.
  EXPECT_TRUE(shop->sent.empty());
}

TEST_F(GoldShopTest, ALimitOfThreeOpensAgainOnTheFirstAccessOfTheNextDay) {
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  // Three purchases at 20 gems take 100 down to 40. Those 40 would pay for two more, so the fourth
  // is stopped by the limit alone.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Buy(3, EPurchaseType::Purchase));
  EXPECT_FALSE(shop->CanPurchaseItem(3, EPurchaseType::Purchase));
  EXPECT_FALSE(Buy(3, EPurchaseType::Purchase));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 40);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 900);
  // The count in the message is taken after the purchase, so the first of three reports 2. The
  // refused fourth try sends no message.
  EXPECT_EQ(messages, (std::vector<int32_t>{2, 1, 0}));
  ASSERT_EQ(shop->sent.size(), 3u);
  // Repeat purchases raise the count of one entry per item; they do not add further entries.
  EXPECT_EQ(shop->sent.back()->dailyPurchaseCounts.at(0).purchaseCount, 3);

  // One minute before midnight it is still the same day, so the limit stays used up.
  now = At(10, 23, 59);
  EXPECT_EQ(shop->GetRemainingPurchaseCount(3), 0);
  now = At(11, 0, 0);
  // Asking for the remaining count is enough to trigger the reset: no purchase and no timer tick
  // is needed, just the first access on the new date.
  EXPECT_EQ(shop->GetRemainingPurchaseCount(3), 3);
  ASSERT_EQ(shop->sent.size(), 4u);  // the reset saves at once
  EXPECT_TRUE(shop->sent.back()->dailyPurchaseCounts.empty());
  EXPECT_EQ(game::ShopDailyCounts::Unpack(shop->sent.back()->lastResetTime), At(11, 0));
}

TEST_F(GoldShopTest, FreeAndUnlimitedRowsCountAndReportWhatIsLeft) {
  EXPECT_TRUE(Buy(1, EPurchaseType::Free));
  EXPECT_FALSE(Buy(1, EPurchaseType::Free));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 100);
  wallet->SetCurrency(ECurrencyType::Gem, 200);
  EXPECT_TRUE(Buy(4, EPurchaseType::Purchase));
  EXPECT_TRUE(Buy(4, EPurchaseType::Purchase));
  // Row 4 costs 81 after its discount, 90 less 10%, so two purchases leave 38 of the 200 gems.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 200 - 2 * 81);
  // An unlimited row goes on reporting -1 however often it is bought, and its messages below carry
  // the same -1.
  EXPECT_EQ(shop->GetRemainingPurchaseCount(4), -1);
  // The 0 is the free row after its single use and the two -1 are row 4. The second try at the
  // free row was refused and is missing from the list.
  EXPECT_EQ(messages, (std::vector<int32_t>{0, -1, -1}));
  EXPECT_EQ(shop->LastPurchaseEvent().ActualCost, 81);
  EXPECT_EQ(shop->LastPurchaseEvent().OriginalCost, 90);
  EXPECT_EQ(shop->LastPurchaseEvent().PurchaseType, EPurchaseType::Purchase);
}

TEST_F(GoldShopTest, SavedRecordsFromAnEarlierDayOrWithoutADateAreClearedOnFirstAccess) {
  // One record serves all three parts of the test. Only its date is changed, so the different
  // results come from the date and not from the count.
  game::GoldShopSaveDataType yesterday;
  yesterday.dailyPurchaseCounts.push_back({});
  yesterday.dailyPurchaseCounts.back().itemID = 1;
  yesterday.dailyPurchaseCounts.back().purchaseCount = 1;
  yesterday.lastResetTime = At(9, 0).ToBinary();
  shop->ApplySavedRecord(&yesterday);
  // The record is from day 9 and the clock is on day 10, so this first query clears the count and,
  // as the next line shows, saves at once.
  EXPECT_EQ(shop->GetTodayPurchaseCount(1), 0);
  ASSERT_EQ(shop->sent.size(), 1u);
  EXPECT_EQ(game::ShopDailyCounts::Unpack(shop->sent[0]->lastResetTime), At(10, 0));

  yesterday.lastResetTime = 0;
  shop->ApplySavedRecord(&yesterday);
  // Read before any count is asked for, because the first access would reset the shop and replace
  // the zero date.
  EXPECT_EQ(shop->LastResetTime(), engine::DateTime::MinValue());
  // A record without a date counts as older than today, so its one purchase of the free row is
  // dropped and the limit of 1 is open again.
  EXPECT_EQ(shop->GetRemainingPurchaseCount(1), 1);

  // Today's record keeps its counts.
  yesterday.lastResetTime = At(10, 0).ToBinary();
  shop->ApplySavedRecord(&yesterday);
  EXPECT_EQ(shop->GetRemainingPurchaseCount(1), 0);
}

TEST_F(GoldShopTest, AnUnsyncedClockAtTheZeroDateNeverResets) {
  EXPECT_TRUE(Buy(1, EPurchaseType::Free));
  // The zero date differs from the day of the purchase, but it means the time is not known yet.
  // Resetting on it would hand out the free row again.
  now = engine::DateTime::MinValue();
  EXPECT_EQ(shop->GetRemainingPurchaseCount(1), 0);
  // The one save is that of the purchase; a reset would have added a second.
  EXPECT_EQ(shop->sent.size(), 1u);
}

// ---- the material shop ----

class MaterialShopTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    shop = Component<test_shops::RecordingMaterialShop>("MaterialShopManager");
    // Row 1 gives 5 TurretKit for 30 gold, up to 10 times a day, and row 2 gives 2 RandomKit for
    // 10 gold. Row 3 is inactive, row 4 has a limit of -1 and row 5 pays out EXP.
    shop->SetItemsForTests({MaterialRow(1, ECurrencyType::TurretKit, 5, 30, 10), MaterialRow(2, ECurrencyType::RandomKit, 2, 10, 20),
                            MaterialRow(3, ECurrencyType::VordanRare, 1, 100, 5, false),
                            MaterialRow(4, ECurrencyType::TurretKit, 1, 1, -1), MaterialRow(5, ECurrencyType::EXP, 10, 10, 5)});
    shop->ApplySavedRecord(nullptr);
    wallet->SetCurrency(ECurrencyType::Gold, 1000);
  }
  bool Buy(int32_t id, int32_t quantity) { return Await(shop->PurchaseItemAsync(id, quantity)); }

  test_shops::RecordingMaterialShop* shop = nullptr;
};

TEST_F(MaterialShopTest, AQuantityPaysAndGrantsItsMultipleWithinWhatIsLeftToday) {
  // With 7 of 10 purchases already made today, 3 are left. The date is today's, so loading the
  // record does not clear it.
  game::MaterialShopSaveDataType record;
  record.dailyPurchaseCounts.push_back({});
  record.dailyPurchaseCounts.back().itemID = 1;
  record.dailyPurchaseCounts.back().purchaseCount = 7;
  record.lastResetTime = At(10, 0).ToBinary();
  shop->ApplySavedRecord(&record);
  // One more than is left. The purchase is refused as a whole and not cut down to the 3 that would
  // still fit.
  EXPECT_FALSE(Buy(1, 4));
  EXPECT_FALSE(Buy(1, 0));
  EXPECT_TRUE(Buy(1, 3));
  // Quantity 3 pays 3 x 30 = 90 gold and grants 3 x 5 = 15 kits, and the purchase event reports
  // these totals, not the amounts of a single unit.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000 - 90);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 15);
  EXPECT_EQ(shop->GetRemainingPurchaseCount(1), 0);
  EXPECT_EQ(shop->LastPurchaseEvent().RewardAmount, 15);
  EXPECT_EQ(shop->LastPurchaseEvent().CostAmount, 90);
  // A whole quantity is one purchase with one save, and it raises the stored count by 3, from 7 to
  // 10.
  ASSERT_EQ(shop->sent.size(), 1u);
  EXPECT_EQ(shop->sent[0]->dailyPurchaseCounts.at(0).purchaseCount, 10);
  EXPECT_FALSE(Buy(4, 1));  // a limit of -1 sells nothing
}

TEST_F(MaterialShopTest, InactiveRowsOpenWithTheVordanUpgrade) {
  // Until the feature is unlocked, the inactive row is treated as if it did not exist: it is not
  // found, not listed among the four others and can't be bought.
  EXPECT_EQ(shop->GetItem(3), nullptr);
  EXPECT_EQ(shop->GetAllItems(false).size(), 4u);
  EXPECT_FALSE(Buy(3, 1));
  auto& unlocks = Give<game::ContentUnlockManager>();
  unlocks.LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
  // The same shop finds the row now without being set up again, so the unlock is looked at when
  // the row is asked for and not just when the rows are loaded.
  ASSERT_NE(shop->GetItem(3), nullptr);
  EXPECT_EQ(shop->GetAllItems(true).size(), 5u);
  EXPECT_TRUE(Buy(3, 2));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 2);
}

TEST_F(MaterialShopTest, RandomKitsAreOpenedAtOnceWhileTheMessageNamesTheKit) {
  // Five purchases of 2 kits make 10 boxes, and each box turns into one unit kit.
  EXPECT_TRUE(Buy(2, 5));
  EXPECT_EQ(shop->LastPurchaseEvent().RewardType, ECurrencyType::RandomKit);
  EXPECT_EQ(shop->LastPurchaseEvent().RewardAmount, 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RandomKit), 0);
  int32_t kits = 0;
  // Which kits come out is random, so the test adds up all unit kit types and checks the total,
  // which does not depend on the draw.
  for (const auto& [type, amount] : wallet->GetAllCurrencies())
    if (game::CurrencyManager::IsUnitKitType(type)) kits += amount;
  EXPECT_EQ(kits, 10);
}

TEST_F(MaterialShopTest, AGrantTheWalletRefusesIsRefundedAndNotCounted) {
  // Experience needs the player profile, which this wallet has not.
  EXPECT_FALSE(Buy(5, 2));
  // Quantity 2 costs 2 x 10 = 20 gold. The balance has to be back at the full 1000, with no count
  // and no save left behind by the failed grant.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(shop->GetTodayPurchaseCount(5), 0);
  EXPECT_TRUE(shop->sent.empty());
}

// ---- what the reward popups show ----

// The wallet opens every box it is given; each shop's popup then shows the boxes its own rule names
// as what they became and every other box as itself: the gold shop none, the material shop the
// two random kits, the daily shop the random kit.
class ShopShownBoxesTest : public test_shops::ShopTest {};

// Runs the shared purchase step directly with each shop's SHOWN_OPENED rule. The cases differ just
// in the rule and the box, so a difference in the popup comes from the rule.
TEST_F(ShopShownBoxesTest, EachShopsPopupShowsItsOwnBoxesOpened) {
  // This box has a single outcome with a weight above zero, so opening it is certain to give
  // marine_legendary_a and the test needs no luck.
  auto drop = std::make_shared<game::SkinDropDataSO>();
  drop->skinboxType = ECurrencyType::skinbox_marine_1;
  drop->randomskin1 = ECurrencyType::marine_legendary_a;
  drop->weight1 = 1;
  wallet->SetSkinDropData({drop});
  const struct {
    const char* name;
    game::ShopOpenedBoxes opened;
    ECurrencyType reward;
    bool shownAsBox;
  } cases[] = {
      {"gold, random kit", game::GoldShopManager::SHOWN_OPENED, ECurrencyType::RandomKit, true},
      {"gold, skin box", game::GoldShopManager::SHOWN_OPENED, ECurrencyType::skinbox_marine_1, true},
      {"material, random kit", game::MaterialShopManager::SHOWN_OPENED, ECurrencyType::RandomKit, false},
      {"material, random equipment kit", game::MaterialShopManager::SHOWN_OPENED, ECurrencyType::RandomEquipmentKit, false},
      {"material, skin box", game::MaterialShopManager::SHOWN_OPENED, ECurrencyType::skinbox_marine_1, true},
      {"daily, random kit", game::DailyShopManager::SHOWN_OPENED, ECurrencyType::RandomKit, false},
      {"daily, random equipment kit", game::DailyShopManager::SHOWN_OPENED, ECurrencyType::RandomEquipmentKit, true},
      {"daily, skin box", game::DailyShopManager::SHOWN_OPENED, ECurrencyType::skinbox_marine_1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The wallet is shared by all cases and three of them open the skin box, so the check further
    // down compares with the balance before this case and not with zero.
    const int32_t skins = wallet->GetCurrency(ECurrencyType::marine_legendary_a);
    game::RewardMap shown;
    ASSERT_TRUE(game::ShopPurchaseStep::Run(*wallet, {}, c.reward, 2, "Test", shown, {}, c.opened));
    EXPECT_EQ(wallet->GetCurrency(c.reward), 0) << "the box itself is never stored";
    if (c.reward == ECurrencyType::skinbox_marine_1) {
      EXPECT_EQ(wallet->GetCurrency(ECurrencyType::marine_legendary_a), skins + 2) << "opened all the same";
    }
    if (c.shownAsBox) {
      EXPECT_EQ(shown, (game::RewardMap{{c.reward, 2}}));
    } else {
      // The contents are drawn at random, so only what holds for every draw is tested: the box
      // itself is not among the shown rewards, and the two boxes give two items in all.
      int32_t total = 0;
      for (const auto& [type, amount] : shown) {
        EXPECT_NE(type, c.reward);
        total += amount;
      }
      EXPECT_EQ(total, 2);
    }
  }
}

// ---- the daily shop ----

class DailyShopTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    shop = std::make_shared<test_shops::RecordingDailyShop>();
    // The locator is handed a plain pointer while the fixture owns the shop. TearDown therefore
    // takes the entry out first and only then lets the shop go.
    locator.Put<game::DailyShopManager>(shop.get());
    Configure(0, 1);
  }
  void TearDown() override {
    locator.Remove<game::DailyShopManager>();
    shop.reset();
    ShopTest::TearDown();
  }
  // Sets the rows and both settings at once. The rows cover free, ad and gold prices, limits of 0
  // and -1, a price type in the wrong letter case and, in row 6, a reward the wallet refuses. The
  // other rows pay 5 gems a purchase.
  void Configure(int32_t refreshHour, int32_t enabled) {
    shop->SetRowsForTests({DailyRow(1, "Free", 1), DailyRow(2, "Ad", 2), DailyRow(3, "Gold", 3, ECurrencyType::Gem, 100),
                           DailyRow(4, "gold", -1, ECurrencyType::Gem, 1), DailyRow(5, "Free", 0),
                           DailyRow(6, "Gold", -1, ECurrencyType::EXP, 100), DailyRow(7, "Gold", -1, ECurrencyType::Gem, 10)},
                          {DailySetting("REFRESH_HOUR_UTC", refreshHour), DailySetting("SHOP_ENABLED", enabled)});
  }
  // Initialising has to finish without a wait, because nothing here would resume it. A failed
  // ASSERT leaves just this helper; the calling test would run on.
  void Start() {
    engine::Task<> init = shop->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
  }
  // Builds a save with one purchase entry. A zero date is stored as a plain 0, which stands for a
  // record that has no date.
  static game::DailyShopSaveDataType Record(engine::DateTime lastReset, int32_t itemID, int32_t count) {
    game::DailyShopSaveDataType record;
    record.dailyShopPurchases.push_back({});
    record.dailyShopPurchases.back().itemID = itemID;
    record.dailyShopPurchases.back().purchaseCount = count;
    record.lastDailyShopResetTime = lastReset.Ticks() == 0 ? 0 : lastReset.ToBinary();
    return record;
  }

  std::shared_ptr<test_shops::RecordingDailyShop> shop;
};

TEST_F(DailyShopTest, PurchasesByCostTypeAndLimit) {
  Start();
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  int32_t callbacks = 0;
  EXPECT_TRUE(shop->PurchaseItem(1, [&] { ++callbacks; }));
  EXPECT_EQ(callbacks, 1);  // no popup: the callback runs at once
  // The limit of 1 was used up by the call above.
  EXPECT_FALSE(shop->PurchaseItem(1, {}));
  EXPECT_TRUE(shop->CanPurchaseItem(2));
  // CanPurchaseItem is true for the ad row, yet the direct purchase is refused and, as the next
  // line shows, not counted.
  EXPECT_FALSE(shop->PurchaseItem(2, {}));  // an ad row only through its ad
  EXPECT_EQ(shop->GetItemPurchaseCount(2), 0);
  EXPECT_TRUE(shop->PurchaseItem(3, {}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 900);
  EXPECT_FALSE(shop->CanPurchaseItem(4));  // not an exact currency name
  EXPECT_FALSE(shop->CanPurchaseItem(5));  // limit 0
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(shop->PurchaseItem(7, {}));  // unlimited
  // 5 gems from row 1, 5 from row 3 and 5 x 5 from row 7.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 5 + 5 + 25);
  // One save for each success: row 1, row 3 and five times row 7. The start and the refusals added
  // none.
  EXPECT_EQ(shop->sent.size(), 7u);
}

// The ad grant tests neither the daily limit nor the enabled flag: the shop's row tests the limit
// before it shows the ad.
TEST_F(DailyShopTest, AnAdGrantTestsOnlyThatTheRowIsAnAdRow) {
  Start();
  for (int i = 0; i < 3; ++i) shop->OnAdWatchedForItem(2, {});
  EXPECT_EQ(shop->GetItemPurchaseCount(2), 3);  // past its limit of 2
  // All three grants pay their 5 gems, the one past the limit included.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 15);
  // The limit does hold for this query: with 3 counted against 2, the row is closed.
  EXPECT_FALSE(shop->CanPurchaseItem(2));
  shop->OnAdWatchedForItem(1, {});  // not an ad row
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 0);

  Configure(0, 0);
  EXPECT_FALSE(shop->IsShopEnabled());
  EXPECT_FALSE(shop->CanPurchaseItem(1));
  // Clears the 3 from above, so the 1 expected below is the grant made while the shop is disabled.
  shop->ResetToDefaultValues();
  shop->OnAdWatchedForItem(2, {});
  EXPECT_EQ(shop->GetItemPurchaseCount(2), 1);
}

TEST_F(DailyShopTest, AGrantTheWalletRefusesIsRefundedNotCountedAndNotShown) {
  Start();
  wallet->SetCurrency(ECurrencyType::Gold, 500);
  int32_t callbacks = 0;
  EXPECT_FALSE(shop->PurchaseItem(6, [&] { ++callbacks; }));
  // Row 6 costs 100 and the wallet has 500, so it is the EXP reward that fails here and not the
  // price.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  EXPECT_EQ(shop->GetItemPurchaseCount(6), 0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(shop->sent.empty());
}

// The start-up reset compares calendar dates: with refresh hour 5 a start at 00:30 whose period
// began at 05:00 the day before clears the counts and begins today's period at 05:00, so the next
// reset point is 05:00 of the following day; the periodic check then waits for it.
TEST_F(DailyShopTest, AStartOnALaterDateResetsAtOnceAndTheNextPointIsTomorrowsRefreshHour) {
  Configure(5, 1);
  now = At(11, 0, 30);
  // Loaded before the start, so that the start-up reset finds a record of the day before.
  shop->LoadFromSaveData(Record(At(10, 5), 1, 1));
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 1);  // loading alone waits for 05:00 of day 11
  Start();
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 0);
  EXPECT_EQ(shop->LastResetTime(), At(11, 5));
  EXPECT_EQ(shop->GetNextResetTime(), At(12, 5));
  EXPECT_FALSE(shop->sent.empty());  // the start-up reset saves

  // Bought at 00:30, but counted in the period that begins at 05:00 of the same day. That is why
  // the count has to survive 05:00 in the next step.
  EXPECT_TRUE(shop->PurchaseItem(1, {}));
  now = At(11, 5, 0);
  shop->Tick(60.0f);
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 1);  // today's refresh hour is this period's start
  // The reset point itself already belongs to the new period: at exactly 05:00 the count is
  // cleared, and the next point moves on by one day.
  now = At(12, 5, 0);
  shop->Tick(60.0f);
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 0);
  EXPECT_EQ(shop->LastResetTime(), At(12, 5));
  EXPECT_EQ(shop->GetNextResetTime(), At(13, 5));

}

TEST_F(DailyShopTest, LoadedRecordsResetWhenTheirNextPointHasPassed) {
  Configure(5, 1);
  Start();
  // The record's next point was 05:00 of day 9, which has passed, so loading it drops the 2
  // purchases.
  shop->LoadFromSaveData(Record(At(8, 5), 3, 2));  // two days old
  EXPECT_EQ(shop->GetItemPurchaseCount(3), 0);
  // The new period starts at the latest refresh hour that has passed, 05:00 of day 10, and not at
  // the moment of loading or one day after the old record.
  EXPECT_EQ(shop->LastResetTime(), At(10, 5));
  EXPECT_TRUE(shop->sent.empty());  // no save until the next purchase

  // Three o'clock is before the refresh hour of 5. A period taken to begin today at 00:00
  // therefore still has its next point ahead, at 05:00, and the 2 purchases are kept.
  now = At(10, 3);
  shop->LoadFromSaveData(Record(engine::DateTime::MinValue(), 3, 2));  // no date: today 00:00
  EXPECT_EQ(shop->LastResetTime(), At(10, 0));
  EXPECT_EQ(shop->GetItemPurchaseCount(3), 2);
  EXPECT_EQ(shop->GetNextResetTime(), At(10, 5));
}

TEST_F(DailyShopTest, AStartUpResetNeedsASynchronisedClock) {
  // The refresh hour is 0 here, so the period of a record from day 8 ended at midnight of day 9.
  shop->LoadFromSaveData(Record(At(8, 0), 1, 1));
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 0);  // the load itself checks
  // A record of today, so the load keeps its count and the start-up check is the one thing left
  // that could clear it.
  shop->LoadFromSaveData(Record(At(10, 0), 1, 1));
  // Puts the clock at the zero date and marks it as not synchronised, before the shop is started.
  game::ShopClock::SetSourceForTests([] { return engine::DateTime::MinValue(); }, false);
  Start();
  EXPECT_EQ(shop->GetItemPurchaseCount(1), 1);
  // The time is measured from the zero date to the next reset point, so it runs to more than 1900
  // years. The value is of use again once the clock is set.
  EXPECT_GT(shop->TimeUntilReset().TotalDays(), 700000.0);
}

// ---- the shop tabs and the selection boxes ----

TEST(ShopManagerTabs, OnlyAChangeIsAnnouncedAndEveryTabIsOpen) {
  game::ShopManager shop;
  std::vector<game::EShopTabType> seen;
  shop.OnShopTabChanged.Add([&](game::EShopTabType tab) { seen.push_back(tab); });
  // The shop begins on the General tab, so choosing it first is no change and is not announced.
  // The second switch to Event is silent for the same reason.
  shop.ChangeShopTab(game::EShopTabType::General);
  shop.ChangeShopTab(game::EShopTabType::Event);
  shop.ChangeShopTab(game::EShopTabType::Event);
  shop.ChangeShopTab(game::EShopTabType::TimeLimited);
  EXPECT_EQ(seen, (std::vector<game::EShopTabType>{game::EShopTabType::Event, game::EShopTabType::TimeLimited}));
  for (auto tab : {game::EShopTabType::General, game::EShopTabType::TimeLimited, game::EShopTabType::Event})
    EXPECT_TRUE(shop.IsShopTabUnlocked(tab));
}

TEST(ShopManagerCatalogue, EntriesSortByOrderThenIndexAndALaterBoxWins) {
  auto box = [](int32_t id, int32_t group) {
    auto row = std::make_shared<game::SelectionBoxDataSO>();
    row->boxId = id;
    row->groupId = group;
    return row;
  };
  // All entries go into group 7, so the lookup of that group below has to return all three.
  auto entry = [](int32_t index, int32_t order) {
    auto row = std::make_shared<game::SelectionBoxGroupDataSO>();
    row->groupId = 7;
    row->index = index;
    row->order = order;
    return row;
  };
  game::ShopManager shop;
  // Box 1 is given twice, with groups 7 and 8, and the second has to win. The entries come
  // unsorted, and two of them share order 1, so that the index has to decide between them.
  shop.SetSelectionRowsForTests({box(1, 7), box(1, 8)}, {entry(1, 2), entry(5, 1), entry(3, 1)});
  game::ShopManager::BoxPtr found;
  ASSERT_TRUE(shop.TryGetSkinSelectionBox(1, found));
  EXPECT_EQ(found->groupId, 8);
  EXPECT_FALSE(shop.TryGetSkinSelectionBox(2, found));
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const auto& e : shop.GetSkinSelectionEntries(7)) order.emplace_back(e->order, e->index);
  // Pairs of order and index: order 1 comes first with index 3 before 5, then order 2 with index
  // 1.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 5}, {2, 1}}));
  EXPECT_TRUE(shop.GetSkinSelectionEntries(99).empty());
  // Drops the built lookup but not the rows it was built from, so the next query can build it
  // again and still finds three entries.
  shop.Cleanup();
  EXPECT_FALSE(shop.IsSkinSelectionCacheBuilt());
  EXPECT_EQ(shop.GetSkinSelectionEntries(7).size(), 3u);  // built again on use
}

}  // namespace
