#pragma once
// The battle screen (HUD) on the HUD layer, so far as far as the scene flow needs it: it opens
// with the stage's record or with nothing, and keeps the speed factor the player chose during
// this battle (the battle speed's restore reads it while the screen is open).

#include <memory>

#include "game/ui/UIBase.h"

namespace game {

struct StageDataSO;

class GameUI : public UIBase {
 public:
  // The time-scale factor the player chose in this battle.
  float UserSelectedSpeed = 1.0f;
  // The record the screen was opened with; empty when it was opened without one.
  std::shared_ptr<StageDataSO> StageData;

  void Opened(const UIParams& param) override;

 protected:
  void OnCreate() override;
};

}  // namespace game
