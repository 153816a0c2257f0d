#include "devserver/Envelope.h"

#include <chrono>
#include <cstdio>

namespace devserver {

std::string FormatIsoUtc(int64_t unixMs) {
  using namespace std::chrono;
  sys_time<milliseconds> time{milliseconds(unixMs)};
  sys_days day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss<milliseconds> tod{time - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()), static_cast<int>(tod.subseconds().count()));
  return buffer;
}

Json BuildEnvelope(const RouteReply& reply, const std::string& path, int64_t nowMs) {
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
