/*
 * Drives three columns so that they spin and then stop one after another on a requested boss.
 * InitializeAsync must finish before requests count. RequestSpin either starts a sequence or
 * leaves word for the running one in _requestedBossID and _restartRequested; RunSpinSequenceAsync
 * reads these between its awaits, and StopColumnsSequentiallyAsync reports back whether to go
 * round again. _sequenceCTS identifies the current sequence, so an older one that is still
 * unwinding cannot clear the state of its successor.
 */
#include "game/modes/lucky_dungeon/ui/BossSlotMachineController.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/util/RLog.h"
#include "game/modes/lucky_dungeon/ui/SlotColumnController.h"

namespace game {

const std::vector<int32_t>& BossSlotMachineController::DefaultBossIDs() {
  static const std::vector<int32_t> ids{11301, 12301, 13301, 14301, 15301};
  return ids;
}

// The order left, centre, right is also the order of the stops; a missing column comes back as
// null.
std::vector<SlotColumnController*> BossSlotMachineController::Columns() const {
  return {_leftSlot.Get(), _centerSlot.Get(), _rightSlot.Get()};
}

engine::Task<> BossSlotMachineController::InitializeAsync(std::vector<int32_t> bossIDs) {
  engine::Ref<BossSlotMachineController> self(this);
  const std::vector<SlotColumnController*> columns = Columns();
  for (SlotColumnController* column : columns) {
    if (column == nullptr) {
      RLog::LogError("[BossSlotMachineController] 슬롯 컬럼 참조가 누락되었습니다.");
      co_return;
    }
  }
  // A running sequence has to be cancelled before the columns are rebuilt, as it would go on
  // giving them commands.
  CancelCurrentSequence();
  _requestedBossID = -1;
  _currentTargetBossID = -1;
  // An empty argument keeps the list of the previous call; the defaults step in only if there is
  // none yet.
  if (!bossIDs.empty()) _allBossIDs = std::move(bossIDs);
  if (_allBossIDs.empty()) _allBossIDs = DefaultBossIDs();
  std::vector<engine::Task<>> builds;
  for (SlotColumnController* column : columns) builds.push_back(column->InitializeSlotAsync(_allBossIDs));
  co_await engine::WhenAll(builds);
  if (self) _isInitialized = true;
}

void BossSlotMachineController::RequestSpin(int32_t targetBossID) {
  if (targetBossID < 1 || !_isInitialized) return;
  if (targetBossID == _requestedBossID && _isPlaying && !_restartRequested) return;
  _requestedBossID = targetBossID;
  if (!_isPlaying) {
    StartSpinSequence();
    return;
  }
  // Example: while 11301 spins, 12301 is requested and then 11301 again before the sequence looks.
  // The restart is still pending, so neither check returns, and the spin time starts anew for
  // 11301.
  if (targetBossID == _currentTargetBossID && !_restartRequested) return;
  _restartRequested = true;
}

void BossSlotMachineController::StartSpinSequence() {
  _isPlaying = true;
  _restartRequested = false;
  auto cts = std::make_shared<engine::CancellationTokenSource>();
  _sequenceCTS = cts;
  EnsureSpinning();
  RunSpinSequenceAsync(std::move(cts)).Forget();
}

void BossSlotMachineController::EnsureSpinning() {
  for (SlotColumnController* column : Columns())
    if (column != nullptr) column->StartSpin();
}

engine::Task<> BossSlotMachineController::RunSpinSequenceAsync(std::shared_ptr<engine::CancellationTokenSource> cts) {
  engine::Ref<BossSlotMachineController> self(this);
  const engine::CancellationToken token = cts->Token();
  try {
    while (!token.IsCancellationRequested()) {
      _currentTargetBossID = _requestedBossID;
      _restartRequested = false;
      float elapsed = 0.0f;
      while (elapsed < _spinDuration) {
        if (token.IsCancellationRequested()) break;
        if (_restartRequested) {
          _currentTargetBossID = _requestedBossID;
          _restartRequested = false;
          elapsed = 0.0f;
          EnsureSpinning();
        }
        co_await engine::NextFrame(token);
        if (!self) co_return;
        // Unscaled time, so the spin runs on while the game's time scale is zero; the gaps between
        // the stops use scaled time.
        elapsed += engine::Time::unscaledDeltaTime();
      }
      if (token.IsCancellationRequested()) break;
      const bool restart = co_await StopColumnsSequentiallyAsync(token);
      if (!self) co_return;
      if (token.IsCancellationRequested() || !restart) break;
      EnsureSpinning();
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    if (!token.IsCancellationRequested())
      RLog::LogError("[BossSlotMachineController] 슬롯머신 연출 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (!self) co_return;
  // Cancelling does not have to end the coroutine at once, and a new sequence may have stored its
  // own source meanwhile. Only the owner of the current source may reset the flags; otherwise the
  // new spin would look idle.
  if (_sequenceCTS == cts) {
    _sequenceCTS.reset();
    _isPlaying = false;
    _restartRequested = false;
  }
}

engine::Task<bool> BossSlotMachineController::StopColumnsSequentiallyAsync(engine::CancellationToken token) {
  engine::Ref<BossSlotMachineController> self(this);
  const int32_t target = _requestedBossID;
  _currentTargetBossID = target;
  const std::vector<SlotColumnController*> columns = Columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    // Each stop is awaited before the gap starts, so if a stop lasts _stopDuration, the defaults
    // take 0.5 + 3 x 0.3 + 2 x 0.1 = 1.6 seconds from start to rest.
    if (columns[i] != nullptr) co_await columns[i]->StopAtBossAsync(target, _stopDuration);
    if (!self || token.IsCancellationRequested()) co_return false;
    if (_restartRequested) co_return true;
    if (i + 1 == columns.size()) break;
    co_await engine::Delay(static_cast<int32_t>(std::lround(_stopInterval * 1000.0f)), engine::DelayType::Scaled, token);
    if (!self || token.IsCancellationRequested()) co_return false;
    if (_restartRequested) co_return true;
  }
  co_return _restartRequested;
}

engine::Task<> BossSlotMachineController::SetBossImmediateAsync(int32_t targetBossID) {
  if (!_isInitialized) co_return;
  CancelCurrentSequence();
  // Set after the cancel, which puts _currentTargetBossID back to -1.
  _requestedBossID = targetBossID;
  _currentTargetBossID = targetBossID;
  _restartRequested = false;
  for (SlotColumnController* column : Columns()) {
    if (column == nullptr) continue;
    column->ForceStop();
    column->AlignOnBoss(targetBossID);
  }
  co_await engine::NextFrame();
}

engine::Task<> BossSlotMachineController::UpdateBossListAsync(std::vector<int32_t> newBossIDs) {
  if (newBossIDs.empty()) co_return;
  _allBossIDs = newBossIDs;
  co_await InitializeAsync(std::move(newBossIDs));
}

void BossSlotMachineController::CancelCurrentSequence() {
  if (_sequenceCTS) _sequenceCTS->Cancel();
  _restartRequested = false;
  _isPlaying = false;
  _currentTargetBossID = -1;
}

void BossSlotMachineController::ResetSlotMachine() {
  // Before initialisation RequestSpin starts nothing, so there is no sequence to cancel.
  if (!_isInitialized) return;
  CancelCurrentSequence();
  for (SlotColumnController* column : Columns())
    if (column != nullptr) column->ResetPosition();
  _isPlaying = false;
  _requestedBossID = -1;
  _currentTargetBossID = -1;
}

void BossSlotMachineController::OnDestroy() { ResetSlotMachine(); }

}  // namespace game
