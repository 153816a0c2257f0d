#pragma once
// The Ark season's server service: entering the season ("/ark/enter", an empty object; the reply
// carries the current season, the player's group and the previous season's result) and dropping
// the previous season's data once its reward was taken ("/ark/resetLastSeasonData", an empty
// object). Options come from the facade rows (three tries, queued, not silent); a reply comes back
// as it came; a thrown send is logged and answered as an error reply.

#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/records/ArkRecords.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class ArkService : public BaseServerService {
 public:
  static constexpr const char* ARK_ENTER_ENDPOINT = "/ark/enter";
  static constexpr const char* ARK_RESET_LAST_SEASON_ENDPOINT = "/ark/resetLastSeasonData";
  // The codes of an entry refused while the server is in maintenance or tallies the rankings.
  static constexpr int32_t MAINTENANCE_CODE = 6000;
  static constexpr int32_t RANKING_AGGREGATING_CODE = 6001;

  engine::Task<std::optional<ServerResponse<ArkEnterResponse>>> EnterArkAsync();
  engine::Task<std::optional<ServerObjectResponse>> ResetArkLastSeasonDataAsync();
};

}  // namespace game
