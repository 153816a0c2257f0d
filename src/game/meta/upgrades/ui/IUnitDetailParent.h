#pragma once
// The owner of the unit detail panel: performs a unit's upgrade and closes the detail.

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class IUnitDetailParent {
 public:
  virtual ~IUnitDetailParent() = default;
  // Awaits the upgrade and redraws the upgrade tab when it went through; true exactly then.
  virtual engine::Task<bool> OnUpgradeRequestedAsync(EUnitType unitType) = 0;
  virtual void HideUnitDetail() = 0;
};

}  // namespace game
