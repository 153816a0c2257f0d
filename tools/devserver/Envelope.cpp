/*
 * Wraps a route's reply in the JSON object sent back to the client. The one instant passed in
 * appears twice, as ISO text and as whole seconds, so both fields agree.
 */
#include "devserver/Envelope.h"

#include <algorithm>

#include "engine/util/DateTime.h"

namespace devserver {

std::string FormatIsoUtc(int64_t unixMs) {
  // DateTime covers the years 1..9999; a time outside them (never a real clock) is written as the
  // nearer end.
  constexpr int64_t MIN_MS = (engine::DateTime::MinTicks - engine::DateTime::UnixEpochTicks) /
                             engine::TimeSpan::TicksPerMillisecond;
  constexpr int64_t MAX_MS = (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) /
                             engine::TimeSpan::TicksPerMillisecond;
  // Clamping first keeps the conversion within DateTime's range, whatever number the caller
  // passes.
  const auto time = engine::DateTime::FromUnixTimeMilliseconds(std::clamp(unixMs, MIN_MS, MAX_MS));
  return *time.ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
}

Json BuildEnvelope(const RouteReply& reply, const std::string& path, int64_t nowMs) {
  // Rounds down on both sides of 1970, where plain division would round towards zero: 1999 gives
  // 1, -1 gives -1 and -1001 gives -2.
  int64_t seconds = nowMs >= 0 ? nowMs / 1000 : -((-nowMs + 999) / 1000);
  Json envelope = Json::object();
  envelope["code"] = reply.code;
  envelope["message"] = reply.message;
  envelope["localizeKey"] = reply.localizeKey;
  envelope["originalUrl"] = path;
  envelope["utcTimeString"] = FormatIsoUtc(nowMs);
  envelope["utcTime"] = seconds;
  envelope["exitSignal"] = false;
  envelope["hasError"] = reply.hasError;
  envelope["data"] = reply.data;
  return envelope;
}

}  // namespace devserver
