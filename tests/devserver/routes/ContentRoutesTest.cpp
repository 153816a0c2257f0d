// The peer's authored content: the folder's files read at start (a broken one refused with its
// reason), new accounts' mails, the notices stored once into an empty table, and the authored
// coupons: once per account inside their window, compared after trimming, capped at 64 bytes.

#include <gtest/gtest.h>

#include <fstream>

#include "devserver/ServerContent.h"
#include "engine/assets/AssetPath.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the peer's content loader twice over: directly on folders, where a failed load must leave
// its reason in a string, and through the routes of a peer started on the shipped folder. The
// expected titles and counts are those of the shipped files, so editing that content means editing
// these tests as well. The route test keeps its steps in order, because a coupon used by the first
// account must be refused to it afterwards and still be granted to a second one.
std::string ShippedContent() {
  return (engine::DefaultAssetsRoot().parent_path() / "tools" / "devserver" / "content").string();
}

TEST(ContentRoutesTest, TheShippedContentLoadsAndABrokenFileIsRefusedWithItsReason) {
  std::string why;
  std::optional<devserver::ServerContent> shipped = devserver::ServerContent::Load(ShippedContent(), why);
  ASSERT_TRUE(shipped) << why;
  ASSERT_EQ(shipped->mails.size(), 2u);
  EXPECT_EQ(shipped->mails[0].title, "Welcome, Commander");
  ASSERT_TRUE(shipped->coupons);
  EXPECT_EQ(shipped->coupons->size(), 2u);

  support::TempDir dir;
  // The reason is looked for as a part of the message, so the loader may put more text around it.
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"mail.json", "[1]", "mail.json: not a JSON object"},
      {"mail.json", R"({"mails":[{"content":"x"}]})", "mail.json: mails[0]: title is required"},
      {"coupons.json", R"({"coupons":[{"code":"A","start":"soon","end":"2030-01-01T00:00:00Z"}]})",
       "coupons.json: coupons[0]: start must be an ISO-8601 instant"},
      {"notices.json", R"({"alerts":[{"_id":"a","title":"t","createdAt":"yesterday"}]})",
       "notices.json: alerts[0]: createdAt must be an ISO-8601 instant"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The folder is emptied for each case. A broken mail.json left from an earlier pass could be
    // refused first and hide the reason expected for coupons.json.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(dir.Path() / c.file) << c.text;
    EXPECT_FALSE(devserver::ServerContent::Load(dir.Path().string(), why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // A folder that does not exist is a failure too, not a world with empty content.
  EXPECT_FALSE(devserver::ServerContent::Load((dir.Path() / "missing").string(), why));
}

TEST(ContentRoutesTest, NoticesFillAnEmptyTableAndCouponsGrantOncePerAccount) {
  devserver::DevServerOptions options;
  options.contentDir = ShippedContent();
  testsupport::DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest("device-content-1");
  ASSERT_FALSE(token.empty());

  auto alerts = peer.Post("/notice/list", {{"type", "alert"}}, token);
  ASSERT_TRUE(alerts.envelope);
  ASSERT_EQ((*alerts.envelope)["data"]["alerts"].size(), 1u);
  EXPECT_EQ((*alerts.envelope)["data"]["alerts"][0]["title"], "Server maintenance notice");
  auto notices = peer.Post("/notice/list", Json::object(), token);
  EXPECT_EQ((*notices.envelope)["data"]["notices"].size(), 2u);

  auto Use = [&](const std::string& code, const std::string& who) {
    auto reply = peer.Post("/coupon/useCoupon", {{"coupon_number", code}}, who);
    return reply.envelope ? *reply.envelope : Json();
  };
  // The leading space and the trailing tab must be trimmed before the code is looked up.
  Json first = Use(" VORDAN2025\t", token);
  EXPECT_TRUE(first["data"]["success"].get<bool>());
  EXPECT_EQ(first["data"]["changedItems"], Json::parse(R"([{"item_id":"Gem","item_count":100}])"));
  // These refusals are ordinary answers with success false and no items. The first code fails
  // because this account has just used it.
  for (const char* refused : {"VORDAN2025", "vordan2025", "SUMMER2024", "NOSUCHCODE"}) {
    SCOPED_TRACE(refused);
    Json again = Use(refused, token);
    EXPECT_FALSE(again["data"]["success"].get<bool>());
    EXPECT_TRUE(again["data"]["changedItems"].empty());
  }
  // One byte over the cap is an error envelope with code 413, unlike an unknown code, which is
  // answered with success false.
  EXPECT_TRUE(Use(std::string(65, 'A'), token)["hasError"].get<bool>()) << "over the 64-byte cap";
  EXPECT_EQ(Use(std::string(65, 'A'), token)["code"], 413);

  const std::string other = peer.LoginAsGuest("device-content-2");
  EXPECT_TRUE(Use("VORDAN2025", other)["data"]["success"].get<bool>()) << "once per account";
  auto mail = peer.Post("/post/find", Json::object(), other);
  EXPECT_EQ((*mail.envelope)["data"]["userMailData"].size(), 2u) << "every new account gets the mails";
}

}  // namespace
