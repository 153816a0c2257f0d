#pragma once
// The contract every boss implements. The enemy manager creates a boss fresh (never pooled),
// awaits its entrance, registers it and starts its pattern loop; the Vordan only recognises
// bosses through it. The stage bosses implement it through BaseBossController, the punch king's
// through PunchKingBossController.

#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"

namespace game {

class IBossController {
 public:
  virtual ~IBossController() = default;

  // Where the boss stands on the field once it has entered.
  virtual engine::Vector2 GetDesiredSpawnPosition() const = 0;
  // The entrance from above the visible field to the target.
  virtual engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) = 0;
  // The pattern loop; started and not awaited.
  virtual engine::Task<> StartBossLogicAsync() = 0;
  // Stops the boss's logic at once.
  virtual void ForceBossStop() = 0;
};

}  // namespace game
