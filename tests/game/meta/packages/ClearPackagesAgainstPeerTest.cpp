// A clear package bought over real HTTP against the loopback peer: the contents, the package
// record and the delivered receipt leave in one save batch, so a restart between the grant and
// its save grants the package once, and a package the record shows bought is refused before the
// store is asked.

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/StoreService.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerTimeManager.h"

namespace {

using game::ECurrencyType;
using game::IAPManager;

constexpr const char* FIRST_PACKAGE = "tq_clearpackage_1";  // stage 2002: 300 gems and 5000 gold

class PeerStagedClearPackages final : public game::ClearPackageManager {
 protected:
  int32_t HighestClearedNormalStage() const override { return 2002; }
};

class ClearPackagesAgainstPeer : public test_meta::PeerAccountTest {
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
    chips = engine::GameObject::Create("ChipManager")->AddComponent<game::ChipManager>();
    locator.Put<game::ChipManager>(chips);
    Init(*chips);
    clear = engine::GameObject::Create("ClearPackageManager")->AddComponent<PeerStagedClearPackages>();
    locator.Put<game::ClearPackageManager>(clear);
    Init(*clear);
    iap = engine::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
    locator.Put<IAPManager>(iap);
    engine::Task<> init = iap->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(iap->IsInitialized());
    Settle();
  }
  // Every transfer done and the save queue sent.
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  void StopAll() {
    if (iap != nullptr) {
      locator.Remove<IAPManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      iap = nullptr;
    }
    if (clear != nullptr) {
      locator.Remove<game::ClearPackageManager>();
      engine::Object::DestroyImmediate(clear->gameObject());
      clear = nullptr;
    }
    if (chips != nullptr) {
      locator.Remove<game::ChipManager>();
      engine::Object::DestroyImmediate(chips->gameObject());
      chips = nullptr;
    }
    StopRuntime();
  }
  std::pair<bool, std::string> Buy(const std::string& productId) {
    engine::Task<std::pair<bool, std::string>> purchase = iap->PurchaseProductAsync(productId);
    EXPECT_TRUE(PumpWithWorker([&] { return purchase.IsCompleted(); }));
    return purchase.GetResult();
  }
  // The wallet of this runtime is not filled from the server (no profile), so the stored record
  // tells what was kept.
  int32_t StoredGems() {
    auto record = Stored<game::CurrencySaveDataType>(*store, game::ESaveDataType::Currency);
    return record ? record->gem : -1;
  }
  std::string PurchaseStates() {
    std::string states;
    auto statement = peer->Server().Db().Prepare("SELECT state FROM purchases ORDER BY created_ms, rowid");
    while (statement.Step()) states += statement.ColumnText(0) + ";";
    return states;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  game::ChipManager* chips = nullptr;
  PeerStagedClearPackages* clear = nullptr;
  IAPManager* iap = nullptr;
};

TEST_F(ClearPackagesAgainstPeer, ARestartBetweenTheGrantAndItsSaveGrantsThePackageOnce) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);

  // Granted in memory, but every save batch is refused: the client stops before it is stored.
  peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Refused(500, -1));
  EXPECT_TRUE(Buy(FIRST_PACKAGE).first);
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  PumpFrames(30);
  EXPECT_EQ(PurchaseStates(), "pending;");
  StopAll();
  peer->Server().ClearFaults();

  // The next start delivers the pending grant: contents, record and receipt in one batch.
  LogIn();
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  Settle();
  EXPECT_EQ(PurchaseStates(), "delivered;");
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gemsBefore + 300);
  EXPECT_EQ(StoredGems(), gemsBefore + 300);

  // Once more: nothing is granted again, and the bought package is refused before the store.
  LogIn();
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  Settle();
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  EXPECT_EQ(StoredGems(), gemsBefore + 300);
  const size_t asked = scripted.purchases.size();
  const auto again = Buy(FIRST_PACKAGE);
  EXPECT_FALSE(again.first);
  EXPECT_EQ(again.second, "iap_error_already_purchased");
  EXPECT_EQ(scripted.purchases.size(), asked);
  EXPECT_EQ(PurchaseStates(), "delivered;");
  EXPECT_EQ(StoredGems(), gemsBefore + 300);
}

}  // namespace
