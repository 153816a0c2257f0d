#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"

#include <exception>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/save/SaveDataManager.h"

namespace game {

REGISTER_MANAGER(LuckyDungeonManager);

engine::Task<> LuckyDungeonManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  try {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
      std::shared_ptr<LuckyDungeonSaveDataType> record =
          co_await store->LoadDataAsync<LuckyDungeonSaveDataType>(ESaveDataType::LuckyDungeon);
      if (record) _saveData = record;
    }
  } catch (...) {
    RLog::LogError("[LuckyDungeonManager] 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
  co_await BaseService::InitializeAsync();
}

void LuckyDungeonManager::Cleanup() {
  _saveData.reset();
  BaseService::Cleanup();
}

bool LuckyDungeonManager::TryConsumeFirstJackpotAtWave(int32_t waveIndex) {
  if (waveIndex != FIRST_JACKPOT_WAVE_INDEX || _saveData == nullptr || _saveData->hasFirstJackpotTriggered) return false;
  _saveData->hasFirstJackpotTriggered = true;
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    store->SaveDataAsync(ESaveDataType::LuckyDungeon, _saveData).Forget();
  }
  return true;
}

}  // namespace game
