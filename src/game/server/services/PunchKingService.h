#pragma once
// The punch-king dungeon's server service on the "/punchKing/" paths: entering (the running
// season, the player's rank and the previous season's outcome), a run's damage, the claim of the
// previous season's reward (which clears the player's previous-season data on the server) and the
// ranking. Every request makes 3 tries and waits for the request queue; the enter and the ranking
// travel plain, the clear and the reset enciphered. A reply comes back as it came; an exception
// (a missing clear included) is logged with the operation's prefix and answered as an error reply
// carrying its message.

#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class PunchKingService : public BaseServerService {
 public:
  static constexpr const char* ENTER_ENDPOINT = "/punchKing/enter";
  static constexpr const char* CLEAR_ENDPOINT = "/punchKing/clear";
  static constexpr const char* RESET_LAST_SEASON_ENDPOINT = "/punchKing/resetLastSeasonData";
  static constexpr const char* GET_RANK_ENDPOINT = "/punchKing/getRank";

  // isDev true sends {"isDev":true}; false an empty object.
  engine::Task<std::optional<ServerResponse<PunchKingEnterResponse>>> EnterAsync(bool isDev);
  engine::Task<std::optional<ServerObjectResponse>> ClearAsync(std::optional<PunchKingClearRequest> request);
  engine::Task<std::optional<ServerObjectResponse>> ResetLastSeasonDataAsync();
  engine::Task<std::optional<ServerResponse<PunchKingGetRankResponse>>> GetRankingAsync();
};

}  // namespace game
