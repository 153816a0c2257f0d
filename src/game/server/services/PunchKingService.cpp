/*
 * Builds the four punch-king requests and hands them to the base class's CallAsync. Each method
 * pairs an endpoint with a body builder, an error prefix and the options of its facade row, and
 * returns the resulting task directly instead of awaiting it. The methods share no state.
 */
#include "game/server/services/PunchKingService.h"

#include <stdexcept>

namespace game {

using engine::json::Json;

engine::Task<std::optional<ServerResponse<PunchKingEnterResponse>>> PunchKingService::EnterAsync(bool isDev) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("EnterPunchKingAsync"));
  Json body = Json::object();
  // The key is left out when isDev is false, so the body is then {} and not {"isDev":false}.
  if (isDev) body["isDev"] = true;
  return CallAsync<ServerResponse<PunchKingEnterResponse>>(ENTER_ENDPOINT, FixedBody(std::move(body)), "펀치킹 진입 오류: ",
                                                           options);
}

engine::Task<std::optional<ServerObjectResponse>> PunchKingService::ClearAsync(
    std::optional<PunchKingClearRequest> request) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ClearPunchKingAsync"));
  // The null check sits inside the builder so that a missing clear becomes a logged error reply
  // like a failed send; a throw from the method body itself would reach the caller. The request is
  // captured by copy, so the builder does not depend on this method's parameter after the return.
  std::function<std::optional<Json>()> build = [request] {
    if (!request) throw std::invalid_argument("punch king clear request is null");
    return std::optional<Json>(engine::json::ToJson(*request));
  };
  return CallAsync<ServerObjectResponse>(CLEAR_ENDPOINT, std::move(build), "펀치킹 클리어 기록 제출 오류: ", options);
}

engine::Task<std::optional<ServerObjectResponse>> PunchKingService::ResetLastSeasonDataAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ResetPunchKingLastSeasonDataAsync"));
  return CallAsync<ServerObjectResponse>(RESET_LAST_SEASON_ENDPOINT, FixedBody(Json::object()),
                                         "펀치킹 이전 시즌 보상 수령 오류: ", options);
}

engine::Task<std::optional<ServerResponse<PunchKingGetRankResponse>>> PunchKingService::GetRankingAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetPunchKingRankingAsync"));
  return CallAsync<ServerResponse<PunchKingGetRankResponse>>(GET_RANK_ENDPOINT, FixedBody(Json::object()),
                                                             "펀치킹 랭킹 조회 오류: ", options);
}

}  // namespace game
