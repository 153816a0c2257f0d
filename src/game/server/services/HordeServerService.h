#pragma once
// The horde dungeon's server service on the "/infinityRanking/" paths: entering the horde lobby
// (the player's tier, the day's buffs and the previous season's outcome), the running season's
// ranking, the player's tier information and the claim of the previous season's reward. Every
// request is enciphered, makes 3 tries and waits for the request queue; the enter and the claim
// send an empty object, the two reads no request object. A reply comes back as it came (the
// server's 6000 maintenance and 6001 tallying refusals of the enter included); an exception is
// logged ("오류: ...") and answered as an error reply carrying its message.

#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class HordeServerService : public BaseServerService {
 public:
  static constexpr const char* ENTER_ENDPOINT = "/infinityRanking/enter";
  static constexpr const char* RANK_ENDPOINT = "/infinityRanking/getRank";
  static constexpr const char* MY_TIER_INFO_ENDPOINT = "/infinityRanking/getMyTierInfo";
  static constexpr const char* CLAIM_SEASON_REWARD_ENDPOINT = "/infinityRanking/claimSeasonReward";
  // The server's refusals of the enter call.
  static constexpr int32_t MAINTENANCE_CODE = 6000;
  static constexpr int32_t TALLYING_CODE = 6001;

  engine::Task<std::optional<ServerResponse<HordeEnterResponse>>> HordeEnterAsync();
  engine::Task<std::optional<ServerResponse<HordeRankResponse>>> GetRankAsync();
  engine::Task<std::optional<ServerResponse<HordeMyTierInfoResponse>>> GetMyTierInfoAsync();
  engine::Task<std::optional<ServerObjectResponse>> ClaimSeasonRewardAsync();
};

}  // namespace game
