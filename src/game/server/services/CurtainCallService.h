#pragma once
// The curtain-call event's server service: entering the event (the server's season and the
// previous season's ranking), adding earned points to the season total, clearing the previous
// season's data once its reward is settled (no request object: the season is not sent) and a
// season's ranking. Every request makes 3 tries and waits for the request queue; the ranking
// travels plain, the others enciphered. Arguments are sent as given; the server decides. A reply
// comes back as it came; an exception is logged with the operation's prefix and answered as an
// error reply carrying its message.

#include <cstdint>
#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class CurtainCallService : public BaseServerService {
 public:
  static constexpr const char* ENTER_ENDPOINT = "/curtaincall/enter";
  static constexpr const char* UPDATE_POINT_ENDPOINT = "/curtaincall/addPoint";
  static constexpr const char* RESET_LAST_SEASON_ENDPOINT = "/curtaincall/resetLastSeasonData";
  static constexpr const char* GET_RANK_ENDPOINT = "/curtaincall/getRank";

  engine::Task<std::optional<ServerResponse<CurtainCallEnterResponse>>> EnterAsync(int32_t previousSeasonId,
                                                                                   int32_t currentSeasonId);
  engine::Task<std::optional<ServerObjectResponse>> AddPointAsync(int32_t currentSeasonId, int32_t addPoint,
                                                                  int32_t profileBorder, int32_t profileIcon,
                                                                  int32_t appliedPassType);
  engine::Task<std::optional<ServerResponse<CurtainCallResetResponse>>> ResetLastSeasonDataAsync(int32_t seasonId);
  engine::Task<std::optional<ServerResponse<CurtainCallRankData>>> GetRankAsync(int32_t seasonId);
};

}  // namespace game
