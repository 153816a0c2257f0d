#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Json.h"
#include "game/events/EventsFixture.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopManager.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/ads/IRewardedAdManager.h"

namespace test_events {
namespace {

using game::ECurrencyType;
using game::EEventType;


// An event record's shop fields as the kind's manager would hand them out.
struct FakeShopRecord {
  std::vector<game::ShopPurchaseEntry> daily, season;
  bool tabNew = false;
  int64_t lastReset = 0;
  int32_t seasonNumber = 0;
  bool loaded = true;
  int32_t currentSeason = 3;
  int32_t saves = 0;
};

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

nlohmann::ordered_json Item(int32_t id, EEventType kind, int32_t cycle = 3) {
  return {{"itemID", id}, {"order", id % 100}, {"eventType", K(kind)}, {"itemName", "item"}, {"productType", 0},
          {"rewardCurrencyType", 0}, {"rewardAmount", 100}, {"rewardBoxId", 0}, {"costType", 1}, {"costAmount", 0},
          {"purchaseLimit", 0}, {"shopCycleType", cycle}, {"isActive", true}, {"isFree", false}, {"isAd", false}};
}

class EventShopManagerTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    GivePlayer(5, {2001});
    tableStore = &Give<TableStore, game::BalanceDataManager>();
    pellum::MainInstaller::Bind<game::IRewardedAdManager>(&ads);
    for (EEventType kind : {EEventType::CurtainCall, EEventType::BurgerPyramid, EEventType::WastelandRevival}) BindRecord(kind);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<game::IRewardedAdManager>();
    engine::Prefs::Default().DeleteKey(game::EventShopManager::SelectionKey(401));
    EventsTest::TearDown();
  }
  void BindRecord(EEventType kind) {
    FakeShopRecord& record = records[kind];
    game::EventKindBinding binding;
    binding.shopRecord = [&record] {
      return game::EventShopRecordView{&record.daily, &record.season, &record.tabNew, &record.lastReset,
                                       &record.seasonNumber, record.loaded};
    };
    binding.currentSeasonNumber = [&record] { return record.currentSeason; };
    binding.requestSave = [&record] { ++record.saves; };
    game::EventKindTable::Bind(kind, binding);
  }
  game::EventShopManager& Start(const std::vector<nlohmann::ordered_json>& items, const std::vector<RowSpec>& rows) {
    nlohmann::ordered_json datas = nlohmann::ordered_json::array();
    for (const auto& item : items) datas.push_back(item);
    tableStore->tables["EventShopData"] = nlohmann::ordered_json{{"datas", datas}}.dump();
    schedule = &StartSchedule(rows);
    auto* shopObject = engine::GameObject::Create("EventShopManager");
    shop = shopObject->AddComponent<game::EventShopManager>();
    locator.Put<game::EventShopManager>(shop);
    shop->InitializeAsync().Forget();
    RunFrame();
    return *shop;
  }
  std::shared_ptr<game::EventShopDataSO> ItemOf(EEventType kind, int32_t id) {
    for (const auto& item : shop->GetItemsForTab(kind))
      if (item->itemID == id) return item;
    return nullptr;
  }
  bool Buy(const std::shared_ptr<game::EventShopDataSO>& item) {
    engine::Task<bool> purchase = shop->PurchaseAsync(item);
    RunFrame();
    return purchase.IsCompleted() && purchase.GetResult();
  }

  game::EventScheduleManager* schedule = nullptr;
  game::EventShopManager* shop = nullptr;
  RecordingAds ads;
  std::map<EEventType, FakeShopRecord> records;
  const int64_t t0 = UnixOf(2026, 3, 1);
};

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
  EXPECT_FALSE(shop->TryGetTabPresentation(EEventType::PunchKing, presentation));
  EXPECT_FALSE(presentation.HasExclusiveCurrency());
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::CurtainCall, presentation));
  EXPECT_EQ(presentation.ExclusiveCurrencyType(), ECurrencyType::CurtainCallReward);
}

TEST_F(EventShopManagerTest, PaymentKindsLimitsAndRefusalsBeforePayment) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::Gem, 50);
  auto unlimited = Item(1101, EEventType::BurgerPyramid);
  unlimited["costAmount"] = 20;
  auto adAndFree = Item(1102, EEventType::BurgerPyramid, 0);
  adAndFree["isAd"] = true;
  adAndFree["isFree"] = true;
  adAndFree["purchaseLimit"] = 1;
  auto negativeCost = Item(1103, EEventType::BurgerPyramid);
  negativeCost["costAmount"] = -5;
  negativeCost["purchaseLimit"] = 2;
  auto noReward = Item(1104, EEventType::BurgerPyramid);
  noReward["rewardCurrencyType"] = -1;
  noReward["costAmount"] = 5;
  auto refusedGrant = Item(1106, EEventType::BurgerPyramid);
  refusedGrant["rewardCurrencyType"] = static_cast<int32_t>(ECurrencyType::ArkGem);
  refusedGrant["costAmount"] = 5;
  Start({unlimited, adAndFree, negativeCost, noReward, refusedGrant, Item(401, EEventType::CurtainCall)},
        {{11001, K(EEventType::BurgerPyramid), 3, t0, t0 + DAY}, {4001, K(EEventType::CurtainCall), 3, t0, t0 + DAY}});

  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1101)));
  EXPECT_TRUE(Buy(ItemOf(EEventType::BurgerPyramid, 1101)));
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
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10) << "the payment is given back";
  EXPECT_EQ(shop->GetPurchasedCount(ItemOf(EEventType::BurgerPyramid, 1106).get()), 0);

  records[EEventType::CurtainCall].loaded = false;
  const int32_t goldBefore = wallet->GetCurrency(ECurrencyType::Gold);
  EXPECT_FALSE(Buy(ItemOf(EEventType::CurtainCall, 401))) << "the record is not loaded";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), goldBefore);
  EXPECT_TRUE(records[EEventType::CurtainCall].season.empty());
}

TEST_F(EventShopManagerTest, ASelectionBoxGrantsOnlyAnEntryOfItsOwnBox) {
  clockSource.SetUnix(t0 + 10);
  wallet->SetCurrency(ECurrencyType::CurtainCallReward, 100);
  auto box = Item(401, EEventType::CurtainCall);
  box["productType"] = 1;
  box["rewardBoxId"] = 401;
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
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), kits + 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::CurtainCallReward), 70);
  EXPECT_EQ(shop->GetPurchasedCount(item.get()), 1);
}

TEST_F(EventShopManagerTest, ArkPricesReadTheWalletForArkCurrencyAndTheArkModeForTheOthers) {
  clockSource.SetUnix(t0 + 10);
  auto& ark = Give<game::ArkManager>();
  ark.UseSaveData(nullptr);  // a fresh Ark record
  Start({}, {});
  game::EventShopDataSO arkItem;
  arkItem.eventType = EEventType::Ark;
  arkItem.costAmount = 10;
  arkItem.costType = ECurrencyType::ArkCurrency;
  wallet->SetCurrency(ECurrencyType::ArkCurrency, 10);
  EXPECT_TRUE(shop->CanPurchase(&arkItem));
  wallet->SetCurrency(ECurrencyType::ArkCurrency, 9);
  EXPECT_FALSE(shop->CanPurchase(&arkItem));
  arkItem.costType = ECurrencyType::ArkGem;
  EXPECT_FALSE(shop->CanPurchase(&arkItem)) << "the Ark mode holds no ArkGem yet";
  ark.AddCurrency(ECurrencyType::ArkGem, 10);
  EXPECT_TRUE(shop->CanPurchase(&arkItem));
}

TEST_F(EventShopManagerTest, ContextsCountByDayAndSeasonAndResetOncePerDay) {
  clockSource.now = Utc(2026, 3, 10, 12);
  const int64_t start = UnixOf(2026, 3, 1);
  Start({Item(1101, EEventType::BurgerPyramid, 0), Item(1102, EEventType::BurgerPyramid, 1),
         Item(401, EEventType::CurtainCall, 0)},
        {{11001, K(EEventType::BurgerPyramid), 3, start, UnixOf(2026, 3, 20) - 1},
         {11002, K(EEventType::BurgerPyramid), 4, UnixOf(2026, 3, 20), UnixOf(2026, 3, 30)},
         {4001, K(EEventType::CurtainCall), 3, start, UnixOf(2026, 3, 15)}});
  FakeShopRecord& bp = records[EEventType::BurgerPyramid];
  const int64_t today = game::DayStamp::Of(Utc(2026, 3, 10));
  const int64_t yesterday = game::DayStamp::Of(Utc(2026, 3, 9));
  bp.daily = {{1101, 1, yesterday}};
  bp.season = {{1102, 4, 2}};
  auto daily = ItemOf(EEventType::BurgerPyramid, 1101);
  auto weekly = ItemOf(EEventType::BurgerPyramid, 1102);
  EXPECT_EQ(shop->GetPurchasedCount(daily.get()), 0) << "yesterday's entry";
  EXPECT_EQ(shop->GetPurchasedCount(weekly.get()), 0) << "an older season stamp";
  ASSERT_TRUE(Buy(daily));
  ASSERT_TRUE(Buy(weekly));
  EXPECT_EQ(bp.daily[0].stamp, today);
  EXPECT_EQ(bp.season[0].stamp, 3);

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
  cc.lastReset = engine::DateTime(2026, 3, 10, 0, 0, 0).ToBinary();  // the same day without the UTC bits
  shop->OnDailyReset();
  EXPECT_EQ(shop->GetPurchasedCount(ccDaily.get()), 1) << "a reset date of today, whatever its kind bits";

  game::EventShopTabPresentation presentation;
  ASSERT_TRUE(shop->TryGetTabPresentation(EEventType::BurgerPyramid, presentation));
  ASSERT_TRUE(presentation.ResetRemainingTime().has_value());
  EXPECT_EQ(presentation.ResetRemainingTime()->Ticks(),
            (Utc(2026, 3, 20) - Utc(2026, 3, 10, 12)).Ticks()) << "to the next season's start";
}

}  // namespace
}  // namespace test_events
