// The lucky events' record before the player's records have arrived: a missing record then says
// nothing, so the manager holds a stand-in it never writes, and takes the stored record at the
// next season preparation once the records are there.

#include <gtest/gtest.h>

#include <memory>

#include "game/events/EventsFixture.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "engine/object/GameObject.h"
#include "game/server/ServerManager.h"
#include "game/server/services/GameDataService.h"
#include "game/save/SaveDataManager.h"

namespace {

constexpr int32_t SEASON = 4;

using LuckyStore = test_events::ReadyStore;

class LuckyRecordLoad : public test_events::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    store = &Give<LuckyStore, game::SaveDataManager>();
  }
  void TearDown() override {
    if (minion) minion->Cleanup();
    if (capsule) capsule->Cleanup();
    RunFrames(2);
    minion.reset();
    capsule.reset();
    EventsTest::TearDown();
  }

  // Both managers initialised and prepared for SEASON.
  void StartBoth() {
    minion = std::make_shared<game::LuckyMinionManager>();
    capsule = std::make_shared<game::LuckyCapsuleManager>();
    Run(minion->InitializeAsync());
    Run(capsule->InitializeAsync());
    Run(minion->PrepareForSeasonAsync(SEASON));
    Run(capsule->PrepareForSeasonAsync(SEASON));
  }

  LuckyStore* store = nullptr;
  std::shared_ptr<game::LuckyMinionManager> minion;
  std::shared_ptr<game::LuckyCapsuleManager> capsule;
};

TEST_F(LuckyRecordLoad, ARecordMissingBeforeTheRecordsArriveIsNeverWrittenOverTheStoredOne) {
  auto storedMinion = std::make_shared<game::LuckyMinionSaveData>();
  storedMinion->seasonNumber = SEASON;
  storedMinion->lmSeasonTotalSpins = 37;
  storedMinion->lmGuaranteedProgress = 12;
  auto storedCapsule = std::make_shared<game::LuckyCapsuleSaveData>();
  storedCapsule->seasonNumber = SEASON;

  StartBoth();
  minion->RequestSave();
  capsule->RequestSave();
  RunFor(2.0f);
  EXPECT_FALSE(store->Queued(game::ESaveDataType::LuckyMinion)) << "a stand-in is never written";
  EXPECT_FALSE(store->Queued(game::ESaveDataType::LuckyCapsule)) << "a stand-in is never written";

  store->Put(game::ESaveDataType::LuckyMinion, storedMinion);
  store->Put(game::ESaveDataType::LuckyCapsule, storedCapsule);
  store->Ready();
  Run(minion->PrepareForSeasonAsync(SEASON));
  Run(capsule->PrepareForSeasonAsync(SEASON));
  EXPECT_EQ(minion->GetSaveData()->lmSeasonTotalSpins, 37) << "the stored record, not a fresh one";
  EXPECT_EQ(minion->GetSaveData()->lmGuaranteedProgress, 12);
  EXPECT_EQ(capsule->GetSaveData(), storedCapsule);

  minion->RequestSave();
  RunFor(2.0f);
  EXPECT_TRUE(store->Queued(game::ESaveDataType::LuckyMinion)) << "the loaded record is written again";
}

// The player's records are there but cannot be read: an error that no catch of the store takes.
class UnreadableRecordsServer final : public game::ServerManager {
 public:
  struct LinkLost {};
  engine::Task<std::optional<game::GameDataService::LoadAllReply>> LoadAllGameDataAsync() override { throw LinkLost{}; }
  void LogIn() { _isLoggedIn = true; }
};

// A record that cannot be read leaves the manager on a record it never writes, without a word.
TEST_F(LuckyRecordLoad, ARecordThatCannotBeReadIsKeptUnwrittenAndUnlogged) {
  auto* server = engine::GameObject::Create("ServerManager")->AddComponent<UnreadableRecordsServer>();
  server->LogIn();
  locator.Put<game::ServerManager>(server);
  store->Ready();
  auto roll = std::make_shared<game::LuckyRollManager>();
  ClearLogs();
  Run(roll->InitializeAsync());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[LuckyRollManager] 저장 데이터 로드 실패"));
  roll->RequestSave();
  RunFor(2.0f);
  EXPECT_FALSE(store->Queued(game::ESaveDataType::LuckyRoll)) << "the record held is never written";
  roll->Cleanup();
  RunFrames(2);
  locator.Remove<game::ServerManager>();
  engine::Object::DestroyImmediate(server->gameObject());
}

// The clean-up (at shutdown no frame follows it) writes a save still waiting at once, so the
// store's last batch carries it.
TEST_F(LuckyRecordLoad, TheCleanupWritesASaveStillWaiting) {
  store->Ready();
  StartBoth();
  RunFor(1.0f);
  store->ForgetQueued();
  minion->AddTicketUsage(3);
  capsule->AddTicketUsage(2);
  ASSERT_FALSE(store->Queued(game::ESaveDataType::LuckyMinion));
  minion->Cleanup();
  capsule->Cleanup();
  EXPECT_TRUE(store->Queued(game::ESaveDataType::LuckyMinion));
  EXPECT_TRUE(store->Queued(game::ESaveDataType::LuckyCapsule));
  const int32_t written = minion->SaveWriteCount() + capsule->SaveWriteCount();
  RunFor(1.0f);
  EXPECT_EQ(minion->SaveWriteCount() + capsule->SaveWriteCount(), written) << "the cancelled runs write nothing more";
}

}  // namespace
