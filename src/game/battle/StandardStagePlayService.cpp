/*
 * Completes the hook before a stage start without awaiting anything, so it adds no wait there.
 */
#include "game/battle/StandardStagePlayService.h"

namespace game {

engine::Task<> StandardStagePlayService::OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> /*stageData*/,
                                                                 engine::CancellationToken /*token*/) {
  co_return;
}

}  // namespace game
