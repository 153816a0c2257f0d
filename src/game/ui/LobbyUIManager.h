#pragma once
// The lobby's screen manager (a plain-object manager), so far as far as the scene flow calls it:
// the lobby set-up shows the lobby, a battle entry from the lobby hides it, and the start-up
// offer asks it to queue its popup. The lobby's main screen, bottom tabs, red dots and offers
// come with the lobby; until then showing marks the lobby UI active, hiding closes the main
// screen and the bottom tab bar where they are open, and no start-up popup is queued.

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class LobbyUIManager : public BaseService {
 public:
  virtual engine::Task<> ShowLobbyUIAsync();
  virtual engine::Task<> HideLobbyUIAsync();
  // True when a start-up popup was queued.
  virtual bool ShowInitialPopups() { return false; }

  bool IsLobbyUIActive() const { return _isLobbyUIActive; }

 protected:
  bool _isLobbyUIActive = false;
};

}  // namespace game
