/*
 * Wraps the overridable setup and teardown hooks with a flag that changes only after the hook has
 * finished.
 */
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

engine::Task<> LobbyModuleBase::InitializeAsync() {
  if (_initialized) co_return;
  co_await InitializeInternalAsync();
  _initialized = true;
}

void LobbyModuleBase::Cleanup() {
  if (!_initialized) return;
  CleanupInternal();
  _initialized = false;
}

}  // namespace game
