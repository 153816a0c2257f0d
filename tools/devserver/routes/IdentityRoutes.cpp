/*
 * Plays the Google and Apple sign-in for named test users, with tokens issued by the shared
 * PlatformIdentity. Both routes check their input before they issue anything. Google's answer
 * carries the token directly, while Apple's packs it into a deep link for the game.
 */
#include "devserver/routes/IdentityRoutes.h"

#include <string>

#include "engine/net/PlatformIdentity.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

constexpr size_t MAX_TEST_USER_LENGTH = 32;
constexpr size_t STATE_LENGTH = 32;

// Letters and digits only, so the name can be joined into a user id and an email address as it
// stands.
bool IsTestUserName(const std::string& name) {
  if (name.empty() || name.size() > MAX_TEST_USER_LENGTH) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Exactly 32 lower-case hex digits; upper-case digits are refused too.
bool IsState(const std::string& state) {
  if (state.size() != STATE_LENGTH) return false;
  for (char c : state) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void RegisterIdentityRoutes(RouteTable& routes, AccountStore& accounts, std::shared_ptr<const PlatformIdentity> identity) {
  routes.Add("/devIdentity/googleSignIn", [identity](RequestContext& request) {
    const std::string user = request.Text("user");
    if (!IsTestUserName(user)) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Unknown test user");
    const std::string userId = "google-" + user;
    const std::string email = user + "@dev.vordan.test";
    Json data = Json::object();
    data["userId"] = userId;
    data["email"] = email;
    data["idToken"] = identity->Issue(std::string(engine::net::GOOGLE_PLATFORM_TYPE), userId, email, request.nowMs);
    return RouteReply::Ok(std::move(data));
  });
  // The account store is captured by reference and must outlive the routes, while the identity is
  // shared.
  routes.Add(std::string(engine::net::APPLE_SIGN_IN_PAGE_PATH), [identity, &accounts](RequestContext& request) {
    const std::string gamerId = request.Text("gamerId");
    const std::string state = request.Text("state");
    const std::string user = request.Text("user", "tester");
    if (!IsState(state)) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Sign-in state is missing");
    if (gamerId.empty() || !accounts.FindAccount(gamerId)) return RouteReply::Error(ReplyCode::NOT_FOUND, "Account not found");
    if (!IsTestUserName(user)) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Unknown test user");
    const std::string userId = "apple-" + user;
    const std::string token =
        identity->Issue(std::string(engine::net::APPLE_PLATFORM_TYPE), userId, "", request.nowMs);
    Json data = Json::object();
    // The id and token are percent-encoded to stay whole as query values; the state needs none, as
    // IsState has limited it to hex digits.
    data["deepLink"] = "vordandefense://applelogin?appleUserId=" + engine::net::PercentEncode(userId) +
                       "&identityToken=" + engine::net::PercentEncode(token) + "&state=" + state;
    return RouteReply::Ok(std::move(data));
  });
}

}  // namespace devserver
