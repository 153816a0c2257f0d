// ServerManager: the horde, race-tower and punch-king calls of the facade.

#include "game/server/services/HordeServerService.h"
#include "game/server/services/PunchKingService.h"
#include "game/server/services/RaceTowerServerService.h"
#include "game/server/ServerManager.h"

namespace game {

// ---- horde ----

engine::Task<std::optional<ServerResponse<HordeEnterResponse>>> ServerManager::HordeEnterAsync() {
  // The type argument is the reply type inside the optional, and it has to agree with the declared
  // return type and with what the service's method yields. The lambda gets the service as a
  // parameter and captures nothing; it is no coroutine itself, it only hands on the service's
  // task.
  return ServiceFacadeAsync<ServerResponse<HordeEnterResponse>>(
      ServerFacade("HordeEnterAsync"), _hordeServerService, [](HordeServerService& s) { return s.HordeEnterAsync(); });
}

engine::Task<std::optional<ServerResponse<HordeRankResponse>>> ServerManager::GetHordeRankAsync() {
  // The string is this facade method's own name, not the service's shorter GetRankAsync; keep the
  // two apart when either is renamed.
  return ServiceFacadeAsync<ServerResponse<HordeRankResponse>>(
      ServerFacade("GetHordeRankAsync"), _hordeServerService, [](HordeServerService& s) { return s.GetRankAsync(); });
}

engine::Task<std::optional<ServerResponse<HordeMyTierInfoResponse>>> ServerManager::GetHordeMyTierInfoAsync() {
  // An empty optional and a reply with hasError set are two different outcomes, so a caller tests
  // the optional before it reads the tier data.
  return ServiceFacadeAsync<ServerResponse<HordeMyTierInfoResponse>>(
      ServerFacade("GetHordeMyTierInfoAsync"), _hordeServerService,
      [](HordeServerService& s) { return s.GetMyTierInfoAsync(); });
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::ClaimHordeSeasonRewardAsync() {
  // The claim takes no season argument, and its reply is a plain ServerObjectResponse instead of a
  // typed ServerResponse.
  return ServiceFacadeAsync<ServerObjectResponse>(ServerFacade("ClaimHordeSeasonRewardAsync"), _hordeServerService,
                                                  [](HordeServerService& s) { return s.ClaimSeasonRewardAsync(); });
}

// ---- race tower ----

engine::Task<std::optional<ServerObjectResponse>> ServerManager::RaceTowerClearAsync(
    std::optional<RaceTowerClearRequest> request) {
  // This method is not a coroutine: its parameters are gone once the task has been returned. The
  // request is therefore captured by value; a reference would dangle if the lambda ran later. An
  // empty request is passed on as it is, with no check here.
  return ServiceFacadeAsync<ServerObjectResponse>(
      ServerFacade("RaceTowerClearAsync"), _raceTowerServerService,
      [request](RaceTowerServerService& s) { return s.ClearAsync(request); });
}

engine::Task<std::optional<ServerResponse<RaceTowerRankResponse>>> ServerManager::GetRaceTowerRankAsync(
    EUnitRaceType raceType) {
  // The race is copied into the lambda and forwarded unchanged; no range check is made on this
  // side.
  return ServiceFacadeAsync<ServerResponse<RaceTowerRankResponse>>(
      ServerFacade("GetRaceTowerRankAsync"), _raceTowerServerService,
      [raceType](RaceTowerServerService& s) { return s.GetRankAsync(raceType); });
}

engine::Task<std::optional<ServerResponse<RaceTowerServerPrizeResponse>>> ServerManager::GetRaceTowerServerPrizeAsync(
    EUnitRaceType raceType) {
  // Same service and same race argument as the rank call, but another reply type: a copy of one
  // for the other must change both the type argument and the lambda.
  return ServiceFacadeAsync<ServerResponse<RaceTowerServerPrizeResponse>>(
      ServerFacade("GetRaceTowerServerPrizeAsync"), _raceTowerServerService,
      [raceType](RaceTowerServerService& s) { return s.GetServerPrizeAsync(raceType); });
}

engine::Task<std::optional<ServerResponse<std::vector<RaceMyRankItem>>>> ServerManager::GetRaceAllMyRankAsync() {
  // No race is passed: one reply carries a vector of RaceMyRankItem, which may be empty on a
  // successful answer too, so callers should not index it blindly.
  return ServiceFacadeAsync<ServerResponse<std::vector<RaceMyRankItem>>>(
      ServerFacade("GetRaceAllMyRankAsync"), _raceTowerServerService,
      [](RaceTowerServerService& s) { return s.GetAllMyRankAsync(); });
}

// ---- punch king ----

engine::Task<std::optional<ServerResponse<PunchKingEnterResponse>>> ServerManager::EnterPunchKingAsync(bool isDev) {
  // isDev goes to the service as given; nothing here ties it to the build or to a debug setting.
  return ServiceFacadeAsync<ServerResponse<PunchKingEnterResponse>>(
      ServerFacade("EnterPunchKingAsync"), _punchKingService,
      [isDev](PunchKingService& s) { return s.EnterAsync(isDev); });
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::ClearPunchKingAsync(
    std::optional<PunchKingClearRequest> request) {
  // The optional request is copied into the lambda for the same lifetime reason as in
  // RaceTowerClearAsync, and an empty one still reaches the service.
  return ServiceFacadeAsync<ServerObjectResponse>(ServerFacade("ClearPunchKingAsync"), _punchKingService,
                                                  [request](PunchKingService& s) { return s.ClearAsync(request); });
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::ResetPunchKingLastSeasonDataAsync() {
  return ServiceFacadeAsync<ServerObjectResponse>(ServerFacade("ResetPunchKingLastSeasonDataAsync"), _punchKingService,
                                                  [](PunchKingService& s) { return s.ResetLastSeasonDataAsync(); });
}

engine::Task<std::optional<ServerResponse<PunchKingGetRankResponse>>> ServerManager::GetPunchKingRankingAsync() {
  // The result type is PunchKingGetRankResponse, distinct from the rank types of the other two
  // modes, so the three ranking calls are not interchangeable.
  return ServiceFacadeAsync<ServerResponse<PunchKingGetRankResponse>>(
      ServerFacade("GetPunchKingRankingAsync"), _punchKingService,
      [](PunchKingService& s) { return s.GetRankingAsync(); });
}

}  // namespace game
