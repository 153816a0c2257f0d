// The profile through the real start-up against the loopback peer over HTTP: a new account, its
// level-ups, a save of everything, and a second run of the same device that gets it all back.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/Managers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/BaseServerService.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/UIManager.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using game::ECurrencyType;

class PlayerProfileStartupTest : public support::EngineTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ServerManager", 165, "System", true, true},
      {"ServerTimeManager", 171, "System", true, true, false},
      {"SaveDataManager", 290, "Lobby", true, true, false},
      {"CurrencyManager", 295, "Lobby", true, true, false},
      {"PlayerDataManager", 301, "Lobby", true, true, false},
  };

  void SetUp() override {
    ResetStores();
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataDir.Path().c_str());
    peer.emplace();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
    EngineTest::SetUp();
    _wallet.emplace(std::type_identity<game::CurrencyManager>{}, "CurrencyManager");
    game::ServerManager::Init();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    DestroyRuntime();
    for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    _wallet.reset();
    game::ServerManager::Init();
    peer.reset();
    ResetStores();
    _urlEnv.reset();
    _dataEnv.reset();
  }
  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
  }

  // One run of the game's start-up on this device, to its end.
  void StartRun() {
    game::Managers::SetManagerDefinitions(ROWS);
    root = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    ASSERT_TRUE(Pump([this] {
      engine::Task<> start = root->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    server = root->GetManager<game::ServerManager>();
    store = root->GetManager<game::SaveDataManager>();
    wallet = root->GetManager<game::CurrencyManager>();
    profile = root->GetManager<game::PlayerDataManager>();
    ASSERT_TRUE(server && store && wallet && profile);
    ASSERT_TRUE(server->IsLoggedIn());
    ASSERT_TRUE(profile->IsInitialized());
  }
  // The process ends: the managers are cleaned up (the store sends what is queued) and a new
  // process starts on the same device files.
  void EndRun() {
    DestroyRuntime();
    for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    game::ServerManager::Init();
    ResetStores();
    EngineTest::SetUp();
  }
  // Frames until pred holds; each frame first lets a transfer in flight end and the load's
  // worker thread run.
  bool Pump(const std::function<bool()>& pred, int32_t maxFrames = 20000) {
    return RunUntilPosted(pred, maxFrames, true);
  }
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
    return task.GetResult();
  }
  bool SettledSaves() {
    return store->QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0;
  }

  support::TempDir _dataDir;
  std::optional<support::ScopedEnv> _dataEnv;
  std::optional<support::ScopedEnv> _urlEnv;
  std::optional<support::ScopedManagerType> _wallet;
  std::optional<testsupport::DevServerFixture> peer;
  game::Managers* root = nullptr;
  game::ServerManager* server = nullptr;
  game::SaveDataManager* store = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::PlayerDataManager* profile = nullptr;
};

TEST_F(PlayerProfileStartupTest, NewAccountLevelsUpAndARestartAppliesEverything) {
  StartRun();
  ASSERT_TRUE(server->IsNewAccount());
  EXPECT_EQ(profile->CurrentLevel(), 1);
  EXPECT_EQ(profile->RequiredExpForNextLevel(), 7);
  // The shipped start currencies.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 20);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 75);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MarineKit), 10);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  ASSERT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));  // as the title flow does

  // Level 2 needs 7, level 3 needs 9: 16 experience is two level-ups.
  profile->AddExp(16);
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->CurrentExp(), 0);
  ASSERT_EQ(profile->PendingLevelUpRewards().size(), 2u);
  EXPECT_EQ(profile->PendingLevelUpRewards()[0].rewardGold, 400);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].rewardGold, 500);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1900);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 30);
  profile->AddStageClearRecord(2001, 75.0f, false);
  engine::Task<> attempt = profile->IncrementStageAttemptCount(2001);
  ASSERT_TRUE(Pump([&] { return attempt.IsCompleted(); }));
  ASSERT_TRUE(Await(store->SaveAllDataAsync()));
  ASSERT_TRUE(Pump([&] { return SettledSaves(); }));
  RunFrames(3);

  EndRun();
  StartRun();
  EXPECT_FALSE(server->IsNewAccount());
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->TotalGamePlayCount(), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1900);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 30);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 75);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  ASSERT_EQ(profile->PendingLevelUpRewards().size(), 2u);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].toLevel, 3);
  ASSERT_TRUE(profile->GetStageClearRecord(2001).has_value());
  EXPECT_EQ(profile->GetStageClearRecord(2001)->baseHealthPercentage, 75.0f);
  EXPECT_EQ(profile->GetStageAttemptCount(2001), 1);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard]"));
}

}  // namespace
