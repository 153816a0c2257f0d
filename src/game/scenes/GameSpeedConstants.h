#pragma once
// The battle speeds: the saved speed index (local store "GameSpeedIndex", 0 when absent), its
// time scale (1 in the lobby scene), and the one way a screen that stopped the battle's time
// lets it go on at the player's speed (RestoreTimeScale).

#include <array>
#include <cstdint>

namespace game {

class GameSpeedConstants {
 public:
  static constexpr const char* SPEED_INDEX_KEY = "GameSpeedIndex";
  static constexpr std::array<float, 4> SPEED_VALUES = {1.0f, 1.5f, 2.0f, 2.8f};

  static int32_t GetSavedSpeedIndex();
  // 1 while the active scene is "LobbyScene"; the table's value at the index, its first value
  // for an index outside it.
  static float GetSpeedValue(int32_t speedIndex);
  static bool IsLobbyScene();
  // The time scale becomes the open battle HUD's UserSelectedSpeed, or without an open HUD the
  // saved index's speed.
  static void RestoreTimeScale();
};

}  // namespace game
