#pragma once
// Where the guild tables come from: the synced server copy of the table, else the shipped text
// "JsonFiles/<table>", read as a {"datas":[...]} list (an empty text or no "datas": no rows).

#include <string>
#include <string_view>
#include <vector>

#include "game/core/util/JsonHelper.h"

namespace engine {
class AssetDatabase;
}

namespace game {

class GuildDataLoader {
 public:
  // The table's text, or the empty text when neither copy exists.
  static std::string LoadText(std::string_view tableName);
  static std::string LoadText(std::string_view tableName, engine::AssetDatabase& database);

  template <class Row>
  static std::vector<Row> LoadJson(std::string_view tableName) {
    return JsonHelper::FromJson<Row>(LoadText(tableName));
  }
  template <class Row>
  static std::vector<Row> LoadJson(std::string_view tableName, engine::AssetDatabase& database) {
    return JsonHelper::FromJson<Row>(LoadText(tableName, database));
  }
};

}  // namespace game
