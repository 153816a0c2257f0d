/*
 * Takes damage, range and cooldown from the Marine's data, picks the nearest living, targetable
 * enemy in a circle and deals the damage to it directly. InitializeUnitSpecific fills the base
 * values that the search and the attack read, and AttackTarget counts each shot.
 */
#include "game/battle/MarineController.h"

#include <limits>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BaseSystemManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/data/HeroUnitDataSO.h"

namespace game {

engine::Task<> MarineController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) {
  // Data of another type makes the cast null, and the base values then stay as they were.
  _marineData = std::dynamic_pointer_cast<const MarineDataSO>(unitData);
  if (_marineData != nullptr) {
    BaseDamage = _marineData->damage;
    BaseRange = _marineData->range;
    // The cooldown is the inverse of the attack speed: 2 gives 0.5. A speed of zero or below falls
    // back to 1 instead of being divided by.
    BaseCooldown = _marineData->attackSpeed > 0.0f ? 1.0f / _marineData->attackSpeed : 1.0f;
  }
  return engine::CompletedTask();
}

BaseEnemyController* MarineController::GetPriorityTarget() {
  // The range is measured from the Vordan (from the Marine while there is none); the nearest
  // living enemy to the Marine is taken.
  BaseSystemManager* vordan = nullptr;
  ServiceAccessor::TryGet<BaseSystemManager>(vordan);
  const engine::Vector2 self = transform()->position();
  const engine::Vector2 center = vordan != nullptr && vordan->CurrentBase() != nullptr ? vordan->BasePosition() : self;
  physics::LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), center, BaseRange,
                                                physics::PhysicsLayerMapping::HitEnemyFilter, _hits);
  BaseEnemyController* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const engine::PhysicsShape& shape : _hits) {
    BaseEnemyController* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (enemy == nullptr || !enemy->IsAlive() || !enemy->IsTargetable()) continue;
    const engine::Vector2 d = enemy->transform()->position() - self;
    // Squared distances order enemies just as real ones do, so no square root is needed: an offset
    // of (3, 4) compares as 25.
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = enemy;
    }
  }
  return nearest;
}

void MarineController::AttackTarget(BaseEnemyController* target) {
  ++_shotCount;
  target->TakeDamage(BaseDamage, UnitRace(), false, UnitType(), transform()->position());
}

}  // namespace game
