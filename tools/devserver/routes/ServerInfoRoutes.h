#pragma once
// "/server-v2/getServerTime" and "/server-v2/connInfo".

#include <string_view>

#include "devserver/RouteTable.h"

namespace devserver {

struct DevServerOptions;

// Compares dotted version texts number by number ("1.10.0" > "1.9.3"); a missing part counts as
// 0 and a part that is not a number ends the comparison there.
int CompareVersions(std::string_view a, std::string_view b);

void RegisterServerInfoRoutes(RouteTable& routes, const DevServerOptions& options);

}  // namespace devserver
