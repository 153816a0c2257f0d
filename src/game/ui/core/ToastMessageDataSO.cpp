/*
 * Registers the JSON decoder for toast records; a static local's initialiser makes it happen once,
 * even under concurrent calls.
 */
#include "game/ui/core/ToastMessageDataSO.h"

#include "engine/assets/AssetDatabase.h"

namespace game {

void ToastMessageDataSO::RegisterAssetLoader() {
  static const bool registered = [] {
    engine::AssetDatabase::RegisterJsonDataAsset<ToastMessageDataSO, ToastMessageData>();
    return true;
  }();
  (void)registered;
}

}  // namespace game
