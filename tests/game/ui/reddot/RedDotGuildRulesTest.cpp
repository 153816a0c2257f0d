// The guild badges against the loopback peer's guild world: Sentinels (2, APPROVAL) led by Dagny
// with Eska a member, and Fenwick asking to join. Until a detail is loaded the badge follows the
// server's one-call summary; once it is loaded, the detail decides.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/GuildWorldPlayers.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace {

using namespace test_social;

constexpr const char* ESKA = "9a000000000000000000000000000005";
constexpr const char* JOIN_REQUEST = "Lobby.Guild.Hall.Manage.JoinRequest";
constexpr const char* FREE_DONATION = "Lobby.Guild.Mission.Donation.Free";

class RedDotGuildRules : public SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    devserver::DevServerOptions options;
    options.worldFixture = GuildWorld();
    peer.emplace(options);
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  void TearDown() override {
    if (dots != nullptr) {
      dots->Cleanup();
      locator.Remove<game::RedDotManager>();
      engine::Object::DestroyImmediate(dots->gameObject());
    }
    if (guild) guild->Cleanup();
    SocialPeerTest::TearDown();
  }

  // Logs in as the device's account with a guild manager of its own and the guild content open.
  void Become(const char* device) {
    if (guild) guild->Cleanup();
    server->Cleanup();
    game::AuthTokenHelper::ClearAuthData();
    ResetStores();
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    LogIn();
    guild = Make<game::GuildManager>();
    Init(*guild);
    if (!unlocks) {
      unlocks = Make<game::ContentUnlockManager>();
      unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::UI_Guild)});
    }
    if (dots == nullptr) {
      dots = engine::GameObject::Create("RedDotManager")->AddComponent<game::RedDotManager>();
      locator.Put<game::RedDotManager>(dots);
      Init(*dots);
    }
  }
  bool On(const char* id) const { return dots->IsRedDotActive(id); }

  std::shared_ptr<game::GuildManager> guild;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
  game::RedDotManager* dots = nullptr;
};

TEST_F(RedDotGuildRules, TheSummaryStandsInForEachDetailUntilItIsLoaded) {
  Become(FENWICK);
  ASSERT_TRUE(Await(guild->JoinGuildAsync(2, "let me in")).has_value());

  Become(DAGNY);
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  ASSERT_TRUE(guild->IsMyGuildLeader());
  Await(guild->RefreshMainRedDotAsync());
  ASSERT_TRUE(guild->CachedMainRedDot().has_value());
  ASSERT_FALSE(guild->IsPendingJoinRequestCountLoaded());
  ASSERT_FALSE(guild->IsDailyDonationLoaded());
  dots->SetRedDotActive(FREE_DONATION, true);
  dots->CheckGuildAvailability();
  EXPECT_TRUE(On(JOIN_REQUEST)) << "the summary's join request";
  EXPECT_EQ(On(FREE_DONATION), guild->CachedMainRedDot()->donation) << "the summary's donation flag";

  // Loaded details take over: one request waits; no donation was made today.
  Await(guild->RefreshPendingJoinRequestsAsync());
  ASSERT_TRUE(guild->IsPendingJoinRequestCountLoaded());
  Await(guild->GetDailyDonationAsync());
  ASSERT_TRUE(guild->IsDailyDonationLoaded());
  ASSERT_EQ(guild->CachedDailyDonationCount(), 0);
  dots->CheckGuildAvailability();
  EXPECT_TRUE(On(JOIN_REQUEST));
  EXPECT_TRUE(On(FREE_DONATION)) << "the day's donation count is below 1";
  dots->CheckGuildMainRedDotAvailability();
  EXPECT_TRUE(On(FREE_DONATION)) << "the summary no longer decides a loaded detail";

  // A member who does not lead the guild sees no join request.
  Become(ESKA);
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  ASSERT_FALSE(guild->IsMyGuildLeader());
  dots->CheckGuildJoinRequestAvailability();
  EXPECT_FALSE(On(JOIN_REQUEST));
}

}  // namespace
