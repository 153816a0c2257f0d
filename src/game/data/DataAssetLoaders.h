#pragma once
// Registration of the data-asset records of the shipped tables with the asset database. Each
// record type's RegisterAssetLoader() registers its decoder once (later calls do nothing);
// RegisterTableAssetLoaders() registers every record of the stage, enemy, hero, card and
// currency tables and, through RegisterFeatureTableAssetLoaders(), those of the skins, minions,
// side modes, events, guild and quests, for a reader or a check that loads several of them.

#include "engine/assets/AssetDatabase.h"

namespace game {

// Registers T (a data asset that derives from the JSON record R) once per process.
template <class T, class R>
void RegisterJsonDataAssetOnce() {
  static const bool registered = [] {
    engine::AssetDatabase::RegisterJsonDataAsset<T, R>();
    return true;
  }();
  (void)registered;
}

// Registers T read from ".json" as the table's text row Row, turned into the record by the
// table's own converter (`convert(row)` gives a std::shared_ptr<T>, or null to refuse the file):
// the asset form of a table whose records have no JSON scheme of their own keeps the row's keys.
template <class T, class Row, class Convert>
void RegisterRowDataAssetOnce(Convert convert) {
  static const bool registered = [&convert] {
    engine::AssetDatabase::RegisterLoader<T>(engine::AssetLoader{
        {".json"}, [convert](const engine::AssetSource& source) -> std::shared_ptr<engine::Asset> {
          engine::json::JsonError error;
          auto row = engine::json::FromJsonText<Row>(source.bytes, &error);
          if (!row) {
            engine::Log::Error("[AssetDatabase] data record not read: " + source.path + ": " + error.ToString());
            return nullptr;
          }
          return convert(*row);
        }});
    return true;
  }();
  (void)registered;
}

void RegisterTableAssetLoaders();
void RegisterFeatureTableAssetLoaders();

}  // namespace game
