#pragma once
// The one UI service of the process. Start-up awaits InitializeAsync after the managers are
// initialised: it loads the UI configuration asset by its address key through the engine's asset
// catalogue, and when the asset is there creates a UiService with the catalogue asset loader,
// runs its Init and binds it as pellum::IUiService. A missing asset creates and binds nothing; a
// failure of the load or of Init reaches the caller. Cleanup, at the root object's destruction,
// removes the binding and disposes the service. Install() puts both behind the root object's
// bootstrap seam (Managers::SetUiServiceBootstrap).

#include "engine/tasks/Task.h"

namespace pellum {
class UiService;
}

namespace game {

struct UiServiceBootstrap {
  static constexpr const char* UI_CONFIGS_ADDRESS = "ScriptableObjects/UiConfigs";

  static engine::Task<> InitializeAsync();
  static void Cleanup();
  static void Install();
  // The kept service, or none.
  static pellum::UiService* Service();
};

}  // namespace game
