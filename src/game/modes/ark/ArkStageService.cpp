/*
 * Turns the highest cleared stage number in the Ark record into the next stage's id, and raises
 * that number when a higher stage is cleared.
 */
#include "game/modes/ark/ArkStageService.h"

namespace game {

ArkStageService::ArkStageService(ArkSaveGetter getSaveData, ArkSaveRequest save, std::function<void()> saveCriticalAsync)
    : _getSaveData(std::move(getSaveData)), _save(std::move(save)), _saveCriticalAsync(std::move(saveCriticalAsync)) {}

int32_t ArkStageService::GetCurrentArkStageID() const {
  const ArkSaveDataType* record = _getSaveData();
  // With 12 cleared this gives 6013; a missing record counts as 0 cleared and gives 6001.
  return ARK_STAGE_ID_START + (record != nullptr ? record->maxClearedStage : 0);
}

void ArkStageService::RecordStageClear(int32_t stageID) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return;
  const int32_t number = GetArkStageNumber(stageID);
  // Replaying an equal or lower stage ends here without a save: with 12 stored, id 6012 returns
  // and 6013 is kept.
  if (number <= record->maxClearedStage) return;
  record->maxClearedStage = number;
  // The plain save is only the substitute when no critical save was supplied; the two never both
  // run.
  if (_saveCriticalAsync) {
    _saveCriticalAsync();
  } else if (_save) {
    _save();
  }
}

int32_t ArkStageService::GetLastClearStage() const {
  const ArkSaveDataType* record = _getSaveData();
  return record != nullptr ? record->maxClearedStage : 0;
}

}  // namespace game
