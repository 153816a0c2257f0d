// The guild records: reading the wire documents (mixed keys, null guild, unreadable times, enum
// names in any case and as numbers), the conversions into the models, the text rules and the
// catalog bases.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "support/EngineFixture.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/guild/ui/GuildUtils.h"

namespace {

using game::EGuildJoinType;
using game::EGuildMemberRank;
using game::GuildEnumParser;

// Parses the text into a T. A failed parse is recorded as a non-fatal failure with the parser's
// own message, and a default T comes back so the test goes on. Callers therefore ASSERT on nested
// optionals before they dereference them.
template <class T>
T Read(const std::string& text) {
  engine::json::JsonError error;
  std::optional<T> record = engine::json::FromJsonText<T>(text, &error);
  EXPECT_TRUE(record) << error.ToString();
  return record.value_or(T{});
}

// The device clock fixed at 2026-01-20T00:00:00Z for the activity rule.
class FixedClock {
 public:
  // The lambda holds its own copy of the time, so the source stays valid after the constructor
  // returns. The source it replaces is kept for the destructor.
  explicit FixedClock(engine::DateTime now) {
    _previous = engine::DateTime::SetUtcNowSource([now] { return now.Ticks(); });
  }
  // Putting the earlier source back here covers a test that leaves early through a failed ASSERT,
  // so a fixed time cannot leak into the tests that follow.
  ~FixedClock() { engine::DateTime::SetUtcNowSource(_previous); }

 private:
  engine::DateTime::NowSource _previous;
};

// The parse result is dereferenced unchecked, so pass only literals that are sure to parse.
engine::DateTime Utc(const char* iso) { return *engine::DateTime::TryParseIso(iso); }

TEST(GuildWireRecords, AGuildDocumentReadsItsMixedKeysIntoTheModel) {
  // Activity is judged against the current time, so the clock has to be fixed before the
  // conversion below. With this date the 15-day line falls on 2026-01-05T00:00:00Z, and the first
  // two members stand one second apart on either side of it.
  FixedClock clock(Utc("2026-01-20T00:00:00Z"));
  const auto reply = Read<game::ServerResponse<game::GuildGetMyResponse>>(R"({"hasError":false,"data":{"guild":{
      "_id":"g-7","guild_idx":7,"guild_name":"Defenders","guild_notice":"n","guild_intro":"i","guild_icon":3,
      "join_type":"approval","leader_gamer_id":"a","guild_level":4,"guild_total_contribution":123456789012,
      "guild_currency":50,"max_member_count":20,"countryCode":"KR","disbanded":false,"daily_combat_power_total":9000,
      "createdAt":"2026-01-02T03:04:05","members":[
        {"gamerId":"a","nick_name":"Aldric","rank":"LEADER","last_active_at":"2026-01-05T00:00:01Z","combat_power":5},
        {"gamerId":"b","nick_name":"Brenna","rank":"sub_leader","last_active_at":"2026-01-05T00:00:00Z"},
        {"gamerId":"c","nick_name":"Corin","rank":null,"last_active_at":"not a time"},
        {"gamerId":"d","nick_name":"Dagny","rank":"1","last_active_at":"2026-02-01T00:00:00+09:00"}],
      "has_pending_join_request":true}}})");
  // Both the envelope's data and the guild inside it are optional. Stopping here keeps the lines
  // below from dereferencing an empty one.
  ASSERT_TRUE(reply.data && reply.data->guild);
  const game::Guild guild = reply.data->guild->ToModel();
  EXPECT_EQ(guild.Id, "g-7");
  EXPECT_EQ(guild.GuildIdx, 7);
  EXPECT_EQ(guild.JoinType, EGuildJoinType::APPROVAL);
  // The figure is past the 32-bit range, so a narrower field anywhere on the way would change it.
  EXPECT_EQ(guild.TotalContribution, 123456789012);
  EXPECT_EQ(guild.CountryCode, "KR");
  EXPECT_EQ(guild.CreatedAt.Ticks(), Utc("2026-01-02T03:04:05Z").Ticks());  // no zone: UTC
  ASSERT_EQ(guild.Members.size(), 4u);
  EXPECT_EQ(guild.Members[0].Rank, EGuildMemberRank::LEADER);
  EXPECT_TRUE(guild.Members[0].IsActive);    // 14 days 23:59:59 ago
  EXPECT_EQ(guild.Members[1].Rank, EGuildMemberRank::SUB_LEADER);
  EXPECT_FALSE(guild.Members[1].IsActive);   // exactly 15 days ago
  EXPECT_EQ(guild.Members[2].Rank, EGuildMemberRank::MEMBER);  // null rank
  // A time that cannot be read does not fail the document. It becomes the minimum date, which also
  // leaves the member inactive.
  EXPECT_EQ(guild.Members[2].LastActiveAt.Ticks(), engine::DateTime::MinValue().Ticks());
  EXPECT_FALSE(guild.Members[2].IsActive);
  EXPECT_EQ(guild.Members[3].Rank, EGuildMemberRank::SUB_LEADER);  // a number names the value
  EXPECT_TRUE(guild.Members[3].IsActive);    // ahead of now
  // The offset is applied, not dropped: midnight of 1 February at +09:00 is 15:00 UTC on 31
  // January.
  EXPECT_EQ(guild.Members[3].LastActiveAt.Ticks(), Utc("2026-01-31T15:00:00Z").Ticks());
  // A contribution the reply leaves out stays unset, which keeps it distinct from a reported zero.
  EXPECT_FALSE(guild.Members[3].DailyContribution.has_value());

  // The list row is derived from the same document. The leader's name comes from matching
  // leader_gamer_id "a" against the members, and the count of 4 from the length of that list. The
  // combat power is the document's own total of 9000, not a sum over the members.
  const game::GuildListEntry row = reply.data->guild->ToListEntry();
  EXPECT_EQ(row.LeaderNick, "Aldric");
  EXPECT_EQ(row.MemberCount, 4);
  EXPECT_EQ(row.CombatPowerTotal, 9000);
  EXPECT_TRUE(row.HasPendingJoinRequest);
  // A guild document carries no place in a ranking, so the rank stays 0.
  EXPECT_EQ(row.Rank, 0);
}

TEST(GuildWireRecords, NoGuildAndMissingMembersReadAsEmpty) {
  // A player without a guild still gets a reply whose data is present; only the guild inside it is
  // empty. The two levels have to be tested separately.
  const auto none = Read<game::ServerResponse<game::GuildGetMyResponse>>(R"({"data":{"guild":null}})");
  ASSERT_TRUE(none.data);
  EXPECT_FALSE(none.data->guild);

  // With no members key the count is 0, and leader id "x" finds nobody, so the name is empty
  // instead of the id. A join type that is not recognised falls back to FREE.
  const auto bare = Read<game::GuildDoc>(R"({"guild_idx":3,"leader_gamer_id":"x","join_type":"nonsense"})");
  const game::GuildListEntry row = bare.ToListEntry();
  EXPECT_EQ(row.MemberCount, 0);
  EXPECT_EQ(row.LeaderNick, "");
  EXPECT_EQ(row.JoinType, EGuildJoinType::FREE);
  EXPECT_TRUE(bare.ToModel().Members.empty());

  const auto ranked = Read<game::GuildRankingItemDoc>(R"({"guild_idx":9,"guild_name":"S","member_count":4})");
  // The ranking item has no rank of its own here, so the caller passes it in. The member count
  // comes straight from the item, since there is no member list to measure.
  const game::GuildListEntry third = ranked.ToListEntry(3);
  EXPECT_EQ(third.Rank, 3);
  EXPECT_EQ(third.MemberCount, 4);
  EXPECT_EQ(third.JoinType, EGuildJoinType::FREE);
  EXPECT_FALSE(third.HasPendingJoinRequest);
}

TEST(GuildWireRecords, EnumerationsParseByNameIgnoringCaseThenByNumber) {
  struct Case {
    const char* text;
    EGuildJoinType join;
    EGuildMemberRank rank;
  };
  // Each text goes through both parsers, so a name known to one shows the fallback of the other:
  // "APPROVAL" is no rank and gives MEMBER. "7" is a number that names no value in either, so it
  // falls back too. "0" must give LEADER, which shows that a rank of zero is not mistaken for a
  // failed parse.
  const Case cases[] = {{"APPROVAL", EGuildJoinType::APPROVAL, EGuildMemberRank::MEMBER},
                        {"approval", EGuildJoinType::APPROVAL, EGuildMemberRank::MEMBER},
                        {"", EGuildJoinType::FREE, EGuildMemberRank::MEMBER},
                        {"1", EGuildJoinType::APPROVAL, EGuildMemberRank::SUB_LEADER},
                        {"0", EGuildJoinType::FREE, EGuildMemberRank::LEADER},
                        {"7", EGuildJoinType::FREE, EGuildMemberRank::MEMBER},
                        {"Leader", EGuildJoinType::FREE, EGuildMemberRank::LEADER}};
  for (const Case& c : cases) {
    EXPECT_EQ(GuildEnumParser::ParseJoinType(c.text), c.join) << c.text;
    EXPECT_EQ(GuildEnumParser::ParseMemberRank(c.text), c.rank) << c.text;
  }
  EXPECT_EQ(GuildEnumParser::ParseChatType("gift"), game::EGuildChatMessageType::GIFT);
  EXPECT_EQ(GuildEnumParser::ParseGiftStatus("Expired"), game::EGuildGiftStatus::EXPIRED);
  EXPECT_EQ(GuildEnumParser::ResolveCurrencyType(1), game::ECurrencyType::Gem);
  // A number outside the defined currencies resolves to None and is not cast through as it stands.
  EXPECT_EQ(GuildEnumParser::ResolveCurrencyType(99999), game::ECurrencyType::None);
  EXPECT_EQ(game::GuildShopCurrencyMapper::Resolve(1128), game::ECurrencyType::ClanCurrency);
  EXPECT_EQ(game::GuildShopCurrencyMapper::Resolve(99999), game::ECurrencyType::None);
}

TEST(GuildWireRecords, GiftsBuffsAndRentalKeysFollowTheirOwnRules) {
  // The reply is awkward on purpose: 7 claims are counted against 5 recipients, which would leave
  // -2 and is held at 0. The null claim is skipped, so 4 entries give 3 claims. "me" appears
  // twice, and the later amount of 9 stands, neither the first 3 nor the sum of 12.
  const auto gift = Read<game::GuildGiftDoc>(R"({"gift_idx":42,"max_recipients":5,"claimed_count":7,"reward_type":1,
      "claims":[{"gamerId":"me","amount":3},null,{"gamerId":"x","amount":4},{"gamerId":"me","amount":9}]})");
  const game::GuildGiftBox box = gift.ToModel("me");
  EXPECT_EQ(box.Id, "42");
  EXPECT_EQ(box.RemainingClaimers, 0);
  EXPECT_EQ(box.Claims.size(), 3u);
  EXPECT_TRUE(box.ClaimedByMe);
  EXPECT_EQ(box.MyClaimedAmount, 9);
  // An empty player id counts as nobody, so the gift is not marked as claimed.
  EXPECT_FALSE(gift.ToModel("").ClaimedByMe);

  // The claimers left are the recipients less the claimed, worked out wide and kept within
  // [0, max_recipients] whatever 32-bit counts the reply names.
  struct Claimers {
    const char* reply;
    int32_t remaining;
  };
  // In the first row 2147483647 less -1 is 2147483648, one past the 32-bit range, and is cut back
  // to the maximum. In the second the maximum itself is negative, and zero wins over it. In the
  // third 5 less -3 is 8, cut to 5; the last is a plain 5 less 2.
  const Claimers claimers[] = {
      {R"({"data":{"gift":{"gift_idx":1,"max_recipients":2147483647,"claimed_count":-1}}})", 2147483647},
      {R"({"data":{"gift":{"gift_idx":1,"max_recipients":-2147483648,"claimed_count":2147483647}}})", 0},
      {R"({"data":{"gift":{"gift_idx":1,"max_recipients":5,"claimed_count":-3}}})", 5},
      {R"({"data":{"gift":{"gift_idx":1,"max_recipients":5,"claimed_count":2}}})", 3},
  };
  for (const Claimers& c : claimers) {
    const auto reply = Read<game::ServerResponse<game::GuildGiftInfoResponse>>(c.reply);
    ASSERT_TRUE(reply.data && reply.data->gift) << c.reply;
    EXPECT_EQ(reply.data->gift->ToModel("me").RemainingClaimers, c.remaining) << c.reply;
  }

  // This catalog is never initialized, so the chat line has to build its gift box from its own
  // fields. The id comes from gift_idx, the status starts as OPEN, the unknown currency gives None
  // and the total is 0.
  game::GuildGiftCatalogModule noGifts;
  const auto line = Read<game::GuildChatMessageDoc>(R"({"type":"Gift","gift_idx":42,"currency_type":99999})");
  const game::GuildChatMessage chat = line.ToModel(&noGifts);
  ASSERT_TRUE(chat.GiftBox);
  EXPECT_EQ(chat.GiftBox->Id, "42");
  EXPECT_EQ(chat.GiftBox->Status, game::EGuildGiftStatus::OPEN);
  EXPECT_EQ(chat.GiftBox->CurrencyType, game::ECurrencyType::None);
  EXPECT_EQ(chat.GiftBox->TotalAmount, 0);
  // The type alone does not make a gift: without a gift_idx the message has no box.
  EXPECT_FALSE(Read<game::GuildChatMessageDoc>(R"({"type":"GIFT","gift_idx":null})").ToModel(&noGifts).GiftBox);

  // The list mixes shapes. The bare number 3 is not an object and is dropped, while the entry with
  // a null value is kept with an empty id and 0, so three entries give two effects.
  const auto buff = Read<game::GuildBuffDoc>(R"({"buffs":[{"id":"atk","value":1.5},3,{"value":null}]})");
  const game::GuildBuff model = buff.ToModel();
  ASSERT_EQ(model.Effects.size(), 2u);
  EXPECT_EQ(model.Effects[0].Id, "atk");
  EXPECT_FLOAT_EQ(model.Effects[0].Value, 1.5f);
  EXPECT_EQ(model.Effects[1].Id, "");
  EXPECT_FLOAT_EQ(model.Effects[1].Value, 0.0f);

  // When both lists arrive, lender_minions_info replaces lender_minions, so minion 9 is not in the
  // result. The info entry's own keys are mapped as well: enhance_level becomes level and
  // minion_atk becomes attack.
  const auto rental = Read<game::GuildRentalConfirmResponse>(
      R"({"lender_minions_info":[{"minion_id":4,"enhance_level":2,"minion_rank":1,"minion_rarity":3,"minion_atk":77}],
          "lender_minions":[{"minion_id":9}]})");
  ASSERT_EQ(rental.lender_minions.size(), 1u);
  EXPECT_EQ(rental.lender_minions[0].minion_id, 4);
  EXPECT_EQ(rental.lender_minions[0].level, 2);
  EXPECT_EQ(rental.lender_minions[0].attack, 77);

  game::GuildShopCatalogItem unlimited;
  // A limit of 0 means no limit, not nothing for sale. The remaining count is then the largest
  // 32-bit value, so a comparison against it still leaves room to buy.
  unlimited.purchaseLimit = 0;
  EXPECT_TRUE(game::GuildShopDisplayView::Build(nullptr, &unlimited).Unlimited());
  EXPECT_EQ(game::GuildShopDisplayView::Build(nullptr, &unlimited).RemainCount, 2147483647);
  game::GuildShopCatalogItem over;
  over.purchaseLimit = 3;
  // A remaining count below zero is raised to 0 and reads as sold out.
  over.purchaseRemaining = -2;
  EXPECT_EQ(game::GuildShopDisplayView::Build(nullptr, &over).RemainCount, 0);
  EXPECT_TRUE(game::GuildShopDisplayView::Build(nullptr, &over).SoldOut());
}

// The currency a gift share is paid in: a defined reward type wins over the key (gems whatever
// the key says), else the key by name in any case; the screens show what the manager credits.
TEST(GuildGiftRewardCurrency, ADefinedTypeWinsElseTheKeyByNameInAnyCase) {
  struct Case {
    int32_t rewardType;
    const char* currencyKey;
    int32_t expected;
  };
  // The type 99999 is undefined, so those rows fall through to the key. When the key names nothing
  // either, the result is -1. Zero cannot serve as the failure value, because the last row
  // resolves "Gold" to 0.
  const Case cases[] = {{1, "ClanCurrency", 1},      {1128, "", 1128},         {99999, "clancurrency", 1128},
                        {99999, "CLANGIFTEPIC", 820}, {99999, "", -1},          {99999, "nothing", -1},
                        {-7, "Gold", 0}};
  // The manager and the UI helper are separate entry points, and both run on every row so that a
  // change to one alone shows up here.
  for (const Case& c : cases) {
    EXPECT_EQ(game::GuildManager::ResolveGiftRewardCurrency(c.rewardType, c.currencyKey), c.expected)
        << c.rewardType << " " << c.currencyKey;
    EXPECT_EQ(game::GuildUtils::ResolveGiftRewardCurrency(c.rewardType, c.currencyKey), c.expected)
        << c.rewardType << " " << c.currencyKey;
  }
}

TEST(GuildTextRules, ByteLimitsCountUtf8AndErrorsFallBackToUnknown) {
  // Each of these characters takes 3 bytes in UTF-8, so 133 of them make 399 and fit in 400, while
  // one more makes 402 and does not. A rule that counted characters would let both through.
  const std::string hangul133 = [] {
    std::string s;
    for (int i = 0; i < 133; ++i) s += "가";
    return s;
  }();
  // Null encoding counts UTF-8, as the game's own encoding does.
  for (const game::TextEncoding* encoding : {static_cast<const game::TextEncoding*>(nullptr), &game::TextEncoding::UTF8()}) {
    EXPECT_TRUE(game::TextByteValidator::IsWithinBytes(hangul133, 400, encoding));
    EXPECT_FALSE(game::TextByteValidator::IsWithinBytes(hangul133 + "가", 400, encoding));
    // The limit is inclusive: exactly 400 bytes pass and 401 fail.
    EXPECT_TRUE(game::TextByteValidator::IsWithinBytes(std::string(400, 'a'), 400, encoding));
    EXPECT_FALSE(game::TextByteValidator::IsWithinBytes(std::string(401, 'a'), 400, encoding));
    // Empty text passes even under a negative limit, although a plain comparison of 0 with -1
    // would refuse it.
    EXPECT_TRUE(game::TextByteValidator::IsWithinBytes("", -1, encoding));
  }
  // A given encoding is the one counted: two bytes a character here, so 3 letters take 6.
  struct TwoBytesEach final : game::TextEncoding {
    size_t GetByteCount(std::string_view t) const override { return t.size() * 2; }
  } twoBytes;
  EXPECT_TRUE(game::TextByteValidator::IsWithinBytes("abc", 6, &twoBytes));
  // UTF-8 would count 3 bytes here and pass, so this fails only if the given encoding is really
  // the one asked.
  EXPECT_FALSE(game::TextByteValidator::IsWithinBytes("abc", 5, &twoBytes));

  using R = game::ServerResponse<game::GuildLeaveResponse>;
  // The order of choice is the localize key, then the message, then UNKNOWN_ERROR. This reply
  // carries both a key and a message, and the key wins. An empty message counts as none, and so
  // does a missing reply.
  R both = R::MakeError("message");
  both.localizeKey = "GUILD_FULL";
  EXPECT_EQ(game::GuildErrorMessage::Resolve(std::optional<R>(both)), "GUILD_FULL");
  EXPECT_EQ(game::GuildErrorMessage::Resolve(std::optional<R>(R::MakeError("Service not initialized"))),
            "Service not initialized");
  EXPECT_EQ(game::GuildErrorMessage::Resolve(std::optional<R>(R::MakeError(""))), "UNKNOWN_ERROR");
  EXPECT_EQ(game::GuildErrorMessage::Resolve(std::optional<R>()), "UNKNOWN_ERROR");
  EXPECT_EQ(game::GuildErrorMessage::Resolve(), "UNKNOWN_ERROR");
  EXPECT_EQ(game::GuildErrorMessage::ResolveByCode(""), "UNKNOWN_ERROR");
  EXPECT_EQ(game::GuildErrorMessage::ResolveByCode("GUILD_GIFT_EXPIRED"), "GUILD_GIFT_EXPIRED");
}

// A raid tier table of its own rows, read in the order given.
class TierTable : public game::GuildRaidRewardModuleBase<game::ClanRaidRewardRow> {
 public:
  explicit TierTable(std::vector<game::ClanRaidRewardRow> rows) : _rows(std::move(rows)) {}

 protected:
  std::string TableName() const override { return "NoSuchGuildTable"; }
  int32_t GetKey(const game::ClanRaidRewardRow& row) const override { return row.id; }
  // The text is ignored and the rows given to the constructor are copied out in their order. The
  // null at the end is added so that the base module has to cope with a row that failed to parse.
  std::vector<RowPtr> ParseRows(const std::string&) const override {
    std::vector<RowPtr> rows;
    for (const auto& row : _rows) rows.push_back(std::make_shared<game::ClanRaidRewardRow>(row));
    rows.push_back(nullptr);
    return rows;
  }
  int64_t GetMinDamage(const game::ClanRaidRewardRow& row) const override { return row.minDamage; }
  int32_t GetId(const game::ClanRaidRewardRow& row) const override { return row.id; }
  int32_t GetRewardType(const game::ClanRaidRewardRow& row) const override { return static_cast<int32_t>(row.rewardType); }
  int32_t GetRewardAmount(const game::ClanRaidRewardRow& row) const override { return row.rewardAmount; }

 private:
  std::vector<game::ClanRaidRewardRow> _rows;
};

// Only the key and the threshold matter to these tests; the reward fields keep the row's defaults.
game::ClanRaidRewardRow Tier(int32_t id, int64_t minDamage) {
  game::ClanRaidRewardRow row;
  row.id = id;
  row.minDamage = minDamage;
  return row;
}

TEST(GuildCatalogModules, RaidTiersSortByDamageAndTellAReachedUnclaimedTier) {
  // The rows are given out of order, and key 5 appears twice. Sorted by damage they run 100, 500,
  // 700, 800, 1000, with ids 1, 2, 5, 5, 3.
  TierTable tiers({Tier(3, 1000), Tier(1, 100), Tier(2, 500), Tier(5, 700), Tier(5, 800)});
  tiers.Initialize();
  ASSERT_EQ(tiers.All().size(), 5u);  // both rows of key 5 listed, the null row skipped
  EXPECT_EQ(tiers.All().front()->minDamage, 100);
  EXPECT_EQ(tiers.GetByKey(5)->minDamage, 800);  // the later row of a key wins the map
  const std::vector<int32_t> firstTwo = {1, 2, 5};
  const std::vector<int32_t> onlyFirst = {1};
  // Damage of 500 reaches ids 1 and 2, both already claimed, so nothing is left. At 1000 id 3 is
  // reached and unclaimed. The single 5 in the list covers both rows with that id.
  EXPECT_FALSE(tiers.HasClaimable(500, &firstTwo));
  EXPECT_TRUE(tiers.HasClaimable(1000, &firstTwo));
  // A null list means nothing has been claimed yet. The threshold is inclusive: 99 falls short of
  // the lowest tier and 100 reaches it.
  EXPECT_FALSE(tiers.HasClaimable(99, nullptr));
  EXPECT_TRUE(tiers.HasClaimable(100, nullptr));
  EXPECT_TRUE(tiers.HasClaimable(1000, &onlyFirst));
  EXPECT_EQ(tiers.GetTiers().front().Id, tiers.GetTiers().front().Id);
  EXPECT_EQ(tiers.GetTiers().size(), 5u);
  // Cleanup drops the tiers as well as the rows, so after it no damage, however high, finds
  // anything to claim.
  tiers.Cleanup();
  EXPECT_TRUE(tiers.GetTiers().empty());
  EXPECT_FALSE(tiers.HasClaimable(1'000'000, nullptr));
}

// A level table read under a table name nobody syncs: the rows come from the module's own local
// path, and a local path that names nothing leaves the module empty.
class RenamedLevelTable : public game::GuildLevelTableModule {
 public:
  explicit RenamedLevelTable(std::string localPath) : _localPath(std::move(localPath)) {}

 protected:
  std::string TableName() const override { return "NoSuchGuildLevelTable"; }
  std::string LocalResourcePath() const override { return _localPath; }

 private:
  std::string _localPath;
};

// The guild tables read through the game's resource manager, bound as the managers find it.
class GuildTables : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The locator already bound is remembered before it is cleaned away, so TearDown can bind it
    // again. The test's own locator then takes its place, and the modules look up their resource
    // manager through it.
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    locator.Put<game::ResourceManager>(resources);
  }
  void TearDown() override {
    // The manager leaves the locator before its object is destroyed, so the locator does not hold
    // a pointer to a dead component. The fixture's locator is unbound next, because it is a member
    // and dies with the fixture.
    locator.Remove<game::ResourceManager>();
    engine::Object::DestroyImmediate(resources->gameObject());
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    // The pointer is null when nothing was bound before SetUp, and then nothing is bound again.
    if (_rootLocator != nullptr) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    EngineTest::TearDown();
  }
  test_meta::TestLocator locator;
  game::ResourceManager* resources = nullptr;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

TEST_F(GuildTables, AModuleFallsBackToItsOwnLocalResourcePath) {
  RenamedLevelTable shipped("JsonFiles/ClanLevelData");
  shipped.Initialize();
  EXPECT_EQ(shipped.All().size(), 10u);
  EXPECT_FLOAT_EQ(shipped.GetEffectValue(5, game::EGuildLevelEffect::Exp), 25.0f);
  // A cached asset under this path shows which way the rows came; a module that read the file by
  // itself would leave no entry here.
  EXPECT_NE(resources->GetCachedResource<engine::TextAsset>("JsonFiles/ClanLevelData"), nullptr)
      << "read through the resource manager";

  RenamedLevelTable missing("JsonFiles/NoSuchGuildLevelTable");
  missing.Initialize();
  EXPECT_TRUE(missing.All().empty());
  // A lookup in an empty module gives null and does not fail.
  EXPECT_EQ(missing.GetByLevel(1), nullptr);

  // The manager's own asset database is the one read; without the manager nothing is read.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "guild-tables-empty";
  std::filesystem::create_directories(empty);
  engine::AssetDatabase nothing(empty);
  // The first part of the test left the level table in the cache. Unless it is cleared, that copy
  // could be served and the empty database would never be asked.
  resources->ClearCache();
  resources->UseAssetDatabase(&nothing);
  RenamedLevelTable elsewhere("JsonFiles/ClanLevelData");
  elsewhere.Initialize();
  EXPECT_TRUE(elsewhere.All().empty());
  // The database is a local of this test, so the manager has to let go of it before the test ends.
  resources->UseAssetDatabase(nullptr);
  locator.Remove<game::ResourceManager>();
  RenamedLevelTable unmanaged("JsonFiles/ClanLevelData");
  unmanaged.Initialize();
  EXPECT_TRUE(unmanaged.All().empty());
  // This puts back what SetUp registered, so TearDown finds the fixture as it expects it.
  locator.Put<game::ResourceManager>(resources);
}

TEST_F(GuildTables, TheShippedTablesFillTheModules) {
  game::GuildLevelTableModule levels;
  levels.Initialize();
  ASSERT_EQ(levels.All().size(), 10u);
  EXPECT_FLOAT_EQ(levels.GetEffectValue(5, game::EGuildLevelEffect::Exp), 25.0f);
  // An effect of None and a level with no row both give 0, so callers need not check the level
  // first.
  EXPECT_FLOAT_EQ(levels.GetEffectValue(5, game::EGuildLevelEffect::None), 0.0f);
  EXPECT_FLOAT_EQ(levels.GetEffectValue(99, game::EGuildLevelEffect::Exp), 0.0f);
  EXPECT_FLOAT_EQ(levels.GetEffectValue(10, game::EGuildLevelEffect::Member), 30.0f);

  game::GuildShopCatalogModule shop;
  shop.Initialize();
  EXPECT_EQ(shop.All().size(), 8u);
  const auto daily = shop.GetVisibleByCycleFromSheet(game::EShopCycleType::Daily, 1, 1);
  // Without this check an empty result would let the loop below pass without comparing anything.
  ASSERT_FALSE(daily.empty());
  for (const auto& row : daily) EXPECT_EQ(row.shopCycleType, game::EShopCycleType::Daily);
  // A null purchase reply is accepted, and it does not make the cache count as fresh.
  shop.ApplyBuyResponse(nullptr);
  EXPECT_FALSE(shop.IsCacheFresh());

  game::GuildGiftCatalogModule gifts;
  gifts.Initialize();
  ASSERT_NE(gifts.GetByCostCurrency(game::ECurrencyType::ClanGiftEpic), nullptr);
  // A currency that no gift is paid with has no row, and the lookup answers null.
  EXPECT_EQ(gifts.GetByCostCurrency(game::ECurrencyType::Gold), nullptr);

  game::GuildGiftSeasonModule seasons;
  seasons.Initialize();
  // The shipped seasons cover the first date but not the one a year later. Outside a season the
  // lookup gives null and the end time is the minimum date, so a caller must test for that before
  // counting down to it.
  EXPECT_NE(seasons.GetActiveSeason(Utc("2026-06-01T00:00:00Z")), nullptr);
  EXPECT_EQ(seasons.GetActiveSeason(Utc("2027-06-01T00:00:00Z")), nullptr);
  EXPECT_EQ(seasons.GetActiveSeasonEndUtc(Utc("2027-06-01T00:00:00Z")).Ticks(), engine::DateTime::MinValue().Ticks());
}

}  // namespace
