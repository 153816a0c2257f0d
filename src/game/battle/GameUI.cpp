/*
 * Places the screen on the HUD layer and keeps the first opening parameter only if it holds a
 * shared StageDataSO pointer.
 */
#include "game/battle/GameUI.h"

#include "game/data/StageDataSO.h"

namespace game {

void GameUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::HUD;
}

void GameUI::Opened(const UIParams& param) {
  StageData.reset();
  if (!param.empty() && param[0].type() == typeid(std::shared_ptr<StageDataSO>))
    StageData = std::any_cast<std::shared_ptr<StageDataSO>>(param[0]);
  UIBase::Opened(param);
}

}  // namespace game
