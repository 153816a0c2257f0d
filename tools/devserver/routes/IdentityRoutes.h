#pragma once
// The platforms' identity services as the peer plays them for development (no game token):
//   "/devIdentity/googleSignIn" {"user"}: the Google sign-in of the named test user (1 to 32
//     ASCII letters or digits): {"userId": "google-<user>", "email": "<user>@dev.vordan.test",
//     "idToken"}.
//   "/appleAuth/start" {"gamerId", "state", "user" (optional, "tester")}: the Apple sign-in page;
//     the sign-in ends with the game's deep link {"deepLink": "vordandefense://applelogin?
//     appleUserId=apple-<user>&identityToken=...&state=<state>"}. The state (32 lower-case hex
//     digits) is the client's one-time value and comes back unchanged; the gamer id must exist.

#include <memory>

#include "devserver/AccountStore.h"
#include "devserver/PlatformIdentity.h"
#include "devserver/RouteTable.h"

namespace devserver {

void RegisterIdentityRoutes(RouteTable& routes, AccountStore& accounts, std::shared_ptr<const PlatformIdentity> identity);

}  // namespace devserver
