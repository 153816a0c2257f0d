/*
 * Builds a small manager root for each test and takes it apart again in the opposite order. SetUp
 * registers the classes behind the manager names, waits for the root to start, fetches the
 * managers and loads a four-row level table, so a test begins with a working profile and wallet.
 * What needs the server comes on request: SyncClock for server time, StartStore for saving,
 * StartUnlocks for stage unlocks. Pump and Await drive frames until asynchronous work is done, and
 * RecordMessages turns published events into strings that tests compare in order.
 */
#pragma once
// The player profile in a manager root of its own on the manual clock: a scripted server
// connection (its load-all items, currency loads and notice list as the test sets them), the
// server clock synced through a scripted time connection, the save store, the wallet and the
// profile, none started by the root; the test starts them. A level table of the test's own rows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/Managers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveQueueFixture.h"
#include "game/server/services/CouponService.h"
#include "game/server/services/NoticeService.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/server/ServerClockFixture.h"
#include "game/server/time/ServerTimeManager.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_profile {

using Json = engine::json::Json;
using game::ECurrencyType;
using game::ESaveDataType;

// The scripted server with the currency load and the notice list.
class ProfileServer final : public test_save::ScriptedServer {
 public:
  using CurrencyReply = game::ServerResponse<game::GameDataLoadResponse>;
  using NoticeReply = game::ServerResponse<game::NoticeListResponse>;

  // Counts the call and runs the hook before it picks a reply, so a hook can still queue the reply
  // for this same load. The task it returns is already complete. An empty optional comes back when
  // the queue has run out or when one was queued on purpose.
  engine::Task<std::optional<CurrencyReply>> LoadSingleGameDataAsync() override {
    ++currencyLoads;
    if (whileCurrencyLoads) whileCurrencyLoads();
    std::optional<CurrencyReply> reply;
    if (!currencyReplies.empty()) {
      reply = currencyReplies.front();
      currencyReplies.pop_front();
    }
    return engine::FromResult(std::move(reply));
  }
  // Unlike the currency load, this gives the same reply on every call, and an empty one until a
  // test sets it.
  engine::Task<std::optional<NoticeReply>> GetNoticeListAsync() override {
    ++noticeLoads;
    return engine::FromResult(noticeReply);
  }
  // Each currency load takes the next reply; none once they are used up.
  std::deque<std::optional<CurrencyReply>> currencyReplies;
  int32_t currencyLoads = 0;
  std::function<void()> whileCurrencyLoads;  // runs while a currency load is out
  std::optional<NoticeReply> noticeReply;
  int32_t noticeLoads = 0;

  // Builds a reply with these three amounts and leaves the others at their defaults.
  static CurrencyReply CurrencyOf(int32_t gold, int32_t gem, int32_t stamina) {
    CurrencyReply reply;
    // The response and the record inside it are both optional, so each has to be created before an
    // amount can be written.
    reply.data = game::GameDataLoadResponse{};
    reply.data->data = game::UserCurrencyData{};
    reply.data->data->gold = gold;
    reply.data->data->gem = gem;
    reply.data->data->stamina = stamina;
    return reply;
  }
};

class PlayerProfileTest : public support::EngineTest {
 protected:
  // The names in the first column are the ones SetUp registers its classes under.
  // BalanceDataManager, StageManager and RedDotManager are listed without a registration there.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ServerManager", 165, "System", false, true},
      {"ServerTimeManager", 171, "System", false, true, false},
      {"SaveDataManager", 290, "Lobby", false, true, false},
      {"CurrencyManager", 295, "Lobby", false, true, false},
      {"BalanceDataManager", 171, "System", false, true, false},
      {"StageManager", 210, "Gameplay", false, true},
      {"StageUnlockManager", 300, "Lobby", false, true, false},
      {"PlayerDataManager", 301, "Lobby", false, true, false},
      {"RedDotManager", 355, "Lobby", false, true},
  };

  // The manager table of the root; a test that needs one more owner returns its own.
  virtual std::span<const game::ManagerFactory::ManagerDefinition> ManagerRows() const { return ROWS; }

  void SetUp() override {
    // The data folder is redirected to a temporary one before the preferences are reset and the
    // engine starts, so what they read and write stays inside this test.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataDir.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    // Bound by address before any manager exists, so the connection is in place when the clock
    // manager looks for it.
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&timeConnection);
    // While such a scope lives, its manager name stands for the given class; here the scripted
    // server takes the place of ServerManager. All scopes must exist before the root component is
    // added below.
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<ProfileServer>{}, "ServerManager"));
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::ServerTimeManager>{}, "ServerTimeManager"));
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::SaveDataManager>{}, "SaveDataManager"));
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::CurrencyManager>{}, "CurrencyManager"));
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::StageUnlockManager>{}, "StageUnlockManager"));
    _scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::PlayerDataManager>{}, "PlayerDataManager"));
    game::Managers::SetManagerDefinitions(ManagerRows());
    root = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    ASSERT_TRUE(RunUntil([this] {
      // The start task is fetched again on each frame, because it may not be valid until the root
      // has begun to start.
      engine::Task<> start = root->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    server = root->GetManager<ProfileServer>();
    clock = root->GetManager<game::ServerTimeManager>();
    store = root->GetManager<game::SaveDataManager>();
    wallet = root->GetManager<game::CurrencyManager>();
    stageUnlock = root->GetManager<game::StageUnlockManager>();
    profile = root->GetManager<game::PlayerDataManager>();
    // On failure six digits are printed in the order of the condition, so 110111 says that the
    // save store was not found.
    ASSERT_TRUE(server && clock && store && wallet && stageUnlock && profile)
        << !!server << !!clock << !!store << !!wallet << !!stageUnlock << !!profile;
    profile->UseServerManager(server);
    WriteLevelRows({{1, 0, 0, 0}, {2, 10, 5, 1}, {3, 20, 7, 2}, {4, 30, 9, 3}});
  }
  void TearDown() override {
    // The store is cleaned up while the root and the scripted server still exist, and just in
    // tests that started it.
    if (store && store->IsInitialized()) store->Cleanup();
    game::Managers::SetManagerDefinitions({});
    EngineTest::TearDown();
    // The engine teardown runs first, so the connection is unbound and the manager names are
    // released after the objects that use them. The environment variable is restored last.
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    while (!_scopes.empty()) _scopes.pop_back();
    support::ResetManagerDoubles();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  // The requirement is the exp needed to get from the level before to this one, and it starts
  // again at each level: {3, 20, 7, 2} costs 20 at level 2 and pays 7 gold and 2 gems.
  struct LevelRow {
    int32_t level, requiredExp, gold, gem;
  };
  // Replaces the profile's level table with these rows (file names keep their order).
  void WriteLevelRows(const std::vector<LevelRow>& rows) {
    // Replaces the folder together with its files, so a shorter table can't keep rows from a
    // longer one before it.
    _levels.emplace();
    for (size_t i = 0; i < rows.size(); ++i) {
      char name[32];  // up to 20 digits of a size_t, ".json" and the terminator
      // The padding keeps the order of the names equal to the order of the rows: 010.json comes
      // after 009.json, while 10.json would come before 9.json.
      std::snprintf(name, sizeof(name), "%03zu.json", i);
      _levels->Write(std::string(game::PlayerLevelDataSO::FOLDER) + "/" + name,
                     Json{{"playerLevel", rows[i].level}, {"requiredExp", rows[i].requiredExp},
                          {"rewardGold", rows[i].gold}, {"rewardGem", rows[i].gem}}
                         .dump());
    }
    _database = std::make_unique<engine::AssetDatabase>(_levels->Path());
    // Replacing the database destroyed the one before it, so the profile must get the new address
    // before it loads again.
    profile->UseAssetDatabase(_database.get());
    profile->LoadPlayerLevelData();
    profile->UpdateRequiredExp();
  }

  // The server clock synced through the scripted connection.
  void SyncClock() {
    // A failed ASSERT leaves just this helper and not the test that called it, and the same goes
    // for the other start helpers.
    engine::Task<> init = clock->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(clock->IsServerTimeSynced());
  }
  // The stage unlocks started (a loaded progress record waits for them); they wait for the stage
  // table, read here from the shipped copy.
  void StartUnlocks() {
    engine::Task<> stages = root->GetManager<game::StageManager>()->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return stages.IsCompleted(); }));
    engine::Task<> init = stageUnlock->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  }
  // The store started over the scripted server with these records (key -> object).
  void StartStore(std::vector<game::GameDataItem> items, bool newAccount = false) {
    // The session, the items and the server are all set before the store starts, since its
    // initialisation loads from them.
    server->StartSession(true, newAccount);
    server->items = std::move(items);
    store->UseServerManager(server);
    engine::Task<> init = store->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
    // A task that failed is completed too, so success is checked separately.
    ASSERT_TRUE(init.IsSucceeded());
  }
  bool Pump(const std::function<bool()>& pred, int32_t maxFrames = 3000) {
    return RunUntilPosted(pred, maxFrames);
  }
  template <class T>
  T Await(engine::Task<T> task, int32_t frames = 3000) {
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }, frames));
    return task.GetResult();
  }
  void Await(engine::Task<> task, int32_t frames = 3000) {
    EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }, frames));
    // After a timeout the failed expectation stands and the unfinished task is not asked for its
    // result.
    if (task.IsCompleted()) task.GetResult();
  }

  // The messages the profile publishes, as text in order.
  void RecordMessages() {
    // Has to be called before the action under test, as earlier messages are not seen. Level and
    // exp messages share one list so their order among each other can be checked; currency
    // messages go into a list of their own.
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->Subscribe<game::PlayerLevelChangedData>(this, std::function<void(const game::PlayerLevelChangedData&)>(
                                                              [this](const auto& m) {
                                                                messages.push_back("level:" + std::to_string(m.OldLevel) +
                                                                                   ">" + std::to_string(m.NewLevel));
                                                              }));
    broker->Subscribe<game::PlayerExpChangedData>(this, std::function<void(const game::PlayerExpChangedData&)>(
                                                            [this](const auto& m) {
                                                              messages.push_back("exp:" + std::to_string(m.CurrentExp) +
                                                                                 "/" + std::to_string(m.RequiredExp));
                                                            }));
    broker->Subscribe<game::CurrencyChangedEventData>(
        this, std::function<void(const game::CurrencyChangedEventData&)>([this](const auto& m) {
          // Written as name, new amount and change, so Gold:10:0 is a balance of 10 that did not
          // move.
          currencyMessages.push_back(std::string(engine::EnumToString(m.CurrencyType)) + ":" +
                                     std::to_string(m.NewAmount) + ":" + std::to_string(m.ChangeAmount));
        }));
  }

  support::TempDir _dataDir;
  std::optional<support::ScopedEnv> _dataEnv;
  std::vector<std::unique_ptr<support::ScopedManagerType>> _scopes;
  // Declared before the database, so the database is destroyed first and its files outlive it.
  std::optional<support::TempDir> _levels;
  std::unique_ptr<engine::AssetDatabase> _database;
  servertest::ScriptedTimeConnection timeConnection;

  // These point to managers that belong to the root. They are null until SetUp has found them and
  // must not be used once the engine teardown has run.
  game::Managers* root = nullptr;
  ProfileServer* server = nullptr;
  game::ServerTimeManager* clock = nullptr;
  game::SaveDataManager* store = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::StageUnlockManager* stageUnlock = nullptr;
  game::PlayerDataManager* profile = nullptr;
  std::vector<std::string> messages;
  std::vector<std::string> currencyMessages;
};

}  // namespace test_profile
