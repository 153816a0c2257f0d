/*
 * Finds a table's text by trying the table store first and a shipped text asset second. The
 * shorter overloads fill in the default database or path and end in the one that does the work.
 */
#include "game/data/TableSource.h"

#include "engine/assets/AssetDatabase.h"
#include "game/data/BalanceDataManager.h"

namespace game {

std::optional<TableSource::Text> TableSource::LoadText(BalanceDataManager* store, std::string_view tableName,
                                                       engine::AssetDatabase& database) {
  return LoadText(store, tableName, BuiltInTextPath(tableName), database);
}

std::optional<TableSource::Text> TableSource::LoadText(BalanceDataManager* store, std::string_view tableName,
                                                       std::string_view localPath, engine::AssetDatabase& database) {
  if (store != nullptr) {
    // An empty server text counts as absent and falls through to the shipped copy.
    if (std::optional<std::string> server = store->LoadBalanceData(tableName); server && !server->empty()) {
      return Text{std::move(*server), true};
    }
  }
  // With an empty path only the store is asked.
  if (localPath.empty()) return std::nullopt;
  std::shared_ptr<engine::TextAsset> asset = database.Load<engine::TextAsset>(std::string(localPath));
  // A shipped file without text is no table at all: its readers report it as missing.
  if (!asset || asset->textWithoutBom().empty()) return std::nullopt;
  // The result carries its own string, so it does not depend on how long the asset stays loaded.
  return Text{std::string(asset->textWithoutBom()), false};
}

std::optional<TableSource::Text> TableSource::LoadText(BalanceDataManager* store, std::string_view tableName) {
  return LoadText(store, tableName, engine::AssetDatabase::Default());
}

}  // namespace game
