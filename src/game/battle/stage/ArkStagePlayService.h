#pragma once
// The play service of Ark stages. The Ark stage's own play (its waves, timed elites and start
// shield) comes with the Ark mode; until then a start keeps the Ark record in the stage manager
// and nothing spawns, and the service otherwise plays as the common base.

#include <memory>

#include "game/battle/stage/BaseStagePlayService.h"

namespace game {

class ArkStagePlayService : public BaseStagePlayService {
 public:
  virtual engine::Task<> StartArkStageAsync(std::shared_ptr<ArkStageDataSO> arkData, engine::CancellationToken /*token*/) {
    if (_context != nullptr) _context->SetCurrentArkStageData(std::move(arkData));
    co_return;
  }
};

}  // namespace game
