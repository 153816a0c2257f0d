#pragma once
// The common play service of a stage: walks the stage's waves in order, has the enemy manager put
// each wave on the field, adds the wave's elites (one after another) and boss once its normal
// groups have spawned, keeps the facts of the clear rule and decides the clear. The stage manager
// owns one per mode (held by shared_ptr, so a running wave loop keeps its service alive) and
// reaches it through IStagePlayService; the service reaches back only through its context.
//
// Waits (100 ms spawn polls, 300 ms between waves) are on scaled game time and stand still at
// time scale 0. A cancellation of the start's token ends the loop, the wave start and the spawns
// quietly; a failed elite or boss spawn is logged and the stage goes on; any other failure is
// logged with the service's class name and ends StartStageAsync with it.
//
// The clear rule: no boss or the boss died, no enemy alive, no spawn running, every wave counted
// and every listed elite died (a split child counts for its parent). It is tested on a kill, on a
// level-up to 20 or more, at each wave end once the level reached 20 and at the wave end that
// counts the last wave. StageCompletedMessage goes out on the frame after the clear.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/CoroutinePin.h"
#include "engine/tasks/Task.h"
#include "game/battle/stage/IStagePlayService.h"
#include "game/battle/stage/IStageServiceContext.h"

namespace game {

class EnemyManager;
class GameStatisticsManager;

class BaseStagePlayService : public IStagePlayService, public std::enable_shared_from_this<BaseStagePlayService> {
 public:
  ~BaseStagePlayService() override = default;

  bool IsActive() const override { return _isActive; }
  std::shared_ptr<StageDataSO> CurrentStageData() const override { return _currentStageData; }
  int32_t CurrentWaveIndex() const override { return _currentWaveIndex; }
  std::shared_ptr<WaveDataData> CurrentWaveData() const override { return _currentWaveData; }
  bool IsStageCompleted() const override { return _isStageCompleted; }

  // Keeps the context (owned by the caller, who outlives the service's use of it), then resets.
  virtual void Initialize(IStageServiceContext* context);
  // Awaited once a stage has started (its starting heroes stand) and before its first wave; empty
  // in play. A developer's stage run sets it to place chosen heroes and clears it afterwards.
  static std::function<engine::Task<>()>& BeforeFirstWaveHook();
  void ResetState() override;
  // Resets and drops the context.
  void Cleanup() override;
  engine::Task<> StartStageAsync(std::shared_ptr<StageDataSO> stageData, engine::CancellationToken token) override;
  // Leaves the stage (the wave loop at its next test) and publishes StageStoppedMessage.
  virtual void StopStage();
  virtual bool CheckClearCondition();
  // As CheckClearCondition, but true at once once the stage is complete.
  bool TryProcessClearCondition() override;
  void HandleLevelUp(int32_t newLevel) override;
  void HandleEnemyDied(const EnemyDataSO* enemyData, int32_t enemyID) override;

  bool HasReachedLevel20() const { return _hasReachedLevel20; }
  const std::set<int32_t>& KilledEliteIDs() const { return _killedEliteIDs; }
  bool IsBossKilled() const { return _isBossKilled; }

  engine::detail::CoroutinePin PinForCoroutine() const { return {weak_from_this().lock(), nullptr}; }

 protected:
  // Awaited before the stage-started message; nothing here.
  virtual engine::Task<> OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                                 engine::CancellationToken token);
  virtual engine::Task<> ProcessWavesAsync(engine::CancellationToken token);
  virtual engine::Task<> StartCurrentWaveAsync(engine::CancellationToken token);
  virtual engine::Task<> WaitForSpawnCompletionAsync(engine::CancellationToken token);
  virtual engine::Task<> SpawnEliteAndBossAsync(engine::Ref<EnemyManager> enemyManager,
                                                engine::CancellationToken token);
  virtual engine::Task<> SpawnElitesForWaveAsync(engine::Ref<EnemyManager> enemyManager, int32_t waveNumber,
                                                 engine::CancellationToken token);
  virtual engine::Task<> SpawnBossForWaveAsync(engine::Ref<EnemyManager> enemyManager, int32_t waveNumber,
                                               engine::CancellationToken token);
  virtual void OnWaveCompleted();
  virtual bool CheckAllElitesKilled() const;
  virtual void OnStageCompleted();
  // Waits one frame, then publishes the stage-completed message.
  engine::Task<> DispatchStageCompletedNextFrameAsync(std::shared_ptr<StageDataSO> stageData);

  // The battle's enemy manager, or nothing.
  virtual EnemyManager* FindEnemyManager() const;
  virtual GameStatisticsManager* FindGameStatistics() const;

  bool IsSandbox() const { return _context != nullptr && _context->IsSandboxModeActive(); }
  int32_t WaveCount() const;
  // "[<class name>] "
  virtual std::string LogPrefix() const;

  IStageServiceContext* _context = nullptr;
  bool _isActive = false;
  std::shared_ptr<StageDataSO> _currentStageData;
  int32_t _currentWaveIndex = 0;
  std::shared_ptr<WaveDataData> _currentWaveData;
  bool _isStageCompleted = false;
  bool _hasReachedLevel20 = false;
  std::set<int32_t> _killedEliteIDs;
  bool _isBossKilled = false;
};

}  // namespace game
