/*
 * Registers the config's JSON loader and resolves the laser template by its path on each request,
 * without a lookup when the path is empty.
 */
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

void DragoonPenetratingLaserConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<DragoonPenetratingLaserConfigSO, DragoonPenetratingLaserConfigData>();
}

std::shared_ptr<const engine::GameObjectTemplate> DragoonPenetratingLaserConfigSO::LaserPrefab() const {
  return _laserPrefab.empty() ? nullptr : engine::Templates::Find(_laserPrefab);
}

}  // namespace game
