#pragma once
// The screen bounds every vessel of the Vessel hero keeps to. The slow off-screen check runs at
// most once per interval: a vessel more than the margin outside the main camera's view (half
// extent 5.625 x 10 without a camera) turns toward the origin. Main thread only.

#include "engine/core/Vector2.h"

namespace game {

enum class EVesselScreenCheck { NotDue, OnScreen, OffScreen };

// The direction from a point toward the origin; the fallback when the point is at the origin.
engine::Vector2 VesselTowardOrigin(engine::Vector2 from, engine::Vector2 fallback);

// Half the main camera's view in world units (5.625 x 10 without a camera).
engine::Vector2 VesselScreenHalfExtent();

// The throttled check: NotDue until interval seconds have passed since lastCheckTime (which it
// then moves to now), else whether the position lies more than margin outside the screen.
EVesselScreenCheck CheckVesselOffScreen(engine::Vector2 position, float margin, float interval, float& lastCheckTime);

}  // namespace game
