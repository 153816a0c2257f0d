// ServerManager: the save-data calls of the facade.

#include <memory>

#include "game/server/services/CouponService.h"
#include "game/server/services/MailService.h"
#include "game/server/services/GameDataService.h"
#include "game/server/SaveSequenceStore.h"
#include "game/server/ServerManager.h"

namespace game {

using engine::json::Json;

namespace {

using SaveCall = engine::Task<std::optional<ServerObjectResponse>> (GameDataService::*)(std::string, std::string,
                                                                                           SaveStamp);

// The call of one save write: every run of it (a rerun after the time-out popup included) carries
// the stamp taken when the write was handed over, so it keeps its place among the writes after it.
std::function<engine::Task<std::optional<ServerObjectResponse>>()> SaveThrough(std::shared_ptr<GameDataService> service,
                                                                               SaveCall call, std::string key,
                                                                               std::string data, SaveStamp stamp) {
  // The captures are copies owned by the closure, and since the lambda is not mutable they stay
  // const: a rerun sends the same key, data and stamp. Moving them out inside the body would leave
  // nothing for a second run.
  return [service, call, key = std::move(key), data = std::move(data), stamp = std::move(stamp)] {
    // shared_ptr has no ->* operator, hence the get(). The captured pointer keeps the service
    // alive as long as the closure, and a null one is dereferenced only if the closure is run.
    return (service.get()->*call)(key, data, stamp);
  };
}

}  // namespace

// Draws the next number for the current gamer and wraps it with a write id built from that same
// number. Each call asks the store for a number, so call it once per save, at hand-over.
SaveStamp ServerManager::NextSaveStamp() const {
  // With no gamer id there is no sequence to draw from: the save goes out with a value-initialized
  // stamp and the store is left alone.
  if (_currentGamerId.empty()) return {};
  // Held in a local so that both halves of the stamp agree; a second Next call for the id could
  // give a different number.
  const int64_t seq = SaveSequenceStore::Next(_currentGamerId);
  return {seq, SaveSequenceStore::WriteId("b", seq)};
}

// Feeds the sequence number found in a save reply back into the store that NextSaveStamp draws
// from.
void ServerManager::NoteSaveReply(const std::optional<ServerObjectResponse>& reply) const {
  // The first test must stay in front, as the reply is dereferenced below.
  if (!reply || _currentGamerId.empty()) return;
  // Zero or less counts as no number. A reply giving 7 raises the store to 7; one giving 0 leaves
  // it untouched.
  if (const int64_t applied = GameDataService::LastSaveSeqOf(*reply); applied > 0)
    SaveSequenceStore::RaiseTo(_currentGamerId, applied);
}

// Shared tail of the save calls. It is a coroutine, so row and call are taken by value and live in
// its frame across the wait; references could dangle by then.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveThroughFacadeAsync(
    ServerFacadeRow row, std::function<engine::Task<std::optional<ServerObjectResponse>>()> call) {
  // The service check is passed as a flag next to the closure, because the closure itself does not
  // test its pointer.
  engine::Task<std::optional<ServerObjectResponse>> facade =
      FacadeAsync<ServerObjectResponse>(row, _gameDataService != nullptr, std::move(call));
  std::optional<ServerObjectResponse> reply = co_await facade;
  // Done before the reply is handed back, so a caller that saves again on receiving it draws its
  // stamp from the updated store.
  NoteSaveReply(reply);
  co_return reply;
}

// A plain function, not a coroutine: the stamp is drawn while the arguments are evaluated, during
// the call itself. Two saves called in a row are therefore stamped in call order, whatever order
// their tasks are awaited in.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataAsync(std::string key, std::string data) {
  return SaveThroughFacadeAsync(ServerFacade("SaveGameDataAsync"),
                                SaveThrough(_gameDataService, &GameDataService::SaveGameDataAsync, std::move(key),
                                            std::move(data), NextSaveStamp()));
}

// Differs from SaveGameDataAsync in the facade row and in the service member it points to;
// stamping and reply handling are the same.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataParallelAsync(std::string key,
                                                                                          std::string data) {
  return SaveThroughFacadeAsync(ServerFacade("SaveGameDataParallelAsync"),
                                SaveThrough(_gameDataService, &GameDataService::SaveGameDataParallelAsync,
                                            std::move(key), std::move(data), NextSaveStamp()));
}

// Runs the same service operation as SaveGameDataAsync; what sets it apart is the facade row
// looked up by name.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SilentSaveGameDataAsync(std::string key,
                                                                                        std::string data) {
  return SaveThroughFacadeAsync(ServerFacade("SilentSaveGameDataAsync"),
                                SaveThrough(_gameDataService, &GameDataService::SaveGameDataAsync, std::move(key),
                                            std::move(data), NextSaveStamp()));
}

// The silent counterpart of SaveGameDataParallelAsync, again differing by its row alone.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SilentSaveGameDataParallelAsync(std::string key,
                                                                                                std::string data) {
  return SaveThroughFacadeAsync(ServerFacade("SilentSaveGameDataParallelAsync"),
                                SaveThrough(_gameDataService, &GameDataService::SaveGameDataParallelAsync,
                                            std::move(key), std::move(data), NextSaveStamp()));
}

// The whole array goes out under one stamp, so its entries share a single place in the save order.
// SaveThrough does not fit here, as it binds a key and a data string.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::SaveGameDataBatchAsync(Json dataArray) {
  std::shared_ptr<GameDataService> service = _gameDataService;
  // The init-capture draws the stamp when the lambda is built; calling NextSaveStamp inside the
  // body would give each rerun a new number.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, dataArray,
                                                                              stamp = NextSaveStamp()] {
    return service->SaveGameDataBatchAsync(dataArray, stamp);
  };
  return SaveThroughFacadeAsync(ServerFacade("SaveGameDataBatchAsync"), std::move(call));
}

// Loads go straight to FacadeAsync: they take no stamp, and their reply is not passed to
// NoteSaveReply.
engine::Task<std::optional<ServerResponse<std::vector<GameDataItem>>>> ServerManager::LoadAllGameDataAsync() {
  using R = ServerResponse<std::vector<GameDataItem>>;
  // One local copy serves both the closure and the null check below, so both concern the same
  // object even if the member is reassigned later.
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

// Served by the coupon service, not the game data service, so its availability depends on
// _couponService.
engine::Task<std::optional<ServerResponse<GameDataLoadResponse>>> ServerManager::LoadSingleGameDataAsync() {
  using R = ServerResponse<GameDataLoadResponse>;
  std::shared_ptr<CouponService> service = _couponService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->LoadGameDataAsync(); };
  return FacadeAsync<R>(ServerFacade("LoadSingleGameDataAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<CouponResponse>>> ServerManager::UseCouponAsync(std::string couponCode) {
  using R = ServerResponse<CouponResponse>;
  std::shared_ptr<CouponService> service = _couponService;
  // The code is copied into the closure because the parameter is gone once this function returns
  // its task.
  std::function<engine::Task<std::optional<R>>()> call = [service, couponCode] {
    return service->UseCouponAsync(couponCode);
  };
  return FacadeAsync<R>(ServerFacade("UseCouponAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<HasUnreadMailResponse>>> ServerManager::HasUnreadMailAsync() {
  using R = ServerResponse<HasUnreadMailResponse>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->HasUnreadMailAsync(); };
  return FacadeAsync<R>(ServerFacade("HasUnreadMailAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<MailListResponse>>> ServerManager::GetMailListAsync() {
  using R = ServerResponse<MailListResponse>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetMailListAsync(); };
  return FacadeAsync<R>(ServerFacade("GetMailListAsync"), service != nullptr, std::move(call));
}

// The mail id is passed to the service by copy from the closure, which keeps its own for another
// run.
engine::Task<std::optional<ServerResponse<MailData>>> ServerManager::ReadMailAsync(std::string mailUuid) {
  using R = ServerResponse<MailData>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service, mailUuid] {
    return service->ReadMailAsync(mailUuid);
  };
  return FacadeAsync<R>(ServerFacade("ReadMailAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> ServerManager::ReceiveMailAsync(std::string mailUuid) {
  using R = ServerResponse<MailReceiveResponse>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service, mailUuid] {
    return service->ReceiveMailAsync(mailUuid);
  };
  return FacadeAsync<R>(ServerFacade("ReceiveMailAsync"), service != nullptr, std::move(call));
}

// The list is copied whole and goes to the service in one call, not one call per mail.
engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> ServerManager::ReceiveAllMailAsync(
    std::vector<std::string> mailUuidList) {
  using R = ServerResponse<MailReceiveResponse>;
  std::shared_ptr<MailService> service = _mailService;
  std::function<engine::Task<std::optional<R>>()> call = [service, mailUuidList] {
    return service->ReceiveAllMailAsync(mailUuidList);
  };
  return FacadeAsync<R>(ServerFacade("ReceiveAllMailAsync"), service != nullptr, std::move(call));
}

}  // namespace game
