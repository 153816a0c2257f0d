/*
 * Runs the account calls: each operation checks its state and arguments, captures them in a body
 * builder and hands that to SendAsync, with a callback where a success must change local state.
 * The three login calls share StoreLogin as that callback, so a login's effects are in place
 * before its caller sees the reply. The retrying login and the token validation are built on those
 * calls and therefore store the same things. The session check and the platform search only pass
 * their reply on.
 */
#include "game/server/services/AuthService.h"

#include <exception>

#include "engine/platform/DeviceInfo.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/social/rankings/RankingManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using engine::json::Json;

namespace {

// Shared by every SendAsync call in this file, so a change here, or to the defaults of
// RequestOptions, reaches all account calls.
constexpr RequestOptions ACCOUNT_OPTIONS{};  // 3 tries, queued, not silent

// A body builder for an empty JSON object.
std::optional<Json> EmptyBody() { return Json::object(); }

}  // namespace

AuthService::AuthService() : _messageBroker(pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()) {}

engine::Task<std::optional<AuthService::UserReply>> AuthService::LoginAccountByTokenAsync(std::string token) {
  if (auto refused = RefuseIfUninitialized<UserReply>()) co_return refused;
  if (token.empty()) co_return Refuse<UserReply>("토큰이 비어있습니다.", "Token is empty");
  // SendAsync runs the builder inside its try block, so an exception here becomes an error reply.
  // The token is captured by value, while the language is read when the body is built.
  std::function<std::optional<Json>()> body = [token] {
    Json request = Json::object();
    request["token"] = token;
    request["language"] = LocalizationManager::GetCurrentLanguageCultureCode();
    return std::optional<Json>(std::move(request));
  };
  // Runs inside SendAsync before the reply is returned, and only for a reply without error; an
  // exception while storing turns the successful login into an error reply.
  std::function<void(const UserReply&)> store = [this](const UserReply& reply) { StoreLogin(reply, true); };
  engine::Task<std::optional<UserReply>> call =
      SendAsync<UserReply>(LOGIN_BY_TOKEN_ENDPOINT, body, "토큰 로그인 오류: ", ACCOUNT_OPTIONS, store);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::UserReply>> AuthService::LoginAccountByGamerIdAsync(std::string gamerId,
                                                                                           bool saveToken) {
  if (auto refused = RefuseIfUninitialized<UserReply>()) co_return refused;
  if (gamerId.empty()) co_return Refuse<UserReply>("게이머 ID가 비어있습니다.", "GamerId is empty");
  std::function<std::optional<Json>()> body = [gamerId] {
    Json request = Json::object();
    request["gamerId"] = gamerId;
    return std::optional<Json>(std::move(request));
  };
  // saveToken governs only the token and gamer id; the linked accounts, profile, ranking likes and
  // mail notice are still taken from the reply when it is false.
  std::function<void(const UserReply&)> store = [this, saveToken](const UserReply& reply) {
    StoreLogin(reply, saveToken);
  };
  engine::Task<std::optional<UserReply>> call =
      SendAsync<UserReply>(LOGIN_BY_GAMERID_ENDPOINT, body, "GamerId 로그인 오류: ", ACCOUNT_OPTIONS, store);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::UserReply>> AuthService::CreateAccountOrLoginAsync(std::string platformType,
                                                                                          std::string platformData,
                                                                                          std::string platformEmail) {
  if (auto refused = RefuseIfUninitialized<UserReply>()) co_return refused;
  std::function<std::optional<Json>()> body = [platformType, platformData, platformEmail] {
    Json request = Json::object();
    request["platform_type"] = platformType;
    request["platform_data"] = platformData;
    request["language"] = LocalizationManager::GetCurrentLanguageCultureCode();
    request["originalSystemCode"] = engine::DeviceInfo::SystemLanguageName();
    // An empty address leaves the key out of the request instead of sending an empty text.
    if (!platformEmail.empty()) request["platform_user_email"] = platformEmail;
    return std::optional<Json>(std::move(request));
  };
  std::function<void(const UserReply&)> store = [this](const UserReply& reply) { StoreLogin(reply, true); };
  engine::Task<std::optional<UserReply>> call =
      SendAsync<UserReply>(CREATE_OR_LOGIN_ENDPOINT, body, "계정 생성/로그인 오류: ", ACCOUNT_OPTIONS, store);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::UserReply>> AuthService::LoginWithTokenRetryAndFallbackAsync(
    std::string platformType, std::string platformData) {
  if (auto refused = RefuseIfUninitialized<UserReply>()) co_return refused;
  if (AuthTokenHelper::HasAccessToken()) {
    // Read once, so all attempts send the same token even if the stored one changes during the
    // waits.
    const std::string token = AuthTokenHelper::GetAccessToken();
    for (int32_t attempt = 1; attempt <= TOKEN_RETRY_MAX_COUNT; ++attempt) {
      engine::Task<std::optional<UserReply>> login = LoginAccountByTokenAsync(token);
      std::optional<UserReply> reply = co_await login;
      // No reply at all counts as a failed attempt, just like an error reply.
      if (reply && !reply->hasError) co_return reply;
      // No wait follows the last attempt: three failures mean two waits, 2000 ms of game time in
      // all, before the fallback. Being scaled, the wait follows the game's time scale, not the
      // wall clock.
      if (attempt < TOKEN_RETRY_MAX_COUNT) co_await engine::Delay(TOKEN_RETRY_WAIT_MS, engine::DelayType::Scaled);
    }
    // Erasing the token before the fallback means that, if create-or-login fails too, the next
    // call finds no token and goes straight to create-or-login. The stored gamer id is kept.
    AuthTokenHelper::HandleTokenExpired();
  }
  // The empty third argument is the platform email, so the request carries no such key. On success
  // this call stores the new token through StoreLogin.
  engine::Task<std::optional<UserReply>> create = CreateAccountOrLoginAsync(platformType, platformData, {});
  co_return co_await create;
}

// Not a read-only check: a successful validation goes through StoreLogin, so it can replace the
// stored token and gamer id and update the profile. An uninitialised service also gives false,
// through the error reply of the login.
engine::Task<bool> AuthService::ValidateTokenAsync(std::string token) {
  if (token.empty()) co_return false;
  std::string failure;
  bool valid = false;
  try {
    engine::Task<std::optional<UserReply>> login = LoginAccountByTokenAsync(token);
    std::optional<UserReply> reply = co_await login;
    valid = reply && !reply->hasError;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // An exception with an empty message skips this log but still gives false, because valid is set
  // only after the login has returned.
  if (!failure.empty()) {
    LogError("토큰 검증 오류: " + failure);
    co_return false;
  }
  co_return valid;
}

engine::Task<std::optional<ServerResponse<LinkAccountResponseData>>> AuthService::LinkOtherPlatformAccountAsync(
    std::string platformType, std::string platformData, std::string platformEmail) {
  using R = ServerResponse<LinkAccountResponseData>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  // The email is optional and is not part of this check; an empty one is merely left out of the
  // body.
  if (platformType.empty() || platformData.empty())
    co_return Refuse<R>("플랫폼 타입 또는 데이터가 비어있습니다.", "Platform type or data is empty");
  std::function<std::optional<Json>()> body = [platformType, platformData, platformEmail] {
    Json request = Json::object();
    request["platform_type"] = platformType;
    request["platform_data"] = platformData;
    if (!platformEmail.empty()) request["platform_user_email"] = platformEmail;
    return std::optional<Json>(std::move(request));
  };
  std::function<void(const R&)> store = [this](const R& reply) {
    // Both the data and its list may be absent. An empty list is skipped as well, so it does not
    // overwrite the accounts the manager has cached.
    if (reply.data && reply.data->linkAccountData && !reply.data->linkAccountData->empty()) {
      // The manager is looked up when the reply arrives, since Cleanup may have dropped the
      // reference while the request was running.
      if (ServerManager* manager = _serverManager.Get()) manager->CacheLinkAccountData(*reply.data->linkAccountData);
    }
  };
  engine::Task<std::optional<R>> call = SendAsync<R>(LINK_ACCOUNT_ENDPOINT, body, "계정 연동 오류: ", ACCOUNT_OPTIONS, store);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::ObjectReply>> AuthService::WithdrawAccountAsync() {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  // Tied to success, so a refused or failed withdrawal leaves the player's stored login in place.
  std::function<void(const ObjectReply&)> clear = [](const ObjectReply&) { AuthTokenHelper::ClearAuthData(); };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(WITHDRAW_ACCOUNT_ENDPOINT, EmptyBody, "계정 삭제 오류: ", ACCOUNT_OPTIONS, clear);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::ObjectReply>> AuthService::UpdateNicknameAsync(std::string nickName) {
  if (auto refused = RefuseIfUninitialized<ObjectReply>()) co_return refused;
  if (nickName.empty()) co_return Refuse<ObjectReply>("닉네임이 비어있습니다.", "Nickname is empty");
  std::function<std::optional<Json>()> body = [nickName] {
    Json request = Json::object();
    request["nick_name"] = nickName;
    return std::optional<Json>(std::move(request));
  };
  std::function<void(const ObjectReply&)> store = [nickName](const ObjectReply&) {
    // The current user id is handed back unchanged, so only the nickname is replaced; -1 keeps the
    // change count. Without a player manager the server's change stands and the local profile is
    // not touched.
    if (auto* player = FindRootManager<PlayerDataManager>()) player->SetUserInfo(nickName, player->UserID(), -1);
  };
  engine::Task<std::optional<ObjectReply>> call =
      SendAsync<ObjectReply>(UPDATE_NICKNAME_ENDPOINT, body, "닉네임 변경 오류: ", ACCOUNT_OPTIONS, store);
  co_return co_await call;
}

engine::Task<std::optional<ServerResponse<PlatformAccountData>>> AuthService::SearchPlatformLoginDataAsync(
    std::string platformType, std::string platformData) {
  using R = ServerResponse<PlatformAccountData>;
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  if (platformType.empty() || platformData.empty())
    co_return Refuse<R>("플랫폼 타입 또는 데이터가 비어있습니다.", "Platform type or data is empty");
  std::function<std::optional<Json>()> body = [platformType, platformData] {
    Json request = Json::object();
    request["platform_type"] = platformType;
    request["platform_data"] = platformData;
    return std::optional<Json>(std::move(request));
  };
  engine::Task<std::optional<R>> call =
      SendAsync<R>(SEARCH_PLATFORM_DATA_ENDPOINT, body, "플랫폼 계정 데이터 조회 오류: ", ACCOUNT_OPTIONS);
  co_return co_await call;
}

engine::Task<std::optional<AuthService::UserReply>> AuthService::SessionCheckAsync() {
  if (auto refused = RefuseIfUninitialized<UserReply>()) co_return refused;
  // The reply has the same type as a login's, but no callback is given: a token or profile in it
  // reaches the caller without being stored.
  engine::Task<std::optional<UserReply>> call =
      SendAsync<UserReply>(SESSION_CHECK_ENDPOINT, EmptyBody, "세션 체크 오류: ", ACCOUNT_OPTIONS);
  co_return co_await call;
}

// Each part of the reply is optional and handled on its own, so a missing one does not stop the
// others from being stored; only a reply without data ends the method at once.
void AuthService::StoreLogin(const UserReply& reply, bool saveToken) {
  if (!reply.data) return;
  const UserData& data = *reply.data;
  const std::optional<UserInfo>& info = data.userData;
  if (saveToken && info) {
    if (!info->access_token.empty()) AuthTokenHelper::SaveAccessToken(info->access_token);
    if (!info->gamerId.empty()) AuthTokenHelper::SaveGamerID(info->gamerId);
  }
  // Independent of saveToken and of the user info; an empty list leaves the cache as it was.
  if (data.linkAccountData && !data.linkAccountData->empty()) {
    if (ServerManager* manager = _serverManager.Get()) manager->CacheLinkAccountData(*data.linkAccountData);
  }
  if (info) {
    if (auto* player = FindRootManager<PlayerDataManager>()) {
      player->SetUserInfo(info->nick_name, info->gamerId, info->nick_name_change_count);
      player->SetHasUnReceivedArkReward(info->hasUnReceivedArkReward);
    }
    if (auto* ranking = FindRootManager<RankingManager>()) {
      // An absent list is passed on as an empty one, so the ranking manager is still called at
      // every login that carries user info.
      ranking->SetUserInfo(info->daily_ranking_like_gamer_id.value_or(std::vector<std::string>{}));
    }
  }
  // Comes last, so the profile and ranking likes are already set when the notice is published.
  if (data.hasUnreadMail && _messageBroker != nullptr) _messageBroker->PublishSafe(UnreadMailAvailableMessage::Instance());
}

}  // namespace game
