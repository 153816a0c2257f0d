#pragma once
// The coupon feature's server service: the redemption of a coupon code ("/coupon/useCoupon" with
// {"coupon_number": code}; the reply lists the granted items, or none with `success` false for a
// code that is unknown, used up or outside its window). An empty code is refused before sending
// ("Coupon number is required"); a reply without error whose data grants nothing and says
// `success` false becomes the error reply with localizeKey "coupon_invalid" and that key's text
// as its message; every other reply is handed on unchanged and the load of the player's stored
// currency record ("/gameData/load" with {"key":"currency"}, sent plain, 3 tries, waiting for the
// request queue). Replies come back as they came; a failure is logged
// ("[CouponService] ... 오류: ...") and answered as an error reply.

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/RewardItem.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// The reply of "/gameData/load": the stored currency record as the server's currency counts; none
// when the reply carried no (or a null) "data", which is never read as a wallet of zeros.
struct GameDataLoadResponse {
  std::optional<UserCurrencyData> data;
  VORDAN_JSON_FIELDS(GameDataLoadResponse, data)
};

// The reply of a redemption.
struct CouponResponse {
  std::optional<std::vector<RewardItem>> changedItems;
  bool success = false;
  VORDAN_JSON_FIELDS(CouponResponse, changedItems, success)
};

class CouponService : public BaseServerService {
 public:
  static constexpr const char* GAME_DATA_LOAD_ENDPOINT = "/gameData/load";
  static constexpr const char* COUPON_USE_ENDPOINT = "/coupon/useCoupon";

  static constexpr const char* COUPON_INVALID_KEY = "coupon_invalid";

  engine::Task<std::optional<ServerResponse<CouponResponse>>> UseCouponAsync(std::string couponCode);
  // The verdict on a sent redemption's reply (see above).
  static std::optional<ServerResponse<CouponResponse>> JudgeCouponReply(
      std::optional<ServerResponse<CouponResponse>> reply);

  using LoadReply = ServerResponse<GameDataLoadResponse>;

  engine::Task<std::optional<LoadReply>> LoadGameDataAsync();
};

}  // namespace game
