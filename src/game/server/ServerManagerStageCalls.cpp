// ServerManager: the stage result calls of the facade.

#include <memory>

#include "game/server/ServerManager.h"
#include "game/server/services/StageService.h"

namespace game {

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendStageClearDataAsync(
    std::optional<StageClearData> clearData) {
  std::shared_ptr<StageService> service = _stageService;
  // The clear data is copied, optional included: an empty value is not turned away here but
  // reaches the service as empty. The copy is needed because the parameter ends when this method
  // returns its task.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, clearData] {
    return service->SendStageClearDataAsync(clearData);
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SendStageClearDataAsync"), service != nullptr,
                                           std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendInfinityStageResultAsync(
    std::optional<InfinityStageResultData> resultData) {
  std::shared_ptr<StageService> service = _stageService;
  // Same scheme as the stage clear, but with its own data type, so the two results cannot be
  // swapped by mistake without a compile error.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, resultData] {
    return service->SendInfinityStageResultAsync(resultData);
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SendInfinityStageResultAsync"), service != nullptr,
                                           std::move(call));
}

engine::Task<std::optional<ServerResponse<std::vector<ClearListItem>>>> ServerManager::GetStageClearListAsync(
    int32_t stageId) {
  using R = ServerResponse<std::vector<ClearListItem>>;
  std::shared_ptr<StageService> service = _stageService;
  // The stage id is forwarded without a range check. The reply holds a vector, so "no clears" can
  // be an answer with an empty list, which differs from an empty optional.
  std::function<engine::Task<std::optional<R>>()> call = [service, stageId] {
    return service->GetStageClearListAsync(stageId);
  };
  return FacadeAsync<R>(ServerFacade("GetStageClearListAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendArkResultAsync(
    std::optional<ArkStageResultData> resultData) {
  std::shared_ptr<StageService> service = _stageService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, resultData] {
    return service->SendArkResultAsync(resultData);
  };
  // The null test is made once, when the task is asked for, on the same pointer the lambda holds;
  // a later change of _stageService affects neither.
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SendArkResultAsync"), service != nullptr, std::move(call));
}

}  // namespace game
