#pragma once
// The play service of guild raids. The raid's boss fight and result come with the guild raids;
// until then its game over does nothing and the service otherwise plays as the common base.

#include "game/battle/stage/BaseStagePlayService.h"

namespace game {

class GuildRaidStagePlayService : public BaseStagePlayService {
 public:
  virtual void OnGuildRaidGameOver() {}
};

}  // namespace game
