#pragma once
// The battle speeds: the saved speed index (local store "GameSpeedIndex", 0 when absent) and
// its time scale (1 in the lobby scene).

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
};

}  // namespace game
