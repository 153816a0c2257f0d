#pragma once
// What the Vordan's devices (its skill and skin-skill controllers, traps, areas, circles, push
// field and orbs) share: the Ark-mode test, the damage manager's base attack power, a hit dealt
// as the Vordan (race None, not critical, hero kind Vordan) and the living enemies a circle
// overlaps with the enemy-hit filter. Main thread only.

#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace game {

class BaseEnemyController;

namespace vordandevices {

// Whether the battle runs in the Ark mode (false without the Ark manager).
bool IsArkMode();
// The damage manager's base attack power, or none without the manager.
std::optional<float> BaseAttackPower();
// A living, present enemy: not destroyed, alive and not back in its pool.
bool IsLiving(const BaseEnemyController* enemy);
// The hit of a Vordan device.
void HitAsVordan(BaseEnemyController* enemy, float damage, engine::Vector2 source);
// The living enemies whose bodies overlap the circle, each once, in query order.
std::vector<BaseEnemyController*> EnemiesInCircle(engine::Vector2 center, float radius);

}  // namespace vordandevices
}  // namespace game
