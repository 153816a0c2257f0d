#pragma once
// The reply envelope every path answers with: code, message, localizeKey, originalUrl,
// utcTimeString, utcTime, exitSignal, hasError and data, in that order.

#include <cstdint>
#include <string>

#include "devserver/RouteTable.h"

namespace devserver {

// "2024-01-01T00:00:00.000Z" for a Unix time in milliseconds (before 1970 too); times outside the
// years 1..9999 are written as the nearer end.
std::string FormatIsoUtc(int64_t unixMs);

Json BuildEnvelope(const RouteReply& reply, const std::string& path, int64_t nowMs);

}  // namespace devserver
