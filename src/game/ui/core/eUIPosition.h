#pragma once
// The layer a screen belongs to; each value indexes one canvas of the UI manager.

#include <cstdint>

namespace game {

enum class eUIPosition : int32_t {
  UI = 0,
  HUD = 1,
  Popup = 2,
  Navigator = 3,
  Chat = 4,
  Tutorial = 5,
  SubUI = 6,
  TutorialSubUI = 7,
  Loading = 8,
};

inline constexpr int32_t UI_POSITION_COUNT = 9;

}  // namespace game
