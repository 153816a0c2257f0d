#pragma once
// The race tower mode, so far only the race the player selected, which the stage events label,
// and the automatic card pick the card screens ask of it: whether it is on, and the fast automatic
// progress a run-out countdown enters (its overlay comes with the mode). The tower itself comes
// with its mode, which also registers the class in the manager catalogue.

#include "game/battle/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class RaceTowerManager : public BaseService {
 public:
  EUnitRaceType SelectedRaceType = EUnitRaceType::None;
  // The player's automatic mode for the selected race, in a race-tower battle.
  bool IsAutoSelectEnabled = false;
  bool IsFastAutoProgress = false;
  virtual void EnterFastAutoProgress() { IsFastAutoProgress = true; }
  virtual void ExitFastAutoProgress() { IsFastAutoProgress = false; }
};

}  // namespace game
