#pragma once
// A fan blizzard of the DrFrost's skin skill: a blizzard whose area is a narrow fan pointing from
// the hero's blizzard spawn point toward the enemy that set it off, turned by its angle, with a
// damage fixed at creation (not critical). Everything else is the blizzard's: it registers with
// the hero, ticks every interval with the slow (effect value 0) and the hero's relic freeze and
// vulnerable strike, and ends at its duration; it has no card effects, no growth and never feeds
// the hero's fan counter. Its trigger body is the fan polygon split into convex pieces; an enemy
// is in the area while any piece holds one of its shapes. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"

namespace game {

class FanBlizzardController : public BlizzardController {
 public:
  void InitializeAsFanBlizzard(engine::Vector2 position, float rotationAngle, float damage, float duration, float width,
                               float damageInterval, DrFrostController* sourceUnit, EUnitRaceType unitRace);
  // The fan polygon in the object's own frame: the origin, then n + 1 points on an arc of radius
  // `reach` from -spread/2 to +spread/2 degrees (n = max(segments, 2)).
  static std::vector<engine::Vector2> GenerateFanVertices(float reach, float spreadDegrees, int32_t segments);
  float RotationAngle() const { return _rotationAngle; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

  float _fanReach = 8.0f;
  float _fanSpreadAngle = 30.0f;
  int32_t _fanSegments = 8;

 protected:
  void SetupBlizzardSize() override;
  void CreatePhysicsBody() override;

 private:
  // One piece of the fan holding one shape of an enemy (the enemy only compared once gone).
  struct PieceContact {
    engine::PhysicsShape piece;
    engine::PhysicsShape visitor;
    BaseEnemyController* enemy = nullptr;
  };

  float _rotationAngle = 0.0f;
  std::vector<PieceContact> _contacts;
};

}  // namespace game
