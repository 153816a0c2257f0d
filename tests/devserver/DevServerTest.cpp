/*
 * Runs the development server inside the test process through DevServerFixture, which posts a body
 * to a path and hands back the HTTP status, the raw body and the decoded envelope. Most tests log
 * in as a guest, take the access token from the reply and pass it to later posts. The fixture's
 * deviceId and appVersion shape the requests that follow, so they must be set before the post they
 * are meant for. Refusals come on two levels: a missing token or an unreadable body changes the
 * HTTP status, while a route's own refusal can arrive with status 200 and hasError set in the
 * envelope.
 */
#include <gtest/gtest.h>

#include "devserver/PlatformIdentity.h"

#include <cstdint>
#include <filesystem>

#include "devserver/Envelope.h"
#include "devserver/routes/ServerInfoRoutes.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/CipherSettings.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

// Also false when the reply has no envelope, so a false result alone does not prove that the call
// succeeded.
bool HasError(const DevServerFixture::Reply& reply) { return reply.envelope && (*reply.envelope)["hasError"].get<bool>(); }

}  // namespace

TEST(DevServerTest, GuestLoginThenAuthenticatedPathWithAndWithoutToken) {
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-A");
  ASSERT_FALSE(token.empty());

  auto withToken = peer.Post("/account/sessionCheck", Json::object(), token);
  ASSERT_EQ(withToken.status, 200);
  ASSERT_TRUE(withToken.envelope);
  EXPECT_FALSE(HasError(withToken));
  EXPECT_EQ((*withToken.envelope)["originalUrl"], "/account/sessionCheck");
  EXPECT_FALSE((*withToken.envelope)["data"]["userData"]["gamerId"].get<std::string>().empty());

  EXPECT_EQ(peer.Post("/account/sessionCheck").status, 401);
  EXPECT_EQ(peer.PostRaw("/account/sessionCheck", "not even a body").status, 401);  // token checked first
  EXPECT_EQ(peer.Post("/account/sessionCheck", Json::object(), std::string(64, 'a')).status, 401);
  // A valid token with one character added: the refusal shows that a token has to match in full,
  // not just by its beginning.
  auto forged = peer.Post("/account/sessionCheck", Json::object(), token + "0");
  EXPECT_EQ(forged.status, 401);
  ASSERT_TRUE(forged.envelope);  // the refusal is still an envelope
  EXPECT_TRUE(HasError(forged));
}

TEST(DevServerTest, ServerTimeIsEncipheredWithTheSharedPassPhrase) {
  DevServerFixture peer;
  // Sets the server's clock, so the times below are exact. The 1704067200123 ms become utcTime
  // 1704067200, in whole seconds, while utcTimeString keeps the .123.
  peer.SetServerTimeMs(1'704'067'200'123);  // 2024-01-01T00:00:00.123Z
  auto reply = peer.Post("/server-v2/getServerTime");
  ASSERT_EQ(reply.status, 200);

  // The raw body is deciphered here with the pass phrase the engine loads, so the test covers the
  // key both sides share and not just the fixture's own decoding.
  std::optional<std::string> shared = engine::crypto::LoadPassPhrase();
  ASSERT_TRUE(shared);
  ASSERT_FALSE(Json::accept(reply.body));  // not plain JSON on the wire
  auto deciphered = engine::crypto::DecryptEnvelope(reply.body, *shared);
  ASSERT_TRUE(deciphered.Ok());
  Json envelope = Json::parse(deciphered.text);

  // ordered_json keeps the fields in the order they were received, so this comparison fixes the
  // names, their order and the absence of others.
  std::vector<std::string> keys;
  for (auto& [key, value] : envelope.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"code", "message", "localizeKey", "originalUrl", "utcTimeString", "utcTime",
                                            "exitSignal", "hasError", "data"}));
  EXPECT_EQ(envelope["code"], 0);
  EXPECT_EQ(envelope["hasError"], false);
  EXPECT_EQ(envelope["utcTime"], 1'704'067'200);
  EXPECT_EQ(envelope["utcTimeString"], "2024-01-01T00:00:00.123Z");
}

// One millisecond before the epoch must fall in 1969, which needs rounding down instead of towards
// zero. The two extremes of int64_t lie far outside four-digit years and are held at the ends of
// years 1 and 9999, so the text keeps its fixed width.
TEST(DevServerTest, IsoTimesOfTheWire) {
  EXPECT_EQ(devserver::FormatIsoUtc(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(devserver::FormatIsoUtc(1'704'067'200'123), "2024-01-01T00:00:00.123Z");
  EXPECT_EQ(devserver::FormatIsoUtc(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(devserver::FormatIsoUtc(INT64_MAX), "9999-12-31T23:59:59.999Z");
  EXPECT_EQ(devserver::FormatIsoUtc(INT64_MIN), "0001-01-01T00:00:00.000Z");
}

TEST(DevServerTest, GuestAccountsAreKeyedByDevice) {
  DevServerFixture peer;
  // Sets the device the request names and the guest's platform_data to the same value, as a real
  // device would send them.
  auto login = [&](const std::string& device) {
    peer.deviceId = device;
    return peer.Post("/account/createAccountOrLogin",
                     {{"platform_type", "GUEST"}, {"platform_data", device}, {"language", "ko-KR"}});
  };
  auto first = login("device-A");
  // The first login's reply may not have arrived: until a record is written the account is new.
  auto beforeRecords = login("device-A");
  ASSERT_TRUE(first.envelope && beforeRecords.envelope);
  const std::string token = (*beforeRecords.envelope)["data"]["userData"]["access_token"].get<std::string>();
  // This first saved record is what ends the "new" state: the two logins before it report
  // isNewAccount true, the one after it false.
  auto saved = peer.Post("/gameData/save", {{"key", "player"}, {"data", "{}"}}, token);
  ASSERT_TRUE(saved.envelope && !HasError(saved)) << saved.body;
  auto again = login("device-A");
  auto other = login("device-B");
  ASSERT_TRUE(again.envelope && other.envelope);
  // References into the envelopes of the replies above, which must therefore stay alive to the end
  // of the test.
  const Json& a = (*first.envelope)["data"];
  const Json& a2 = (*again.envelope)["data"];
  const Json& b = (*other.envelope)["data"];
  EXPECT_TRUE(a["isNewAccount"].get<bool>());
  EXPECT_TRUE((*beforeRecords.envelope)["data"]["isNewAccount"].get<bool>());
  EXPECT_FALSE(a2["isNewAccount"].get<bool>());
  EXPECT_EQ(a["userData"]["gamerId"], a2["userData"]["gamerId"]);
  EXPECT_NE(a["userData"]["gamerId"], b["userData"]["gamerId"]);
  // A gamer id reads as a player's number: ten digits, the first not 0.
  for (const Json* data : {&a, &b}) {
    const std::string id = (*data)["userData"]["gamerId"].get<std::string>();
    EXPECT_EQ(id.size(), 10u) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    EXPECT_NE(id.front(), '0') << id;
  }
  EXPECT_NE(a["userData"]["access_token"], a2["userData"]["access_token"]);  // each login issues a token
  // The login sends no country, only the language "ko-KR".
  EXPECT_EQ(a["userData"]["countryCode"], "KR");
  ASSERT_EQ(a["linkAccountData"].size(), 1u);
  EXPECT_EQ(a["linkAccountData"][0]["platform_type"], "GUEST");
  EXPECT_EQ(a["linkAccountData"][0]["platform_user_id"], "device-A");

  // A refusal by the route itself: the HTTP status stays 200 and only the envelope reports the
  // error.
  auto empty = peer.Post("/account/createAccountOrLogin", {{"platform_type", ""}, {"platform_data", "x"}});
  EXPECT_EQ(empty.status, 200);
  EXPECT_TRUE(HasError(empty));
}

TEST(DevServerTest, TokenAndGamerIdLogins) {
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-A");
  auto byToken = peer.Post("/account/loginAccountByToken", {{"token", token}, {"language", "ko-KR"}});
  ASSERT_TRUE(byToken.envelope);
  EXPECT_FALSE(HasError(byToken));
  std::string gamerId = (*byToken.envelope)["data"]["userData"]["gamerId"];
  EXPECT_TRUE(HasError(peer.Post("/account/loginAccountByToken", {{"token", "not-issued"}})));

  // Works because the fixture still speaks as device-A, the device that created the account. The
  // token it returns is good for authenticated paths, as the next check shows.
  auto sameDevice = peer.Post("/account/loginByGamerId", {{"gamerId", gamerId}});
  EXPECT_FALSE(HasError(sameDevice));
  std::string gamerToken = (*sameDevice.envelope)["data"]["userData"]["access_token"];
  EXPECT_EQ(peer.Post("/account/sessionCheck", Json::object(), gamerToken).status, 200);

  // A gamer id alone is not a credential: another device cannot log in with it, not even one that
  // named itself in a token login first.
  peer.deviceId = "device-B";
  EXPECT_TRUE(HasError(peer.Post("/account/loginByGamerId", {{"gamerId", gamerId}})));
  EXPECT_TRUE(HasError(peer.Post("/account/loginByGamerId", {{"gamerId", "unknown"}})));
  // Holding the token is enough to log in from device-B, but that login does not tie the account
  // to device-B, so the gamer id is still refused there afterwards.
  ASSERT_FALSE(HasError(peer.Post("/account/loginAccountByToken", {{"token", token}})));
  EXPECT_TRUE(HasError(peer.Post("/account/loginByGamerId", {{"gamerId", gamerId}})));
  peer.deviceId = "device-A";
  // The token login from device-B has not taken the account away from device-A either.
  EXPECT_FALSE(HasError(peer.Post("/account/loginByGamerId", {{"gamerId", gamerId}})));
}

TEST(DevServerTest, LinkSearchNicknameAndWithdraw) {
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-A");
  // The server's own sign-in route issues the identity token that the platform routes below accept
  // as platform_data.
  auto signIn = peer.Post("/devIdentity/googleSignIn", {{"user", "user1"}});
  ASSERT_FALSE(HasError(signIn));
  Json google = {{"platform_type", "AOS"}, {"platform_data", (*signIn.envelope)["data"]["idToken"]}};

  auto linked = peer.Post("/account/linkOtherPlatformAccount", google, token);
  ASSERT_FALSE(HasError(linked));
  const Json& links = (*linked.envelope)["data"]["linkAccountData"];
  ASSERT_EQ(links.size(), 2u);
  // The account now has its guest link and the Google one. Their order is not assumed, so the
  // Google link is found by its type.
  const Json& googleLink = links[0]["platform_type"] == "AOS" ? links[0] : links[1];
  EXPECT_EQ(googleLink["platform_user_id"], "google-user1") << "the id the verified token names";
  EXPECT_EQ(googleLink["platform_user_email"], "user1@dev.vordan.test");
  EXPECT_EQ((*linked.envelope)["data"]["access_token"], token);
  // hasData speaks of another account's data, so a link the caller already owns gives false.
  auto own = peer.Post("/account/searchPlatformLoginData", google, token);
  EXPECT_FALSE((*own.envelope)["data"]["hasData"].get<bool>()) << "the caller's own link";

  std::string otherToken = peer.LoginAsGuest("device-B");
  auto search = peer.Post("/account/searchPlatformLoginData", google, otherToken);
  ASSERT_FALSE(HasError(search));
  EXPECT_TRUE((*search.envelope)["data"]["hasData"].get<bool>());
  // The search hands device-B a token for the account that owns the link. The two links in its
  // session show that it opens device-A's account, as device-B's own has just the guest link.
  std::string switched = (*search.envelope)["data"]["accessToken"];
  auto session = peer.Post("/account/sessionCheck", Json::object(), switched);
  ASSERT_TRUE(session.envelope);
  EXPECT_EQ((*session.envelope)["data"]["linkAccountData"].size(), 2u);  // the linked account

  // Keeping the other account's data moves the verified login to it.
  auto moved = peer.Post("/account/linkOtherPlatformAccount", google, otherToken);
  ASSERT_FALSE(HasError(moved)) << moved.envelope->dump();
  EXPECT_EQ((*moved.envelope)["data"]["linkAccountData"].size(), 2u);
  EXPECT_EQ((*peer.Post("/account/sessionCheck", Json::object(), token).envelope)["data"]["linkAccountData"].size(), 1u);

  auto nick = peer.Post("/account/updateNickName", {{"nick_name", "Hero01"}}, token);
  ASSERT_FALSE(HasError(nick));
  EXPECT_EQ((*nick.envelope)["data"]["nick_name_change_count"], 1);
  EXPECT_TRUE(HasError(peer.Post("/account/updateNickName", {{"nick_name", ""}}, token)));
  // Reads the name back through another route, so it must have been stored and not merely echoed.
  auto check = peer.Post("/account/sessionCheck", Json::object(), token);
  EXPECT_EQ((*check.envelope)["data"]["userData"]["nick_name"], "Hero01");

  // Withdrawal ends the account's tokens, both the guest's own and the one issued by the search,
  // while device-B's account keeps working.
  EXPECT_FALSE(HasError(peer.Post("/account/withdrawAccount", Json::object(), token)));
  EXPECT_EQ(peer.Post("/account/sessionCheck", Json::object(), token).status, 401);
  EXPECT_EQ(peer.Post("/account/sessionCheck", Json::object(), switched).status, 401);
  EXPECT_EQ(peer.Post("/account/sessionCheck", Json::object(), otherToken).status, 200);
}

// A platform login is only a verified identity token of that platform: a bare id, a forged,
// expired or foreign token is refused on every platform route and changes nothing.
TEST(DevServerTest, PlatformLoginsAreVerifiedIdentityTokens) {
  DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-A");
  auto signIn = peer.Post("/devIdentity/googleSignIn", {{"user", "user2"}});
  const std::string good = (*signIn.envelope)["data"]["idToken"];
  // Shares the server's database but signs with a different key of 40 characters, so its tokens
  // have the right form and a signature the server does not accept.
  devserver::PlatformIdentity otherKey(peer.Server().Db(), std::string(40, 'k'));
  std::string tampered = good;
  // Replaces the last character with one that is sure to differ, which leaves the length and the
  // rest of the token as they were.
  tampered[tampered.size() - 1] = tampered.back() == '0' ? '1' : '0';
  const int64_t now = peer.Server().NowMs();
  auto claims = [&](const char* aud, int64_t exp) {
    return Json{{"iss", devserver::PlatformIdentity::ISSUER}, {"aud", aud}, {"sub", "google-user2"}, {"exp", exp}}.dump();
  };
  struct Case {
    const char* what;
    std::string data;
  };
  const Case cases[] = {
      {"a bare user id", "google-user2"},
      {"a changed signature", tampered},
      {"another key", otherKey.Issue("AOS", "google-user2", "", now)},
      {"expired", otherKey.Sign(claims("vordan-dev-web-client.apps.googleusercontent.com", now - 1))},
      {"the Apple audience", otherKey.Issue("IOS", "google-user2", "", now)},
  };
  // Each of the five values goes to all three platform routes. A valid bearer token is sent along,
  // so a refusal comes from the identity token and not from a missing session.
  for (const Case& c : cases) {
    for (const char* path :
         {"/account/createAccountOrLogin", "/account/linkOtherPlatformAccount", "/account/searchPlatformLoginData"}) {
      auto reply = peer.Post(path, {{"platform_type", "AOS"}, {"platform_data", c.data}}, token);
      ASSERT_TRUE(reply.envelope) << c.what << " " << path;
      EXPECT_EQ((*reply.envelope)["code"], devserver::ReplyCode::FORBIDDEN) << c.what << " " << path;
      // A refused search must not hand out a token to the account behind the claimed id.
      EXPECT_FALSE((*reply.envelope)["data"].contains("accessToken")) << c.what;
    }
  }
  // Only the guest link is left, so none of the refused link requests added anything.
  EXPECT_EQ((*peer.Post("/account/sessionCheck", Json::object(), token).envelope)["data"]["linkAccountData"].size(), 1u);
  // The same key verifies an unexpired token of its own making; the peer's key stays its own.
  EXPECT_TRUE(otherKey.Verify("AOS", otherKey.Issue("AOS", "u", "", now), now));
  // The server's key signed this token, so an identity with another key must refuse it.
  EXPECT_FALSE(otherKey.Verify("AOS", good, now));
  // A verified Google login creates (then finds) the account of its user.
  auto first = peer.Post("/account/createAccountOrLogin", {{"platform_type", "AOS"}, {"platform_data", good}});
  ASSERT_FALSE(HasError(first));
  // The same identity token can be used again: the second login finds the account the first one
  // created, hence the equal gamer ids.
  auto again = peer.Post("/account/createAccountOrLogin", {{"platform_type", "AOS"}, {"platform_data", good}});
  EXPECT_EQ((*first.envelope)["data"]["userData"]["gamerId"], (*again.envelope)["data"]["userData"]["gamerId"]);
}

// The Apple page binds the sign-in to the client's state and ends with a deep link carrying a
// signed token of the Apple audience.
TEST(DevServerTest, TheAppleSignInPageAnswersTheDeepLinkWithItsState) {
  DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-A");
  // The page is asked by gamer id and not by bearer token, so the id is first read from the
  // session.
  const std::string gamerId = (*peer.Post("/account/sessionCheck", Json::object(), token).envelope)["data"]["userData"]["gamerId"];
  const std::string state(32, 'a');
  auto page = peer.Post("/appleAuth/start", {{"gamerId", gamerId}, {"state", state}});
  ASSERT_FALSE(HasError(page));
  const std::string link = (*page.envelope)["data"]["deepLink"];
  // rfind with position 0 can match only at the start, which makes this a prefix check; the token
  // that follows differs from run to run and is not compared.
  EXPECT_EQ(link.rfind("vordandefense://applelogin?appleUserId=apple-tester&identityToken=", 0), 0u) << link;
  EXPECT_NE(link.find("&state=" + state), std::string::npos);
  EXPECT_TRUE(HasError(peer.Post("/appleAuth/start", {{"gamerId", gamerId}})) ) << "no state";
  // A valid state does not help when no account has the given gamer id.
  EXPECT_TRUE(HasError(peer.Post("/appleAuth/start", {{"gamerId", "nobody"}, {"state", state}})));
}

TEST(DevServerTest, PlatformRoutesRefuseAMissingTypeOrData) {
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-A");
  // The three ways to be incomplete: no data, no type, and a type that is present but empty. The
  // data alone would be refused as a token too, but the check for empty fields comes first and
  // gives code 400.
  const Json halves[] = {{{"platform_type", "AOS"}}, {{"platform_data", "google-user-1"}},
                         {{"platform_type", ""}, {"platform_data", "google-user-1"}}};
  for (const char* path :
       {"/account/createAccountOrLogin", "/account/linkOtherPlatformAccount", "/account/searchPlatformLoginData"}) {
    for (const Json& body : halves) {
      // The bearer token is valid, so the two account routes that need a session get as far as
      // their own check of the fields.
      auto reply = peer.Post(path, body, token);
      ASSERT_TRUE(reply.envelope) << path;
      EXPECT_TRUE(HasError(reply)) << path << " " << body.dump();
      EXPECT_EQ((*reply.envelope)["code"], 400) << path << " " << body.dump();
      EXPECT_EQ((*reply.envelope)["message"], "Platform type or data is empty") << path;
    }
  }
}

TEST(DevServerTest, StateSurvivesARestartOnTheSameFile) {
  support::TempDir dir;
  const auto path = dir.Path() / "restart.sqlite";
  {
    devserver::DevServerOptions options;
    // A database in a file, since an in-memory one would be lost when the server restarts.
    options.dbPath = path.string();
    DevServerFixture peer(options);
    std::string token = peer.LoginAsGuest("device-A");
    peer.Post("/account/updateNickName", {{"nick_name", "Keeper"}}, token);
    peer.Restart();
    // Uses the token from before the restart: the 200 shows that the session was stored along with
    // the account, and the name shows that the change was.
    auto check = peer.Post("/account/sessionCheck", Json::object(), token);
    ASSERT_EQ(check.status, 200);
    EXPECT_EQ((*check.envelope)["data"]["userData"]["nick_name"], "Keeper");
  }
}

TEST(DevServerTest, MalformedRequestsAreRefusedWithAnEnvelope) {
  DevServerFixture peer;
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    int status;
  };
  // A well-formed envelope under a pass phrase the server does not have.
  std::string otherKey = engine::crypto::EncryptEnvelope("{}", "SomeOtherPhrase!");
  // The "[1]" case deciphers correctly and is valid JSON, yet it is refused because a request body
  // must be an object. The unknown path gets 404 and not 400, although its body is the same plain
  // "{}" as in the first case.
  const Case cases[] = {
      {"plain body on an enciphered path", "/server-v2/getServerTime", "{}", 400},
      {"other pass phrase", "/server-v2/getServerTime", otherKey, 400},
      {"enciphered non-object", "/server-v2/getServerTime", engine::crypto::EncryptEnvelope("[1]", peer.PassPhrase()),
       400},
      {"unknown path", "/no/such/path", "{}", 404},
  };
  for (const auto& c : cases) {
    auto reply = peer.PostRaw(c.path, c.body);
    EXPECT_EQ(reply.status, c.status) << c.name;
    // Even a request the server could not read is answered with an envelope, so the client can
    // handle it like any other error.
    ASSERT_TRUE(reply.envelope) << c.name;
    EXPECT_TRUE(HasError(reply)) << c.name;
  }
}

TEST(DevServerTest, RoutesOnPlainPathsTravelAsPlainJson) {
  DevServerFixture peer;
  // A later feature's route: plain because it is under "/gameData/", and authenticated.
  peer.Server().AddRoute("/gameData/echo", [](devserver::RequestContext& request) {
    // The body carries no gamerId; the server fills it in from the bearer token before the handler
    // runs.
    Json data = {{"gamerId", request.gamerId}, {"value", request.Text("value")}};
    return devserver::RouteReply::Ok(data);
  });
  std::string token = peer.LoginAsGuest("device-A");
  auto reply = peer.Post("/gameData/echo", {{"value", "hello"}}, token);
  ASSERT_EQ(reply.status, 200);
  ASSERT_TRUE(Json::accept(reply.body));
  EXPECT_EQ((*reply.envelope)["data"]["value"], "hello");
  EXPECT_FALSE((*reply.envelope)["data"]["gamerId"].get<std::string>().empty());
  // The handler has no check of its own, so the 401 shows that the server asks for a token before
  // it calls a route added this way.
  EXPECT_EQ(peer.Post("/gameData/echo", {{"value", "x"}}).status, 401);
}

TEST(DevServerTest, HandlerFailureIsAServerErrorEnvelope) {
  DevServerFixture peer;
  // The handler takes the place of the regular one for this path. The return type has to be
  // written out, because a lambda that only throws would be deduced to return void.
  peer.Server().AddRoute("/server-v2/connInfo", [](devserver::RequestContext&) -> devserver::RouteReply {
    throw std::runtime_error("boom");
  });
  auto reply = peer.Post("/server-v2/connInfo");
  // The exception is caught around the handler and becomes a reply, so a failing route does not
  // bring the server down.
  EXPECT_EQ(reply.status, 500);
  EXPECT_TRUE(HasError(reply));
}

TEST(DevServerTest, ConnectionInfoComparesTheClientVersion) {
  devserver::DevServerOptions options;
  options.requiredVersion = "1.2.0";
  options.latestVersion = "1.10.0";
  DevServerFixture peer(options);
  struct Case {
    const char* version;
    bool required;
    bool optional;
  };
  // Parts are compared as numbers: 1.9.9 is older than 1.10.0, although it would sort after it as
  // text. A version equal to the minimum, 1.2.0, needs no forced update, and 1.10 counts as
  // 1.10.0, so it gets no offer at all.
  const Case cases[] = {{"1.1.9", true, true}, {"1.2.0", false, true}, {"1.9.9", false, true}, {"1.10", false, false},
                        {"2.0.0", false, false}};
  for (const auto& c : cases) {
    peer.appVersion = c.version;
    auto reply = peer.Post("/server-v2/connInfo");
    ASSERT_TRUE(reply.envelope) << c.version;
    const Json& data = (*reply.envelope)["data"];
    EXPECT_EQ(data["isRequiredUpdate"], c.required) << c.version;
    EXPECT_EQ(data["existsOptionUpdate"], c.optional) << c.version;
    EXPECT_EQ(data["version"], "1.10.0");
  }
  EXPECT_EQ(devserver::CompareVersions("1.0", "1.0.0"), 0);
  // A client that names no version is treated as older than any release from 0.0.1 on.
  EXPECT_LT(devserver::CompareVersions("", "0.0.1"), 0);
}

TEST(DevServerTest, LargeEncipheredRepliesTravelCompressed) {
  devserver::DevServerOptions options;
  // Replies above this size are compressed; the 4096 characters below are well past it.
  options.compressRepliesOverBytes = 1024;
  DevServerFixture peer(options);
  std::string big(4096, 'x');
  // Captures big by reference, so the string must live until the last request to this route.
  peer.Server().AddRoute("/server-v2/getServerTime", [&](devserver::RequestContext&) {
    return devserver::RouteReply::Ok({{"blob", big}});
  });
  auto reply = peer.Post("/server-v2/getServerTime");
  ASSERT_TRUE(reply.envelope);
  EXPECT_EQ((*reply.envelope)["data"]["blob"], big);
  // The limit is far below the 4096 characters of the blob. Compression has to come before
  // enciphering to achieve this, since enciphered bytes hardly shrink. The fixture has already
  // undone both steps to check the blob.
  EXPECT_LT(reply.body.size(), 1024u);  // 4 KiB of JSON went over the wire compressed
}

TEST(DevServerTest, LargeRequestBodiesSentAsFormContentAreReadWhole) {
  // The client labels every body but the saves "application/x-www-form-urlencoded"; bodies past
  // 8 KiB must still reach the route, enciphered or plain.
  DevServerFixture peer;
  // Returns only the length, so the test measures what arrived without sending the large text
  // back.
  peer.Server().AddRoute("/gameData/echoSize", [](devserver::RequestContext& request) {
    return devserver::RouteReply::Ok({{"size", request.Text("pad").size()}});
  });
  // 200 KiB is 204800 bytes, 25 times the 8 KiB mark.
  const std::string pad(200 * 1024, 'p');
  // The enciphered half of the test: the login path takes the padding as an extra field. A body
  // cut short could not be deciphered or parsed, so a successful login shows that it arrived
  // whole.
  auto login = peer.Post("/account/createAccountOrLogin",
                         {{"platform_type", "GUEST"}, {"platform_data", "device-big"}, {"pad", pad}});
  ASSERT_EQ(login.status, 200);
  ASSERT_TRUE(login.envelope);
  EXPECT_FALSE(HasError(login));
  std::string token = (*login.envelope)["data"]["userData"]["access_token"];

  // The plain half, on a path under "/gameData/". A lost part would show as a parse error or as a
  // size below 204800.
  auto plain = peer.Post("/gameData/echoSize", {{"pad", pad}}, token);
  ASSERT_EQ(plain.status, 200);
  ASSERT_TRUE(plain.envelope);
  EXPECT_EQ((*plain.envelope)["data"]["size"], pad.size());
}
