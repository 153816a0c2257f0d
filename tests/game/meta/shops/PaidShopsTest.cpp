// The gem shop and the special-price shop: the credit of a completed purchase (the first-purchase
// bonus once per pack, also across a restart), the offers on sale, the level gate, the counts per
// season, the table forms, and the paid paths end to end against the loopback peer, whose
// stand-in store completes each purchase only after the peer verified it.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/StoreService.h"
#include "game/core/messages/ShopMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/shops/GemShopManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace {

using game::ECurrencyType;
using game::GemShopManager;
using game::SpecialPriceShopManager;
using SpecialOffer = SpecialPriceShopManager::Offer;

// Builds one gem pack row. The amount is the plain credit: the tests see a first purchase pay it
// twice, so 100 credits 200 at first and 100 later.
std::shared_ptr<const game::GemShopDataSO> GemPack(int32_t id, const std::string& product, int32_t amount) {
  auto row = std::make_shared<game::GemShopDataSO>();
  row->itemID = id;
  row->itemName = "gem_pack_" + std::to_string(id);
  row->storeProductID = product;
  row->itemType = ECurrencyType::Gem;
  row->itemAmount = amount;
  return row;
}

// Builds an offer whose reward lists pair up by index: 10 gems and 1000 gold. The window is given
// in Unix seconds, and the default level 0 lets a player of any tested level buy.
SpecialOffer MakeOffer(int32_t id, int32_t season, int64_t start, int64_t end, int32_t limit, bool free, std::string product = {},
                int32_t level = 0) {
  SpecialOffer offer;
  offer.itemID = id;
  offer.season = season;
  offer.itemName = "offer_" + std::to_string(id);
  offer.rewardTypes = {ECurrencyType::Gem, ECurrencyType::Gold};
  offer.rewardAmounts = {10, 1000};
  offer.productID = std::move(product);
  offer.dailyLimit = limit;
  offer.isFree = free;
  offer.startTimestamp = start;
  offer.endTimestamp = end;
  offer.requiredLevel = level;
  return offer;
}

// Reads a whole asset file into a string. A file that cannot be opened raises no error here and
// gives an empty text, so callers notice it only through their own checks on the content.
std::string SpecialShippedText(const char* relative) {
  std::ifstream file(std::string(VORDAN_ASSETS_DIR) + "/" + relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// ---- the managers alone ----

class PaidShopsUnitTest : public test_shops::ShopTest {
 protected:
  // The base fixture goes first, since the components, the locator and the broker used below
  // belong to it. Both shops are registered in the locator by hand, so TearDown has to take them
  // out again.
  void SetUp() override {
    ShopTest::SetUp();
    gems = Component<GemShopManager>("GemShopManager");
    // Rows 3 to 5 are the edge cases: a pack with amount 0, a second row for product p1 with a
    // different amount, and a row with no product id.
    gems->SetRowsForTests({GemPack(1, "p1", 100), GemPack(2, "p2", 100), GemPack(3, "p0", 0), GemPack(4, "p1", 999), GemPack(5, "", 50)});
    locator.Put<GemShopManager>(gems);
    special = Component<SpecialPriceShopManager>("SpecialPriceShopManager");
    locator.Put<SpecialPriceShopManager>(special);
    // Records the announced amount of each gem purchase in order. The handler captures this
    // fixture, so it must be unsubscribed under the same key before the fixture is destroyed.
    broker.Subscribe<game::GemShopPurchaseEventData>(
        this, std::function<void(const game::GemShopPurchaseEventData&)>(
                  [this](const game::GemShopPurchaseEventData& m) { announced.push_back(m.Amount); }));
  }
  void TearDown() override {
    broker.UnsubscribeAll(this);
    locator.Remove<GemShopManager>();
    locator.Remove<SpecialPriceShopManager>();
    ShopTest::TearDown();
  }
  // Offer windows are compared in whole seconds of the fixture's settable clock, so a test can
  // place an offer exactly on a boundary and move time on without waiting.
  int64_t Now() const { return now.ToUnixTimeSeconds(); }

  GemShopManager* gems = nullptr;
  SpecialPriceShopManager* special = nullptr;
  std::vector<int32_t> announced;
};

TEST_F(PaidShopsUnitTest, TheFirstBonusComesOncePerPackFromTheFirstRowOfItsProduct) {
  EXPECT_TRUE(Await(gems->OnPurchaseCompleted("p1", "t1")));
  EXPECT_TRUE(Await(gems->OnPurchaseCompleted("p1", "t2")));
  EXPECT_TRUE(Await(gems->OnPurchaseCompleted("p2", "t3")));  // the same amount, another pack: its own bonus
  EXPECT_TRUE(Await(gems->OnPurchaseCompleted("p0", "t4")));  // nothing to credit and no bonus
  // Traced by call: p1 pays 100 plus a bonus of 100, p1 again pays 100, p2 pays 100 plus 100, and
  // p0 pays 0 but is still announced. The sum is 500.
  EXPECT_EQ(announced, (std::vector<int32_t>{200, 100, 200, 0}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 500);
  // The claim is stored under the row id, not the product id. Row 4 shares p1 with row 1, but the
  // earlier row answers for the product, so its 999 is never credited and its own mark stays
  // unset. Row 3 had no bonus to give, so it is not marked either.
  EXPECT_TRUE(gems->HasClaimedFirstBonus(1));
  EXPECT_FALSE(gems->HasClaimedFirstBonus(3));
  EXPECT_FALSE(gems->HasClaimedFirstBonus(4));
  EXPECT_FALSE(Await(gems->OnPurchaseCompleted("unknown", "t5")));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 500);
  std::vector<int32_t> order;
  for (const auto& row : gems->GetAllItems()) order.push_back(row->itemID);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // The product list keeps row order but drops repeats and blanks: row 4 adds no second p1, and
  // row 5 adds nothing.
  EXPECT_EQ(gems->GetAllProductIds(), (std::vector<std::string>{"p1", "p2", "p0"}));
  EXPECT_FALSE(gems->CanPurchaseItem(5));  // no product id, and no purchase service here
}

TEST_F(PaidShopsUnitTest, WithoutAWalletNothingIsAnnouncedOrMarked) {
  // Only the locator entry goes; the fixture's shared pointer keeps the wallet alive so the same
  // one can be put back at the end. A failed credit must leave the bonus unclaimed, or a later
  // successful completion would pay 100 instead of 200.
  locator.Remove<game::CurrencyManager>();
  EXPECT_FALSE(Await(gems->OnPurchaseCompleted("p1", "t1")));
  EXPECT_TRUE(announced.empty());
  EXPECT_FALSE(gems->HasClaimedFirstBonus(1));
  locator.Put<game::CurrencyManager>(wallet.get());
}

TEST_F(PaidShopsUnitTest, OffersOnSaleSeasonsAndTheUnlockPopup) {
  const int64_t t = Now();
  // The windows sit on the boundaries: offer 3 starts at this very second, offer 1 ends at it, and
  // offer 2 starts one second later. Offer 4 lasts longest but has limit 0, and offer 5 asks for
  // level 30.
  special->SetOffersForTests({MakeOffer(3, 2, t, t + 100, 1, true), MakeOffer(1, 1, t - 50, t, 1, true),
                              MakeOffer(2, 1, t + 1, t + 100, 1, true), MakeOffer(4, 1, t - 10, t + 7200, 0, true),
                              MakeOffer(5, 1, t - 10, t + 10, 2, true, "", 30)});
  engine::Task<> init = special->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  std::vector<int32_t> ids;
  for (const SpecialOffer& offer : special->GetActiveItems()) ids.push_back(offer.itemID);
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 5}));  // start inclusive, end exclusive; no player: no level gate
  // Offer 3 carries season 2 while offers 4 and 5 carry season 1, and the shop reports the higher
  // number.
  EXPECT_EQ(special->GetCurrentSeason(), 2);
  // The time left runs to the latest end among the offers on sale. That is offer 4 at 7200
  // seconds, even though its limit of 0 means it can never be bought.
  EXPECT_EQ(static_cast<int64_t>(special->GetRemainingTime().TotalSeconds()), 7200);
  EXPECT_FALSE(special->CanPurchaseItem(4));  // limit 0 never sells
  EXPECT_EQ(special->GetRemainingPurchaseCount(4), 0);
  EXPECT_FALSE(special->CanPurchaseItem(1));
  EXPECT_FALSE(special->HasShownUnlockPopup());
  // Marking is asynchronous, so the task is run to its end before the flag is read back.
  engine::Task<> mark = special->MarkUnlockPopupShownAsync();
  ASSERT_TRUE(RunUntil([&] { return mark.IsCompleted(); }));
  EXPECT_TRUE(special->HasShownUnlockPopup());

  // Free claims count per offer and season.
  EXPECT_TRUE(Await(special->PurchaseFreeItem(3)));
  // The first claim used up the limit of 1, so this one is refused and the balances below show a
  // single payout.
  EXPECT_FALSE(Await(special->PurchaseFreeItem(3)));
  EXPECT_EQ(special->GetPurchaseCount(3, 2), 1);
  EXPECT_EQ(special->GetPurchaseCount(3, 1), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);

  // Nothing on sale any more.
  now = now.AddSeconds(8000);
  // The clock moved 8000 seconds, past the last end at 7200, so every window is closed. The season
  // then reads -1, and the time left stops at zero instead of becoming -800 seconds.
  EXPECT_FALSE(special->IsShopActive());
  EXPECT_EQ(special->GetCurrentSeason(), -1);
  EXPECT_TRUE(special->HasShownUnlockPopup());
  EXPECT_EQ(special->GetRemainingTime().Ticks(), 0);
}

// The level gate hides an offer from the list and refuses it, while the shop's season and time
// still follow every offer on sale.
TEST_F(PaidShopsUnitTest, TheLevelGateHidesAnOfferButNotItsSeasonOrTime) {
  const int64_t t = Now();
  // Offer 2 has the higher season, the later end and the level requirement, so the season 3 and
  // the 900 seconds checked below can only come from the offer the player cannot see.
  special->SetOffersForTests({MakeOffer(1, 1, t - 10, t + 100, 1, true), MakeOffer(2, 3, t - 10, t + 900, 1, true, "", 20)});
  game::PlayerDataManager& player = Give<game::PlayerDataManager>();
  player.SetCurrentLevel(5);
  std::vector<int32_t> ids;
  for (const SpecialOffer& offer : special->GetActiveItems()) ids.push_back(offer.itemID);
  EXPECT_EQ(ids, (std::vector<int32_t>{1}));
  EXPECT_FALSE(special->CanPurchaseItem(2));
  // The claim itself checks the level too, so knowing the id of a hidden offer is not enough to
  // get it.
  EXPECT_FALSE(Await(special->PurchaseFreeItem(2)));
  EXPECT_EQ(special->GetCurrentSeason(), 3);
  EXPECT_FALSE(special->HasShownUnlockPopup());
  EXPECT_EQ(static_cast<int64_t>(special->GetRemainingTime().TotalSeconds()), 900);
  // The gate is inclusive: level 20 satisfies a required level of 20.
  player.SetCurrentLevel(20);
  EXPECT_TRUE(special->CanPurchaseItem(2));
  locator.Remove<game::PlayerDataManager>();
}

// The synced offer table as the balance manager hands it over.
class SpecialTableBalance final : public game::BalanceDataManager {
 public:
  // No value means there is no synced table, while a blank text means there is one with unusable
  // content. The shop has to tell these two apart.
  std::optional<std::string> text;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName == SpecialPriceShopManager::TABLE_NAME) return text;
    return std::nullopt;
  }
};

// A text of blanks is a table the start-up reads, and cannot: no offers, the parse failure said,
// and the shipped offers are not a stand-in for it.
TEST_F(PaidShopsUnitTest, ABlankOfferTableIsReadAndGivesNoOffers) {
  // Registered under the base type, because the shop looks up the balance manager by that type and
  // would not find the derived one.
  auto& balance = Give<SpecialTableBalance, game::BalanceDataManager>();
  balance.text = "  \n ";
  // A second shop instance is used so that its start-up load runs with the balance manager already
  // in place.
  auto* fresh = Component<SpecialPriceShopManager>("BlankTableShop");
  engine::Task<> init = fresh->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  EXPECT_TRUE(fresh->GetAllItems().empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SpecialPriceShopManager] JSON 파싱 실패: "));
  fresh->Cleanup();
  locator.Remove<game::BalanceDataManager>();
}

TEST(SpecialPriceShopTable, BareArrayWrapperAndMalformedText) {
  const std::string row =
      R"({"itemID":7,"season":1,"itemName":"x","rewardTypes":["Gem","1","23","99999","nope"],"rewardAmounts":[1,2,3,4,5],)"
      R"("productID":"tq","dailyLimit":1,"label":50,"isFree":false,"startTimestamp":1,"endTimestamp":2})";
  const auto bare = SpecialPriceShopManager::ParseBalanceData("  [" + row + "]");
  const auto wrapped = SpecialPriceShopManager::ParseBalanceData(R"({"datas":[)" + row + "]}");
  ASSERT_TRUE(bare && wrapped);
  ASSERT_EQ(bare->size(), 1u);
  EXPECT_EQ(engine::json::ToJsonText(*bare), engine::json::ToJsonText(*wrapped));
  // A reward type may be given as a name or as a number in text: "Gem" and "1" both give Gem, and
  // "23" gives RareGachaKey. An unknown number or name becomes None instead of being dropped,
  // which keeps the five types aligned with their five amounts.
  EXPECT_EQ((*bare)[0].rewardTypes, (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::Gem,
                                                                ECurrencyType::RareGachaKey, ECurrencyType::None,
                                                                ECurrencyType::None}));
  EXPECT_EQ((*bare)[0].label, 50);
  // A truncated text gives no result at all, which callers can tell apart from a valid table with
  // no offers.
  EXPECT_FALSE(SpecialPriceShopManager::ParseBalanceData("{\"datas\":[{"));
  // The shipped table: one season a month, back to back, each a free crate and a paid bundle whose
  // store product no other season sells (a shared product would count against the first season).
  const auto shipped = SpecialPriceShopManager::ParseBalanceData(SpecialShippedText("JsonFiles/SpecialPriceShopData.json"));
  ASSERT_TRUE(shipped);
  ASSERT_GE(shipped->size(), 2u);
  // The loop reads rows in pairs, the free one at i and the paid one at i + 1, so an odd count
  // would read past the end.
  ASSERT_EQ(shipped->size() % 2, 0u);
  std::set<std::string> products;
  for (size_t i = 0; i < shipped->size(); i += 2) {
    const SpecialOffer& free = (*shipped)[i];
    const SpecialOffer& paid = (*shipped)[i + 1];
    SCOPED_TRACE(free.itemID);
    // Seasons count from 1: the pair at index 0 is season 1, and the pair at index 2 is season 2.
    EXPECT_EQ(free.season, static_cast<int32_t>(i / 2 + 1));
    EXPECT_TRUE(free.isFree);
    EXPECT_FALSE(paid.isFree);
    EXPECT_EQ(paid.season, free.season);
    EXPECT_EQ(std::make_pair(paid.startTimestamp, paid.endTimestamp), std::make_pair(free.startTimestamp, free.endTimestamp));
    const int64_t days = (free.endTimestamp - free.startTimestamp) / 86400;
    EXPECT_TRUE(days >= 28 && days <= 31) << days;
    if (i >= 2) {
      // The row at i - 1 is the paid offer of the season before. Ends are exclusive, so an equal
      // start and end leave neither a gap nor a second in which both seasons are on sale.
      EXPECT_EQ(free.startTimestamp, (*shipped)[i - 1].endTimestamp);
    }
    EXPECT_TRUE(products.insert(paid.productID).second) << paid.productID;
  }
  const std::string store = SpecialShippedText("JsonFiles/StoreProducts.json");
  // The search includes the quotes, so a product id that is merely the beginning of a longer one
  // does not count as found.
  for (const std::string& product : products) EXPECT_NE(store.find("\"" + product + "\""), std::string::npos) << product;
}

// ---- the paid paths against the peer ----

class PaidShopsTest : public test_meta::PeerAccountTest {
 protected:
  // The store service is global and holds a pointer to this fixture's scripted store, so it must
  // be cleared before the fixture goes away.
  void TearDown() override {
    StopShops();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  // Acts as a fresh start of the client: all managers are rebuilt, and only what was saved carries
  // over. The shops are stopped before the runtime beneath them. The pointers held by the fixture
  // are replaced, so tests must read them again after each call.
  void StartRuntime(bool storeReady) {
    StopShops();
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    gems = Add<GemShopManager>();
    special = Add<SpecialPriceShopManager>();
    special->SetOffersForTests(*SpecialPriceShopManager::ParseBalanceData(SpecialShippedText("JsonFiles/SpecialPriceShopData.json")));
    // Add has already initialised the shop once without these offers; this second pass runs with
    // the shipped table in place.
    Init(*special);
    // Availability and the store must be set before the purchase manager is added, because Add
    // initialises it at once and a store set later would miss that start.
    scripted.available = storeReady;
    engine::StoreServices::SetStore(&scripted);
    iap = Add<game::IAPManager>();
    Settle();
  }
  // Creates the component on its own game object and registers it before initialising it. The
  // object is remembered so that StopShops can destroy it.
  template <class T>
  T* Add() {
    T* manager = engine::GameObject::Create(typeid(T).name())->AddComponent<T>();
    locator.Put<T>(manager);
    Init(*manager);
    objects.push_back(manager->gameObject());
    return manager;
  }
  // Locator entries are removed before the objects are destroyed, so no lookup can return a dead
  // component. Clearing the list makes a repeated call harmless, which matters because both
  // StartRuntime and TearDown call this.
  void StopShops() {
    locator.Remove<game::IAPManager>();
    locator.Remove<GemShopManager>();
    locator.Remove<SpecialPriceShopManager>();
    for (engine::GameObject* go : objects) engine::Object::DestroyImmediate(go);
    objects.clear();
  }
  // The queue is drained twice because the frames in between can run follow-up work that queues
  // another save.
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  // Takes the result first and then settles, so when a test goes on to check balances or saved
  // records, the saves caused by the purchase have been sent.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(PumpWithWorker([&] { return task.IsCompleted(); }));
    T result = task.GetResult();
    Settle();
    return result;
  }

  // Kept as a fixture member so that it outlives each restart; its list of purchases therefore
  // spans the whole test.
  engine::ScriptedStoreService scripted{engine::StoreServices::Peer()};
  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  GemShopManager* gems = nullptr;
  SpecialPriceShopManager* special = nullptr;
  game::IAPManager* iap = nullptr;
  std::vector<engine::GameObject*> objects;
};

TEST_F(PaidShopsTest, GemPacksAndSpecialOffersAreGrantedOnlyForVerifiedPurchases) {
  LogIn();
  StartRuntime(false);
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));

  // No store: nothing can be bought and no price is known.
  ASSERT_FALSE(iap->IsInitialized());
  const std::string notReady = iap->GetProductPrice("tq_gem_1");
  EXPECT_EQ(notReady, "N/A");
  EXPECT_FALSE(gems->CanPurchaseItem(1));
  EXPECT_FALSE(Await(gems->PurchaseItemAsync(1)));
  // This month's season of the shipped table: its free crate and its paid bundle.
  int32_t freeId = 0, paidId = 0;
  // The conditional picks which variable is assigned. If the clock falls in no shipped season,
  // both ids stay 0 and the asserts below end the test.
  for (const SpecialOffer& offer : special->GetActiveItems()) (offer.isFree ? freeId : paidId) = offer.itemID;
  ASSERT_NE(freeId, 0);
  ASSERT_NE(paidId, 0);
  EXPECT_FALSE(special->CanPurchaseItem(paidId));
  EXPECT_TRUE(special->CanPurchaseItem(freeId));  // a free offer needs no store

  StartRuntime(true);
  ASSERT_TRUE(iap->IsInitialized());
  EXPECT_NE(iap->GetProductPrice("tq_gem_1"), "N/A");
  // The store answers in the storefront of the language the game is shown in.
  {
    auto& locales = engine::LocalizationService::Default();
    if (!locales.IsInitialized()) locales.Initialize();
    // The localization service is shared by the whole process, so the earlier locale is remembered
    // here and restored after the price checks.
    const std::string before = locales.SelectedLocale() != nullptr ? locales.SelectedLocale()->code : "en";
    locales.SetSelectedLocale("en");
    EXPECT_EQ(iap->GetProductPrice("tq_gem_1").substr(0, 1), "$");
    locales.SetSelectedLocale("ko");
    // The won sign takes several bytes in UTF-8, so the price is tested for a prefix instead of
    // comparing its first character as for the dollar.
    EXPECT_EQ(iap->GetProductPrice("tq_gem_1").rfind("₩", 0), 0u);
    locales.SetSelectedLocale(before);
  }
  // Gains are measured against this balance, so the gems a new account starts with do not matter.
  // The first purchase adds 60 plus a bonus of 60, the second only 60.
  const int32_t start = wallet->GetCurrency(ECurrencyType::Gem);
  ASSERT_TRUE(Await(gems->PurchaseItemAsync(1)));
  const int32_t first = wallet->GetCurrency(ECurrencyType::Gem) - start;
  ASSERT_TRUE(Await(gems->PurchaseItemAsync(1)));
  const int32_t again = wallet->GetCurrency(ECurrencyType::Gem) - start - first;
  EXPECT_EQ(first, 120);
  EXPECT_EQ(again, 60);
  // Exactly two entries: the attempt made while the store was not ready left none.
  EXPECT_EQ(scripted.purchases, (std::vector<std::string>{"tq_gem_1", "tq_gem_1"}));

  // The bonus stays taken across a restart.
  StartRuntime(true);
  EXPECT_TRUE(gems->HasClaimedFirstBonus(1));
  EXPECT_FALSE(gems->HasClaimedFirstBonus(2));

  // The free offer once; the paid one through the store.
  EXPECT_TRUE(Await(special->PurchaseFreeItem(freeId)));
  EXPECT_FALSE(Await(special->PurchaseFreeItem(freeId)));
  // Read after the free claim, so that nothing the crate may grant is counted in the 5 keys
  // expected from the paid bundle.
  const int32_t keys = wallet->GetCurrency(ECurrencyType::RareGachaKey);
  ASSERT_TRUE(special->CanPurchaseItem(paidId));
  EXPECT_TRUE(Await(special->PurchaseItemAsync(paidId)));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::RareGachaKey), keys + 5);
  EXPECT_EQ(special->GetRemainingPurchaseCount(paidId), 0);
  EXPECT_FALSE(special->CanPurchaseItem(paidId));
  const auto record = Stored<game::SpecialPriceShopSaveDataType>(*store, game::ESaveDataType::SpecialPriceShop);
  ASSERT_TRUE(record);
  // One entry for the free offer and one for the paid bundle; the refused second claim added none.
  EXPECT_EQ(record->purchases.size(), 2u);

  // A failed EXPECT does not end the test, so this condition keeps the summary from printing gem
  // figures that were not seen.
  if (first == 120 && again == 60 && notReady == "N/A")
    std::printf("paid shops: gem pack credited 60 + bonus 60, again 60; special free offer once; store not ready \"N/A\"\n");
}

}  // namespace
