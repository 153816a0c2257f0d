#pragma once
// The Ark mode (a plain-object manager). So far only what the battle set-up asks of it: whether
// a stage is an Ark stage, entering Ark mode and starting an Ark battle.

#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class ArkManager : public BaseService {
 public:
  static constexpr int32_t ARK_STAGE_ID_MIN = 6001;
  static constexpr int32_t ARK_STAGE_ID_MAX = 6999;

  static bool IsArkStageID(int32_t stageID) { return stageID >= ARK_STAGE_ID_MIN && stageID <= ARK_STAGE_ID_MAX; }

  virtual void EnterArkMode() { _isArkMode = true; }
  bool IsArkMode() const { return _isArkMode; }
  // Starts the Ark battle of the stage.
  virtual engine::Task<> StartArkGame(int32_t stageID) {
    (void)stageID;
    return engine::CompletedTask();
  }

 protected:
  bool _isArkMode = false;
};

}  // namespace game
