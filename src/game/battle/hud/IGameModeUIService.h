#pragma once
// A game mode's additions to the battle HUD (counters, buff icons, a floor title). The HUD owns
// one object of each kind, registers it under the modes it serves and forwards its lifecycle and
// stage messages to the active one. Everything runs on the main thread.

#include "game/core/messages/BattleMessages.h"

namespace game {

class IGameModeUIService {
 public:
  virtual ~IGameModeUIService() = default;
  virtual void OnModeActivated() = 0;
  virtual void OnModeDeactivated() = 0;
  // Once per frame while the HUD is active.
  virtual void OnUpdate() = 0;
  virtual void OnStageStarted(const StageEventData& data) = 0;
  virtual void OnStageCompleted(const StageEventData& data) = 0;
  virtual void OnStageStopped() = 0;
};

}  // namespace game
