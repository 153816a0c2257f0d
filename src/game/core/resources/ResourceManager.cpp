/*
 * Registers the manager and empties the asset and folder maps together, also before the base
 * cleanup runs.
 */
#include "game/core/resources/ResourceManager.h"

#include "game/core/managers/ManagerCatalog.h"

namespace game {

REGISTER_MANAGER(ResourceManager);

void ResourceManager::ClearCache() {
  _resourceCache.clear();
  _loadedFolders.clear();
}

void ResourceManager::Cleanup() {
  ClearCache();
  BaseManager::Cleanup();
}

}  // namespace game
