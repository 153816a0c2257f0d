#include "game/social/guild/core/GuildDataLoader.h"

#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"

namespace game {

std::optional<std::string> GuildDataLoader::LoadJson(std::string_view tableName, std::string_view localResourcePath) {
  return LoadJson(tableName, localResourcePath, engine::AssetDatabase::Default());
}

namespace {

// The table store as the managers find it: through the service locator, else the root object;
// none before either exists (the shipped texts still answer).
BalanceDataManager* FindGuildTableStore() {
  if (IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) {
    BalanceDataManager* store = nullptr;
    locator->TryGet<BalanceDataManager>(store);
    return store;
  }
  Managers* root = Managers::Instance();
  return root != nullptr ? root->GetManager<BalanceDataManager>() : nullptr;
}

}  // namespace

std::optional<std::string> GuildDataLoader::LoadJson(std::string_view tableName, std::string_view localResourcePath,
                                                     engine::AssetDatabase& database) {
  BalanceDataManager* store = FindGuildTableStore();
  std::optional<TableSource::Text> text = TableSource::LoadText(store, tableName, localResourcePath, database);
  if (!text) return std::nullopt;
  return std::move(text->text);
}

}  // namespace game
