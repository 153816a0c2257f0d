#pragma once
// The coupon feature's server service. Here only its load of the player's stored currency record
// ("/gameData/load" with {"key":"currency"}, sent plain, 3 tries, waiting for the request queue):
// the reply comes back as it came; a failure is logged ("[CouponService] 게임 데이터 로드 오류: ...")
// and answered as an error reply.

#include <optional>

#include "engine/tasks/Task.h"
#include "game/server/AccountRecords.h"
#include "game/server/BaseServerService.h"
#include "game/server/ServerResponse.h"

namespace game {

// The reply of "/gameData/load": the stored currency record as the server's currency counts; none
// when the reply carried no (or a null) "data", which is never read as a wallet of zeros.
struct GameDataLoadResponse {
  std::optional<UserCurrencyData> data;
  VORDAN_JSON_FIELDS(GameDataLoadResponse, data)
};

class CouponService : public BaseServerService {
 public:
  static constexpr const char* GAME_DATA_LOAD_ENDPOINT = "/gameData/load";

  using LoadReply = ServerResponse<GameDataLoadResponse>;

  engine::Task<std::optional<LoadReply>> LoadGameDataAsync();
};

}  // namespace game
