/*
 * Builds the login body, sends it with the base service's RequestApiAsync and hands a reply
 * without an error to StoreLogin before the caller sees it. A call before initialisation, or an
 * exception with a message, ends in a log entry and an error reply, while a missing reply passes
 * through as nullopt.
 */
#include "game/server/AuthService.h"

#include <exception>

#include "engine/platform/DeviceInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/server/AuthTokenHelper.h"

namespace game {

engine::Task<std::optional<ServerResponse<UserData>>> AuthService::CreateAccountOrLoginAsync(std::string platformType,
                                                                                             std::string platformData,
                                                                                             std::string platformEmail) {
  if (!IsInitialized()) {
    LogError("서비스가 초기화되지 않았습니다.");
    co_return ServerResponse<UserData>::MakeError("Service not initialized");
  }
  std::optional<ServerResponse<UserData>> reply;
  std::string failure;
  try {
    engine::json::Json body = engine::json::Json::object();
    body["platform_type"] = platformType;
    body["platform_data"] = platformData;
    body["language"] = LocalizationManager::GetCurrentLanguageCultureCode();
    body["originalSystemCode"] = engine::DeviceInfo::SystemLanguageName();
    if (!platformEmail.empty()) body["platform_user_email"] = platformEmail;
    engine::Task<std::optional<ServerResponse<UserData>>> request =
        RequestApiAsync<ServerResponse<UserData>>(CREATE_OR_LOGIN_ENDPOINT, std::move(body));
    reply = co_await request;
    // Storing runs inside the try, so an exception thrown while saving also ends as an error reply
    // in place of the one received.
    if (reply && !reply->hasError) StoreLogin(*reply);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    LogError("계정 생성/로그인 오류: " + failure);
    co_return ServerResponse<UserData>::MakeError(failure);
  }
  co_return reply;
}

void AuthService::StoreLogin(const ServerResponse<UserData>& reply) {
  // Both levels are optional; when either is absent, the token and gamer id stored earlier stay
  // untouched.
  if (!reply.data || !reply.data->userData) return;
  const UserInfo& info = *reply.data->userData;
  AuthTokenHelper::SaveAccessToken(info.access_token);
  AuthTokenHelper::SaveGamerID(info.gamerId);
}

}  // namespace game
