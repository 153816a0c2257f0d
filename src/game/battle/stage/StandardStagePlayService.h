#pragma once
// The play service of normal stages (2001 to 2999) and elite stages (3001 to 3999), and of every
// other stage that is no Ark stage and whose mode has no service of its own. Normal stages start
// at once; before an elite stage starts, its start banner (EliteStartNotificationUI) opens and
// the stage waits the banner's hide time of game time (it follows the time scale and ends early
// on the stage's cancellation), so the first enemies appear only after it has gone.

#include <cstdint>

#include "game/battle/stage/BaseStagePlayService.h"

namespace game {

class StandardStagePlayService : public BaseStagePlayService {
 public:
  static constexpr int32_t NORMAL_STAGE_ID_START = 2001;
  static constexpr int32_t NORMAL_STAGE_ID_END = 2999;
  static constexpr int32_t ELITE_STAGE_ID_START = 3001;
  static constexpr int32_t ELITE_STAGE_ID_END = 3999;

  static bool IsNormalStageID(int32_t stageID) { return stageID >= NORMAL_STAGE_ID_START && stageID <= NORMAL_STAGE_ID_END; }
  static bool IsEliteStageID(int32_t stageID) { return stageID >= ELITE_STAGE_ID_START && stageID <= ELITE_STAGE_ID_END; }
  static bool CanHandleStageID(int32_t stageID) { return IsNormalStageID(stageID) || IsEliteStageID(stageID); }

 protected:
  engine::Task<> OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                         engine::CancellationToken token) override;
};

}  // namespace game
