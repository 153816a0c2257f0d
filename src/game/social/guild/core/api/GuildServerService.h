/*
 * Turns typed guild calls into JSON posts through one shared coroutine. An operation packs its
 * arguments into a body builder and passes it to Send with a facade name, a path and an error
 * prefix. Send first checks that the service is initialised, then finds the request options in
 * GUILD_FACADES by facade name and awaits the base class's SendAsync. The reply record is chosen
 * by the template argument alone, so nothing ties a path to its record except the pairing written
 * at the call. Initialisation has to come before the first call, because until then Send returns
 * without reaching SendAsync.
 */
#pragma once
// The client of the game server's guild API: one operation per path under "/guild/". Each builds
// its body from its arguments in the order the API lists the keys (enumerations as their member
// names, optional keys only when set), posts it with the options of its facade row and answers
// the reply as it came: the server's envelope, an error envelope or none. Nothing is thrown: an
// uninitialised service answers "Service not initialized" (logged) and an exception becomes the
// error log "<operation text><message>" and an error reply carrying the message. No argument is
// checked here; the server decides. "/guild/chat/getChatList" travels without the body cipher
// (engine/net/ServerPaths.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/GuildEnums.h"
#include "game/social/guild/core/api/GuildFacadeTable.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

// The class adds no data members to its base, so overlapping calls share only what
// BaseServerService holds, such as _isInitialized. The data of one call lives in its builder and
// in the coroutine frame of Send. That coroutine uses this object and may do so after the
// operation has returned, so the service has to outlive the tasks it hands out.
class GuildServerService : public BaseServerService {
 public:
  // The paths are plain constant strings. Passing one to Send creates a std::string that belongs
  // to the coroutine and is then moved into SendAsync.
  static constexpr const char* ENDPOINT_CREATE_GUILD = "/guild/createGuild";
  static constexpr const char* ENDPOINT_JOIN_GUILD = "/guild/joinGuild";
  static constexpr const char* ENDPOINT_QUICK_JOIN = "/guild/quickJoin";
  static constexpr const char* ENDPOINT_CANCEL_JOIN_REQUEST = "/guild/cancelJoinRequest";
  static constexpr const char* ENDPOINT_LIST_MY_JOIN_REQUESTS = "/guild/listMyJoinRequests";
  static constexpr const char* ENDPOINT_LEAVE_GUILD = "/guild/leaveGuild";
  static constexpr const char* ENDPOINT_GET_MY_GUILD = "/guild/getMyGuild";
  static constexpr const char* ENDPOINT_GET_HISTORY = "/guild/getHistory";
  static constexpr const char* ENDPOINT_LIST_SERVER_GUILDS = "/guild/listServerGuilds";
  static constexpr const char* ENDPOINT_SEARCH_GUILD = "/guild/searchGuild";
  static constexpr const char* ENDPOINT_GET_GUILD_BY_UID = "/guild/getGuildByUid";
  static constexpr const char* ENDPOINT_GET_GROUP_RANKING = "/guild/getGroupRanking";
  static constexpr const char* ENDPOINT_GET_MY_COMBAT_POWER = "/guild/getMyCombatPower";
  static constexpr const char* ENDPOINT_SET_MY_COMBAT_POWER = "/guild/setMyCombatPower";
  static constexpr const char* ENDPOINT_GET_MAIN_RED_DOT = "/guild/getMainRedDot";
  static constexpr const char* ENDPOINT_UPDATE_NOTICE = "/guild/management/updateNotice";
  static constexpr const char* ENDPOINT_UPDATE_INTRO = "/guild/management/updateIntro";
  static constexpr const char* ENDPOINT_UPDATE_GUILD_ICON = "/guild/management/updateGuildIcon";
  static constexpr const char* ENDPOINT_UPDATE_GUILD_NAME = "/guild/management/updateGuildName";
  static constexpr const char* ENDPOINT_UPDATE_JOIN_TYPE = "/guild/management/updateJoinType";
  static constexpr const char* ENDPOINT_KICK_MEMBER = "/guild/management/kickMember";
  static constexpr const char* ENDPOINT_SET_MEMBER_RANK = "/guild/management/setMemberRank";
  static constexpr const char* ENDPOINT_TRANSFER_LEADER = "/guild/management/transferLeader";
  static constexpr const char* ENDPOINT_LIST_JOIN_REQUESTS = "/guild/management/listJoinRequests";
  static constexpr const char* ENDPOINT_ACCEPT_JOIN_REQUEST = "/guild/management/acceptJoinRequest";
  static constexpr const char* ENDPOINT_REJECT_JOIN_REQUEST = "/guild/management/rejectJoinRequest";
  static constexpr const char* ENDPOINT_SEND_CHAT = "/guild/chat/sendChat";
  static constexpr const char* ENDPOINT_GET_CHAT_LIST = "/guild/chat/getChatList";
  static constexpr const char* ENDPOINT_SEND_DM = "/guild/chat/sendDm";
  static constexpr const char* ENDPOINT_GET_DM_LIST = "/guild/chat/getDmList";
  static constexpr const char* ENDPOINT_SEND_GIFT = "/guild/chat/sendGift";
  static constexpr const char* ENDPOINT_CLAIM_GIFT = "/guild/chat/claimGift";
  static constexpr const char* ENDPOINT_CLAIM_GIFT_MULTI = "/guild/chat/claimGiftMulti";
  static constexpr const char* ENDPOINT_GET_GIFT_INFO = "/guild/chat/getGiftInfo";
  static constexpr const char* ENDPOINT_DONATE = "/guild/donation/donate";
  static constexpr const char* ENDPOINT_GET_DAILY_DONATION = "/guild/donation/getDailyDonation";
  static constexpr const char* ENDPOINT_GET_TODAY_BUFF = "/guild/buff/getTodayBuff";
  static constexpr const char* ENDPOINT_REROLL_BUFF = "/guild/buff/rerollBuff";
  static constexpr const char* ENDPOINT_DISCOUNT_TODAY = "/guild/discount/today";
  static constexpr const char* ENDPOINT_DISCOUNT_PARTICIPATE = "/guild/discount/participate";
  static constexpr const char* ENDPOINT_DISCOUNT_PURCHASE = "/guild/discount/purchase";
  static constexpr const char* ENDPOINT_QUEST_STATUS = "/guild/quest/status";
  static constexpr const char* ENDPOINT_QUEST_CLAIM_MISSION = "/guild/quest/claimMission";
  static constexpr const char* ENDPOINT_QUEST_CLAIM_PROGRESS = "/guild/quest/claimProgress";
  static constexpr const char* ENDPOINT_QUEST_INCREMENT_PROGRESS = "/guild/quest/incrementProgress";
  static constexpr const char* ENDPOINT_GET_SHOP_CATALOG = "/guild/shop/getCatalog";
  static constexpr const char* ENDPOINT_BUY_SHOP_ITEM = "/guild/shop/buyShopItem";
  static constexpr const char* ENDPOINT_RAID_ENTER = "/guild/raid/enter";
  static constexpr const char* ENDPOINT_RAID_CLEAR = "/guild/raid/clear";
  static constexpr const char* ENDPOINT_RAID_BUFF_STRENGTHEN = "/guild/raid/buff/strengthen";
  static constexpr const char* ENDPOINT_RAID_RANKING = "/guild/raid/ranking";
  static constexpr const char* ENDPOINT_RAID_QUEST_STATUS = "/guild/raid/quest/status";
  static constexpr const char* ENDPOINT_RAID_QUEST_CLAIM = "/guild/raid/quest/claim";
  // Although the path ends in "claim-all", ClaimRaidQuestsAsync sends an explicit list of quest
  // ids with it, so the caller still names the quests to claim.
  static constexpr const char* ENDPOINT_RAID_QUEST_CLAIM_MULTI = "/guild/raid/quest/claim-all";
  static constexpr const char* ENDPOINT_RENTAL_LIST_CANDIDATES = "/guild/rental/listCandidates";
  static constexpr const char* ENDPOINT_RENTAL_CONFIRM = "/guild/rental/confirm";
  static constexpr const char* ENDPOINT_RENTAL_SET_MY_MINION_INFO = "/guild/rental/setMyMinionInfo";
  // Arguments are taken by value here and in the operations below, so a caller may pass
  // temporaries, or change its own strings and vectors, once the call has been made. Default
  // arguments stand only on these declarations and are not repeated on the definitions.
  engine::Task<std::optional<ServerResponse<GuildCreateResponse>>> CreateGuildAsync(std::string name, std::string notice, int32_t iconIdx, EGuildJoinType joinType, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower);
  engine::Task<std::optional<ServerResponse<GuildJoinResponse>>> JoinGuildAsync(int32_t guildIdx, std::string message, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower);
  engine::Task<std::optional<ServerResponse<GuildQuickJoinResponse>>> QuickJoinAsync(std::vector<int32_t> candidateGuildIdxes, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower);
  engine::Task<std::optional<ServerResponse<GuildCancelJoinRequestResponse>>> CancelJoinRequestAsync(int32_t guildIdx);
  engine::Task<std::optional<ServerResponse<GuildMyJoinRequestListResponse>>> ListMyJoinRequestsAsync();
  engine::Task<std::optional<ServerResponse<GuildLeaveResponse>>> LeaveGuildAsync();
  engine::Task<std::optional<ServerResponse<GuildGetMyResponse>>> GetMyGuildAsync();
  engine::Task<std::optional<ServerResponse<GuildHistoryResponse>>> GetHistoryAsync(std::optional<int32_t> limit = std::nullopt);
  engine::Task<std::optional<ServerResponse<GuildListServerResponse>>> ListServerGuildsAsync();
  engine::Task<std::optional<ServerResponse<GuildSearchResponse>>> SearchGuildAsync(std::string keyword);
  engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> GetGuildByUidAsync(int32_t guildIdx);
  engine::Task<std::optional<ServerResponse<GuildGroupRankingResponse>>> GetGroupRankingAsync();
  engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> GetMyCombatPowerAsync();
  // Replies with the same record as GetMyCombatPowerAsync, so one handler can take the result of
  // either call.
  engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> SetMyCombatPowerAsync(int64_t combatPower);
  engine::Task<std::optional<ServerResponse<GuildMainRedDotResponse>>> GetMainRedDotAsync();
  engine::Task<std::optional<ServerResponse<GuildUpdateNoticeResponse>>> UpdateNoticeAsync(std::string notice);
  engine::Task<std::optional<ServerResponse<GuildUpdateIntroResponse>>> UpdateIntroAsync(std::string intro);
  engine::Task<std::optional<ServerResponse<GuildUpdateIconResponse>>> UpdateGuildIconAsync(int32_t iconIdx);
  engine::Task<std::optional<ServerResponse<GuildUpdateNameResponse>>> UpdateGuildNameAsync(std::string newName);
  engine::Task<std::optional<ServerResponse<GuildUpdateJoinTypeResponse>>> UpdateJoinTypeAsync(EGuildJoinType joinType);
  engine::Task<std::optional<ServerResponse<GuildKickMemberResponse>>> KickMemberAsync(std::string targetGamerId);
  engine::Task<std::optional<ServerResponse<GuildSetMemberRankResponse>>> SetMemberRankAsync(std::string targetGamerId, EGuildMemberRank newRank);
  engine::Task<std::optional<ServerResponse<GuildTransferLeaderResponse>>> TransferLeaderAsync(std::string targetGamerId);
  engine::Task<std::optional<ServerResponse<GuildJoinRequestListResponse>>> ListJoinRequestsAsync(std::optional<int32_t> limit = std::nullopt);
  engine::Task<std::optional<ServerResponse<GuildAcceptJoinRequestResponse>>> AcceptJoinRequestAsync(std::string targetGamerId);
  engine::Task<std::optional<ServerResponse<GuildRejectJoinRequestResponse>>> RejectJoinRequestAsync(std::string targetGamerId);
  engine::Task<std::optional<ServerResponse<GuildSendChatResponse>>> SendChatAsync(std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType);
  // The two optional arguments signal "not given" differently: limit by an empty optional,
  // beforeCreatedAt by an empty string. A limit of 0 counts as given, so GetChatListAsync(0) sends
  // "limit": 0 while GetChatListAsync() sends an empty object.
  engine::Task<std::optional<ServerResponse<GuildChatListResponse>>> GetChatListAsync(std::optional<int32_t> limit = std::nullopt, std::string beforeCreatedAt = {});
  engine::Task<std::optional<ServerResponse<GuildSendDmResponse>>> SendDmAsync(std::string targetGamerId, std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType);
  engine::Task<std::optional<ServerResponse<GuildDmListResponse>>> GetDmListAsync(std::optional<int32_t> limit = std::nullopt);
  engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> SendGiftAsync(int32_t grade);
  engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> ClaimGiftAsync(int32_t giftIdx);
  // Takes several gift ids in one request, where ClaimGiftAsync takes one. The ids go out in the
  // given order with duplicates kept, and an empty vector still produces a request.
  engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> ClaimGiftMultiAsync(std::vector<int32_t> giftIdxs);
  engine::Task<std::optional<ServerResponse<GuildGiftInfoResponse>>> GetGiftInfoAsync(int32_t giftIdx);
  // The donation type travels as text through EnumWireName, so renaming an enumerator of
  // EGuildDonateType changes what the server receives.
  engine::Task<std::optional<ServerResponse<GuildDonateResponse>>> DonateAsync(EGuildDonateType donateType);
  engine::Task<std::optional<ServerResponse<GuildDailyDonationResponse>>> GetDailyDonationAsync();
  engine::Task<std::optional<ServerResponse<GuildTodayBuffResponse>>> GetTodayBuffAsync();
  engine::Task<std::optional<ServerResponse<GuildRerollBuffResponse>>> RerollBuffAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountTodayResponse>>> GetDiscountTodayAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> ParticipateDiscountAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> PurchaseDiscountAsync();
  engine::Task<std::optional<ServerResponse<GuildQuestStatusResponse>>> GetQuestStatusAsync();
  engine::Task<std::optional<ServerResponse<GuildQuestClaimMissionResponse>>> ClaimQuestMissionAsync(int32_t questId);
  engine::Task<std::optional<ServerResponse<GuildQuestClaimProgressResponse>>> ClaimQuestProgressAsync(int32_t index);
  // With the default, IncrementQuestProgressAsync(4) sends questCondition 4 and amount 1. The
  // amount is a step to add, not a new total, and a zero or negative one is sent as given.
  engine::Task<std::optional<ServerResponse<GuildQuestIncrementResponse>>> IncrementQuestProgressAsync(int32_t questCondition, int32_t amount = 1);
  engine::Task<std::optional<ServerResponse<GuildShopCatalogResponse>>> GetShopCatalogAsync();
  // The quantity is always written to the body, so a call that leaves it out sends an explicit 1.
  engine::Task<std::optional<ServerResponse<GuildShopBuyResponse>>> BuyShopItemAsync(int32_t itemID, int32_t quantity = 1);
  engine::Task<std::optional<ServerResponse<GuildRaidEnterResponse>>> EnterRaidAsync();
  engine::Task<std::optional<ServerResponse<GuildRaidClearResponse>>> ClearRaidAsync(GuildRaidClearRequest request);
  engine::Task<std::optional<ServerResponse<GuildRaidStrengthenDoc>>> StrengthenRaidBuffAsync();
  engine::Task<std::optional<ServerResponse<GuildRaidRankingResponse>>> GetRaidRankingAsync();
  engine::Task<std::optional<ServerResponse<GuildRaidQuestStatusResponse>>> GetRaidQuestStatusAsync();
  // An empty track is sent as a JSON null under its key. This differs from the limit arguments
  // above, whose key is left out when they are empty.
  engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimResponse>>> ClaimRaidQuestAsync(std::optional<std::string> track, int32_t questId);
  engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimMultiResponse>>> ClaimRaidQuestsAsync(std::optional<std::string> track, std::vector<int32_t> questIds);
  // An empty list, which is also the default, leaves the exclusion key out of the body instead of
  // sending an empty array.
  engine::Task<std::optional<ServerResponse<GuildRentalListCandidatesResponse>>> ListRentalCandidatesAsync(std::vector<std::string> excludeGamerIds = {});
  engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ConfirmRentalAsync(std::string lenderGamerId);
  // The flag, the power and the loadout are sent side by side and are not compared with each
  // other. A caller passing hasMinion as false with a filled vector sends both, so keeping them
  // consistent is up to the caller.
  engine::Task<std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>>> SetMyMinionInfoAsync(bool hasMinion, int64_t minionCombatPower, std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions);
  // The enumerator's name, or its number as text for a value outside the named ones.
  template <class E>
  static std::string EnumWireName(E value) {
    // The lookup yields no name when the value matches no enumerator, for example after a cast
    // from a raw number.
    std::optional<std::string_view> name = engine::EnumName(value);
    // Both outcomes are text, so the JSON type of the key stays a string: an unnamed value 7 goes
    // out as "7", not as the number 7.
    return name ? std::string(*name) : std::to_string(static_cast<int64_t>(value));
  }
  // The loadout as "minions_info" sends it: one object per entry, null entries skipped.
  static engine::json::Json MinionsInfo(const std::vector<std::optional<GuildRentalMinionLoadoutEntry>>& minions);

 private:
  using Json = engine::json::Json;
  using BodyBuilder = std::function<std::optional<Json>()>;

  // The guard of the raid operations: true when initialised (blocked empty); else logged, with
  // the "Service not initialized" reply in `blocked`.
  template <class T>
  bool TryGuardRaid(std::optional<ServerResponse<T>>& blocked) const {
    // Cleared first so that a reply left in the variable by an earlier use cannot be taken for a
    // refusal when the guard passes.
    blocked.reset();
    if (_isInitialized) return true;
    LogError("서비스가 초기화되지 않았습니다.");
    // The reply is filled in before false is returned, which lets the caller hand `blocked`
    // straight back without building an error of its own.
    blocked = ServerResponse<T>::MakeError("Service not initialized");
    return false;
  }

  // Builder for operations without arguments. It yields an empty JSON object rather than an empty
  // optional, so there is still a body to post. It captures nothing and can be run any number of
  // times.
  static BodyBuilder EmptyBody() {
    return [] { return std::optional<Json>(Json::object()); };
  }

  // The common path of the operations. T is the payload record inside the server envelope. The
  // facade is only a view, so its text must stay alive while the coroutine can still read it;
  // string literals meet this. The path, the builder and the error text are owned by the
  // coroutine. Set raid to true to use the raid guard in place of the base class's check.
  template <class T>
  engine::Task<std::optional<ServerResponse<T>>> Send(std::string_view facade, std::string endpoint,
                                                      BodyBuilder build, std::string errorText, bool raid = false);
};

// Defined in the header because source files that include it instantiate it with their own reply
// records.
template <class T>
engine::Task<std::optional<ServerResponse<T>>> GuildServerService::Send(std::string_view facade,
                                                                        std::string endpoint, BodyBuilder build,
                                                                        std::string errorText, bool raid) {
  using R = ServerResponse<T>;
  // Exactly one of the two guards runs. Either one ends the coroutine early with its reply, so an
  // uninitialised service gets as far as neither the options lookup nor SendAsync.
  if (raid) {
    std::optional<R> blocked;
    // When the guard returns false, `blocked` already holds the error reply, so the awaiting
    // caller receives a filled optional and not an empty one.
    if (!TryGuardRaid<T>(blocked)) co_return blocked;
  } else if (auto refused = RefuseIfUninitialized<R>()) {
    co_return refused;
  }
  // Default options stay in force when no row matches. A misspelt facade name therefore raises no
  // error; the request just goes out without the settings of its row.
  RequestOptions options;
  // A linear scan on every call. It does not stop at a match, so if two rows carried the same
  // operation name the later one would decide.
  for (const ServerFacadeRow& row : GUILD_FACADES) {
    // Since facade is a string_view, the comparison is by text and case-sensitive. The names in
    // the table are not the C++ method names: SendChatAsync, for instance, looks up
    // "SendGuildChatAsync".
    if (row.operation == facade) options = RequestOptions::Of(row);
  }
  // The path, builder and error text are moved because Send has no further use for them; do not
  // read them below this line. The options are complete by now, as they are passed along with the
  // call.
  engine::Task<std::optional<R>> call = SendAsync<R>(std::move(endpoint), std::move(build), std::move(errorText), options);
  // The reply is passed on unchanged, including an empty optional, so callers have to test for a
  // reply before reading the envelope.
  co_return co_await call;
}

}  // namespace game
