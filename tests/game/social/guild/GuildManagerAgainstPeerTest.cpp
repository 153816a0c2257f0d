// The guild manager against the in-process peer seeded with the shipped guild world
// (tools/devserver/fixtures/guilds.json): Defenders (1, FREE) with Aldric the leader, Brenna a
// sub-leader and Corin a member; Sentinels (2, APPROVAL, full) with Dagny and Eska; Fenwick
// without a guild. Every account holds 500 gems in its stored currency record.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/WorldFixture.h"
#include "support/WorldFixtureFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/net/SaveOrdering.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/util/DateTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/minions/MinionManager.h"
#include "game/core/messages/GuildMessages.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/upgrades/ui/HeroUpgradeUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/meta/vordan/ui/VordanUpgradeUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/core/api/GuildServerService.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/GuildWorldPlayers.h"

namespace {

using namespace test_social;

using game::GuildManager;

// A refusal's key, or "" for a reply that succeeded.
struct Outcome {
  // Stays false when the call brought no reply at all. The key is empty in that case too, so an
  // empty key alone does not prove success; a check that must tell the two apart reads this flag
  // first.
  bool replied = false;
  std::string key;
};

// Runs a real guild manager and server facade against a peer in the same process. StartWorld
// decides what the peer holds and Become decides who is logged in. Run, Snapshot, Count and Watch
// then look at the result from four sides: the reply, the guild as the peer holds it, the requests
// sent and the messages published.
class GuildManagerAgainstPeer : public test_social::SocialPeerTest {
 public:
  // Public, like Run, because the lambdas of the rights table reach the fixture through a plain
  // reference, where protected members would be out of reach.
  game::ServerManager* Server() const { return server; }

 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    StartWorld();
  }
  void TearDown() override {
    // The undo closures hold a raw broker pointer, so they run before the base fixture takes its
    // world down.
    UnsubscribeAll();
    SocialPeerTest::TearDown();
  }

  // A fresh peer with the guild world.
  void StartWorld() {
    // Replaces any peer already held, so guilds, requests and balances return to their seeded
    // state. The address is read after the new peer exists. A client that logged in earlier does
    // not move over by itself, so a caller follows this with Become.
    devserver::DevServerOptions options;
    options.worldFixture = GuildWorld();
    peer.emplace(options);
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }

  // Logs in as the device's account and starts a guild manager of its own.
  void Become(const char* device) {
    // Clears away the previous account from the top down: the manager first, then the facade it
    // calls, then the login data and the stores. The manager is null on a test's first call.
    if (guild) guild->Cleanup();
    server->Cleanup();
    game::AuthTokenHelper::ClearAuthData();
    ResetStores();
    // This file decides which account the login gets. The temporary stream closes at the end of
    // the statement, so the text is on disk before the device information is reset and the login
    // reads it.
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    LogIn();
    // With a start position of 0, rfind can match only at the very beginning, so "guild-corin"
    // gives 0 and an id without the prefix gives npos. This proves that the login landed on a
    // seeded guild account. A failure returns from here, before a new manager is made.
    ASSERT_EQ(server->CurrentGamerId().rfind("guild-", 0), 0u) << device;
    // The new manager has no guild cached, even when the account is in one. Tests therefore
    // refresh before they rely on HasGuild or on the player's rank.
    guild = Make<GuildManager>();
    Init(*guild);
  }

 public:
  // Waits for a call to end and boils its reply down to an Outcome. A reply marked as an error and
  // one without data both count as refusals, and their key comes from the game's own error
  // resolver. T is deduced from the task, so one helper serves calls with different reply types.
  template <class T>
  Outcome Run(engine::Task<std::optional<game::ServerResponse<T>>> call) {
    auto reply = Await(std::move(call));
    Outcome outcome;
    outcome.replied = reply.has_value();
    if (reply && (reply->hasError || !reply->data)) outcome.key = game::GuildErrorMessage::Resolve(reply);
    return outcome;
  }

  // The guild as the peer has it now, seen by the logged-in account (member ids and ranks).
  std::string Snapshot(int32_t guildIdx) {
    // Asks the peer directly instead of reading the manager's cache, so a comparison of two
    // snapshots shows what the peer stored. The text joins name, join type, notice, intro, icon
    // and then "id:rank" for the members in reply order. Other fields, such as combat power, are
    // left out, and a change to them goes unseen. A missing guild reads as "none".
    auto reply = Await(server->GetGuildByUidAsync(guildIdx));
    if (!reply || !reply->data || !reply->data->guild) return "none";
    const game::GuildDoc& doc = *reply->data->guild;
    std::string text = doc.guild_name + "|" + doc.join_type + "|" + doc.guild_notice + "|" + doc.guild_intro + "|" + std::to_string(doc.guild_icon);
    for (const auto& m : doc.members.value_or(std::vector<game::GuildMemberDoc>{})) text += "|" + m.gamerId + ":" + m.rank;
    return text;
  }

  // Counts over the journal as it stands, so a test that wants the requests of one step clears the
  // journal first or compares with an earlier count.
  int32_t Count(const std::string& path) {
    int32_t n = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++n;
    return n;
  }

  // Subscribes to one message type and returns the list that its messages are appended to. The
  // list lives on the heap and is shared by the subscription and the fixture, so the returned
  // reference stays valid while more lists are added. It also survives Become, so a test clears
  // the list when it wants to count one step alone.
  template <class M>
  std::vector<M>& Watch() {
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    auto seen = std::make_shared<std::vector<M>>();
    broker->Subscribe<M>(this, std::function<void(const M&)>([seen](const M& m) { seen->push_back(m); }));
    _unsubscribe.push_back([broker, this] { broker->Unsubscribe<M>(this); });
    _kept.push_back(seen);
    return *seen;
  }
  // Emptying the list of closures makes a second call harmless. The recorded messages stay
  // readable, as their lists are held separately.
  void UnsubscribeAll() {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
  }

  // The manager of the account logged in last. Become replaces it, so a pointer into the previous
  // manager must not be kept across a change of account.
  std::shared_ptr<GuildManager> guild;

 private:
  std::vector<std::function<void()>> _unsubscribe;
  // Held as void pointers so that lists of different message types fit in one vector; a shared_ptr
  // still remembers how to destroy what it was made with.
  std::vector<std::shared_ptr<void>> _kept;
};

// One story told through three accounts on a single peer: what one account does is what the next
// one finds. The steps depend on each other, so moving one changes the refusals expected after it.
TEST_F(GuildManagerAgainstPeer, TheGuildWorldPlaysOutAsItsRulesSay) {
  auto& joined = Watch<game::GuildJoinedMessage>();
  auto& left = Watch<game::GuildLeftMessage>();
  auto& sent = Watch<game::GuildJoinRequestSentMessage>();

  Become(FENWICK);
  auto mine = Await(server->GetMyGuildAsync());
  // Having no guild is a successful answer with an empty guild field, not an error.
  ASSERT_TRUE(mine && !mine->hasError && mine->data);
  EXPECT_FALSE(mine->data->guild);
  Await(guild->RefreshMyGuildAsync());
  EXPECT_FALSE(guild->HasGuild());
  // A refresh that finds no guild does not count as a fresh copy, even right after it ran.
  EXPECT_FALSE(guild->IsMyGuildCacheFresh());

  // The full APPROVAL guild takes the request as pending; a second request is refused.
  auto request = Await(guild->JoinGuildAsync(2, "let me in"));
  ASSERT_TRUE(request && !request->hasError && request->data);
  EXPECT_TRUE(request->data->pending);
  // A pending request is not membership: the manager announces that the request was sent and still
  // reports no guild.
  EXPECT_FALSE(guild->HasGuild());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Run(guild->JoinGuildAsync(2, "")).key, "GUILD_JOIN_REQUEST_EXISTS");

  // Its leader sees the request but may not accept it while the guild is full.
  Become(DAGNY);
  Await(guild->RefreshPendingJoinRequestsAsync());
  EXPECT_TRUE(guild->IsPendingJoinRequestCountLoaded());
  EXPECT_EQ(guild->CachedPendingJoinRequestCount(), 1);
  // Taken before the refused accept and compared after it, to show that the member list did not
  // change.
  const std::string sentinels = Snapshot(2);
  EXPECT_EQ(Run(guild->AcceptJoinRequestAsync("guild-fenwick")).key, "GUILD_FULL");
  EXPECT_EQ(Snapshot(2), sentinels);

  // The outsider joins the FREE guild at once, and is then refused a second guild.
  Become(FENWICK);
  // Withdraws the request made earlier. The repeat finds nothing left to cancel, which proves that
  // the first one removed it on the peer.
  EXPECT_EQ(Run(guild->CancelJoinRequestAsync(2)).key, "");
  EXPECT_EQ(Run(guild->CancelJoinRequestAsync(2)).key, "GUILD_JOIN_REQUEST_NOT_FOUND");
  // The list has been recording since the test began; cleared here, it must hold exactly the one
  // join that follows.
  joined.clear();
  EXPECT_EQ(Run(guild->JoinGuildAsync(1, "")).key, "");
  EXPECT_TRUE(guild->HasGuild());
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].Guild->GuildIdx, 1);
  EXPECT_EQ(Run(guild->JoinGuildAsync(2, "")).key, "GUILD_ALREADY_JOINED");
  EXPECT_EQ(Run(guild->QuickJoinAsync({})).key, "GUILD_ALREADY_JOINED");
  EXPECT_EQ(Run(guild->CreateGuildAsync("Second", "", "", 1, game::EGuildJoinType::FREE)).key, "GUILD_ALREADY_JOINED");

  // The leader kicks it out again; its next refresh finds no guild.
  Become(ALDRIC);
  auto& kicked = Watch<game::GuildMemberLeftMessage>();
  EXPECT_FALSE(guild->IsMyGuildLeader());  // nothing cached yet
  Await(guild->RefreshMyGuildAsync());
  EXPECT_TRUE(guild->IsMyGuildLeader());
  EXPECT_EQ(Run(guild->KickMemberAsync("guild-fenwick")).key, "");
  ASSERT_EQ(kicked.size(), 1u);
  EXPECT_TRUE(kicked[0].WasKicked);
  // Read from the peer, so the kick is proven there and not just in the leader's own copy.
  EXPECT_EQ(Snapshot(1).find("guild-fenwick"), std::string::npos);

  Become(FENWICK);
  Await(guild->RefreshMyGuildAsync());
  EXPECT_FALSE(guild->HasGuild());
  // A quick join without candidates finds the FREE guild with room; leaving it keeps the guild.
  EXPECT_EQ(Run(guild->QuickJoinAsync({})).key, "");
  EXPECT_EQ(guild->CachedMyGuild()->GuildIdx, 1);
  // Drops whatever the earlier steps announced, so the count of one belongs to this leave.
  left.clear();
  auto leave = Await(guild->LeaveGuildAsync());
  ASSERT_TRUE(leave && leave->data);
  // Other members remain, so the guild lives on; the founding test below covers the case where the
  // last one goes.
  EXPECT_FALSE(leave->data->disbanded);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].GuildIdx, 1);
  EXPECT_FALSE(guild->HasGuild());
}

// Follows the gems through a founding and two rename attempts: 500 at the start, 300 after the
// founding, 100 after the first rename. Both paid steps cost 200, so the last attempt cannot be
// paid for.
TEST_F(GuildManagerAgainstPeer, APaidFoundingReadsTheServersCurrencyBackAndTheLastLeaveDisbands) {
  Become(FENWICK);
  StartPlayer();
  auto player = Make<game::PlayerDataManager>();
  auto& updated = Watch<game::GuildUpdatedMessage>();
  auto& joined = Watch<game::GuildJoinedMessage>();
  ASSERT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), 500);

  // The client's checks are advisory: the peer refuses a bad name, a taken one and a long notice.
  EXPECT_EQ(Run(guild->CreateGuildAsync("x", "", "", 1, game::EGuildJoinType::FREE)).key, "GUILD_NAME_INVALID");
  EXPECT_EQ(Run(guild->CreateGuildAsync("Defender!", "", "", 1, game::EGuildJoinType::FREE)).key, "GUILD_NAME_INVALID");
  EXPECT_EQ(Run(guild->CreateGuildAsync("Wardens", "", std::string(401, 'n'), 1, game::EGuildJoinType::FREE)).key,
            "GUILD_TEXT_TOO_LONG");
  // None of the three refusals cost anything.
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), 500);

  // From here the journal covers the successful founding alone, not the refused attempts above.
  ClearJournal();
  EXPECT_EQ(Run(guild->CreateGuildAsync("Wardens", "We watch.", "Be kind.", 2, game::EGuildJoinType::APPROVAL)).key, "");
  EXPECT_EQ(Count("/guild/createGuild"), 1);
  // The creation request has no field for the intro, so the manager sends it as a second request
  // once the guild exists. That is also why one guild update is published during a founding.
  EXPECT_EQ(Count("/guild/management/updateIntro"), 1);
  // The server took the founding gems; the wallet holds what the server holds.
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), 300);
  ASSERT_TRUE(guild->HasGuild());
  EXPECT_EQ(guild->CachedMyGuild()->Intro, "We watch.");
  ASSERT_EQ(updated.size(), 1u);  // the intro's guild, before the join is announced
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_TRUE(guild->IsMyGuildLeader());

  // A rename is charged as well.
  EXPECT_EQ(Run(guild->UpdateGuildNameAsync("Keepers")).key, "");
  EXPECT_EQ(guild->CachedMyGuild()->Name, "Keepers");
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), 100);
  // Two refusals could apply here: the name collides with "Keepers", and 100 gems do not cover the
  // 200 of a rename. The answer names the name, so the peer checks that before the balance. The
  // next line uses a free name and so reaches the gem check.
  EXPECT_EQ(Run(guild->UpdateGuildNameAsync("KEEPERS")).key, "GUILD_NAME_TAKEN");  // names ignore case
  EXPECT_EQ(Run(guild->UpdateGuildNameAsync("Rangers")).key, "GUILD_NOT_ENOUGH_GEM");

  // A leader with members left must hand over first, but the founder is alone here, so leaving is
  // allowed and ends the guild.
  auto leave = Await(guild->LeaveGuildAsync());
  ASSERT_TRUE(leave && leave->data);
  EXPECT_TRUE(leave->data->disbanded);
  // The seeded guilds are 1 and 2, so the lookup takes 3 as the founded one.
  EXPECT_EQ(Run(server->GetGuildByUidAsync(3)).key, "GUILD_NOT_FOUND");
  // Unregistered before the test's own handle to the manager goes out of scope.
  locator.Remove<game::PlayerDataManager>();
}

// Each row runs on a fresh world: the actor, the operation, and the refusal ("" for allowed).
TEST_F(GuildManagerAgainstPeer, EveryRightIsCheckedByThePeer) {
  using Op = std::function<Outcome(GuildManagerAgainstPeer&, GuildManager&)>;
  // One row of the rights table. The refusal is the expected error key, and an empty string means
  // that the operation must succeed.
  struct Case {
    const char* name;
    const char* actor;
    Op op;
    const char* refusal;
  };
  // Builds the operation for a given target. The lambda keeps the bare pointer, which is sound
  // because the rows pass string literals, and those live as long as the program.
  auto kick = [](const char* who) {
    return Op([who](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.KickMemberAsync(who)); });
  };
  auto rank = [](const char* who, game::EGuildMemberRank r) {
    return Op([who, r](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.SetMemberRankAsync(who, r)); });
  };
  const Op rename = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.UpdateGuildNameAsync("Keepers")); };
  const Op notice = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.UpdateNoticeAsync("Rally at dawn")); };
  const Op intro = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.UpdateIntroAsync("Old friends")); };
  const Op icon = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.UpdateGuildIconAsync(4)); };
  const Op joinType = [](GuildManagerAgainstPeer& t, GuildManager& g) {
    return t.Run(g.UpdateJoinTypeAsync(game::EGuildJoinType::APPROVAL));
  };
  const Op transfer = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.TransferLeaderAsync("guild-brenna")); };
  const Op leave = [](GuildManagerAgainstPeer& t, GuildManager& g) { return t.Run(g.LeaveGuildAsync()); };
  // Listing requests and reading the history go straight to the server facade, so the manager
  // passed in is not used.
  const Op requests = [](GuildManagerAgainstPeer& t, GuildManager&) {
    return t.Run(t.Server()->ListGuildJoinRequestsAsync());
  };
  const Op history = [](GuildManagerAgainstPeer& t, GuildManager&) { return t.Run(t.Server()->GetGuildHistoryAsync()); };
  const Case cases[] = {
      {"member kicks sub-leader", CORIN, kick("guild-brenna"), "GUILD_NO_PERMISSION"},
      {"member kicks leader", CORIN, kick("guild-aldric"), "GUILD_NO_PERMISSION"},
      {"sub-leader kicks leader", BRENNA, kick("guild-aldric"), "GUILD_NO_PERMISSION"},
      {"sub-leader kicks member", BRENNA, kick("guild-corin"), ""},
      {"leader kicks sub-leader", ALDRIC, kick("guild-brenna"), ""},
      {"leader kicks himself", ALDRIC, kick("guild-aldric"), "GUILD_NO_PERMISSION"},
      {"leader kicks an outsider", ALDRIC, kick("guild-fenwick"), "GUILD_MEMBER_NOT_FOUND"},
      {"member renames", CORIN, rename, "GUILD_NO_PERMISSION"},
      {"sub-leader renames", BRENNA, rename, "GUILD_NO_PERMISSION"},
      {"leader renames", ALDRIC, rename, ""},
      {"member edits the notice", CORIN, notice, "GUILD_NO_PERMISSION"},
      {"sub-leader edits the notice", BRENNA, notice, ""},
      {"sub-leader edits the intro", BRENNA, intro, ""},
      {"member changes the flag", CORIN, icon, "GUILD_NO_PERMISSION"},
      {"sub-leader changes the flag", BRENNA, icon, ""},
      {"sub-leader changes the join type", BRENNA, joinType, "GUILD_NO_PERMISSION"},
      {"leader changes the join type", ALDRIC, joinType, ""},
      {"sub-leader promotes", BRENNA, rank("guild-corin", game::EGuildMemberRank::SUB_LEADER), "GUILD_NO_PERMISSION"},
      {"leader promotes", ALDRIC, rank("guild-corin", game::EGuildMemberRank::SUB_LEADER), ""},
      {"leader names a second leader", ALDRIC, rank("guild-corin", game::EGuildMemberRank::LEADER), "GUILD_INVALID_REQUEST"},
      {"sub-leader transfers", BRENNA, transfer, "GUILD_NO_PERMISSION"},
      {"leader transfers", ALDRIC, transfer, ""},
      {"leader leaves a guild with members", ALDRIC, leave, "GUILD_LEADER_MUST_TRANSFER"},
      {"member leaves", CORIN, leave, ""},
      {"member lists join requests", CORIN, requests, "GUILD_NO_PERMISSION"},
      {"sub-leader lists join requests", BRENNA, requests, ""},
      {"outsider renames", FENWICK, rename, "GUILD_NOT_JOINED"},
      {"outsider reads a history", FENWICK, history, "GUILD_NOT_JOINED"},
      {"member reads the history", CORIN, history, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The facade and the manager are shut down while the peer they talk to still exists;
    // StartWorld then replaces it. Resetting the pointer keeps Become from cleaning up the same
    // manager a second time.
    server->Cleanup();
    if (guild) guild->Cleanup();
    guild.reset();
    StartWorld();
    Become(c.actor);
    const std::string before = Snapshot(1);
    const Outcome outcome = c.op(*this, *guild);
    // Without this check a call that got no reply would pass as allowed, since its key is empty as
    // well.
    EXPECT_TRUE(outcome.replied);
    EXPECT_EQ(outcome.key, c.refusal);
    // Tells the two reading operations from the rest by the lambda type stored in the
    // std::function, which is unique to each lambda expression. They may succeed and still must
    // leave the guild as it was. Wrapping one of them in another lambda would change its type and
    // drop it from this test.
    const bool readOnly = c.op.target_type() == requests.target_type() || c.op.target_type() == history.target_type();
    if (*c.refusal != '\0' || readOnly) {
      EXPECT_EQ(Snapshot(1), before);  // a refusal changes nothing
    } else {
      // An allowed write must show up in the snapshot. A new row therefore has to change a field
      // that Snapshot includes, and to a value other than the seeded one: the join type, for
      // example, goes from FREE to APPROVAL.
      EXPECT_NE(Snapshot(1), before);
    }
  }
}

// The hero, unit, Vordan and equipment screens each send the player's combat power to the guild as
// they close; the peer keeps it on the member's row.
TEST_F(GuildManagerAgainstPeer, ClosingAnUpgradeScreenSendsTheCombatPowerToThePeersGuild) {
  Become(CORIN);
  auto* damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
  locator.Put<game::DamageCalculationManager>(damage);
  const auto power = static_cast<int64_t>(damage->BaseAttackPower());
  // With a power of zero, a row still holding zero would look like a successful upload.
  ASSERT_GT(power, 0);
  // Closes one screen and waits until exactly one upload has reached the peer. Clearing the
  // journal first makes every screen answer for its own request, so the upload of an earlier
  // screen cannot stand in for a later one.
  auto closeOnce = [this](auto* screen) {
    ClearJournal();
    screen->Closed({});
    EXPECT_TRUE(Pump([&] { return Count("/guild/setMyCombatPower") == 1; })) << screen->gameObject()->name();
    engine::Object::DestroyImmediate(screen->gameObject());
  };
  closeOnce(engine::GameObject::Create("HeroUpgradeUI")->AddComponent<game::HeroUpgradeUI>());
  closeOnce(engine::GameObject::Create("UnitUpgradeUI")->AddComponent<game::UnitUpgradeUI>());
  closeOnce(engine::GameObject::Create("VordanUpgradeUI")->AddComponent<game::VordanUpgradeUI>());
  closeOnce(engine::GameObject::Create("EquipmentPopup")->AddComponent<game::EquipmentPopup>());
  auto reply = Await(server->GetGuildByUidAsync(1));
  ASSERT_TRUE(reply && reply->data && reply->data->guild && reply->data->guild->members);
  // Cannot equal the positive power, so the check below also fails if the member's row is missing.
  int64_t stored = -1;
  for (const game::GuildMemberDoc& member : *reply->data->guild->members)
    if (member.gamerId == "guild-corin") stored = member.combat_power;
  EXPECT_EQ(stored, power);
  // Unregistered before the object is destroyed, so the locator does not hand out a dead pointer
  // in between.
  locator.Remove<game::DamageCalculationManager>();
  engine::Object::DestroyImmediate(damage->gameObject());
}

// Covers both ends of a shared request: callers that arrive while it runs join it, and a cleanup
// cancels those joiners while the call that started it runs on to its own end.
TEST_F(GuildManagerAgainstPeer, RefreshesShareOneRequestAndCleanupCancelsTheJoiners) {
  Become(CORIN);
  auto& joined = Watch<game::GuildJoinedMessage>();
  ClearJournal();
  // Nothing is pumped between the two calls, so the second finds the first still under way and
  // joins it. The pair costs one request and announces the guild once.
  engine::Task<> first = guild->RefreshMyGuildAsync();
  engine::Task<> second = guild->RefreshMyGuildAsync();
  ASSERT_TRUE(Pump([&] { return first.IsCompleted() && second.IsCompleted(); }));
  EXPECT_TRUE(first.IsSucceeded());
  EXPECT_TRUE(second.IsSucceeded());
  EXPECT_EQ(Count("/guild/getMyGuild"), 1);
  EXPECT_EQ(joined.size(), 1u);
  // Sharing ends with the request: a refresh after it asks the peer again, although the copy is
  // seconds old.
  Await(guild->RefreshMyGuildAsync());
  EXPECT_EQ(Count("/guild/getMyGuild"), 2);

  engine::Task<> ranking = guild->RefreshGuildRankingAsync();
  engine::Task<> joiner = guild->RefreshGuildRankingAsync();
  guild->Cleanup();
  // The joiner ends inside Cleanup, before any frame is pumped. The call that started the request
  // is still open at this point and succeeds once its reply arrives.
  ASSERT_TRUE(joiner.IsCompleted());
  EXPECT_FALSE(joiner.IsSucceeded());
  try {
    // GetResult throws for a cancelled task, so the next line runs only if no cancellation was
    // raised.
    joiner.GetResult();
    ADD_FAILURE() << "the joiner completed";
  } catch (const engine::OperationCanceled& canceled) {
    EXPECT_STREQ(canceled.what(), "GuildManager Cleanup");
  }
  // The modules go with the cleanup and come back with the next initialisation.
  EXPECT_EQ(guild->Quest(), nullptr);
  EXPECT_EQ(guild->LevelTable(), nullptr);
  EXPECT_EQ(guild->Rental(), nullptr);
  EXPECT_FALSE(ranking.IsCompleted());
  ASSERT_TRUE(Pump([&] { return ranking.IsCompleted(); }));
  EXPECT_TRUE(ranking.IsSucceeded());

  // Without the facade every operation answers locally and sends nothing.
  ClearJournal();
  // The manager has let go of the facade, yet the caller still gets a reply object, one that
  // carries an error. Callers can treat it like a refusal from the peer.
  auto notReady = Await(guild->LeaveGuildAsync());
  ASSERT_TRUE(notReady);
  EXPECT_TRUE(notReady->hasError);
  EXPECT_EQ(notReady->message, "ServerManager not ready");
  EXPECT_TRUE(Journal().empty());
  Init(*guild);
  EXPECT_NE(guild->Quest(), nullptr);
  EXPECT_NE(guild->LevelTable(), nullptr);
}

// Kept at namespace scope because the clock source that reads it is a lambda without captures.
std::atomic<int64_t> g_clockTicks{0};

// The clock is frozen and moved by hand, so the limit can be tested to the second: 299 seconds
// after the load the copy is fresh, at 300 it is not. The ranking is loaded at 300 and checked at
// 599, again 299 seconds later.
TEST_F(GuildManagerAgainstPeer, TheGuildCopyIsFreshForLessThanFiveMinutes) {
  Become(CORIN);
  const int64_t start = engine::DateTime::UtcNow().Ticks();
  g_clockTicks = start;
  auto previous = engine::DateTime::SetUtcNowSource([] { return g_clockTicks.load(); });
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  g_clockTicks = start + 299 * engine::TimeSpan::TicksPerSecond;
  EXPECT_TRUE(guild->IsMyGuildCacheFresh());
  g_clockTicks = start + 300 * engine::TimeSpan::TicksPerSecond;
  EXPECT_FALSE(guild->IsMyGuildCacheFresh());
  Await(guild->RefreshGuildRankingAsync());
  g_clockTicks = start + 599 * engine::TimeSpan::TicksPerSecond;
  EXPECT_TRUE(guild->IsRankingFresh());
  ASSERT_TRUE(guild->CachedRanking() && guild->CachedRanking()->ranking);
  EXPECT_EQ(guild->CachedRanking()->my_guild_idx, 1);
  // The clock source is global, so the earlier one is put back for the tests that follow.
  engine::DateTime::SetUtcNowSource(previous);
}

// A manager whose lobby loads are the test's: one never ends, one fails.
class ScriptedPrewarm : public GuildManager {
 public:
  engine::TaskCompletionSource<> slow;
  engine::TaskCompletionSource<> failing;
  // Counts loads begun, not finished; neither load ends until the test completes its source.
  int32_t started = 0;

 protected:
  // Replaces the manager's own list of lobby loads. The lambdas capture the manager, so it has to
  // outlive any load in progress.
  std::vector<Fetcher> PrewarmLoads() override {
    return {[this] {
              ++started;
              return slow.GetTask();
            },
            [this] {
              ++started;
              return failing.GetTask();
            }};
  }
};

TEST_F(GuildManagerAgainstPeer, ThePrewarmFailsWithTheFirstFailingLoad) {
  Become(CORIN);
  // A second manager next to the one Become made, with its own empty guild cache. It needs its own
  // refresh before the prewarm has a guild to load for.
  auto scripted = Make<ScriptedPrewarm>();
  Init(*scripted);
  engine::Task<> none = scripted->PrewarmLobbyDataAsync();
  EXPECT_TRUE(none.IsSucceeded());  // no guild: nothing loads
  EXPECT_EQ(scripted->started, 0);
  Await(scripted->RefreshMyGuildAsync());
  engine::Task<> prewarm = scripted->PrewarmLobbyDataAsync();
  // Both loads have begun although neither has finished, so they run side by side and not one
  // after the other.
  EXPECT_EQ(scripted->started, 2);
  EXPECT_FALSE(prewarm.IsCompleted());
  // The other load is still open here, which shows that the prewarm reports a failure at once
  // instead of waiting for the rest.
  scripted->failing.TrySetException(std::make_exception_ptr(std::runtime_error("catalogue down")));
  RunFrames(2);
  ASSERT_TRUE(prewarm.IsCompleted());
  EXPECT_FALSE(prewarm.IsSucceeded());
  // Ends the remaining load, so nothing is left hanging when the manager is cleaned up.
  scripted->slow.TrySetResult();
  RunFrames(2);
  scripted->Cleanup();
}

// The lobby prewarm loads all seven: the shop catalogue, the discount, the missions, today's
// donations, the rental candidates, the raid status and the raid missions (the raid status may ask
// for the raid missions too); a second prewarm with every copy fresh asks again for the missions
// and the raid missions and keeps the fresh raid status.
TEST_F(GuildManagerAgainstPeer, ThePrewarmLoadsTheLobbyDataAndAsksForBothMissionListsEveryTime) {
  Become(CORIN);
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  const std::vector<std::string> seven{"/guild/shop/getCatalog",  "/guild/discount/today",
                                       "/guild/quest/status",     "/guild/donation/getDailyDonation",
                                       "/guild/rental/listCandidates", "/guild/raid/enter",
                                       "/guild/raid/quest/status"};
  const auto counts = [&] {
    std::map<std::string, int32_t> n;
    for (const std::string& path : seven) n[path] = Count(path);
    return n;
  };
  // The logins and the guild refresh may already have touched some of these paths, so the test
  // compares differences and not totals.
  const std::map<std::string, int32_t> before = counts();
  Await(guild->PrewarmLobbyDataAsync());
  const std::map<std::string, int32_t> first = counts();
  // A lower bound, because the raid status may ask for the raid missions on top of the prewarm's
  // own request.
  for (const std::string& path : seven) EXPECT_GE(first.at(path), before.at(path) + 1) << path;
  Await(guild->PrewarmLobbyDataAsync());
  const std::map<std::string, int32_t> second = counts();
  EXPECT_EQ(second.at("/guild/quest/status"), first.at("/guild/quest/status") + 1) << "the missions, every time";
  EXPECT_GE(second.at("/guild/raid/quest/status"), first.at("/guild/raid/quest/status") + 1);
  EXPECT_EQ(second.at("/guild/raid/enter"), first.at("/guild/raid/enter")) << "a fresh raid status is kept";
}

// The body each row posts: its keys in order, optional keys only when set, enums as names.
TEST_F(GuildManagerAgainstPeer, EachOperationPostsItsBodyInTheListedKeyOrder) {
  Become(CORIN);
  auto captured = std::make_shared<std::map<std::string, engine::json::Json>>();
  // Makes a route handler that stores the body under its path and answers with an empty success,
  // so a row tests what is sent and not what the peer would do with it. The device id is removed
  // because the rows list just the keys of the operation itself.
  auto capture = [captured](const char* path) {
    return [captured, path](devserver::RequestContext& request) {
      engine::json::Json body = request.body;
      body.erase("deviceUniqId");
      // A call whose credit may land with its reply lost carries its request id last.
      EXPECT_EQ(body.contains("requestId"), engine::net::IsResentEffectPath(path)) << path;
      body.erase("requestId");
      (*captured)[path] = body;
      return devserver::RouteReply::Ok(engine::json::Json::object());
    };
  };
  struct Row {
    const char* path;
    std::function<void()> send;
    const char* body;
  };
  game::ServerManager& s = *server;
  game::GuildRaidClearRequest clear;
  clear.atk = 12;
  clear.damage = 3400;
  // The rows also pin how empty values travel. Quick join without candidates, an empty chat cursor
  // and an empty candidate filter leave their key out. An empty guild name, kick target or gift
  // list is still sent, and a raid claim without a track sends null.
  const std::vector<Row> rows = {
      {"/guild/createGuild", [&] { Await(s.CreateGuildAsync("", "n", 3, game::EGuildJoinType::APPROVAL, 7, 1, 2, 99)); },
       R"({"guild_name":"","guild_notice":"n","guild_icon":3,"join_type":"APPROVAL","level":7,"profile_border":1,"profile_icon":2,"combat_power":99})"},
      {"/guild/quickJoin", [&] { Await(s.QuickJoinGuildAsync({}, 1, 2, 3, 4)); },
       R"({"level":1,"profile_border":2,"profile_icon":3,"combat_power":4})"},
      {"/guild/joinGuild", [&] { Await(s.JoinGuildAsync(5, "hi", 1, 2, 3, 4)); },
       R"({"guild_idx":5,"message":"hi","level":1,"profile_border":2,"profile_icon":3,"combat_power":4})"},
      {"/guild/getMyGuild", [&] { Await(s.GetMyGuildAsync()); }, R"({})"},
      {"/guild/getHistory", [&] { Await(s.GetGuildHistoryAsync(20)); }, R"({"limit":20})"},
      {"/guild/management/listJoinRequests", [&] { Await(s.ListGuildJoinRequestsAsync()); }, R"({})"},
      {"/guild/management/setMemberRank", [&] { Await(s.SetGuildMemberRankAsync("x", game::EGuildMemberRank::SUB_LEADER)); },
       R"({"target_gamer_id":"x","new_rank":"SUB_LEADER"})"},
      {"/guild/management/updateJoinType", [&] { Await(s.UpdateGuildJoinTypeAsync(game::EGuildJoinType::FREE)); },
       R"({"join_type":"FREE"})"},
      {"/guild/management/kickMember", [&] { Await(s.KickGuildMemberAsync("")); }, R"({"target_gamer_id":""})"},
      {"/guild/chat/getChatList", [&] { Await(s.GetGuildChatListAsync(100, "")); }, R"({"limit":100})"},
      {"/guild/chat/claimGiftMulti", [&] { Await(s.ClaimGuildGiftMultiAsync({})); }, R"({"gift_idxs":[]})"},
      {"/guild/quest/claimMission", [&] { Await(s.ClaimGuildQuestMissionAsync(12)); }, R"({"questID":12})"},
      {"/guild/shop/buyShopItem", [&] { Await(s.BuyGuildShopItemAsync(4)); }, R"({"itemID":4,"quantity":1})"},
      {"/guild/donation/donate", [&] { Await(s.DonateGuildAsync(game::EGuildDonateType::GEM)); }, R"({"donate_type":"GEM"})"},
      {"/guild/raid/clear", [&] { Await(s.ClearGuildRaidAsync(clear)); },
       R"({"profile_border":0,"profile_icon":0,"applied_pass_type":0,"equip_weapon":0,"equip_body":0,"atk":12,"damage":3400})"},
      {"/guild/raid/quest/claim-all", [&] { Await(s.ClaimGuildRaidQuestsAsync(std::string("personal"), {1, 2, 3})); },
       R"({"track":"personal","quest_ids":[1,2,3]})"},
      {"/guild/raid/quest/claim", [&] { Await(s.ClaimGuildRaidQuestAsync(std::nullopt, 4)); }, R"({"track":null,"quest_id":4})"},
      {"/guild/rental/listCandidates", [&] { Await(s.ListGuildRentalCandidatesAsync({})); }, R"({})"},
      {"/guild/rental/setMyMinionInfo",
       [&] {
         // Just the id and level are set, so the other numbers go out as 0, and the level travels
         // as "enhance_level". The empty slot between the two entries is skipped, so three slots
         // give two entries.
         game::GuildRentalMinionLoadoutEntry a;
         a.minion_id = 1;
         a.level = 2;
         Await(s.SetMyGuildMinionInfoAsync(true, 50, {a, std::nullopt, a}));
       },
       R"({"has_minion":true,"minion_combat_power":50,"minions_info":[{"minion_id":1,"enhance_level":2,"minion_rank":0,"minion_rarity":0,"minion_atk":0},{"minion_id":1,"enhance_level":2,"minion_rank":0,"minion_rarity":0,"minion_atk":0}]})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    peer->Server().Routes().Add(row.path, capture(row.path));
    row.send();
    // Checked first because the lookup on the next line would insert an empty entry for a path
    // that was never called.
    ASSERT_TRUE(captured->count(row.path));
    // The expected text is parsed and dumped again, so spacing in the table does not matter but
    // keys and values do.
    EXPECT_EQ((*captured)[row.path].dump(), engine::json::Json::parse(row.body).dump());
  }

  // Before start-up every facade call answers at once and sends nothing.
  server->Cleanup();
  ClearJournal();
  auto refused = Await(s.LeaveGuildAsync());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "Server not initialized");
  auto raid = Await(s.EnterGuildRaidAsync());
  ASSERT_TRUE(raid);
  EXPECT_EQ(raid->message, "Server not initialized");
  EXPECT_TRUE(Journal().empty());
}

TEST_F(GuildManagerAgainstPeer, TheLoadoutGoesUpThroughTheRentalModuleForAMemberOnly) {
  Become(FENWICK);
  Make<game::MinionManager>();  // nothing equipped
  Await(guild->RefreshMyGuildAsync());
  ASSERT_FALSE(guild->HasGuild());
  ClearJournal();
  Await(guild->SyncMyMinionInfoToServerAsync());
  EXPECT_EQ(Count("/guild/rental/setMyMinionInfo"), 0) << "no guild, no upload";

  // Become resets the stores, so a new minion manager is made for this account.
  Become(CORIN);
  Make<game::MinionManager>();
  Await(guild->RefreshMyGuildAsync());
  ASSERT_TRUE(guild->HasGuild());
  auto captured = std::make_shared<std::vector<engine::json::Json>>();
  peer->Server().Routes().Add("/guild/rental/setMyMinionInfo", [captured](devserver::RequestContext& request) {
    engine::json::Json body = request.body;
    body.erase("deviceUniqId");
    captured->push_back(body);
    return devserver::RouteReply::Ok(engine::json::Json::object());
  });
  Await(guild->SyncMyMinionInfoToServerAsync());
  ASSERT_EQ(captured->size(), 1u);
  // A member with nothing equipped still uploads: the body says so outright, with a power of 0 and
  // an empty list.
  EXPECT_EQ(captured->front().dump(), R"({"has_minion":false,"minion_combat_power":0,"minions_info":[]})");
}

// Follows the guild currency through four purchases: 600, then 500, 400 and 150, with the last one
// refused. The wallet must match the peer's balance after each successful one.
TEST_F(GuildManagerAgainstPeer, TheShopSellsByTheGroupRuleAndChargesTheStoredRecord) {
  Become(CORIN);
  StartPlayer();
  // The wallet starts on the stored record's guild currency, as the game's start applies it.
  wallet->SetCurrency(game::ECurrencyType::ClanCurrency, 600);
  ASSERT_TRUE(Await(guild->ShopCatalog()->RefreshAsync()));
  ASSERT_NE(guild->ShopCatalog()->GetServerItem(101), nullptr);

  // A plain item: the quantity counts; cost and reward come from the reply.
  auto plain = Await(guild->BuyShopItemAsync(107, 2));
  ASSERT_TRUE(plain.Response && !plain.Response->hasError);
  // Two pieces at 50 each. The gold goes up by 2000 to 3000, so the wallet held 1000 before.
  EXPECT_EQ(plain.Response->data->costAmount, 100);
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::ClanCurrency), 500);
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gold), 3000);
  EXPECT_EQ(plain.ObtainedRewards.at(game::ECurrencyType::Gold), 2000);

  // An item of a group buys one from the group, whatever the quantity; the catalogue reloads.
  ClearJournal();
  auto grouped = Await(guild->BuyShopItemAsync(101, 3));
  ASSERT_TRUE(grouped.Response && !grouped.Response->hasError);
  EXPECT_EQ(grouped.Response->data->itemID, 101);
  // Three were asked for but one was sold, so the balance falls by a single price of 100.
  EXPECT_EQ(grouped.Response->data->groupPurchasedCount, 1);
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::ClanCurrency), 400);
  EXPECT_EQ(Count("/guild/shop/getCatalog"), 1);
  // Looked up again rather than kept from before, because the purchase reloaded the catalogue.
  EXPECT_EQ(guild->ShopCatalog()->GetServerItem(101)->groupPurchasedCount, 1);

  // The peer holds the same balance, and refuses what it does not cover.
  auto last = Await(guild->BuyShopItemAsync(108, 1));
  ASSERT_TRUE(last.Response && !last.Response->hasError);
  // The first purchase of this item took 250 of the 400, and the 150 left do not cover a second.
  // The refusal brings no rewards and leaves the balance alone.
  auto poor = Await(guild->BuyShopItemAsync(108, 1));
  ASSERT_TRUE(poor.Response);
  EXPECT_EQ(poor.Response->localizeKey, "GUILD_SHOP_NOT_ENOUGH_CURRENCY");
  EXPECT_TRUE(poor.ObtainedRewards.empty());
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::ClanCurrency), 150);
}

}  // namespace
