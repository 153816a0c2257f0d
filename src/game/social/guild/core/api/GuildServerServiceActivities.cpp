/*
 * Builds the request bodies for the guild's everyday features and passes them to Send. The
 * operations are ordinary functions, not coroutines: they return the task Send creates, and their
 * parameters are gone by the time a caller awaits it. For that reason the builders capture by
 * value, and a reference capture would dangle. The facade string must match a row of GUILD_FACADES
 * exactly, while the last string is the prefix for the logged error. The raid operations also pass
 * true, which selects the raid guard. Body keys mix snake_case and camelCase, so copy them exactly
 * when changing an operation.
 */
#include "game/social/guild/core/api/GuildServerService.h"

// The guild's activities: chat, gifts, donations, buffs, the raid, the shop and the rentals (the
// membership and management operations are in GuildServerService.cpp). Kept apart so that neither
// file compiles into a job of more than a minute.

namespace game {

using engine::json::Json;

// The message is captured as a copy and sent untrimmed, so an empty one still goes out. The error
// prefix ends in a colon and a space because the failure message is appended directly to it.
engine::Task<std::optional<ServerResponse<GuildSendChatResponse>>> GuildServerService::SendChatAsync(std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) {
  return Send<GuildSendChatResponse>("SendGuildChatAsync", ENDPOINT_SEND_CHAT, [message, profileBorder, profileIcon, appliedPassType]() -> std::optional<Json> {
    Json body = Json::object();
    body["message"] = message;
    body["profile_border"] = profileBorder;
    body["profile_icon"] = profileIcon;
    body["applied_pass_type"] = appliedPassType;
    return body;
  }, "길드 채팅 전송 오류: ");
}

// Fetches chat with an optional size and an optional starting point. Both keys are independent:
// either, both or neither may be present.
engine::Task<std::optional<ServerResponse<GuildChatListResponse>>> GuildServerService::GetChatListAsync(std::optional<int32_t> limit, std::string beforeCreatedAt) {
  return Send<GuildChatListResponse>("GetGuildChatListAsync", ENDPOINT_GET_CHAT_LIST, [limit, beforeCreatedAt]() -> std::optional<Json> {
    Json body = Json::object();
    // Tests whether a limit is present, not whether it is non-zero, so a limit of 0 is written
    // too.
    if (limit) body["limit"] = *limit;
    // An empty string means no starting point. Without this test the server would receive
    // "before_created_at": "" on a plain first request.
    if (!beforeCreatedAt.empty()) body["before_created_at"] = beforeCreatedAt;
    return body;
  }, "길드 채팅 내역 오류: ");
}

// Sends the same body as SendChatAsync with the recipient added, so a change to the shared profile
// or pass keys has to be made in both.
engine::Task<std::optional<ServerResponse<GuildSendDmResponse>>> GuildServerService::SendDmAsync(std::string targetGamerId, std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) {
  return Send<GuildSendDmResponse>("SendGuildDmAsync", ENDPOINT_SEND_DM, [targetGamerId, message, profileBorder, profileIcon, appliedPassType]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    body["message"] = message;
    body["profile_border"] = profileBorder;
    body["profile_icon"] = profileIcon;
    body["applied_pass_type"] = appliedPassType;
    return body;
  }, "길드장 DM 전송 오류: ");
}

// Unlike GetChatListAsync it has no starting-point argument, so a caller can vary only the size of
// the list.
engine::Task<std::optional<ServerResponse<GuildDmListResponse>>> GuildServerService::GetDmListAsync(std::optional<int32_t> limit) {
  return Send<GuildDmListResponse>("GetGuildDmListAsync", ENDPOINT_GET_DM_LIST, [limit]() -> std::optional<Json> {
    Json body = Json::object();
    if (limit) body["limit"] = *limit;
    return body;
  }, "길드장 DM 목록 오류: ");
}

// Only the grade is sent. Any id needed later for claiming has to come from a server reply, as
// none is made here.
engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> GuildServerService::SendGiftAsync(int32_t grade) {
  return Send<GuildSendGiftResponse>("SendGuildGiftAsync", ENDPOINT_SEND_GIFT, [grade]() -> std::optional<Json> {
    Json body = Json::object();
    body["grade"] = grade;
    return body;
  }, "보물상자 발송 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> GuildServerService::ClaimGiftAsync(int32_t giftIdx) {
  return Send<GuildClaimGiftResponse>("ClaimGuildGiftAsync", ENDPOINT_CLAIM_GIFT, [giftIdx]() -> std::optional<Json> {
    Json body = Json::object();
    body["gift_idx"] = giftIdx;
    return body;
  }, "보물상자 수령 오류: ");
}

// Sends the ids under the plural key "gift_idxs", where ClaimGiftAsync uses "gift_idx" for a
// single number.
engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> GuildServerService::ClaimGiftMultiAsync(std::vector<int32_t> giftIdxs) {
  return Send<GuildClaimGiftMultiResponse>("ClaimGuildGiftMultiAsync", ENDPOINT_CLAIM_GIFT_MULTI, [giftIdxs]() -> std::optional<Json> {
    Json body = Json::object();
    // The array is assigned before the loop so that an empty list is sent as []. With the loop
    // alone, an empty list would leave the key out altogether. For the ids 5, 5 and 9 the body
    // holds [5,5,9].
    body["gift_idxs"] = Json::array(); for (const auto& v : giftIdxs) body["gift_idxs"].push_back(v);
    return body;
  }, "보물상자 다건 수령 오류: ");
}

// Sends the same body as ClaimGiftAsync. Only the path, the facade row and the reply record
// separate a query from a claim, so take care when copying one from the other.
engine::Task<std::optional<ServerResponse<GuildGiftInfoResponse>>> GuildServerService::GetGiftInfoAsync(int32_t giftIdx) {
  return Send<GuildGiftInfoResponse>("GetGuildGiftInfoAsync", ENDPOINT_GET_GIFT_INFO, [giftIdx]() -> std::optional<Json> {
    Json body = Json::object();
    body["gift_idx"] = giftIdx;
    return body;
  }, "보물상자 상태 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildDonateResponse>>> GuildServerService::DonateAsync(EGuildDonateType donateType) {
  return Send<GuildDonateResponse>("DonateGuildAsync", ENDPOINT_DONATE, [donateType]() -> std::optional<Json> {
    Json body = Json::object();
    // Writes the enumerator's name, not its number. A value without a name becomes its number as a
    // string.
    body["donate_type"] = EnumWireName(donateType);
    return body;
  }, "길드 공헌 오류: ");
}

// This call and the other argument-free ones below share EmptyBody, so they post {} and the
// request itself carries no player or guild id.
engine::Task<std::optional<ServerResponse<GuildDailyDonationResponse>>> GuildServerService::GetDailyDonationAsync() {
  return Send<GuildDailyDonationResponse>("GetGuildDailyDonationAsync", ENDPOINT_GET_DAILY_DONATION, EmptyBody(), "일일 공헌 현황 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildTodayBuffResponse>>> GuildServerService::GetTodayBuffAsync() {
  return Send<GuildTodayBuffResponse>("GetGuildTodayBuffAsync", ENDPOINT_GET_TODAY_BUFF, EmptyBody(), "오늘의 버프 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildRerollBuffResponse>>> GuildServerService::RerollBuffAsync() {
  return Send<GuildRerollBuffResponse>("RerollGuildBuffAsync", ENDPOINT_REROLL_BUFF, EmptyBody(), "버프 리롤 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildDiscountTodayResponse>>> GuildServerService::GetDiscountTodayAsync() {
  return Send<GuildDiscountTodayResponse>("GetGuildDiscountTodayAsync", ENDPOINT_DISCOUNT_TODAY, EmptyBody(), "오늘의 할인 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> GuildServerService::ParticipateDiscountAsync() {
  return Send<GuildDiscountParticipateResponse>("ParticipateGuildDiscountAsync", ENDPOINT_DISCOUNT_PARTICIPATE, EmptyBody(), "할인 참여 오류: ");
}

// Neither an item nor a price is sent, so the caller cannot choose here what is bought or for how
// much.
engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> GuildServerService::PurchaseDiscountAsync() {
  return Send<GuildDiscountPurchaseResponse>("PurchaseGuildDiscountAsync", ENDPOINT_DISCOUNT_PURCHASE, EmptyBody(), "할인 상품 구매 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildQuestStatusResponse>>> GuildServerService::GetQuestStatusAsync() {
  return Send<GuildQuestStatusResponse>("GetGuildQuestStatusAsync", ENDPOINT_QUEST_STATUS, EmptyBody(), "길드 미션 상태 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildQuestClaimMissionResponse>>> GuildServerService::ClaimQuestMissionAsync(int32_t questId) {
  return Send<GuildQuestClaimMissionResponse>("ClaimGuildQuestMissionAsync", ENDPOINT_QUEST_CLAIM_MISSION, [questId]() -> std::optional<Json> {
    Json body = Json::object();
    // The key is "questID" here but "quest_id" in ClaimRaidQuestAsync; the two are not
    // interchangeable.
    body["questID"] = questId;
    return body;
  }, "길드 미션 보상 수령 오류: ");
}

// Claims by index, where ClaimQuestMissionAsync claims by quest id. The index is sent as given,
// with no shift between counting from 0 and counting from 1.
engine::Task<std::optional<ServerResponse<GuildQuestClaimProgressResponse>>> GuildServerService::ClaimQuestProgressAsync(int32_t index) {
  return Send<GuildQuestClaimProgressResponse>("ClaimGuildQuestProgressAsync", ENDPOINT_QUEST_CLAIM_PROGRESS, [index]() -> std::optional<Json> {
    Json body = Json::object();
    body["index"] = index;
    return body;
  }, "길드 진척도 보상 수령 오류: ");
}

// Adds to progress, so repeating the call after an unclear failure may count the same step twice.
engine::Task<std::optional<ServerResponse<GuildQuestIncrementResponse>>> GuildServerService::IncrementQuestProgressAsync(int32_t questCondition, int32_t amount) {
  return Send<GuildQuestIncrementResponse>("IncrementGuildQuestProgressAsync", ENDPOINT_QUEST_INCREMENT_PROGRESS, [questCondition, amount]() -> std::optional<Json> {
    Json body = Json::object();
    body["questCondition"] = questCondition;
    body["amount"] = amount;
    return body;
  }, "길드 진행도 증가 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildShopCatalogResponse>>> GuildServerService::GetShopCatalogAsync() {
  return Send<GuildShopCatalogResponse>("GetGuildShopCatalogAsync", ENDPOINT_GET_SHOP_CATALOG, EmptyBody(), "길드 상점 카탈로그 오류: ");
}

// Sends only the item and the quantity, leaving out the price shown to the player. The cost comes
// back in the costType and costAmount fields of the reply.
engine::Task<std::optional<ServerResponse<GuildShopBuyResponse>>> GuildServerService::BuyShopItemAsync(int32_t itemID, int32_t quantity) {
  return Send<GuildShopBuyResponse>("BuyGuildShopItemAsync", ENDPOINT_BUY_SHOP_ITEM, [itemID, quantity]() -> std::optional<Json> {
    Json body = Json::object();
    body["itemID"] = itemID;
    body["quantity"] = quantity;
    return body;
  }, "길드 상점 구매 오류: ");
}

// The trailing true sends this and the other raid operations through TryGuardRaid, which logs its
// own message before it refuses an uninitialised service.
engine::Task<std::optional<ServerResponse<GuildRaidEnterResponse>>> GuildServerService::EnterRaidAsync() {
  return Send<GuildRaidEnterResponse>("EnterGuildRaidAsync", ENDPOINT_RAID_ENTER, EmptyBody(), "길드 레이드 진입 오류: ", true);
}

// The request record is copied into the builder, so later changes to the caller's record do not
// affect the body.
engine::Task<std::optional<ServerResponse<GuildRaidClearResponse>>> GuildServerService::ClearRaidAsync(GuildRaidClearRequest request) {
  return Send<GuildRaidClearResponse>("ClearGuildRaidAsync", ENDPOINT_RAID_CLEAR, [request]() -> std::optional<Json> {
    Json body = Json::object();
    // The converted record becomes the whole body instead of sitting under a key of its own. The
    // keys are therefore decided by the record's JSON conversion and not in this function.
    body = engine::json::ToJson(request);
    return body;
  }, "길드 레이드 전투 종료 오류: ", true);
}

engine::Task<std::optional<ServerResponse<GuildRaidStrengthenDoc>>> GuildServerService::StrengthenRaidBuffAsync() {
  return Send<GuildRaidStrengthenDoc>("StrengthenGuildRaidBuffAsync", ENDPOINT_RAID_BUFF_STRENGTHEN, EmptyBody(), "길드 레이드 강화 오류: ", true);
}

engine::Task<std::optional<ServerResponse<GuildRaidRankingResponse>>> GuildServerService::GetRaidRankingAsync() {
  return Send<GuildRaidRankingResponse>("GetGuildRaidRankingAsync", ENDPOINT_RAID_RANKING, EmptyBody(), "길드 레이드 랭킹 오류: ", true);
}

engine::Task<std::optional<ServerResponse<GuildRaidQuestStatusResponse>>> GuildServerService::GetRaidQuestStatusAsync() {
  return Send<GuildRaidQuestStatusResponse>("GetGuildRaidQuestStatusAsync", ENDPOINT_RAID_QUEST_STATUS, EmptyBody(), "길드 레이드 퀘스트 상태 오류: ", true);
}

engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimResponse>>> GuildServerService::ClaimRaidQuestAsync(std::optional<std::string> track, int32_t questId) {
  return Send<GuildRaidQuestClaimResponse>("ClaimGuildRaidQuestAsync", ENDPOINT_RAID_QUEST_CLAIM, [track, questId]() -> std::optional<Json> {
    Json body = Json::object();
    // The key is written in either case, with null for an empty track, so the server can tell the
    // field was sent without a value. An empty string in the optional stays an empty string.
    body["track"] = track ? Json(track.value()) : Json(nullptr);
    body["quest_id"] = questId;
    return body;
  }, "길드 레이드 퀘스트 보상 수령 오류: ", true);
}

// The batch form of ClaimRaidQuestAsync. One track applies to all ids in the list, so claims on
// different tracks need separate calls.
engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimMultiResponse>>> GuildServerService::ClaimRaidQuestsAsync(std::optional<std::string> track, std::vector<int32_t> questIds) {
  return Send<GuildRaidQuestClaimMultiResponse>("ClaimGuildRaidQuestsAsync", ENDPOINT_RAID_QUEST_CLAIM_MULTI, [track, questIds]() -> std::optional<Json> {
    Json body = Json::object();
    body["track"] = track ? Json(track.value()) : Json(nullptr);
    // Creating the array first keeps "quest_ids" in the body as [] even when there are no ids.
    body["quest_ids"] = Json::array(); for (const auto& v : questIds) body["quest_ids"].push_back(v);
    return body;
  }, "길드 레이드 퀘스트 일괄 수령 오류: ", true);
}

engine::Task<std::optional<ServerResponse<GuildRentalListCandidatesResponse>>> GuildServerService::ListRentalCandidatesAsync(std::vector<std::string> excludeGamerIds) {
  return Send<GuildRentalListCandidatesResponse>("ListGuildRentalCandidatesAsync", ENDPOINT_RENTAL_LIST_CANDIDATES, [excludeGamerIds]() -> std::optional<Json> {
    Json body = Json::object();
    // Here an empty list drops the key, unlike the gift and raid claims, which send []. Excluding
    // "a" and "b" gives ["a","b"] in the same order.
    if (!excludeGamerIds.empty()) { body["exclude_gamer_ids"] = Json::array(); for (const auto& v : excludeGamerIds) body["exclude_gamer_ids"].push_back(v); }
    return body;
  }, "대여 후보 목록 오류: ");
}

// Names only the lender; the borrower is not part of the body.
engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> GuildServerService::ConfirmRentalAsync(std::string lenderGamerId) {
  return Send<GuildRentalConfirmResponse>("ConfirmGuildRentalAsync", ENDPOINT_RENTAL_CONFIRM, [lenderGamerId]() -> std::optional<Json> {
    Json body = Json::object();
    body["lender_gamer_id"] = lenderGamerId;
    return body;
  }, "대여 확정 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>>> GuildServerService::SetMyMinionInfoAsync(bool hasMinion, int64_t minionCombatPower, std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions) {
  return Send<GuildRentalSetMinionInfoResponse>("SetMyGuildMinionInfoAsync", ENDPOINT_RENTAL_SET_MY_MINION_INFO, [hasMinion, minionCombatPower, minions]() -> std::optional<Json> {
    Json body = Json::object();
    body["has_minion"] = hasMinion;
    // The power stays 64-bit into the JSON, so values above 2147483647 are not cut off.
    body["minion_combat_power"] = minionCombatPower;
    // Null entries are dropped, so the array may be shorter than the vector and a position in it
    // need not match the caller's slot. With three entries of which the second is null, two
    // objects are sent.
    body["minions_info"] = MinionsInfo(minions);
    return body;
  }, "내 미니언 정보 동기화 오류: ");
}
}  // namespace game
