#pragma once
// The view the stage manager holds of the play service running the current stage: its state,
// mirrored after every forwarded event, and the calls it forwards. Everything runs on the main
// loop; StartStageAsync completes when the service's wave loop has ended (a cancellation of the
// token ends it quietly, any other failure reaches the awaiting caller).

#include <cstdint>
#include <memory>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"

namespace game {

class IStagePlayService {
 public:
  virtual ~IStagePlayService() = default;

  virtual bool IsActive() const = 0;
  virtual std::shared_ptr<StageDataSO> CurrentStageData() const = 0;
  // After a wave ends, the index of the next one.
  virtual int32_t CurrentWaveIndex() const = 0;
  virtual std::shared_ptr<WaveDataData> CurrentWaveData() const = 0;
  virtual bool IsStageCompleted() const = 0;
  virtual engine::Task<> StartStageAsync(std::shared_ptr<StageDataSO> stageData, engine::CancellationToken token) = 0;
  // Tests the clear rule now and completes the stage when it holds; true once the stage is clear.
  virtual bool TryProcessClearCondition() = 0;
  virtual void HandleLevelUp(int32_t newLevel) = 0;
  // `enemyData` is read during the call only.
  virtual void HandleEnemyDied(const EnemyDataSO* enemyData, int32_t enemyID) = 0;
  virtual void Cleanup() = 0;
  virtual void ResetState() = 0;
};

}  // namespace game
