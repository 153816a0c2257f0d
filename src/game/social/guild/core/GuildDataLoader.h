#pragma once
// Where the guild tables come from: the synced server copy of the table, else the shipped text at
// the table's local resource path ("JsonFiles/<table>" for every guild table), read as a
// {"datas":[...]} list (an empty text or no "datas": no rows).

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

class GuildDataLoader {
 public:
  // The table's text, or none when neither copy exists.
  static std::optional<std::string> LoadJson(std::string_view tableName, std::string_view localResourcePath);
  static std::optional<std::string> LoadJson(std::string_view tableName, std::string_view localResourcePath,
                                             engine::AssetDatabase& database);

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
