// ServerManager: the save-data calls of the facade.

#include <memory>

#include "game/server/CouponService.h"
#include "game/server/MailService.h"
#include "game/server/GameDataService.h"
#include "game/server/ServerManager.h"

namespace game {

using engine::json::Json;

namespace {

using SaveCall = engine::Task<std::optional<ServerObjectResponse>> (GameDataService::*)(std::string, std::string);

std::function<engine::Task<std::optional<ServerObjectResponse>>()> SaveThrough(std::shared_ptr<GameDataService> service,
                                                                               SaveCall call, std::string key,
                                                                               std::string data) {
  return [service, call, key = std::move(key), data = std::move(data)] { return (service.get()->*call)(key, data); };
}

}  // namespace

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataAsync(std::string key, std::string data) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  return FacadeAsync<ServerObjectResponse>(
      ServerFacade("SaveGameDataAsync"), service != nullptr,
      SaveThrough(service, &GameDataService::SaveGameDataAsync, std::move(key), std::move(data)));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataParallelAsync(std::string key,
                                                                                          std::string data) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  return FacadeAsync<ServerObjectResponse>(
      ServerFacade("SaveGameDataParallelAsync"), service != nullptr,
      SaveThrough(service, &GameDataService::SaveGameDataParallelAsync, std::move(key), std::move(data)));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SilentSaveGameDataAsync(std::string key,
                                                                                        std::string data) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  return FacadeAsync<ServerObjectResponse>(
      ServerFacade("SilentSaveGameDataAsync"), service != nullptr,
      SaveThrough(service, &GameDataService::SaveGameDataAsync, std::move(key), std::move(data)));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SilentSaveGameDataParallelAsync(std::string key,
                                                                                                std::string data) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  return FacadeAsync<ServerObjectResponse>(
      ServerFacade("SilentSaveGameDataParallelAsync"), service != nullptr,
      SaveThrough(service, &GameDataService::SaveGameDataParallelAsync, std::move(key), std::move(data)));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataBatchAsync(Json dataArray) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, dataArray] {
    return service->SaveGameDataBatchAsync(dataArray);
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SaveGameDataBatchAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<std::vector<GameDataItem>>>> ServerManager::LoadAllGameDataAsync() {
  using R = ServerResponse<std::vector<GameDataItem>>;
  std::shared_ptr<GameDataService> service = _gameDataService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->LoadAllGameDataAsync(); };
  return FacadeAsync<R>(ServerFacade("LoadAllGameDataAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<GameRefreshData>>> ServerManager::RefreshGameDataAsync() {
  using R = ServerResponse<GameRefreshData>;
  std::shared_ptr<GameDataService> service = _gameDataService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->RefreshGameDataAsync(); };
  return FacadeAsync<R>(ServerFacade("RefreshGameDataAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<GameDataLoadResponse>>> ServerManager::LoadSingleGameDataAsync() {
  using R = ServerResponse<GameDataLoadResponse>;
  std::shared_ptr<CouponService> service = _couponService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->LoadGameDataAsync(); };
  return FacadeAsync<R>(ServerFacade("LoadSingleGameDataAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<HasUnreadMailResponse>>> ServerManager::HasUnreadMailAsync() {
  using R = ServerResponse<HasUnreadMailResponse>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->HasUnreadMailAsync(); };
  return FacadeAsync<R>(ServerFacade("HasUnreadMailAsync"), service != nullptr, std::move(call));
}

}  // namespace game
