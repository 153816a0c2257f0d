/*
 * Describes the guild's server calls as compile-time data: one constant array of rows and one
 * lookup that picks a row by its operation name. Nothing here sends a request; a row only ties an
 * operation to the name of its reply type, its service method, its endpoint path and its call
 * settings. GuildFacade is evaluated by the compiler, so a row is fetched without a search at run
 * time and a misspelt name stops the build. The operation name is also what GuildServerService
 * hands to Send, for instance "QuickJoinGuildAsync" from its method QuickJoinAsync, so the two
 * files have to be changed together.
 */
#pragma once
// The guild operations of ServerManager's facade, one row each (as ServerFacadeTable.h keeps the
// other features'): the 28 writes a player starts from a guild screen outside the raid run behind
// the delayed loading popup (15 s delay, 10 s time-out); every read, the three background
// synchronisations and the raid calls are direct. Every request makes 3 tries, waits its turn in
// the request queue and is not silent.

#include <array>
#include <string_view>

#include "game/server/ServerFacadeTable.h"

namespace game {

namespace guild_facade_rows {
using Skip = ServerFacadeRow::Skip;
using Silent = ServerFacadeRow::Silent;

// Values are matched by position, and several neighbours are plain strings, so two swapped texts
// would still compile. The two floats tell the kinds of call apart: ConfirmGuildRentalAsync
// carries 15.0f and 10.0f and goes behind the popup, while ListGuildRentalCandidatesAsync carries
// 0.0f twice and is direct. The size is written by hand: adding a row without raising 57 to 58 is
// a compile error, because the array then has too many initialisers. Being inline, the table is
// one object shared by the translation units that include it, and being constexpr it can be read
// by the lookup below during compilation.
inline constexpr std::array<ServerFacadeRow, 57> GUILD_FACADES = {{
    {"CreateGuildAsync", "GuildCreateResponse", "GuildServerService.CreateGuildAsync", "/guild/createGuild", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"JoinGuildAsync", "GuildJoinResponse", "GuildServerService.JoinGuildAsync", "/guild/joinGuild", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"QuickJoinGuildAsync", "GuildQuickJoinResponse", "GuildServerService.QuickJoinAsync", "/guild/quickJoin", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"CancelJoinRequestAsync", "GuildCancelJoinRequestResponse", "GuildServerService.CancelJoinRequestAsync", "/guild/cancelJoinRequest", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ListMyJoinRequestsAsync", "GuildMyJoinRequestListResponse", "GuildServerService.ListMyJoinRequestsAsync", "/guild/listMyJoinRequests", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"LeaveGuildAsync", "GuildLeaveResponse", "GuildServerService.LeaveGuildAsync", "/guild/leaveGuild", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetMyGuildAsync", "GuildGetMyResponse", "GuildServerService.GetMyGuildAsync", "/guild/getMyGuild", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildHistoryAsync", "GuildHistoryResponse", "GuildServerService.GetHistoryAsync", "/guild/getHistory", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ListServerGuildsAsync", "GuildListServerResponse", "GuildServerService.ListServerGuildsAsync", "/guild/listServerGuilds", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SearchGuildAsync", "GuildSearchResponse", "GuildServerService.SearchGuildAsync", "/guild/searchGuild", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildByUidAsync", "GuildGetByUidResponse", "GuildServerService.GetGuildByUidAsync", "/guild/getGuildByUid", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildGroupRankingAsync", "GuildGroupRankingResponse", "GuildServerService.GetGroupRankingAsync", "/guild/getGroupRanking", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetMyGuildCombatPowerAsync", "GuildCombatPowerResponse", "GuildServerService.GetMyCombatPowerAsync", "/guild/getMyCombatPower", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SetMyGuildCombatPowerAsync", "GuildCombatPowerResponse", "GuildServerService.SetMyCombatPowerAsync", "/guild/setMyCombatPower", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildMainRedDotAsync", "GuildMainRedDotResponse", "GuildServerService.GetMainRedDotAsync", "/guild/getMainRedDot", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"UpdateGuildNoticeAsync", "GuildUpdateNoticeResponse", "GuildServerService.UpdateNoticeAsync", "/guild/management/updateNotice", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"UpdateGuildIntroAsync", "GuildUpdateIntroResponse", "GuildServerService.UpdateIntroAsync", "/guild/management/updateIntro", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"UpdateGuildIconAsync", "GuildUpdateIconResponse", "GuildServerService.UpdateGuildIconAsync", "/guild/management/updateGuildIcon", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"UpdateGuildNameAsync", "GuildUpdateNameResponse", "GuildServerService.UpdateGuildNameAsync", "/guild/management/updateGuildName", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"UpdateGuildJoinTypeAsync", "GuildUpdateJoinTypeResponse", "GuildServerService.UpdateJoinTypeAsync", "/guild/management/updateJoinType", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"KickGuildMemberAsync", "GuildKickMemberResponse", "GuildServerService.KickMemberAsync", "/guild/management/kickMember", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"SetGuildMemberRankAsync", "GuildSetMemberRankResponse", "GuildServerService.SetMemberRankAsync", "/guild/management/setMemberRank", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"TransferGuildLeaderAsync", "GuildTransferLeaderResponse", "GuildServerService.TransferLeaderAsync", "/guild/management/transferLeader", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ListGuildJoinRequestsAsync", "GuildJoinRequestListResponse", "GuildServerService.ListJoinRequestsAsync", "/guild/management/listJoinRequests", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"AcceptGuildJoinRequestAsync", "GuildAcceptJoinRequestResponse", "GuildServerService.AcceptJoinRequestAsync", "/guild/management/acceptJoinRequest", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"RejectGuildJoinRequestAsync", "GuildRejectJoinRequestResponse", "GuildServerService.RejectJoinRequestAsync", "/guild/management/rejectJoinRequest", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"SendGuildChatAsync", "GuildSendChatResponse", "GuildServerService.SendChatAsync", "/guild/chat/sendChat", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildChatListAsync", "GuildChatListResponse", "GuildServerService.GetChatListAsync", "/guild/chat/getChatList", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendGuildDmAsync", "GuildSendDmResponse", "GuildServerService.SendDmAsync", "/guild/chat/sendDm", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildDmListAsync", "GuildDmListResponse", "GuildServerService.GetDmListAsync", "/guild/chat/getDmList", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"SendGuildGiftAsync", "GuildSendGiftResponse", "GuildServerService.SendGiftAsync", "/guild/chat/sendGift", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildGiftAsync", "GuildClaimGiftResponse", "GuildServerService.ClaimGiftAsync", "/guild/chat/claimGift", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildGiftMultiAsync", "GuildClaimGiftMultiResponse", "GuildServerService.ClaimGiftMultiAsync", "/guild/chat/claimGiftMulti", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildGiftInfoAsync", "GuildGiftInfoResponse", "GuildServerService.GetGiftInfoAsync", "/guild/chat/getGiftInfo", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"DonateGuildAsync", "GuildDonateResponse", "GuildServerService.DonateAsync", "/guild/donation/donate", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildDailyDonationAsync", "GuildDailyDonationResponse", "GuildServerService.GetDailyDonationAsync", "/guild/donation/getDailyDonation", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildTodayBuffAsync", "GuildTodayBuffResponse", "GuildServerService.GetTodayBuffAsync", "/guild/buff/getTodayBuff", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"RerollGuildBuffAsync", "GuildRerollBuffResponse", "GuildServerService.RerollBuffAsync", "/guild/buff/rerollBuff", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildDiscountTodayAsync", "GuildDiscountTodayResponse", "GuildServerService.GetDiscountTodayAsync", "/guild/discount/today", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ParticipateGuildDiscountAsync", "GuildDiscountParticipateResponse", "GuildServerService.ParticipateDiscountAsync", "/guild/discount/participate", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"PurchaseGuildDiscountAsync", "GuildDiscountPurchaseResponse", "GuildServerService.PurchaseDiscountAsync", "/guild/discount/purchase", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildQuestStatusAsync", "GuildQuestStatusResponse", "GuildServerService.GetQuestStatusAsync", "/guild/quest/status", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildQuestMissionAsync", "GuildQuestClaimMissionResponse", "GuildServerService.ClaimQuestMissionAsync", "/guild/quest/claimMission", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildQuestProgressAsync", "GuildQuestClaimProgressResponse", "GuildServerService.ClaimQuestProgressAsync", "/guild/quest/claimProgress", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"IncrementGuildQuestProgressAsync", "GuildQuestIncrementResponse", "GuildServerService.IncrementQuestProgressAsync", "/guild/quest/incrementProgress", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildShopCatalogAsync", "GuildShopCatalogResponse", "GuildServerService.GetShopCatalogAsync", "/guild/shop/getCatalog", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"BuyGuildShopItemAsync", "GuildShopBuyResponse", "GuildServerService.BuyShopItemAsync", "/guild/shop/buyShopItem", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"EnterGuildRaidAsync", "GuildRaidEnterResponse", "GuildServerService.EnterRaidAsync", "/guild/raid/enter", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ClearGuildRaidAsync", "GuildRaidClearResponse", "GuildServerService.ClearRaidAsync", "/guild/raid/clear", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"StrengthenGuildRaidBuffAsync", "GuildRaidStrengthenDoc", "GuildServerService.StrengthenRaidBuffAsync", "/guild/raid/buff/strengthen", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildRaidRankingAsync", "GuildRaidRankingResponse", "GuildServerService.GetRaidRankingAsync", "/guild/raid/ranking", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"GetGuildRaidQuestStatusAsync", "GuildRaidQuestStatusResponse", "GuildServerService.GetRaidQuestStatusAsync", "/guild/raid/quest/status", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildRaidQuestAsync", "GuildRaidQuestClaimResponse", "GuildServerService.ClaimRaidQuestAsync", "/guild/raid/quest/claim", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ClaimGuildRaidQuestsAsync", "GuildRaidQuestClaimMultiResponse", "GuildServerService.ClaimRaidQuestsAsync", "/guild/raid/quest/claim-all", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ListGuildRentalCandidatesAsync", "GuildRentalListCandidatesResponse", "GuildServerService.ListRentalCandidatesAsync", "/guild/rental/listCandidates", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},
    {"ConfirmGuildRentalAsync", "GuildRentalConfirmResponse", "GuildServerService.ConfirmRentalAsync", "/guild/rental/confirm", "", 15.0f, 10.0f, 3, Skip::Never, Silent::Never},
    {"SetMyGuildMinionInfoAsync", "GuildRentalSetMinionInfoResponse", "GuildServerService.SetMyMinionInfoAsync", "/guild/rental/setMyMinionInfo", "", 0.0f, 0.0f, 3, Skip::Never, Silent::Never},}};
}  // namespace guild_facade_rows

using guild_facade_rows::GUILD_FACADES;

// Returns a copy of the row whose operation equals the given text exactly, upper and lower case
// included. Since the function is consteval, the argument must be a constant such as a string
// literal; a name known only at run time cannot be looked up this way. The key is the first
// column, not the service method in the third: GuildFacade("ConfirmGuildRentalAsync") yields the
// row for "GuildServerService.ConfirmRentalAsync", whereas GuildFacade("ConfirmRentalAsync") finds
// nothing and does not compile. The namespace-level using above lets this function and other code
// in game name the table without its inner namespace.
consteval ServerFacadeRow GuildFacade(std::string_view operation) {
  // The search goes from the top and stops at the first match, so operation names must stay
  // unique: a second row with the same name would compile but never be returned. For
  // "JoinGuildAsync" the first row, "CreateGuildAsync", differs and the second matches, so two
  // comparisons are enough. An empty name matches none of the rows, since each has an operation
  // text, and ends at the throw. Because the walk happens in the compiler, the position of a row
  // costs nothing at run time, and rows can stay grouped by feature.
  for (const ServerFacadeRow& row : GUILD_FACADES)
    if (row.operation == operation) return row;
  // Reached only when no row matched. An exception that escapes cannot be part of a constant
  // evaluation, so the compiler rejects the call that asked for the name; nothing is thrown in the
  // running game and callers need no handler. Without this line an unknown name would run off the
  // end of a function that must return a row. A new operation therefore needs its row before code
  // can look it up, and renaming an operation in the table breaks the build at each lookup that
  // still uses the old name, which shows where to follow up.
  throw "no such guild facade row";
}

}  // namespace game
