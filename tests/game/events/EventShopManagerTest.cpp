/*
 * Drives the event shop manager, its tabbed panel and its popup with items, schedules, a wallet
 * and a clock that each test sets up. A test fixes the time and the balances, then Start writes
 * the item table, starts the schedule and the shop, and runs a frame; ItemOf and Buy work on that
 * shop afterwards. Purchase counts land in records held by the fixture, or by a real lucky-roll,
 * lucky-capsule or Ark manager, so a test can seed a count, buy, and read the result from both the
 * shop and the record. The screen tests reuse this setup and add the shipped templates, checking
 * the rows, tabs and texts that the same data produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Json.h"
#include "game/events/EventsFixture.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/events/shop/EventShopPanel.h"
#include "game/events/shop/EventShopPopup.h"
#include "game/events/shop/EventShopTemplates.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/SimpleTabUiComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace test_events {
namespace {

using game::ECurrencyType;
using game::EEventType;


// An event record's shop fields as the kind's manager would hand them out.
struct FakeShopRecord {
  // Entries hold an item id, a count and a stamp. The stamp is a day in the daily list and a
  // season number in the season list, and an entry with an older stamp counts as 0.
  std::vector<game::ShopPurchaseEntry> daily, season;
  bool tabNew = false;
  int64_t lastReset = 0;
  int32_t seasonNumber = 0;
  // Set to false, this makes the shop refuse a purchase for the kind, even of a free item.
  bool loaded = true;
  // Agrees with the season number 3 that most tests put in their schedule rows, so a purchase is
  // stamped 3.
  int32_t currentSeason = 3;
  int32_t saves = 0;
};

// Answers an ad request at once: the chosen callback runs inside ShowRewardedAd, before it
// returns, so a purchase paid by an ad can finish within the single frame that Buy runs. The
// placement is recorded before the callback, so it is there to check however the ad ends.
class RecordingAds final : public game::IRewardedAdManager {
 public:
  std::vector<std::string> placements;
  bool completes = true;
  void ShowRewardedAd(const std::string& placement, std::function<void()> onAdComplete,
                      std::function<void()> onAdFailed) override {
    placements.push_back(placement);
    (completes ? onAdComplete : onAdFailed)();
  }
};

// Builds one active row of the item table that costs nothing and has no limit; tests override
// single fields. The order is the last two digits of the id, so 1103 gets order 3 and 1150 gets 50
// unless a test changes it. Setting costAmount alone makes the item cost gems, since costType is
// 1.
nlohmann::ordered_json Item(int32_t id, EEventType kind, int32_t cycle = 3) {
  return {{"itemID", id}, {"order", id % 100}, {"eventType", K(kind)}, {"itemName", "item"}, {"productType", 0},
          {"rewardCurrencyType", 0}, {"rewardAmount", 100}, {"rewardBoxId", 0}, {"costType", 1}, {"costAmount", 0},
          {"purchaseLimit", 0}, {"shopCycleType", cycle}, {"isActive", true}, {"isFree", false}, {"isAd", false}};
}

// Holds what a shop test needs: the table store, the ad service, one record per bound kind, and
// pointers to the schedule and shop that Start creates. Bindings made here refer to members of the
// fixture, so they are meant for the length of one test.
class EventShopManagerTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    GivePlayer(5, {2001});
    tableStore = &Give<TableStore, game::BalanceDataManager>();
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
    // Just these three kinds count in fixture records. The lucky-roll, lucky-capsule and Ark tests
    // create the real managers of those kinds and look at the managers' own records instead.
    for (EEventType kind : {EEventType::CurtainCall, EEventType::BurgerPyramid, EEventType::WastelandRevival}) BindRecord(kind);
  }
  void TearDown() override {
    // The installer was given the address of the ads member, so the binding has to go before the
    // fixture is destroyed.
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    // The selection-box test stores its choice in the default prefs, which are not part of the
    // fixture; deleting the key keeps the choice out of later tests.
    engine::Prefs::Default().DeleteKey(game::EventShopManager::SelectionKey(401));
    EventsTest::TearDown();
  }
  // Connects a kind to its record through lambdas that hold a reference to it. That reference
  // stays valid when other kinds are added, because std::map does not move its elements.
  void BindRecord(EEventType kind) {
    FakeShopRecord& record = records[kind];
    game::EventKindBinding binding;
    binding.shopRecord = [&record] {
      // The view carries pointers to the record's fields, so the shop writes into the record
      // itself, while loaded is copied each time the lambda runs. A test can therefore change the
      // record after Start and the next call sees it.
      return game::EventShopRecordView{&record.daily, &record.season, &record.tabNew, &record.lastReset,
                                       &record.seasonNumber, record.loaded};
    };
    binding.currentSeasonNumber = [&record] { return record.currentSeason; };
    binding.requestSave = [&record] { ++record.saves; };
    game::EventKindTable::Bind(kind, binding);
  }
  // Must come before ItemOf, Buy or any use of schedule and shop. The table is filled first, then
  // the schedule starts, then the shop, so the shop finds both when it initialises. A test may
  // call it again, in which case the two pointers move to the new objects.
  game::EventShopManager& Start(const std::vector<nlohmann::ordered_json>& items, const std::vector<RowSpec>& rows) {
    nlohmann::ordered_json datas = nlohmann::ordered_json::array();
    for (const auto& item : items) datas.push_back(item);
    tableStore->tables["EventShopData"] = nlohmann::ordered_json{{"datas", datas}}.dump();
    schedule = &StartSchedule(rows);
    auto* shopObject = engine::GameObject::Create("EventShopManager");
    shop = shopObject->AddComponent<game::EventShopManager>();
    locator.Put<game::EventShopManager>(shop);
    // The task is not awaited here; the frame that follows lets the initialisation finish before
    // the shop is returned.
    shop->InitializeAsync().Forget();
    RunFrame();
    return *shop;
  }
  // Looks the item up in the kind's own list and returns the first with the id, or null when the
  // list has none, as for an inactive row or a kind without a shop context.
  std::shared_ptr<game::EventShopDataSO> ItemOf(EEventType kind, int32_t id) {
    for (const auto& item : shop->GetItemsForTab(kind))
      if (item->itemID == id) return item;
    return nullptr;
  }
  // Gives the purchase one frame. A false result means either a refusal or a purchase still
  // pending after that frame, so a true result proves that it both finished and succeeded.
  bool Buy(const std::shared_ptr<game::EventShopDataSO>& item) {
    engine::Task<bool> purchase = shop->PurchaseAsync(item);
    RunFrame();
    return purchase.IsCompleted() && purchase.GetResult();
  }

  // Both pointers are null until Start has run.
  game::EventScheduleManager* schedule = nullptr;
  game::EventShopManager* shop = nullptr;
  RecordingAds ads;
  std::map<EEventType, FakeShopRecord> records;
  // Schedule rows mostly start here and the clock is mostly set ten seconds later, so a row
  // lasting DAY is running with DAY - 10 seconds left.
  const int64_t t0 = UnixOf(2026, 3, 1);
};

// The table lists wasteland, burger pyramid and then curtain call, yet the tabs come out in
// another order: the two kinds with a running row first, then wasteland, which has no row. The
// punch-king item is in the table but its kind yields no items and no presentation.
TEST_F(EventShopManagerTest, TabsListRunningEventsFirstAndSkipInactiveRowsAndKindsWithoutAContext) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::WasteLandCurrency_GoldFruit, 3);
  auto inactive = Item(1105, EEventType::BurgerPyramid);
  inactive["isActive"] = false;
  Start({Item(101, EEventType::WastelandRevival), Item(1101, EEventType::BurgerPyramid), inactive,
         Item(401, EEventType::CurtainCall), Item(601, EEventType::PunchKing), Item(901, EEventType::LuckyCapsule)},
        {{4001, K(EEventType::CurtainCall), 1, t0, t0 + DAY}, {11001, K(EEventType::BurgerPyramid), 1, t0, t0 + DAY}});
  EXPECT_EQ(shop->GetAvailableTabs(),
            (std::vector<EEventType>{EEventType::CurtainCall, EEventType::BurgerPyramid, EEventType::WastelandRevival}));
  EXPECT_EQ(shop->GetItemsForTab(EEventType::BurgerPyramid).size(), 1u);
  EXPECT_TRUE(shop->GetItemsForTab(EEventType::PunchKing).empty());
  EXPECT_EQ(shop->GetItemsForTab(EEventType::LuckyCapsule).size(), 1u) << "items, but no tab: not available";
  game::EventShopTabPresentation presentation;
  // A failed lookup must leave the presentation without an exclusive currency; the same object is
  // then filled by the successful lookup below.
  EXPECT_FALSE(shop->TryGetTabPresentation(EEventType::PunchKing, presentation));
  EXPECT_FALSE(presentation.HasExclusiveCurrency());
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::CurtainCall, presentation));
  EXPECT_EQ(presentation.ExclusiveCurrencyType(), ECurrencyType::CurtainCallReward);
}

// A schedule row whose time is written in milliseconds lies past the calendar: the tab still
// builds and shows no reset time, as one whose time has passed.
TEST_F(EventShopManagerTest, ATabWhoseScheduleTimeIsPastTheCalendarBuildsWithoutAResetTime) {
  struct Case {
    const char* name;
    RowSpec row;
    std::optional<int64_t> seconds;
  };
  const int32_t kind = K(EEventType::CurtainCall);
  // The clock stands at t0 + 10. In the first two cases the row is running and its end gives the
  // reset time; in the third it has not begun, so its start does. A time too large to be a date in
  // seconds must give no value and must not stop the tab from building.
  const Case cases[] = {
      {"an end a day on", {4001, kind, 1, t0, t0 + DAY}, DAY - 10},
      {"an end in milliseconds", {4001, kind, 1, t0, 1798761600000LL}, std::nullopt},
      {"a next start in milliseconds", {4001, kind, 1, 1798761600000LL, 1798761600000LL + 1000}, std::nullopt},
  };
  // Each round starts a new schedule and shop, so the row of one case is the only one that its
  // shop reads.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clockSource.SetUnix(t0 + 10);
    Start({Item(401, EEventType::CurtainCall)}, {c.row});
    game::EventShopTabPresentation presentation;
    ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::CurtainCall, presentation));
    const std::optional<engine::TimeSpan> left = presentation.ResetRemainingTime();
    // Presence is compared first, so the value below is read only when there is one.
    ASSERT_EQ(left.has_value(), c.seconds.has_value());
    if (c.seconds) {
      EXPECT_EQ(left->TotalSeconds(), static_cast<double>(*c.seconds));
    }
  }
}

// Walks through the ways to pay, one item each: gems, an ad, nothing, and two rewards that fail
// before and after payment. All purchases share one wallet, so the balance left by one step is the
// starting point of the next.
TEST_F(EventShopManagerTest, PaymentKindsLimitsAndRefusalsBeforePayment) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::Gem, 50);
  auto unlimited = Item(1101, EEventType::BurgerPyramid);
  unlimited["costAmount"] = 20;
  // Marked both ad and free with a limit of one, to show which of the two applies.
  auto adAndFree = Item(1102, EEventType::BurgerPyramid, 0);
  adAndFree["isAd"] = true;
  adAndFree["isFree"] = true;
  adAndFree["purchaseLimit"] = 1;
  auto negativeCost = Item(1103, EEventType::BurgerPyramid);
  negativeCost["costAmount"] = -5;
  negativeCost["purchaseLimit"] = 2;
  // A reward type of -1 is turned down before the 5 gems are taken. The ArkGem reward below is a
  // real currency, so it gets past that check and fails only when the wallet is asked to grant it.
  auto noReward = Item(1104, EEventType::BurgerPyramid);
  noReward["rewardCurrencyType"] = -1;
  noReward["costAmount"] = 5;
  auto refusedGrant = Item(1106, EEventType::BurgerPyramid);
  refusedGrant["rewardCurrencyType"] = static_cast<int32_t>(ECurrencyType::ArkGem);
  refusedGrant["costAmount"] = 5;
  Start({unlimited, adAndFree, negativeCost, noReward, refusedGrant, Item(401, EEventType::CurtainCall)},
        {{11001, K(EEventType::BurgerPyramid), 3, t0, t0 + DAY}, {4001, K(EEventType::CurtainCall), 3, t0, t0 + DAY}});
  // Drops what the start logged, so the check for error lines at the end covers the purchases
  // alone.
  ClearLogs();

  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1101)));
  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1101)));
  // 50 gems less two purchases at 20 leave 10, which is below the price of a third.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(shop->GetPurchasedCount(ItemOf(EEventType::BurgerPyramid, 1101).get()), 2) << "limit 0: unlimited, counted";
  EXPECT_FALSE(Buy(ItemOf(EEventType::BurgerPyramid, 1101))) << "too few gems";

  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1102)));
  EXPECT_EQ(ads.placements, std::vector<std::string>{"EventShop_BurgerPyramid_1102"}) << "ad and free: the ad pays";
  EXPECT_FALSE(shop->CanPurchase(ItemOf(EEventType::BurgerPyramid, 1102).get()));

  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1103)));
  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1103)));
  EXPECT_FALSE(Buy(ItemOf(EEventType::BurgerPyramid, 1103))) << "a cost below 1 is free up to the limit";

  EXPECT_FALSE(Buy(ItemOf(EEventType::BurgerPyramid, 1104))) << "a reward that cannot be granted";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10) << "refused before payment";
  EXPECT_FALSE(Buy(ItemOf(EEventType::BurgerPyramid, 1106))) << "the wallet refuses the grant (no Ark mode)";
  // The price of 5 is returned after the failed grant, so the balance is 10 again and the purchase
  // count stays 0.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10) << "the payment is given back";
  EXPECT_EQ(shop->GetPurchasedCount(ItemOf(EEventType::BurgerPyramid, 1106).get()), 0);

  // The item is free and unlimited, so the record not being loaded is the one thing left that can
  // refuse it. Neither the wallet nor the record may change.
  records[EEventType::CurtainCall].loaded = false;
  const int32_t goldBefore = wallet->GetCurrency(ECurrencyType::Gold);
  EXPECT_FALSE(Buy(ItemOf(EEventType::CurtainCall, 401))) << "the record is not loaded";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), goldBefore);
  EXPECT_TRUE(records[EEventType::CurtainCall].season.empty());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[EventShopManager]")) << "every refusal is a plain false";
}

// The lucky-roll manager with one stored record per instance, loaded when it turns to serve it.
class TwoRecordRoll final : public game::LuckyRollManager {
 public:
  // Filled on the first load for each kind and shared with the manager by pointer, so a test can
  // read an instance's purchases here even after the manager has turned to the other one.
  std::map<EEventType, std::shared_ptr<game::LuckyRollSaveData>> stored;

 protected:
  engine::Task<> LoadOrCreateSaveDataAsync() override {
    // Indexing creates an empty slot for a kind seen for the first time, which is then given a new
    // record. A later load for the same kind finds the old record with its counts.
    auto& record = stored[ActiveEventType()];
    if (record == nullptr) record = std::make_shared<game::LuckyRollSaveData>();
    _saveData = record;
    _saveDataLoadedFromServer = true;
    co_return;
  }
  // Reports success without writing anything; the stored map already shares the record.
  engine::Task<bool> DoSaveAsync(bool) override { co_return true; }
};

// Both lucky-roll tabs count in the record of the instance the manager serves, whichever that is.
TEST_F(EventShopManagerTest, BothLuckyRollTabsSellOnTheRecordOfTheInstanceServed) {
  clockSource.SetUnix(t0 + 10);
  // Only LuckyRoll2 has a schedule row, yet the items of both kinds can be looked up and bought.
  Start({Item(501, EEventType::LuckyRoll), Item(701, EEventType::LuckyRoll2)},
        {{5001, K(EEventType::LuckyRoll2), 3, t0, t0 + DAY}});
  auto roll = std::make_shared<TwoRecordRoll>();
  Run(roll->InitializeAsync());
  Run(roll->PrepareForSeasonAsync(3, EEventType::LuckyRoll2));
  ASSERT_EQ(roll->ActiveEventType(), EEventType::LuckyRoll2);
  auto first = ItemOf(EEventType::LuckyRoll, 501);
  auto second = ItemOf(EEventType::LuckyRoll2, 701);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  EXPECT_TRUE(Buy(first)) << "the LuckyRoll tab while LuckyRoll2 is served";
  EXPECT_TRUE(Buy(second));
  // One entry for item 501 and one for item 701, although 501 belongs to the other kind's tab.
  EXPECT_EQ(roll->stored[EEventType::LuckyRoll2]->lrShopSeasonPurchases.size(), 2u) << "both in the record served";
  EXPECT_EQ(shop->GetPurchasedCount(first.get()), 1);

  roll->SetEventActive(false);
  Run(roll->PrepareForSeasonAsync(4, EEventType::LuckyRoll));
  ASSERT_EQ(roll->ActiveEventType(), EEventType::LuckyRoll);
  EXPECT_TRUE(Buy(second)) << "the LuckyRoll2 tab while LuckyRoll is served";
  // Item 701 was already bought once in the LuckyRoll2 record. The count is 1 and not 2, which
  // shows that the shop reads the record now served and does not add the two together.
  EXPECT_EQ(shop->GetPurchasedCount(second.get()), 1) << "counted in the LuckyRoll record";
  EXPECT_EQ(roll->stored[EEventType::LuckyRoll]->lrShopSeasonPurchases.size(), 1u);
  roll->Cleanup();
  RunFrames(2);
}

// The lucky capsule's exchange shop counts its purchases in the capsule's own record, which its
// manager hands the shop once it has loaded.
TEST_F(EventShopManagerTest, TheLuckyCapsuleExchangeShopCountsItsPurchasesInTheCapsuleRecord) {
  clockSource.SetUnix(t0 + 10);
  auto& saves = Give<ReadyStore, game::SaveDataManager>();
  auto stored = std::make_shared<game::LuckyCapsuleSaveData>();
  // The same season that the manager is prepared for below. The test keeps this pointer and later
  // reads the purchases through it.
  stored->seasonNumber = 3;
  saves.Put(game::ESaveDataType::LuckyCapsule, stored);
  saves.Ready();
  auto capsule = std::make_shared<game::LuckyCapsuleManager>();
  // The capsule manager has loaded its record and prepared its season before the shop starts.
  Run(capsule->InitializeAsync());
  Run(capsule->PrepareForSeasonAsync(3));
  wallet->SetCurrency(ECurrencyType::LuckyCapsuleReward, 30);
  auto priced = Item(901, EEventType::LuckyCapsule);
  priced["costType"] = static_cast<int32_t>(ECurrencyType::LuckyCapsuleReward);
  priced["costAmount"] = 10;
  priced["purchaseLimit"] = 2;
  Start({priced}, {{9001, K(EEventType::LuckyCapsule), 3, t0, t0 + DAY}});

  const auto item = ItemOf(EEventType::LuckyCapsule, 901);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Buy(item));
  EXPECT_TRUE(Buy(item));
  // After two purchases at 10 the wallet still holds 10 of the 30, enough for a third, so the
  // refusal comes from the limit and not from the price.
  EXPECT_FALSE(Buy(item)) << "the limit of two";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::LuckyCapsuleReward), 10);
  ASSERT_EQ(stored->lcShopSeasonPurchases.size(), 1u);
  // Both purchases are added up in a single entry stamped with season 3, not stored as two
  // entries.
  EXPECT_EQ(stored->lcShopSeasonPurchases[0].count, 2);
  EXPECT_EQ(stored->lcShopSeasonPurchases[0].stamp, 3);
  // A second of game time passes before the test looks for the queued write.
  RunFor(1.0f);
  EXPECT_TRUE(saves.Queued(game::ESaveDataType::LuckyCapsule)) << "the record is written";
  capsule->Cleanup();
}

// The player's choice is read from the prefs as a currency name and checked against the box before
// anything is paid. The three attempts cover no choice, a choice from outside the box, and a valid
// one.
TEST_F(EventShopManagerTest, ASelectionBoxGrantsOnlyAnEntryOfItsOwnBox) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::CurtainCallReward, 100);
  auto box = Item(401, EEventType::CurtainCall);
  box["productType"] = 1;
  box["rewardBoxId"] = 401;
  // This cost type is the curtain-call reward currency, as the balance falling from 100 to 70
  // shows.
  box["costType"] = 1012;
  box["costAmount"] = 30;
  Start({box}, {{4001, K(EEventType::CurtainCall), 3, t0, t0 + DAY}});
  const std::string key = game::EventShopManager::SelectionKey(401);
  auto item = ItemOf(EEventType::CurtainCall, 401);
  ASSERT_NE(item, nullptr);

  EXPECT_FALSE(Buy(item)) << "no choice";
  engine::Prefs::Default().SetString(key, "Gem");
  EXPECT_FALSE(Buy(item)) << "a currency the box does not hold";
  EXPECT_FALSE(engine::Prefs::Default().HasKey(key)) << "the foreign choice is deleted";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::CurtainCallReward), 100) << "nothing paid";

  engine::Prefs::Default().SetString(key, "TurretKit");
  const int32_t kits = wallet->GetCurrency(ECurrencyType::TurretKit);
  EXPECT_TRUE(Buy(item));
  // One kit is granted, not the 100 that the item's own rewardAmount says, so a box item does not
  // use that field for its grant.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), kits + 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::CurtainCallReward), 70);
  EXPECT_EQ(shop->GetPurchasedCount(item.get()), 1);
}

TEST_F(EventShopManagerTest, ArkPricesReadTheWalletForArkCurrencyAndTheArkModeForTheOthers) {
  clockSource.SetUnix(t0 + 10);
  auto& ark = Give<game::ArkManager>();
  ark.UseSaveData(nullptr);  // a fresh Ark record
  Start({}, {});
  // Built by hand and not in the table: CanPurchase judges the item it is given, so one object can
  // be tried with different currencies.
  game::EventShopDataSO arkItem;
  arkItem.eventType = EEventType::Ark;
  arkItem.costAmount = 10;
  arkItem.costType = ECurrencyType::ArkCurrency;
  // The price is 10, so a balance of exactly 10 is enough and 9 is not.
  wallet->SetCurrency(ECurrencyType::ArkCurrency, 10);
  EXPECT_TRUE(shop->CanPurchase(&arkItem));
  wallet->SetCurrency(ECurrencyType::ArkCurrency, 9);
  EXPECT_FALSE(shop->CanPurchase(&arkItem));
  arkItem.costType = ECurrencyType::ArkGem;
  EXPECT_FALSE(shop->CanPurchase(&arkItem)) << "the Ark mode holds no ArkGem yet";
  // The amount goes straight to the Ark mode and not through the wallet, and the shop's answer
  // follows.
  ark.AddCurrency(ECurrencyType::ArkGem, 10);
  EXPECT_TRUE(shop->CanPurchase(&arkItem));
}

// The wallet the shop buys with is the one it found when it started.
TEST_F(EventShopManagerTest, TheShopBuysWithTheWalletItFoundAtItsStart) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::Gem, 10);
  auto paid = Item(1101, EEventType::BurgerPyramid);
  paid["costType"] = static_cast<int32_t>(ECurrencyType::Gem);
  paid["costAmount"] = 4;
  Start({paid}, {{11001, K(EEventType::BurgerPyramid), 3, t0, t0 + DAY}});
  // Takes the wallet out of the locator after the shop has started. The purchase still costs 4 and
  // leaves 6, so the shop does not look the wallet up again when it buys.
  locator.Remove<game::CurrencyManager>();
  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1101)));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 6);
  // Put back so that whatever runs after the test body finds the wallet in the locator again.
  locator.Put<game::CurrencyManager>(wallet.get());
}

// A currency reward other than a skin box is granted and listed as the item names it: an Ark
// currency reaches the Ark mode and is still listed, as the purchase's analytics show.
TEST_F(EventShopManagerTest, ACurrencyRewardIsListedAsTheItemNamesIt) {
  clockSource.SetUnix(t0 + 10);
  auto& ark = Give<game::ArkManager>();
  ark.UseSaveData(nullptr);
  auto item = Item(301, EEventType::Ark);
  item["rewardCurrencyType"] = static_cast<int32_t>(ECurrencyType::ArkGem);
  item["rewardAmount"] = 5;
  // No schedule row is given: the Ark item can be found and bought without one.
  Start({item}, {});
  auto& recorder = game::AnalyticsServices::Recorder();
  // The recorder is reached through a static accessor and may hold events from before, so it is
  // emptied here and again at the end.
  recorder.Clear();
  ASSERT_TRUE(Buy(ItemOf(EEventType::Ark, 301)));
  EXPECT_EQ(ark.GetCurrency(ECurrencyType::ArkGem), 5);
  ASSERT_FALSE(recorder.analyticsEvents.empty());
  // The purchase's event is taken as the latest one recorded. Its parameters are name and value
  // pairs, so the reward list is searched for by name and not by position.
  const auto& parameters = recorder.analyticsEvents.back().parameters;
  const auto listed = std::find_if(parameters.begin(), parameters.end(),
                                   [](const auto& parameter) { return parameter.first == "actual_rewards"; });
  ASSERT_NE(listed, parameters.end()) << "the granted rewards are listed";
  EXPECT_EQ(listed->second, "ArkGem:5");
  recorder.Clear();
}

// A currency row whose name has an empty text: the skin-pass tab says nothing, as the standard
// tabs do, while the Ark tab falls back to the row's name.
TEST_F(EventShopManagerTest, TheSkinPassTabDescribesItsCurrencyByTheLocalisedTextAlone) {
  support::ScopedLocale locale("en");
  ASSERT_TRUE(locale.Selected());
  auto* table = engine::LocalizationService::Default().GetOrCreateTable(game::LocalizationManager::DEFAULT_TABLE, "en");
  ASSERT_NE(table, nullptr);
  // The key exists with an empty text, which is not the same as a key that the table lacks. Both
  // currency rows below use it, so any difference between the two descriptions comes from the
  // tabs.
  table->AddEntry("currency_name_untranslated_for_test", "");
  std::vector<std::shared_ptr<const game::CurrencyDataSO>> rows;
  for (ECurrencyType type : {ECurrencyType::SkinPassCurrency, ECurrencyType::ArkCurrency}) {
    auto row = std::make_shared<game::CurrencyDataSO>();
    row->currencyType = type;
    row->currencyName = "currency_name_untranslated_for_test";
    rows.push_back(row);
  }
  wallet->SetCurrencyData(rows);
  Start({}, {});
  game::EventShopTabPresentation skinPass, ark;
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::SkinPass, skinPass));
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::Ark, ark));
  EXPECT_EQ(skinPass.ExclusiveCurrencyDescription(), "");
  EXPECT_EQ(ark.ExclusiveCurrencyDescription(), "currency_name_untranslated_for_test");
}

// Seeds the records with old stamps, buys, and then runs the daily reset for two kinds that treat
// it differently. The clock stays at noon on 10 March throughout.
TEST_F(EventShopManagerTest, ContextsCountByDayAndSeasonAndResetOncePerDay) {
  clockSource.now = Utc(2026, 3, 10, 12);
  const int64_t start = UnixOf(2026, 3, 1);
  // Season 3 of the burger pyramid ends one second before season 4 starts, which lets the last
  // check tell the two moments apart.
  Start({Item(1101, EEventType::BurgerPyramid, 0), Item(1102, EEventType::BurgerPyramid, 1),
         Item(401, EEventType::CurtainCall, 0)},
        {{11001, K(EEventType::BurgerPyramid), 3, start, UnixOf(2026, 3, 20) - 1},
         {11002, K(EEventType::BurgerPyramid), 4, UnixOf(2026, 3, 20), UnixOf(2026, 3, 30)},
         {4001, K(EEventType::CurtainCall), 3, start, UnixOf(2026, 3, 15)}});
  FakeShopRecord& bp = records[EEventType::BurgerPyramid];
  const int64_t today = game::DayStamp::Of(Utc(2026, 3, 10));
  const int64_t yesterday = game::DayStamp::Of(Utc(2026, 3, 9));
  // Bought once yesterday, and below it four times in season 2. Today is another day and the
  // season is 3, so both read as 0.
  bp.daily = {{1101, 1, yesterday}};
  bp.season = {{1102, 4, 2}};
  auto daily = ItemOf(EEventType::BurgerPyramid, 1101);
  auto weekly = ItemOf(EEventType::BurgerPyramid, 1102);
  EXPECT_EQ(shop->GetPurchasedCount(daily.get()), 0) << "yesterday's entry";
  EXPECT_EQ(shop->GetPurchasedCount(weekly.get()), 0) << "an older season stamp";
  ASSERT_TRUE(Buy(daily));
  ASSERT_TRUE(Buy(weekly));
  // The entry now carries today's stamp, and the count of 1 checked below shows that yesterday's
  // purchase was not carried over.
  EXPECT_EQ(bp.daily[0].stamp, today);
  EXPECT_EQ(bp.season[0].stamp, 3);

  // The record's last reset is still 0 here, yet the entry stamped today survives. The
  // curtain-call reset below is different: it empties the daily list, even of an item bought
  // today, when the last reset was on an earlier day.
  shop->OnDailyReset();
  shop->OnDailyReset();
  EXPECT_EQ(shop->GetPurchasedCount(daily.get()), 1) << "two resets in one day keep today's count";

  FakeShopRecord& cc = records[EEventType::CurtainCall];
  auto ccDaily = ItemOf(EEventType::CurtainCall, 401);
  cc.lastReset = yesterday;
  ASSERT_TRUE(Buy(ccDaily));
  shop->OnDailyReset();
  EXPECT_TRUE(cc.daily.empty()) << "the first curtain-call reset of the day";
  EXPECT_TRUE(game::DayStamp::IsSameDay(cc.lastReset, today));
  ASSERT_TRUE(Buy(ccDaily));
  // ToBinary stores the kind of the date along with its ticks, so two values for the same day can
  // differ as numbers. The reset must compare days, or it would clear today's purchase a second
  // time.
  cc.lastReset = engine::DateTime(2026, 3, 10, 0, 0, 0).ToBinary();  // the same day without the UTC bits
  shop->OnDailyReset();
  EXPECT_EQ(shop->GetPurchasedCount(ccDaily.get()), 1) << "a reset date of today, whatever its kind bits";

  game::EventShopTabPresentation presentation;
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::BurgerPyramid, presentation));
  ASSERT_TRUE(presentation.ResetRemainingTime().has_value());
  // From noon on 10 March to midnight on 20 March is 9 days and 12 hours; counting to the end of
  // season 3 would give one second less.
  EXPECT_EQ(presentation.ResetRemainingTime()->Ticks(),
            (Utc(2026, 3, 20) - Utc(2026, 3, 10, 12)).Ticks()) << "to the next season's start";
}

// Mend: the Ark's daily counts carried no day and never reset; they now count under today's stamp,
// and an entry saved without a stamp reads as an earlier day.
TEST_F(EventShopManagerTest, ArkDailyCountsTurnWithTheDay) {
  clockSource.now = Utc(2026, 3, 10, 12);
  auto& ark = Give<game::ArkManager>();
  ark.UseSaveData(nullptr);
  Start({}, {});
  game::IEventShopContext* context = shop->GetContext(EEventType::Ark);
  ASSERT_NE(context, nullptr);
  // These items go directly to the context and never through the table, so they need just the
  // kind, the id and the cycle.
  game::EventShopDataSO daily;
  daily.eventType = EEventType::Ark;
  daily.itemID = 2501;
  daily.shopCycleType = game::EShopCycleType::Daily;
  game::EventShopDataSO season;
  season.eventType = EEventType::Ark;
  season.itemID = 2502;
  season.shopCycleType = game::EShopCycleType::Seasonal;
  // Item 2501 with a count of 2 and a stamp of 0.
  ark.MutableSaveData()->arkEventShopDailyPurchases = {{2501, 2, 0}};
  EXPECT_EQ(context->GetPurchasedCount(&daily), 0) << "an unstamped entry is an earlier day's";
  context->IncrementPurchasedCount(&daily);
  context->IncrementPurchasedCount(&daily);
  context->IncrementPurchasedCount(&season);
  // Two increments give 2 and not 4, so the old unstamped count was dropped when the first one was
  // stamped.
  EXPECT_EQ(context->GetPurchasedCount(&daily), 2);
  EXPECT_EQ(ark.SaveData()->arkEventShopDailyPurchases.front().stamp, game::DayStamp::Of(Utc(2026, 3, 10)));
  // One second past midnight is enough to turn the daily count to 0, with no reset call in
  // between.
  clockSource.now = Utc(2026, 3, 11, 0, 0, 1);
  EXPECT_EQ(context->GetPurchasedCount(&daily), 0) << "a new day";
  EXPECT_EQ(context->GetPurchasedCount(&season), 1) << "season counts stay until the Ark season resets";
}

// ---------------------------------------------------------------- the screens

// The tabbed panel and the popup over the real manager, laid out by the shipped templates.
class EventShopScreensTest : public EventShopManagerTest {
 protected:
  void SetUp() override {
    EventShopManagerTest::SetUp();
    // The popup is instantiated from its screen path, so the templates have to be registered
    // before Popup is called.
    game::EventShopTemplates::RegisterAll();
    clockSource.SetUnix(t0 + 10);
    wallet->SetCurrency(ECurrencyType::WasteLandCurrency_GoldFruit, 3);
  }
  void TearDown() override {
    // The screens go first and at once, while the shop, schedule and wallet they work with are
    // still in place.
    for (engine::GameObject* go : roots) engine::Object::DestroyImmediate(go);
    EventShopManagerTest::TearDown();
  }
  // Burger-pyramid rows out of order, one id twice and one order shared; a curtain-call and a
  // wasteland item. The burger pyramid's season is listed first, so it runs first.
  void StartShops() {
    // Gets the same order as 1101, so the id has to decide between them: 1101 comes before 1150.
    auto shared = Item(1150, EEventType::BurgerPyramid);
    shared["order"] = 1;
    // Of the two rows with id 1101 this one is listed first and has the limit of 2, which the
    // purchase test later reads in the panel's row.
    auto limited = Item(1101, EEventType::BurgerPyramid);
    limited["purchaseLimit"] = 2;
    Start({Item(1103, EEventType::BurgerPyramid), limited, Item(1101, EEventType::BurgerPyramid), shared,
           Item(1102, EEventType::BurgerPyramid), Item(401, EEventType::CurtainCall), Item(101, EEventType::WastelandRevival)},
          {{11001, K(EEventType::BurgerPyramid), 3, t0, t0 + DAY}, {4001, K(EEventType::CurtainCall), 3, t0, t0 + DAY}});
  }
  game::EventShopPanel& Panel() {
    engine::GameObject* host = engine::GameObject::Create("EventShopPanel");
    roots.push_back(host);
    host->AddComponent<engine::RectTransform>();
    // The host is inactive while the template builds the panel, so that enabling it afterwards
    // starts a panel that is already complete.
    host->SetActive(false);
    game::EventShopPanel* panel = game::EventShopTemplates::BuildPanel(*host);
    host->SetActive(true);
    return *panel;
  }
  // Creates the popup without opening it. Tests call opened and closed themselves, and the list
  // passed to opened decides which event is shown.
  game::EventShopPopup& Popup() {
    engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::EventShopPopup>());
    roots.push_back(go);
    auto* popup = go->GetComponent<game::EventShopPopup>();
    popup->EnsureCreated();
    return *popup;
  }
  // Turns elements into object names for comparing. A dead reference becomes a dash, so a
  // destroyed row shows up as a mismatch and does not crash the test.
  template <class Ui>
  static std::vector<std::string> Names(const std::vector<engine::Ref<Ui>>& elements) {
    std::vector<std::string> names;
    for (const auto& element : elements) names.push_back(element ? element->gameObject()->name() : "-");
    return names;
  }
  // Counts 60 frames as one second of game time. The scripted clock is separate and has to be set
  // by the test.
  void Seconds(int32_t s) { RunFrames(s * 60); }

  std::vector<engine::GameObject*> roots;
};

TEST_F(EventShopScreensTest, PanelTabsTheRunningSeasonFirstAndRowsByOrderThenIdOnce) {
  StartShops();
  wallet->SetCurrency(ECurrencyType::BurgerPyramidReward, 7);
  game::EventShopPanel& panel = Panel();
  // The burger pyramid's season is listed first in the schedule, yet curtain call keeps the first
  // tab; the schedule decides which tab is selected, not how the tabs are arranged.
  EXPECT_EQ(Names(panel.Tabs()), (std::vector<std::string>{"EventShopTab_CurtainCall", "EventShopTab_BurgerPyramid",
                                                          "EventShopTab_WastelandRevival"}));
  EXPECT_EQ(panel.CurrentTab(), EEventType::BurgerPyramid) << "the first active schedule among the tabs";
  // The orders are 1, 1, 2 and 3. Rows 1101 and 1150 share order 1 and are sorted by id, and the
  // second 1101 is left out.
  EXPECT_EQ(Names(panel.Items()), (std::vector<std::string>{"EventShopItemUI_1101", "EventShopItemUI_1150",
                                                           "EventShopItemUI_1102", "EventShopItemUI_1103"}));
  EXPECT_EQ(panel._currencyAmountText->text(), "7");
  const std::string firstReset = panel._resetDescriptionText->text();
  EXPECT_FALSE(firstReset.empty()) << "a countdown to the season's end";
  EXPECT_TRUE(panel.IsCountdownRunning());

  // Moves the clock an hour on from t0 + 10. The text changes only when the panel's own countdown
  // ticks, so a second of frames has to run as well.
  clockSource.SetUnix(t0 + 3610);
  Seconds(1);
  EXPECT_NE(panel._resetDescriptionText->text(), firstReset) << "counted down once a second of game time";

  ASSERT_TRUE(panel.Tabs()[0]->_button->Click());
  EXPECT_EQ(panel.CurrentTab(), EEventType::CurtainCall);
  EXPECT_EQ(Names(panel.Items()), std::vector<std::string>{"EventShopItemUI_401"});

  // Disabling stops the countdown, and enabling again must keep the chosen tab and not return to
  // the one the schedule would pick.
  panel.gameObject()->SetActive(false);
  EXPECT_FALSE(panel.IsCountdownRunning());
  panel.gameObject()->SetActive(true);
  EXPECT_EQ(panel.CurrentTab(), EEventType::CurtainCall) << "the selected tab survives a disabling";
}

TEST_F(EventShopScreensTest, APurchaseInsideTheBuyHandlerRebuildsTheRowsOnce) {
  StartShops();
  game::EventShopPanel& panel = Panel();
  ASSERT_FALSE(panel.Items().empty());
  game::EventShopItemUI* row = panel.Items()[0].Get();
  ASSERT_EQ(row->Data()->itemID, 1101);
  // The click buys the item and refreshes the panel from within the row's own handler. The row
  // pointer is not used after this, because the refresh may have replaced the row.
  ASSERT_TRUE(row->_buyButton->Click());
  RunFrames(2);
  EXPECT_EQ(Names(panel.Items()), (std::vector<std::string>{"EventShopItemUI_1101", "EventShopItemUI_1150",
                                                           "EventShopItemUI_1102", "EventShopItemUI_1103"}));
  // Counts the real children and not the panel's list, since a row dropped from the list could
  // still be standing under the content root.
  EXPECT_EQ(panel._contentRoot->childCount(), 4) << "no row left over from the nested refresh";
  const std::string label = game::LocalizationManager::GetLocalizedText("shop_limited_purchase");
  // One of two bought: the limit belongs to the first of the two 1101 rows, so that is the one the
  // panel kept.
  EXPECT_EQ(panel.Items()[0]->_limitText->text(), label + ": 1/2");
}

// Without a running season there is nothing for the schedule to choose, so the selection falls to
// the first tab in the list.
TEST_F(EventShopScreensTest, PanelWithoutAScheduleTakesTheFirstOpenTab) {
  Start({Item(101, EEventType::WastelandRevival)}, {});
  game::EventShopPanel& panel = Panel();
  EXPECT_EQ(panel.CurrentTab(), EEventType::WastelandRevival);
  EXPECT_EQ(Names(panel.Items()), std::vector<std::string>{"EventShopItemUI_101"});
}

TEST_F(EventShopScreensTest, PanelWithoutAnOpenShopShowsNoTabAndNoRow) {
  Start({}, {});
  game::EventShopPanel& panel = Panel();
  EXPECT_TRUE(panel.Tabs().empty());
  EXPECT_TRUE(panel.Items().empty());
  // With no items the content root must be empty too, so no sample row from the template stays
  // behind.
  EXPECT_EQ(panel._contentRoot->childCount(), 0);
  EXPECT_FALSE(panel.CurrentTab().has_value());
  EXPECT_FALSE(panel.IsCountdownRunning());
}

TEST_F(EventShopScreensTest, PopupResolvesItsEventListsEveryItemAndSetsTheBar) {
  StartShops();
  game::EventShopPopup& popup = Popup();
  // Opened without arguments, the popup asks the schedule for its event.
  popup.opened({});
  EXPECT_EQ(popup.CurrentEventType(), EEventType::BurgerPyramid) << "the first active schedule";
  // The popup sorts like the panel but keeps both 1101 rows, so it shows five rows where the panel
  // shows four.
  EXPECT_EQ(Names(popup.Items()), (std::vector<std::string>{"EventShopItemUI_1101", "EventShopItemUI_1101",
                                                           "EventShopItemUI_1150", "EventShopItemUI_1102",
                                                           "EventShopItemUI_1103"}))
      << "equal ids are not merged";
  EXPECT_EQ(popup._topCurrencyBox->GetActiveTypes(), std::vector<ECurrencyType>{ECurrencyType::BurgerPyramidReward});
  popup.closed({});
  EXPECT_TRUE(popup.Items().empty());

  // The first argument is not an event kind and must be passed over, so that the kind after it is
  // used. Without a shop context there are no rows, but the title and the currency bar are still
  // set.
  popup.opened({std::string("not a kind"), EEventType::PunchKing});
  EXPECT_EQ(popup._titleText->text(), "PunchKing") << "no shop context: the event's enum name";
  EXPECT_TRUE(popup.Items().empty());
  EXPECT_EQ(popup._topCurrencyBox->GetActiveTypes(), std::vector<ECurrencyType>{ECurrencyType::PunchKingCurrency});
  popup.closed({});

  // With the schedule out of the locator, a popup opened without arguments has to use its fixed
  // fallback event. A second popup is built for this, so nothing is carried over from the first.
  locator.Remove<game::EventScheduleManager>();
  game::EventShopPopup& fresh = Popup();
  fresh.opened({});
  EXPECT_EQ(fresh.CurrentEventType(), EEventType::WastelandRevival) << "no schedule: the fallback event";
  EXPECT_EQ(Names(fresh.Items()), std::vector<std::string>{"EventShopItemUI_101"});
  EXPECT_EQ(fresh._topCurrencyBox->GetActiveTypes(),
            (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::WasteLandCurrency_Water,
                                        ECurrencyType::WasteLandCurrency_GoldFruit}));
}

// The popup's close button stands in its panel's corner, not above it; a row without a purchase
// limit says it has none for the day or the season, in each language, not the bare cycle name.
TEST_F(EventShopScreensTest, PopupClosesFromInsideItsPanelAndAnUnlimitedRowSaysItHasNoLimit) {
  // One item per cycle, 0 and 3, both with a purchase limit of 0, so each row has to show its own
  // unlimited text.
  Start({Item(1101, EEventType::BurgerPyramid, 0), Item(1102, EEventType::BurgerPyramid, 3)},
        {{11001, K(EEventType::BurgerPyramid), 3, t0, t0 + DAY}});
  game::EventShopPopup& popup = Popup();
  EXPECT_TRUE(support::Encloses(support::BoxOf(*popup.gameObject(), "Body"),
                                support::BoxOf(*popup._closeButton->gameObject())));
  for (const auto& [code, word] : {std::pair<const char*, const char*>{"en", "limit"}, {"ko", "무제한"}}) {
    support::ScopedLocale locale(code);
    ASSERT_TRUE(locale.Selected()) << code;
    // Opened again for each language, because the rows are built on opening and take their text
    // from the locale then selected.
    popup.opened({});
    ASSERT_EQ(popup.Items().size(), 2u);
    for (const auto& row : popup.Items()) {
      std::string text = row->_limitText->text();
      // The expected English word is in lower case, so the label is lowered before the search.
      // Taking each byte as unsigned char matters for the Korean text, whose bytes would be
      // negative as plain char and are not valid input for tolower.
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      EXPECT_NE(text.find(word), std::string::npos) << code << ": " << row->_limitText->text();
    }
    popup.closed({});
  }
}

// Checks the sort order on its own: the order decides, and the id counts only when the orders are
// equal.
TEST(EventShopItemDescriptor, ComparesByOrderThenItemId) {
  using Descriptor = game::EventShopPopup::EventShopItemDescriptor;
  auto item = [](int32_t order, int32_t id) {
    auto data = std::make_shared<game::EventShopDataSO>();
    data->order = order;
    data->itemID = id;
    return Descriptor(data, 0, 0);
  };
  // In the first pair order 1 wins although its id 900 is larger than 100. Each unequal pair is
  // also tried the other way round, and an item equal in both values compares as 0.
  const struct {
    Descriptor a, b;
    int32_t sign;
  } cases[] = {{item(1, 900), item(2, 100), -1}, {item(2, 100), item(1, 900), 1}, {item(1, 100), item(1, 200), -1},
               {item(1, 200), item(1, 100), 1}, {item(3, 7), item(3, 7), 0}};
  for (const auto& c : cases) {
    const int32_t result = Descriptor::Compare(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the test depends on the sign and not on the size of
    // what Compare returns.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.Data->order << "/" << c.a.Data->itemID;
  }
}

}  // namespace
}  // namespace test_events
