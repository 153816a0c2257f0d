// The wallet's currency save over real HTTP against the loopback peer: a credit is saved, the
// peer restarts on its database, and a new runtime on the same data folder logs in again and
// shows the amount.

#include <chrono>
#include <memory>
#include <thread>

#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/CurrencySaveFields.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/save/SaveDataManager.h"
#include "game/server/PipelineFixture.h"

namespace {

using engine::json::Json;
using game::ECurrencyType;
using game::ESaveDataType;

class CurrencyPersistenceTest : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    devserver::DevServerOptions options;
    options.dbPath = (_dbDir.Path() / "peer.db").string();
    peer.emplace(options);
    PointClientAtPeer();
  }
  void TearDown() override {
    if (wallet) wallet->Cleanup();
    if (store && store->IsInitialized()) store->Cleanup();
    wallet.reset();
    store.reset();
    PeerAccountTest::TearDown();
  }
  void PointClientAtPeer() {
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  // A new save store and wallet, both initialised, as a fresh start of the game would make them.
  void StartRuntime() {
    if (wallet) wallet->Cleanup();
    if (store && store->IsInitialized()) store->Cleanup();
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    locator.Put<game::SaveDataManager>(store.get());
    engine::Task<> storeInit = store->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return storeInit.IsCompleted(); }));
    ASSERT_TRUE(storeInit.IsSucceeded());
    wallet = std::make_shared<game::CurrencyManager>();
    locator.Put<game::CurrencyManager>(wallet.get());
    engine::Task<> walletInit = wallet->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return walletInit.IsCompleted(); }));
  }
  // What the player profile does at start: the stored record's amounts go into the wallet.
  void ApplyStoredCurrency() {
    auto record = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
    ASSERT_NE(record, nullptr);
    for (const auto& field : game::CurrencySaveFields()) wallet->SetCurrency(field.type, record.get()->*field.member);
    wallet->MarkServerDataApplied();
  }
  bool QueueSent() {
    return Pump([&] { return store->QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0; });
  }

  support::TempDir _dbDir;
  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
};

TEST_F(CurrencyPersistenceTest, ACreditSurvivesARestartOfThePeerAndANewRuntime) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  // The shipped tables gave the new-account amounts and the currency display rows.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_NE(wallet->GetCurrencyData(ECurrencyType::Gold), nullptr);
  // Every hero's kit has its row (a kit reward without one sits in no rarity frame, unnamed).
  using C = ECurrencyType;
  for (C kit : {C::ArchonKit, C::CarrierKit, C::DragoonKit, C::DrFrostKit, C::MarauderKit, C::TemplerKit, C::TurretKit,
                C::VesselKit, C::MarineKit, C::RandomKit, C::NinjaKit, C::ThorKit, C::AirManKit})
    EXPECT_NE(wallet->GetCurrencyData(kit), nullptr) << engine::EnumToString(kit);
  // So has every chip draw key an offer grants (a key without one shows as an unnamed token).
  for (C key : {C::RareGachaKey, C::EpicGachaKey}) {
    const auto row = wallet->GetCurrencyData(key);
    ASSERT_NE(row, nullptr) << engine::EnumToString(key);
    EXPECT_EQ(row->currencyName, "currency_name_" + engine::EnumToString(key));
    EXPECT_NE(row->rarity, game::EChipRarityType::Common) << "a key sits in its draw's grade frame";
  }
  // Every other type the game can show has its row too: the icon, frame and name come from it
  // (a type without a row shows no icon at all).
  for (const auto& entry : engine::EnumEntries<C>()) {
    if (entry.value == C::None) continue;
    const auto row = wallet->GetCurrencyData(entry.value);
    ASSERT_NE(row, nullptr) << entry.name;
    EXPECT_EQ(row->currencyTypeS, entry.name);
    EXPECT_FALSE(row->iconPath.empty()) << entry.name;
  }
  EXPECT_NE(wallet->GetSkinDropData(ECurrencyType::skinbox_marine_1), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurrencyManager]"));
  engine::Task<bool> first = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return first.IsCompleted(); }));
  ASSERT_TRUE(first.GetResult());

  // The peer refuses the first two batches: the record is queued again until one reaches it.
  peer->Server().AddFault("/gameData/saveAll", devserver::Fault::Status(503, 2));
  ClearJournal();
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gold, 234, false, true, "Test"));
  ASSERT_TRUE(Pump([&] {
    int32_t accepted = 0;
    for (const Json& line : Journal())
      accepted += line["path"] == "/gameData/saveAll" && line["status"] == 200;
    return accepted >= 1 && store->QueuedRecords().empty();
  }));
  ASSERT_TRUE(QueueSent());
  int32_t refused = 0;
  for (const Json& line : Journal()) refused += line["path"] == "/gameData/saveAll" && line["status"] == 503;
  EXPECT_EQ(refused, 2);
  PumpFrames(3);
  store->Cleanup();

  peer->Restart();
  PointClientAtPeer();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);  // the new-account amounts until applied
  ApplyStoredCurrency();
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1234);

  // The peer answers the stored wallet through "/gameData/load".
  const std::string token = game::AuthTokenHelper::GetAccessToken();
  auto reply = peer->Post("/gameData/load", {{"key", "currency"}}, token);
  ASSERT_TRUE(reply.envelope) << reply.body;
  EXPECT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.body;
  EXPECT_EQ((*reply.envelope)["data"]["data"]["gold"], 1234) << reply.envelope->dump();
}

TEST_F(CurrencyPersistenceTest, TheLoudSaveRetriesUntilTheStoreTakesTheRecord) {
  LogIn();
  StartRuntime();
  wallet->MarkServerDataApplied();
  // Saving is impossible while the store is gone: each attempt fails and the save waits.
  locator.Remove<game::SaveDataManager>();
  ClearLogs();
  engine::Task<> save = wallet->SaveCurrencyDataAsync();
  PumpFrames(3);
  EXPECT_FALSE(save.IsCompleted());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyManager] 재화 데이터 저장 실패: SaveDataManager not found"));
  RunFor(5.0f);
  EXPECT_FALSE(save.IsCompleted());
  EXPECT_GE(CountLogs(engine::LogLevel::Error), 3u);

  wallet->SetCurrency(ECurrencyType::Gold, 777);
  locator.Put<game::SaveDataManager>(store.get());
  ASSERT_TRUE(Pump([&] { return save.IsCompleted(); }, 600));
  EXPECT_TRUE(save.IsSucceeded());
  auto queued = store->QueuedRecords();
  ASSERT_TRUE(queued.contains(ESaveDataType::Currency));
  EXPECT_EQ(queued[ESaveDataType::Currency].As<game::CurrencySaveDataType>()->gold, 777);

  // A blocked store ends the save at once.
  store->BlockSaving();
  engine::Task<> blocked = wallet->SaveCurrencyDataAsync();
  EXPECT_TRUE(blocked.IsCompleted());
  store->UnblockSaving();
}

}  // namespace
