#pragma once
// A fan blizzard of the DrFrost's skin skill: a blizzard whose area is a narrow fan pointing from
// the hero's blizzard spawn point toward the enemy that set it off, turned by its angle, with a
// damage fixed at creation (not critical). Everything else is the blizzard's: it registers with
// the hero, ticks every interval with the slow (effect value 0) and the hero's relic freeze and
// vulnerable strike, and ends at its duration; it has no card effects, no growth and never feeds
// the hero's fan counter. The physics layer has no polygon shapes, so the fan tracks the detected
// enemies standing inside its polygon each frame instead of trigger events. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"

namespace game {

class FanBlizzardController : public BlizzardController {
 public:
  void InitializeAsFanBlizzard(engine::Vector2 position, float rotationAngle, float damage, float duration, float width,
                               float damageInterval, DrFrostController* sourceUnit, EUnitRaceType unitRace);
  // The fan polygon in the object's own frame: the origin, then n + 1 points on an arc of radius
  // `reach` from -spread/2 to +spread/2 degrees (n = max(segments, 2)).
  static std::vector<engine::Vector2> GenerateFanVertices(float reach, float spreadDegrees, int32_t segments);
  // Whether the point lies inside the fan placed at `origin` and turned by `angleDegrees`.
  bool ContainsPoint(engine::Vector2 point) const;
  float RotationAngle() const { return _rotationAngle; }

  float _fanReach = 8.0f;
  float _fanSpreadAngle = 30.0f;
  int32_t _fanSegments = 8;

 protected:
  void SetupBlizzardSize() override;
  void CreatePhysicsBody() override;
  void UpdateArea() override;

 private:
  float _rotationAngle = 0.0f;
  engine::Vector2 _origin{};
  std::vector<engine::Vector2> _worldPolygon;
};

}  // namespace game
