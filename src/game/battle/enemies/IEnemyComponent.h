#pragma once
// One behaviour of an enemy (movement, attack, knockback, stealth): a scene component on the
// enemy's object. The enemy base finds its components when it is created and spawned, awaits
// InitializeAsync of each in order at every initialisation, then calls UpdateComponent once a
// frame (last registered first) while IsEnabled. Cleanup releases what the component holds;
// the enemy registry enables the component again when the enemy is reused.

#include <memory>

#include "engine/tasks/Task.h"

namespace game {

class BaseEnemyController;
class EnemyDataSO;

class IEnemyComponent {
 public:
  virtual ~IEnemyComponent() = default;

  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool enabled) = 0;
  // Prepares the component for this spawn; completes at once unless the component loads.
  virtual engine::Task<> InitializeAsync(BaseEnemyController* enemyController,
                                         std::shared_ptr<const EnemyDataSO> enemyData) = 0;
  virtual void UpdateComponent() = 0;
  virtual void Cleanup() = 0;
};

}  // namespace game
