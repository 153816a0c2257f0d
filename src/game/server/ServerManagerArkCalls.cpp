// ServerManager: the Ark season calls of the facade (behind the delayed loading popup, 15 s / 10 s).

#include <memory>

#include "game/server/services/ArkService.h"
#include "game/server/ServerManager.h"

namespace game {

// Starts the two Ark season requests: each method copies the ArkService pointer, wraps the service
// call in a function object and hands that to FacadeAsync with a flag telling whether the service
// exists.
engine::Task<std::optional<ServerResponse<ArkEnterResponse>>> ServerManager::EnterArkAsync() {
  using R = ServerResponse<ArkEnterResponse>;
  std::shared_ptr<ArkService> service = _arkService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->EnterArkAsync(); };
  return FacadeAsync<R>(ServerFacade("EnterArkAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::ResetArkLastSeasonDataAsync() {
  std::shared_ptr<ArkService> service = _arkService;
  // The lambda dereferences its copy unchecked, so the flag below is what reports a missing
  // service. Capturing by copy keeps `service` intact for that test.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service] {
    return service->ResetArkLastSeasonDataAsync();
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("ResetArkLastSeasonDataAsync"), service != nullptr,
                                           std::move(call));
}

}  // namespace game
