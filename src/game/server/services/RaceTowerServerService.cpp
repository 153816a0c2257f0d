/*
 * Turns the four race tower operations into requests for the base class's CallAsync and returns
 * its tasks without awaiting them. The ranking and the server prizes share one body that names the
 * race, the clear serialises its record, and the player's own ranks are asked with an empty
 * object. The methods hold no state between calls.
 */
#include "game/server/services/RaceTowerServerService.h"

#include <stdexcept>

namespace game {

using engine::json::Json;

namespace {

// One prefix serves all four calls, so a change here alters the log text of each of them.
constexpr const char* RACE_TOWER_ERROR_PREFIX = "오류: ";

// The race travels as its number: an enumerator with the value 2 gives {"raceType":2}. Renumbering
// EUnitRaceType therefore changes what the server receives.
Json RaceTypeBody(EUnitRaceType raceType) {
  Json body = Json::object();
  body["raceType"] = static_cast<int32_t>(raceType);
  return body;
}

}  // namespace

engine::Task<std::optional<ServerObjectResponse>> RaceTowerServerService::ClearAsync(
    std::optional<RaceTowerClearRequest> request) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("RaceTowerClearAsync"));
  // An empty request throws while the body is built, which puts it on the same logged error path
  // as a failed send.
  std::function<std::optional<Json>()> build = [request] {
    if (!request) throw std::invalid_argument("race tower clear request is null");
    return std::optional<Json>(engine::json::ToJson(*request));
  };
  return CallAsync<ServerObjectResponse>(CLEAR_ENDPOINT, std::move(build), RACE_TOWER_ERROR_PREFIX, options);
}

engine::Task<std::optional<ServerResponse<RaceTowerRankResponse>>> RaceTowerServerService::GetRankAsync(
    EUnitRaceType raceType) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetRaceTowerRankAsync"));
  return CallAsync<ServerResponse<RaceTowerRankResponse>>(RANK_ENDPOINT, FixedBody(RaceTypeBody(raceType)), RACE_TOWER_ERROR_PREFIX,
                                                          options);
}

engine::Task<std::optional<ServerResponse<RaceTowerServerPrizeResponse>>> RaceTowerServerService::GetServerPrizeAsync(
    EUnitRaceType raceType) {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetRaceTowerServerPrizeAsync"));
  return CallAsync<ServerResponse<RaceTowerServerPrizeResponse>>(SERVER_PRIZE_ENDPOINT, FixedBody(RaceTypeBody(raceType)),
                                                                 RACE_TOWER_ERROR_PREFIX, options);
}

// No race is named in the body, and the reply's data is itself the list of RaceMyRankItem, not an
// object with the list in a field.
engine::Task<std::optional<ServerResponse<std::vector<RaceMyRankItem>>>> RaceTowerServerService::GetAllMyRankAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetRaceAllMyRankAsync"));
  return CallAsync<ServerResponse<std::vector<RaceMyRankItem>>>(ALL_MY_RANK_ENDPOINT, FixedBody(Json::object()),
                                                                RACE_TOWER_ERROR_PREFIX, options);
}

}  // namespace game
