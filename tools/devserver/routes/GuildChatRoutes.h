#pragma once
// The guild chat and gift store of the peer (SQLite tables guild_chat, guild_dms, guild_gifts,
// guild_gift_claims, guild_donations, guild_buffs and guild_minion_info) and its paths under
// "/guild/chat/", "/guild/donation/", "/guild/buff/" and "/guild/rental/setMyMinionInfo".
//
// Every path answers members only ("GUILD_NOT_JOINED" to anyone else, a former member included)
// and only about the caller's own guild. A refusal is checked before anything is written, so it
// changes nothing:
//  - a chat line holds 1..CHAT_MAX_LEN characters, is not blank and holds no control character
//    but at most CHAT_MAX_LINE_BREAKS line feeds (the route table's TextRule, refused with
//    "GUILD_CHAT_INVALID"); a member sends at most CHAT_SEND_CAP lines per CHAT_SEND_WINDOW_MS; the list pages newest first, before
//    "before_created_at", "limit" 1..100. The SYSTEM lines of joins, leaves, kicks and level-ups
//    are written by the peer from the guild history (message = a localisation key, target = the
//    member);
//  - a direct message goes from the leader to another member of the same guild, under the same
//    rule with DM_MAX_LEN characters and the same cap on sends; "getDmList" lists the caller's
//    own (sent or received);
//  - a gift send takes one box of the grade's currency (ClanGiftData) from the caller's stored
//    currency record and writes the gift (the row's amount, recipients, GIFT_EXPIRES_MS expiry)
//    and its GIFT line; a claim is refused after expiry, when depleted, or for a second claim of
//    the same account (one claim row per gift and account), and draws its share from what is left
//    in the same transaction, so the claims never exceed the total; the share is credited to the
//    stored record; a claim of many does each in turn (at most 50), answering per gift;
//  - donations: FREE and AD once a UTC day each, all kinds together at most DAILY_DONATION_LIMIT a
//    day, a GEM one taking DAILY_DONATION_GEM_COST gems from the stored record; each grows the
//    member's and the guild's contribution and the guild currency (ClanContributionData) and the
//    guild's level (ClanLevelData requiredExp); the guild currency gained is credited to the
//    member's stored ClanCurrency;
//  - the day's buff per member with DAILY_BUFF_REROLL_LIMIT rerolls a UTC day;
//  - the minion loadout stored is the caller's own, with its fields capped.

#include <filesystem>
#include <string>

#include "devserver/RouteTable.h"
#include "devserver/routes/GuildRoutes.h"

namespace devserver {

class Database;

// Reads a fixture guild's "chat" and "gifts" sections into `guild`; false with the reason.
bool ParseFixtureGuildChat(const Json& section, FixtureGuild& guild, std::string& why);
// Writes the guild's fixture chat lines and gifts (inside the caller's transaction).
void SeedFixtureGuildChat(Database& db, const FixtureGuild& guild, int64_t nowMs);

void RegisterGuildChatRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);
// The donations the player made on the UTC day of `nowMs`.
int64_t GuildDonationsOfDay(Database& db, const std::string& gamerId, int64_t nowMs);

}  // namespace devserver
