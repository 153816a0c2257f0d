/*
 * Registers a JSON loader for the pulse-ring tuning asset and looks up its ring template by path
 * on each call, without caching it.
 */
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void ThorPulseCircleConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ThorPulseCircleConfigSO, ThorPulseCircleConfigData>();
}

std::shared_ptr<const engine::GameObjectTemplate> ThorPulseCircleConfigSO::RingPrefab() const {
  return _ringPrefab.empty() ? nullptr : engine::Templates::Find(_ringPrefab);
}

}  // namespace game
