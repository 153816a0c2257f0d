#pragma once
// Doubles of the stage flow's neighbours: an enemy manager whose spawns are scripted and
// journalled, a service locator that answers with the doubles, and a context that records what
// a play service asks of the stage manager. Journal lines carry the game time in milliseconds
// where it matters: "spawn:11001@500", "elite:305@2500", "boss:900@4000".

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/IStageServiceContext.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/core/managers/IServiceLocator.h"

namespace game::testing {

inline std::string AtMs(const std::string& what) {
  return what + "@" + std::to_string(static_cast<int64_t>(std::lround(engine::SceneTime::time() * 1000.0)));
}

class ScriptedEnemyManager : public EnemyManager {
 public:
  std::vector<std::string>* journal = nullptr;
  int32_t alive = 0;
  bool countSpawnsAsAlive = false;  // every placed enemy stays alive until the test kills it
  std::map<int32_t, int32_t> spawnFailures;  // elite id -> failures still to throw
  bool spawnHangs = false;                   // group spawns never complete
  int32_t failingSpawnOf = 0;  // group spawns of this id wait until released, then place nothing
  bool failingSpawnReleased = false;

  int32_t AliveEnemyCount() const override { return alive; }
  // The enemy table is not what these tests are about: it counts as loaded.
  engine::Task<bool> EnsureBalanceDataLoadedAsync() override { co_return true; }
  engine::Task<> SpawnSingleEnemyAsync(int32_t enemyID) override {
    auto failure = spawnFailures.find(enemyID);
    if (failure != spawnFailures.end() && failure->second > 0) {
      --failure->second;
      throw std::runtime_error("no template for " + std::to_string(enemyID));
    }
    Note(AtMs("elite:" + std::to_string(enemyID)));
    if (countSpawnsAsAlive) ++alive;
    co_return;
  }
  engine::Task<engine::Ref<BaseEnemyController>> SpawnBossAsync(int32_t bossID) override {
    Note(AtMs("boss:" + std::to_string(bossID)));
    if (countSpawnsAsAlive) ++alive;
    co_return engine::Ref<BaseEnemyController>();
  }

 protected:
  engine::Task<bool> SpawnSingleEnemyWithResultAsync(int32_t enemyID) override {
    if (spawnHangs) co_await engine::WaitUntil([] { return false; });
    if (enemyID == failingSpawnOf) {
      co_await engine::WaitUntil([this] { return failingSpawnReleased; });
      co_return false;
    }
    Note(AtMs("spawn:" + std::to_string(enemyID)));
    if (countSpawnsAsAlive) ++alive;
    co_return true;
  }

 private:
  void Note(std::string line) {
    if (journal != nullptr) journal->push_back(std::move(line));
  }
};

// Answers for the classes it was given (a double stands in for its base class).
class MapLocator : public IServiceLocator {
 public:
  std::map<std::type_index, IBaseManager*> managers;

 protected:
  IBaseManager* FindManager(std::type_index type) const override {
    auto found = managers.find(type);
    return found == managers.end() ? nullptr : found->second;
  }
};

// A context over its own wave table; events go to the journal as "wave-start:<index>",
// "wave-done", "stage-start:<id>", "stage-done:<id>@<frame>", "stage-stop", "try:<id>",
// "clear-record:<id>".
class RecordingContext : public IStageServiceContext {
 public:
  std::vector<std::string>* journal = nullptr;
  std::map<int32_t, std::shared_ptr<WaveDataData>> waves;
  std::map<int32_t, std::shared_ptr<StageDataSO>> stages;
  int32_t dynamicBalanceCalls = 0;
  std::shared_ptr<ArkStageDataSO> ark;

  engine::Task<std::shared_ptr<WaveDataData>> LoadWaveDataAsync(int32_t waveID) override {
    auto found = waves.find(waveID);
    co_return found == waves.end() ? nullptr : found->second;
  }
  engine::Task<std::shared_ptr<StageDataSO>> LoadStageDataAsync(int32_t stageID) override {
    auto found = stages.find(stageID);
    co_return found == stages.end() ? nullptr : found->second;
  }
  engine::Task<std::shared_ptr<ArkStageDataSO>> GetArkStageDataAsync(int32_t) override { co_return nullptr; }
  void AddWaveDataToCache(int32_t waveID, std::shared_ptr<WaveDataData> waveData) override {
    waves[waveID] = std::move(waveData);
  }
  float GetStageAttackCoefficient() const override { return 1.0f; }
  float GetStageHealthCoefficient() const override { return 1.0f; }
  float GetWaveAttackCoefficient(int32_t) const override { return 1.0f; }
  float GetWaveHealthCoefficient(int32_t) const override { return 1.0f; }
  void CalculateDynamicBalanceHpMultiplier(int32_t) override { ++dynamicBalanceCalls; }
  void DispatchStageStartedEvent(std::shared_ptr<StageDataSO> s) override {
    Note("stage-start:" + std::to_string(s ? s->stageID : 0));
  }
  void DispatchStageCompletedEvent(std::shared_ptr<StageDataSO> s) override {
    Note("stage-done:" + std::to_string(s ? s->stageID : 0) + "@" + std::to_string(engine::Time::frameCount()));
  }
  void DispatchStageStoppedEvent() override { Note("stage-stop"); }
  void DispatchWaveStartedEvent(std::shared_ptr<WaveDataData>, int32_t waveIndex) override {
    Note(AtMs("wave-start:" + std::to_string(waveIndex)));
  }
  void DispatchWaveCompletedEvent() override { Note(AtMs("wave-done")); }
  void LogStageEvent(int32_t stageID, const std::string& eventType, bool) override {
    Note(eventType + ":" + std::to_string(stageID));
  }
  void RecordStageClear(int32_t stageID, float, bool) override { Note("clear-record:" + std::to_string(stageID)); }
  GameModeType GetCurrentGameMode() override { return GameModeType::Standard; }
  bool IsSandboxModeActive() const override { return false; }
  void SetCurrentArkStageData(std::shared_ptr<ArkStageDataSO> a) override { ark = std::move(a); }
  std::shared_ptr<ArkStageDataSO> GetCurrentArkStageData() const override { return ark; }
  void SyncCurrentStageData(std::shared_ptr<StageDataSO>) override {}
  void SyncCurrentWaveData(std::shared_ptr<WaveDataData>, int32_t) override {}

 private:
  void Note(std::string line) {
    if (journal != nullptr) journal->push_back(std::move(line));
  }
};

inline std::shared_ptr<WaveDataData> Wave(int32_t id, std::vector<int32_t> enemyIDs, std::vector<int32_t> counts,
                                          std::vector<float> intervals, float delay) {
  auto wave = std::make_shared<WaveDataData>();
  wave->waveID = id;
  wave->enemyIDs = std::move(enemyIDs);
  wave->enemyCounts = std::move(counts);
  wave->spawnIntervals = std::move(intervals);
  wave->spawnDelays = delay;
  return wave;
}

// Race-tower floor 10001 ("floor_1", coefficients 1): waves 1..3 of one enemy 11001 each.
struct TowerFloorRows {
  RaceTowerStageDataData floor;
  std::vector<RaceTowerWaveDataData> waves;
};
inline TowerFloorRows ThreeWaveTowerFloor() {
  TowerFloorRows rows;
  rows.floor.stageID = 10001;
  rows.floor.stageName = "floor_1";
  rows.floor.humanHpCoefficient = rows.floor.machineHpCoefficient = rows.floor.natureHpCoefficient = 1.0f;
  rows.floor.alienHpCoefficient = rows.floor.ancientHpCoefficient = rows.floor.stageAtkCoefficient = 1.0f;
  rows.floor.waveIDs = {1, 2, 3};
  for (int32_t id = 1; id <= 3; ++id) {
    RaceTowerWaveDataData wave;
    wave.waveID = id;
    wave.enemyIDs = {11001};
    wave.enemyCounts = {1};
    wave.spawnIntervals = {0.1f};
    wave.waveHpCoefficients = wave.waveAtkCoefficients = 1.0f;
    rows.waves.push_back(wave);
  }
  return rows;
}

}  // namespace game::testing
