#pragma once
// The tutorial, so far only what the wallet's chip rewards ask of it (not in the manager table
// yet): the block the player is in; below 3 counts as the early tutorial.

#include <cstdint>

#include "game/core/managers/BaseManager.h"

namespace game {

class TutorialManager : public BaseService {
 public:
  int32_t CurrentBlock() const { return _currentBlock; }
  void SetCurrentBlock(int32_t block) { _currentBlock = block; }

 private:
  int32_t _currentBlock = 0;
};

}  // namespace game
