/*
 * Runs two server requests as coroutines: a coupon redemption, whose reply goes through
 * JudgeCouponReply before the caller sees it, and a load of one stored record, whose reply is
 * handed on as it came. Both check initialization first and give SendAsync a function that builds
 * the body, so a refused call builds none.
 */
#include "game/server/services/CouponService.h"

#include "game/core/localization/LocalizationManager.h"

namespace game {

using engine::json::Json;

engine::Task<std::optional<ServerResponse<CouponResponse>>> CouponService::UseCouponAsync(std::string couponCode) {
  using R = ServerResponse<CouponResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  if (couponCode.empty()) co_return Refuse<R>("쿠폰 번호가 비어있습니다.", "Coupon number is required");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("UseCouponAsync"));
  // The lambda holds its own copy of the code, so building the body does not depend on the
  // coroutine's parameter.
  std::function<std::optional<Json>()> build = [couponCode] {
    Json body = Json::object();
    body["coupon_number"] = couponCode;
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<R>> call = SendAsync<R>(COUPON_USE_ENDPOINT, build, "쿠폰 사용 오류: ", options);
  std::optional<R> reply = co_await call;
  co_return JudgeCouponReply(std::move(reply));
}

std::optional<ServerResponse<CouponResponse>> CouponService::JudgeCouponReply(
    std::optional<ServerResponse<CouponResponse>> reply) {
  // These replies carry no verdict on the code, so they keep their own error or emptiness. The
  // test also guards the accesses to data below.
  if (!reply || reply->hasError || !reply->data) return reply;
  // Either sign of success is enough: one changed item with success false passes, and so does an
  // empty list with success true. An empty or absent list with success false is the one
  // combination turned into an error.
  const bool granted = reply->data->changedItems && !reply->data->changedItems->empty();
  if (granted || reply->data->success) return reply;
  // A code the server would not take: the player reads the text, the caller may keep the key.
  ServerResponse<CouponResponse> invalid = ServerResponse<CouponResponse>::MakeError(
      LocalizationManager::GetLocalizedText(COUPON_INVALID_KEY));
  invalid.localizeKey = COUPON_INVALID_KEY;
  return invalid;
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
