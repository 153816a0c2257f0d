#include "game/ui/lobby/stage_info/StageInfoPresenterFactory.h"

#include <any>

#include "game/core/util/RLog.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

std::unique_ptr<IStageInfoPresenter> StageInfoPresenterFactory::Create(const UIParams& parameters) const {
  if (parameters.empty() || !parameters[0].has_value()) return nullptr;
  const auto* record = std::any_cast<std::shared_ptr<RaceTowerStageDataData>>(&parameters[0]);
  if (record == nullptr || !*record) return nullptr;
  RLog::LogError("[StageInfoPresenterFactory] RaceTowerStageService를 찾을 수 없습니다.");
  return nullptr;
}

}  // namespace game
