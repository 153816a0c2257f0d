/*
 * Saves the progress record in two layers. The overload taking a name reads the stored record,
 * passes it to the overload taking a record, and turns an exception into a log line. The inner one
 * overlays the managers' current values right before the write and lets exceptions through.
 * Managers are looked up at the moment of use and not kept across a wait.
 */
#include "game/save/ProgressSave.h"

#include <exception>
#include <memory>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/StageUnlockCalls.h"

namespace game {

namespace {

// The fields the account's progress owns, from the managers that are present.
void RefreshSharedFields(ProgressSaveDataType& record) {
  if (ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>())
    record.unlockedFeatures = unlocks->GetUnlockDataForSave();
  if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
    record.clearedStages = player->ClearedStages();
    // The player data may work on this very record's list already.
    std::vector<StageClearRecord>& records = player->StageClearRecords();
    if (&record.stageClearRecords != &records) record.stageClearRecords = records;
    record.lastSelectedNormalStageID = player->LastSelectedNormalStageID();
    record.lastSelectedEliteStageID = player->LastSelectedEliteStageID();
  }
  if (StageUnlockManager* stages = FindManagerQuietly<StageUnlockManager>()) {
    auto [normal, elite] = StageUnlockSaveForm(*stages);
    record.unlockedNormalStages = std::move(normal);
    record.unlockedEliteStages = std::move(elite);
  }
}

}  // namespace

engine::Task<> SaveProgressRecordAsync(std::shared_ptr<ProgressSaveDataType> record) {
  // A null record must stop here, because the refresh below dereferences it.
  if (!record) co_return;
  // The refresh runs before the store is looked up, so the caller's record changes even when there
  // is no store to write it.
  RefreshSharedFields(*record);
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) {
    engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::Progress, record);
    co_await save;
  }
}

engine::Task<> SaveProgressRecordAsync(std::string ownerClass) {
  SaveDataManager* saveDataManager = FindManagerQuietly<SaveDataManager>();
  if (saveDataManager == nullptr) co_return;
  // Stays null unless the handler below fills it, so a save without an exception logs nothing.
  std::exception_ptr failure;
  try {
    engine::Task<std::shared_ptr<ProgressSaveDataType>> read =
        saveDataManager->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    std::shared_ptr<ProgressSaveDataType> record = co_await read;
    if (!record) record = std::make_shared<ProgressSaveDataType>();
    // The managers are asked again after the wait: any of them may have gone meanwhile.
    engine::Task<> save = SaveProgressRecordAsync(record);
    // Awaiting inside the try block brings exceptions from the inner overload to the handler
    // below.
    co_await save;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[" + ownerClass + "] Progress 데이터 저장 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
