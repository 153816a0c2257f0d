#pragma once
// Ark stage numbering (stage n has id 6000 + n; 6001 to 6999 are Ark stages) and the record of
// the highest stage number cleared this season. A clear only ever raises it, and is saved at
// once (the critical save) so a finished climb survives a crash.

#include <cstdint>
#include <functional>

#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

class ArkStageService {
 public:
  static constexpr int32_t ARK_STAGE_ID_START = 6001;
  static constexpr int32_t ARK_STAGE_ID_END = 6999;
  static constexpr int32_t ARK_STAGE_ID_BASE = 6000;

  ArkStageService(ArkSaveGetter getSaveData, ArkSaveRequest save, std::function<void()> saveCriticalAsync);

  static int32_t GetArkStageID(int32_t stageNumber) { return ARK_STAGE_ID_BASE + stageNumber; }
  static int32_t GetArkStageNumber(int32_t stageID) { return stageID - ARK_STAGE_ID_BASE; }
  static bool IsArkStageID(int32_t stageID) { return stageID >= ARK_STAGE_ID_START && stageID <= ARK_STAGE_ID_END; }
  int32_t GetCurrentArkStageID() const;
  void RecordStageClear(int32_t stageID);
  int32_t GetLastClearStage() const;

 private:
  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
  std::function<void()> _saveCriticalAsync;
};

}  // namespace game
