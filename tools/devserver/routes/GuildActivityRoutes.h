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

#include <filesystem>

#include "devserver/RouteTable.h"

namespace devserver {

void RegisterGuildActivityRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);

}  // namespace devserver
