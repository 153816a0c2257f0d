#pragma once
// The play service of the race-tower mode. Its opening card rounds and its floors come with the
// race-tower mode; until then its entry points do nothing and the service otherwise plays as the
// common base.

#include "game/battle/stage/BaseStagePlayService.h"

namespace game {

class RaceTowerStagePlayService : public BaseStagePlayService {
 public:
  // The opening card rounds; they end with RaceTowerGameStartMessage.
  virtual engine::Task<> StartRaceTowerGameFlowAsync() { co_return; }
  virtual void OnRaceTowerGameStart(engine::CancellationToken /*token*/) {}
};

}  // namespace game
