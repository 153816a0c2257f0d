#include "game/social/guild/core/GuildDataLoader.h"

#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"

namespace game {

std::string GuildDataLoader::LoadText(std::string_view tableName) {
  return LoadText(tableName, engine::AssetDatabase::Default());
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

std::string GuildDataLoader::LoadText(std::string_view tableName, engine::AssetDatabase& database) {
  BalanceDataManager* store = FindGuildTableStore();
  std::optional<TableSource::Text> text = TableSource::LoadText(store, tableName, database);
  return text ? std::move(text->text) : std::string();
}

}  // namespace game
