// The raid side of the guild manager against the in-process peer seeded with the shipped raid
// world (tools/devserver/fixtures/raid.json): Defenders (1) with Lead (12000 damage today) and
// Ivy (500 gems), an open season on stage 8001, and an outsider. The client's server clock and
// the peer's clock both start at 2026-01-01 12:00 UTC.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/server/IServerTimeConnection.h"
#include "game/server/ServerTimeManager.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/social/guild/ui/GuildRaidLobbyUI.h"
#include "support/FixedTimeConnection.h"
#include "support/WorldFixtureFile.h"

namespace {

using game::ECurrencyType;
using game::GuildManager;

constexpr const char* IVY = "5a1d0000000000000000000000000001";
constexpr const char* OUTSIDER = "5a1d0000000000000000000000000003";
constexpr int64_t START_MS = 1'767'268'800'000;  // 2026-01-01T12:00:00Z

// A manager whose clear can be made to throw instead of replying.
class ThrowingClearGuildManager : public GuildManager {
 public:
  bool throwOnClear = false;
  engine::Task<Reply<game::GuildRaidClearResponse>> ClearRaidBattleAsync(game::GuildRaidClearRequest request) override {
    if (throwOnClear) throw std::runtime_error("connection reset");
    return GuildManager::ClearRaidBattleAsync(std::move(request));
  }
};

class GuildRaidAgainstPeer : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&_timeConnection);
    devserver::DevServerOptions options;
    options.worldFixture = support::ShippedWorld("raid.json");
    auto now = _peerNowMs;
    options.clockMs = [now] { return now->load(); };
    peer.emplace(options);
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  void TearDown() override {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
    if (guild) guild->Cleanup();
    locator.Put<GuildManager>(nullptr);
    guild.reset();
    if (wallet) wallet->Cleanup();
    wallet.reset();
    if (store && store->IsInitialized()) store->Cleanup();
    store.reset();
    if (_clock) _clock->Cleanup();
    locator.Put<game::ServerTimeManager>(nullptr);
    _clock.reset();
    SocialPeerTest::TearDown();
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
  }

  void Become(const char* device) {
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    StartPlayer();
    _clock = std::make_shared<game::ServerTimeManager>();
    engine::Task<> sync = _clock->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return sync.IsCompleted() && _clock->IsServerTimeSynced(); }));
    locator.Put<game::ServerTimeManager>(_clock.get());
    guild = std::make_shared<ThrowingClearGuildManager>();
    locator.Put<GuildManager>(guild.get());
    Init(*guild);
    Await(guild->RefreshMyGuildAsync());
  }

  int32_t Count(const std::string& path) {
    int32_t n = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++n;
    return n;
  }

  template <class M>
  std::vector<M>& Watch() {
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    auto seen = std::make_shared<std::vector<M>>();
    broker->Subscribe<M>(this, std::function<void(const M&)>([seen](const M& m) { seen->push_back(m); }));
    _unsubscribe.push_back([broker, this] { broker->Unsubscribe<M>(this); });
    _kept.push_back(seen);
    return *seen;
  }

  // Submits a clear the way the raid battle does and waits for it to settle.
  void Clear(int64_t damage) {
    guild->SubmitRaidClear(damage);
    engine::Task<> pending = guild->PendingRaidClear();
    ASSERT_TRUE(Pump([&] { return pending.IsCompleted(); }));
  }

  std::shared_ptr<ThrowingClearGuildManager> guild;

 private:
  support::FixedTimeConnection _timeConnection;
  std::shared_ptr<std::atomic<int64_t>> _peerNowMs = std::make_shared<std::atomic<int64_t>>(START_MS);
  std::shared_ptr<game::ServerTimeManager> _clock;
  std::vector<std::function<void()>> _unsubscribe;
  std::vector<std::shared_ptr<void>> _kept;
};

TEST_F(GuildRaidAgainstPeer, TheStatusIsCachedAndTheSameTextAnnouncesNothing) {
  Become(IVY);
  auto& updates = Watch<game::GuildRaidStatusUpdatedMessage>();
  EXPECT_TRUE(Await(guild->EnsureRaidStatusFreshAsync()));
  ASSERT_TRUE(guild->CachedRaidStatus());
  const game::GuildRaidStatus& status = *guild->CachedRaidStatus();
  EXPECT_EQ(status.StageId, 8001);
  EXPECT_EQ(status.GuildDailyDamage, 12000);
  EXPECT_EQ(updates.size(), 1u);
  ASSERT_TRUE(guild->CachedRaidQuestStatus());
  // No tier is reached yet: Ivy has no damage, the guild's 12000 is below the member track's first tier.
  EXPECT_FALSE(guild->HasClaimableRaidQuest());

  ClearJournal();
  EXPECT_TRUE(Await(guild->EnsureRaidStatusFreshAsync()));
  EXPECT_EQ(Count("/guild/raid/enter"), 0) << "fresh for five minutes";
  Await(guild->RefreshRaidStatusAsync());
  EXPECT_EQ(Count("/guild/raid/enter"), 1);
  EXPECT_EQ(updates.size(), 1u) << "the same status text is no change";
}

TEST_F(GuildRaidAgainstPeer, APaidEntryIsChargedOnlyAfterItsClearWasAccepted) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  const int32_t price = game::ClanConstDataParser::RaidSpendGem();
  ASSERT_GT(price, 0);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  struct Step {
    bool paid;
    int64_t damage;
    int32_t charged;  // gems the wallet loses
    int32_t attempts;  // today's attempts the refreshed status shows
  };
  // Free, then paid, then refused by the peer (no attempt left): the refused one costs nothing.
  const Step steps[] = {{false, 3000, 0, 1}, {true, 2000, price, 2}, {true, 500, 0, 2}};
  int32_t expected = gems;
  for (const Step& step : steps) {
    guild->SetPendingRaidEntryPaid(step.paid);
    Clear(step.damage);
    expected -= step.charged;
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), expected) << step.damage;
    EXPECT_FALSE(guild->PendingRaidEntryPaid());
    Await(guild->EnsureRaidStatusFreshAsync());
    EXPECT_EQ(guild->CachedRaidStatus()->TodayAttemptCount, step.attempts) << step.damage;
  }
  EXPECT_EQ(guild->CachedRaidStatus()->MyDailyDamage, 5000);
}

TEST_F(GuildRaidAgainstPeer, ARefreshStartedDuringAClearAsksTheServerAfterTheClearsReply) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  ClearJournal();
  guild->SetPendingRaidEntryPaid(false);
  guild->SubmitRaidClear(4000);
  engine::Task<> refresh = guild->RefreshRaidStatusAsync();
  ASSERT_TRUE(Pump([&] { return refresh.IsCompleted(); }));
  std::vector<std::string> order;
  for (const auto& line : Journal())
    if (line["path"] == "/guild/raid/clear" || line["path"] == "/guild/raid/enter") order.push_back(line["path"]);
  EXPECT_EQ(order, (std::vector<std::string>{"/guild/raid/clear", "/guild/raid/enter"}));
  EXPECT_EQ(guild->CachedRaidStatus()->MyDailyDamage, 4000);
}

TEST_F(GuildRaidAgainstPeer, AClearThatThrowsClearsThePaidMarkAndTheNextRefreshGoesOn) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  guild->throwOnClear = true;
  guild->SetPendingRaidEntryPaid(true);
  Clear(9000);
  EXPECT_FALSE(guild->PendingRaidEntryPaid()) << "the mark ends with the submission";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  guild->throwOnClear = false;
  ClearJournal();
  engine::Task<> refresh = guild->RefreshRaidStatusAsync();
  ASSERT_TRUE(Pump([&] { return refresh.IsCompleted(); }));
  EXPECT_TRUE(refresh.IsSucceeded());
  EXPECT_EQ(Count("/guild/raid/enter"), 1);
}

TEST_F(GuildRaidAgainstPeer, ConfirmedQuestTiersArePaidByTheManagerOnceAndOnlyOnTheirTrack) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(90000);  // the guild reaches 102000: member tier 1 (100000), not tier 2 (500000)
  const int32_t clan = wallet->GetCurrency(ECurrencyType::Gem);
  auto reply = Await(guild->ClaimRaidQuestAsync("member", 1));
  ASSERT_TRUE(reply && !reply->hasError);
  const auto& member = guild->CachedRaidQuestStatus()->claimed_member_ids;
  ASSERT_TRUE(member);
  EXPECT_EQ(*member, (std::vector<int32_t>{1}));
  EXPECT_FALSE(guild->CachedRaidQuestStatus()->claimed_personal_ids.value_or(std::vector<int32_t>{}).size() > 0);
  const auto tiers = guild->RaidMemberReward()->GetTiers();
  ASSERT_FALSE(tiers.empty());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), clan + tiers.front().RewardAmount)
      << "granted without any screen";
  // A second claim is refused by the peer and pays nothing.
  Await(guild->ClaimRaidQuestAsync("member", 1));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), clan + tiers.front().RewardAmount);
}

TEST_F(GuildRaidAgainstPeer, AnOutsiderGetsNoStatus) {
  Become(OUTSIDER);
  EXPECT_FALSE(Await(guild->EnsureRaidStatusFreshAsync()));
  EXPECT_FALSE(guild->CachedRaidStatus());
  auto reply = Await(guild->ClearRaidBattleAsync(GuildManager::BuildClearRequest(100)));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->hasError);
}

TEST(GuildRaidLobbyRules, EntryAndStageFollowTheStatus) {
  using Lobby = game::GuildRaidLobbyUI;
  const game::GuildRaidEntranceConfigSO config;  // 2 a day, 1 free
  struct Case {
    int32_t used;
    int32_t remaining;
    bool free;
  };
  for (const Case& c : {Case{0, 2, true}, Case{1, 1, false}, Case{2, 0, false}}) {
    game::GuildRaidStatus status;
    status.TodayAttemptCount = c.used;
    EXPECT_EQ(Lobby::RemainingAttempts(&config, &status), c.remaining) << c.used;
    EXPECT_EQ(Lobby::IsNextEntryFree(&config, &status), c.free) << c.used;
  }
  EXPECT_TRUE(Lobby::IsNextEntryFree(&config, nullptr));
  game::GuildRaidStatus status;
  EXPECT_EQ(Lobby::ResolveStageId(&status), 8001);
  status.StageId = 8002;
  EXPECT_EQ(Lobby::ResolveStageId(&status), 8002) << "the status's stage, not always 8001";
  EXPECT_EQ(Lobby::FormatHms(engine::TimeSpan::FromSeconds(100 * 3600 + 61)), "100:01:01");
  EXPECT_EQ(Lobby::FormatHms(engine::TimeSpan::FromSeconds(-5)), "00:00:00");
}

}  // namespace
