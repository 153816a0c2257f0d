#pragma once
// Requests whose effect may have happened although the client got no reply (clears, claims,
// purchases, spends: engine::net::IsResentEffectPath) carry a "requestId", and the client sends
// such a request again with the same id. The first outcome of each (account, request id) is kept:
// a later request with that id, to the same path with the same body, is answered with it again
// and the route does not run a second time. A reused id with another path or body runs as a new
// request, so an id used twice by mistake never swallows a different request. An account's last
// MAX_KEPT_OUTCOMES outcomes are kept.

#include <cstddef>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr size_t MAX_KEPT_OUTCOMES = 256;

// Runs the route for the request, or answers the request's first outcome again (see above).
// Requests outside those paths, and those without a request id, just run the route.
RouteReply RunRouteOnce(RequestContext& request, const RouteHandler& handler);

}  // namespace devserver
