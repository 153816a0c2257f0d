// ServerManager: the guild calls of the facade, each over the guild server service's operation
// of the same arguments (GuildFacadeTable.h gives which run behind the loading popup).

#include "game/server/ServerManager.h"
#include "game/social/guild/core/api/GuildServerService.h"

namespace game {

// Pattern for the calls below: the row is looked up by the method's own name, and the service
// pointer travels beside the lambda, which receives a reference and so needs no null check.
// Captures are by value because this is no coroutine: its parameters end when it returns, while
// the lambda may still be waiting to run. Level, border and icon are neighbouring int32_t values,
// so swapping them would still compile.
engine::Task<std::optional<ServerResponse<GuildCreateResponse>>> ServerManager::CreateGuildAsync(std::string name, std::string notice, int32_t iconIdx, EGuildJoinType joinType, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  // The template argument is the full ServerResponse type, and the optional around it comes from
  // the facade. It has to match both the declared return type and what the service operation
  // yields.
  return ServiceFacadeAsync<ServerResponse<GuildCreateResponse>>(GuildFacade("CreateGuildAsync"), _guildServerService,
                                 [name, notice, iconIdx, joinType, level, profileBorder, profileIcon, combatPower](GuildServerService& s) { return s.CreateGuildAsync(name, notice, iconIdx, joinType, level, profileBorder, profileIcon, combatPower); });
}

// Takes the same trailing profile values as CreateGuildAsync, in the same order. The guild index
// comes first and is the one integer separated from them by the message.
engine::Task<std::optional<ServerResponse<GuildJoinResponse>>> ServerManager::JoinGuildAsync(int32_t guildIdx, std::string message, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  return ServiceFacadeAsync<ServerResponse<GuildJoinResponse>>(GuildFacade("JoinGuildAsync"), _guildServerService,
                                 [guildIdx, message, level, profileBorder, profileIcon, combatPower](GuildServerService& s) { return s.JoinGuildAsync(guildIdx, message, level, profileBorder, profileIcon, combatPower); });
}

// The service operation is named QuickJoinAsync, without the Guild part, while the row keeps the
// facade's name. The candidates go over as one list in the caller's order; no choice among them is
// made here.
engine::Task<std::optional<ServerResponse<GuildQuickJoinResponse>>> ServerManager::QuickJoinGuildAsync(std::vector<int32_t> candidateGuildIdxes, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  return ServiceFacadeAsync<ServerResponse<GuildQuickJoinResponse>>(GuildFacade("QuickJoinGuildAsync"), _guildServerService,
                                 [candidateGuildIdxes, level, profileBorder, profileIcon, combatPower](GuildServerService& s) { return s.QuickJoinAsync(candidateGuildIdxes, level, profileBorder, profileIcon, combatPower); });
}

// Identifies the request by guild index alone, in contrast to the accept and reject calls further
// down, which identify it by gamer id.
engine::Task<std::optional<ServerResponse<GuildCancelJoinRequestResponse>>> ServerManager::CancelJoinRequestAsync(int32_t guildIdx) {
  return ServiceFacadeAsync<ServerResponse<GuildCancelJoinRequestResponse>>(GuildFacade("CancelJoinRequestAsync"), _guildServerService,
                                 [guildIdx](GuildServerService& s) { return s.CancelJoinRequestAsync(guildIdx); });
}

// Lists the caller's own requests and needs no argument, so the lambda captures nothing.
// ListGuildJoinRequestsAsync is a separate operation with its own response type.
engine::Task<std::optional<ServerResponse<GuildMyJoinRequestListResponse>>> ServerManager::ListMyJoinRequestsAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildMyJoinRequestListResponse>>(GuildFacade("ListMyJoinRequestsAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.ListMyJoinRequestsAsync(); });
}

// No guild index is passed, so the service operation gets nothing from here that names the guild
// being left.
engine::Task<std::optional<ServerResponse<GuildLeaveResponse>>> ServerManager::LeaveGuildAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildLeaveResponse>>(GuildFacade("LeaveGuildAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.LeaveGuildAsync(); });
}

// Takes no index, whereas GetGuildByUidAsync needs one. The two also differ in response type, so
// their results are not interchangeable.
engine::Task<std::optional<ServerResponse<GuildGetMyResponse>>> ServerManager::GetMyGuildAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildGetMyResponse>>(GuildFacade("GetMyGuildAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetMyGuildAsync(); });
}

// An unset limit is passed on unset, not turned into a number here: nullopt and 0 reach the
// service as two different values.
engine::Task<std::optional<ServerResponse<GuildHistoryResponse>>> ServerManager::GetGuildHistoryAsync(std::optional<int32_t> limit) {
  return ServiceFacadeAsync<ServerResponse<GuildHistoryResponse>>(GuildFacade("GetGuildHistoryAsync"), _guildServerService,
                                 [limit](GuildServerService& s) { return s.GetHistoryAsync(limit); });
}

// Takes neither a keyword nor a page or limit; a caller that wants to narrow the list by text has
// SearchGuildAsync.
engine::Task<std::optional<ServerResponse<GuildListServerResponse>>> ServerManager::ListServerGuildsAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildListServerResponse>>(GuildFacade("ListServerGuildsAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.ListServerGuildsAsync(); });
}

// The keyword is forwarded exactly as given. Trimming or a minimum length, where wanted, has to be
// applied before this call, since nothing here alters the text.
engine::Task<std::optional<ServerResponse<GuildSearchResponse>>> ServerManager::SearchGuildAsync(std::string keyword) {
  return ServiceFacadeAsync<ServerResponse<GuildSearchResponse>>(GuildFacade("SearchGuildAsync"), _guildServerService,
                                 [keyword](GuildServerService& s) { return s.SearchGuildAsync(keyword); });
}

// The name says Uid, but the argument is the same kind of int32_t guildIdx that JoinGuildAsync
// takes, not a string id.
engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> ServerManager::GetGuildByUidAsync(int32_t guildIdx) {
  return ServiceFacadeAsync<ServerResponse<GuildGetByUidResponse>>(GuildFacade("GetGuildByUidAsync"), _guildServerService,
                                 [guildIdx](GuildServerService& s) { return s.GetGuildByUidAsync(guildIdx); });
}

// Maps to GetGroupRankingAsync on the service. The raid ranking is a separate call with a separate
// response type.
engine::Task<std::optional<ServerResponse<GuildGroupRankingResponse>>> ServerManager::GetGuildGroupRankingAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildGroupRankingResponse>>(GuildFacade("GetGuildGroupRankingAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetGroupRankingAsync(); });
}

// Reads through the same response type as the setter below, so code that handles one reply can
// handle the other.
engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> ServerManager::GetMyGuildCombatPowerAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildCombatPowerResponse>>(GuildFacade("GetMyGuildCombatPowerAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetMyCombatPowerAsync(); });
}

// The value is 64 bits wide here and in the create, join and quick join calls. Keep it so along
// the whole path: an int32_t step would cut off anything above 2147483647.
engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> ServerManager::SetMyGuildCombatPowerAsync(int64_t combatPower) {
  return ServiceFacadeAsync<ServerResponse<GuildCombatPowerResponse>>(GuildFacade("SetMyGuildCombatPowerAsync"), _guildServerService,
                                 [combatPower](GuildServerService& s) { return s.SetMyCombatPowerAsync(combatPower); });
}

// Goes through its own row and its own service operation; it is not worked out here from the
// results of the other guild calls.
engine::Task<std::optional<ServerResponse<GuildMainRedDotResponse>>> ServerManager::GetGuildMainRedDotAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildMainRedDotResponse>>(GuildFacade("GetGuildMainRedDotAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetMainRedDotAsync(); });
}

// Notice and intro are both plain strings with near-identical wrappers. The row name, the response
// type and the service operation must all be changed together when one is copied from the other.
engine::Task<std::optional<ServerResponse<GuildUpdateNoticeResponse>>> ServerManager::UpdateGuildNoticeAsync(std::string notice) {
  return ServiceFacadeAsync<ServerResponse<GuildUpdateNoticeResponse>>(GuildFacade("UpdateGuildNoticeAsync"), _guildServerService,
                                 [notice](GuildServerService& s) { return s.UpdateNoticeAsync(notice); });
}

// Replaces the intro alone. The notice has its own call, so changing both texts takes two calls
// with two separate replies, and one can succeed without the other.
engine::Task<std::optional<ServerResponse<GuildUpdateIntroResponse>>> ServerManager::UpdateGuildIntroAsync(std::string intro) {
  return ServiceFacadeAsync<ServerResponse<GuildUpdateIntroResponse>>(GuildFacade("UpdateGuildIntroAsync"), _guildServerService,
                                 [intro](GuildServerService& s) { return s.UpdateIntroAsync(intro); });
}

// Carries the icon index only; name, intro, notice and join type each have their own update call.
engine::Task<std::optional<ServerResponse<GuildUpdateIconResponse>>> ServerManager::UpdateGuildIconAsync(int32_t iconIdx) {
  return ServiceFacadeAsync<ServerResponse<GuildUpdateIconResponse>>(GuildFacade("UpdateGuildIconAsync"), _guildServerService,
                                 [iconIdx](GuildServerService& s) { return s.UpdateGuildIconAsync(iconIdx); });
}

// On the service the operation keeps the Guild part of its name, as UpdateGuildIconAsync does,
// while the notice, intro and join type updates drop it.
engine::Task<std::optional<ServerResponse<GuildUpdateNameResponse>>> ServerManager::UpdateGuildNameAsync(std::string newName) {
  return ServiceFacadeAsync<ServerResponse<GuildUpdateNameResponse>>(GuildFacade("UpdateGuildNameAsync"), _guildServerService,
                                 [newName](GuildServerService& s) { return s.UpdateGuildNameAsync(newName); });
}

// Uses the same EGuildJoinType that CreateGuildAsync takes, so a value added to the enum becomes
// possible input for both calls.
engine::Task<std::optional<ServerResponse<GuildUpdateJoinTypeResponse>>> ServerManager::UpdateGuildJoinTypeAsync(EGuildJoinType joinType) {
  return ServiceFacadeAsync<ServerResponse<GuildUpdateJoinTypeResponse>>(GuildFacade("UpdateGuildJoinTypeAsync"), _guildServerService,
                                 [joinType](GuildServerService& s) { return s.UpdateJoinTypeAsync(joinType); });
}

// The member is named by gamer id. No check of the caller's own rank is made on this side of the
// call.
engine::Task<std::optional<ServerResponse<GuildKickMemberResponse>>> ServerManager::KickGuildMemberAsync(std::string targetGamerId) {
  return ServiceFacadeAsync<ServerResponse<GuildKickMemberResponse>>(GuildFacade("KickGuildMemberAsync"), _guildServerService,
                                 [targetGamerId](GuildServerService& s) { return s.KickMemberAsync(targetGamerId); });
}

// Gives the new rank as an absolute value, not as a step up or down, so repeating the call asks
// for the same rank again.
engine::Task<std::optional<ServerResponse<GuildSetMemberRankResponse>>> ServerManager::SetGuildMemberRankAsync(std::string targetGamerId, EGuildMemberRank newRank) {
  return ServiceFacadeAsync<ServerResponse<GuildSetMemberRankResponse>>(GuildFacade("SetGuildMemberRankAsync"), _guildServerService,
                                 [targetGamerId, newRank](GuildServerService& s) { return s.SetMemberRankAsync(targetGamerId, newRank); });
}

// Separate from SetGuildMemberRankAsync: the target is the only argument, and no rank for the
// former leader is passed.
engine::Task<std::optional<ServerResponse<GuildTransferLeaderResponse>>> ServerManager::TransferGuildLeaderAsync(std::string targetGamerId) {
  return ServiceFacadeAsync<ServerResponse<GuildTransferLeaderResponse>>(GuildFacade("TransferGuildLeaderAsync"), _guildServerService,
                                 [targetGamerId](GuildServerService& s) { return s.TransferLeaderAsync(targetGamerId); });
}

// The limit is optional in the same way as in GetGuildHistoryAsync: left unset, it stays unset all
// the way into the service call.
engine::Task<std::optional<ServerResponse<GuildJoinRequestListResponse>>> ServerManager::ListGuildJoinRequestsAsync(std::optional<int32_t> limit) {
  return ServiceFacadeAsync<ServerResponse<GuildJoinRequestListResponse>>(GuildFacade("ListGuildJoinRequestsAsync"), _guildServerService,
                                 [limit](GuildServerService& s) { return s.ListJoinRequestsAsync(limit); });
}

// Takes one gamer id, so accepting several requests means one call and one reply for each of them.
engine::Task<std::optional<ServerResponse<GuildAcceptJoinRequestResponse>>> ServerManager::AcceptGuildJoinRequestAsync(std::string targetGamerId) {
  return ServiceFacadeAsync<ServerResponse<GuildAcceptJoinRequestResponse>>(GuildFacade("AcceptGuildJoinRequestAsync"), _guildServerService,
                                 [targetGamerId](GuildServerService& s) { return s.AcceptJoinRequestAsync(targetGamerId); });
}

// Same argument as the accept call above; only the row, the response type and the operation tell
// them apart, so a mix-up in the operation alone shows up at compile time if the reply types
// differ.
engine::Task<std::optional<ServerResponse<GuildRejectJoinRequestResponse>>> ServerManager::RejectGuildJoinRequestAsync(std::string targetGamerId) {
  return ServiceFacadeAsync<ServerResponse<GuildRejectJoinRequestResponse>>(GuildFacade("RejectGuildJoinRequestAsync"), _guildServerService,
                                 [targetGamerId](GuildServerService& s) { return s.RejectJoinRequestAsync(targetGamerId); });
}

// The sender's border, icon and pass type travel with each message. They are three int32_t values
// in a row, so the compiler will not notice a wrong order.
engine::Task<std::optional<ServerResponse<GuildSendChatResponse>>> ServerManager::SendGuildChatAsync(std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) {
  return ServiceFacadeAsync<ServerResponse<GuildSendChatResponse>>(GuildFacade("SendGuildChatAsync"), _guildServerService,
                                 [message, profileBorder, profileIcon, appliedPassType](GuildServerService& s) { return s.SendChatAsync(message, profileBorder, profileIcon, appliedPassType); });
}

// The two arguments differ in how they say nothing: limit can be unset, while beforeCreatedAt is a
// plain string with no absent state and is forwarded as it stands.
engine::Task<std::optional<ServerResponse<GuildChatListResponse>>> ServerManager::GetGuildChatListAsync(std::optional<int32_t> limit, std::string beforeCreatedAt) {
  return ServiceFacadeAsync<ServerResponse<GuildChatListResponse>>(GuildFacade("GetGuildChatListAsync"), _guildServerService,
                                 [limit, beforeCreatedAt](GuildServerService& s) { return s.GetChatListAsync(limit, beforeCreatedAt); });
}

// Adds a target in front of the chat arguments. Target and message are both strings, so swapping
// them compiles and would send the text as the gamer id.
engine::Task<std::optional<ServerResponse<GuildSendDmResponse>>> ServerManager::SendGuildDmAsync(std::string targetGamerId, std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) {
  return ServiceFacadeAsync<ServerResponse<GuildSendDmResponse>>(GuildFacade("SendGuildDmAsync"), _guildServerService,
                                 [targetGamerId, message, profileBorder, profileIcon, appliedPassType](GuildServerService& s) { return s.SendDmAsync(targetGamerId, message, profileBorder, profileIcon, appliedPassType); });
}

// Unlike the chat list it has no beforeCreatedAt argument, so a caller can bound the number of
// entries but cannot ask for those before a given time.
engine::Task<std::optional<ServerResponse<GuildDmListResponse>>> ServerManager::GetGuildDmListAsync(std::optional<int32_t> limit) {
  return ServiceFacadeAsync<ServerResponse<GuildDmListResponse>>(GuildFacade("GetGuildDmListAsync"), _guildServerService,
                                 [limit](GuildServerService& s) { return s.GetDmListAsync(limit); });
}

// The gift is described by its grade alone; the call names no receiver.
engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> ServerManager::SendGuildGiftAsync(int32_t grade) {
  return ServiceFacadeAsync<ServerResponse<GuildSendGiftResponse>>(GuildFacade("SendGuildGiftAsync"), _guildServerService,
                                 [grade](GuildServerService& s) { return s.SendGiftAsync(grade); });
}

// Takes the index of one gift, not its grade. For several gifts the multi call below takes a list.
engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> ServerManager::ClaimGuildGiftAsync(int32_t giftIdx) {
  return ServiceFacadeAsync<ServerResponse<GuildClaimGiftResponse>>(GuildFacade("ClaimGuildGiftAsync"), _guildServerService,
                                 [giftIdx](GuildServerService& s) { return s.ClaimGiftAsync(giftIdx); });
}

// Sends the indexes as one list in one service call. The list is not sorted or stripped of
// duplicates here, so {3, 3, 5} arrives with three entries.
engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> ServerManager::ClaimGuildGiftMultiAsync(std::vector<int32_t> giftIdxs) {
  return ServiceFacadeAsync<ServerResponse<GuildClaimGiftMultiResponse>>(GuildFacade("ClaimGuildGiftMultiAsync"), _guildServerService,
                                 [giftIdxs](GuildServerService& s) { return s.ClaimGiftMultiAsync(giftIdxs); });
}

// Uses the same giftIdx as the claim call, but through a separate row and operation, so asking for
// the details does not go through the claim.
engine::Task<std::optional<ServerResponse<GuildGiftInfoResponse>>> ServerManager::GetGuildGiftInfoAsync(int32_t giftIdx) {
  return ServiceFacadeAsync<ServerResponse<GuildGiftInfoResponse>>(GuildFacade("GetGuildGiftInfoAsync"), _guildServerService,
                                 [giftIdx](GuildServerService& s) { return s.GetGiftInfoAsync(giftIdx); });
}

// The kind of donation is an enum value; no amount is passed, so the caller cannot choose one
// through this call.
engine::Task<std::optional<ServerResponse<GuildDonateResponse>>> ServerManager::DonateGuildAsync(EGuildDonateType donateType) {
  return ServiceFacadeAsync<ServerResponse<GuildDonateResponse>>(GuildFacade("DonateGuildAsync"), _guildServerService,
                                 [donateType](GuildServerService& s) { return s.DonateAsync(donateType); });
}

// A separate request from DonateGuildAsync, with a separate response type; nothing is cached here,
// so a caller that wants the state after donating has to ask again.
engine::Task<std::optional<ServerResponse<GuildDailyDonationResponse>>> ServerManager::GetGuildDailyDonationAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildDailyDonationResponse>>(GuildFacade("GetGuildDailyDonationAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetDailyDonationAsync(); });
}

// Only asks for the buff. Changing it goes through RerollGuildBuffAsync, which has a different
// response type.
engine::Task<std::optional<ServerResponse<GuildTodayBuffResponse>>> ServerManager::GetGuildTodayBuffAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildTodayBuffResponse>>(GuildFacade("GetGuildTodayBuffAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetTodayBuffAsync(); });
}

// Sends neither the current buff nor a wished one, so what the caller learns about the outcome
// comes from the reply.
engine::Task<std::optional<ServerResponse<GuildRerollBuffResponse>>> ServerManager::RerollGuildBuffAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildRerollBuffResponse>>(GuildFacade("RerollGuildBuffAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.RerollBuffAsync(); });
}

// First of three discount calls that take no arguments. Each has its own response type, and
// nothing here links them or enforces an order between them.
engine::Task<std::optional<ServerResponse<GuildDiscountTodayResponse>>> ServerManager::GetGuildDiscountTodayAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildDiscountTodayResponse>>(GuildFacade("GetGuildDiscountTodayAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetDiscountTodayAsync(); });
}

engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> ServerManager::ParticipateGuildDiscountAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildDiscountParticipateResponse>>(GuildFacade("ParticipateGuildDiscountAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.ParticipateDiscountAsync(); });
}

// No price or item is passed, in contrast to BuyGuildShopItemAsync, which names its item and
// quantity.
engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> ServerManager::PurchaseGuildDiscountAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildDiscountPurchaseResponse>>(GuildFacade("PurchaseGuildDiscountAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.PurchaseDiscountAsync(); });
}

// Covers the guild quests only; the raid quests have their own status and claim calls near the
// end, with other response types.
engine::Task<std::optional<ServerResponse<GuildQuestStatusResponse>>> ServerManager::GetGuildQuestStatusAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildQuestStatusResponse>>(GuildFacade("GetGuildQuestStatusAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetQuestStatusAsync(); });
}

// Takes a quest id, while the progress claim below takes an index. Both are int32_t, so passing
// one in place of the other compiles without a warning.
engine::Task<std::optional<ServerResponse<GuildQuestClaimMissionResponse>>> ServerManager::ClaimGuildQuestMissionAsync(int32_t questId) {
  return ServiceFacadeAsync<ServerResponse<GuildQuestClaimMissionResponse>>(GuildFacade("ClaimGuildQuestMissionAsync"), _guildServerService,
                                 [questId](GuildServerService& s) { return s.ClaimQuestMissionAsync(questId); });
}

engine::Task<std::optional<ServerResponse<GuildQuestClaimProgressResponse>>> ServerManager::ClaimGuildQuestProgressAsync(int32_t index) {
  return ServiceFacadeAsync<ServerResponse<GuildQuestClaimProgressResponse>>(GuildFacade("ClaimGuildQuestProgressAsync"), _guildServerService,
                                 [index](GuildServerService& s) { return s.ClaimQuestProgressAsync(index); });
}

// The quest is addressed by condition, not by id, and amount is the second of two int32_t values.
// With condition 4 and amount 10 the service receives (4, 10); swapped, it would receive (10, 4).
engine::Task<std::optional<ServerResponse<GuildQuestIncrementResponse>>> ServerManager::IncrementGuildQuestProgressAsync(int32_t questCondition, int32_t amount) {
  return ServiceFacadeAsync<ServerResponse<GuildQuestIncrementResponse>>(GuildFacade("IncrementGuildQuestProgressAsync"), _guildServerService,
                                 [questCondition, amount](GuildServerService& s) { return s.IncrementQuestProgressAsync(questCondition, amount); });
}

// Fetches the catalogue on its own; the buy call does not consult it, so the item id has to be
// picked by the caller.
engine::Task<std::optional<ServerResponse<GuildShopCatalogResponse>>> ServerManager::GetGuildShopCatalogAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildShopCatalogResponse>>(GuildFacade("GetGuildShopCatalogAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetShopCatalogAsync(); });
}

// Quantity goes out in one purchase call: buying 5 of an item is one request with quantity 5, not
// five requests.
engine::Task<std::optional<ServerResponse<GuildShopBuyResponse>>> ServerManager::BuyGuildShopItemAsync(int32_t itemID, int32_t quantity) {
  return ServiceFacadeAsync<ServerResponse<GuildShopBuyResponse>>(GuildFacade("BuyGuildShopItemAsync"), _guildServerService,
                                 [itemID, quantity](GuildServerService& s) { return s.BuyShopItemAsync(itemID, quantity); });
}

// Starts the raid without sending anything about the run; the data of the run is passed later, in
// the request of ClearGuildRaidAsync.
engine::Task<std::optional<ServerResponse<GuildRaidEnterResponse>>> ServerManager::EnterGuildRaidAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildRaidEnterResponse>>(GuildFacade("EnterGuildRaidAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.EnterRaidAsync(); });
}

// The request struct is copied into the lambda as a whole, so changes the caller makes to its own
// object afterwards do not reach the service. A field added to the struct needs no change here.
engine::Task<std::optional<ServerResponse<GuildRaidClearResponse>>> ServerManager::ClearGuildRaidAsync(GuildRaidClearRequest request) {
  return ServiceFacadeAsync<ServerResponse<GuildRaidClearResponse>>(GuildFacade("ClearGuildRaidAsync"), _guildServerService,
                                 [request](GuildServerService& s) { return s.ClearRaidAsync(request); });
}

// The payload type ends in Doc where the neighbouring calls use a Response type; the facade treats
// it alike, as it is still wrapped in ServerResponse.
engine::Task<std::optional<ServerResponse<GuildRaidStrengthenDoc>>> ServerManager::StrengthenGuildRaidBuffAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildRaidStrengthenDoc>>(GuildFacade("StrengthenGuildRaidBuffAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.StrengthenRaidBuffAsync(); });
}

engine::Task<std::optional<ServerResponse<GuildRaidRankingResponse>>> ServerManager::GetGuildRaidRankingAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildRaidRankingResponse>>(GuildFacade("GetGuildRaidRankingAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetRaidRankingAsync(); });
}

engine::Task<std::optional<ServerResponse<GuildRaidQuestStatusResponse>>> ServerManager::GetGuildRaidQuestStatusAsync() {
  return ServiceFacadeAsync<ServerResponse<GuildRaidQuestStatusResponse>>(GuildFacade("GetGuildRaidQuestStatusAsync"), _guildServerService,
                                 [](GuildServerService& s) { return s.GetRaidQuestStatusAsync(); });
}

// The track is an optional string: nullopt is handed on as such and stays distinct from a track
// that is set. The quest id is required.
engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimResponse>>> ServerManager::ClaimGuildRaidQuestAsync(std::optional<std::string> track, int32_t questId) {
  return ServiceFacadeAsync<ServerResponse<GuildRaidQuestClaimResponse>>(GuildFacade("ClaimGuildRaidQuestAsync"), _guildServerService,
                                 [track, questId](GuildServerService& s) { return s.ClaimRaidQuestAsync(track, questId); });
}

// One track applies to the whole list of ids, so claims on different tracks need separate calls.
// It has its own response type, apart from that of the single claim.
engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimMultiResponse>>> ServerManager::ClaimGuildRaidQuestsAsync(std::optional<std::string> track, std::vector<int32_t> questIds) {
  return ServiceFacadeAsync<ServerResponse<GuildRaidQuestClaimMultiResponse>>(GuildFacade("ClaimGuildRaidQuestsAsync"), _guildServerService,
                                 [track, questIds](GuildServerService& s) { return s.ClaimRaidQuestsAsync(track, questIds); });
}

// The exclusions are handed to the service instead of being filtered from the reply here, so the
// returned list is passed on untouched.
engine::Task<std::optional<ServerResponse<GuildRentalListCandidatesResponse>>> ServerManager::ListGuildRentalCandidatesAsync(std::vector<std::string> excludeGamerIds) {
  return ServiceFacadeAsync<ServerResponse<GuildRentalListCandidatesResponse>>(GuildFacade("ListGuildRentalCandidatesAsync"), _guildServerService,
                                 [excludeGamerIds](GuildServerService& s) { return s.ListRentalCandidatesAsync(excludeGamerIds); });
}

// Names only the lender; which of the candidates to take is decided by the caller beforehand.
engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ServerManager::ConfirmGuildRentalAsync(std::string lenderGamerId) {
  return ServiceFacadeAsync<ServerResponse<GuildRentalConfirmResponse>>(GuildFacade("ConfirmGuildRentalAsync"), _guildServerService,
                                 [lenderGamerId](GuildServerService& s) { return s.ConfirmRentalAsync(lenderGamerId); });
}

// Entries are optional, so an empty slot keeps its position: {A, nullopt, B} arrives with three
// elements, B still at index 2. The flag and the combat power are sent as given and not derived
// from the list, so the caller has to keep the three in agreement.
engine::Task<std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>>> ServerManager::SetMyGuildMinionInfoAsync(bool hasMinion, int64_t minionCombatPower, std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions) {
  return ServiceFacadeAsync<ServerResponse<GuildRentalSetMinionInfoResponse>>(GuildFacade("SetMyGuildMinionInfoAsync"), _guildServerService,
                                 [hasMinion, minionCombatPower, minions](GuildServerService& s) { return s.SetMyMinionInfoAsync(hasMinion, minionCombatPower, minions); });
}
}  // namespace game
