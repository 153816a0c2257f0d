#pragma once
// The "/account/..." paths: guest and platform login with account creation on first use, login by
// token and by gamer id, session check, platform link and search, nickname change, withdrawal.
//
// The login by gamer id ("/account/loginByGamerId") is a development aid: it is served only by
// debug builds (every build type but Release and MinSizeRel) and only to the device the account
// was made on, holding a token of it still within its lifetime (AccountStore.h). Withdrawal deletes the
// account with everything it keeps, in one transaction.
//
// Every text these paths store has a cap in bytes of UTF-8; a request with a longer one is refused
// with code 413 ("<field> is longer than N bytes") before anything is stored:
//   platform_type 32, platform_data 2048, platform_user_email 320, deviceUniqId 128, nick_name 64.
//
// A platform login other than "GUEST" sends the platform's identity token as platform_data; it
// is verified (PlatformIdentity.h) and a bare, forged or expired one is refused with code 403.

#include <memory>
#include <vector>

#include "devserver/AccountStore.h"
#include "devserver/RouteTable.h"
#include "devserver/ServerContent.h"

namespace devserver {

#ifndef VORDAN_DEVSERVER_DEBUG_ROUTES
#error "tools/devserver/CMakeLists.txt defines VORDAN_DEVSERVER_DEBUG_ROUTES for every build type"
#endif
inline constexpr bool SERVES_LOGIN_BY_GAMER_ID = VORDAN_DEVSERVER_DEBUG_ROUTES != 0;

struct DevServerOptions;
class PlatformIdentity;

// newAccountMails: the mails every new account gets (MailRoutes.h).
void RegisterAccountRoutes(RouteTable& routes, AccountStore& accounts, const DevServerOptions& options,
                           std::shared_ptr<const PlatformIdentity> identity,
                           std::vector<ContentMail> newAccountMails = {});

}  // namespace devserver
