// The lucky events' record before the player's records have arrived: a missing record then says
// nothing, so the manager holds a stand-in it never writes, and takes the stored record at the
// next season preparation once the records are there.

#include <gtest/gtest.h>

#include <memory>

#include "game/events/EventsFixture.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/save/SaveDataManager.h"

namespace {

constexpr int32_t SEASON = 4;

class LuckyStore final : public game::SaveDataManager {
 public:
  void Ready() {
    _dataInitialized = true;
    _isDataLoaded = true;
  }
  template <class Record>
  void Put(game::ESaveDataType type, std::shared_ptr<Record> record) {
    _cachedData[type] = game::SaveRecord::Of(record);
  }
  bool Queued(game::ESaveDataType type) { return QueuedRecords().count(type) > 0; }
};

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

  minion = std::make_shared<game::LuckyMinionManager>();
  capsule = std::make_shared<game::LuckyCapsuleManager>();
  Run(minion->InitializeAsync());
  Run(capsule->InitializeAsync());
  Run(minion->PrepareForSeasonAsync(SEASON));
  Run(capsule->PrepareForSeasonAsync(SEASON));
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

}  // namespace
