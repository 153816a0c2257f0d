#pragma once
// The tutorial's full-screen input blocker on the Tutorial layer, so far as far as the scene
// flow opens and closes it.

#include "game/ui/core/UIBase.h"

namespace game {

class TutorialBlockerUI : public UIBase {
 protected:
  void OnCreate() override {
    UIBase::OnCreate();
    uiPosition = eUIPosition::Tutorial;
  }
};

}  // namespace game
