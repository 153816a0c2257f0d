#pragma once
// The race tower mode, so far only the race the player selected, which the stage events label.
// The tower itself comes with its mode, which also registers the class in the manager catalogue.

#include "game/battle/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class RaceTowerManager : public BaseService {
 public:
  EUnitRaceType SelectedRaceType = EUnitRaceType::None;
};

}  // namespace game
