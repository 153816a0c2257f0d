/*
 * Tests the first opening parameter in steps (present, right type, not null), then the manager and
 * its service, and returns null at the first failure, logging only for the last two.
 */
#include "game/ui/lobby/stage_info/StageInfoPresenterFactory.h"

#include <any>

#include "game/core/util/RLog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/ui/RaceTowerStageInfoPresenter.h"

namespace game {

std::unique_ptr<IStageInfoPresenter> StageInfoPresenterFactory::Create(const UIParams& parameters) const {
  if (parameters.empty() || !parameters[0].has_value()) return nullptr;
  // The cast accepts just a shared_ptr to this record type; a stage id gives null here.
  const auto* record = std::any_cast<std::shared_ptr<RaceTowerStageDataData>>(&parameters[0]);
  if (record == nullptr || !*record) return nullptr;
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (tower == nullptr || !tower->StageService) {
    RLog::LogError("[StageInfoPresenterFactory] RaceTowerStageService를 찾을 수 없습니다.");
    return nullptr;
  }
  return std::make_unique<RaceTowerStageInfoPresenter>(*record, tower->StageService, tower);
}

}  // namespace game
