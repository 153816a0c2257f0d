#pragma once
// The battle's pool service as the heroes reach it (null when the battle has none).

#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

inline IObjectPoolService* HeroPoolService() {
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  return pools;
}

}  // namespace game
