// The guild chat, gifts and donations of the guild manager against the in-process peer seeded
// with the shipped chat world (tools/devserver/fixtures/chat.json): Defenders (1) led by Alpha
// (three epic gift boxes held) with Bravo and Carla (150 gems), three chat lines ending with
// "Welcome aboard", an open epic gift 1 sent by Alpha, and Otto outside any guild. The client's
// server clock and the peer's clock both start at 2026-01-01 12:00 UTC and are stepped together.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/util/DateTime.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/GuildMessages.h"
#include "game/data/TableSource.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/SocialPeerFixture.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/chat/GuildChatPanel.h"
#include "game/social/guild/ui/chat/GuildChatSlots.h"
#include "game/social/guild/ui/hall/GuildContributionPanel.h"
#include "game/core/resources/ResourceManager.h"
#include "game/social/guild/core/GuildDataLoader.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "support/LogCapture.h"
#include "game/social/guild/ui/hall/GuildContributionPopup.h"
#include "game/social/guild/ui/chat/GuildGiftBoxPopup.h"
#include "game/social/guild/ui/chat/GuildGiftDetailPopup.h"
#include "game/social/guild/ui/chat/GuildGiftRewardEffectPopup.h"
#include "game/social/guild/ui/chat/GuildGiftSendConfirmPopup.h"
#include "game/social/guild/ui/chat/GuildGiftSlot.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "engine/object/Object.h"
#include "engine/ui/ScrollRect.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/chat/LobbyChatUI.h"
#include "support/FixedTimeConnection.h"
#include "support/WorldFixtureFile.h"

namespace {

using game::ECurrencyType;
using game::GuildManager;

constexpr const char* ALPHA = "9c000000000000000000000000000001";
constexpr const char* BRAVO = "9c000000000000000000000000000002";
constexpr const char* CARLA = "9c000000000000000000000000000003";
constexpr const char* OTTO = "9c000000000000000000000000000004";
constexpr int64_t START_MS = 1'767'268'800'000;  // 2026-01-01T12:00:00Z

class GuildChatAgainstPeer : public test_social::SocialPeerTest {
 protected:
  void SetUp() override {
    SocialPeerTest::SetUp();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&_timeConnection);
    devserver::DevServerOptions options;
    options.worldFixture = support::ShippedWorld("chat.json");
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
    // The store saves once more when it stops, reading the clock: it goes before the clock.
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

  // Logs in as the device's account with its wallet and a synced clock, and starts a guild
  // manager of its own that has read its guild.
  void Become(const char* device) {
    if (guild) guild->Cleanup();
    locator.Put<GuildManager>(nullptr);
    guild.reset();
    if (wallet) wallet->Cleanup();
    if (store && store->IsInitialized()) store->Cleanup();
    // The locator forgets the wallet and the store before they go: a reply of the last run that
    // lands while the next one logs in must find nothing rather than freed managers.
    locator.Put<game::CurrencyManager>(nullptr);
    locator.Put<game::SaveDataManager>(nullptr);
    wallet.reset();
    store.reset();
    server->Cleanup();
    game::AuthTokenHelper::ClearAuthData();
    ResetStores();
    std::ofstream(std::filesystem::path(_dataDir.Path()) / "device-id") << device;
    engine::DeviceInfo::ResetForTests();
    StartPlayer();
    if (!_clock) {
      _clock = std::make_shared<game::ServerTimeManager>();
      engine::Task<> sync = _clock->InitializeAsync();
      ASSERT_TRUE(Pump([&] { return sync.IsCompleted() && _clock->IsServerTimeSynced(); }));
      locator.Put<game::ServerTimeManager>(_clock.get());
    }
    guild = std::make_shared<GuildManager>();
    locator.Put<GuildManager>(guild.get());
    Init(*guild);
    Await(guild->RefreshMyGuildAsync());
  }

  // Steps the client's clock and the peer's together.
  void Advance(float seconds) {
    _peerNowMs->fetch_add(static_cast<int64_t>(seconds * 1000.0f));
    const int32_t frames = std::clamp(static_cast<int32_t>(seconds) + 1, 1, 120);
    RunFrames(frames, seconds / static_cast<float>(frames));
  }

  int32_t Count(const std::string& path) {
    int32_t n = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++n;
    return n;
  }

  template <class T>
  std::string KeyOf(const std::optional<game::ServerResponse<T>>& reply) {
    if (reply && !reply->hasError && reply->data) return "";
    return game::GuildErrorMessage::Resolve(reply);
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

  std::shared_ptr<GuildManager> guild;

 private:
  support::FixedTimeConnection _timeConnection;
  std::shared_ptr<std::atomic<int64_t>> _peerNowMs = std::make_shared<std::atomic<int64_t>>(START_MS);
  std::shared_ptr<game::ServerTimeManager> _clock;
  std::vector<std::function<void()>> _unsubscribe;
  std::vector<std::shared_ptr<void>> _kept;
};

TEST_F(GuildChatAgainstPeer, TheSendCapHoldsTwentyLinesAMinuteAndBlankLinesGoNowhere) {
  Become(BRAVO);
  ASSERT_TRUE(guild->HasGuild());
  auto& received = Watch<game::GuildChatReceivedMessage>();
  ClearJournal();
  // Blank as the runtime counts it: ASCII white space and the Unicode spaces a phone keyboard types.
  for (const char* blank : {"", "   ", " \t\n ", "\u3000", "\u00a0 \u3000"})
    EXPECT_FALSE(Await(guild->SendChatAsync(blank))) << blank;
  EXPECT_FALSE(Await(guild->SendDmAsync(ALPHA, "\u3000")));
  EXPECT_EQ(Count("/guild/chat/sendChat"), 0);
  EXPECT_EQ(Count("/guild/chat/sendDm"), 0);

  for (int i = 1; i <= GuildManager::ChatSpamMaxMessages; ++i) {
    auto line = Await(guild->SendChatAsync("line " + std::to_string(i)));
    ASSERT_TRUE(line) << i;
    EXPECT_EQ(line->Message, "line " + std::to_string(i));
    EXPECT_EQ(guild->RemainingChatSendCount(), GuildManager::ChatSpamMaxMessages - i);
  }
  EXPECT_EQ(received.size(), 20u);
  // The 21st within the minute: a toast, and no request.
  EXPECT_FALSE(Await(guild->SendChatAsync("one too many")));
  EXPECT_EQ(LastToast(), Text("clan_chat_rate_limit"));
  EXPECT_EQ(Count("/guild/chat/sendChat"), 20);
  // The peer holds the same cap for a client that does not.
  auto direct = Await(server->SendGuildChatAsync("past the cap", 0, 0, 0));
  EXPECT_EQ(KeyOf(direct), "GUILD_CHAT_RATE_LIMIT");

  Advance(61.0f);
  EXPECT_EQ(guild->RemainingChatSendCount(), GuildManager::ChatSpamMaxMessages);
  EXPECT_TRUE(Await(guild->SendChatAsync("a minute later")));
  // The peer refuses lines past its length and blank ones.
  EXPECT_EQ(KeyOf(Await(server->SendGuildChatAsync(std::string(201, 'x'), 0, 0, 0))), "GUILD_CHAT_INVALID");
  EXPECT_EQ(KeyOf(Await(server->SendGuildChatAsync(" \t ", 0, 0, 0))), "GUILD_CHAT_INVALID");
}

TEST_F(GuildChatAgainstPeer, PollsFetchOneLineCollapsedAndAllExpandedAnnouncingEachLineOnce) {
  Become(BRAVO);
  auto& received = Watch<game::GuildChatReceivedMessage>();
  guild->StartChatPolling();
  guild->StartChatPolling();  // one loop only
  RunFrames(3);
  ASSERT_TRUE(Pump([&] { return !guild->RecentChats().empty(); }));
  ASSERT_EQ(guild->RecentChats().size(), 1u);
  EXPECT_EQ(guild->RecentChats()[0].Message, "Welcome aboard");
  EXPECT_EQ(Count("/guild/chat/getChatList"), 1);
  ASSERT_EQ(received.size(), 1u);

  // The page before it (history the panel asks for) is marked seen but not announced, and the
  // cache stays the newest page.
  auto older = Await(guild->GetChatListAsync(100, guild->RecentChats()[0].SentAt));
  ASSERT_EQ(older.size(), 3u);
  EXPECT_EQ(older[0].Type, game::EGuildChatMessageType::GIFT);
  ASSERT_TRUE(older[0].GiftBox);
  EXPECT_EQ(older[0].GiftBox->GiftIdx, 1);
  EXPECT_EQ(older[2].Message, "Hello, Defenders");
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(guild->RecentChats().size(), 1u);

  guild->SetChatPanelExpanded(true);
  Advance(5.5f);
  ASSERT_TRUE(Pump([&] { return guild->RecentChats().size() > 1; }));
  // The three lines and the gift line, newest first; none announced again.
  ASSERT_EQ(guild->RecentChats().size(), 4u);
  EXPECT_EQ(guild->RecentChats()[0].Message, "Welcome aboard");
  EXPECT_EQ(Count("/guild/chat/getChatList"), 3);
  EXPECT_EQ(received.size(), 1u);
  // A line sent here is announced at once and not again when a poll brings it back.
  auto sent = Await(guild->SendChatAsync("hi all"));
  ASSERT_TRUE(sent);
  EXPECT_EQ(received.size(), 2u);
  Advance(5.5f);
  ASSERT_TRUE(Pump([&] { return Count("/guild/chat/getChatList") == 4; }));
  RunFrames(3);
  EXPECT_EQ(guild->RecentChats()[0].Message, "hi all");
  EXPECT_EQ(received.size(), 2u);

  // Leaving the guild ends the loop: no poll goes out, yet the flag stays set (a start does
  // nothing) until the panel's stop clears it.
  auto leave = Await(guild->LeaveGuildAsync());
  ASSERT_TRUE(leave && !leave->hasError);
  const int32_t pollsBefore = Count("/guild/chat/getChatList");
  Advance(5.5f);
  RunFrames(3);
  EXPECT_EQ(Count("/guild/chat/getChatList"), pollsBefore);
  EXPECT_TRUE(guild->IsChatPolling());
  guild->StartChatPolling();
  EXPECT_TRUE(guild->IsChatPolling());
  guild->StopChatPolling();
  EXPECT_FALSE(guild->IsChatPolling());

  // A former member reads nothing of the guild, nor does an outsider.
  EXPECT_EQ(KeyOf(Await(server->GetGuildChatListAsync(10))), "GUILD_NOT_JOINED");
  Become(OTTO);
  EXPECT_EQ(KeyOf(Await(server->GetGuildChatListAsync(10))), "GUILD_NOT_JOINED");
  EXPECT_EQ(KeyOf(Await(server->SendGuildChatAsync("let me talk", 0, 0, 0))), "GUILD_NOT_JOINED");
}

// The share of a claim whose every reply is lost: the run ends before the client hears it, the
// stored wallet (which the client's own saves overwrite) never had it, and the next run gets it
// exactly once from the grant the server keeps.
TEST_F(GuildChatAgainstPeer, AGiftShareWhoseReplyNeverArrivesReachesTheWalletOnceInTheNextRun) {
  Become(BRAVO);
  Await(guild->GetChatListAsync(100));
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  auto storedGems = [&] {
    auto statement = peer->Server().Db().Prepare(
        "SELECT json_extract(text, '$.gem') FROM game_data WHERE gamer_id = ?1 AND data_key = 'currency'");
    statement.Bind(1, server->CurrentGamerId());
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  };
  auto grants = [&](const char* state) {
    auto statement = peer->Server().Db().Prepare("SELECT COUNT(*) FROM grants WHERE gamer_id = ?1 AND kind = 'currency' AND state = ?2");
    statement.Bind(1, server->CurrentGamerId()).Bind(2, std::string(state));
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  };
  auto settled = [&] { return !store->HasUnsentRecords(); };
  peer->Server().AddFault("/guild/chat/claimGift", devserver::Fault::DropAfter(-1));
  engine::Task<GuildManager::Reply<game::GuildClaimGiftResponse>> lost = guild->ClaimGiftAsync(1);
  ASSERT_TRUE(Pump([&] { return grants("pending") == 1; }));
  EXPECT_FALSE(lost.IsCompleted());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_EQ(storedGems(), gems) << "the share went into the stored wallet, where the client's next save overwrites it";
  peer->Server().ClearFaults();

  Become(BRAVO);
  EXPECT_TRUE(Pump([&] { return wallet->GetCurrency(ECurrencyType::Gem) == gems + 30; })) << wallet->GetCurrency(ECurrencyType::Gem);
  ASSERT_TRUE(Pump([&] { return settled() && grants("delivered") == 1; }));
  EXPECT_EQ(storedGems(), gems + 30);
  Become(BRAVO);
  PumpFrames(30);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 30) << "the share came twice";
  EXPECT_EQ(storedGems(), gems + 30);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftAsync(1))), "GUILD_GIFT_ALREADY_CLAIMED");
}

// A claim whose reply lands after the guild manager was cleaned up (the player logged out while
// it was in flight) credits nothing and marks nothing: the share stays the server's grant, which
// the next login takes once.
TEST_F(GuildChatAgainstPeer, AClaimAnsweredAfterCleanupLeavesItsShareToTheNextLogin) {
  Become(BRAVO);
  Await(guild->GetChatListAsync(100));
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  auto& marked = Watch<game::GuildGiftClaimStateChangedMessage>();
  auto pendingGrants = [&] {
    auto statement = peer->Server().Db().Prepare(
        "SELECT COUNT(*) FROM grants WHERE gamer_id = ?1 AND kind = 'currency' AND state = 'pending'");
    statement.Bind(1, server->CurrentGamerId());
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  };
  peer->Server().AddFault("/guild/chat/claimGift", devserver::Fault::LateReply(300));
  engine::Task<GuildManager::Reply<game::GuildClaimGiftResponse>> late = guild->ClaimGiftAsync(1);
  ASSERT_FALSE(late.IsCompleted());
  guild->Cleanup();
  ASSERT_TRUE(PumpWithWorker([&] { return late.IsCompleted(); }));
  ASSERT_EQ(KeyOf(late.GetResult()), "");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems) << "a reply for a player who has gone paid the wallet";
  EXPECT_TRUE(marked.empty());
  EXPECT_EQ(pendingGrants(), 1);
  peer->Server().ClearFaults();

  Become(BRAVO);
  EXPECT_TRUE(Pump([&] { return wallet->GetCurrency(ECurrencyType::Gem) == gems + 30; })) << wallet->GetCurrency(ECurrencyType::Gem);
  PumpFrames(30);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 30);
}

TEST_F(GuildChatAgainstPeer, GiftClaimsPayOnceWithinTheBoxAndAreRefusedTwiceExpiredOrToOutsiders) {
  Become(BRAVO);
  auto first = Await(guild->GetChatListAsync(100));
  ASSERT_FALSE(first.empty());
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  auto& marked = Watch<game::GuildGiftClaimStateChangedMessage>();

  auto claim = Await(guild->ClaimGiftAsync(1));
  ASSERT_EQ(KeyOf(claim), "");
  EXPECT_EQ(claim->data->claimedAmount, 30);  // 300 among 10
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 30);
  ASSERT_EQ(marked.size(), 1u);
  bool claimedInCache = false;
  for (const auto& line : guild->RecentChats())
    if (line.GiftBox && line.GiftBox->GiftIdx == 1) claimedInCache = line.GiftBox->ClaimedByMe && line.GiftBox->MyClaimedAmount == 30;
  EXPECT_TRUE(claimedInCache);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftAsync(1))), "GUILD_GIFT_ALREADY_CLAIMED");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 30);

  // Alpha sends a second box: one of its epic boxes goes, the gift line is announced once and
  // its index is Alpha's own to claim.
  Become(ALPHA);
  auto& received = Watch<game::GuildChatReceivedMessage>();
  auto sent = Await(guild->SendGiftAsync(0));
  ASSERT_EQ(KeyOf(sent), "");
  const int32_t second = sent->data->gift->gift_idx;
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(guild->CopySelfPendingClaimGiftIdxs(), std::vector<int32_t>{second});
  EXPECT_EQ(KeyOf(Await(guild->SendGiftAsync(9))), "GUILD_INVALID_REQUEST");

  // A claim of many with one bad index: the good ones pay and add up, the bad one is answered.
  std::map<ECurrencyType, int32_t> rewards;
  auto many = Await(guild->ClaimGiftMultiAsync({1, second, 999}, &rewards));
  ASSERT_EQ(KeyOf(many), "");
  ASSERT_EQ(many->data->results->size(), 3u);
  EXPECT_TRUE((*many->data->results)[0].success);
  EXPECT_TRUE((*many->data->results)[1].success);
  EXPECT_FALSE((*many->data->results)[2].success);
  EXPECT_EQ(rewards[ECurrencyType::Gem], 60);
  EXPECT_TRUE(guild->CopySelfPendingClaimGiftIdxs().empty());
  // Three boxes were held: two more go, the fourth is refused.
  EXPECT_EQ(KeyOf(Await(guild->SendGiftAsync(0))), "");
  EXPECT_EQ(KeyOf(Await(guild->SendGiftAsync(0))), "");
  EXPECT_EQ(KeyOf(Await(guild->SendGiftAsync(0))), "GUILD_GIFT_NO_BOX");
  std::vector<int32_t> tooMany(51, 1);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftMultiAsync(tooMany, nullptr))), "GUILD_INVALID_REQUEST");

  // The outsider claims nothing; a day later the box has expired for Carla.
  Become(OTTO);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftAsync(1))), "GUILD_NOT_JOINED");
  EXPECT_EQ(KeyOf(Await(guild->GetGiftInfoAsync(1))), "GUILD_NOT_JOINED");
  Advance(24.0f * 3600.0f);
  Become(CARLA);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftAsync(1))), "GUILD_GIFT_EXPIRED");
  auto info = Await(guild->GetGiftInfoAsync(1));
  ASSERT_EQ(KeyOf(info), "");
  EXPECT_EQ(info->data->gift->remaining_amount, 300 - 60);
  EXPECT_EQ(info->data->gift->claims->size(), 2u);
}

TEST_F(GuildChatAgainstPeer, DonationsCountFreeAndAdOnceAndGemsUpToTheDailyLimit) {
  Become(CARLA);
  auto& donated = Watch<game::GuildDailyDonationChangedMessage>();
  ASSERT_TRUE(Await(guild->EnsureDailyDonationFreshAsync()));
  EXPECT_EQ(guild->CachedDailyDonationCount(), 0);
  EXPECT_TRUE(guild->CanDonateWithAd());
  EXPECT_EQ(guild->CachedDailyDonationMax(), 5);

  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::FREE))), "");
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::FREE))), "GUILD_DONATION_LIMIT");
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::AD))), "");
  EXPECT_FALSE(guild->CanDonateWithAd());
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::AD))), "GUILD_DONATION_LIMIT");
  // 150 gems: one GEM donation, then short.
  const int32_t clan = wallet->GetCurrency(ECurrencyType::ClanCurrency);
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::GEM))), "");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 50);
  EXPECT_GT(wallet->GetCurrency(ECurrencyType::ClanCurrency), clan);
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::GEM))), "GUILD_NOT_ENOUGH_GEM");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 50);
  EXPECT_EQ(guild->CachedDailyDonationCount(), 3);
  EXPECT_EQ(donated.back().DonationCount, 3);

  // Alpha donates GEM up to the daily limit of five.
  Become(ALPHA);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::GEM))), "") << i;
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::GEM))), "GUILD_DONATION_LIMIT");
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  auto state = Await(guild->GetDailyDonationAsync());
  ASSERT_EQ(KeyOf(state), "");
  EXPECT_EQ(state->data->donation_count, 5);

  // The buff of the day and its rerolls; the outsider gets none.
  auto buff = Await(guild->GetTodayBuffAsync());
  ASSERT_EQ(KeyOf(buff), "");
  EXPECT_EQ(buff->data->buff->reroll_count, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(KeyOf(Await(guild->RerollBuffAsync())), "") << i;
  EXPECT_EQ(KeyOf(Await(guild->RerollBuffAsync())), "GUILD_BUFF_REROLL_LIMIT");
  Become(OTTO);
  EXPECT_EQ(KeyOf(Await(guild->GetTodayBuffAsync())), "GUILD_NOT_JOINED");
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::FREE))), "GUILD_NOT_JOINED");
  EXPECT_EQ(KeyOf(Await(guild->GetDailyDonationAsync())), "GUILD_NOT_JOINED");
}

// Gift boxes go at the end of a season the table knows; without a season row, or before the
// clock is synced, they stay.
TEST_F(GuildChatAgainstPeer, GiftBoxesAreClearedOutsideEverySeasonOnceTheSeasonTableIsKnown) {
  Become(ALPHA);
  auto& expired = Watch<game::GuildGiftSeasonExpiredMessage>();
  struct Case {
    const char* name;
    const char* table;
    bool clearedAtStart;
  };
  const Case cases[] = {
      {"a season that ended last year", R"({"datas":[{"index": 3, "startTimestamp": 1735689600, "endTimestamp": 1767225600}]})", true},
      {"a season that begins next week", R"({"datas":[{"index": 5, "startTimestamp": 1767873600, "endTimestamp": 1768478400}]})", true},
      {"no season row", R"({"datas":[]})", false},
      {"a season in force", R"({"datas":[{"index": 4, "startTimestamp": 1767225600, "endTimestamp": 1767268860}]})", false},
  };
  const std::string path = game::TableSource::BuiltInTextPath("ClanGiftSeasonData");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wallet->SetCurrency(ECurrencyType::ClanGiftEpic, 3);
    wallet->SetCurrency(ECurrencyType::ClanGiftMythic, 1);
    engine::AssetDatabase::Default().Add<engine::TextAsset>(path, std::make_shared<engine::TextAsset>(c.table));
    if (game::ResourceManager* resources = game::GuildDataLoader::Resources()) resources->ClearCache();
    guild->Cleanup();
    guild = std::make_shared<GuildManager>();
    locator.Put<GuildManager>(guild.get());
    Init(*guild);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanGiftEpic), c.clearedAtStart ? 0 : 3);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanGiftMythic), c.clearedAtStart ? 0 : 1);
  }
  // The season in force ends a minute after the start: the next check clears and tells.
  EXPECT_EQ(guild->LastActiveGiftSeasonIndex(), 4);
  Advance(65.0f);
  EXPECT_EQ(guild->LastActiveGiftSeasonIndex(), 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanGiftEpic), 0);
  ASSERT_EQ(expired.size(), 1u);
  EXPECT_EQ(expired[0].ExpiredSeasonIndex, 4);
  engine::AssetDatabase::Default().ClearCache();
  if (game::ResourceManager* resources = game::GuildDataLoader::Resources()) resources->ClearCache();
}

}  // namespace

namespace {

TEST_F(GuildChatAgainstPeer, TheLobbyPreviewsTheNewestLineAndTheExpandedPanelShowsSendsInOrder) {
  Become(BRAVO);
  game::GuildScreenTemplates::RegisterAll();
  auto* lobby = ui().Show<game::GuildLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  game::GuildChatPanel* panel = lobby->_chatPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsBound());
  EXPECT_TRUE(guild->IsChatPolling());
  game::LobbyChatUI* preview = panel->_lobbyChatUI.Get();
  ASSERT_TRUE(Pump([&] { return preview->_previewText->text() == "[Alpha] : Welcome aboard"; }))
      << preview->_previewText->text();
  EXPECT_FALSE(preview->_previewText->richText());

  // A tap on the preview expands; the page comes oldest first and the other screens' lines stay.
  preview->_expandButton->onClick.Invoke();
  EXPECT_TRUE(lobby->IsChatExpanded());
  EXPECT_TRUE(panel->IsExpanded());
  EXPECT_TRUE(panel->_chatInputRoot->activeSelf());
  ASSERT_TRUE(Pump([&] { return panel->Model().Lines().size() >= 4; }));
  EXPECT_EQ(panel->Model().Lines().front().Message, "Hello, Defenders");
  EXPECT_EQ(panel->Model().Lines().back().Message, "Welcome aboard");
  EXPECT_TRUE(panel->Model().HistoryExhausted());
  // The list is drawn from the bottom: item 0 is the newest line, as plain text.
  game::GuildChatOtherSlot* bottom = nullptr;
  ASSERT_TRUE(Pump([&] {
    bottom = dynamic_cast<game::GuildChatOtherSlot*>(panel->_loopGridView->GetShownItemByItemIndex(0));
    return bottom != nullptr;
  }));
  EXPECT_EQ(bottom->_messageText->text(), "Welcome aboard");
  EXPECT_FALSE(bottom->_messageText->richText());

  // A blank send (Unicode spaces included) stays in the input with a toast and adds no line;
  // "hi " is sent as "hi" and shown once.
  const size_t shown = panel->Model().Lines().size();
  for (const char* blank : {"   ", "\u3000", " \u00a0\t"}) {
    panel->_inputField->SetText(blank);
    panel->OnSendClicked();
    EXPECT_EQ(LastToast(), Text("guild_chat_empty_message")) << blank;
    EXPECT_EQ(panel->_inputField->text(), blank);
    EXPECT_FALSE(panel->IsSending());
    EXPECT_EQ(panel->Model().Lines().size(), shown);
  }
  panel->_inputField->SetText("hi ");
  panel->OnSendClicked();
  EXPECT_TRUE(panel->IsSending());
  EXPECT_EQ(panel->_inputField->text(), "");
  panel->OnSendClicked();  // ignored while the first is in flight
  ASSERT_TRUE(Pump([&] { return !panel->IsSending(); }));
  size_t his = 0;
  for (const auto& line : panel->Model().Lines()) {
    if (line.Message == "hi") ++his;
    EXPECT_NE(line.Id.rfind(game::GuildChatPanelModel::PendingIdPrefix, 0), 0u) << "the pending line was replaced";
  }
  EXPECT_EQ(his, 1u);
  EXPECT_EQ(panel->Model().Lines().back().Message, "hi");

  // A removal while expanded shows a line naming the member by its gamer id; collapsing drops
  // it. A lock keeps the panel open.
  game::GuildMemberLeftMessage left;
  left.GamerId = guild->CachedMyGuild()->LeaderGamerId;
  left.WasKicked = true;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(left);
  EXPECT_EQ(panel->Model().Lines().back().Message,
            engine::Format(game::LocalizationManager::GetLocalizedText("guild_chat_system_member_kicked"), left.GamerId));
  panel->OnLockToggleChanged(true);
  panel->NotifyCollapseRequested();
  lobby->CollapseChat();
  EXPECT_TRUE(panel->IsExpanded());
  panel->OnLockToggleChanged(false);
  panel->NotifyCollapseRequested();
  EXPECT_FALSE(panel->IsExpanded());
  EXPECT_TRUE(panel->Model().Lines().empty());
  EXPECT_TRUE(preview->gameObject()->activeSelf());

  // Hiding the lobby destroys it with its panel: followed through a weak reference.
  engine::Ref<game::GuildChatPanel> panelRef(panel);
  ui().Hide<game::GuildLobbyUI>();
  RunFrames(2);
  EXPECT_TRUE(!panelRef || !panelRef->IsBound());
  EXPECT_FALSE(guild->IsChatPolling());
}


// The server's system lines are our texts with the sender's nickname as {0} and the target's as
// {1}: a removal by the leader names both, in that order, in the chat row and in the lobby line.
TEST_F(GuildChatAgainstPeer, ServerSystemLinesNameTheSenderFirstAndTheTargetSecond) {
  Become(ALPHA);
  auto kick = Await(guild->KickMemberAsync("chat-carla"));
  ASSERT_EQ(KeyOf(kick), "");
  std::vector<game::GuildChatMessage> page = Await(guild->GetChatListAsync(1));
  ASSERT_EQ(page.size(), 1u);
  const game::GuildChatMessage& line = page.front();
  ASSERT_EQ(line.Type, game::EGuildChatMessageType::SYSTEM);
  ASSERT_EQ(line.Message, "clan_chat_system_kick");
  const std::string expected = engine::Format(Text("clan_chat_system_kick"), "Alpha", "Carla");
  EXPECT_EQ(game::GuildUtils::FormatChatSystemText(&line), expected);
  EXPECT_NE(expected.find("Carla"), std::string::npos);
  EXPECT_EQ(game::LobbyChatUI::PreviewTextOf(&line), expected);
}

// A claim-of-many reply as the server sends it: two shares of one currency, 2147483647 and 1, the
// second named by its key. The tally holds at the int32 end instead of overflowing; a failed
// result, a share of 0 and a currency that resolves to none add nothing.
TEST(GuildGiftClaimTally, SharesOfOneCurrencyAddUpSaturated) {
  engine::json::JsonError error;
  const auto reply = engine::json::FromJsonText<game::GuildClaimGiftMultiResponse>(
      R"({"results":[{"gift_idx":1,"success":true,"claimedAmount":2147483647,"rewardType":1},)"
      R"({"gift_idx":2,"success":true,"claimedAmount":1,"rewardType":999,"currencyKey":"gem"},)"
      R"({"gift_idx":3,"success":false,"claimedAmount":50,"rewardType":0},)"
      R"({"gift_idx":4,"success":true,"claimedAmount":0,"rewardType":0},)"
      R"({"gift_idx":5,"success":true,"claimedAmount":7,"rewardType":999,"currencyKey":"nothing"},)"
      R"({"gift_idx":6,"success":true,"claimedAmount":20,"rewardType":0}]})",
      &error);
  ASSERT_TRUE(reply.has_value()) << error.ToString();
  std::map<ECurrencyType, int32_t> totals;
  game::GuildManager::TallyGiftClaims(*reply, totals);
  EXPECT_EQ(totals, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 20}, {ECurrencyType::Gem, INT32_MAX}}));
}

TEST(GuildGiftBoxGrades, TheOpeningEffectTakesTheHighestClaimedGradeRareIncluded) {
  const auto result = [](bool success, std::optional<int32_t> grade) {
    game::GuildClaimGiftMultiResult r;
    r.success = success;
    if (grade) {
      r.gift.emplace();
      r.gift->grade = *grade;
    }
    return r;
  };
  struct Case {
    const char* name;
    std::vector<game::GuildClaimGiftMultiResult> results;
    int32_t grade;
  };
  const Case cases[] = {
      {"only rare gifts", {result(true, -1), result(true, -1)}, -1},
      {"the highest wins", {result(true, -1), result(true, 2), result(true, 1)}, 2},
      {"failed or giftless results do not count", {result(false, 2), result(true, std::nullopt), result(true, -1)}, -1},
      {"nothing counted", {result(false, 1)}, 0},
      {"an unknown grade reads as epic", {result(true, 9)}, 0},
  };
  for (const Case& c : cases) {
    game::GuildClaimGiftMultiResponse data;
    data.results = c.results;
    EXPECT_EQ(game::GuildGiftBoxPopup::ResolveHighestGrade(data), c.grade) << c.name;
  }
  EXPECT_EQ(game::GuildGiftBoxPopup::ResolveHighestGrade(game::GuildClaimGiftMultiResponse{}), 0);
}

// The lucky box popup as Bravo: Alpha's open gift 1 is the one sent box; claim-all claims it once
// behind the opening effect and the reward popup, and a second claim-all finds nothing.
TEST_F(GuildChatAgainstPeer, TheGiftBoxPopupClaimsEveryOpenBoxOnceBehindTheOpeningEffect) {
  Become(BRAVO);
  game::GuildScreenTemplates::RegisterAll();
  ASSERT_FALSE(Await(guild->GetChatListAsync(100)).empty());
  auto* popup = ui().Show<game::GuildGiftBoxPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->PendingSlots().empty());
  ASSERT_EQ(popup->SentSlots().size(), 1u);
  EXPECT_EQ(popup->SentSlots()[0]->SentState(), game::GuildGiftSentState::UnclaimedActive);
  EXPECT_FALSE(popup->_sendSlotEmpty->activeSelf());
  EXPECT_EQ(game::GuildGiftBoxPopup::CollectClaimableGiftIdxs(), std::vector<int32_t>{1});
  EXPECT_TRUE(popup->_resetTimerText->gameObject()->activeSelf()) << "the shipped season runs";

  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  ClearJournal();
  popup->_claimAllButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsClaimingAll());
  EXPECT_FALSE(popup->_claimAllButton->interactable());
  popup->OnClaimAllClicked();  // ignored while the first runs
  ASSERT_TRUE(Pump([&] { return ui().IsOpened<game::GuildGiftRewardEffectPopup>() != nullptr; }));
  EXPECT_TRUE(popup->IsClaimingAll()) << "the run waits for the effect";
  ASSERT_TRUE(Pump([&] { return !popup->IsClaimingAll(); }));
  EXPECT_EQ(ui().IsOpened<game::GuildGiftRewardEffectPopup>(), nullptr);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_TRUE(popup->_claimAllButton->interactable());
  EXPECT_EQ(Count("/guild/chat/claimGiftMulti"), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 30);
  ASSERT_EQ(popup->SentSlots().size(), 1u);
  EXPECT_EQ(popup->SentSlots()[0]->SentState(), game::GuildGiftSentState::Claimed);
  EXPECT_EQ(popup->SentSlots()[0]->_statusText->text(), Text("guild_luckybox_used"));

  popup->OnClaimAllClicked();
  ASSERT_TRUE(Pump([&] { return !popup->IsClaimingAll(); }));
  EXPECT_EQ(LastToast(), Text("guild_gift_claim_all_empty"));
  EXPECT_EQ(Count("/guild/chat/claimGiftMulti"), 1);
  EXPECT_EQ(KeyOf(Await(guild->ClaimGiftAsync(1))), "GUILD_GIFT_ALREADY_CLAIMED");

  // A tap on the claimed box shows its details: Bravo's share among the claims.
  popup->SentSlots()[0]->OnSentClicked();
  game::UIBase* shown = nullptr;
  ASSERT_TRUE(Pump([&] { return (shown = ui().IsOpened<game::GuildGiftDetailPopup>()) != nullptr; }));
  auto* detail = dynamic_cast<game::GuildGiftDetailPopup*>(shown);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->_senderNickText->text(), "Alpha");
  EXPECT_EQ(detail->_claimersProgressText->text(), "1/10");
  EXPECT_EQ(detail->_amountProgressText->text(), "<sprite name=Gem_Icon> 30/300");
  EXPECT_TRUE(detail->_myClaimedAmountText->gameObject()->activeSelf());
  EXPECT_EQ(detail->ClaimerSlots().size(), 1u);
}

// Alpha's boxes to send, best grade first, and the send confirmation: one request however often
// it is tapped, one box less, the new gift first among the sent ones.
TEST_F(GuildChatAgainstPeer, SendingALuckyBoxTakesOneBoxAndPutsTheGiftFirst) {
  Become(ALPHA);
  game::GuildScreenTemplates::RegisterAll();
  // The wallet mirrors the peer's record of Alpha's three epic boxes.
  wallet->ModifyCurrency(ECurrencyType::ClanGiftEpic, 3 - wallet->GetCurrency(ECurrencyType::ClanGiftEpic));
  ASSERT_FALSE(Await(guild->GetChatListAsync(100)).empty());
  auto* popup = ui().Show<game::GuildGiftBoxPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->PendingSlots().size(), 3u);
  ASSERT_TRUE(popup->PendingSlots()[0]->PendingRow());
  EXPECT_EQ(popup->PendingSlots()[0]->PendingRow()->currencyType, ECurrencyType::ClanGiftEpic);
  EXPECT_EQ(popup->PendingSlots()[0]->_statusText->text(), Text("guild_luckybox_wait"));

  popup->PendingSlots()[0]->OnPendingClicked();
  game::UIBase* shown = nullptr;
  ASSERT_TRUE(Pump([&] { return (shown = ui().IsOpened<game::GuildGiftSendConfirmPopup>()) != nullptr; }));
  auto* confirm = dynamic_cast<game::GuildGiftSendConfirmPopup*>(shown);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_rewardAmountText->text(), "300");
  ClearJournal();
  confirm->OnSendClicked();
  EXPECT_TRUE(confirm->IsSending());
  EXPECT_FALSE(confirm->_sendButton->interactable());
  confirm->OnSendClicked();
  ASSERT_TRUE(Pump([&] { return ui().IsOpened<game::GuildGiftSendConfirmPopup>() == nullptr; }));
  EXPECT_EQ(Count("/guild/chat/sendGift"), 1);
  EXPECT_EQ(LastToast(), Text("guild_gift_send_success"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ClanGiftEpic), 2);
  EXPECT_EQ(popup->PendingSlots().size(), 2u);
  ASSERT_EQ(popup->SentSlots().size(), 2u);
  EXPECT_EQ(popup->SentSlots()[0]->SentBox()->GiftIdx, guild->CopySelfPendingClaimGiftIdxs().at(0));
  // Claim-all takes the chat's open gift and Alpha's own new one.
  const std::vector<int32_t> ids = game::GuildGiftBoxPopup::CollectClaimableGiftIdxs();
  EXPECT_EQ(ids.size(), 2u);
}

// Showing the opening effect again while it plays lets the earlier waiter go on; the grade's
// sparkle comes on midway and the effect ends by itself.
TEST_F(GuildChatAgainstPeer, ARebuiltOpeningEffectReleasesTheEarlierWaiter) {
  Become(BRAVO);
  game::GuildScreenTemplates::RegisterAll();
  engine::Task<> first = game::GuildGiftRewardEffectPopup::ShowAndWaitAsync(0);
  EXPECT_FALSE(first.IsCompleted());
  engine::Task<> second = game::GuildGiftRewardEffectPopup::ShowAndWaitAsync(2);
  EXPECT_TRUE(first.IsCompleted()) << "the replaced waiter resumes";
  EXPECT_FALSE(second.IsCompleted());
  auto* effect = dynamic_cast<game::GuildGiftRewardEffectPopup*>(ui().IsOpened<game::GuildGiftRewardEffectPopup>());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->CurrentGrade(), game::ERelicGrade::Mythic);
  engine::Ref<engine::GameObject> mythic = effect->_gradeVfx[2].vfxRoot;
  engine::Ref<engine::GameObject> epic = effect->_gradeVfx[0].vfxRoot;
  EXPECT_FALSE(mythic->activeSelf());
  ASSERT_TRUE(Pump([&] { return mythic && mythic->activeSelf(); }));
  EXPECT_FALSE(epic->activeSelf());
  ASSERT_TRUE(Pump([&] { return second.IsCompleted(); }));
  EXPECT_EQ(ui().IsOpened<game::GuildGiftRewardEffectPopup>(), nullptr);
  // A grade the popup does not know plays as epic.
  EXPECT_EQ(game::GuildGiftRewardEffectPopup::ParseGrade({std::any(int32_t{7})}), game::ERelicGrade::Epic);
}

// The donation panel through the day: FREE only, then AD and GEM, then the spent ad counting down
// to 00:00 UTC; at zero it reloads the new day and offers FREE again.
TEST_F(GuildChatAgainstPeer, TheDonationPanelCountsDownToTheResetAndRendersTheNewDay) {
  Become(CARLA);
  game::GuildScreenTemplates::RegisterAll();
  ASSERT_TRUE(Await(guild->EnsureDailyDonationFreshAsync()));
  auto* popup = ui().Show<game::GuildContributionPopup>();
  ASSERT_NE(popup, nullptr);
  game::GuildContributionPanel* panel = popup->_contributionPanel.Get();
  ASSERT_NE(panel, nullptr);
  auto shown = [](const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); };
  EXPECT_TRUE(shown(panel->_freeButton));
  EXPECT_FALSE(shown(panel->_adButton));
  EXPECT_FALSE(shown(panel->_gemButton));
  EXPECT_GE(panel->SpawnedDisplayCount(), 1u);

  panel->OnDonateClicked(game::EGuildDonateType::FREE);
  panel->OnDonateClicked(game::EGuildDonateType::FREE);  // dropped while the first runs
  ASSERT_TRUE(Pump([&] { return guild->CachedDailyDonationCount() == 1 && !game::GuildUtils::IsInFlight(panel); }));
  EXPECT_EQ(Count("/guild/donation/donate"), 1);
  EXPECT_FALSE(shown(panel->_freeButton));
  EXPECT_TRUE(shown(panel->_adButton));
  EXPECT_TRUE(shown(panel->_gemButton));
  EXPECT_TRUE(panel->_adButton->interactable());
  EXPECT_FALSE(panel->IsCountingDown());
  // Without the ad service the ad donation is refused before any request.
  panel->OnDonateClicked(game::EGuildDonateType::AD);
  ASSERT_TRUE(Pump([&] { return !game::GuildUtils::IsInFlight(panel); }));
  EXPECT_EQ(LastToast(), Text("guild_donate_ad_failed"));
  EXPECT_EQ(Count("/guild/donation/donate"), 1);
  // An ad service whose show throws (a standard error, or anything else): the panel's own line is
  // logged, the ad counts as not watched and nothing is sent.
  struct ThrowingAds final : game::IRewardedAdManager {
    bool standard = true;
    void ShowRewardedAd(const std::string&, std::function<void()>, std::function<void()>) override {
      if (standard) throw std::runtime_error("no fill");
      throw 7;
    }
  } throwing;
  pellum::MainInstaller::Bind<game::IRewardedAdManager>(&throwing);
  for (const bool standard : {true, false}) {
    SCOPED_TRACE(standard ? "std::exception" : "another thrown value");
    throwing.standard = standard;
    support::LogCapture logs;
    panel->OnDonateClicked(game::EGuildDonateType::AD);
    ASSERT_TRUE(Pump([&] { return !game::GuildUtils::IsInFlight(panel); }));
    EXPECT_EQ(LastToast(), Text("guild_donate_ad_failed"));
    const std::vector<std::string> errors = logs.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[GuildContributionPanel] 광고 표시 실패: ", 0), 0u) << errors[0];
    if (standard) {
      EXPECT_EQ(errors[0], "[GuildContributionPanel] 광고 표시 실패: no fill");
    }
  }
  pellum::MainInstaller::Clean<game::IRewardedAdManager>();
  EXPECT_EQ(Count("/guild/donation/donate"), 1);

  // The ad spent (donated directly): the ad button shades and counts down from 12:00 UTC.
  EXPECT_EQ(KeyOf(Await(guild->DonateAsync(game::EGuildDonateType::AD))), "");
  EXPECT_FALSE(panel->_adButton->interactable());
  EXPECT_TRUE(panel->_adDimObject->activeSelf());
  ASSERT_TRUE(panel->IsCountingDown());
  // The text is the time to the next 00:00 UTC on the client's clock, to the second it last ran.
  auto secondsShown = [&] {
    const std::string t = panel->_adCountdownText->text();
    return t.size() == 8 && t[2] == ':' && t[5] == ':' ? std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2)) : -1;
  };
  auto secondsLeft = [] {
    const engine::DateTime now = game::GuildUtils::NowUtc();
    return static_cast<int32_t>((game::GuildContributionPanel::NextDailyReset(now) - now).TotalSeconds());
  };
  RunFrames(2);
  EXPECT_NEAR(secondsShown(), secondsLeft(), 2);
  EXPECT_GT(secondsShown(), 11 * 3600);
  Advance(8.0f * 3600.0f + 52.0f * 60.0f);
  RunFrames(70);
  EXPECT_NEAR(secondsShown(), secondsLeft(), 2);
  EXPECT_LT(secondsShown(), 4 * 3600);
  EXPECT_EQ(game::GuildContributionPanel::FormatCountdown(engine::TimeSpan::FromSeconds(3 * 3600 + 7 * 60 + 9)), "03:07:09");

  // At the reset the count falls to zero and the panel offers the free donation again.
  Advance(3.0f * 3600.0f + 8.0f * 60.0f);
  ASSERT_TRUE(Pump([&] { return guild->CachedDailyDonationCount() == 0; }));
  RunFrames(2);
  if (ui().IsOpened<game::GuildContributionPopup>() != nullptr) {
    EXPECT_TRUE(shown(panel->_freeButton));
    EXPECT_FALSE(panel->IsCountingDown());
  }
  EXPECT_EQ(game::GuildContributionPanel::FormatCountdown(engine::TimeSpan::FromSeconds(-5)), "00:00:00");
  EXPECT_EQ(game::GuildContributionPanel::FormatCountdown(engine::TimeSpan::FromHours(30)), "30:00:00");
}

// 124 lines: the expanded chat shows the newest 100; scrolling to the top brings the older 24
// above them and ends the history; the jump button shows away from the bottom and takes the
// view back.
TEST_F(GuildChatAgainstPeer, ScrollingToTheTopLoadsTheOlderPageAboveAndTheJumpButtonReturns) {
  Become(BRAVO);
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < GuildManager::ChatSpamMaxMessages; ++i) {
      ASSERT_TRUE(Await(guild->SendChatAsync("line " + std::to_string(round * 20 + i)))) << round << " " << i;
      Advance(0.5f);
    }
    Advance(61.0f);
  }
  game::GuildScreenTemplates::RegisterAll();
  auto* lobby = ui().Show<game::GuildLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  game::GuildChatPanel* panel = lobby->_chatPanel.Get();
  panel->NotifyExpandRequested();
  ASSERT_TRUE(Pump([&] { return panel->Model().Lines().size() == 100; }));
  EXPECT_FALSE(panel->Model().HistoryExhausted());
  EXPECT_EQ(panel->Model().Lines().back().Message, "line 119");
  RunFrames(3);
  engine::ScrollRect* scroll = panel->_loopGridView->ScrollRect();
  ASSERT_NE(scroll, nullptr);
  EXPECT_LE(scroll->verticalNormalizedPosition(), game::GuildChatPanel::ScrollBottomEpsilon);
  EXPECT_FALSE(panel->_jumpToBottomButton->gameObject()->activeSelf());

  ClearJournal();
  scroll->SetVerticalNormalizedPosition(1.0f);
  ASSERT_TRUE(Pump([&] { return !panel->IsLoadingHistory() && panel->Model().Lines().size() == 124; }))
      << panel->Model().Lines().size() << " lines, exhausted " << panel->Model().HistoryExhausted() << ", pages "
      << Count("/guild/chat/getChatList") << ", top " << scroll->verticalNormalizedPosition();
  EXPECT_EQ(panel->Model().Lines().front().Message, "Hello, Defenders");
  EXPECT_EQ(panel->Model().Lines().back().Message, "line 119");
  EXPECT_TRUE(panel->Model().HistoryExhausted());
  RunFrames(2);
  EXPECT_GT(scroll->verticalNormalizedPosition(), game::GuildChatPanel::JumpButtonShowThreshold) << "the view stays on the old top";
  EXPECT_TRUE(panel->_jumpToBottomButton->gameObject()->activeSelf());
  // Exhausted: the top asks for nothing more.
  const int32_t pages = Count("/guild/chat/getChatList");
  scroll->SetVerticalNormalizedPosition(1.0f);
  RunFrames(3);
  EXPECT_EQ(Count("/guild/chat/getChatList") - pages, 0);

  panel->_jumpToBottomButton->onClick.Invoke();
  EXPECT_LE(scroll->verticalNormalizedPosition(), game::GuildChatPanel::ScrollBottomEpsilon);
  EXPECT_FALSE(panel->_jumpToBottomButton->gameObject()->activeSelf());
}

// A gift line's remaining time, to the second and past a day; it turns expired without a re-bind
// and an expired claim sends nothing.
TEST_F(GuildChatAgainstPeer, AGiftLineCountsDownToItsExpiryAndRefusesAClaimAfter) {
  Become(BRAVO);
  game::GuildScreenTemplates::RegisterAll();
  struct Case {
    double seconds;
    const char* text;
  };
  const engine::DateTime now = game::GuildUtils::NowUtc();
  for (const Case& c : {Case{100.0 * 3600.0, "<sprite name=icon_time> 100:00:00"}, Case{59.0, "<sprite name=icon_time> 00:00:59"},
                        Case{-3.0, "<sprite name=icon_time> 00:00:00"}})
    EXPECT_EQ(game::GuildChatGiftSlot::FormatRemainingTime(now + engine::TimeSpan::FromSeconds(c.seconds), now), c.text);
  EXPECT_EQ(game::GuildChatGiftSlot::FormatRemainingTime(engine::DateTime(), now), "");

  engine::GameObject* go = engine::Object::Instantiate(std::string("UI/Guild/GuildChatSlot_Gift_Other"), nullptr);
  ASSERT_NE(go, nullptr);
  engine::Ref<game::GuildChatGiftSlot> slot(go->GetComponent<game::GuildChatGiftSlot>());
  ASSERT_TRUE(slot);
  game::GuildChatMessage line;
  line.Id = "gift-line";
  line.Type = game::EGuildChatMessageType::GIFT;
  line.GiftIdx = 1;
  line.SenderGamerId = "someone";
  line.SentAt = now;
  line.GiftBox = std::make_shared<game::GuildGiftBox>();
  line.GiftBox->GiftIdx = 1;
  line.GiftBox->ExpiresAt = now + engine::TimeSpan::FromSeconds(2.5);
  slot->Bind(line, "me");
  EXPECT_TRUE(slot->IsCountingDown());
  EXPECT_EQ(slot->_expireRemainingText->text(), "<sprite name=icon_time> 00:00:02");
  EXPECT_FALSE(slot->_dimOverlay->activeSelf());
  Advance(3.0f);
  RunFrames(70);
  EXPECT_FALSE(slot->IsCountingDown());
  EXPECT_TRUE(slot->_dimOverlay->activeSelf());
  EXPECT_TRUE(slot->_expiredLabel->activeSelf());
  EXPECT_FALSE(slot->_expireRemainingText->gameObject()->activeSelf());
  ClearJournal();
  slot->OnClaimClicked();
  EXPECT_EQ(LastToast(), Text("GUILD_GIFT_EXPIRED"));
  EXPECT_FALSE(slot->IsOpening());
  EXPECT_EQ(Count("/guild/chat/claimGift"), 0);
  engine::Object::Destroy(go);
}

}  // namespace
