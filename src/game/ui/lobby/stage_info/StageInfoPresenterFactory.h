#pragma once
// Makes the presenter of the presenter-driven stage information popup from its opening
// parameters. Only race-tower stage records have one, a RaceTowerStageInfoPresenter over the race
// tower's stage service; without the race-tower manager or its stage service the record is logged
// as missing its stage service and gets none, and anything else gets none.

#include <memory>

#include "game/ui/core/UIBase.h"
#include "game/ui/lobby/stage_info/IStageInfoPresenter.h"

namespace game {

class StageInfoPresenterFactory {
 public:
  std::unique_ptr<IStageInfoPresenter> Create(const UIParams& parameters) const;
};

}  // namespace game
