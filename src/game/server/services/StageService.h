#pragma once
// The stage result feature's server service: a cleared normal or elite stage ("/stage/clear"),
// a horde run's score ("/infinityStage/clear"), a cleared Ark stage ("/ark/clear") and the clear
// list of one stage ("/stage/getRank" with "stage_id"). Every request is enciphered, makes 3
// tries and waits for the request queue. A missing record is refused without a request (logged,
// error reply); a reply comes back as it came; an exception while sending is logged with the
// operation's prefix and answered as an error reply carrying its message.

#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"
#include "game/server/records/StageRecords.h"

namespace game {

class StageService : public BaseServerService {
 public:
  static constexpr const char* STAGE_CLEAR_ENDPOINT = "/stage/clear";
  static constexpr const char* STAGE_SEARCH_ENDPOINT = "/stage/getRank";
  static constexpr const char* INFINITY_STAGE_CLEAR_ENDPOINT = "/infinityStage/clear";
  static constexpr const char* ARK_STAGE_CLEAR_ENDPOINT = "/ark/clear";

  using ClearListReply = ServerResponse<std::vector<ClearListItem>>;

  engine::Task<std::optional<ServerObjectResponse>> SendStageClearDataAsync(std::optional<StageClearData> clearData);
  engine::Task<std::optional<ClearListReply>> GetStageClearListAsync(int32_t stageId);
  engine::Task<std::optional<ServerObjectResponse>> SendInfinityStageResultAsync(
      std::optional<InfinityStageResultData> resultData);
  engine::Task<std::optional<ServerObjectResponse>> SendArkResultAsync(std::optional<ArkStageResultData> resultData);
};

}  // namespace game
