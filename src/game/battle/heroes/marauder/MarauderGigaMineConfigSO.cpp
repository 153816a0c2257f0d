/*
 * Hooks the giga-mine tuning into JSON asset loading and resolves its stored template path afresh
 * each time the template is asked for.
 */
#include "game/battle/heroes/marauder/MarauderGigaMineConfigSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void MarauderGigaMineConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<MarauderGigaMineConfigSO, MarauderGigaMineConfigData>();
}

std::shared_ptr<const engine::GameObjectTemplate> MarauderGigaMineConfigSO::Prefab() const {
  return _prefab.empty() ? nullptr : engine::Templates::Find(_prefab);
}

}  // namespace game
