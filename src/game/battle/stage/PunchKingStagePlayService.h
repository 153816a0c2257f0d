#pragma once
// The play service of the punch-king mode. Its opening card rounds, the fight against the boss
// and its result come with the punch-king mode; until then its entry points do nothing and the
// service otherwise plays as the common base.

#include "game/battle/stage/BaseStagePlayService.h"
#include "game/core/messages/BattleMessages.h"

namespace game {

class PunchKingStagePlayService : public BaseStagePlayService {
 public:
  // The opening card rounds; they end with PunchKingGameStartMessage.
  virtual engine::Task<> StartPunchKingGameFlowAsync() { co_return; }
  virtual void OnPunchKingGameStart(engine::CancellationToken /*token*/) {}
  virtual void OnPunchKingGameOver(const PunchKingGameOverEventData& /*message*/) {}
};

}  // namespace game
