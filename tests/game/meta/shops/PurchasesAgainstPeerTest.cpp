// Purchases over real HTTP against the loopback peer: the stand-in store issues a receipt, the
// peer verifies it, and only then is the product granted, once per receipt. A replayed, forged,
// foreign or unknown purchase grants nothing; a grant whose owner could not deliver it (its save
// refused) stays pending on the peer and is delivered once by the next pass, also across a
// restart of the client.

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/platform/StoreService.h"
#include "engine/platform/VendorServices.h"
#include "game/services/analytics/AirBridgeMMPController.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace {

using game::IAPManager;
using game::MembershipManager;

constexpr const char* VIP = "tq_vip_30";
constexpr const char* VVIP = "tq_vvip_30";

class PurchasesAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopAll();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  // A fresh start of the client: the store, the clock, the wallet, the memberships and the
  // purchase manager, which retries what is pending at its start.
  void StartRuntime() {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    ASSERT_TRUE(clock->IsServerTimeSynced());
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    membership = Make<MembershipManager>();
    Init(*membership);
    attribution = engine::GameObject::Create("AirBridgeMMPController")->AddComponent<game::AirBridgeMMPController>();
    locator.Put<game::AirBridgeMMPController>(attribution);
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
    if (attribution != nullptr) {
      locator.Remove<game::AirBridgeMMPController>();
      engine::Object::DestroyImmediate(attribution->gameObject());
      attribution = nullptr;
    }
    StopRuntime();
  }
  // Every transfer done and the save queue sent.
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  std::pair<bool, std::string> Buy(const std::string& productId) {
    engine::Task<std::pair<bool, std::string>> purchase = iap->PurchaseProductAsync(productId);
    EXPECT_TRUE(PumpWithWorker([&] { return purchase.IsCompleted(); }));
    auto result = purchase.GetResult();
    Settle();
    return result;
  }
  int32_t DaysLeft(const std::string& productId) {
    const game::ActiveMembershipData* entry = membership->FindMembership(productId);
    if (entry == nullptr || !entry->IsActive) return 0;
    return static_cast<int32_t>((entry->ExpirationTime - clock->NowUnscaled()).TotalDays() + 0.5);
  }
  std::string PurchaseStates() {
    std::string states;
    auto statement = peer->Server().Db().Prepare("SELECT state FROM purchases ORDER BY created_ms, rowid");
    while (statement.Step()) states += statement.ColumnText(0) + ";";
    return states;
  }
  // A receipt the peer signed for another account.
  engine::StoreReceipt ForeignReceipt() {
    const std::string other = peer->LoginAsGuest("purchases-foreign-device");
    auto reply = peer->Post("/dev/store/purchase", test_server::Json{{"productId", VIP}}, other);
    return *engine::json::FromJson<engine::StoreReceipt>((*reply.envelope)["data"]);
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<MembershipManager> membership;
  IAPManager* iap = nullptr;
  game::AirBridgeMMPController* attribution = nullptr;
  // The completed orders the attribution service was told of.
  static std::vector<engine::RecordedAttributionEvent> OrderReports() {
    std::vector<engine::RecordedAttributionEvent> orders;
    for (const auto& event : engine::AnalyticsServices::Recorder().attributionEvents)
      if (event.category == "airbridge.ecommerce.order.completed") orders.push_back(event);
    return orders;
  }
};

TEST_F(PurchasesAgainstPeer, OnlyVerifiedReceiptsGrantAndEachGrantsOnce) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  engine::AnalyticsServices::Recorder().Clear();

  // Bought and granted.
  int32_t bought = 0;
  int32_t granted = 0;
  for (const char* product : {VIP, VVIP}) {
    ++bought;
    if (Buy(product).first) ++granted;
  }
  EXPECT_EQ(DaysLeft(VIP), 30);
  EXPECT_EQ(DaysLeft(VVIP), 30);
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;");
  EXPECT_EQ(iap->GetTotalPurchaseCount(), 2);
  ASSERT_EQ(scripted.finished.size(), 2u);
  // Each granted order reaches the attribution service with its product, price and transaction.
  std::vector<engine::RecordedAttributionEvent> orders = OrderReports();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].semanticAttributes.value("productID", std::string()), VIP);
  EXPECT_EQ(orders[0].semanticAttributes.value("transactionID", std::string()), scripted.finished[0]);
  EXPECT_GT(orders[0].semanticAttributes.value("value", 0.0), 0.0);
  EXPECT_FALSE(orders[0].semanticAttributes.value("currency", std::string()).empty());
  EXPECT_EQ(orders[1].semanticAttributes.value("productID", std::string()), VVIP);

  // The delivered receipt again: the peer refuses it and nothing more is granted.
  engine::StoreReceipt replayed;
  replayed.transactionId = scripted.finished[0];
  {
    auto pending = peer->Server().Db().Prepare("SELECT product_id FROM purchases WHERE transaction_id = ?1");
    pending.Bind(1, replayed.transactionId);
    ASSERT_TRUE(pending.Step());
    replayed.productId = pending.ColumnText(0);
  }
  auto verify = [&](engine::StoreReceipt receipt) {
    scripted.outcomes.push_back({engine::StorePurchaseStatus::Purchased, receipt});
    return Buy(receipt.productId);
  };
  auto stored = peer->Server().Db().Prepare(
      "SELECT gamer_id, purchase_time_ms, signature FROM store_receipts WHERE transaction_id = ?1");
  stored.Bind(1, replayed.transactionId);
  ASSERT_TRUE(stored.Step());
  replayed.gamerId = stored.ColumnText(0);
  replayed.purchaseTimeMs = stored.ColumnInt64(1);
  replayed.signature = stored.ColumnText(2);
  const bool replayRefused = !verify(replayed).first;

  engine::StoreReceipt forged = replayed;
  forged.transactionId = "tx_forged";
  const bool forgedRefused = !verify(forged).first;
  const bool foreignRefused = !verify(ForeignReceipt()).first;
  const auto unknown = Buy("tq_not_in_catalogue");
  const bool unknownRefused = !unknown.first && unknown.second == IAPManager::ERROR_PRODUCT_NOT_FOUND;
  EXPECT_EQ(DaysLeft(VIP), 30);
  EXPECT_EQ(DaysLeft(VVIP), 30);
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;");
  EXPECT_EQ(OrderReports().size(), 2u) << "refused orders are not reported";

  // A grant whose save the peer refuses: not granted, still pending on the peer.
  peer->Server().AddFault("/gameData/save", devserver::Fault::Refused(500, -1));
  const auto refusedSave = Buy("tq_vip_permanent");
  peer->Server().ClearFaults();
  EXPECT_FALSE(refusedSave.first);
  EXPECT_FALSE(membership->IsMembershipActive("tq_vip_permanent"));  // undone with its save
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;pending;");

  // A restart of the client between the grant and the save: the next start delivers it, once.
  StopAll();
  LogIn();
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  Settle();
  EXPECT_TRUE(membership->IsMembershipActive("tq_vip_permanent"));
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;delivered;");
  EXPECT_EQ(DaysLeft(VVIP), 30);
  StopAll();
  LogIn();
  StartRuntime();
  EXPECT_EQ(PurchaseStates(), "delivered;delivered;delivered;");
  EXPECT_EQ(membership->ActiveMemberships().size(), 3u);
  const bool pendingDeliveredOnce = membership->IsMembershipActive("tq_vip_permanent") && iap->GetTotalPurchaseCount() == 3;

  EXPECT_TRUE(replayRefused);
  EXPECT_TRUE(forgedRefused);
  EXPECT_TRUE(foreignRefused);
  EXPECT_TRUE(unknownRefused);
  EXPECT_TRUE(pendingDeliveredOnce);
  std::ostringstream line;
  line << "purchases: bought " << bought << " granted " << granted << "; replay " << (replayRefused ? "refused" : "GRANTED")
       << "; forged " << (forgedRefused ? "refused" : "GRANTED") << "; foreign " << (foreignRefused ? "refused" : "GRANTED")
       << "; unknown " << (unknownRefused ? "refused" : "GRANTED") << "; pending delivered "
       << (pendingDeliveredOnce ? "once" : "WRONG");
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
