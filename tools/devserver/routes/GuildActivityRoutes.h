#pragma once
// The guild supply discount of the peer (SQLite tables guild_discount_participations and
// guild_discount_purchases) and its paths under "/guild/discount/". Members only
// ("GUILD_NOT_JOINED", 7003), about the caller's own guild; a refusal changes nothing.
//  - "today": the guild's product of the UTC day (ClanDiscountData, by the day's number), the
//    discount its members added, the price after it and whether the caller took part or bought;
//  - "participate": once per member and day; adds a discount of the row's rates (in percent) and
//    credits the row's touch reward to the stored record;
//  - "purchase": once per member and day; takes the discounted price in gems from the stored
//    record (refused when short) and credits the row's rewards.
// The guild missions under "/guild/quest/" (guild_quest_progress, guild_quest_claims,
// guild_quest_tier_claims; ClanQuestData and ClanQuestProgressData):
//  - "status": the member's progress of the UTC day per active mission (the guild's own
//    conditions counted from the day's chat lines, donations and shop purchases), claims, the
//    guild's mission experience and the tiers it unlocks;
//  - "incrementProgress" (`questCondition`, `amount`): counted up to each mission's target; the
//    guild's own conditions are refused;
//  - "claimMission" (`questID`): once a day, when complete; adds the mission's experience to the
//    guild's day and credits its rewards; "claimProgress" (`index`): once a day per member, when
//    the guild's experience reaches the tier.
// The guild summary "/guild/getMainRedDot" of the caller's day: "donation" (no donation made
// yet), "discount" (today's product not joined), "quest_mission" (a completed mission not
// claimed), "quest_progress" (a reached tier not claimed), "join_request" (requests an officer
// has to answer), "has_guild" and "red_dot" (any of the five). All off outside a guild.
// The minion rental under "/guild/rental/" (guild_rentals): "listCandidates" lists the guild's
// other members with a published loadout (`exclude_gamer_ids` left out), minus the lenders the
// caller rented today (`blocked_lender_gamer_ids`); "confirm" (`lender_gamer_id`) needs such a
// guildmate, once per lender a day and at most 3 a day, and answers the lender's minions.

#include <filesystem>

#include "devserver/RouteTable.h"

namespace devserver {

void RegisterGuildActivityRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);

}  // namespace devserver
