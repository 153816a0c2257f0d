/*
 * Turns the four calls of the curtain-call event into requests: a method picks its options, puts
 * its arguments into a JSON body where the request has one, and returns the task from CallAsync.
 * The methods are plain functions rather than coroutines, so the body is complete before the task
 * is handed back and the arguments need not outlive the call.
 */
#include "game/server/services/CurtainCallService.h"

namespace game {

using engine::json::Json;

engine::Task<std::optional<ServerResponse<CurtainCallEnterResponse>>> CurtainCallService::EnterAsync(
    int32_t previousSeasonId, int32_t currentSeasonId) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("EnterCurtainCallAsync"));
  Json body = Json::object();
  body["previous_season_id"] = previousSeasonId;
  body["current_season_id"] = currentSeasonId;
  // The body is moved into FixedBody, so fields have to be set before this line.
  return CallAsync<ServerResponse<CurtainCallEnterResponse>>(ENTER_ENDPOINT, FixedBody(std::move(body)),
                                                             "커튼콜 이벤트 진입 오류: ", options);
}

engine::Task<std::optional<ServerObjectResponse>> CurtainCallService::AddPointAsync(int32_t currentSeasonId,
                                                                                    int32_t addPoint,
                                                                                    int32_t profileBorder,
                                                                                    int32_t profileIcon,
                                                                                    int32_t appliedPassType) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("AddCurtainCallPointAsync"));
  Json body = Json::object();
  body["current_season_id"] = currentSeasonId;
  // This is the gain to add, not the new season total.
  body["add_point"] = addPoint;
  body["profile_border"] = profileBorder;
  body["profile_icon"] = profileIcon;
  body["applied_pass_type"] = appliedPassType;
  return CallAsync<ServerObjectResponse>(UPDATE_POINT_ENDPOINT, FixedBody(std::move(body)), "커튼콜 포인트 추가 오류: ",
                                         options);
}

// The parameter is unnamed because nothing reads it: calls with season 3 and season 4 produce the
// same request, with NoBody() in place of a body.
engine::Task<std::optional<ServerResponse<CurtainCallResetResponse>>> CurtainCallService::ResetLastSeasonDataAsync(
    int32_t) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ResetCurtainCallLastSeasonDataAsync"));
  return CallAsync<ServerResponse<CurtainCallResetResponse>>(RESET_LAST_SEASON_ENDPOINT, NoBody(),
                                                             "커튼콜 시즌 초기화 오류: ", options);
}

// The season is the caller's choice; no default is filled in and the number is not compared with a
// current season.
engine::Task<std::optional<ServerResponse<CurtainCallRankData>>> CurtainCallService::GetRankAsync(int32_t seasonId) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetCurtainCallRankAsync"));
  Json body = Json::object();
  body["season_id"] = seasonId;
  return CallAsync<ServerResponse<CurtainCallRankData>>(GET_RANK_ENDPOINT, FixedBody(std::move(body)),
                                                        "커튼콜 랭킹 조회 오류: ", options);
}

}  // namespace game
