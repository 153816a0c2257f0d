#include "game/server/CouponService.h"

namespace game {

using engine::json::Json;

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
