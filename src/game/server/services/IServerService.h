#pragma once
// The server operations that features call; ServerManager implements it and the root object
// binds it: the logged-in account's gamer id and the guild calls the guild manager and the guild
// screens make (the other guild calls are ServerManager's alone).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/GuildEnums.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

class IServerService {
 public:
  virtual ~IServerService() = 0;
  // The gamer id of the logged-in account; empty before the login and after a logout.
  virtual const std::string& CurrentGamerId() const = 0;

  virtual engine::Task<std::optional<ServerResponse<GuildCreateResponse>>> CreateGuildAsync(std::string name, std::string notice, int32_t iconIdx, EGuildJoinType joinType, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildJoinResponse>>> JoinGuildAsync(int32_t guildIdx, std::string message, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildQuickJoinResponse>>> QuickJoinGuildAsync(std::vector<int32_t> candidateGuildIdxes, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildCancelJoinRequestResponse>>> CancelJoinRequestAsync(int32_t guildIdx) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildLeaveResponse>>> LeaveGuildAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildGetMyResponse>>> GetMyGuildAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildListServerResponse>>> ListServerGuildsAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildSearchResponse>>> SearchGuildAsync(std::string keyword) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> GetGuildByUidAsync(int32_t guildIdx) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildGroupRankingResponse>>> GetGuildGroupRankingAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> SetMyGuildCombatPowerAsync(int64_t combatPower) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildMainRedDotResponse>>> GetGuildMainRedDotAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildUpdateNoticeResponse>>> UpdateGuildNoticeAsync(std::string notice) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildUpdateIntroResponse>>> UpdateGuildIntroAsync(std::string intro) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildUpdateIconResponse>>> UpdateGuildIconAsync(int32_t iconIdx) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildUpdateNameResponse>>> UpdateGuildNameAsync(std::string newName) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildUpdateJoinTypeResponse>>> UpdateGuildJoinTypeAsync(EGuildJoinType joinType) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildKickMemberResponse>>> KickGuildMemberAsync(std::string targetGamerId) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildSetMemberRankResponse>>> SetGuildMemberRankAsync(std::string targetGamerId, EGuildMemberRank newRank) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildTransferLeaderResponse>>> TransferGuildLeaderAsync(std::string targetGamerId) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildJoinRequestListResponse>>> ListGuildJoinRequestsAsync(std::optional<int32_t> limit = std::nullopt) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildAcceptJoinRequestResponse>>> AcceptGuildJoinRequestAsync(std::string targetGamerId) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRejectJoinRequestResponse>>> RejectGuildJoinRequestAsync(std::string targetGamerId) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildSendChatResponse>>> SendGuildChatAsync(std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildChatListResponse>>> GetGuildChatListAsync(std::optional<int32_t> limit = std::nullopt, std::string beforeCreatedAt = {}) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildSendDmResponse>>> SendGuildDmAsync(std::string targetGamerId, std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildDmListResponse>>> GetGuildDmListAsync(std::optional<int32_t> limit = std::nullopt) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> SendGuildGiftAsync(int32_t grade) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> ClaimGuildGiftAsync(int32_t giftIdx) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> ClaimGuildGiftMultiAsync(std::vector<int32_t> giftIdxs) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildGiftInfoResponse>>> GetGuildGiftInfoAsync(int32_t giftIdx) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildDonateResponse>>> DonateGuildAsync(EGuildDonateType donateType) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildDailyDonationResponse>>> GetGuildDailyDonationAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildTodayBuffResponse>>> GetGuildTodayBuffAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRerollBuffResponse>>> RerollGuildBuffAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildShopBuyResponse>>> BuyGuildShopItemAsync(int32_t itemID, int32_t quantity = 1) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidEnterResponse>>> EnterGuildRaidAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidClearResponse>>> ClearGuildRaidAsync(GuildRaidClearRequest request) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidStrengthenDoc>>> StrengthenGuildRaidBuffAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidRankingResponse>>> GetGuildRaidRankingAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidQuestStatusResponse>>> GetGuildRaidQuestStatusAsync() = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimResponse>>> ClaimGuildRaidQuestAsync(std::optional<std::string> track, int32_t questId) = 0;
  virtual engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimMultiResponse>>> ClaimGuildRaidQuestsAsync(std::optional<std::string> track, std::vector<int32_t> questIds) = 0;
};

inline IServerService::~IServerService() = default;

}  // namespace game
