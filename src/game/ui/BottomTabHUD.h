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

  // The level-up popup is open: the tab buttons take no taps until it closes (the lobby's tabs
  // read the mark).
  virtual void OnLevelUpPopupOpened() { _isLevelUpPopupOpen = true; }
  virtual void OnLevelUpPopupClosed() { _isLevelUpPopupOpen = false; }
  bool IsLevelUpPopupOpen() const { return _isLevelUpPopupOpen; }

 protected:
  void OnCreate() override {
    UIBase::OnCreate();
    uiPosition = eUIPosition::HUD;
  }

 private:
  bool _isLevelUpPopupOpen = false;
};

}  // namespace game
