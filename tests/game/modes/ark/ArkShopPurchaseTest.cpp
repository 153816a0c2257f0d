// Paid Ark offers over real HTTP against the loopback peer: a shop row's buy button and the
// module package's request only ask the store; nothing is granted until the peer has verified
// the store's receipt, and then exactly once (a replayed receipt grants nothing). A verified
// module package whose grant cannot complete stays pending on the peer and is granted at the
// next start of the client.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/StoreService.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ArkShopService.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace {

using game::IAPManager;

constexpr const char* GEM_ROW = "tq_ark_shop_gem_1";

class ArkShopPurchase : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopAll();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  void StartRuntime() {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    ark = Make<game::ArkManager>();
    Init(*ark);
    iap = engine::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
    locator.Put<IAPManager>(iap);
    engine::Task<> init = iap->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(iap->IsInitialized());
    Settle();
  }
  void StopAll() {
    if (iap != nullptr) {
      locator.Remove<IAPManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      iap = nullptr;
    }
    StopRuntime();
  }
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  // Waits until the store and the peer have answered every purchase asked for.
  void Complete() {
    PumpWithWorker([&] { return engine::net::HttpClient::Current().InFlight() == 0 && scripted->outcomes.empty(); });
    PumpFrames(10);
    Settle();
  }
  void EnterSeason() {
    engine::Task<game::ArkEnterResult> entry = ark->EnterArkSeasonAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return entry.IsCompleted(); }));
    ASSERT_TRUE(entry.GetResult().IsSuccess) << entry.GetResult().ErrorMessage;
  }
  std::string PurchaseStates() {
    std::string states;
    auto statement = peer->Server().Db().Prepare("SELECT state FROM purchases ORDER BY created_ms, rowid");
    while (statement.Step()) states += statement.ColumnText(0) + ";";
    return states;
  }
  std::shared_ptr<game::ArkShopDataSO> GemRow() {
    for (const auto& row : ark->GetArkShopDataList())
      if (row->productId == GEM_ROW) return row;
    return nullptr;
  }
  void UseScriptedStore() {
    scripted = std::make_unique<engine::ScriptedStoreService>(engine::StoreServices::Peer());
    engine::StoreServices::SetStore(scripted.get());
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ArkManager> ark;
  IAPManager* iap = nullptr;
  std::unique_ptr<engine::ScriptedStoreService> scripted;
};

TEST_F(ArkShopPurchase, APaidRowIsGrantedOnlyFromAVerifiedCompletionAndOnce) {
  LogIn();
  StartRuntime();
  EnterSeason();
  UseScriptedStore();
  const auto row = GemRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(iap->GetProduct(GEM_ROW).has_value());
  const int32_t before = ark->GetCurrency(game::ECurrencyType::ArkGem);

  // The button only asks the store: a cancelled purchase grants nothing.
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Cancelled, std::nullopt});
  ark->PurchaseArkShopItem(row, false);
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before);
  Complete();
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before);
  EXPECT_EQ(ark->GetArkShopPurchaseCount(row->index), 0);

  // A receipt the peer did not sign grants nothing either.
  engine::StoreReceipt forged;
  forged.productId = GEM_ROW;
  forged.transactionId = "tx_forged";
  forged.gamerId = server->CurrentGamerId();
  forged.signature = "00";
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, forged});
  ark->PurchaseArkShopItem(row, false);
  Complete();
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before);

  // A verified completion grants the row, once.
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, std::nullopt});
  ark->PurchaseArkShopItem(row, false);
  Complete();
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before + row->rewardAmount);
  EXPECT_EQ(ark->GetArkShopPurchaseCount(row->index), 1);
  EXPECT_EQ(PurchaseStates(), "delivered;");

  // The delivered receipt again: refused, nothing more.
  engine::StoreReceipt replayed;
  {
    auto stored = peer->Server().Db().Prepare(
        "SELECT transaction_id, product_id, gamer_id, purchase_time_ms, signature FROM store_receipts");
    ASSERT_TRUE(stored.Step());
    replayed.transactionId = stored.ColumnText(0);
    replayed.productId = stored.ColumnText(1);
    replayed.gamerId = stored.ColumnText(2);
    replayed.purchaseTimeMs = stored.ColumnInt64(3);
    replayed.signature = stored.ColumnText(4);
  }
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, replayed});
  ark->PurchaseArkShopItem(row, false);
  Complete();
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before + row->rewardAmount);
  EXPECT_EQ(ark->GetArkShopPurchaseCount(row->index), 1);
}

TEST_F(ArkShopPurchase, TheModulePackageGrantsThePickOnceAndAPendingGrantAtTheNextStart) {
  // Friday 01:00 UTC: inside the season's window.
  peer->SetServerTimeMs(testsupport::DevServerFixture::DEFAULT_SERVER_TIME_MS + 25 * 3'600'000LL);
  LogIn();
  StartRuntime();
  EnterSeason();
  UseScriptedStore();
  game::ArkModulePackageService* package = ark->ModulePackage();
  ASSERT_NE(package, nullptr);
  ark->NotifyPaidArkPassUnlocked();
  ASSERT_TRUE(ark->IsArkScheduleActive());
  ASSERT_TRUE(package->IsVisible());
  const auto selectable = package->GetSelectableModules();
  ASSERT_GE(selectable.size(), 6u);
  const std::vector<int32_t> pick{selectable[0]->moduleId, selectable[1]->moduleId, selectable[2]->moduleId};

  // Cancelled at the store: the pick is kept, nothing granted.
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Cancelled, std::nullopt});
  package->RequestPurchase(pick, {});
  Complete();
  for (int32_t id : pick) EXPECT_FALSE(ark->IsModuleOwned(id)) << id;
  EXPECT_EQ(package->GetPendingSelection(), pick);

  // Verified: exactly the pick, once.
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, std::nullopt});
  package->RequestPurchase(pick, {});
  for (int32_t id : pick) EXPECT_FALSE(ark->IsModuleOwned(id)) << id;
  Complete();
  for (int32_t id : pick) EXPECT_TRUE(ark->IsModuleOwned(id)) << id;
  // The granted modules are shown under the congratulation title.
  auto* shown = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->_popupTitleText->text(), game::LocalizationManager::GetLocalizedText("congratulations"));
  EXPECT_TRUE(package->IsPurchasedThisSeason());
  EXPECT_EQ(PurchaseStates(), "delivered;");
  EXPECT_TRUE(ark->GrantArkModulePackagePurchase());  // a repeated completion changes nothing
  EXPECT_EQ(package->GetPurchasedModuleIds(), pick);

  // Next season's purchase whose pick was lost before the completion: the verified purchase
  // stays pending on the peer, and the next start grants it once the pick is back.
  game::ArkSaveDataType* record = ark->MutableSaveData();
  record->lastModulePackagePurchaseSeasonId = "another season";
  const std::vector<int32_t> second{selectable[3]->moduleId, selectable[4]->moduleId, selectable[5]->moduleId};
  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, std::nullopt});
  package->RequestPurchase(second, {});
  record->pendingModulePackageSelection.clear();
  Complete();
  EXPECT_EQ(PurchaseStates(), "delivered;pending;");
  for (int32_t id : second) EXPECT_FALSE(ark->IsModuleOwned(id)) << id;
  record->pendingModulePackageSelection = second;
  ark->Save();
  Settle();

  StopAll();
  LogIn();
  StartRuntime();
  Complete();
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;");
  for (int32_t id : second) EXPECT_TRUE(ark->IsModuleOwned(id)) << id;
}

}  // namespace

TEST_F(ArkShopPurchase, TheVvipPackageGivesTheArkAdRemovalAndGemsOnlyFromAVerifiedCompletion) {
  LogIn();
  StartRuntime();
  auto membership = Make<game::MembershipManager>();
  Init(*membership);
  EnterSeason();
  UseScriptedStore();
  ASSERT_TRUE(iap->GetProduct(IAPManager::ARK_VVIP_PACKAGE_ID).has_value());
  const int32_t before = ark->GetCurrency(game::ECurrencyType::ArkGem);

  scripted->outcomes.push_back({engine::StorePurchaseStatus::Cancelled, std::nullopt});
  iap->PurchaseProduct(IAPManager::ARK_VVIP_PACKAGE_ID, [](bool, const std::string&) {});
  Complete();
  EXPECT_FALSE(membership->IsArkAdRemovalActive());
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before);

  scripted->outcomes.push_back({engine::StorePurchaseStatus::Purchased, std::nullopt});
  bool succeeded = false;
  iap->PurchaseProduct(IAPManager::ARK_VVIP_PACKAGE_ID, [&](bool success, const std::string&) { succeeded = success; });
  Complete();
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(membership->IsArkAdRemovalActive());
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), before + IAPManager::ARK_VVIP_ARK_GEMS);
  EXPECT_EQ(PurchaseStates(), "delivered;");
}
