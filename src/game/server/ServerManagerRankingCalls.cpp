// ServerManager: the ranking calls of the facade.

#include <memory>

#include "game/server/services/RankingService.h"
#include "game/server/ServerManager.h"

namespace game {

engine::Task<std::optional<ServerResponse<RankingResponse>>> ServerManager::GetStageRankingAsync() {
  using R = ServerResponse<RankingResponse>;
  std::shared_ptr<RankingService> service = _rankingService;
  // Building the lambda with a null service is harmless, since the pointer is followed only when
  // the call runs; the null test therefore travels beside it as a separate flag.
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetStageRankingAsync(); };
  return FacadeAsync<R>(ServerFacade("GetStageRankingAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<RankingLikeResponse>>> ServerManager::LikeRankingUserAsync(
    std::string gamerId) {
  using R = ServerResponse<RankingLikeResponse>;
  std::shared_ptr<RankingService> service = _rankingService;
  // The gamer id is copied, as this method has returned by the time a suspended task goes on. An
  // empty id is passed on unchanged.
  std::function<engine::Task<std::optional<R>>()> call = [service, gamerId] {
    return service->LikeRankingUserAsync(gamerId);
  };
  return FacadeAsync<R>(ServerFacade("LikeRankingUserAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<ArkRankingResponse>>> ServerManager::GetArkRankingAsync() {
  using R = ServerResponse<ArkRankingResponse>;
  std::shared_ptr<RankingService> service = _rankingService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetArkRankingAsync(); };
  // Moving call leaves the local service untouched, because the lambda holds its own shared_ptr
  // copy; the null test is right in whichever order the arguments are evaluated.
  return FacadeAsync<R>(ServerFacade("GetArkRankingAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> ServerManager::GetRankingProfileSnapshotAsync(
    std::string gamerId, bool silentMode) {
  using R = ServerResponse<RankingProfileSnapshotData>;
  std::shared_ptr<RankingService> service = _rankingService;
  // silentMode is handed to the service only; FacadeAsync gets the same three arguments as in the
  // other ranking calls and learns nothing of it.
  std::function<engine::Task<std::optional<R>>()> call = [service, gamerId, silentMode] {
    return service->GetRankingProfileSnapshotAsync(gamerId, silentMode);
  };
  return FacadeAsync<R>(ServerFacade("GetRankingProfileSnapshotAsync"), service != nullptr, std::move(call));
}

}  // namespace game
