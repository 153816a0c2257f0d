/*
 * Registers the keyword assets' JSON decoder, guarded by a static local so that only the first
 * call does so.
 */
#include "game/data/units/KeywordDataSO.h"

#include "engine/assets/AssetDatabase.h"

namespace game {

void KeywordDataSO::RegisterAssetLoader() {
  static const bool registered = [] {
    engine::AssetDatabase::RegisterJsonDataAsset<KeywordDataSO, KeywordData>();
    return true;
  }();
  (void)registered;
}

}  // namespace game
