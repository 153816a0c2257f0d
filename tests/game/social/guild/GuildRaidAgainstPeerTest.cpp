// The raid side of the guild manager against the in-process peer seeded with the shipped raid
// world (tools/devserver/fixtures/raid.json): Defenders (1) with Lead (12000 damage today) and
// Ivy (500 gems), an open season on stage 8001, and an outsider. The client's server clock and
// the peer's clock both start at 2026-01-01 12:00 UTC.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/FaultHooks.h"
#include "engine/platform/DeviceInfo.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/save/PlayerDataManager.h"
#include "engine/ui/RectTransform.h"
#include "game/social/guild/ui/activities/GuildDiscountParticipantSlot.h"
#include "game/social/guild/ui/activities/GuildMissionPopup.h"
#include "game/social/guild/ui/activities/GuildQuestPanel.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "engine/ui/RoundedImage.h"
#include "game/social/guild/ui/activities/GuildQuestRewardPanel.h"
#include "game/social/guild/ui/activities/GuildQuestProgressNode.h"
#include "game/social/guild/ui/activities/GuildQuestSlot.h"
#include "game/social/guild/ui/activities/GuildDiscountPopup.h"
#include "game/core/localization/LocalizationManager.h"
#include "engine/util/Json.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficePresenter.h"
#include "game/social/guild/ui/management/GuildPersonnelOfficeUI.h"
#include "game/social/guild/ui/raid/GuildRentalCandidateSlot.h"
#include "game/social/rankings/RankingUserDetailPopup.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingPanel.h"
#include "game/social/guild/ui/raid/GuildRaidGuildRankingSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingPanel.h"
#include "game/social/guild/ui/raid/GuildRaidMemberRankingSlot.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPanel.h"
#include "game/data/BalanceDataManager.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/guild/ui/raid/GuildRaidQuestPopup.h"
#include "game/social/guild/ui/raid/GuildRaidQuestSlot.h"
#include "game/social/guild/ui/raid/GuildRaidRankingPopup.h"
#include "game/social/guild/ui/management/GuildIcon.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/ui/hall/GuildHallUI.h"
#include "game/social/guild/ui/activities/GuildShopItemSlot.h"
#include "game/social/guild/ui/activities/GuildShopPopup.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "support/FixedTimeConnection.h"
#include "support/WorldFixtureFile.h"

namespace {

using game::ECurrencyType;
using game::GuildManager;

// Become writes one of these ids into the device-id file before signing in, so the id decides
// which seeded player a test acts as. IVY is a member of guild 1 and OUTSIDER belongs to no guild.
constexpr const char* IVY = "5a1d0000000000000000000000000001";
constexpr const char* OUTSIDER = "5a1d0000000000000000000000000003";
constexpr int64_t START_MS = 1'767'268'800'000;  // 2026-01-01T12:00:00Z

// A manager whose clear can be made to throw instead of replying.
class ThrowingClearGuildManager : public GuildManager {
 public:
  // Off by default, so the class acts as the plain manager until a test sets it. It is read on
  // every call and can be switched on and off within one test.
  bool throwOnClear = false;
  // There is no co_await in this body, so it is an ordinary function: the exception leaves the
  // call itself and no task is ever returned. A caller that only handles failed tasks would miss
  // it.
  engine::Task<Reply<game::GuildRaidClearResponse>> ClearRaidBattleAsync(game::GuildRaidClearRequest request) override {
    if (throwOnClear) throw std::runtime_error("connection reset");
    return GuildManager::ClearRaidBattleAsync(std::move(request));
  }
};

// The scene service with the raid battle load replaced by a counter.
class RaidLoadCounter final : public game::SceneManager {
 public:
  // The returned task is already complete, so a caller awaiting the load goes straight on and no
  // scene is needed. The counter rises per call, which makes a second load visible even when both
  // name the same stage.
  engine::Task<> LoadGuildRaidSceneAsync(int32_t stageId) override {
    ++raidLoads;
    lastStage = stageId;
    return engine::CompletedTask();
  }
  int32_t raidLoads = 0;
  int32_t lastStage = 0;
};

// SetUp only puts the server side in place. Each test then calls Become, which signs a player in
// and builds the clock, the player data and the guild manager in that order; before that call
// guild and player are null. From there a test drives the manager or a popup and compares the
// wallet, the cached status and the peer's request journal.
class GuildRaidAgainstPeer : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    // Bound before any clock exists, because the ServerTimeManager that Become creates
    // synchronises through this connection. The base SetUp has to run first and its TearDown runs
    // before the binding is removed again.
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&_timeConnection);
    devserver::DevServerOptions options;
    options.worldFixture = support::ShippedWorld("raid.json");
    // The lambda holds its own share of the time value, so the peer can go on reading it however
    // long it keeps the options. The value is atomic, so a read from another thread is well
    // defined.
    auto now = _peerNowMs;
    options.clockMs = [now] { return now->load(); };
    // This replaces the peer the base fixture made with one that serves the raid world. The
    // address variable must be set again afterwards, since it has to name the new peer's own
    // address.
    peer.emplace(options);
    game::GuildScreenTemplates::RegisterAll();
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  void TearDown() override {
    // Popups go first, with a few frames to finish closing, while the managers they talk to still
    // exist. After that each service is cleaned up, taken out of the locator and only then
    // released, because the locator holds plain pointers.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    // The handlers are keyed by this fixture, so they are removed before the base TearDown runs
    // and before the fixture itself is gone.
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
    // The null checks matter when Become stopped at its clock assertion: the clock is then set
    // while guild and player are still empty.
    if (guild) guild->Cleanup();
    locator.Put<GuildManager>(nullptr);
    guild.reset();
    if (player) player->Cleanup();
    locator.Put<game::PlayerDataManager>(nullptr);
    player.reset();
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

  // Signs in as the player of the given device id and builds the client side around that player.
  // It loads the guild but not the raid status, so a test that needs the status asks for it
  // itself, and the first raid request is left for the test to observe.
  void Become(const char* device) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The id must be on disk before DeviceInfo is reset and the sign-in starts, or the player
    // would be signed in under an older id.
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    StartPlayer();
    _clock = std::make_shared<game::ServerTimeManager>();
    engine::Task<> sync = _clock->InitializeAsync();
    // Both conditions are needed: a completed task alone does not show that a server time was
    // received. The clock enters the locator only after this, so nothing can look up one that has
    // not been synchronised.
    ASSERT_TRUE(Pump([&] { return sync.IsCompleted() && _clock->IsServerTimeSynced(); }));
    locator.Put<game::ServerTimeManager>(_clock.get());
    player = std::make_shared<game::PlayerDataManager>();
    // The id comes from the signed-in session, so this has to follow StartPlayer. The ranking
    // tests rely on it to find the player's own row.
    player->SetUserInfo("", server->CurrentGamerId(), 1);
    locator.Put<game::PlayerDataManager>(player.get());
    guild = std::make_shared<ThrowingClearGuildManager>();
    // The manager is put into the locator before it is initialised and refreshed, so code that
    // looks it up during those steps finds this instance.
    locator.Put<GuildManager>(guild.get());
    Init(*guild);
    // The result is not checked here, because the outsider has no guild to load and still has to
    // get through Become.
    Await(guild->RefreshMyGuildAsync());
  }

  // Counts the journal lines since the last ClearJournal whose path matches exactly.
  // "/guild/raid/quest/claim" therefore does not include "/guild/raid/quest/claim-all", and a test
  // can tell a single claim from a batch.
  int32_t Count(const std::string& path) {
    int32_t n = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++n;
    return n;
  }

  // Collects every M published from this call on, so call it before the action to be observed. The
  // returned reference stays valid for the whole test because _kept shares ownership of the
  // vector, but a reference to an element may be lost when a later message makes the vector grow.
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
    // The task is fetched right after the submission, so it belongs to this clear. Waiting for
    // completion rather than success lets the same helper serve clears that are refused or that
    // throw. The paid mark has to be set before Clear is called.
    engine::Task<> pending = guild->PendingRaidClear();
    ASSERT_TRUE(Pump([&] { return pending.IsCompleted(); }));
  }

  // Runs frames until no transfer is in flight for a while.
  void Settle() {
    // One idle check is not enough, because a reply may start a follow-up request a moment later.
    // The count returns to 0 whenever a transfer is in flight, so the wait ends only at the
    // eleventh idle check in a row.
    int quiet = 0;
    ASSERT_TRUE(PumpWithWorker([&] {
      quiet = engine::net::HttpClient::Current().InFlight() == 0 ? quiet + 1 : 0;
      return quiet > 10;
    }));
  }
  template <class T>
  T* Opened() {
    return dynamic_cast<T*>(ui().IsOpened<T>());
  }

  // Typed as the throwing subclass so that tests can reach throwOnClear. The locator keeps only
  // the raw pointer, so this shared pointer has to outlive the locator's entry.
  std::shared_ptr<ThrowingClearGuildManager> guild;
  std::shared_ptr<game::PlayerDataManager> player;

 private:
  support::FixedTimeConnection _timeConnection;
  // Nothing in the fixture moves this value on, so for the peer a whole test happens at one
  // instant of one day. That is what makes the once-a-day limits come out the same on every run.
  std::shared_ptr<std::atomic<int64_t>> _peerNowMs = std::make_shared<std::atomic<int64_t>>(START_MS);
  std::shared_ptr<game::ServerTimeManager> _clock;
  std::vector<std::function<void()>> _unsubscribe;
  // Holds vectors of different message types in one list. A shared_ptr<void> made from a typed one
  // still destroys the object with its real type.
  std::vector<std::shared_ptr<void>> _kept;
};

// Two ways of asking are compared. Ensure answers from the cache while the status is fresh,
// Refresh goes to the server regardless, and a message is published only when the content differs.
TEST_F(GuildRaidAgainstPeer, TheStatusIsCachedAndTheSameTextAnnouncesNothing) {
  Become(IVY);
  // Subscribed before the first fetch, so the one expected update is the change from no status to
  // the seeded one.
  auto& updates = Watch<game::GuildRaidStatusUpdatedMessage>();
  EXPECT_TRUE(Await(guild->EnsureRaidStatusFreshAsync()));
  ASSERT_TRUE(guild->CachedRaidStatus());
  // This refers into the cached status, so it is used only up to the next refresh, which may
  // replace what it points to.
  const game::GuildRaidStatus& status = *guild->CachedRaidStatus();
  EXPECT_EQ(status.StageId, 8001);
  EXPECT_EQ(status.GuildDailyDamage, 12000);
  EXPECT_EQ(updates.size(), 1u);
  // The quest status was never asked for separately: fetching the raid status has to fill it as
  // well.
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

// The paid mark is only a note on the coming clear. The gems leave the wallet when the server
// accepts that clear, so a refused one must leave the balance alone and still use up the mark.
TEST_F(GuildRaidAgainstPeer, APaidEntryIsChargedOnlyAfterItsClearWasAccepted) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  // The price is read from the shipped constants, so the test holds for whatever they say. It must
  // be above zero, or a paid entry could not be told from a free one.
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
  // The running total carries over from step to step. With 500 gems and a price of p the balances
  // expected are 500, then 500 - p, then 500 - p again after the refusal.
  int32_t expected = gems;
  for (const Step& step : steps) {
    guild->SetPendingRaidEntryPaid(step.paid);
    Clear(step.damage);
    expected -= step.charged;
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), expected) << step.damage;
    EXPECT_FALSE(guild->PendingRaidEntryPaid());
    // Ensure would keep a status less than five minutes old, so a correct attempt count here also
    // shows that the clear did not leave the old status in use.
    Await(guild->EnsureRaidStatusFreshAsync());
    EXPECT_EQ(guild->CachedRaidStatus()->TodayAttemptCount, step.attempts) << step.damage;
  }
  // 3000 and 2000 were accepted; the refused 500 must not show up in the day's damage.
  EXPECT_EQ(guild->CachedRaidStatus()->MyDailyDamage, 5000);
}

// A refresh that overtook the clear would cache the damage from before the battle as if it were
// fresh. The manager therefore has to hold the refresh back until the clear has been answered.
TEST_F(GuildRaidAgainstPeer, ARefreshStartedDuringAClearAsksTheServerAfterTheClearsReply) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  ClearJournal();
  guild->SetPendingRaidEntryPaid(false);
  // SubmitRaidClear is called directly because the Clear helper would wait for the reply, and the
  // refresh has to start while the clear is still under way.
  guild->SubmitRaidClear(4000);
  engine::Task<> refresh = guild->RefreshRaidStatusAsync();
  ASSERT_TRUE(Pump([&] { return refresh.IsCompleted(); }));
  std::vector<std::string> order;
  // Only the two paths in question are kept, so unrelated requests in between cannot upset the
  // comparison of their order.
  for (const auto& line : Journal())
    if (line["path"] == "/guild/raid/clear" || line["path"] == "/guild/raid/enter") order.push_back(line["path"]);
  EXPECT_EQ(order, (std::vector<std::string>{"/guild/raid/clear", "/guild/raid/enter"}));
  EXPECT_EQ(guild->CachedRaidStatus()->MyDailyDamage, 4000);
}

// Since a refresh waits for a pending clear, a clear that ends in an exception must neither leave
// that wait hanging nor pass its failure on to the refresh.
TEST_F(GuildRaidAgainstPeer, AClearThatThrowsClearsThePaidMarkAndTheNextRefreshGoesOn) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  guild->throwOnClear = true;
  guild->SetPendingRaidEntryPaid(true);
  // This returns only if the pending task completes in spite of the exception. The 9000 damage
  // never reaches the peer, because the override throws before it sends anything.
  Clear(9000);
  EXPECT_FALSE(guild->PendingRaidEntryPaid()) << "the mark ends with the submission";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  guild->throwOnClear = false;
  ClearJournal();
  engine::Task<> refresh = guild->RefreshRaidStatusAsync();
  ASSERT_TRUE(Pump([&] { return refresh.IsCompleted(); }));
  // Completion alone would also be true of a refresh that failed along with the clear, so success
  // is checked separately.
  EXPECT_TRUE(refresh.IsSucceeded());
  EXPECT_EQ(Count("/guild/raid/enter"), 1);
}

// The two tracks keep separate lists of claimed ids, and tier 1 exists on both. A claim on one
// track must not mark the same number on the other.
TEST_F(GuildRaidAgainstPeer, ConfirmedQuestTiersArePaidByTheManagerOnceAndOnlyOnTheirTrack) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(90000);  // the guild reaches 102000: member tier 1 (100000), not tier 2 (500000)
  // The first member tier is paid in gems, so the gem balance is compared here, whereas the tests
  // of the personal track compare clan currency. It is read after the clear, which leaves the
  // claim as the only change.
  const int32_t clan = wallet->GetCurrency(ECurrencyType::Gem);
  auto reply = Await(guild->ClaimRaidQuestAsync("member", 1));
  ASSERT_TRUE(reply && !reply->hasError);
  const auto& member = guild->CachedRaidQuestStatus()->claimed_member_ids;
  ASSERT_TRUE(member);
  EXPECT_EQ(*member, (std::vector<int32_t>{1}));
  // value_or treats an absent list and an empty one alike, since both mean that nothing was
  // claimed on the personal track.
  EXPECT_FALSE(guild->CachedRaidQuestStatus()->claimed_personal_ids.value_or(std::vector<int32_t>{}).size() > 0);
  const auto tiers = guild->RaidMemberReward()->GetTiers();
  ASSERT_FALSE(tiers.empty());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), clan + tiers.front().RewardAmount)
      << "granted without any screen";
  // A second claim is refused by the peer and pays nothing.
  Await(guild->ClaimRaidQuestAsync("member", 1));
  // The expected amount is the same as after the first claim, so a manager that paid on request
  // rather than on confirmation would fail here.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), clan + tiers.front().RewardAmount);
}

// A batch can succeed in part. The reply as a whole carries no error while each entry says for
// itself whether its tier was claimed, and both marking and paying have to follow the entries.
TEST_F(GuildRaidAgainstPeer, ClaimAllMarksAndPaysEachConfirmedTierOnce) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(60000);  // personal tiers 1 (10000) and 2 (50000), not 3
  Await(guild->EnsureRaidQuestStatusFreshAsync());
  const int32_t before = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  // Tier 3 is asked for on purpose although 60000 damage does not reach it. The answer still has
  // three entries, in the order of the request, with the last one not claimed.
  auto reply = Await(guild->ClaimRaidQuestsAsync("personal", {1, 2, 3}));
  ASSERT_TRUE(reply && !reply->hasError && reply->data && reply->data->claimed);
  ASSERT_EQ(reply->data->claimed->size(), 3u);
  EXPECT_TRUE((*reply->data->claimed)[0].is_claimed);
  EXPECT_TRUE((*reply->data->claimed)[1].is_claimed);
  EXPECT_FALSE((*reply->data->claimed)[2].is_claimed);
  EXPECT_EQ(guild->CachedRaidQuestStatus()->claimed_personal_ids, (std::vector<int32_t>{1, 2}));
  const auto tiers = guild->RaidPersonalReward()->GetTiers();
  // Only the two confirmed tiers are added up, from the same table the manager pays by, so no
  // reward amount is fixed in the test.
  const int32_t paid = tiers[0].RewardAmount + tiers[1].RewardAmount;
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency), before + paid);
  Await(guild->ClaimRaidQuestsAsync("personal", {1, 2}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency), before + paid) << "claimed once a day";
}

// A table store that answers the raid's personal tiers from a text of the test's own.
class PersonalTierStore final : public game::BalanceDataManager {
 public:
  std::string personal;
  // Any other table is reported as absent. A module initialised while this store is in the locator
  // would therefore find no data, which is why the test below reloads only the personal rewards.
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName == game::CLAN_RAID_PERSONAL_REWARD_TABLE) return personal;
    return std::nullopt;
  }
};

// A confirmed tier of no currency (-1) is claimed and adds nothing; the others are paid.
TEST_F(GuildRaidAgainstPeer, AConfirmedTierOfNoCurrencyAddsNothing) {
  Become(IVY);
  PersonalTierStore tables;
  // Tier 1 pays 20 of currency 1128, which the wallet holds as ClanCurrency. Tier 2 has type -1
  // but a real amount of 40, so a payment that ignored the type would show up somewhere.
  tables.personal = R"({"datas":[{"id":1,"minDamage":10000,"rewardType":1128,"rewardAmount":20},)"
                    R"({"id":2,"minDamage":50000,"rewardType":-1,"rewardAmount":40}]})";
  locator.Put<game::BalanceDataManager>(&tables);
  // The module already took its tiers from the shipped table, so it has to be initialised again
  // after the store was swapped.
  guild->RaidPersonalReward()->Initialize();
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(60000);  // personal tiers 1 and 2
  Await(guild->EnsureRaidQuestStatusFreshAsync());
  const int32_t before = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  auto reply = Await(guild->ClaimRaidQuestsAsync("personal", {1, 2}));
  ASSERT_TRUE(reply && !reply->hasError && reply->data && reply->data->claimed);
  // Both tiers count as claimed, so the one without a currency is not offered again; the balance
  // still rises by 20 and not by 60.
  EXPECT_EQ(guild->CachedRaidQuestStatus()->claimed_personal_ids, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency), before + 20);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::None), 0) << "no None balance is written";
  // The locator points at a local object, so it is emptied before that object goes out of scope.
  locator.Put<game::BalanceDataManager>(nullptr);
}

// The personal track with tiers 1 and 2 reached and tier 1 already claimed: reached first, then
// the ones not reached, then the claimed one; a tap claims tier 2 and shows only what the server
// confirmed, paid once (by the manager, not a second time by the screen).
TEST_F(GuildRaidAgainstPeer, TheQuestPanelListsClaimableFirstAndClaimsTheTrackInOneRequest) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(60000);
  Await(guild->ClaimRaidQuestAsync("personal", 1));
  // Brings the cache up to date after the clear and the first claim. The popup can then draw from
  // it at once, which the request count below depends on.
  Await(guild->RefreshRaidStatusAsync());
  // Read after tier 1 was paid, so the difference at the end is the reward of tier 2 alone.
  const int32_t before = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  ClearJournal();
  auto* popup = dynamic_cast<game::GuildRaidQuestPopup*>(ui().Show<game::GuildRaidQuestPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(Count("/guild/raid/quest/status"), 0) << "a cached status is shown without a request";
  game::GuildRaidQuestPanel* panel = popup->_personalPanel.Get();
  ASSERT_NE(panel, nullptr);
  std::vector<int32_t> order;
  for (game::GuildRaidQuestSlot* row : panel->RowsInDisplayOrder()) order.push_back(row->QuestId());
  // With 60000 damage tiers 1 (10000) and 2 (50000) are reached. Tier 1 is already claimed and
  // goes to the end, tier 2 leads, and 3 to 5 keep their order in between.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 1}));
  // The pointer stays with the row of tier 2 when the list is sorted again, so it can still be
  // asked after the claim, when another row is in front.
  game::GuildRaidQuestSlot* second = panel->RowsInDisplayOrder().front();
  EXPECT_TRUE(second->IsClaimable());
  EXPECT_EQ(second->_descriptionText->text(), Text("clan_raid_person_Quest2"));
  // The damage is 60000, but the shown progress stops at the tier's own goal.
  EXPECT_EQ(second->_progressText->text(), "50.0K/50.0K");
  second->_claimButton->Click();
  second->_claimButton->Click();  // a second tap while the claim runs does nothing
  Settle();
  RunFrames(2);
  // Even a single claimable tier goes through the batch path, and the second tap adds no request
  // of its own.
  EXPECT_EQ(Count("/guild/raid/quest/claim-all"), 1);
  EXPECT_TRUE(second->Claimed());
  EXPECT_EQ(panel->RowsInDisplayOrder().front()->QuestId(), 3);
  // The tiers are in ascending order, so index 1 is tier 2.
  const int32_t tier2 = guild->RaidPersonalReward()->GetTiers()[1].RewardAmount;
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency), before + tier2);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

// The reward popup closes up around its five rows: its foot stands under the last row, not under
// the empty room the list was built with, both tabs' pages alike, and a second opening fits the
// same (the fit starts afresh, it does not shrink again).
TEST_F(GuildRaidAgainstPeer, TheRewardPopupFitsItsRows) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  // The popup is opened, measured and hidden again inside the lambda, so each call is a full
  // opening. It returns a float, and the ASSERT macros need a void function, so the checks in here
  // use EXPECT.
  auto measure = [&] {
    auto* popup = dynamic_cast<game::GuildRaidQuestPopup*>(ui().Show<game::GuildRaidQuestPopup>());
    EXPECT_NE(popup, nullptr);
    RunFrames(2);
    game::GuildRaidQuestPanel* personal = popup->_personalPanel.Get();
    game::GuildRaidQuestPanel* guildTab = popup->_guildPanel.Get();
    EXPECT_EQ(personal->SpawnedSlots().size(), 5u);
    const auto* body = dynamic_cast<engine::RectTransform*>(personal->transform()->parent());
    const engine::Rect frame = body->WorldRect();
    // World y grows upwards. The search starts at the top edge of the frame and takes the smallest
    // lower edge of any row, so it does not matter in which order the rows come.
    float lowest = frame.yMax();
    for (game::GuildRaidQuestSlot* row : personal->RowsInDisplayOrder())
      lowest = std::min(lowest, row->GetComponent<engine::RectTransform>()->WorldRect().yMin());
    // The gap between the lowest row and the bottom of the frame. A negative value would mean that
    // the row sticks out; in a frame 1000 high, a value of 100 or more would count as an empty
    // band.
    const float foot = lowest - frame.yMin();
    const engine::Rect close = popup->_closeButton->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GT(foot, 0.0f) << "the last row stands inside the frame";
    EXPECT_LT(foot, 0.1f * frame.height) << "no empty band under the rows";
    EXPECT_LE(close.yMax(), frame.yMax()) << "the tabs' row stays inside the frame";
    const auto page = [](game::GuildRaidQuestPanel* p) { return p->GetComponent<engine::RectTransform>()->sizeDelta(); };
    EXPECT_EQ(page(personal), page(guildTab)) << "the guild tab's page lies over the personal one";
    ui().Hide<game::GuildRaidQuestPopup>();
    RunFrames(1);
    return frame.height;
  };
  const float first = measure();
  // A fit that started from the height it had already shrunk to would give a smaller frame the
  // second time.
  EXPECT_FLOAT_EQ(measure(), first);
}

// The screen closes while the claim is in flight: the confirmed tier is paid all the same.
TEST_F(GuildRaidAgainstPeer, AConfirmedClaimIsPaidWhenItsPopupClosedBeforeTheReply) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  guild->SetPendingRaidEntryPaid(false);
  Clear(20000);  // personal tier 1 only
  Await(guild->RefreshRaidStatusAsync());
  const int32_t before = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  auto* popup = dynamic_cast<game::GuildRaidQuestPopup*>(ui().Show<game::GuildRaidQuestPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  // The tap and the hiding follow each other with no frame in between, so the popup is on its way
  // out before the reply can be handled. Marking and paying are then left to the manager alone.
  popup->_personalPanel->RowsInDisplayOrder().front()->_claimButton->Click();
  ui().Hide<game::GuildRaidQuestPopup>();
  RunFrames(2);
  Settle();
  EXPECT_EQ(guild->CachedRaidQuestStatus()->claimed_personal_ids, (std::vector<int32_t>{1}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency),
            before + guild->RaidPersonalReward()->GetTiers()[0].RewardAmount);
}

// One ranking reply carries the guild's members and the server's guilds together, so the popup
// loads once and a tab switch only changes which panel is active.
TEST_F(GuildRaidAgainstPeer, TheRankingPopupFillsBothTabsFromOneReply) {
  Become(IVY);
  ClearJournal();
  auto* popup = dynamic_cast<game::GuildRaidRankingPopup*>(ui().Show<game::GuildRaidRankingPopup>());
  ASSERT_NE(popup, nullptr);
  Settle();
  RunFrames(2);
  EXPECT_EQ(Count("/guild/raid/ranking"), 1);
  game::GuildRaidMemberRankingPanel* members = popup->_memberPanel.Get();
  game::GuildRaidGuildRankingPanel* guilds = popup->_guildPanel.Get();
  ASSERT_TRUE(members && guilds);
  EXPECT_TRUE(members->gameObject()->activeSelf());
  EXPECT_FALSE(guilds->gameObject()->activeSelf()) << "the member tab first";
  // The seeded guild has Lead and Ivy. Lead comes first with 12000 damage, shown in the short form
  // with one decimal.
  ASSERT_EQ(members->SpawnedSlots().size(), 2u);
  EXPECT_EQ(members->SpawnedSlots()[0]->_damageText->text(), "12.0K");
  for (const auto& row : members->SpawnedSlots())
    EXPECT_FLOAT_EQ(row.Get()->GetComponent<engine::RectTransform>()->rect().height, 130.0f) << "a row keeps its height";
  // The player's own row and the status text stand in for each other: when the player is in the
  // list, the row shows and the text is hidden.
  EXPECT_TRUE(members->_mySlot->gameObject()->activeSelf()) << "Ivy is listed";
  EXPECT_FALSE(members->_myRankingStatusText->gameObject()->activeSelf());
  // Defenders is the only guild with damage: first place, and its own row (12000 today).
  ASSERT_GE(guilds->SpawnedSlots().size(), 1u);
  // Podium places count from 0 and hold the guild's index, where 0 means nobody stands there. The
  // next check ties the two together: second place is empty exactly when fewer than two guilds
  // were listed.
  EXPECT_EQ(guilds->PodiumGuildIdx(0), 1);
  EXPECT_EQ(guilds->PodiumGuildIdx(1) == 0, guilds->SpawnedSlots().size() < 2);
  EXPECT_TRUE(guilds->_myGuildSlot->gameObject()->activeSelf());
  EXPECT_EQ(guilds->_myGuildSlot->_damageText->text(), "12.0K");
  popup->_guildTabButton->Click();
  EXPECT_TRUE(guilds->gameObject()->activeSelf());
  // One picture serves both tabs; a horizontal scale of -1 mirrors it for the guild side.
  EXPECT_EQ(popup->_tabIndicatorImage->transform()->localScale().x, -1.0f);
  EXPECT_EQ(Count("/guild/raid/ranking"), 1) << "switching tabs sends nothing";
}

// Mend: a null entry of either ranking list was read as a member or guild of its own (no name,
// no number, a rank of 0) and drawn as a row and a podium place; it is an empty place.
TEST_F(GuildRaidAgainstPeer, ANullRankingEntryDrawsNoRowAndLeavesItsPodiumPlaceEmpty) {
  Become(IVY);
  auto* popup = dynamic_cast<game::GuildRaidRankingPopup*>(ui().Show<game::GuildRaidRankingPopup>());
  ASSERT_NE(popup, nullptr);
  // The popup's own request has to be answered before the made-up reply is bound, or the server's
  // real ranking could overwrite it.
  Settle();
  RunFrames(2);
  // The real user id is placed into the JSON, so the member panel can recognise the first entry as
  // the player and show the player's own row.
  const std::string me = player->UserID();
  ASSERT_FALSE(me.empty());
  engine::json::JsonError error;
  const auto reply = engine::json::FromJsonText<game::ServerResponse<game::GuildRaidRankingResponse>>(
      R"({"hasError":false,"data":{"clan":{"members":[{"rank":1,"gamer_id":")" + me +
          R"(","nick_name":"Ivy","damage":12000},null,{"rank":3,"gamer_id":"g-other","nick_name":"Oak","damage":50}]},
          "server":{"guilds":[{"rank":1,"guild_idx":1,"guild_name":"Defenders","total_damage":12000},null,
                              {"rank":3,"guild_idx":5,"guild_name":"Wardens","total_damage":40}],
                    "my_guild_rank":1,"my_guild_total_damage":12000}}})",
      &error);
  ASSERT_TRUE(reply && reply->data && reply->data->clan && reply->data->server) << error.ToString();
  game::GuildRaidMemberRankingPanel* members = popup->_memberPanel.Get();
  game::GuildRaidGuildRankingPanel* guilds = popup->_guildPanel.Get();
  ASSERT_TRUE(members && guilds);
  // The panels are filled directly, since the peer would not send a null entry by itself. The same
  // text is parsed as a server reply would be, so the null passes through the real reader.
  members->Bind(reply->data->clan);
  guilds->Bind(reply->data->server);
  RunFrames(1);
  // Three entries with one null give two rows. Row 1 is therefore the third entry, while on the
  // podium the same entry stays on place 2: the rows close up and the podium does not.
  ASSERT_EQ(members->SpawnedSlots().size(), 2u);
  EXPECT_EQ(members->SpawnedSlots()[1]->_damageText->text(), "50");
  ASSERT_NE(members->_top3Slots[1].Get(), nullptr);
  ASSERT_NE(members->_top3Slots[1]->_marineRoot.Get(), nullptr);
  EXPECT_TRUE(members->_top3Slots[1]->gameObject()->activeSelf()) << "the empty place keeps its stand";
  EXPECT_FALSE(members->_top3Slots[1]->_marineRoot->activeSelf()) << "but shows no figure";
  EXPECT_TRUE(members->_top3Slots[2]->_marineRoot->activeSelf());
  EXPECT_TRUE(members->_mySlot->gameObject()->activeSelf());
  ASSERT_EQ(guilds->SpawnedSlots().size(), 2u);
  EXPECT_EQ(guilds->SpawnedSlots()[1]->_nameText->text(), "Wardens");
  // 0 is the mark of an empty place, so the null entry must not be taken for a guild whose index
  // happens to be 0.
  EXPECT_EQ(guilds->PodiumGuildIdx(1), 0);
  EXPECT_FALSE(guilds->_secondFlagIcon->gameObject()->activeSelf()) << "an empty place shows no flag";
  EXPECT_EQ(guilds->_secondNameText->text(), "");
  EXPECT_EQ(guilds->PodiumGuildIdx(2), 5);
  EXPECT_TRUE(guilds->_myGuildSlot->gameObject()->activeSelf());
}

// A second tap on start while the first start still refreshes the status loads no second battle
// (two loads would tear the first battle down as it begins).
TEST_F(GuildRaidAgainstPeer, ASecondStartTapWhileTheFirstRunsLoadsNoSecondBattle) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  RaidLoadCounter scenes;
  locator.Put<game::SceneManager>(&scenes);
  // Takes the counter out of the locator on every way out of the test, a failed assertion
  // included. It is declared after scenes and so destroyed before it, which means the locator
  // never points at a dead object.
  struct Unput {
    test_meta::TestLocator& at;
    ~Unput() { at.Put<game::SceneManager>(nullptr); }
  } unput{locator};
  auto* lobby = dynamic_cast<game::GuildRaidLobbyUI*>(ui().Show<game::GuildRaidLobbyUI>());
  ASSERT_NE(lobby, nullptr);
  // The lobby's own opening requests finish first, so IsStarting below can only be due to the tap.
  Settle();
  RunFrames(2);
  lobby->_startButton->Click();
  // Checked with no frame in between: the start has to be marked as running within the tap itself,
  // because a second tap may follow before the next frame.
  ASSERT_TRUE(lobby->IsStarting()) << "the first start waits for the status refresh";
  lobby->_startButton->Click();
  Settle();
  RunFrames(2);
  EXPECT_FALSE(lobby->IsStarting());
  EXPECT_EQ(scenes.raidLoads, 1);
  // The seeded season is on stage 8001, and that is expected to be the lobby's fallback stage too.
  EXPECT_EQ(scenes.lastStage, game::GuildRaidLobbyUI::FallbackStageId);
}

// The strengthen effect's countdown stays on the buff row: a lobby with no buff shows a zero
// countdown, a strengthen tap puts the running time on it, and an effect run out shows zero again.
TEST_F(GuildRaidAgainstPeer, TheEffectCountdownShowsTheTimeLeftOrZeroWhenNoEffectRuns) {
  Become(IVY);
  auto* lobby = dynamic_cast<game::GuildRaidLobbyUI*>(ui().Show<game::GuildRaidLobbyUI>());
  ASSERT_NE(lobby, nullptr);
  Settle();
  RunFrames(2);
  engine::Text* effect = lobby->_strengthenEffectTimerText.Get();
  ASSERT_NE(effect, nullptr);
  // The expected text is built from the same label and the same empty timer the lobby uses, so it
  // holds in any language.
  const std::string zero = game::GuildUtils::Loc("guild_raid_strengthen_effect_time") + game::GuildRaidLobbyUI::TimerEmpty;
  EXPECT_TRUE(effect->gameObject()->activeInHierarchy()) << "no effect runs yet: " << effect->text();
  EXPECT_EQ(effect->text(), zero);
  // This goes to the peer, which grants the stack and its expiry; the text is read only after the
  // reply has been applied.
  lobby->_strengthenButton->Click();
  Settle();
  RunFrames(2);
  ASSERT_TRUE(guild->CachedRaidStatus() && guild->CachedRaidStatus()->Strengthen);
  EXPECT_GE(guild->CachedRaidStatus()->Strengthen->Stack, 1);
  EXPECT_TRUE(effect->gameObject()->activeInHierarchy());
  // Two checks are needed, since a colon alone could also come from the empty timer: there is a
  // time on the row, and it is not the zero one.
  EXPECT_NE(effect->text().find(':'), std::string::npos) << effect->text();
  EXPECT_EQ(effect->text().find(game::GuildRaidLobbyUI::TimerEmpty), std::string::npos) << effect->text();
  // The expiry is moved one second into the past in the cached record instead of waiting for it.
  // UpdateTimers is then called by hand, so the result does not depend on when the lobby next
  // updates itself.
  guild->MutableCachedRaidStatus()->Strengthen->EffectExpireUtc = game::GuildUtils::NowUtc().AddSeconds(-1);
  lobby->UpdateTimers();
  EXPECT_TRUE(effect->gameObject()->activeInHierarchy()) << effect->text();
  EXPECT_EQ(effect->text(), zero);
}

// The shipped strengthen button wears its cooldown picture while the buff is full or the player's
// cooldown runs, and its normal picture otherwise; it can be tapped only in the latter case.
TEST_F(GuildRaidAgainstPeer, TheStrengthenButtonWearsItsCooldownPictureWhileItCannotStrengthen) {
  Become(IVY);
  Await(guild->EnsureRaidStatusFreshAsync());
  auto* lobby = dynamic_cast<game::GuildRaidLobbyUI*>(ui().Show<game::GuildRaidLobbyUI>());
  ASSERT_NE(lobby, nullptr);
  Settle();
  RunFrames(2);
  ASSERT_NE(lobby->_strengthenCooldownSprite, nullptr) << "the template sets the cooldown picture";
  ASSERT_TRUE(guild->MutableCachedRaidStatus());
  // One instant serves all the cases, so their offsets are measured from the same point.
  const engine::DateTime now = game::GuildUtils::NowUtc();
  struct Case {
    const char* name;
    int32_t stack, maxStack;
    int64_t cooldownSeconds;
    bool cooldownPicture;
  };
  // A cooldown of -60 ended a minute ago, and 90 * 60 has an hour and a half to go. At 5 of 5 the
  // buff is full, so the picture shows although the cooldown is over. In the last case a bare
  // comparison of 2 with 0 would call the buff full, so a maximum of 0 is left out of that rule.
  for (const Case& c : {Case{"full, cooldown over", 5, 5, -60, true}, Case{"open", 1, 5, -60, false},
                        Case{"cooling down", 1, 5, 90 * 60, true}, Case{"a maximum of 0 is never full", 2, 0, -60, false}}) {
    SCOPED_TRACE(c.name);
    game::GuildRaidStrengthen record;
    record.Stack = c.stack;
    record.MaxStack = c.maxStack;
    record.MyCooldownExpireUtc = now.AddSeconds(static_cast<double>(c.cooldownSeconds));
    // Each case gets a whole new record, so nothing carries over from the case before it.
    guild->MutableCachedRaidStatus()->Strengthen = std::make_shared<game::GuildRaidStrengthen>(record);
    lobby->UpdateTimers();
    EXPECT_EQ(lobby->_strengthenButtonImage->sprite() == lobby->_strengthenCooldownSprite, c.cooldownPicture);
    EXPECT_EQ(lobby->_strengthenButton->interactable(), !c.cooldownPicture);
  }
}

// A guild of the raid ranking opens its hall read-only; a guild the server cannot give opens
// nothing and says nothing.
TEST_F(GuildRaidAgainstPeer, ARaidRankingGuildOpensItsHallAndAFailedFetchShowsNothing) {
  Become(IVY);
  auto* popup = dynamic_cast<game::GuildRaidRankingPopup*>(ui().Show<game::GuildRaidRankingPopup>());
  ASSERT_NE(popup, nullptr);
  Settle();
  RunFrames(2);
  popup->_guildTabButton->Click();
  game::GuildRaidGuildRankingPanel* guilds = popup->_guildPanel.Get();
  ASSERT_NE(guilds, nullptr);
  ClearJournal();
  // No guild of the raid world has this index. The request is still sent, as the count shows, so
  // it is the peer's refusal that has to be swallowed without a toast.
  guilds->OpenGuildHall(987654);
  Settle();
  EXPECT_EQ(Count("/guild/getGuildByUid"), 1);
  EXPECT_EQ(ui().IsOpened<game::GuildHallUI>(), nullptr);
  EXPECT_EQ(LastToast(), "") << "a failed fetch shows no message";
  guilds->_firstButton->Click();
  Settle();
  RunFrames(2);
  auto* hall = dynamic_cast<game::GuildHallUI*>(ui().IsOpened<game::GuildHallUI>());
  ASSERT_NE(hall, nullptr);
  // First place is Defenders, Ivy's own guild, which is why the name can be compared with the
  // cached guild. Opened from the ranking, it still counts as another guild's hall.
  EXPECT_TRUE(hall->IsOtherGuild());
  EXPECT_EQ(hall->_guildName->text(), guild->CachedMyGuild()->Name);
}

// Join, then buy once; the button follows the day and the peer refuses a second participation.
TEST_F(GuildRaidAgainstPeer, TheDiscountIsJoinedThenBoughtOnceAndTheButtonFollowsTheDay) {
  Become(IVY);
  ASSERT_NE(guild->Discount(), nullptr);
  ASSERT_TRUE(Await(guild->Discount()->RefreshTodayAsync()));
  EXPECT_FALSE(guild->Discount()->HasParticipatedToday());
  auto* popup = dynamic_cast<game::GuildDiscountPopup*>(ui().Show<game::GuildDiscountPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_FALSE(popup->SpawnedRewards().empty());
  EXPECT_EQ(popup->_actionButtonText->text(), Text("guild_discount_main"));
  EXPECT_FALSE(popup->_badgeObject->activeSelf()) << "no discount before anyone joined";
  const int32_t clan = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  ClearJournal();
  popup->_actionButton->Click();
  // The second tap comes before the first reply and must not send another participation.
  popup->_actionButton->Click();
  Settle();
  RunFrames(2);
  EXPECT_EQ(Count("/guild/discount/participate"), 1);
  EXPECT_TRUE(guild->Discount()->HasParticipatedToday());
  EXPECT_GT(wallet->GetCurrency(ECurrencyType::ClanCurrency), clan) << "the participation reward";
  EXPECT_EQ(popup->_actionButtonText->text(), Text("clan_common_purchase"));
  ASSERT_EQ(popup->SpawnedParticipants().size(), 1u);
  EXPECT_EQ(popup->SpawnedParticipants()[0]->_nickText->text(), "Ivy");
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // The popup is opened afresh, so the purchase state has to come from the cached day and not from
  // what the first popup remembered. The old pointer is not used again.
  popup = dynamic_cast<game::GuildDiscountPopup*>(ui().Show<game::GuildDiscountPopup>());
  RunFrames(2);
  // The price is taken from the reported day rather than worked out here, and it must be read
  // before the purchase changes the day.
  const int64_t price = guild->Discount()->CachedToday()->applied_price;
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  ASSERT_GE(gems, price);
  const game::ClanDiscountDataData* row = guild->Discount()->GetByIndex(guild->Discount()->CachedToday()->product->index);
  ASSERT_NE(row, nullptr);
  // The product may itself contain gems, which would hide part of the price. They are added up so
  // that the final balance can be checked exactly: at a price of 96 with 10 gems inside, 500
  // becomes 414.
  int64_t gemReward = 0;
  // Types and counts are two parallel lists, so only the indexes that both of them have are read.
  for (size_t i = 0; i < std::min(row->rewardTypes.size(), row->rewardCounts.size()); ++i)
    if (row->rewardTypes[i] == ECurrencyType::Gem) gemReward += row->rewardCounts[i];
  popup->_actionButton->Click();
  Settle();
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems - price + gemReward) << "the reported price, taken once";
  EXPECT_TRUE(guild->Discount()->CachedToday()->purchased_today);
  EXPECT_FALSE(popup->_actionButton->interactable());
  EXPECT_TRUE(popup->_actionButtonDim->activeSelf());
  // Calls the module directly, since the popup's button is disabled by now. This shows that the
  // server keeps the limit as well, not just the screen.
  auto again = Await(guild->Discount()->ParticipateAsync());
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->hasError) << "one participation a day";
}

// A price beyond 32 bits is held at the largest amount: never affordable, never a credit.
TEST_F(GuildRaidAgainstPeer, AHugeAppliedPriceIsHeldAtTheLargestAmount) {
  using game::GuildDiscountModule;
  // A value that fits is kept, up to and including 2'147'483'647. Beyond that the nearest limit is
  // used on either side, so an amount keeps its sign.
  const std::pair<int64_t, int32_t> cases[] = {
      {500, 500}, {2'147'483'647, 2'147'483'647}, {4'294'967'306, 2'147'483'647}, {-4'294'967'306, INT32_MIN}};
  for (const auto& [wide, held] : cases) EXPECT_EQ(GuildDiscountModule::Saturate(wide), held) << wide;
  Become(IVY);
  ASSERT_TRUE(Await(guild->Discount()->RefreshTodayAsync()));
  game::GuildDiscountTodayResponse today = *guild->Discount()->CachedToday();
  // The button joins the discount until the player has participated and buys after that, so this
  // mark is needed for the tap to be a purchase at all.
  today.participated_today = true;
  today.applied_price = 4'294'967'306;  // 2^32 + 10: a plain narrowing reads 10 gems
  guild->Discount()->SetCachedToday(today);
  auto* popup = dynamic_cast<game::GuildDiscountPopup*>(ui().Show<game::GuildDiscountPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  ClearJournal();
  // The held price is 2'147'483'647, far more than Ivy's 500 gems, so the purchase stops on the
  // client and nothing is sent.
  popup->_actionButton->Click();
  Settle();
  EXPECT_EQ(Count("/guild/discount/purchase"), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
}

// A reply whose participant list holds an empty entry counts it in the label and draws no row for it.
TEST_F(GuildRaidAgainstPeer, AnEmptyParticipantEntryIsCountedButDrawsNoRow) {
  Become(IVY);
  ASSERT_TRUE(Await(guild->Discount()->RefreshTodayAsync()));
  // The day is copied from the peer's reply and only the participant list is exchanged, so the
  // product and the price stay valid for the popup.
  game::GuildDiscountTodayResponse today = *guild->Discount()->CachedToday();
  engine::json::JsonError error;
  const std::optional<game::GuildDiscountTodayResponse> reply = engine::json::FromJsonText<game::GuildDiscountTodayResponse>(
      R"({"total_discount":4,"applied_price":96,"participants":[
          {"gamerId":"a","nick_name":"Aldric","discount_added":3},null,{"gamerId":"b","nick_name":"Brenna","discount_added":1}]})",
      &error);
  ASSERT_TRUE(reply) << error.ToString();
  today.participants = reply->participants;
  guild->Discount()->SetCachedToday(today);
  auto* popup = dynamic_cast<game::GuildDiscountPopup*>(ui().Show<game::GuildDiscountPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  EXPECT_EQ(popup->_participantCountText->text(),
            game::LocalizationManager::GetLocalizedTextFormat(game::GuildDiscountPopup::ParticipantCountKey, 3));
  // The list has three entries, and the null one takes no row. Row 1 is therefore the third entry,
  // Brenna, with no gap in between.
  ASSERT_EQ(popup->SpawnedParticipants().size(), 2u);
  EXPECT_EQ(popup->SpawnedParticipants()[0]->_nickText->text(), "Aldric");
  EXPECT_EQ(popup->SpawnedParticipants()[1]->_nickText->text(), "Brenna");
}

// Each currency has its own sprite name in the text. The amount is written out in full, without
// grouping or short forms, and 3000000000 shows that it is not cut to 32 bits.
TEST(GuildShopRules, APriceShowsTheIconOfItsOwnCostCurrency) {
  using Slot = game::GuildShopItemSlot;
  EXPECT_EQ(Slot::FormatCost(ECurrencyType::ClanCurrency, 120), "<sprite name=icon_guild_currency> 120");
  EXPECT_EQ(Slot::FormatCost(ECurrencyType::Gem, 3000000000), "<sprite name=Gem> 3000000000");
  EXPECT_EQ(Slot::FormatCost(ECurrencyType::Gold, 5), "<sprite name=Gold> 5");
  EXPECT_EQ(Slot::FormatRemainCountText(game::EShopCycleType::Monthly, 2, 5), "2/5");
}

// The local checks of a purchase, each with its toast and no request.
TEST_F(GuildRaidAgainstPeer, AShopPurchaseIsCheckedLocallyBeforeItIsSent) {
  Become(IVY);
  auto* popup = dynamic_cast<game::GuildShopPopup*>(ui().Show<game::GuildShopPopup>());
  ASSERT_NE(popup, nullptr);
  // The popup's own catalogue request has to be over before the made-up catalogue is stored, or
  // the reply would replace it.
  Settle();
  game::GuildShopCatalogResponse catalog;
  catalog.catalog.emplace();
  // A purchase limit of 0 means no limit: items 902 to 904 have none left either, yet they pass
  // the stock check and fail only on their cost.
  auto item = [](int32_t id, int32_t costType, int64_t cost, int32_t limit, int32_t left) {
    game::GuildShopCatalogItem entry;
    entry.itemID = id;
    entry.rewardCurrencyType = 0;
    entry.rewardAmount = 10;
    entry.costType = costType;
    entry.costAmount = cost;
    entry.purchaseLimit = limit;
    entry.purchaseRemaining = left;
    return entry;
  };
  catalog.catalog->push_back(item(901, 1128, 10, 3, 0));
  // 3'000'000'000 cut to 32 bits would read as -1'294'967'296 and look affordable, so the cost has
  // to be compared at its full width.
  catalog.catalog->push_back(item(902, 1, 3'000'000'000, 0, 0));
  catalog.catalog->push_back(item(903, 1128, 999'999, 0, 0));
  catalog.catalog->push_back(item(904, 1, 999'999, 0, 0));
  guild->ShopCatalog()->StoreCatalog(catalog);
  struct Case {
    int32_t item;
    const char* toast;
  };
  // The sold-out check comes first: 901 costs only 10 and is turned down for its stock. A lack of
  // guild currency (1128) has a toast of its own, apart from the one for other currencies.
  for (const Case& c : {Case{901, "guild_shop_sold_out"}, Case{902, "guild_shop_insufficient_cost"},
                        Case{903, "guild_shop_insufficient_guild_currency"}, Case{904, "guild_shop_insufficient_cost"}}) {
    EXPECT_FALSE(popup->ValidateLocally(c.item)) << c.item;
    EXPECT_EQ(LastToast(), Text(c.toast)) << c.item;
  }
}

// The rental module's defaults and selection, and a confirmation the server refuses.
TEST_F(GuildRaidAgainstPeer, RentalCountsDefaultToThreeAndARefusedConfirmReloadsNothing) {
  Become(IVY);
  game::GuildRentalModule* rental = guild->Rental();
  ASSERT_NE(rental, nullptr);
  // Screens that look the module up through the interface must get the same object the manager
  // owns.
  EXPECT_EQ(game::IGuildRentalModule::Current(), rental);
  // No listing has been loaded yet, so these are the module's own defaults: three rentals a day
  // and none used.
  EXPECT_EQ(rental->RentalLimit(), 3);
  EXPECT_EQ(rental->RentalRemaining(), 3);
  EXPECT_TRUE(rental->CanRent());
  game::GuildRentalListCandidatesResponse listing;
  // More rentals used than the limit allows: 3 - 5 would be -2, but the remainder stops at 0.
  listing.rental_count = 5;
  listing.rental_limit = 3;
  rental->StoreListing(listing);
  EXPECT_EQ(rental->RentalRemaining(), 0);
  EXPECT_FALSE(rental->CanRent());
  game::GuildRentalCandidateDoc lead;
  lead.gamerId = "raid-lead";
  rental->SelectLender(lead);
  game::GuildRentalCandidateDoc nobody;
  rental->SelectLender(nobody);
  EXPECT_EQ(rental->SelectedLenderGamerId(), "raid-lead") << "a candidate without an id changes nothing";
  ClearJournal();
  auto reply = Await(rental->ConfirmAsync("raid-outsider"));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->hasError) << "a lender of no guild of Ivy's";
  Settle();
  EXPECT_EQ(Count("/guild/rental/listCandidates"), 0);
  // The server's own listing replaces the one stored by hand, so the count of 5 goes back to 0.
  // The refused confirmation has not used up a rental.
  EXPECT_TRUE(Await(rental->RefreshCandidatesAsync()));
  EXPECT_EQ(rental->RentalCount(), 0);
  EXPECT_TRUE(rental->IsCacheFresh());
}

// The office lists not-yet-rented lenders first, then by minion power, power and id; with no
// rental left a new choice is refused, while the chosen lender can still be dropped.
TEST_F(GuildRaidAgainstPeer, TheOfficeOrdersItsCandidatesAndHoldsTheDailyLimit) {
  Become(IVY);
  auto* office = dynamic_cast<game::GuildPersonnelOfficeUI*>(ui().Show<game::GuildPersonnelOfficeUI>());
  ASSERT_NE(office, nullptr);
  Settle();
  RunFrames(2);
  EXPECT_TRUE(office->_emptyLabel->activeSelf()) << "no guildmate has published minions";
  auto RectOf = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>(); };
  auto* panel = dynamic_cast<engine::RectTransform*>(RectOf(office->_slotContent.Get())->parent());
  ASSERT_NE(panel, nullptr);
  // The height with only the empty line is kept, because the panel is resized as soon as
  // candidates are drawn and the growth is measured against this value.
  const float emptyPanel = panel->sizeDelta().y;
  auto candidate = [](const char* id, bool rented, int64_t minionPower, int64_t power) {
    game::GuildRentalCandidateDoc doc;
    doc.gamerId = id;
    doc.nick_name = id;
    doc.already_rented = rented;
    doc.minion_combat_power = minionPower;
    doc.combat_power = power;
    return doc;
  };
  game::GuildRentalListCandidatesResponse listing;
  listing.candidates = std::vector<game::GuildRentalCandidateDoc>{
      candidate("A", true, 900, 100), candidate("B", false, 500, 2000), candidate("C", false, 500, 3000),
      candidate("D", false, 500, 3000)};
  listing.rental_count = 2;
  listing.rental_limit = 3;
  game::GuildRentalModule* rental = guild->Rental();
  rental->StoreListing(listing);
  (*listing.candidates)[2].profile_icon = 4;
  (*listing.candidates)[2].level = 27;
  // The list is handed over directly, with the icon and level set just above for C; the detail
  // popup further down has to show exactly these.
  office->RenderCandidates(listing.candidates, "");
  std::vector<std::string> order;
  for (const auto& slot : office->SpawnedSlots()) order.push_back(slot->GamerId().value_or(""));
  // A has the highest minion power, 900, but is already rented and goes last. B, C and D tie at
  // 500, so power decides and B with 2000 falls behind the two with 3000. C and D still tie, and
  // the id puts C first.
  EXPECT_EQ(order, (std::vector<std::string>{"C", "D", "B", "A"}));
  // The panel fits its list: small around the empty line, grown around four lenders, each of
  // them inside it and above the button to battle.
  RunFrames(2);
  EXPECT_LT(emptyPanel, 1200.0f);
  EXPECT_GT(panel->sizeDelta().y, emptyPanel + 400.0f);
  const engine::Rect frame = panel->WorldRect();
  const engine::Rect button = RectOf(office->_moveToLobbyButton->gameObject())->WorldRect();
  for (const auto& slot : office->SpawnedSlots()) {
    const engine::Rect row = RectOf(slot->gameObject())->WorldRect();
    EXPECT_GE(row.yMin(), frame.yMin());
    EXPECT_LE(row.yMax(), frame.yMax());
    EXPECT_TRUE(row.yMin() >= button.yMax() || row.yMax() <= button.yMin()) << "a row lies over the button";
  }
  // A lender's detail opens the public profile with what the office knows of them.
  office->SpawnedSlots()[0]->_detailButton->Click();
  RunFrames(2);
  auto* detail = dynamic_cast<game::RankingUserDetailPopup*>(ui().IsOpened<game::RankingUserDetailPopup>());
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->Item());
  EXPECT_EQ(detail->Item()->gamerId, "C");
  EXPECT_EQ(detail->Item()->profile_icon, 4);
  // The profile's attack figure is filled from the candidate's combat power, not from the minion
  // power of 500.
  EXPECT_EQ(detail->Item()->atk, 3000);
  EXPECT_EQ(detail->Item()->user_level, 27);
  ui().Hide<game::RankingUserDetailPopup>();
  Settle();
  RunFrames(2);
  EXPECT_TRUE(office->_moveToLobbyDimOverlay->activeSelf()) << "nothing chosen yet";
  game::GuildPersonnelOfficePresenter* presenter = office->Presenter();
  ASSERT_NE(presenter, nullptr);
  presenter->OnCandidateSelected((*listing.candidates)[1]);
  EXPECT_EQ(rental->SelectedLenderGamerId(), "B");
  EXPECT_FALSE(office->_moveToLobbyDimOverlay->activeSelf());
  // The limit is reached while B stays chosen. The next three calls check that C is refused, that
  // B survives the refusal, and that B can still be dropped, which needs no rental.
  listing.rental_count = 3;
  rental->StoreListing(listing);
  presenter->OnCandidateSelected((*listing.candidates)[2]);
  EXPECT_EQ(LastToast(), Text("GUILD_RENTAL_LIMIT_EXCEEDED"));
  EXPECT_EQ(rental->SelectedLenderGamerId(), "B") << "the choice stays";
  presenter->OnCandidateSelected((*listing.candidates)[1]);
  EXPECT_FALSE(rental->HasSelectedLender()) << "a second tap on the chosen lender drops it";
  office->RenderRentalCount(5, 3);
  EXPECT_NE(office->_rentalCountText->text().find("0/3"), std::string::npos) << office->_rentalCountText->text();
}

// Mission counting: a burst goes out as one request a second after its last increment, a steady
// stream at the latest five seconds after its first; a send that fails keeps its amount, and a
// larger mission of a condition keeps counting after a smaller one completed.
TEST_F(GuildRaidAgainstPeer, MissionIncrementsAreBatchedKeptOnFailureAndCountUntilEveryMissionIsDone) {
  Become(IVY);
  game::GuildQuestModule* quests = game::GuildQuestModule::Current();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(Await(quests->RefreshStatusAsync()));
  using C = game::EDailyQuestCondition;
  ClearJournal();
  // Each of the three kills is followed by 10 frames of 1/60 s. With the 20 frames after the loop,
  // half a second has passed since the last one; the 40 frames after that take it to 70, about
  // 1.17 s, and the batch goes out.
  for (int i = 0; i < 3; ++i) {
    quests->IncrementProgress(C::KillEnemies, 1);
    RunFrames(10, 1.0f / 60.0f);
  }
  RunFrames(20, 1.0f / 60.0f);
  EXPECT_EQ(Count("/guild/quest/incrementProgress"), 0) << "still within the second after the last kill";
  RunFrames(40, 1.0f / 60.0f);
  Settle();
  ASSERT_EQ(Count("/guild/quest/incrementProgress"), 1);
  // The status is loaded again so that the progress comes from the server and not from what the
  // client counted ahead.
  ASSERT_TRUE(Await(quests->RefreshStatusAsync()));
  EXPECT_EQ(quests->GetProgress(2), 3) << "the server counted all three";

  ClearJournal();
  // Ten kills half a second apart take 300 frames, which is 5 s. The quiet second never comes, and
  // after the last kill at 4.5 s it would end only at 5.5 s, so the one request seen by about 5.08
  // s is due to the cap.
  for (int i = 0; i < 10; ++i) {
    quests->IncrementProgress(C::KillEnemies, 1);
    RunFrames(30, 1.0f / 60.0f);  // one every half second: never a quiet second
  }
  RunFrames(5, 1.0f / 60.0f);
  Settle();
  EXPECT_EQ(Count("/guild/quest/incrementProgress"), 1) << "sent by the five-second cap";
  EXPECT_TRUE(quests->PendingIncrements().empty());

  // A larger mission of the condition still counts after the smaller one completed.
  quests->IncrementProgress(C::KillEnemies, 500);
  EXPECT_TRUE(quests->IsQuestCompleted(quests->GetByQuestId(2)));
  // Missions 2 and 3 count the same condition. Adding 500 finishes mission 2, and the further 10
  // must still reach mission 3.
  const int32_t larger = quests->GetProgress(3);
  quests->IncrementProgress(C::KillEnemies, 10);
  EXPECT_EQ(quests->GetProgress(3), larger + 10);

  // The guild's own conditions are counted here but never sent.
  RunFrames(90, 1.0f / 60.0f);
  Settle();
  ClearJournal();
  quests->IncrementProgress(C::ClanChat, 1);
  // 90 frames are 1.5 s, longer than the quiet second, so a condition that was meant to be sent
  // would have gone out by now.
  RunFrames(90, 1.0f / 60.0f);
  Settle();
  EXPECT_EQ(Count("/guild/quest/incrementProgress"), 0);
  EXPECT_EQ(quests->GetProgress(8), 1);

  // The peer refuses one send: its amount stays pending and reaches the server with the next one.
  peer->Server().AddFault("/guild/quest/incrementProgress", devserver::Fault::Refused());
  ClearJournal();
  quests->IncrementProgress(C::ConsumeStamina, 4);
  RunFrames(70, 1.0f / 60.0f);
  // Waits for exactly the first request and the end of its handling. Settle asks for a longer idle
  // stretch, in which the repeated send could already start and empty the pending amount before it
  // is checked.
  ASSERT_TRUE(PumpWithWorker([&] { return Count("/guild/quest/incrementProgress") == 1 && !quests->IsFlushing(); }));
  ASSERT_EQ(quests->PendingIncrements().count(C::ConsumeStamina), 1u);
  EXPECT_EQ(quests->PendingIncrements().at(C::ConsumeStamina), 4);
  // Nothing new is counted here: the kept amount alone is enough to bring about another send.
  RunFrames(70, 1.0f / 60.0f);
  Settle();
  EXPECT_EQ(Count("/guild/quest/incrementProgress"), 2);
  EXPECT_TRUE(quests->PendingIncrements().empty());
  ASSERT_TRUE(Await(quests->RefreshStatusAsync()));
  // 4 and not 8: the refused send was not counted by the peer, so sending the amount again does
  // not double it.
  EXPECT_EQ(quests->GetProgress(1), 4) << "the server counted the amount of the refused send";
}

// The mission popup: claimable rows first, then in progress, then claimed; a claim moves the row
// into the claimed group and pays once; the tier nodes sit evenly, the last at the right end.
TEST_F(GuildRaidAgainstPeer, TheMissionPanelOrdersItsRowsAndAClaimMovesTheRow) {
  Become(IVY);
  game::GuildQuestModule* quests = game::GuildQuestModule::Current();
  ASSERT_NE(quests, nullptr);
  ASSERT_TRUE(Await(quests->RefreshStatusAsync()));
  quests->IncrementProgress(game::EDailyQuestCondition::ConsumeStamina, 30);  // mission 1 complete
  // Sent at once instead of waiting for the quiet second, because the server has to know that the
  // mission is complete before it can grant the claim.
  Await(quests->FlushPendingProgressAsync());
  auto* popup = dynamic_cast<game::GuildMissionPopup*>(ui().Show<game::GuildMissionPopup>());
  ASSERT_NE(popup, nullptr);
  RunFrames(2);
  game::GuildQuestPanel* panel = popup->_questPanel.Get();
  ASSERT_TRUE(panel && panel->IsActive());
  std::vector<game::GuildQuestSlot*> rows = panel->SlotsInDisplayOrder();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0]->QuestId(), 1) << "the claimable mission first";
  // The label follows the row's state: a row that can be claimed offers the confirmation, and one
  // still in progress offers the shortcut to where it can be done.
  EXPECT_EQ(rows[0]->_actionLabel->text(), Text("confirm"));
  EXPECT_EQ(rows[1]->_actionLabel->text(), Text("guide_quest_shortcut"));
  const int32_t before = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  rows[0]->_actionButton->Click();
  Settle();
  RunFrames(2);
  EXPECT_TRUE(quests->IsQuestClaimed(1));
  EXPECT_EQ(panel->SlotsInDisplayOrder().back()->QuestId(), 1) << "claimed rows go last";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanCurrency), before + quests->GetByQuestId(1)->rewardAmount);
  const auto& nodes = panel->SpawnedNodes();
  ASSERT_EQ(nodes.size(), quests->ProgressAll().size());
  ASSERT_FALSE(nodes.empty());
  // Anchors are fractions of the parent's width, so x = 1 puts the last tier at the right end
  // however wide the bar is.
  auto* last = nodes.back()->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->anchorMin().x, 1.0f);

  // Badges follow the red-dot tree's mission nodes, not the screen's own reading.
  game::GuildQuestSlot* claimedRow = panel->SlotsInDisplayOrder().back();
  EXPECT_EQ(claimedRow->_actionRedDot->NodeID(), "Lobby.Guild.Mission.1");
  game::GuildQuestProgressNode* far = nodes.back().Get();
  ASSERT_NE(far->TierData(), nullptr);
  EXPECT_EQ(far->_clickRedDot->NodeID(), "Lobby.Guild.Mission.Progress_" + std::to_string(far->TierData()->index));
  // The bar's curved fill is rebuilt one frame after the row changed.
  ASSERT_EQ(claimedRow->CurvedImages().Count(), 1u);
  auto* fill = claimedRow->_progressSlider->gameObject()->GetComponentInChildren<engine::RoundedImage>(true);
  ASSERT_NE(fill, nullptr);
  // The counter's value so far does not matter, only its rise: none in the frame of the change,
  // then exactly one.
  const int32_t refreshes = fill->RefreshCount();
  claimedRow->SetProgress(*quests->GetByQuestId(1), quests->GetProgress(1), true);
  EXPECT_EQ(fill->RefreshCount(), refreshes) << "not within the frame of the change";
  RunFrames(2);
  EXPECT_EQ(fill->RefreshCount(), refreshes + 1);

  // A tier not reached yet previews its rewards over its node, through screen coordinates.
  ASSERT_FALSE(far->IsReached());
  far->_clickButton->Click();
  game::GuildQuestRewardPanel* preview = panel->_rewardPanel.Get();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->gameObject()->activeSelf());
  // Node and preview sit under different parents, so their world positions are compared, with half
  // a unit of room for the conversion through the screen.
  const engine::Vector2 at = preview->transform()->position();
  const engine::Vector2 node = far->transform()->position();
  EXPECT_NEAR(at.x, node.x, 0.5f);
  EXPECT_NEAR(at.y, node.y, 0.5f);
}

// Someone without a guild gets false and an empty cache, not a default status that a screen could
// mistake for a real one.
TEST_F(GuildRaidAgainstPeer, AnOutsiderGetsNoStatus) {
  Become(OUTSIDER);
  EXPECT_FALSE(Await(guild->EnsureRaidStatusFreshAsync()));
  EXPECT_FALSE(guild->CachedRaidStatus());
  // Sent straight through ClearRaidBattleAsync so that the reply can be looked at. A refusal is
  // still a reply, one with hasError set, as opposed to no reply at all.
  auto reply = Await(guild->ClearRaidBattleAsync(GuildManager::BuildClearRequest(100)));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->hasError);
}

// These rules are plain functions of the configuration and the status, so they need neither the
// peer nor a signed-in player.
TEST(GuildRaidLobbyRules, EntryAndStageFollowTheStatus) {
  using Lobby = game::GuildRaidLobbyUI;
  const game::GuildRaidEntranceConfigSO config;  // 2 a day, 1 free
  struct Case {
    int32_t used;
    int32_t remaining;
    bool free;
  };
  // With two entries a day and one of them free, no attempt used leaves 2 and a free one, one used
  // leaves 1 that must be paid, and two used leave 0.
  for (const Case& c : {Case{0, 2, true}, Case{1, 1, false}, Case{2, 0, false}}) {
    game::GuildRaidStatus status;
    status.TodayAttemptCount = c.used;
    EXPECT_EQ(Lobby::RemainingAttempts(&config, &status), c.remaining) << c.used;
    EXPECT_EQ(Lobby::IsNextEntryFree(&config, &status), c.free) << c.used;
  }
  // With no status loaded yet, the day counts as unused and the first entry as free.
  EXPECT_TRUE(Lobby::IsNextEntryFree(&config, nullptr));
  game::GuildRaidStatus status;
  // No stage has been set on this status, so the lobby uses 8001.
  EXPECT_EQ(Lobby::ResolveStageId(&status), 8001);
  status.StageId = 8002;
  EXPECT_EQ(Lobby::ResolveStageId(&status), 8002) << "the status's stage, not always 8001";
  // Hours are not carried over into days: 360061 s is 100 hours, 1 minute and 1 second. A time
  // already past reads as zero and not as a negative.
  EXPECT_EQ(Lobby::FormatHms(engine::TimeSpan::FromSeconds(100 * 3600 + 61)), "100:01:01");
  EXPECT_EQ(Lobby::FormatHms(engine::TimeSpan::FromSeconds(-5)), "00:00:00");
}

}  // namespace
