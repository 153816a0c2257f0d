// The shop badges over the shipped shop tables for a new account: the gold shop's free row, the
// time-limited shop's free daily row, the daily shop's free and ad rows, and "Lobby.Shop" as the
// gold and time-limited shops (and the event shops) decide it; each free row claimed once. Then
// the rules' edge cases over small written rows.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using game::ECurrencyType;
using game::EPurchaseType;
using game::EShopCycleType;
using RecordingLimitedShop = test_shops::RecordingShop<game::TimeLimitedShopManager, game::TimeLimitedShopSaveDataType>;

class ShopBadgesTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&shipped);
    locator.Put<game::ResourceManager>(resources);
    dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
    locator.Put<game::RedDotManager>(dots);
    engine::Task<> init = dots->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
    // The ids the shop screens' badges register.
    for (const char* id : {"Lobby.Shop.General.Gold.Item_1", "Lobby.Shop.TimeLimited.Daily", "Lobby.Shop.TimeLimited.Weekly",
                           "Lobby.Shop.TimeLimited.Monthly", "Lobby.Shop.Daily.Item_1", "Lobby.Shop.Daily.Item_2",
                           "Lobby.Shop.Daily.Item_3"})
      dots->CreateNodeHierarchy(id);
  }
  void TearDown() override {
    for (game::IBaseManager* shop : started) shop->Cleanup();
    dots->Cleanup();
    locator.Remove<game::GoldShopManager>();
    locator.Remove<game::TimeLimitedShopManager>();
    locator.Remove<game::DailyShopManager>();
    locator.Remove<game::RedDotManager>();
    locator.Remove<game::ResourceManager>();
    engine::Object::DestroyImmediate(dots->gameObject());
    engine::Object::DestroyImmediate(resources->gameObject());
    gold.reset();
    limited.reset();
    daily.reset();
    ShopTest::TearDown();
  }

  template <class T, class As>
  std::shared_ptr<T> Open(bool start = true) {
    auto shop = std::make_shared<T>();
    locator.Put<As>(shop.get());
    if (start) {
      engine::Task<> init = shop->InitializeAsync();
      EXPECT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
      started.push_back(shop.get());
    }
    return shop;
  }
  // The three shops over the shipped tables, with no saved purchases.
  void OpenShippedShops() {
    gold = Open<test_shops::RecordingGoldShop, game::GoldShopManager>();
    limited = Open<RecordingLimitedShop, game::TimeLimitedShopManager>();
    daily = Open<test_shops::RecordingDailyShop, game::DailyShopManager>();
  }
  bool On(const std::string& id) const { return dots->IsRedDotActive(id); }

  engine::AssetDatabase shipped{VORDAN_ASSETS_DIR};
  game::ResourceManager* resources = nullptr;
  game::RedDotManager* dots = nullptr;
  std::shared_ptr<test_shops::RecordingGoldShop> gold;
  std::shared_ptr<RecordingLimitedShop> limited;
  std::shared_ptr<test_shops::RecordingDailyShop> daily;
  std::vector<game::IBaseManager*> started;
};

TEST_F(ShopBadgesTest, ShippedShopsLightTheirFreeRowsUntilEachIsClaimed) {
  OpenShippedShops();
  dots->CheckShopFreeItemAvailability();
  dots->CheckDailyShopFreeItemAvailability();
  EXPECT_TRUE(On("Lobby.Shop.General.Gold.Item_1"));
  EXPECT_TRUE(On("Lobby.Shop.General.Gold"));
  EXPECT_TRUE(On("Lobby.Shop.General"));
  EXPECT_TRUE(On("Lobby.Shop.TimeLimited.Daily"));
  EXPECT_FALSE(On("Lobby.Shop.TimeLimited.Weekly"));
  EXPECT_TRUE(On("Lobby.Shop.TimeLimited"));
  EXPECT_TRUE(On("Lobby.Shop.Daily.Item_1"));
  ASSERT_TRUE(daily->CanPurchaseItem(2));
  EXPECT_FALSE(On("Lobby.Shop.Daily.Item_2")) << "an ad row is no free row";
  EXPECT_FALSE(On("Lobby.Shop.Daily.Item_3"));
  EXPECT_TRUE(On("Lobby.Shop.Daily"));
  EXPECT_TRUE(On("Lobby.Shop"));

  // The gold claim announces itself; the shop root still has the time-limited row.
  ASSERT_TRUE(Await(gold->PurchaseItemAsync(1, EPurchaseType::Free)));
  EXPECT_FALSE(On("Lobby.Shop.General.Gold.Item_1"));
  EXPECT_FALSE(On("Lobby.Shop.General.Gold"));
  EXPECT_FALSE(On("Lobby.Shop.General"));
  EXPECT_TRUE(On("Lobby.Shop"));

  // The time-limited shop updates its badges after the claim: only the daily shop is lit now,
  // and it does not keep the shop root on.
  ASSERT_TRUE(limited->PurchaseItem(1, {}));
  EXPECT_FALSE(On("Lobby.Shop.TimeLimited.Daily"));
  EXPECT_FALSE(On("Lobby.Shop.TimeLimited"));
  EXPECT_TRUE(On("Lobby.Shop.Daily"));
  EXPECT_FALSE(On("Lobby.Shop"));

  // A daily row re-runs the daily rule after its purchase.
  ASSERT_TRUE(daily->PurchaseItem(1, {}));
  dots->CheckDailyShopFreeItemAvailability();
  EXPECT_FALSE(On("Lobby.Shop.Daily.Item_1"));
  EXPECT_FALSE(On("Lobby.Shop.Daily"));

  if (!HasFailure()) {
    std::cout << "shop badges: gold free on then off after the claim; time-limited daily on; daily free on, ad off; "
                 "Lobby.Shop follows gold and time-limited"
              << std::endl;
  }
}

TEST_F(ShopBadgesTest, AUsedUpFreeGoldRowAndASeasonalFreeRowStayDark) {
  gold = Open<test_shops::RecordingGoldShop, game::GoldShopManager>(false);
  gold->SetItemsForTests({test_shops::GoldRow(1, ECurrencyType::Gem, 0, 0, 1, true),
                          test_shops::GoldRow(3, ECurrencyType::Gem, 20, 0, 3)});
  gold->ApplySavedRecord(nullptr);
  ASSERT_TRUE(Await(gold->PurchaseItemAsync(1, EPurchaseType::Free)));  // today's one free claim
  dots->SetRedDotActive("Lobby.Shop.General.Gold.Item_1", true);
  dots->CheckGoldShopFreeItemAvailability();
  EXPECT_FALSE(On("Lobby.Shop.General.Gold.Item_1"));
  EXPECT_FALSE(On("Lobby.Shop.General.Gold"));
  EXPECT_FALSE(On("Lobby.Shop.General"));

  limited = Open<RecordingLimitedShop, game::TimeLimitedShopManager>(false);
  auto seasonal = std::make_shared<game::TimeLimitedShopDataSO>();
  seasonal->itemID = 9;
  seasonal->shopCycleType = EShopCycleType::Seasonal;
  seasonal->dailyLimit = 1;
  seasonal->isActive = true;
  seasonal->isFree = true;
  limited->SetRowsForTests({seasonal});
  engine::Task<> init = limited->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  started.push_back(limited.get());
  dots->CheckTimeLimitedShopFreeItemAvailability();
  EXPECT_FALSE(dots->CheckTimeLimitedShopCycleFreeItems(EShopCycleType::Seasonal));
  for (const char* id : {"Lobby.Shop.TimeLimited.Daily", "Lobby.Shop.TimeLimited.Weekly", "Lobby.Shop.TimeLimited.Monthly",
                         "Lobby.Shop.TimeLimited"})
    EXPECT_FALSE(On(id)) << id;
}

TEST_F(ShopBadgesTest, WithoutShopsTheirNodesGoDarkAndOnlyGoldAndTimeLimitedDecideTheRoot) {
  for (const char* id : {"Lobby.Shop.General.Gold.Item_1", "Lobby.Shop.TimeLimited.Daily", "Lobby.Shop.Daily.Item_1"})
    dots->SetRedDotActive(id, true);
  dots->SetRedDotActive("Lobby.Shop.General", true);
  dots->SetRedDotActive("Lobby.Shop.TimeLimited", true);
  dots->SetRedDotActive("Lobby.SpecialPriceShop", true);
  // No gold, time-limited, event or special-price shop: the root goes dark though the daily node is lit.
  dots->CheckShopFreeItemAvailability();
  dots->CheckSpecialPriceShopFreeItemAvailability();
  EXPECT_FALSE(On("Lobby.Shop.General"));
  EXPECT_FALSE(On("Lobby.Shop.General.Gold"));
  EXPECT_FALSE(On("Lobby.Shop.TimeLimited"));
  EXPECT_FALSE(On("Lobby.SpecialPriceShop"));
  EXPECT_TRUE(On("Lobby.Shop.Daily"));
  EXPECT_FALSE(On("Lobby.Shop"));
  // Without the daily shop its rule leaves its nodes as they were.
  dots->CheckDailyShopFreeItemAvailability();
  EXPECT_TRUE(On("Lobby.Shop.Daily.Item_1"));
}

TEST_F(ShopBadgesTest, EventShopNodesAreMadeOnceAndUnknownItemNodesAreIgnored) {
  dots->EnsureEventShopNodes();
  const size_t count = dots->GetAllNodes().size();
  dots->EnsureEventShopNodes();
  EXPECT_EQ(dots->GetAllNodes().size(), count);
  const auto nodes = dots->GetAllNodes();
  EXPECT_EQ(nodes.at("Lobby.Shop.Event")->GetParent()->NodeID, "Lobby.Shop");
  EXPECT_EQ(nodes.at("Lobby.Shop.Event")->DisplayName, "EventShop");
  for (const char* name : {"WastelandRevival", "SkinPass", "Ark"}) {
    const std::string id = std::string("Lobby.Shop.Event.") + name;
    ASSERT_EQ(nodes.count(id), 1u) << id;
    EXPECT_EQ(nodes.at(id)->DisplayName, name);
    EXPECT_EQ(nodes.at(id)->GetParent()->NodeID, "Lobby.Shop.Event");
  }

  // A free daily row whose node no badge made: nothing is created, the group is still set.
  daily = Open<test_shops::RecordingDailyShop, game::DailyShopManager>(false);
  daily->SetRowsForTests({test_shops::DailyRow(7, "Free", 1)},
                         {test_shops::DailySetting("REFRESH_HOUR_UTC", 0), test_shops::DailySetting("SHOP_ENABLED", 1)});
  engine::Task<> init = daily->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  started.push_back(daily.get());
  const size_t before = dots->GetAllNodes().size();
  dots->CheckDailyShopFreeItemAvailability();
  EXPECT_EQ(dots->GetAllNodes().size(), before);
  EXPECT_TRUE(On("Lobby.Shop.Daily"));
}

}  // namespace
