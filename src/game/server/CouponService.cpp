/*
 * Redeems a coupon and loads the stored currency record. Both calls take the same path: refuse
 * when uninitialised, take the options from the facade entry at compile time, then give SendAsync
 * a function that builds the body and await its reply.
 */
#include "game/server/CouponService.h"

namespace game {

using engine::json::Json;

engine::Task<std::optional<ServerResponse<CouponResponse>>> CouponService::UseCouponAsync(std::string couponCode) {
  using R = ServerResponse<CouponResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("UseCouponAsync"));
  // The code is captured by copy, so the builder holds its own text and yields the same body
  // whenever it is called.
  std::function<std::optional<Json>()> build = [couponCode] {
    Json body = Json::object();
    body["coupon_number"] = couponCode;
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<R>> call = SendAsync<R>(USE_COUPON_ENDPOINT, build, "쿠폰 사용 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<CouponService::LoadReply>> CouponService::LoadGameDataAsync() {
  if (auto refused = RefuseIfUninitialized<LoadReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("LoadSingleGameDataAsync"));
  std::function<std::optional<Json>()> build = [] {
    Json body = Json::object();
    body["key"] = "currency";
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<LoadReply>> call =
      SendAsync<LoadReply>(GAME_DATA_LOAD_ENDPOINT, build, "게임 데이터 로드 오류: ", options);
  co_return co_await call;
}

}  // namespace game
