#pragma once
// The lucky lobby's boss slot machine: three SlotColumnControllers that spin together for
// `_spinDuration` seconds and then stop left, centre and right, `_stopInterval` apart, each on the
// portrait of the boss the caller named (chance only orders the portraits). A request may come at
// any moment: while spinning it restarts the spin time with the new boss; while stopping it ends
// the stop steps at the next check and runs a full new spin and stop; the same boss again is
// ignored. Grants nothing, saves nothing. Main thread only; one sequence runs at a time, under
// its own cancellation source.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace game {

class SlotColumnController;

class BossSlotMachineController : public engine::Component {
 public:
  static const std::vector<int32_t>& DefaultBossIDs();

  // ---- layout ----
  engine::Ref<SlotColumnController> _leftSlot;
  engine::Ref<SlotColumnController> _centerSlot;
  engine::Ref<SlotColumnController> _rightSlot;
  float _spinDuration = 0.5f;
  float _stopInterval = 0.1f;
  float _stopDuration = 0.3f;

  engine::Task<> InitializeAsync(std::vector<int32_t> bossIDs);
  void PlaySlotMachineAsync(int32_t targetBossID) { RequestSpin(targetBossID); }
  void RequestSpin(int32_t targetBossID);
  engine::Task<> SetBossImmediateAsync(int32_t targetBossID);
  engine::Task<> UpdateBossListAsync(std::vector<int32_t> newBossIDs);
  void ResetSlotMachine();
  void CancelCurrentSequence();

  bool IsInitialized() const { return _isInitialized; }
  bool IsPlaying() const { return _isPlaying; }
  int32_t RequestedBossID() const { return _requestedBossID; }
  int32_t CurrentTargetBossID() const { return _currentTargetBossID; }
  bool RestartRequested() const { return _restartRequested; }
  const std::vector<int32_t>& AllBossIDs() const { return _allBossIDs; }

  void OnDestroy() override;

 private:
  void StartSpinSequence();
  void EnsureSpinning();
  engine::Task<> RunSpinSequenceAsync(std::shared_ptr<engine::CancellationTokenSource> cts);
  engine::Task<bool> StopColumnsSequentiallyAsync(engine::CancellationToken token);
  std::vector<SlotColumnController*> Columns() const;

  std::vector<int32_t> _allBossIDs;
  bool _isInitialized = false;
  bool _isPlaying = false;
  std::shared_ptr<engine::CancellationTokenSource> _sequenceCTS;
  int32_t _requestedBossID = -1;
  int32_t _currentTargetBossID = -1;
  // Written by requests and read by the running sequence between its steps (main thread only).
  bool _restartRequested = false;
};

}  // namespace game
