#pragma once
// The template of the lobby controller's modules: each is initialised once (a second
// InitializeAsync does nothing until a Cleanup) and cleaned up only when it was initialised. A
// failing initialisation passes its failure to the caller and leaves the module uninitialised.
// The controller creates the modules, owns them and outlives them.

#include "engine/tasks/Task.h"

namespace game {

class LobbyUIManager;

class LobbyModuleBase {
 public:
  explicit LobbyModuleBase(LobbyUIManager* lobbyUIManager) : _lobbyUIManager(lobbyUIManager) {}
  virtual ~LobbyModuleBase() = default;
  LobbyModuleBase(const LobbyModuleBase&) = delete;
  LobbyModuleBase& operator=(const LobbyModuleBase&) = delete;

  virtual engine::Task<> InitializeAsync();
  virtual void Cleanup();
  bool IsInitialized() const { return _initialized; }

 protected:
  virtual engine::Task<> InitializeInternalAsync() { return engine::CompletedTask(); }
  virtual void CleanupInternal() {}

  LobbyUIManager* _lobbyUIManager;
  bool _initialized = false;
};

}  // namespace game
