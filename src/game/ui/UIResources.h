#pragma once
// Where the UI core loads its templates and records and reads its texts from. The game's
// resource manager and localisation manager are not part of this build yet; until they are,
// this goes to the engine's asset database and localisation service directly, by the same
// paths and table ("UI/<type>", "ScriptableObjects/<table>", "LocalizationTables").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"

namespace game {

struct UIResources {
  static constexpr const char* TEXT_TABLE = "LocalizationTables";

  // The database to load from (null: engine::AssetDatabase::Default()); tests point it elsewhere.
  static void UseAssetDatabase(engine::AssetDatabase* database) { Override() = database; }
  static engine::AssetDatabase& Database() { return Override() != nullptr ? *Override() : engine::AssetDatabase::Default(); }

  static std::shared_ptr<const engine::GameObjectTemplate> LoadTemplate(std::string_view path) {
    return Database().LoadTemplate(path);
  }
  static engine::Task<std::shared_ptr<const engine::GameObjectTemplate>> LoadTemplateAsync(std::string path) {
    return Database().LoadTemplateAsync(std::move(path));
  }
  template <class T>
  static engine::Task<std::vector<std::shared_ptr<T>>> LoadAllAsync(std::string folder) {
    return Database().LoadAllAsync<T>(std::move(folder));
  }
  // The text of key in the string table for the current locale, or key itself when there is none.
  static std::string GetLocalizedText(std::string_view key);
  // The entry of key in the table, or nothing.
  static std::optional<std::string> FindText(std::string_view table, std::string_view key);

 private:
  static engine::AssetDatabase*& Override() {
    static engine::AssetDatabase* database = nullptr;
    return database;
  }
};

}  // namespace game
