#pragma once
// Where a feature's table text comes from: the synced server copy (the table store's
// LoadBalanceData) first, else the shipped text asset "JsonFiles/<table>". Readers parse what this
// gives with the table's wrapper and parser; a reader whose shipped copy is a data-asset folder
// ("ScriptableObjects/<table>") asks the store alone and loads the folder itself.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetDatabase;
}

namespace game {

class BalanceDataManager;

class TableSource {
 public:
  static std::string BuiltInTextPath(std::string_view tableName) { return "JsonFiles/" + std::string(tableName); }

  struct Text {
    std::string text;
    bool fromServer = false;
  };

  // The server copy when `store` gives a non-empty one, else the shipped text (without a leading
  // byte-order mark); nothing when neither exists or the shipped text is empty. `store` may be null (shipped text only).
  static std::optional<Text> LoadText(BalanceDataManager* store, std::string_view tableName,
                                      engine::AssetDatabase& database);
  static std::optional<Text> LoadText(BalanceDataManager* store, std::string_view tableName);
  // The same with the shipped copy at `localPath` (a text asset path) instead of the default one.
  static std::optional<Text> LoadText(BalanceDataManager* store, std::string_view tableName, std::string_view localPath,
                                      engine::AssetDatabase& database);
};

}  // namespace game
