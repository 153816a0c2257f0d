/*
 * Declares the calls through which a play service works on state that its owner keeps, so the
 * service needs no knowledge of the owner's class. Data comes in through the awaitable loads and
 * the coefficient getters; progress goes back through the sync calls, which hand over the current
 * stage or wave, and the dispatch calls, which announce it. The guild raid service syncs a wave
 * before announcing its start.
 */
#pragma once
// What a stage play service may reach of the stage manager: the stage and wave caches, the enemy
// coefficients, the stage and wave messages, the player's clear records and the scene's mode.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"
#include "game/scenes/GameModeType.h"

namespace game {

// Play services hold this as a plain pointer and do not own it. The raid loop tests it again after
// suspending.
class IStageServiceContext {
 public:
  virtual ~IStageServiceContext() = default;

  // The result can be null; the raid loop checks for that before it syncs or spawns the wave.
  virtual engine::Task<std::shared_ptr<WaveDataData>> LoadWaveDataAsync(int32_t waveID) = 0;
  virtual engine::Task<std::shared_ptr<StageDataSO>> LoadStageDataAsync(int32_t stageID) = 0;
  virtual engine::Task<std::shared_ptr<ArkStageDataSO>> GetArkStageDataAsync(int32_t stageID) = 0;
  virtual void AddWaveDataToCache(int32_t waveID, std::shared_ptr<WaveDataData> waveData) = 0;
  virtual float GetStageAttackCoefficient() const = 0;
  virtual float GetStageHealthCoefficient() const = 0;
  virtual float GetWaveAttackCoefficient(int32_t waveIndex) const = 0;
  virtual float GetWaveHealthCoefficient(int32_t waveIndex) const = 0;
  virtual void CalculateDynamicBalanceHpMultiplier(int32_t stageID) = 0;
  virtual void DispatchStageStartedEvent(std::shared_ptr<StageDataSO> stageData) = 0;
  virtual void DispatchStageCompletedEvent(std::shared_ptr<StageDataSO> stageData) = 0;
  virtual void DispatchStageStoppedEvent() = 0;
  // `waveIndex` counts waves played and may exceed the stage's list: a raid with 3 waves sends 3,
  // 4 and so on while repeating the last.
  virtual void DispatchWaveStartedEvent(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) = 0;
  virtual void DispatchWaveCompletedEvent() = 0;
  virtual void LogStageEvent(int32_t stageID, const std::string& eventType, bool isVoluntaryExit) = 0;
  virtual void RecordStageClear(int32_t stageID, float baseHealthPercentage, bool isPerfectClear) = 0;
  virtual GameModeType GetCurrentGameMode() = 0;
  virtual bool IsSandboxModeActive() const = 0;
  virtual void SetCurrentArkStageData(std::shared_ptr<ArkStageDataSO> arkData) = 0;
  virtual std::shared_ptr<ArkStageDataSO> GetCurrentArkStageData() const = 0;
  virtual void SyncCurrentStageData(std::shared_ptr<StageDataSO> stageData) = 0;
  virtual void SyncCurrentWaveData(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) = 0;
};

}  // namespace game
