#pragma once
// The heroes' area queries: the living enemies whose bodies overlap a circle or a capsule of the
// battle's physics world under HitEnemyFilter (each enemy once, in query order; a shape whose
// owner is not an enemy, or an enemy that is gone or dead, is left out), and one hit for each of
// them. A weapon keeps one AreaDamage and reuses its lists; the list a query returns is valid
// until the next query. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class BaseEnemyController;

struct AreaShape {
  engine::Vector2 start{};
  engine::Vector2 end{};
  float radius = 0.0f;
  bool isCapsule = false;

  static AreaShape Circle(engine::Vector2 center, float radius) { return {center, center, radius, false}; }
  static AreaShape Capsule(engine::Vector2 start, engine::Vector2 end, float radius) { return {start, end, radius, true}; }
};

class AreaDamage {
 public:
  const std::vector<BaseEnemyController*>& FindEnemies(const AreaShape& shape);
  // Every enemy found takes the damage (no source position); the enemies hit.
  const std::vector<BaseEnemyController*>& Deal(const AreaShape& shape, float damage, EUnitRaceType race, bool isCritical,
                                                EUnitType unitType);

 private:
  std::vector<engine::PhysicsShape> _hits;
  std::vector<BaseEnemyController*> _enemies;
};

}  // namespace game
