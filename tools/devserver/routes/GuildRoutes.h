#pragma once
// The guild store of the peer (SQLite tables guilds, guild_members, guild_join_requests,
// guild_history and guild_shop_purchases) and its paths: the membership, lookup, ranking,
// red-dot and management paths under "/guild/" and the guild shop's catalogue and purchase.
//
// The peer decides every right; the client's checks are advisory. A refusal is an error envelope
// with a GUILD_* localizeKey and message (GuildRefusal) and changes nothing:
//  - one guild per account: creating, joining and quick joining are refused to a member;
//  - a name is 2..GUILD_NAME_MAX_LEN ASCII letters or digits and unique; notice and intro hold at
//    most NOTICE_MAX_BYTE / INTRO_MAX_BYTE bytes of UTF-8; founding takes CREATE_GEM_COST gems, a
//    rename NAME_CHANGE_GEM_COST and a new flag ICON_CHANGE_GEM_COST from the caller's stored
//    currency record (refused when it holds fewer); the founder becomes LEADER;
//  - a FREE guild takes a joiner at once while it has room; an APPROVAL guild keeps one request
//    per (account, guild) and answers pending; cancelling removes the caller's own request only;
//  - leader and sub-leaders: accept and reject requests, notice, intro and flag; the leader
//    alone: name, join type, ranks and the leader transfer; a kick is the leader's (anyone but
//    himself) or a sub-leader's (plain members only), and nobody kicks the leader; an accept is
//    refused while the guild is full or when the applicant joined a guild meanwhile;
//  - a leader with other members transfers the lead before leaving; the last member's leave
//    disbands the guild;
//  - join requests are listed to officers only, the history to members only;
//  - the shop sells the shipped ClanShopData rows the guild's level allows; a purchase checks the
//    item (or group), its limit per cycle (a group's limit counts for the whole guild, an item's
//    for its buyer in every guild, so leaving and joining renews nothing), and the caller's
//    balance of the cost currency, which it takes from the stored currency record;
//  - a member's combat power is 0 … MAX_COMBAT_POWER (RecordRules.h, refused by the route table
//    with OUT_OF_RANGE) and the guilds' totals are sums held at the largest int64_t.
// Fixture section "guilds" (WorldFixture.h) seeds guilds with their members and join requests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

struct FixtureGuildMember {
  std::string gamerId;
  std::string rank;
  int64_t combatPower = 0;  // the member's last reported power: the guild board sums it
  int64_t level = 1;        // the player level the member's row shows
  int64_t profileIcon = 0;   // the portrait and frame the member's rows wear (0: the default ones)
  int64_t profileBorder = 0;
};

struct FixtureGuildJoinRequest {
  std::string gamerId;
  std::string message;
};

// One line of a guild's chat written by the fixture ("chat": sender gamer id, type MEMBER or
// SYSTEM, message, minutes before the peer's start).
struct FixtureGuildChatLine {
  std::string sender;
  std::string type = "MEMBER";
  std::string message;
  int64_t minutesAgo = 0;
};

// A gift box sent by a member ("gifts": its number, sender, grade, minutes before the start).
struct FixtureGuildGift {
  int64_t gift_idx = 0;
  std::string sender;
  int64_t grade = 1;
  int64_t minutesAgo = 0;
};

struct FixtureGuild {
  int64_t guild_idx = 0;
  std::string guild_name;
  std::string join_type = "FREE";
  int64_t guild_level = 1;
  int64_t guild_icon = 0;
  std::string notice;
  int64_t max_member_count = 0;
  std::vector<FixtureGuildMember> members;
  std::vector<FixtureGuildJoinRequest> joinRequests;
  std::vector<FixtureGuildChatLine> chat;
  std::vector<FixtureGuildGift> gifts;
  // "raid": the guild's open raid season and its stage; "raidDamages": today's damage per member.
  std::optional<std::pair<int64_t, int64_t>> raidSeasonAndStage;
  std::vector<std::pair<std::string, int64_t>> raidDamages;
};

// ---- shared with the guild chat and gift store (GuildChatRoutes)

struct GuildMembership {
  int64_t guildIdx = 0;
  std::string rank;
};
std::optional<GuildMembership> FindGuildMembership(Database& db, const std::string& gamerId);
// Whether join requests wait for this member to answer (a leader or sub-leader of a guild with
// pending requests).
bool HasPendingJoinRequestsFor(Database& db, const GuildMembership& member);
// The refusal of a caller outside the guild ("GUILD_NOT_JOINED", 7003).
RouteReply RefuseNotGuildMember();
// The guild document as the client reads it; null for a guild that is gone.
Json GuildDocument(Database& db, int64_t guildIdx, const std::string& caller);
void AddGuildHistory(Database& db, int64_t guildIdx, const char* type, const std::string& actor,
                     const std::string& target, int64_t nowMs);
// The caller's balance of a currency code: its stored record's (0 without one) and what its
// pending currency grants credit.
int64_t StoredCurrencyBalance(Database& db, const std::string& gamerId, int64_t code);
// Takes `cost` of `code` from the caller's stored currency record; false (nothing changed) when
// there is no record or the balance above is lower.
bool ChargeStoredCurrency(Database& db, const std::string& gamerId, int64_t code, int64_t cost, int64_t nowMs);
// A guild reward of `amount` of `code`: a pending currency grant (PurchaseRoutes.h), its id (none
// for an amount below 1). The answer of the route names its grants ("grantIds").
std::string GrantCurrency(Database& db, const std::string& gamerId, int64_t code, int64_t amount, int64_t nowMs);

// Reads the "guilds" section; the reason on a malformed one.
std::optional<std::vector<FixtureGuild>> ParseFixtureGuilds(const Json& section, std::string& why);
// Writes the guilds that are not stored yet (inside the caller's transaction).
void SeedFixtureGuilds(Database& db, const std::vector<FixtureGuild>& guilds, int64_t nowMs);

void RegisterGuildRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);

}  // namespace devserver
