/*
 * Measures the main camera's view and tests positions against it at intervals. It keeps no state
 * of its own: each caller owns its lastCheckTime, so vessels with separate timers are throttled
 * separately.
 */
#include "game/battle/heroes/vessel/VesselScreenBounds.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/kit/HeroFacing.h"

namespace game {

engine::Vector2 VesselTowardOrigin(engine::Vector2 from, engine::Vector2 fallback) {
  if (from.magnitude() <= 0.01f) return fallback;
  return HeroFacing::SafeNormalized(-from);
}

engine::Vector2 VesselScreenHalfExtent() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {5.625f, 10.0f};
  // The top-right pixel's world point equals the half extent only while the view is centred on the
  // origin.
  const engine::Vector2 corner =
      camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())});
  return {std::fabs(corner.x), std::fabs(corner.y)};
}

EVesselScreenCheck CheckVesselOffScreen(engine::Vector2 position, float margin, float interval, float& lastCheckTime) {
  const float now = engine::SceneTime::time();
  if (now - lastCheckTime < interval) return EVesselScreenCheck::NotDue;
  lastCheckTime = now;
  const engine::Vector2 half = VesselScreenHalfExtent();
  // With a half width of 5.625 and a margin of 1, x = 6.6 still counts as on screen and 6.7 does
  // not.
  const bool outside = position.x > half.x + margin || position.x < -half.x - margin || position.y > half.y + margin ||
                       position.y < -half.y - margin;
  return outside ? EVesselScreenCheck::OffScreen : EVesselScreenCheck::OnScreen;
}

}  // namespace game
