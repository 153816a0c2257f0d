#include "game/save/SaveDataManager.h"

namespace game {

void SaveDataManager::PreWarmServerDataLoad() {
  if (_allDataLoaded || _serverDataLoadPrepared) return;
  _serverDataLoadPrepared = true;
}

}  // namespace game
