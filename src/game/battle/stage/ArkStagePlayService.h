#pragma once
// The play service of Ark stages. An Ark stage comes as one record (ArkStageDataSO), not from the
// stage and wave tables: the service builds a one-wave stage from it (wave id minus the stage id,
// put into the stage manager's wave cache), shrinks its normal groups by the Ark modules, gives
// the Vordan its start shield, switches the battle screen to a countdown when the record has one,
// and runs the record's timed elites beside the common wave loop. The loop itself adds no per-wave
// elites or boss here, so the stage clears once its one wave has spawned and nothing is alive,
// whether or not timed elites are still to come.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/stage/BaseStagePlayService.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

class ArkManager;

class ArkStagePlayService : public BaseStagePlayService {
 public:
  static constexpr float DEFAULT_ELITE_OFFSET_SECONDS = 5.0f;

  // Builds the stage and plays it; completes when the stage's task does. No record: logged, nothing.
  virtual engine::Task<> StartArkStageAsync(std::shared_ptr<ArkStageDataSO> arkData, engine::CancellationToken token);
  void ResetState() override;
  const std::shared_ptr<ArkStageDataSO>& ArkStageData() const { return _arkStageData; }

  // The stage record played for an Ark record ("Stage " + id mod 1000, no elites, no boss, no waves yet).
  static std::shared_ptr<StageDataSO> BuildStage(const ArkStageDataSO& arkData);
  // The wave record (id minus the stage id, the record's lists, delay 0, coefficients 1).
  static std::shared_ptr<WaveDataData> BuildWave(const ArkStageDataSO& arkData);
  // A normal group's count under a reduction: at least 1, the floor of (1 - reduction) x count.
  static int32_t ReducedCount(int32_t listedCount, float reduction);

 protected:
  engine::Task<std::shared_ptr<WaveDataData>> CreateDynamicWaveDataAsync(std::shared_ptr<ArkStageDataSO> arkData);
  engine::Task<> ApplyNormalEnemyReductionAsync(std::shared_ptr<WaveDataData> wave);
  // Synchronous despite its name: the start shield of the Ark modules, set when above 0.
  void ApplyArkShieldAsync();
  engine::Task<> SpawnArkElitesAsync(std::shared_ptr<ArkStageDataSO> data, engine::CancellationToken token);

  engine::Task<> OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                         engine::CancellationToken token) override;
  engine::Task<> ProcessWavesAsync(engine::CancellationToken token) override;
  engine::Task<> SpawnEliteAndBossAsync(engine::Ref<EnemyManager> enemyManager,
                                        engine::CancellationToken token) override;

  // The battle's neighbours; tests stand in for them.
  virtual ArkManager* FindArkManager() const;
  // The enemy record ("ScriptableObjects/EnemyData/{id}") through the resource manager; none
  // without the manager or when it does not load.
  virtual engine::Task<std::shared_ptr<const EnemyDataSO>> LoadEnemyDataAsync(int32_t enemyID);
  // Whether a resource manager is there to load enemy records.
  virtual bool CanLoadEnemyData() const;
  // The current Vordan's maximum health; false without a Vordan.
  virtual bool TryGetVordanMaxHealth(float& maxHealth) const;
  virtual void SetVordanShield(float shield);
  // Switches an open battle screen to count down; nothing when it is not open.
  virtual void SetHudCountdown(float seconds);

 private:
  std::shared_ptr<ArkStageDataSO> _arkStageData;
};

}  // namespace game
