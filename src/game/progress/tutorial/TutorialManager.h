#pragma once
// The tutorial, so far only what the wallet's chip rewards, the level-up popup and the battle HUD
// ask of it (not in the manager table yet): the block the player is in (below 3 counts as the
// early tutorial), the completed blocks, whether the tutorial as a whole is still running, the
// first block's in-battle overlay, the step event, and the entry of the patrol guide, which does
// nothing until the tutorial screens exist.

#include <cstdint>
#include <set>

#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/save/SaveRecords.h"

namespace game {

class TutorialManager : public BaseService {
 public:
  int32_t CurrentBlock() const { return _currentBlock; }
  void SetCurrentBlock(int32_t block) { _currentBlock = block; }
  int32_t GetCurrentBlock() const { return _currentBlock; }

  bool IsTutorialActive() const { return !_isTutorialCompleted; }
  void SetTutorialCompleted(bool completed) { _isTutorialCompleted = completed; }
  // The progress record is completed and stands at the last step.
  bool IsCompleted() const { return _isTutorialCompleted && static_cast<int32_t>(_currentStep) == COMPLETED_STEP; }
  static constexpr int32_t COMPLETED_STEP = 999;
  // Takes the record as the tutorial's progress (step, completion, block and completed blocks).
  void LoadFromSaveData(const TutorialSaveDataType& record) {
    _currentStep = static_cast<ETutorialStep>(record.currentStep);
    _isTutorialCompleted = record.isCompleted;
    _currentBlock = record.currentBlock;
    _completedBlocks = {record.completedBlocks.begin(), record.completedBlocks.end()};
  }
  bool IsBlockCompleted(int32_t block) const { return _completedBlocks.contains(block); }
  void MarkBlockCompleted(int32_t block) { _completedBlocks.insert(block); }

  virtual engine::Task<> StartPatrolTutorialAsync() { return engine::CompletedTask(); }
  // The Epic-equipment refinement guide, the first time only: the slot type is remembered and the
  // guide marked shown (its screens come with the tutorial screens). True when this call marked it.
  bool TriggerEpicEquipmentRefinementTutorial(EquipmentType type) {
    if (_epicRefinementTutorialShown) return false;
    _epicRefinementTutorialShown = true;
    _epicRefinementTutorialType = type;
    return true;
  }
  bool IsEpicRefinementTutorialShown() const { return _epicRefinementTutorialShown; }
  EquipmentType EpicRefinementTutorialType() const { return _epicRefinementTutorialType; }
  // The first card pick's hint; completes at once until the tutorial screens exist.
  virtual engine::Task<> ShowFirstCardSelectionTutorialAsync() { return engine::CompletedTask(); }

  // The current block is 1 and block 1 is not completed.
  bool IsBlock1InProgress() const { return _currentBlock == 1 && !IsBlockCompleted(1); }
  // The first block's in-battle overlay is shown.
  bool IsBlock1TutorialOverlayActive() const { return _isBlock1OverlayActive; }
  void SetBlock1TutorialOverlayActive(bool active) { _isBlock1OverlayActive = active; }

  // Raised with the new step on every step change.
  engine::Event<ETutorialStep> OnTutorialStepChanged;
  ETutorialStep CurrentStep() const { return _currentStep; }
  void SetCurrentStep(ETutorialStep step) {
    _currentStep = step;
    OnTutorialStepChanged.Invoke(step);
  }

 private:
  bool _epicRefinementTutorialShown = false;
  EquipmentType _epicRefinementTutorialType = EquipmentType::Shield;
  int32_t _currentBlock = 0;
  bool _isTutorialCompleted = false;
  std::set<int32_t> _completedBlocks;
  bool _isBlock1OverlayActive = false;
  ETutorialStep _currentStep{};
};

}  // namespace game
