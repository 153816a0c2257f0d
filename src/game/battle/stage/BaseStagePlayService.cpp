/*
 * Plays one stage as a chain of coroutines over shared fields. StartStageAsync sets the run's
 * facts and hands over to ProcessWavesAsync, which loads, spawns, waits for and counts one wave
 * per pass. Kills and level-ups come in from outside that loop, and they and the wave end meet in
 * CheckClearCondition, whose success switches _isActive off and so ends the loop. Initialize has
 * to come first, as a start without a context does nothing. Since Cleanup can run while a
 * coroutine is suspended, the context is tested again after waits.
 */
#include "game/battle/stage/BaseStagePlayService.h"

#include <algorithm>
#include <exception>

#include "engine/core/TypeName.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StagePlaySteps.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"

namespace game {

// The context is stored before the virtual ResetState runs, so an override already sees the new
// one.
void BaseStagePlayService::Initialize(IStageServiceContext* context) {
  _context = context;
  ResetState();
}

// Does not cancel a wave loop that is still suspended; the loop finds _isActive false at its next
// test and leaves.
void BaseStagePlayService::ResetState() {
  _isActive = false;
  _currentStageData.reset();
  _currentWaveData.reset();
  _currentWaveIndex = 0;
  _isStageCompleted = false;
  _hasReachedLevel20 = false;
  _killedEliteIDs.clear();
  _isBossKilled = false;
}

void BaseStagePlayService::Cleanup() {
  ResetState();
  _context = nullptr;
}

// typeid on a polymorphic object gives the dynamic class, so a derived service logs under its own
// name.
std::string BaseStagePlayService::LogPrefix() const { return "[" + engine::ShortTypeName(typeid(*this)) + "] "; }

int32_t BaseStagePlayService::WaveCount() const { return StagePlaySteps::WaveCount(_currentStageData.get()); }

// Looked up at each call instead of being cached; callers must test the result for null.
EnemyManager* BaseStagePlayService::FindEnemyManager() const {
  EnemyManager* found = nullptr;
  ServiceAccessor::TryGet<EnemyManager>(found);
  return found;
}

GameStatisticsManager* BaseStagePlayService::FindGameStatistics() const {
  GameStatisticsManager* found = nullptr;
  ServiceAccessor::TryGet<GameStatisticsManager>(found);
  return found;
}

// ---------------------------------------------------------------------------------------------
// The stage and its wave loop

engine::Task<> BaseStagePlayService::StartStageAsync(std::shared_ptr<StageDataSO> stageData,
                                                     engine::CancellationToken token) {
  if (_context == nullptr || IsSandbox() || !stageData) co_return;
  _currentStageData = stageData;
  _context->SyncCurrentStageData(stageData);
  // The fields are reset one by one because ResetState would also drop the stage just stored and
  // leave the service inactive.
  _currentWaveIndex = 0;
  _isActive = true;
  _isStageCompleted = false;
  _hasReachedLevel20 = false;
  _killedEliteIDs.clear();
  _isBossKilled = false;
  _context->CalculateDynamicBalanceHpMultiplier(stageData->stageID);
  co_await OnBeforeStageStartAsync(stageData, token);
  // Cleanup may have dropped the context during the wait, and the next two calls use it untested.
  if (_context == nullptr) co_return;
  _context->DispatchStageStartedEvent(stageData);
  _context->LogStageEvent(stageData->stageID, "try", false);
  // A copy of the hook, not a reference: a coroutine lambda uses its closure while it runs, so
  // clearing or replacing the static hook during the wait must not destroy it.
  if (const std::function<engine::Task<>()> hook = BeforeFirstWaveHook()) {
    engine::Task<> before = hook();
    co_await before;
    if (_context == nullptr) co_return;
  }
  co_await ProcessWavesAsync(token);
}

std::function<engine::Task<>()>& BaseStagePlayService::BeforeFirstWaveHook() {
  static std::function<engine::Task<>()> hook;
  return hook;
}

engine::Task<> BaseStagePlayService::OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> /*stageData*/,
                                                             engine::CancellationToken /*token*/) {
  co_return;
}

// The token is left alone, so a spawn under way is not cancelled from here. A stopped stage can no
// longer clear, because CheckClearCondition needs _isActive.
void BaseStagePlayService::StopStage() {
  _isActive = false;
  if (_context != nullptr) _context->DispatchStageStoppedEvent();
}

// The wave count is read once, at the start. With three waves the index runs 0, 1, 2 and the loop
// ends when OnWaveCompleted makes it 3. Cancellation returns normally, so whoever awaits the stage
// sees no exception.
engine::Task<> BaseStagePlayService::ProcessWavesAsync(engine::CancellationToken token) {
  const int32_t waveCount = WaveCount();
  try {
    while (_isActive && _currentWaveIndex < waveCount) {
      token.ThrowIfCancellationRequested();
      co_await StartCurrentWaveAsync(token);
      // A wave start cut short by the cancellation does not count as a completed wave.
      token.ThrowIfCancellationRequested();
      // The stage may have been stopped while the wave was spawning; it is then left without being
      // counted.
      if (!_isActive) break;
      co_await WaitForSpawnCompletionAsync(token);
      OnWaveCompleted();
      // The pause also follows the last wave, before the loop test sees that none is left.
      co_await engine::Delay(StagePlaySteps::WAVE_PAUSE_MS, engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(LogPrefix() + "웨이브 진행 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

// Cancellation is swallowed here, which is why the loop tests the token again afterwards. The
// early returns (no record, no enemy manager) look like a normal end to the loop too, so such a
// wave is still counted and the stage moves on.
engine::Task<> BaseStagePlayService::StartCurrentWaveAsync(engine::CancellationToken token) {
  try {
    token.ThrowIfCancellationRequested();
    if (_context == nullptr || !_currentStageData) co_return;
    // An index outside the list makes at() throw; the handler below logs that and passes it on,
    // ending the stage's task.
    const int32_t waveID = _currentStageData->waveIDs.at(static_cast<size_t>(_currentWaveIndex));
    _currentWaveData = co_await _context->LoadWaveDataAsync(waveID);
    if (!_currentWaveData || _context == nullptr) co_return;
    _context->SyncCurrentWaveData(_currentWaveData, _currentWaveIndex);
    token.ThrowIfCancellationRequested();
    _context->DispatchWaveStartedEvent(_currentWaveData, _currentWaveIndex);
    engine::Ref<EnemyManager> enemyManager(FindEnemyManager());
    if (!enemyManager) {
      RLog::LogError(LogPrefix() + "EnemyManager가 null입니다!");
      co_return;
    }
    co_await StagePlaySteps::SpawnWaveAsync(enemyManager, _currentWaveData, token);
    token.ThrowIfCancellationRequested();
    co_await SpawnEliteAndBossAsync(enemyManager, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(LogPrefix() + "웨이브 시작 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> BaseStagePlayService::WaitForSpawnCompletionAsync(engine::CancellationToken token) {
  co_await StagePlaySteps::WaitForSpawnCompletionAsync(engine::Ref<EnemyManager>(FindEnemyManager()), token);
}

engine::Task<> BaseStagePlayService::SpawnEliteAndBossAsync(engine::Ref<EnemyManager> enemyManager,
                                                            engine::CancellationToken token) {
  // Waves are numbered from 1 for the elite and boss steps: index 0 is wave 1. The number is taken
  // before the waits, so both steps work with the same one.
  const int32_t waveNumber = _currentWaveIndex + 1;
  try {
    token.ThrowIfCancellationRequested();
    co_await SpawnElitesForWaveAsync(enemyManager, waveNumber, token);
    token.ThrowIfCancellationRequested();
    co_await SpawnBossForWaveAsync(enemyManager, waveNumber, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(LogPrefix() + "정예/보스 스폰 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> BaseStagePlayService::SpawnElitesForWaveAsync(engine::Ref<EnemyManager> enemyManager,
                                                             int32_t waveNumber, engine::CancellationToken token) {
  // ResetState may have dropped the stage during an earlier wait.
  if (!_currentStageData) co_return;
  co_await StagePlaySteps::SpawnElitesForWaveAsync(enemyManager, _currentStageData->eliteEnemyIDs,
                                                   _currentStageData->eliteSpawnWaves, waveNumber, token);
}

engine::Task<> BaseStagePlayService::SpawnBossForWaveAsync(engine::Ref<EnemyManager> enemyManager,
                                                           int32_t waveNumber, engine::CancellationToken token) {
  if (!_currentStageData) co_return;
  co_await StagePlaySteps::SpawnBossForWaveAsync(enemyManager, _currentStageData->bossID,
                                                 _currentStageData->bossSpawnWave, waveNumber, token);
}

// ---------------------------------------------------------------------------------------------
// The triggers of the clear test

void BaseStagePlayService::OnWaveCompleted() {
  // Counted before the clear test, which needs every wave counted: with three waves the step from
  // 2 to 3 is the one that opens it.
  ++_currentWaveIndex;
  if (_context != nullptr) _context->DispatchWaveCompletedEvent();
  // The wave end that counts the last wave tests the rule too: otherwise a last enemy that died
  // while that wave was still being counted would leave the stage uncleared until a level-up or
  // the pause screen's exit.
  if (_hasReachedLevel20 || _currentWaveIndex >= WaveCount()) CheckClearCondition();
}

// Level 19 is ignored if the clear level is 20. Once set, the flag stays for the rest of the run,
// so each later wave end tests the rule as well.
void BaseStagePlayService::HandleLevelUp(int32_t newLevel) {
  if (IsSandbox() || !_currentStageData || newLevel < StagePlaySteps::CLEAR_LEVEL) return;
  _hasReachedLevel20 = true;
  CheckClearCondition();
}

void BaseStagePlayService::HandleEnemyDied(const EnemyDataSO* enemyData, int32_t enemyID) {
  if (IsSandbox() || !_currentStageData || enemyData == nullptr) return;
  // The step records the kill in the boss flag and the elite set, and its result decides whether
  // the rule is worth testing.
  if (StagePlaySteps::NoteEnemyDeath(*enemyData, enemyID, _isBossKilled, _killedEliteIDs)) CheckClearCondition();
}

// ---------------------------------------------------------------------------------------------
// The clear rule

bool BaseStagePlayService::CheckAllElitesKilled() const {
  return !_currentStageData || StagePlaySteps::AllElitesKilled(*_currentStageData, _killedEliteIDs);
}

// Requiring _isActive lets a stage clear only once per start: OnStageCompleted switches it off, so
// a further kill returns false here.
bool BaseStagePlayService::CheckClearCondition() {
  if (IsSandbox() || !_isActive || !_currentStageData) return false;
  EnemyManager* enemyManager = FindEnemyManager();
  if (enemyManager == nullptr ||
      !StagePlaySteps::ClearRuleHolds(*_currentStageData, _currentWaveIndex, _isBossKilled, CheckAllElitesKilled(),
                                      *enemyManager)) {
    return false;
  }
  OnStageCompleted();
  return true;
}

bool BaseStagePlayService::TryProcessClearCondition() {
  if (IsSandbox()) return false;
  // Has to come before the check, which answers false for a stage that is already complete.
  if (_isStageCompleted) return true;
  return CheckClearCondition();
}

void BaseStagePlayService::OnStageCompleted() {
  if (IsSandbox() || !_currentStageData) return;
  GameStatisticsManager* statistics = FindGameStatistics();
  // Without statistics the base counts as unhurt, so the clear is recorded at 100 with the
  // full-health flag; 99.5 would be recorded without it.
  const float percentage = statistics != nullptr ? statistics->BaseHealthPercentage() : 100.0f;
  if (_context != nullptr) _context->RecordStageClear(_currentStageData->stageID, percentage, percentage >= 100.0f);
  _isStageCompleted = true;
  _isActive = false;
  // The coroutine gets its own shared pointer to the stage, so the record outlives a ResetState
  // before the next frame.
  DispatchStageCompletedNextFrameAsync(_currentStageData).Forget();
}

engine::Task<> BaseStagePlayService::DispatchStageCompletedNextFrameAsync(std::shared_ptr<StageDataSO> stageData) {
  co_await engine::NextFrame();
  if (_context != nullptr) _context->DispatchStageCompletedEvent(std::move(stageData));
}

}  // namespace game
