#include "game/battle/StageManager.h"

#include <string>

#include "game/core/util/RLog.h"

namespace game {

engine::Task<std::shared_ptr<StageDataSO>> StageManager::LoadStageDataAsync(int32_t stageID) {
  auto found = _stageDataCache.find(stageID);
  if (found != _stageDataCache.end()) co_return found->second;
  RLog::LogError("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=" + std::to_string(stageID));
  co_return nullptr;
}

}  // namespace game
