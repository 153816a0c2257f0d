#pragma once
// The "/account/..." paths: guest and platform login with account creation on first use, login by
// token and by gamer id, session check, platform link and search, nickname change, withdrawal.
//
// Every text these paths store has a cap in bytes of UTF-8; a request with a longer one is refused
// with code 413 ("<field> is longer than N bytes") before anything is stored:
//   platform_type 32, platform_data 256, platform_user_email 320, deviceUniqId 128, nick_name 64.

#include "devserver/AccountStore.h"
#include "devserver/RouteTable.h"

namespace devserver {

struct DevServerOptions;

void RegisterAccountRoutes(RouteTable& routes, AccountStore& accounts, const DevServerOptions& options);

}  // namespace devserver
