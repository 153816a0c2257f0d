/*
 * Turns guild actions into server requests. Apart from MinionsInfo, each method here packs its
 * arguments into a JSON body builder and gives it to Send with an operation name, an endpoint
 * constant and a Korean error label; the template argument fixes the type of the reply. The
 * operation name is the first column of GUILD_FACADES and often differs from the method's own
 * name. The methods keep no state between calls and return the Task from Send directly, without
 * awaiting it or looking at the reply, so success and failure are left to the caller.
 */
#include "game/social/guild/core/api/GuildServerService.h"

namespace game {

using engine::json::Json;

// Builds the JSON array for a minion loadout and leaves out empty slots, so the remaining entries
// move up: {A, none, B} becomes [A, B]. An entry's place in the array is therefore not its slot
// number.
Json GuildServerService::MinionsInfo(const std::vector<std::optional<GuildRentalMinionLoadoutEntry>>& minions) {
  // Starting from an array makes a loadout with no minions come out as an array without elements.
  Json list = Json::array();
  for (const auto& minion : minions) {
    if (minion) list.push_back(engine::json::ToJson(*minion));
  }
  return list;
}

// The builder captures copies because this function is no coroutine: its parameters are gone once
// it returns the Task, and captured references would dangle if the builder ran later. The other
// builders here follow the same rule.
engine::Task<std::optional<ServerResponse<GuildCreateResponse>>> GuildServerService::CreateGuildAsync(std::string name, std::string notice, int32_t iconIdx, EGuildJoinType joinType, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  return Send<GuildCreateResponse>("CreateGuildAsync", ENDPOINT_CREATE_GUILD, [name, notice, iconIdx, joinType, level, profileBorder, profileIcon, combatPower]() -> std::optional<Json> {
    Json body = Json::object();
    body["guild_name"] = name;
    body["guild_notice"] = notice;
    body["guild_icon"] = iconIdx;
    // The join type goes through EnumWireName instead of being written as a bare enum value;
    // UpdateJoinTypeAsync sends it in the same form.
    body["join_type"] = EnumWireName(joinType);
    body["level"] = level;
    body["profile_border"] = profileBorder;
    body["profile_icon"] = profileIcon;
    body["combat_power"] = combatPower;
    return body;
  }, "길드 창설 오류: ");
}

// The message key is present even when the text is empty, unlike the optional keys in
// QuickJoinAsync and GetHistoryAsync.
engine::Task<std::optional<ServerResponse<GuildJoinResponse>>> GuildServerService::JoinGuildAsync(int32_t guildIdx, std::string message, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  return Send<GuildJoinResponse>("JoinGuildAsync", ENDPOINT_JOIN_GUILD, [guildIdx, message, level, profileBorder, profileIcon, combatPower]() -> std::optional<Json> {
    Json body = Json::object();
    body["guild_idx"] = guildIdx;
    body["message"] = message;
    body["level"] = level;
    body["profile_border"] = profileBorder;
    body["profile_icon"] = profileIcon;
    body["combat_power"] = combatPower;
    return body;
  }, "길드 가입 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildQuickJoinResponse>>> GuildServerService::QuickJoinAsync(std::vector<int32_t> candidateGuildIdxes, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) {
  return Send<GuildQuickJoinResponse>("QuickJoinGuildAsync", ENDPOINT_QUICK_JOIN, [candidateGuildIdxes, level, profileBorder, profileIcon, combatPower]() -> std::optional<Json> {
    Json body = Json::object();
    body["level"] = level;
    body["profile_border"] = profileBorder;
    body["profile_icon"] = profileIcon;
    body["combat_power"] = combatPower;
    // The key is added only when there are candidates, so an empty vector sends no list at all.
    // {4, 9} is sent as [4, 9], with order and duplicates kept.
    if (!candidateGuildIdxes.empty()) { body["candidate_guild_idxes"] = Json::array(); for (const auto& v : candidateGuildIdxes) body["candidate_guild_idxes"].push_back(v); }
    return body;
  }, "빠른 가입 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildCancelJoinRequestResponse>>> GuildServerService::CancelJoinRequestAsync(int32_t guildIdx) {
  return Send<GuildCancelJoinRequestResponse>("CancelJoinRequestAsync", ENDPOINT_CANCEL_JOIN_REQUEST, [guildIdx]() -> std::optional<Json> {
    Json body = Json::object();
    body["guild_idx"] = guildIdx;
    return body;
  }, "가입 신청 취소 오류: ");
}

// With no arguments to send, EmptyBody() stands where the other methods pass a lambda.
engine::Task<std::optional<ServerResponse<GuildMyJoinRequestListResponse>>> GuildServerService::ListMyJoinRequestsAsync() {
  return Send<GuildMyJoinRequestListResponse>("ListMyJoinRequestsAsync", ENDPOINT_LIST_MY_JOIN_REQUESTS, EmptyBody(), "내 가입 신청 목록 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildLeaveResponse>>> GuildServerService::LeaveGuildAsync() {
  return Send<GuildLeaveResponse>("LeaveGuildAsync", ENDPOINT_LEAVE_GUILD, EmptyBody(), "길드 탈퇴 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildGetMyResponse>>> GuildServerService::GetMyGuildAsync() {
  return Send<GuildGetMyResponse>("GetMyGuildAsync", ENDPOINT_GET_MY_GUILD, EmptyBody(), "내 길드 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildHistoryResponse>>> GuildServerService::GetHistoryAsync(std::optional<int32_t> limit) {
  return Send<GuildHistoryResponse>("GetGuildHistoryAsync", ENDPOINT_GET_HISTORY, [limit]() -> std::optional<Json> {
    Json body = Json::object();
    // The test is for presence, not for value: a limit of 0 is still sent, and only nullopt leaves
    // the key out.
    if (limit) body["limit"] = *limit;
    return body;
  }, "길드 히스토리 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildListServerResponse>>> GuildServerService::ListServerGuildsAsync() {
  return Send<GuildListServerResponse>("ListServerGuildsAsync", ENDPOINT_LIST_SERVER_GUILDS, EmptyBody(), "서버 길드 리스트 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildSearchResponse>>> GuildServerService::SearchGuildAsync(std::string keyword) {
  return Send<GuildSearchResponse>("SearchGuildAsync", ENDPOINT_SEARCH_GUILD, [keyword]() -> std::optional<Json> {
    Json body = Json::object();
    body["keyword"] = keyword;
    return body;
  }, "길드 검색 오류: ");
}

// Despite the Uid in the name, the guild is looked up by the same guild_idx that joining and
// cancelling a request use.
engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> GuildServerService::GetGuildByUidAsync(int32_t guildIdx) {
  return Send<GuildGetByUidResponse>("GetGuildByUidAsync", ENDPOINT_GET_GUILD_BY_UID, [guildIdx]() -> std::optional<Json> {
    Json body = Json::object();
    body["guild_idx"] = guildIdx;
    return body;
  }, "UID로 길드 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildGroupRankingResponse>>> GuildServerService::GetGroupRankingAsync() {
  return Send<GuildGroupRankingResponse>("GetGuildGroupRankingAsync", ENDPOINT_GET_GROUP_RANKING, EmptyBody(), "길드 랭킹 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> GuildServerService::GetMyCombatPowerAsync() {
  return Send<GuildCombatPowerResponse>("GetMyGuildCombatPowerAsync", ENDPOINT_GET_MY_COMBAT_POWER, EmptyBody(), "내 전투력 조회 오류: ");
}

// Shares its reply type with GetMyCombatPowerAsync, so callers can read both replies the same way.
// The power stays 64 bits wide from the parameter to the body.
engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> GuildServerService::SetMyCombatPowerAsync(int64_t combatPower) {
  return Send<GuildCombatPowerResponse>("SetMyGuildCombatPowerAsync", ENDPOINT_SET_MY_COMBAT_POWER, [combatPower]() -> std::optional<Json> {
    Json body = Json::object();
    body["combat_power"] = combatPower;
    return body;
  }, "내 전투력 등록 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildMainRedDotResponse>>> GuildServerService::GetMainRedDotAsync() {
  return Send<GuildMainRedDotResponse>("GetGuildMainRedDotAsync", ENDPOINT_GET_MAIN_RED_DOT, EmptyBody(), "길드 메인 레드닷 조회 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildUpdateNoticeResponse>>> GuildServerService::UpdateNoticeAsync(std::string notice) {
  return Send<GuildUpdateNoticeResponse>("UpdateGuildNoticeAsync", ENDPOINT_UPDATE_NOTICE, [notice]() -> std::optional<Json> {
    Json body = Json::object();
    // The key here is "notice", while CreateGuildAsync sends the same text as "guild_notice".
    body["notice"] = notice;
    return body;
  }, "길드 공지 변경 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildUpdateIntroResponse>>> GuildServerService::UpdateIntroAsync(std::string intro) {
  return Send<GuildUpdateIntroResponse>("UpdateGuildIntroAsync", ENDPOINT_UPDATE_INTRO, [intro]() -> std::optional<Json> {
    Json body = Json::object();
    body["intro"] = intro;
    return body;
  }, "길드 소개 변경 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildUpdateIconResponse>>> GuildServerService::UpdateGuildIconAsync(int32_t iconIdx) {
  return Send<GuildUpdateIconResponse>("UpdateGuildIconAsync", ENDPOINT_UPDATE_GUILD_ICON, [iconIdx]() -> std::optional<Json> {
    Json body = Json::object();
    body["guild_icon"] = iconIdx;
    return body;
  }, "길드 아이콘 변경 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildUpdateNameResponse>>> GuildServerService::UpdateGuildNameAsync(std::string newName) {
  return Send<GuildUpdateNameResponse>("UpdateGuildNameAsync", ENDPOINT_UPDATE_GUILD_NAME, [newName]() -> std::optional<Json> {
    Json body = Json::object();
    // Renaming uses "new_name", not the "guild_name" of creation; the icon, by contrast, is
    // "guild_icon" in both requests.
    body["new_name"] = newName;
    return body;
  }, "길드명 변경 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildUpdateJoinTypeResponse>>> GuildServerService::UpdateJoinTypeAsync(EGuildJoinType joinType) {
  return Send<GuildUpdateJoinTypeResponse>("UpdateGuildJoinTypeAsync", ENDPOINT_UPDATE_JOIN_TYPE, [joinType]() -> std::optional<Json> {
    Json body = Json::object();
    body["join_type"] = EnumWireName(joinType);
    return body;
  }, "가입 방식 변경 오류: ");
}

// The member is named by gamer id. Kicking, handing over the lead and answering a join request all
// send this one key, so only the endpoint tells the server which is meant.
engine::Task<std::optional<ServerResponse<GuildKickMemberResponse>>> GuildServerService::KickMemberAsync(std::string targetGamerId) {
  return Send<GuildKickMemberResponse>("KickGuildMemberAsync", ENDPOINT_KICK_MEMBER, [targetGamerId]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    return body;
  }, "길드원 강퇴 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildSetMemberRankResponse>>> GuildServerService::SetMemberRankAsync(std::string targetGamerId, EGuildMemberRank newRank) {
  return Send<GuildSetMemberRankResponse>("SetGuildMemberRankAsync", ENDPOINT_SET_MEMBER_RANK, [targetGamerId, newRank]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    // The rank is sent through EnumWireName, as the join type is.
    body["new_rank"] = EnumWireName(newRank);
    return body;
  }, "길드원 직급 변경 오류: ");
}

// Only the successor is named in the body; the current leader is not part of it.
engine::Task<std::optional<ServerResponse<GuildTransferLeaderResponse>>> GuildServerService::TransferLeaderAsync(std::string targetGamerId) {
  return Send<GuildTransferLeaderResponse>("TransferGuildLeaderAsync", ENDPOINT_TRANSFER_LEADER, [targetGamerId]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    return body;
  }, "길드장 양도 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildJoinRequestListResponse>>> GuildServerService::ListJoinRequestsAsync(std::optional<int32_t> limit) {
  return Send<GuildJoinRequestListResponse>("ListGuildJoinRequestsAsync", ENDPOINT_LIST_JOIN_REQUESTS, [limit]() -> std::optional<Json> {
    Json body = Json::object();
    // Left out when not given, as in GetHistoryAsync.
    if (limit) body["limit"] = *limit;
    return body;
  }, "가입 신청 목록 오류: ");
}

// Its body is identical to that of RejectJoinRequestAsync. A copied method that kept the wrong
// endpoint would still compile, so operation name, endpoint and reply type have to be changed as a
// set.
engine::Task<std::optional<ServerResponse<GuildAcceptJoinRequestResponse>>> GuildServerService::AcceptJoinRequestAsync(std::string targetGamerId) {
  return Send<GuildAcceptJoinRequestResponse>("AcceptGuildJoinRequestAsync", ENDPOINT_ACCEPT_JOIN_REQUEST, [targetGamerId]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    return body;
  }, "가입 신청 수락 오류: ");
}

engine::Task<std::optional<ServerResponse<GuildRejectJoinRequestResponse>>> GuildServerService::RejectJoinRequestAsync(std::string targetGamerId) {
  return Send<GuildRejectJoinRequestResponse>("RejectGuildJoinRequestAsync", ENDPOINT_REJECT_JOIN_REQUEST, [targetGamerId]() -> std::optional<Json> {
    Json body = Json::object();
    body["target_gamer_id"] = targetGamerId;
    return body;
  }, "가입 신청 거절 오류: ");
}

}  // namespace game
