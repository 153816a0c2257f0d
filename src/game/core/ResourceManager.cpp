/*
 * Registers ResourceManager with the manager catalog and empties its resource and folder caches
 * during cleanup.
 */
#include "game/core/ResourceManager.h"

#include "game/core/ManagerCatalog.h"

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
