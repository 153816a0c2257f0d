#pragma once
// The unlocked stages (a plain-object manager). So far only what the lobby set-up asks of it.

#include <cstdint>
#include <set>
#include <vector>

#include "game/core/managers/BaseManager.h"

namespace game {

class StageUnlockManager : public BaseService {
 public:
  static constexpr int32_t FIRST_STAGE_ID = 2001;

  // The unlocked stage ids, ascending; the first stage is always among them.
  virtual std::vector<int32_t> GetUnlockedStages() const;
  // Adds the id to the unlocked stages (ids 4000 to 5999 are never unlocked here).
  virtual void UnlockStage(int32_t stageID);

 protected:
  std::set<int32_t> _unlockedStages;
};

}  // namespace game
