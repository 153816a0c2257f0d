/*
 * Turns the player's chosen battle speed into an engine time scale, preferring the open HUD's live
 * choice over the stored index.
 */
#include "game/scenes/GameSpeedConstants.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Clock.h"
#include "game/battle/hud/GameUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

int32_t GameSpeedConstants::GetSavedSpeedIndex() { return engine::Prefs::Default().GetInt(SPEED_INDEX_KEY, 0); }

// Compares with a literal, not with SceneManager's constant, so renaming the lobby scene has to
// reach this line too.
bool GameSpeedConstants::IsLobbyScene() { return engine::SceneLoader::Get().GetActiveScene().name() == "LobbyScene"; }

float GameSpeedConstants::GetSpeedValue(int32_t speedIndex) {
  if (IsLobbyScene()) return 1.0f;
  // Checked before the cast to size_t: a stored index of -1 or 4 gives 1.0, while 3 gives 2.8.
  if (speedIndex < 0 || speedIndex >= static_cast<int32_t>(SPEED_VALUES.size())) return SPEED_VALUES[0];
  return SPEED_VALUES[static_cast<size_t>(speedIndex)];
}

void GameSpeedConstants::RestoreTimeScale() {
  if (UIManager* ui = FindRootManager<UIManager>()) {
    if (auto* hud = dynamic_cast<GameUI*>(ui->IsOpened<GameUI>())) {
      engine::Time::SetTimeScale(hud->UserSelectedSpeed());
      return;
    }
  }
  engine::Time::SetTimeScale(GetSpeedValue(GetSavedSpeedIndex()));
}

}  // namespace game
