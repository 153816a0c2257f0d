#pragma once
// The one write of the "progress" record that the content unlocks and the lobby share. It reads
// the stored record (a new one when there is none), refreshes the fields the account's progress
// owns from the managers that are present, and queues it with the save store:
//   - `unlockedFeatures` from the content unlocks,
//   - `clearedStages`, `stageClearRecords` and the two last selected stages from the player data,
//   - `unlockedNormalStages` and `unlockedEliteStages` from the stage unlocks.
// A missing manager leaves its fields as stored; every other field keeps its stored value.
// Without a save store it does nothing. A failure is logged as
// "[<ownerClass>] Progress 데이터 저장 실패: <message>" and the task still ends normally.

#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

struct ProgressSaveDataType;

engine::Task<> SaveProgressRecordAsync(std::string ownerClass);
// The same write of a record the caller changed (given to the store even when it had none).
// Failures reach the caller.
engine::Task<> SaveProgressRecordAsync(std::shared_ptr<ProgressSaveDataType> record);

}  // namespace game
