#pragma once
// The race tower's server service on the "/raceTower/" paths: a cleared stage of one race's tower,
// a race's ranking, a race's server prizes and the player's rank in every race. Every request is
// enciphered, makes 3 tries and waits for the request queue. A reply comes back as it came; an
// exception (a missing clear included) is logged ("오류: ...") and answered as an error reply
// carrying its message.

#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/RaceTowerRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class RaceTowerServerService : public BaseServerService {
 public:
  static constexpr const char* CLEAR_ENDPOINT = "/raceTower/clear";
  static constexpr const char* RANK_ENDPOINT = "/raceTower/getRank";
  static constexpr const char* SERVER_PRIZE_ENDPOINT = "/raceTower/getServerPrize";
  static constexpr const char* ALL_MY_RANK_ENDPOINT = "/raceTower/getRaceAllMyRank";

  engine::Task<std::optional<ServerObjectResponse>> ClearAsync(std::optional<RaceTowerClearRequest> request);
  engine::Task<std::optional<ServerResponse<RaceTowerRankResponse>>> GetRankAsync(EUnitRaceType raceType);
  engine::Task<std::optional<ServerResponse<RaceTowerServerPrizeResponse>>> GetServerPrizeAsync(EUnitRaceType raceType);
  engine::Task<std::optional<ServerResponse<std::vector<RaceMyRankItem>>>> GetAllMyRankAsync();
};

}  // namespace game
