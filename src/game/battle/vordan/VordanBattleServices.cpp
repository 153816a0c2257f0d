/*
 * Gives the device controllers one shared rule for which enemies count as living, and shared
 * access to the battle's managers. Managers are looked up on each call and may be missing, which
 * the results express instead of failing.
 */
#include "game/battle/vordan/VordanBattleServices.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/modes/ark/ArkManager.h"

namespace game::vordandevices {

bool IsArkMode() {
  ArkManager* ark = FindBattleService<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}

std::optional<float> BaseAttackPower() {
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  // An empty result differs from a power of zero: callers can skip the hit altogether.
  if (damage == nullptr) return std::nullopt;
  return damage->BaseAttackPower();
}

bool IsLiving(const BaseEnemyController* enemy) {
  // The object test must stay first, since the other two call into the enemy.
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsInPool();
}

void HitAsVordan(BaseEnemyController* enemy, float damage, engine::Vector2 source) {
  if (!IsLiving(enemy)) return;
  enemy->TakeDamage(damage, EUnitRaceType::None, false, EUnitType::Vordan, source);
}

std::vector<BaseEnemyController*> EnemiesInCircle(engine::Vector2 center, float radius) {
  std::vector<engine::PhysicsShape> shapes;
  physics::LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), center, radius,
                                                physics::PhysicsLayerMapping::HitEnemyFilter, shapes);
  std::vector<BaseEnemyController*> enemies;
  for (const engine::PhysicsShape& shape : shapes) {
    BaseEnemyController* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // An enemy may own several overlapping shapes; without the search it would be returned, and
    // hit, once for each.
    if (!IsLiving(enemy) || std::find(enemies.begin(), enemies.end(), enemy) != enemies.end()) continue;
    enemies.push_back(enemy);
  }
  return enemies;
}

}  // namespace game::vordandevices
