#include "game/server/services/HordeServerService.h"

namespace game {

using engine::json::Json;

namespace {
constexpr const char* HORDE_ERROR_PREFIX = "오류: ";
}  // namespace

engine::Task<std::optional<ServerResponse<HordeEnterResponse>>> HordeServerService::HordeEnterAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("HordeEnterAsync"));
  return CallAsync<ServerResponse<HordeEnterResponse>>(ENTER_ENDPOINT, FixedBody(Json::object()), HORDE_ERROR_PREFIX, options);
}

engine::Task<std::optional<ServerResponse<HordeRankResponse>>> HordeServerService::GetRankAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetHordeRankAsync"));
  return CallAsync<ServerResponse<HordeRankResponse>>(RANK_ENDPOINT, NoBody(), HORDE_ERROR_PREFIX, options);
}

engine::Task<std::optional<ServerResponse<HordeMyTierInfoResponse>>> HordeServerService::GetMyTierInfoAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetHordeMyTierInfoAsync"));
  return CallAsync<ServerResponse<HordeMyTierInfoResponse>>(MY_TIER_INFO_ENDPOINT, NoBody(), HORDE_ERROR_PREFIX, options);
}

engine::Task<std::optional<ServerObjectResponse>> HordeServerService::ClaimSeasonRewardAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ClaimHordeSeasonRewardAsync"));
  return CallAsync<ServerObjectResponse>(CLAIM_SEASON_REWARD_ENDPOINT, FixedBody(Json::object()), HORDE_ERROR_PREFIX, options);
}

}  // namespace game
