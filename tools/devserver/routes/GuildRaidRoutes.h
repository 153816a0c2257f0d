#pragma once
// The guild raid store of the peer (SQLite tables guild_raid_seasons, guild_raid_days,
// guild_raid_strengthen, guild_raid_cooldowns and guild_raid_quest_claims) and its paths under
// "/guild/raid/". Every path answers members only ("GUILD_NOT_JOINED", 7003) and only about the
// caller's own guild; each refusal is checked before anything is written, so it changes nothing.
//  - "enter": the guild's season and stage (its fixture row, else the first ClanRaidSeasonData
//    row), the caller's clears and damage of the UTC day, the guild's damage, the top three and
//    the strengthen state;
//  - "clear": `damage` 0 … RAID_MAX_CLEAR_DAMAGE and `atk` not negative; at most RAID_TOTAL_ATTEMPTS clears a member a day,
//    those past RAID_FREE_ATTEMPTS taking RAID_SPEND_GEM gems from the stored currency record
//    (refused when short); the damage adds to the member's and so to the guild's day;
//  - "buff/strengthen": one stack a time per member cooldown, at most RAID_MAX_STACK a day; the
//    effect's expiry is the peer's;
//  - "ranking": the guild's members by today's damage, and the guilds by theirs;
//  - "quest/status", "quest/claim", "quest/claim-all" (`track` "personal" or "member", quest ids
//    of ClanRaidPersonalReward / ClanRaidMemberReward): a tier is claimed once per member, track,
//    tier and day, and only when the member's (personal) or the guild's (member) damage of the day
//    reaches it; its reward is credited to the stored record; claim-all does each in turn.

#include <filesystem>
#include <string>

#include "devserver/RouteTable.h"
#include "devserver/routes/GuildRoutes.h"

namespace devserver {

class Database;

inline constexpr int64_t RAID_TOTAL_ATTEMPTS = 2;  // the client's entrance configuration
inline constexpr int64_t RAID_FREE_ATTEMPTS = 1;
inline constexpr int64_t RAID_SPEND_GEM = 50;      // the guild constants' fallback
inline constexpr int64_t RAID_MAX_STACK = 10;
// A stated ceiling of one clear's damage (the top reward tier asks 5,000,000): a member's day and a
// guild's sum of its members stay exact and cannot overflow.
inline constexpr int64_t RAID_MAX_CLEAR_DAMAGE = 1'000'000'000'000;
inline constexpr int64_t RAID_STRENGTHEN_COOLDOWN_MS = 3'600'000;
inline constexpr int64_t RAID_STRENGTHEN_EFFECT_MS = 1'800'000;

// Reads a fixture guild's "raid", "raidDamages" and "raidStrengthen" sections into `guild`; false
// with the reason.
bool ParseFixtureGuildRaid(const Json& section, FixtureGuild& guild, std::string& why);
// Writes the guild's raid season, today's damages and today's strengthen buff (inside the caller's
// transaction).
void SeedFixtureGuildRaid(Database& db, const FixtureGuild& guild, int64_t nowMs);

void RegisterGuildRaidRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);

}  // namespace devserver
