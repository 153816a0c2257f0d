#pragma once
// The lobby's bottom tab bar: a screen on the HUD layer. Only what the UI manager needs of it
// (it finds the open bar and shows or hides it by its active flag); the lobby completes it.

#include "game/ui/UIBase.h"

namespace game {

class BottomTabHUD : public UIBase {
 public:
  // Closes the tab panels but the lobby's and marks the Lobby tab selected (the lobby's tabs
  // fill it in).
  virtual void ResetToLobbyTab() {}

 protected:
  void OnCreate() override {
    UIBase::OnCreate();
    uiPosition = eUIPosition::HUD;
  }
};

}  // namespace game
