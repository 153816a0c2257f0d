// ServerManager: the purchase calls of the facade.

#include <memory>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/PurchaseService.h"
#include "game/server/ServerManager.h"

namespace game {

engine::Task<std::optional<ServerResponse<PurchaseGrantData>>> ServerManager::VerifyPurchaseAsync(
    engine::StoreReceipt receipt) {
  std::shared_ptr<PurchaseService> service = _purchaseService;
  // The receipt is captured by value because this method returns a task without being a coroutine,
  // so its parameter ends with the return. The service is captured as a shared_ptr and outlives a
  // change of _purchaseService.
  std::function<engine::Task<std::optional<ServerResponse<PurchaseGrantData>>>()> call = [service, receipt] {
    return service->VerifyPurchaseAsync(receipt);
  };
  return FacadeAsync<ServerResponse<PurchaseGrantData>>(ServerFacade("VerifyPurchaseAsync"), service != nullptr,
                                                        std::move(call));
}

engine::Task<std::optional<ServerResponse<PendingGrantsData>>> ServerManager::GetPendingGrantsAsync() {
  std::shared_ptr<PurchaseService> service = _purchaseService;
  std::function<engine::Task<std::optional<ServerResponse<PendingGrantsData>>>()> call = [service] {
    return service->GetPendingGrantsAsync();
  };
  return FacadeAsync<ServerResponse<PendingGrantsData>>(ServerFacade("GetPendingGrantsAsync"), service != nullptr,
                                                        std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendStoreCallAsync(std::string path,
                                                                                    engine::json::Json body) {
  std::shared_ptr<PurchaseService> service = _purchaseService;
  // Path and body are both copied into the call object and forwarded unchanged; the caller chooses
  // the path, and nothing is checked here.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, path, body] {
    return service->SendStoreCallAsync(path, body);
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SendStoreCallAsync"), service != nullptr, std::move(call));
}

// Unlike its neighbours this is a coroutine, since it waits before sending. Taking path and body
// by value matters: they live in the coroutine frame across the save, where references could have
// lost their target.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendGachaCallAsync(std::string path,
                                                                                    engine::json::Json body) {
  // The save is awaited before the request is even built, so the gacha call cannot overtake it.
  // Without a SaveDataManager the step is skipped and the call still goes out.
  if (SaveDataManager* saves = FindManagerQuietly<SaveDataManager>()) co_await saves->SaveImmediateAsync();
  // Read after the wait, so a service set or replaced during the save is the one used.
  std::shared_ptr<PurchaseService> service = _purchaseService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, path, body] {
    return service->SendGachaCallAsync(path, body);
  };
  co_return co_await FacadeAsync<ServerObjectResponse>(ServerFacade("SendGachaCallAsync"), service != nullptr,
                                                       std::move(call));
}

}  // namespace game
