#include "game/scenes/GameSpeedConstants.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"

namespace game {

int32_t GameSpeedConstants::GetSavedSpeedIndex() { return engine::Prefs::Default().GetInt(SPEED_INDEX_KEY, 0); }

float GameSpeedConstants::GetSpeedValue(int32_t speedIndex) {
  if (engine::SceneLoader::Get().GetActiveScene().name() == "LobbyScene") return 1.0f;
  if (speedIndex < 0 || speedIndex >= static_cast<int32_t>(SPEED_VALUES.size())) return SPEED_VALUES[0];
  return SPEED_VALUES[static_cast<size_t>(speedIndex)];
}

}  // namespace game
