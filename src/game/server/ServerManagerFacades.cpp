// ServerManager's facades of the account, server-information and log calls.

#include <memory>

#include "game/core/localization/LocalizationManager.h"
#include "game/server/services/AuthService.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/services/LogService.h"
#include "game/server/services/ServerInfoService.h"
#include "game/server/ServerManager.h"

namespace game {
namespace {

using Json = engine::json::Json;

// The account calls are plain facades: no loading popup.
constexpr ServerFacadeRow ACCOUNT_FACADE{"", "", "AuthService", "", "", 0.0f, 0.0f, 3, ServerFacadeRow::Skip::Never,
                                         ServerFacadeRow::Silent::Never};

}  // namespace

// The text is looked up on every call and not cached here, so the message follows whatever
// LocalizationManager returns at that moment.
std::string ServerManager::LoadingMessage() { return LocalizationManager::GetLocalizedText("server_loading_default"); }

// ---- account calls ----

engine::Task<std::optional<ServerManager::UserReply>> ServerManager::LoginAccountByTokenAsync(std::string token) {
  // The pattern of the account calls: copy the service pointer, capture it with the arguments by
  // value, and let FacadeAsync run the result under the shared ACCOUNT_FACADE row. The copy in the
  // lambda keeps AuthService alive for as long as the call object exists.
  std::shared_ptr<AuthService> auth = _authService;
  std::function<engine::Task<std::optional<UserReply>>()> call = [auth, token] {
    return auth->LoginAccountByTokenAsync(token);
  };
  return FacadeAsync<UserReply>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

engine::Task<std::optional<ServerManager::UserReply>> ServerManager::LoginAccountByGamerIdAsync(std::string gamerId,
                                                                                               bool saveToken) {
  std::shared_ptr<AuthService> auth = _authService;
  // `saveToken` is only forwarded; whether the token gets stored is settled in AuthService.
  std::function<engine::Task<std::optional<UserReply>>()> call = [auth, gamerId, saveToken] {
    return auth->LoginAccountByGamerIdAsync(gamerId, saveToken);
  };
  return FacadeAsync<UserReply>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

engine::Task<std::optional<ServerManager::UserReply>> ServerManager::CreateAccountOrLoginAsync(std::string platformType,
                                                                                              std::string platformData,
                                                                                              std::string platformEmail) {
  std::shared_ptr<AuthService> auth = _authService;
  // All three arguments are strings, so a swapped pair would compile; keep the order type, data,
  // email in the capture's call as well.
  std::function<engine::Task<std::optional<UserReply>>()> call = [auth, platformType, platformData, platformEmail] {
    return auth->CreateAccountOrLoginAsync(platformType, platformData, platformEmail);
  };
  return FacadeAsync<UserReply>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

// Unlike the plain forwards, this is a coroutine, because it must look at the reply before the
// caller does. It uses `this` after the co_await, so the manager has to outlive the task.
engine::Task<std::optional<ServerManager::UserReply>> ServerManager::SessionCheckAsync() {
  std::shared_ptr<AuthService> auth = _authService;
  std::function<engine::Task<std::optional<UserReply>>()> call = [auth] { return auth->SessionCheckAsync(); };
  engine::Task<std::optional<UserReply>> check = FacadeAsync<UserReply>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
  std::optional<UserReply> reply = co_await check;
  // The order matters: the reply must exist before its error flag is read, and its data before the
  // maintenance mark. A failed reply skips the branch and reaches the caller unchanged.
  if (reply && !reply->hasError && reply->data && reply->data->maintenance) {
    HandleMaintenance(*reply->data);
    // Maintenance is already handled at this point, so the caller gets nullopt, the same value as
    // for no reply at all, and not a successful session.
    co_return std::nullopt;
  }
  co_return reply;
}

engine::Task<std::optional<ServerManager::UserReply>> ServerManager::LoginWithTokenRetryAndFallbackAsync(
    std::string platformType, std::string platformData) {
  std::shared_ptr<AuthService> auth = _authService;
  // One facade call covers the whole sequence: the token retries and the fallback login run inside
  // AuthService, not here.
  std::function<engine::Task<std::optional<UserReply>>()> call = [auth, platformType, platformData] {
    return auth->LoginWithTokenRetryAndFallbackAsync(platformType, platformData);
  };
  return FacadeAsync<UserReply>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

// Returns a bare bool, so it goes around FacadeAsync and makes the two checks itself. False can
// therefore mean an uninitialized server, a missing AuthService or a token that didn't pass.
engine::Task<bool> ServerManager::ValidateTokenAsync(std::string token) {
  if (!CheckServerInitialized()) co_return false;
  std::shared_ptr<AuthService> auth = _authService;
  if (!auth) co_return false;
  // `auth` stays in the coroutine frame until the validation ends, which keeps the service alive
  // while it is awaited.
  engine::Task<bool> validation = auth->ValidateTokenAsync(std::move(token));
  co_return co_await validation;
}

engine::Task<std::optional<ServerResponse<LinkAccountResponseData>>> ServerManager::LinkOtherPlatformAccountAsync(
    std::string platformType, std::string platformData, std::string platformEmail) {
  using R = ServerResponse<LinkAccountResponseData>;
  std::shared_ptr<AuthService> auth = _authService;
  // The linking result is passed back as it comes; this method changes no login state of the
  // manager.
  std::function<engine::Task<std::optional<R>>()> call = [auth, platformType, platformData, platformEmail] {
    return auth->LinkOtherPlatformAccountAsync(platformType, platformData, platformEmail);
  };
  return FacadeAsync<R>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

// Local login data may go only after the server has confirmed the withdrawal, hence a coroutine
// that awaits the facade first.
engine::Task<std::optional<ServerObjectResponse>> ServerManager::WithdrawAccountAsync() {
  std::shared_ptr<AuthService> auth = _authService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [auth] {
    return auth->WithdrawAccountAsync();
  };
  engine::Task<std::optional<ServerObjectResponse>> withdrawal =
      FacadeAsync<ServerObjectResponse>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
  std::optional<ServerObjectResponse> reply = co_await withdrawal;
  // With no reply or an error the account may still exist, so the stored auth data, the login flag
  // and the gamer id all stay.
  if (reply && !reply->hasError) {
    // These three steps belong together: leaving one out would keep a trace of the withdrawn
    // account, such as a gamer id without a login.
    AuthTokenHelper::ClearAuthData();
    _isLoggedIn = false;
    SetCurrentGamerId(std::nullopt);
  }
  co_return reply;
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::UpdateNicknameAsync(std::string nickName) {
  std::shared_ptr<AuthService> auth = _authService;
  // A successful rename updates nothing in this method; the caller has to act on the reply.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [auth, nickName] {
    return auth->UpdateNicknameAsync(nickName);
  };
  return FacadeAsync<ServerObjectResponse>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<PlatformAccountData>>> ServerManager::SearchPlatformLoginDataAsync(
    std::string platformType, std::string platformData) {
  using R = ServerResponse<PlatformAccountData>;
  std::shared_ptr<AuthService> auth = _authService;
  // Only looks up the platform account: the manager's login flag and gamer id are untouched
  // whatever the reply says.
  std::function<engine::Task<std::optional<R>>()> call = [auth, platformType, platformData] {
    return auth->SearchPlatformLoginDataAsync(platformType, platformData);
  };
  return FacadeAsync<R>(ACCOUNT_FACADE, auth != nullptr, std::move(call));
}

// ---- server information and log calls ----

engine::Task<std::optional<ServerObjectResponse>> ServerManager::GetServerTimeAsync() {
  // From here on the facade rows are picked by method name instead of the shared ACCOUNT_FACADE.
  std::shared_ptr<ServerInfoService> service = _serverInfoService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service] {
    return service->GetServerTimeAsync();
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("GetServerTimeAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::GetServerTimeDirectAsync() {
  std::shared_ptr<ServerInfoService> service = _serverInfoService;
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service] {
    // The same service method as in GetServerTimeAsync; the two facades differ only in the row
    // name they pass, so a change to the request itself affects both.
    return service->GetServerTimeAsync();
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("GetServerTimeDirectAsync"), service != nullptr,
                                           std::move(call));
}

engine::Task<std::optional<ServerResponse<ConnectionInfoData>>> ServerManager::GetConnectionInfoAsync() {
  using R = ServerResponse<ConnectionInfoData>;
  std::shared_ptr<ServerInfoService> service = _serverInfoService;
  // The service pointer is the only capture, as the request takes no arguments.
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetConnectionInfoAsync(); };
  return FacadeAsync<R>(ServerFacade("GetConnectionInfoAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerObjectResponse>> ServerManager::SendLogAsync(std::string logType,
                                                                             std::optional<Json> data,
                                                                             bool sendDataAsString) {
  std::shared_ptr<LogService> service = _logService;
  // `logType` and `data` are copied into the lambda, so the caller may change or drop its own JSON
  // once this returns. A log without data is allowed: the empty optional is passed along.
  std::function<engine::Task<std::optional<ServerObjectResponse>>()> call = [service, logType, data,
                                                                             sendDataAsString] {
    return service->SendLogAsync(logType, data, sendDataAsString);
  };
  return FacadeAsync<ServerObjectResponse>(ServerFacade("SendLogAsync"), service != nullptr, std::move(call));
}

}  // namespace game
