#pragma once

#include <cstdint>

namespace game {

// The screen elements the tutorial can highlight. The members are declared
// with the feature that owns them.
enum class ETutorialTarget : int32_t {
  None = 0,
  // The bottom tab bar's buttons.
  HeroUpgradeTabButton = 5,
  LobbyTabButton = 14,
  UnitUpgradeTabButton = 16,
};

}  // namespace game
