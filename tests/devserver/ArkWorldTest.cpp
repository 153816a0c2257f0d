// The peer's Ark season (tools/devserver/fixtures/ark.json) as ArkPlayer sees it on Friday
// 2026-01-09: after a clear of stage 6001 the Ark board lists ArkPlayer with that stage. With
// VORDAN_ARK_WORLD_DB set (the end-to-end drive passes its peer's database after the drive), the
// clear is the one the game sent and the test only reads the board.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "engine/assets/AssetPath.h"
#include "devserver/WorldFixture.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ARK_PLAYER_DEVICE = "b0b1b2b3b4b5b6b7b8b9babbbcbdbebf";

TEST(ArkWorldTest, TheBoardListsArkPlayerWithTheStageCleared) {
  support::TempDir dir;
  std::string why;
  auto fixture = devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/ark.json", why);
  ASSERT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_ARK_WORLD_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "ark.db").string();
  options.worldFixture = fixture;
  const int64_t friday = devserver::ParseInstantMs("2026-01-09T01:00:00Z").value_or(0);
  options.clockMs = [friday] { return friday; };
  testsupport::DevServerFixture peer(options);
  peer.SetServerTimeMs(friday);
  const std::string token = peer.LoginAsGuest(ARK_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  if (driven == nullptr) {
    ASSERT_FALSE((*peer.Post("/ark/enter", Json::object(), token).envelope)["hasError"].get<bool>());
    auto clear = peer.Post("/ark/clear", {{"stage_id", 6001}, {"atk", 100}, {"card_count", 0}}, token);
    ASSERT_FALSE((*clear.envelope)["hasError"].get<bool>());
  }
  auto reply = peer.Post("/ark/getRank", Json::object(), token);
  ASSERT_TRUE(reply.envelope);
  ASSERT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.envelope->dump();
  const Json& rows = (*reply.envelope)["data"]["rankingResult"];
  bool listed = false;
  for (const auto& row : rows)
    if (row["nick_name"] == "ArkPlayer") {
      listed = true;
      EXPECT_EQ(row["stage_id"], 6001);
    }
  EXPECT_TRUE(listed) << rows.dump();
}

// ArkPlayer is first of the previous season until its claim closes it. With VORDAN_ARK_CLAIM_DB
// set (the claim drive passes its peer's database), the close is the one the game sent.
TEST(ArkWorldTest, ThePreviousSeasonIsClosedAfterTheClaim) {
  support::TempDir dir;
  std::string why;
  auto fixture = devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/ark.json", why);
  ASSERT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_ARK_CLAIM_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "ark.db").string();
  options.worldFixture = fixture;
  const int64_t friday = devserver::ParseInstantMs("2026-01-09T01:00:00Z").value_or(0);
  options.clockMs = [friday] { return friday; };
  testsupport::DevServerFixture peer(options);
  peer.SetServerTimeMs(friday);
  const std::string token = peer.LoginAsGuest(ARK_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  if (driven == nullptr) {
    auto before = peer.Post("/ark/enter", Json::object(), token);
    ASSERT_FALSE((*before.envelope)["hasError"].get<bool>());
    EXPECT_EQ((*before.envelope)["data"]["prevRankingInfo"]["myRankInfo"]["rank"], 1);
    ASSERT_FALSE((*peer.Post("/ark/resetLastSeasonData", Json::object(), token).envelope)["hasError"].get<bool>());
  }
  auto reply = peer.Post("/ark/enter", Json::object(), token);
  ASSERT_TRUE(reply.envelope);
  ASSERT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.envelope->dump();
  const Json& data = (*reply.envelope)["data"];
  EXPECT_FALSE(data.contains("prevRankingInfo") && data["prevRankingInfo"].contains("myRankInfo")) << data.dump();
}

}  // namespace
