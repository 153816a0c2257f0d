#pragma once
// Makes the presenter of the presenter-driven stage information popup from its opening
// parameters. Only race-tower stage records have one, and the race tower's presenter is not part
// of this build: a race-tower record is logged as missing its stage service and gets none, as
// does anything else.

#include <memory>

#include "game/ui/core/UIBase.h"
#include "game/ui/lobby/stage_info/IStageInfoPresenter.h"

namespace game {

class StageInfoPresenterFactory {
 public:
  std::unique_ptr<IStageInfoPresenter> Create(const UIParams& parameters) const;
};

}  // namespace game
