/*
 * Turns a circle or capsule overlap into a list of distinct living enemies, and optionally damages
 * them. Deal runs on the list FindEnemies fills, so both share one result buffer.
 */
#include "game/battle/heroes/kit/AreaDamage.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

const std::vector<BaseEnemyController*>& AreaDamage::FindEnemies(const AreaShape& shape) {
  _enemies.clear();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  if (shape.isCapsule) {
    LowLevelPhysicsHelper::OverlapCapsule(world, shape.start, shape.end, shape.radius, PhysicsLayerMapping::HitEnemyFilter, _hits);
  } else {
    LowLevelPhysicsHelper::OverlapCircle(world, shape.start, shape.radius, PhysicsLayerMapping::HitEnemyFilter, _hits);
  }
  for (const engine::PhysicsShape& hit : _hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(hit);
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    // An enemy with several shapes in the area appears once per shape in the hits, so without this
    // check it would be damaged repeatedly.
    if (std::find(_enemies.begin(), _enemies.end(), enemy) == _enemies.end()) _enemies.push_back(enemy);
  }
  _hits.clear();
  return _enemies;
}

const std::vector<BaseEnemyController*>& AreaDamage::Deal(const AreaShape& shape, float damage, EUnitRaceType race,
                                                          bool isCritical, EUnitType unitType) {
  FindEnemies(shape);
  // Nothing that TakeDamage sets off may query this same object, because that would change the
  // list during the loop.
  for (BaseEnemyController* enemy : _enemies) {
    // Checked again because an earlier hit in this loop may have killed or destroyed a later
    // enemy.
    if (engine::IsAlive(enemy) && enemy->IsAlive()) enemy->TakeDamage(damage, race, isCritical, unitType, {});
  }
  return _enemies;
}

}  // namespace game
