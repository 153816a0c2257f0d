#include "game/server/ServerInfoService.h"

#include <stdexcept>
#include <string>

#include "game/core/util/RLog.h"

namespace game {

namespace {

bool IsUsable(const std::optional<ServerObjectResponse>& response) { return response && !response->hasError; }

}  // namespace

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
