// The shipped ranking world (tools/devserver/fixtures/rankings.json) as OwnPlayer sees it: the
// board, a like of Alpha once a day, and another player's public record only. With
// VORDAN_RANKING_WORLD_DB set (the end-to-end drive passes its peer's database after the drive),
// the same checks run on that database, where the drive has already liked Alpha.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devserver/WorldFixture.h"
#include "support/RankingWorld.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* OWN_DEVICE = support::RANKING_WORLD_OWN_DEVICE;


bool WorldReplyFailed(const testsupport::DevServerFixture::Reply& reply) {
  return !reply.envelope || (*reply.envelope)["hasError"].get<bool>();
}

TEST(RankingWorldTest, OwnPlayerLikesAlphaOnceAndReadsOnlyThePublicRecord) {
  support::TempDir dir;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_RANKING_WORLD_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "world.db").string();
  options.worldFixture = support::ShippedRankingWorld();
  if (driven != nullptr) {
    // The drive's peer ran on the wall clock: the like it stored is of today.
    options.clockMs = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
  testsupport::DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(OWN_DEVICE);
  ASSERT_FALSE(token.empty());

  const Json board = (*peer.Post("/ranking/getStageRanking", Json::object(), token).envelope)["data"];
  ASSERT_EQ(board["rankingData"].size(), 4u);
  EXPECT_EQ(board["rankingData"][0]["nick_name"], "Alpha");
  EXPECT_EQ(board["rankingData"][3]["nick_name"], "OwnPlayer");
  EXPECT_EQ(board["myRanking"], 4);

  const Json like = {{"rank_type", "STAGE"}, {"gamerId", "rank-alpha"}};
  if (driven == nullptr) {
    EXPECT_EQ(board["rankingData"][0]["like"], 4);
    auto first = peer.Post("/ranking/likeRankingUser", like, token);
    ASSERT_FALSE(WorldReplyFailed(first));
    EXPECT_EQ((*first.envelope)["code"], 200);
    EXPECT_TRUE((*first.envelope)["data"]["claimedBonusReward"].get<bool>());
  } else {
    EXPECT_EQ(board["rankingData"][0]["like"], 5) << "the drive's like";
  }
  EXPECT_TRUE(WorldReplyFailed(peer.Post("/ranking/likeRankingUser", like, token))) << "a second like of the day";

  auto shown = peer.Post("/gameData/getOtherGamerData", {{"gamerId", "rank-alpha"}, {"key", "rankingprofile"}}, token);
  ASSERT_FALSE(WorldReplyFailed(shown));
  EXPECT_EQ((*shown.envelope)["data"]["data"]["highest_normal_stage_id"], 2020);
  EXPECT_TRUE(WorldReplyFailed(peer.Post("/gameData/getOtherGamerData", {{"gamerId", "rank-alpha"}, {"key", "currency"}}, token)));
}

}  // namespace
