#pragma once
// The battle's level manager (a gameplay manager), so far only the in-battle level the stage
// events report. The experience, level-ups and the level screen come with the card system,
// which also registers the class in the manager catalogue.

#include <cstdint>

#include "game/core/managers/BaseManager.h"

namespace game {

class LevelManager : public BaseService {
 public:
  // The in-battle level (1 at a battle's start).
  int32_t CurrentLevel = 1;
};

}  // namespace game
