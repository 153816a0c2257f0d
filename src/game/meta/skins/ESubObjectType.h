#pragma once
// The hero sub-objects (drones, missiles, projectiles) whose visuals a unit skin replaces.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESUB_OBJECT_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(BlizzardDrone, 1) \
  X(Interceptor, 2) \
  X(TurretMissile, 3) \
  X(TurretSmallMissile, 4) \
  X(MarauderExplosiveProjectile, 5) \
  X(MarauderPenetratingBuckshot, 6) \
  X(MarauderFloatingLightning, 7)
VORDAN_ENUM(ESubObjectType, int32_t, ESUB_OBJECT_TYPE_MEMBERS)

}  // namespace game
