#pragma once
// One pending card choice of the card queue.

#include <chrono>
#include <cstdint>

#include "game/scenes/GameModeType.h"

namespace game {

struct CardSelectionRequest {
  int32_t PlayerLevel = 0;
  bool IsBossLevelUp = false;
  bool IsEliteRequest = false;
  bool IsBossKill = false;
  GameModeType GameMode = GameModeType::Standard;  // filled when queued
  // A race-tower level-up that brings the floor's special card: served by the special card
  // screen, in its turn, in place of the level-up's offer.
  bool IsRaceTowerSpecialCard = false;
  std::chrono::system_clock::time_point RequestTime = std::chrono::system_clock::now();

  CardSelectionRequest(int32_t level, bool bossLevelUp) : PlayerLevel(level), IsBossLevelUp(bossLevelUp) {}
  CardSelectionRequest(int32_t level, bool bossLevelUp, bool eliteRequest, bool bossKill)
      : PlayerLevel(level), IsBossLevelUp(bossLevelUp), IsEliteRequest(eliteRequest), IsBossKill(bossKill) {}
};

}  // namespace game
