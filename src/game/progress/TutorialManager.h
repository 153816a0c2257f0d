#pragma once
// The tutorial, so far only what the wallet's chip rewards and the level-up popup ask of it (not
// in the manager table yet): the block the player is in (below 3 counts as the early tutorial),
// the completed blocks, whether the tutorial as a whole is still running, and the entry of the
// patrol guide, which does nothing until the tutorial screens exist.

#include <cstdint>
#include <set>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class TutorialManager : public BaseService {
 public:
  int32_t CurrentBlock() const { return _currentBlock; }
  void SetCurrentBlock(int32_t block) { _currentBlock = block; }
  int32_t GetCurrentBlock() const { return _currentBlock; }

  bool IsTutorialActive() const { return !_isTutorialCompleted; }
  void SetTutorialCompleted(bool completed) { _isTutorialCompleted = completed; }
  bool IsBlockCompleted(int32_t block) const { return _completedBlocks.contains(block); }
  void MarkBlockCompleted(int32_t block) { _completedBlocks.insert(block); }

  virtual engine::Task<> StartPatrolTutorialAsync() { return engine::CompletedTask(); }

 private:
  int32_t _currentBlock = 0;
  bool _isTutorialCompleted = false;
  std::set<int32_t> _completedBlocks;
};

}  // namespace game
