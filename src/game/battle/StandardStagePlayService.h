#pragma once
// The play service of standard stages and of every other stage that is no Ark stage and whose
// mode has no service of its own. Normal stages start at once; the elite stages' start banner
// (awaited before the stage starts) comes with the banner screen.

#include "game/battle/BaseStagePlayService.h"

namespace game {

class StandardStagePlayService : public BaseStagePlayService {
 protected:
  engine::Task<> OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                         engine::CancellationToken token) override;
};

}  // namespace game
