// Clear, limited, newbie and equipment packages bought over real HTTP against the loopback peer:
// the contents, the package record and the delivered receipt leave in one save batch, so a restart
// between the grant and its save grants the package once, and a package the record shows bought is
// refused before the store is asked.

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/StoreService.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/packages/ClearPackageManager.h"
#include "game/meta/packages/FreeRewardManager.h"
#include "game/meta/packages/EquipmentPackageManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/FirstPurchaseBenefitPopup.h"
#include "game/meta/packages/ui/PurchaseOfferTemplates.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace {

using game::ECurrencyType;
using game::IAPManager;

// Drives package purchases through the whole client path and checks both ends: the managers in
// memory, and what the peer stored as save records and purchase rows. A test logs in, builds the
// managers with StartRuntime and saves the account's defaults before it buys anything. The restart
// tests then refuse the save batches, buy, drop the managers with StopAll, lift the refusal and
// start again, so that what the next runtime knows comes from the server. The fixture members are
// shared by these steps and are replaced at each start, so a pointer taken from one runtime must
// not be used in the next.
constexpr const char* FIRST_PACKAGE = "tq_clearpackage_1";  // stage 2002: 300 gems and 5000 gold

// The stage is fixed at 2002, the stage FIRST_PACKAGE requires, so the package is buyable without
// any stage progress to load.
class PeerStagedClearPackages final : public game::ClearPackageManager {
 protected:
  int32_t HighestClearedNormalStage() const override { return 2002; }
};

// Managers are held in two ways. Those from Make are shared pointers; the others are components on
// their own GameObject, held as raw pointers and destroyed by hand in StopAll. A manager added in
// the second way needs its own block there.
class ClearPackagesAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  // The managers stop before the store service is taken away. The service has to be reset here
  // because the tests register a ScriptedStoreService that is local to the test body, so by now
  // its address is no longer valid.
  void TearDown() override {
    StopAll();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  // It begins with StopAll, so calling it again is a restart. The IAP manager comes last because
  // its start can lead to a pending purchase being granted, and that needs the wallet, chips,
  // equipment and package managers in place.
  void StartRuntime() {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    // No profile fills the wallet in these tests, so the mark is set by hand.
    wallet->MarkServerDataApplied();
    chips = engine::GameObject::Create("ChipManager")->AddComponent<game::ChipManager>();
    locator.Put<game::ChipManager>(chips);
    Init(*chips);
    equipment = Make<game::EquipmentManager>();
    Init(*equipment);
    equipmentPackages =
        engine::GameObject::Create("EquipmentPackageManager")->AddComponent<game::EquipmentPackageManager>();
    locator.Put<game::EquipmentPackageManager>(equipmentPackages);
    Init(*equipmentPackages);
    clear = engine::GameObject::Create("ClearPackageManager")->AddComponent<PeerStagedClearPackages>();
    locator.Put<game::ClearPackageManager>(clear);
    Init(*clear);
    limited = engine::GameObject::Create("LimitedPackageManager")->AddComponent<game::LimitedPackageManager>();
    locator.Put<game::LimitedPackageManager>(limited);
    Init(*limited);
    newbie = engine::GameObject::Create("NewbiePackageManager")->AddComponent<game::NewbiePackageManager>();
    locator.Put<game::NewbiePackageManager>(newbie);
    Init(*newbie);
    iap = engine::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
    locator.Put<IAPManager>(iap);
    engine::Task<> init = iap->InitializeAsync();
    // A failed ASSERT in this helper leaves only the helper; the calling test body still runs on.
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(iap->IsInitialized());
    Settle();
  }
  // Every transfer done and the save queue sent.
  void Settle() {
    // One wait is not enough: the frames that follow can queue further saves, and the second wait
    // covers those.
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  // The IAP manager goes first since it grants through the others, and the chip manager goes after
  // the packages. Each locator entry is removed before its object is destroyed, so no lookup can
  // return a dead manager. The null checks allow a call before the first start and a repeated one,
  // as in TearDown after a test that has already stopped.
  void StopAll() {
    if (iap != nullptr) {
      locator.Remove<IAPManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      iap = nullptr;
    }
    if (newbie != nullptr) {
      locator.Remove<game::NewbiePackageManager>();
      engine::Object::DestroyImmediate(newbie->gameObject());
      newbie = nullptr;
    }
    if (limited != nullptr) {
      locator.Remove<game::LimitedPackageManager>();
      engine::Object::DestroyImmediate(limited->gameObject());
      limited = nullptr;
    }
    if (equipmentPackages != nullptr) {
      locator.Remove<game::EquipmentPackageManager>();
      engine::Object::DestroyImmediate(equipmentPackages->gameObject());
      equipmentPackages = nullptr;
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
    // Store, clock and wallet are not reset here: they keep pointing at the stopped managers until
    // StartRuntime assigns new ones, so a non-null pointer does not mean a running manager.
    equipment.reset();
  }
  // Returns the success flag and a message, which for a refusal is the error key, such as false
  // with "iap_error_already_purchased".
  std::pair<bool, std::string> Buy(const std::string& productId) {
    engine::Task<std::pair<bool, std::string>> purchase = iap->PurchaseProductAsync(productId);
    EXPECT_TRUE(PumpWithWorker([&] { return purchase.IsCompleted(); }));
    return purchase.GetResult();
  }
  // The wallet of this runtime is not filled from the server (no profile), so the stored record
  // tells what was kept.
  int32_t StoredGems() {
    auto record = Stored<game::CurrencySaveDataType>(*store, game::ESaveDataType::Currency);
    // With no stored record the result is -1, which cannot be mistaken for a balance of zero.
    return record ? record->gem : -1;
  }
  std::string PurchaseStates() {
    std::string states;
    // Oldest first, with rowid deciding between rows of the same millisecond. A delivered purchase
    // followed by an open one reads "delivered;pending;".
    auto statement = peer->Server().Db().Prepare("SELECT state FROM purchases ORDER BY created_ms, rowid");
    while (statement.Step()) states += statement.ColumnText(0) + ";";
    return states;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  game::ChipManager* chips = nullptr;
  std::shared_ptr<game::EquipmentManager> equipment;
  game::EquipmentPackageManager* equipmentPackages = nullptr;
  PeerStagedClearPackages* clear = nullptr;
  game::LimitedPackageManager* limited = nullptr;
  game::NewbiePackageManager* newbie = nullptr;
  IAPManager* iap = nullptr;
};

TEST_F(ClearPackagesAgainstPeer, ARestartBetweenTheGrantAndItsSaveGrantsThePackageOnce) {
  LogIn();
  StartRuntime();
  // The defaults are saved before the fault is added, so the refusal hits only what the purchase
  // writes.
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  // Wraps the peer's store and records each purchase asked of it, which lets the test count the
  // requests below.
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);

  // Granted in memory, but every save batch is refused: the client stops before it is stored.
  peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Refused(500, -1));
  // The purchase reports success although no batch can be stored: the grant in memory does not
  // wait for the save.
  EXPECT_TRUE(Buy(FIRST_PACKAGE).first);
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  PumpFrames(30);
  EXPECT_EQ(PurchaseStates(), "pending;");
  // The client must stop before the faults are cleared. In the other order it could still send its
  // queued batch, and the restart would have nothing left to recover.
  StopAll();
  peer->Server().ClearFaults();

  // The next start delivers the pending grant: contents, record and receipt in one batch.
  LogIn();
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  Settle();
  EXPECT_EQ(PurchaseStates(), "delivered;");
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  // This runtime made the grant itself, so its wallet shows the 300 gems. After the third start
  // nothing is granted, and only the stored record is compared.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gemsBefore + 300);
  EXPECT_EQ(StoredGems(), gemsBefore + 300);

  // Once more: nothing is granted again, and the bought package is refused before the store.
  LogIn();
  StartRuntime();
  engine::StoreServices::SetStore(&scripted);
  Settle();
  EXPECT_TRUE(clear->IsPurchased(FIRST_PACKAGE));
  EXPECT_EQ(StoredGems(), gemsBefore + 300);
  // An unchanged count after the refused purchase shows that the store was not asked.
  const size_t asked = scripted.purchases.size();
  const auto again = Buy(FIRST_PACKAGE);
  EXPECT_FALSE(again.first);
  EXPECT_EQ(again.second, "iap_error_already_purchased");
  EXPECT_EQ(scripted.purchases.size(), asked);
  EXPECT_EQ(PurchaseStates(), "delivered;");
  EXPECT_EQ(StoredGems(), gemsBefore + 300);
}

TEST_F(ClearPackagesAgainstPeer, LimitedAndNewbiePurchasesAreDeliveredOnceAcrossARestartBeforeTheirSave) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);
  struct Owner {
    const char* productId;
    int32_t gems;  // what the purchase itself grants
  };
  // The newbie package adds no gems when bought; its rewards are claimed by day, as the last check
  // shows.
  const Owner owners[] = {{"tq_limited_pack_2", 2000}, {"tq_newbie_package_1", 0}};
  int32_t gems = gemsBefore;
  std::string states;
  // Both packages share one account, so the expectations add up. During the second round the
  // states read "delivered;pending;", and the stored gems stay at gemsBefore + 2000 after both
  // rounds.
  for (const Owner& owner : owners) {
    peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Refused(500, -1));
    EXPECT_TRUE(Buy(owner.productId).first) << owner.productId;
    PumpFrames(30);
    EXPECT_EQ(PurchaseStates(), states + "pending;") << owner.productId;
    StopAll();
    peer->Server().ClearFaults();
    LogIn();
    StartRuntime();
    engine::StoreServices::SetStore(&scripted);
    Settle();
    states += "delivered;";
    gems += owner.gems;
    EXPECT_EQ(PurchaseStates(), states) << owner.productId;
    EXPECT_EQ(StoredGems(), gems) << owner.productId;
    const auto again = Buy(owner.productId);
    EXPECT_FALSE(again.first) << owner.productId;
    EXPECT_EQ(again.second, "iap_error_already_purchased");
    EXPECT_EQ(PurchaseStates(), states) << owner.productId;
  }
  // The limited package was granted two starts ago, so its record can only have come back from the
  // server.
  EXPECT_TRUE(limited->IsPurchased("tq_limited_pack_2"));
  ASSERT_TRUE(newbie->IsPurchased("tq_newbie_package_1"));
  EXPECT_EQ(newbie->GetClaimableDays("tq_newbie_package_1"), std::vector<int32_t>{1});
}

// The first purchase, a newbie package bought while the first-purchase benefit popup is open,
// enables its claim without reopening: the purchase counts once the server has its save.
TEST_F(ClearPackagesAgainstPeer, AFirstPurchaseWhileTheBenefitPopupIsOpenEnablesItsClaim) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  Make<game::PlayerDataManager>();
  auto rewards = Make<game::FreeRewardManager>();
  Init(*rewards);
  // The benefit can be claimed already, yet the popup's button is still disabled: the button also
  // waits for a purchase.
  ASSERT_TRUE(rewards->CanClaim(game::EFreeRewardId::FirstPurchaseBenefit));
  game::WidgetTemplates::RegisterAll();
  game::PurchaseOfferTemplates::RegisterAll();
  ui().Show<game::FirstPurchaseBenefitPopup>();
  PumpFrames(3);
  // The same popup instance is checked before and after the purchase; fetching it again would not
  // show that it was updated in place.
  auto* popup = dynamic_cast<game::FirstPurchaseBenefitPopup*>(ui().IsOpened<game::FirstPurchaseBenefitPopup>());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_claimButton->interactable()) << "no purchase yet";
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  ASSERT_TRUE(Buy("tq_newbie_package_1").first);
  Settle();
  EXPECT_EQ(iap->GetTotalPurchaseCount(), 1);
  EXPECT_TRUE(popup->_claimButton->interactable()) << "enabled without reopening";
  EXPECT_EQ(popup->_claimButtonText->color(), engine::Color::White());
  // The popup closes while the managers are still alive, ahead of TearDown.
  ui().Hide<game::FirstPurchaseBenefitPopup>();
  PumpFrames(3);
}

TEST_F(ClearPackagesAgainstPeer, AnEquipmentPackageIsDeliveredOnceWithItsPieceAcrossARestartBeforeItsSave) {
  LogIn();
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);
  // Pieces are counted relative to what the account starts with.
  const size_t piecesBefore = equipment->Inventory().size();

  peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Refused(500, -1));
  EXPECT_TRUE(Buy("tq_equipmentpackage_1").first);
  PumpFrames(30);
  EXPECT_EQ(PurchaseStates(), "pending;");
  StopAll();
  peer->Server().ClearFaults();

  // The restart delivers the pending grant: one Epic piece, 300 gems and the purchase count.
  for (int run = 0; run < 2; ++run) {
    // Run 0 delivers the pending grant and run 1 starts from the saved result. Both expect the
    // same numbers, so a second grant would show as gemsBefore + 600, a count of 2 and two extra
    // pieces.
    LogIn();
    StartRuntime();
    engine::StoreServices::SetStore(&scripted);
    Settle();
    EXPECT_EQ(PurchaseStates(), "delivered;") << run;
    EXPECT_EQ(StoredGems(), gemsBefore + 300) << run;
    EXPECT_EQ(equipmentPackages->GetPurchaseCount("tq_equipmentpackage_1"), 1) << run;
    auto pieces = Stored<game::EquipmentSaveDataType>(*store, game::ESaveDataType::Equipment);
    ASSERT_NE(pieces, nullptr) << run;
    EXPECT_EQ(pieces->inventoryEquipments.size(), piecesBefore + 1) << run;
  }
}

}  // namespace
