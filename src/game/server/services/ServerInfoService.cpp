/*
 * Asks the server for its time and its connection information, and turns the time fields of a
 * reply into UTC date-times. Both requests run through one template that tells a thrown failure
 * from an absent or refused reply and logs each with its own text. The readers are static and work
 * on a reply already received: the TryParse forms do the reading, and the Parse forms add the
 * device clock as fallback.
 */
#include "game/server/services/ServerInfoService.h"

#include <stdexcept>
#include <string>

#include "game/core/util/RLog.h"

namespace game {

namespace {

// Guards the readers below, which dereference the reply right after it. Time fields in an error
// reply are ignored even when filled.
bool IsUsable(const std::optional<ServerObjectResponse>& response) { return response && !response->hasError; }

}  // namespace

// Both calls: an empty object to `endpoint`; an absent or failed reply is logged with
// `failedText`, an exception with `exceptionText` (and answered as an error reply).
template <class R>
engine::Task<std::optional<R>> ServerInfoService::SendInfoRequestAsync(std::string_view endpoint,
                                                                      RequestOptions options, const char* failedText,
                                                                      const char* exceptionText) {
  if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
  std::optional<R> reply;
  // The flag and the text carry the failure out of the catch block. The text is copied because
  // what() belongs to the exception object.
  bool failed = false;
  std::string failure;
  try {
    // The coroutine holds the endpoint as a view, so its characters must live until this copy is
    // made; both callers pass static constants.
    engine::Task<std::optional<R>> request =
        RequestApiAsync<R>(std::string(endpoint), engine::json::Json::object(), options);
    reply = co_await request;
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  if (failed) {
    LogError(exceptionText + failure);
    co_return R::MakeError(failure);
  }
  // This only logs: the absent or refused reply is still returned as it came. The exception case
  // has already returned above, so one failure is not logged twice.
  if (!reply || reply->hasError) {
    LogError(failedText + (reply && !reply->message.empty() ? reply->message : std::string("Unknown error")));
  }
  co_return reply;
}

engine::Task<std::optional<ServerObjectResponse>> ServerInfoService::GetServerTimeAsync() {
  // The facade row is GetServerTimeDirectAsync, which differs from the method's own name.
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetServerTimeDirectAsync"));
  return SendInfoRequestAsync<ServerObjectResponse>(GET_SERVER_TIME_ENDPOINT, options, "서버 시간 응답 실패: ",
                                                    "서버 시간 API 오류: ");
}

engine::Task<std::optional<ServerResponse<ConnectionInfoData>>> ServerInfoService::GetConnectionInfoAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetConnectionInfoAsync"));
  return SendInfoRequestAsync<ServerResponse<ConnectionInfoData>>(CONN_INFO_ENDPOINT, options, "서버 연결 정보 응답 실패: ",
                                                                  "서버 연결 정보 API 오류: ");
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
  try {
    // Counts seconds, not milliseconds: 86400 gives 1970-01-02T00:00:00 UTC. An out-of-range
    // number throws, and the catch turns that into an empty result.
    return engine::DateTime::FromUnixTimeSeconds(response->utcTime);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[ServerInfoService] Unix 타임스탬프 파싱 실패: ") + e.what());
    return std::nullopt;
  }
}

engine::DateTime ServerInfoService::ParseServerTime(const std::optional<ServerObjectResponse>& response) {
  // UtcNow() is evaluated on every call, as value_or needs its argument first, but it is used only
  // when parsing gave nothing. The caller cannot tell the two apart.
  return TryParseServerTime(response).value_or(engine::DateTime::UtcNow());
}

engine::DateTime ServerInfoService::ParseServerTimeFromUnix(const std::optional<ServerObjectResponse>& response) {
  return TryParseServerTimeFromUnix(response).value_or(engine::DateTime::UtcNow());
}

}  // namespace game
