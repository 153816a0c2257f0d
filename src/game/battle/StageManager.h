#pragma once
// The stage flow's manager (a scene component that lives for the whole process). So far only
// what the battle set-up asks of it: the stage's data by id, from its cache of stage records.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/StageDataSO.h"

namespace game {

class StageManager : public BaseManager {
 public:
  // The stage's record, or nothing (logged) when the cache holds no stage of that id.
  virtual engine::Task<std::shared_ptr<StageDataSO>> LoadStageDataAsync(int32_t stageID);

 protected:
  std::map<int32_t, std::shared_ptr<StageDataSO>> _stageDataCache;
};

}  // namespace game
