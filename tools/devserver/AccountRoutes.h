#pragma once
// The "/account/..." paths: guest and platform login with account creation on first use, login by
// token and by gamer id, session check, platform link and search, nickname change, withdrawal.

#include "devserver/AccountStore.h"
#include "devserver/RouteTable.h"

namespace devserver {

struct DevServerOptions;

void RegisterAccountRoutes(RouteTable& routes, AccountStore& accounts, const DevServerOptions& options);

}  // namespace devserver
