/*
 * Fetches the JSON text of a guild table, preferring the table store's copy and falling back to
 * the text shipped with the game. The two LoadJson overloads differ in where the fallback is read:
 * through the resource manager, or from an asset database the caller passes in. Both answer
 * nullopt when no source has the table.
 */
#include "game/social/guild/core/GuildDataLoader.h"

#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/managers/Managers.h"
#include "game/data/BalanceDataManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/TableSource.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

namespace {

// The table store as the managers find it: through the service locator, else the root object;
// none before either exists (the shipped texts still answer).
BalanceDataManager* FindGuildTableStore() {
  // Once a locator resolves, its answer is final, even when null; the root object is asked only
  // without one.
  if (IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) {
    BalanceDataManager* store = nullptr;
    locator->TryGet<BalanceDataManager>(store);
    return store;
  }
  Managers* root = Managers::Instance();
  return root != nullptr ? root->GetManager<BalanceDataManager>() : nullptr;
}

}  // namespace

ResourceManager* GuildDataLoader::Resources() {
  ResourceManager* resources = nullptr;
  ServiceAccessor::TryGet<ResourceManager>(resources);
  return resources != nullptr ? resources : FindRootManager<ResourceManager>();
}

std::optional<std::string> GuildDataLoader::LoadJson(std::string_view tableName, std::string_view localResourcePath) {
  if (BalanceDataManager* store = FindGuildTableStore()) {
    // An empty text counts as missing and falls through to the shipped copy.
    if (std::optional<std::string> server = store->LoadBalanceData(tableName); server && !server->empty()) return server;
  }
  ResourceManager* resources = Resources();
  if (resources == nullptr || localResourcePath.empty()) return std::nullopt;
  std::shared_ptr<const engine::TextAsset> asset = resources->LoadResource<engine::TextAsset>(localResourcePath);
  if (!asset) return std::nullopt;
  // Drops a leading byte order mark, which a JSON parser may reject, and returns a copy that does
  // not depend on the asset staying loaded.
  return std::string(asset->textWithoutBom());
}

std::optional<std::string> GuildDataLoader::LoadJson(std::string_view tableName, std::string_view localResourcePath,
                                                     engine::AssetDatabase& database) {
  // May be null; it is passed on as it is, and TableSource picks the source.
  BalanceDataManager* store = FindGuildTableStore();
  std::optional<TableSource::Text> text = TableSource::LoadText(store, tableName, localResourcePath, database);
  if (!text) return std::nullopt;
  return std::move(text->text);
}

}  // namespace game
