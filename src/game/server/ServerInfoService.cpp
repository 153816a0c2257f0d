/*
 * Asks the server for its time and turns the reply into a UTC DateTime, read either from its ISO
 * text or from its Unix seconds. The Try methods answer nothing when the reply is absent, refused
 * or unreadable; the Parse methods call them and put the device clock in place of nothing. A
 * caller that must tell server time from device time therefore needs the Try methods.
 */
#include "game/server/ServerInfoService.h"

#include <stdexcept>
#include <string>

#include "game/core/util/RLog.h"

namespace game {

namespace {

bool IsUsable(const std::optional<ServerObjectResponse>& response) { return response && !response->hasError; }

}  // namespace

engine::Task<std::optional<ServerObjectResponse>> ServerInfoService::GetServerTimeAsync() {
  if (!IsInitialized()) {
    LogError("서비스가 초기화되지 않았습니다.");
    co_return ServerObjectResponse::MakeError("Service not initialized");
  }
  std::optional<ServerObjectResponse> reply;
  std::string failure;
  try {
    engine::Task<std::optional<ServerObjectResponse>> request = RequestApiAsync<ServerObjectResponse>(
        std::string(GET_SERVER_TIME_ENDPOINT), engine::json::Json::object(), MAX_RETRIES_COUNT, false, false, false);
    reply = co_await request;
    // A refusal is only logged here: the reply still goes to the caller as it came, with hasError
    // set, and no reply stays none.
    if (!reply || reply->hasError) {
      LogError("서버 시간 응답 실패: " + (reply && !reply->message.empty() ? reply->message : std::string("Unknown error")));
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    LogError("서버 시간 API 오류: " + failure);
    co_return ServerObjectResponse::MakeError(failure);
  }
  co_return reply;
}

std::optional<engine::DateTime> ServerInfoService::TryParseServerTime(
    const std::optional<ServerObjectResponse>& response) {
  if (!IsUsable(response) || response->utcTimeString.empty()) return std::nullopt;
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(response->utcTimeString);
  if (!parsed) {
    RLog::LogError("[ServerInfoService] 서버 시간 파싱 실패: String '" + response->utcTimeString +
                   "' was not recognized as a valid DateTime.");
    return std::nullopt;
  }
  // A text without an offset is the device's local time.
  return parsed->ToUniversalTime();
}

std::optional<engine::DateTime> ServerInfoService::TryParseServerTimeFromUnix(
    const std::optional<ServerObjectResponse>& response) {
  if (!IsUsable(response)) return std::nullopt;
  // An exception from the conversion becomes nothing, so ParseServerTimeFromUnix falls back to the
  // device clock just as it does for a missing or refused reply.
  try {
    return engine::DateTime::FromUnixTimeSeconds(response->utcTime);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[ServerInfoService] Unix 타임스탬프 파싱 실패: ") + e.what());
    return std::nullopt;
  }
}

engine::DateTime ServerInfoService::ParseServerTime(const std::optional<ServerObjectResponse>& response) {
  return TryParseServerTime(response).value_or(engine::DateTime::UtcNow());
}

engine::DateTime ServerInfoService::ParseServerTimeFromUnix(const std::optional<ServerObjectResponse>& response) {
  return TryParseServerTimeFromUnix(response).value_or(engine::DateTime::UtcNow());
}

}  // namespace game
