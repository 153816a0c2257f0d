#pragma once
// The lobby's tutorial hook: called when the lobby is activated; the tutorial drives its lobby
// steps itself, so the hook does nothing.

#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class LobbyDataModule;

class LobbyTutorialModule : public LobbyModuleBase {
 public:
  LobbyTutorialModule(LobbyUIManager* lobbyUIManager, LobbyDataModule* dataModule)
      : LobbyModuleBase(lobbyUIManager), _dataModule(dataModule) {}
  void CheckAndStartTutorialWithLevelUpPopupCheck() {}

 private:
  [[maybe_unused]] LobbyDataModule* _dataModule;
};

}  // namespace game
