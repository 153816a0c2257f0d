/*
 * Sends the two Ark season calls along one path: refuse when the service is not initialised, take
 * the options from the facade row named after the method, then SendAsync with the shared
 * empty-object body. Neither call passes a success callback, so nothing from a reply is stored
 * here.
 */
#include "game/server/services/ArkService.h"

#include <functional>

#include "game/server/ServerFacadeTable.h"

namespace game {

using engine::json::Json;

namespace {

// Both calls carry an object without fields of their own (the pipeline adds its base field).
const std::function<std::optional<Json>()> EMPTY_BODY = [] { return std::optional<Json>(Json::object()); };

}  // namespace

engine::Task<std::optional<ServerResponse<ArkEnterResponse>>> ArkService::EnterArkAsync() {
  using R = ServerResponse<ArkEnterResponse>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  // Being constexpr, the facade row is looked up while compiling, not at each call.
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("EnterArkAsync"));
  engine::Task<std::optional<R>> call = SendAsync<R>(ARK_ENTER_ENDPOINT, EMPTY_BODY, "방주 입장 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<ServerObjectResponse>> ArkService::ResetArkLastSeasonDataAsync() {
  using R = ServerObjectResponse;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ResetArkLastSeasonDataAsync"));
  engine::Task<std::optional<R>> call =
      SendAsync<R>(ARK_RESET_LAST_SEASON_ENDPOINT, EMPTY_BODY, "방주 이전 시즌 데이터 리셋 오류: ", options);
  co_return co_await call;
}

}  // namespace game
