#pragma once
// Where the guild tables come from: the synced server copy of the table, else the shipped text at
// the table's local resource path ("JsonFiles/<table>" for every guild table) loaded through the
// resource manager (none without the manager or the asset), read as a {"datas":[...]} list (an
// empty text or no "datas": no rows).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/util/JsonHelper.h"
#include "game/data/TableSource.h"

namespace engine {
class AssetDatabase;
}

namespace game {

class ResourceManager;

class GuildDataLoader {
 public:
  // The table's text, or none when neither copy exists (or the shipped copy is wanted and the
  // resource manager is missing).
  static std::optional<std::string> LoadJson(std::string_view tableName, std::string_view localResourcePath);
  // The same with the shipped copy read straight from `database` (tools and table checks).
  static std::optional<std::string> LoadJson(std::string_view tableName, std::string_view localResourcePath,
                                             engine::AssetDatabase& database);

  // The resource manager the guild modules load through: the bound service, else the root's.
  static ResourceManager* Resources();

  // The rows of a table whose shipped copy sits at the default path.
  template <class Row>
  static std::vector<Row> LoadRows(std::string_view tableName) {
    return JsonHelper::FromJson<Row>(LoadJson(tableName, TableSource::BuiltInTextPath(tableName)).value_or(std::string()));
  }
  template <class Row>
  static std::vector<Row> LoadRows(std::string_view tableName, engine::AssetDatabase& database) {
    return JsonHelper::FromJson<Row>(
        LoadJson(tableName, TableSource::BuiltInTextPath(tableName), database).value_or(std::string()));
  }
};

}  // namespace game
