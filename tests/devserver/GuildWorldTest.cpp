// The shipped guild world (tools/devserver/fixtures/guild.json) as Rookie sees it: no guild of
// its own, and Defenders (1, FREE, led by Alpha) in the list. With VORDAN_GUILD_WORLD_DB set (the
// end-to-end drive passes its peer's database after the drive), Rookie is a member of Defenders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devserver/WorldFixture.h"
#include "support/WorldFixtureFile.h"
#include "engine/assets/AssetPath.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ROOKIE_DEVICE = "7c1e2d3c4b5a69780f1e2d3c4b5a6994";

devserver::WorldFixture ShippedGuildWorld() { return support::ShippedWorld("guild.json"); }

TEST(GuildWorldTest, RookieIsInDefendersOnlyAfterTheDrive) {
  support::TempDir dir;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_GUILD_WORLD_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "world.db").string();
  options.worldFixture = ShippedGuildWorld();
  testsupport::DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(ROOKIE_DEVICE);
  ASSERT_FALSE(token.empty());

  auto mine = peer.Post("/guild/getMyGuild", Json::object(), token);
  ASSERT_TRUE(mine.envelope);
  ASSERT_FALSE((*mine.envelope)["hasError"].get<bool>());
  const Json& guild = (*mine.envelope)["data"]["guild"];
  if (driven == nullptr) {
    EXPECT_TRUE(guild.is_null());
    auto list = peer.Post("/guild/listServerGuilds", Json::object(), token);
    ASSERT_TRUE(list.envelope);
    bool listed = false;
    for (const Json& doc : (*list.envelope)["data"]["guilds"])
      listed = listed || (doc["guild_idx"] == 1 && doc["guild_name"] == "Defenders" && doc["join_type"] == "FREE");
    EXPECT_TRUE(listed);
    return;
  }
  ASSERT_TRUE(guild.is_object());
  EXPECT_EQ(guild["guild_name"], "Defenders");
  bool member = false;
  for (const Json& m : guild["members"]) member = member || m["gamerId"] == "guild-rookie";
  EXPECT_TRUE(member) << guild.dump();
}

}  // namespace
