#pragma once
// The game-server client (a scene component): the one request pipeline of the process, the
// delayed-loading wrapper of slow calls, and the connection popups.
//
// Request pipeline (RequestApiWithAutoReloginAsync<T>, T a ServerResponse<X>):
//  - one class-wide queue: a request waits (one frame at least, then until the queue is empty;
//    waiting requests go in the order they began to wait), takes the next sequence number,
//    and holds its queue entry until it ends; skipQueueWait requests do not wait but still hold
//    an entry;
//  - headers, in order: content-type, Platform, AppVersion, ModelNo, ModelOS, Authorization
//    (authenticated paths with a stored token); the body is enciphered except on the plain
//    paths (engine/net/ServerPaths.h); replies to plain paths may come back either way;
//  - up to maxRetriesCount tries with real-time waits of 1, 2, 3, 4, 0, 1, ... s between them,
//    then the network timeout popup (retry starts the tries afresh); silent requests never wait
//    for the network, show nothing and start no relogin;
//  - codes 101/601 and 9997 start the ban and session-expired popups and count as failed tries;
//    401/403 on an authenticated path deletes the stored token and ends the request's tries at
//    once; the request is then sent once more after one automatic relogin.
// The caller gets the reply envelope (hasError set for server refusals) or none; transport and
// server failures never throw. Everything runs on the main thread; HTTP is polled from the frame
// loop (engine::net::HttpClient) over HTTP/1.1 (ConfigureHTTP2Settings turns HTTP/2 off for every
// host) with 10 s connect and whole-request limits.
//
// Class-wide state (queue, sequence, relogin and popup flags) is shared by every instance and
// reset by Init(), which runs before the first request.
//
// Start-up (InitializeAsync): the connection counts as initialised at once (facades work from
// then on), the server services are created in their fixed order and initialised together, then
// the automatic login runs (a debug gamer id when one is set, stored token, else the device's
// guest account; up to 10 attempts 3 s of real time apart) and the connection information is
// checked (update and maintenance popups). The start-up completes logged in or not (IsLoggedIn);
// a maintenance or a required update keeps it waiting behind its popup.
//
// Facades: each refuses with "Server not initialized" (logged) before start-up and after
// clean-up, and otherwise calls its service directly or behind the delayed loading popup, as the
// facade table says (ServerFacadeTable.h). The account calls are plain facades of AuthService.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/net/SaveOrdering.h"
#include "engine/net/ServerPaths.h"
#include "engine/platform/StoreService.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/BalanceData.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/server/records/EventRecordRecords.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/RaceTowerRecords.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/events/kit/EEventType.h"
#include "game/server/services/IServerService.h"
#include "game/server/ServerFacadeTable.h"
#include "game/server/ServerGrantLedger.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class AuthService;
class BalanceDataService;
class BaseServerService;
class CouponService;
class GameDataService;
struct GameDataItem;
struct GameDataLoadResponse;
struct CouponResponse;
struct GameRefreshData;
struct SaveStamp;
class LogService;
class MailService;
struct HasUnreadMailResponse;
struct MailData;
struct MailListResponse;
struct MailReceiveResponse;
struct AlertListResponse;
class NoticeService;
struct NoticeListResponse;
class ServerInfoService;
class StageService;
class RankingService;
struct RankingProfileSnapshotData;
class HordeServerService;
class GuildServerService;
class RaceTowerServerService;
class PunchKingService;
class EventZerglingService;
class EventLuckyRollService;
class EventBurgerPyramidService;
class EventLuckyMinionService;
class EventLuckyCapsuleService;
class CurtainCallService;
class ArkService;
struct ArkEnterResponse;
class PurchaseService;
struct PurchaseGrantData;
struct PendingGrantsData;
struct StageClearData;
struct InfinityStageResultData;
struct ArkStageResultData;
struct ClearListItem;

class ServerManager : public BaseManager, public IServerService {
 public:
  static constexpr int32_t IV_SIZE = 16;
  static constexpr double HTTP_TIMEOUT = 10.0;
  static constexpr float HTTP_CONNECT_TIMEOUT = 10.0f;
  // Every fifth failed try the wait between tries starts again from 0 s.
  static constexpr int32_t FAILURE_WAIT_CYCLE = 5;
  static constexpr int32_t RELOGIN_WAIT_POLL_MS = 100;
  static constexpr int32_t RELOGIN_WAIT_POLLS = 100;
  static constexpr float TIMEOUT_POPUP_SECONDS = 300.0f;
  static constexpr const char* SUPPORT_MAIL_ADDRESS = "support@vordan-game.example";

  // One entry of the request queue.
  struct HttpRequestEntry {
    int32_t sequence = 0;
    engine::json::Json requestData;
    std::string url;
    std::string method;
  };

  // Resets the class-wide state: an empty queue, sequence 1, no relogin, no popup shown; then
  // configures the HTTP client (ConfigureHTTP2Settings).
  static void Init();
  // On the HTTP client's settings for the wildcard host (every host falls back to them): HTTP/2
  // off, its connection timeout 10 s, ping interval 15 s, longest idle time 120 s. A failure is
  // ignored.
  static void ConfigureHTTP2Settings();
  static constexpr double HTTP2_CONNECTION_TIMEOUT_SECONDS = 10.0;
  static constexpr double HTTP2_PING_FREQUENCY_SECONDS = 15.0;
  static constexpr double HTTP2_MAX_IDLE_TIME_SECONDS = 120.0;

  static constexpr int32_t AUTO_LOGIN_MAX_ATTEMPTS = 10;
  static constexpr int32_t AUTO_LOGIN_RETRY_WAIT_MS = 3000;  // real time
  static constexpr int32_t CONN_INFO_MAX_TRIES = 5;
  static constexpr int32_t CONN_INFO_RETRY_WAIT_MS = 3000;  // real time

  // The start-up above.
  engine::Task<> InitializeAsync() override;
  // Does nothing before start-up; else empties the queue, cleans up the services in their order
  // and clears the connection, login and popup state (IsNewAccount and the link cache stay).
  void Cleanup() override;

  // The automatic login: true when logged in and the connection information allows going on;
  // false when the player chose to quit or every attempt failed (the queue is then emptied).
  engine::Task<bool> AutoLoginAsync();

  bool IsNewAccount() const { return _isNewAccount; }
  // The login named an account existing, but it holds no record at all (its first login's reply
  // was lost, or the run ended before its first records were written): it starts as a new one.
  void MarkAccountAsNew();
  // The last save sequence of the account the server told it applied at the login (0: none, so
  // the server holds no record this client wrote).
  int64_t LoginLastSaveSeq() const { return _loginLastSaveSeq; }
  bool IsLoggedIn() const { return _isLoggedIn; }
  bool IsServerInitialized() const { return _isServerInitialized; }
  const std::string& CurrentGamerId() const override { return _currentGamerId; }
  AuthService* GetAuthService() const { return _authService.get(); }
  ServerInfoService* GetServerInfoService() const { return _serverInfoService.get(); }
  LogService* GetLogService() const { return _logService.get(); }

  // The linked platform accounts of the last login or link reply that listed any.
  void CacheLinkAccountData(std::vector<LinkAccountData> linkAccountData) { _cachedLinkAccountData = std::move(linkAccountData); }
  const std::optional<std::vector<LinkAccountData>>& GetCachedLinkAccountData() const { return _cachedLinkAccountData; }
  void ClearLinkAccountDataCache() { _cachedLinkAccountData.reset(); }

  // A gamer id the automatic login tries first, without storing its token (a login without stored
  // credentials); empty unless a developer sets it, and nothing in the game does.
  static std::string& DebugGamerId();
  // Off: InitializeAsync skips the automatic login (tests of the pipeline alone). On by default.
  static void SetAutoLoginEnabledForTests(bool enabled);

  // ---- account calls (plain facades of AuthService) ----
  using UserReply = ServerResponse<UserData>;
  engine::Task<std::optional<UserReply>> LoginAccountByTokenAsync(std::string token);
  engine::Task<std::optional<UserReply>> LoginAccountByGamerIdAsync(std::string gamerId, bool saveToken);
  engine::Task<std::optional<UserReply>> CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                                   std::string platformEmail = {});
  // A reply reporting maintenance opens the maintenance popup and answers no reply.
  engine::Task<std::optional<UserReply>> SessionCheckAsync();
  engine::Task<std::optional<UserReply>> LoginWithTokenRetryAndFallbackAsync(std::string platformType,
                                                                             std::string platformData);
  // False before start-up.
  engine::Task<bool> ValidateTokenAsync(std::string token);
  engine::Task<std::optional<ServerResponse<LinkAccountResponseData>>> LinkOtherPlatformAccountAsync(
      std::string platformType, std::string platformData, std::string platformEmail = {});
  // On success also logs out: IsLoggedIn false, no current gamer id.
  engine::Task<std::optional<ServerObjectResponse>> WithdrawAccountAsync();
  engine::Task<std::optional<ServerObjectResponse>> UpdateNicknameAsync(std::string nickName);
  engine::Task<std::optional<ServerResponse<PlatformAccountData>>> SearchPlatformLoginDataAsync(
      std::string platformType, std::string platformData);

  // ---- server information and log calls ----
  // Behind the delayed loading popup (15 s / 10 s).
  engine::Task<std::optional<ServerObjectResponse>> GetServerTimeAsync();
  engine::Task<std::optional<ServerObjectResponse>> GetServerTimeDirectAsync();
  engine::Task<std::optional<ServerResponse<ConnectionInfoData>>> GetConnectionInfoAsync();
  // Silent; the logger that calls it does not wait for the reply.
  engine::Task<std::optional<ServerObjectResponse>> SendLogAsync(std::string logType,
                                                                 std::optional<engine::json::Json> data,
                                                                 bool sendDataAsString);

  // ---- save-data calls ----
  // The single saves: behind the delayed loading popup (15 s / 10 s) unless Silent; Parallel ones
  // go out beside pending requests. The batch, load-all and refresh are plain; the batch goes out
  // beside pending requests. LoadSingleGameDataAsync asks for the stored currency record.
  // Each save write takes the account's next save sequence when it is handed over (SaveStamp,
  // SaveSequenceStore), so a late copy of it never replaces a later write on the server. Replies
  // pass on as they came (a stale one included, GameDataService::IsStaleSave), after the count
  // was raised to the last applied number they tell.
  virtual engine::Task<std::optional<ServerObjectResponse>> SaveGameDataAsync(std::string key, std::string data);
  engine::Task<std::optional<ServerObjectResponse>> SaveGameDataParallelAsync(std::string key, std::string data);
  engine::Task<std::optional<ServerObjectResponse>> SilentSaveGameDataAsync(std::string key, std::string data);
  engine::Task<std::optional<ServerObjectResponse>> SilentSaveGameDataParallelAsync(std::string key, std::string data);
  virtual engine::Task<std::optional<ServerObjectResponse>> SaveGameDataBatchAsync(engine::json::Json dataArray);
  virtual engine::Task<std::optional<ServerResponse<std::vector<GameDataItem>>>> LoadAllGameDataAsync();
  engine::Task<std::optional<ServerResponse<GameRefreshData>>> RefreshGameDataAsync();
  virtual engine::Task<std::optional<ServerResponse<GameDataLoadResponse>>> LoadSingleGameDataAsync();
  // Redeems a coupon code.
  virtual engine::Task<std::optional<ServerResponse<CouponResponse>>> UseCouponAsync(std::string couponCode);
  GameDataService* GetGameDataService() const { return _gameDataService.get(); }

  // ---- mail calls ----
  // Whether mail waits unread (plain facade). The others are plain too but receive-all, which
  // runs behind the delayed loading popup (15 s / 10 s). The arguments reach the service as given.
  virtual engine::Task<std::optional<ServerResponse<HasUnreadMailResponse>>> HasUnreadMailAsync();
  virtual engine::Task<std::optional<ServerResponse<MailListResponse>>> GetMailListAsync();
  virtual engine::Task<std::optional<ServerResponse<MailData>>> ReadMailAsync(std::string mailUuid);
  virtual engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> ReceiveMailAsync(std::string mailUuid);
  virtual engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> ReceiveAllMailAsync(
      std::vector<std::string> mailUuidList);

  // ---- stage result calls ----
  // The clear, horde and Ark results behind the delayed loading popup (15 s / 10 s); the clear
  // list is plain. A missing record is answered with the service's error reply.
  virtual engine::Task<std::optional<ServerObjectResponse>> SendStageClearDataAsync(
      std::optional<StageClearData> clearData);
  virtual engine::Task<std::optional<ServerObjectResponse>> SendInfinityStageResultAsync(
      std::optional<InfinityStageResultData> resultData);
  engine::Task<std::optional<ServerResponse<std::vector<ClearListItem>>>> GetStageClearListAsync(int32_t stageId);
  engine::Task<std::optional<ServerObjectResponse>> SendArkResultAsync(std::optional<ArkStageResultData> resultData);

  // ---- ranking calls ----
  // Plain facades, apart from the like (behind the delayed loading popup, 15 s / 10 s). The
  // snapshot is another player's "rankingprofile" record: one try, no queue wait, silent on ask.
  virtual engine::Task<std::optional<ServerResponse<RankingResponse>>> GetStageRankingAsync();
  virtual engine::Task<std::optional<ServerResponse<RankingLikeResponse>>> LikeRankingUserAsync(std::string gamerId);
  virtual engine::Task<std::optional<ServerResponse<ArkRankingResponse>>> GetArkRankingAsync();
  virtual engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> GetRankingProfileSnapshotAsync(
      std::string gamerId, bool silentMode);

  // ---- horde, race-tower and punch-king calls ----
  // The horde enter (2 s / 30 s) and the season claim (15 s / 10 s) behind the delayed loading
  // popup; the race-tower clear too (15 s / 10 s), and every punch-king call (the enter 2 s / 30 s,
  // the others 15 s / 10 s). The other reads are plain. The enter replies carry the previous
  // season's outcome (HasPreviousSeasonReward); the server's 6000 and 6001 refusals of an enter
  // come back as the error reply.
  engine::Task<std::optional<ServerResponse<HordeEnterResponse>>> HordeEnterAsync();
  virtual engine::Task<std::optional<ServerResponse<HordeRankResponse>>> GetHordeRankAsync();
  engine::Task<std::optional<ServerResponse<HordeMyTierInfoResponse>>> GetHordeMyTierInfoAsync();
  engine::Task<std::optional<ServerObjectResponse>> ClaimHordeSeasonRewardAsync();

  // The guild calls (GuildFacadeTable.h rows; the interface ones are IServerService's).
  engine::Task<std::optional<ServerResponse<GuildCreateResponse>>> CreateGuildAsync(std::string name, std::string notice, int32_t iconIdx, EGuildJoinType joinType, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) override;
  engine::Task<std::optional<ServerResponse<GuildJoinResponse>>> JoinGuildAsync(int32_t guildIdx, std::string message, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) override;
  engine::Task<std::optional<ServerResponse<GuildQuickJoinResponse>>> QuickJoinGuildAsync(std::vector<int32_t> candidateGuildIdxes, int32_t level, int32_t profileBorder, int32_t profileIcon, int64_t combatPower) override;
  engine::Task<std::optional<ServerResponse<GuildCancelJoinRequestResponse>>> CancelJoinRequestAsync(int32_t guildIdx) override;
  engine::Task<std::optional<ServerResponse<GuildMyJoinRequestListResponse>>> ListMyJoinRequestsAsync();
  engine::Task<std::optional<ServerResponse<GuildLeaveResponse>>> LeaveGuildAsync() override;
  engine::Task<std::optional<ServerResponse<GuildGetMyResponse>>> GetMyGuildAsync() override;
  engine::Task<std::optional<ServerResponse<GuildHistoryResponse>>> GetGuildHistoryAsync(std::optional<int32_t> limit = std::nullopt);
  engine::Task<std::optional<ServerResponse<GuildListServerResponse>>> ListServerGuildsAsync() override;
  engine::Task<std::optional<ServerResponse<GuildSearchResponse>>> SearchGuildAsync(std::string keyword) override;
  engine::Task<std::optional<ServerResponse<GuildGetByUidResponse>>> GetGuildByUidAsync(int32_t guildIdx) override;
  engine::Task<std::optional<ServerResponse<GuildGroupRankingResponse>>> GetGuildGroupRankingAsync() override;
  engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> GetMyGuildCombatPowerAsync();
  engine::Task<std::optional<ServerResponse<GuildCombatPowerResponse>>> SetMyGuildCombatPowerAsync(int64_t combatPower) override;
  engine::Task<std::optional<ServerResponse<GuildMainRedDotResponse>>> GetGuildMainRedDotAsync() override;
  engine::Task<std::optional<ServerResponse<GuildUpdateNoticeResponse>>> UpdateGuildNoticeAsync(std::string notice) override;
  engine::Task<std::optional<ServerResponse<GuildUpdateIntroResponse>>> UpdateGuildIntroAsync(std::string intro) override;
  engine::Task<std::optional<ServerResponse<GuildUpdateIconResponse>>> UpdateGuildIconAsync(int32_t iconIdx) override;
  engine::Task<std::optional<ServerResponse<GuildUpdateNameResponse>>> UpdateGuildNameAsync(std::string newName) override;
  engine::Task<std::optional<ServerResponse<GuildUpdateJoinTypeResponse>>> UpdateGuildJoinTypeAsync(EGuildJoinType joinType) override;
  engine::Task<std::optional<ServerResponse<GuildKickMemberResponse>>> KickGuildMemberAsync(std::string targetGamerId) override;
  engine::Task<std::optional<ServerResponse<GuildSetMemberRankResponse>>> SetGuildMemberRankAsync(std::string targetGamerId, EGuildMemberRank newRank) override;
  engine::Task<std::optional<ServerResponse<GuildTransferLeaderResponse>>> TransferGuildLeaderAsync(std::string targetGamerId) override;
  engine::Task<std::optional<ServerResponse<GuildJoinRequestListResponse>>> ListGuildJoinRequestsAsync(std::optional<int32_t> limit = std::nullopt) override;
  engine::Task<std::optional<ServerResponse<GuildAcceptJoinRequestResponse>>> AcceptGuildJoinRequestAsync(std::string targetGamerId) override;
  engine::Task<std::optional<ServerResponse<GuildRejectJoinRequestResponse>>> RejectGuildJoinRequestAsync(std::string targetGamerId) override;
  engine::Task<std::optional<ServerResponse<GuildSendChatResponse>>> SendGuildChatAsync(std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) override;
  engine::Task<std::optional<ServerResponse<GuildChatListResponse>>> GetGuildChatListAsync(std::optional<int32_t> limit = std::nullopt, std::string beforeCreatedAt = {}) override;
  engine::Task<std::optional<ServerResponse<GuildSendDmResponse>>> SendGuildDmAsync(std::string targetGamerId, std::string message, int32_t profileBorder, int32_t profileIcon, int32_t appliedPassType) override;
  engine::Task<std::optional<ServerResponse<GuildDmListResponse>>> GetGuildDmListAsync(std::optional<int32_t> limit = std::nullopt) override;
  engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> SendGuildGiftAsync(int32_t grade) override;
  engine::Task<std::optional<ServerResponse<GuildClaimGiftResponse>>> ClaimGuildGiftAsync(int32_t giftIdx) override;
  engine::Task<std::optional<ServerResponse<GuildClaimGiftMultiResponse>>> ClaimGuildGiftMultiAsync(std::vector<int32_t> giftIdxs) override;
  engine::Task<std::optional<ServerResponse<GuildGiftInfoResponse>>> GetGuildGiftInfoAsync(int32_t giftIdx) override;
  engine::Task<std::optional<ServerResponse<GuildDonateResponse>>> DonateGuildAsync(EGuildDonateType donateType) override;
  engine::Task<std::optional<ServerResponse<GuildDailyDonationResponse>>> GetGuildDailyDonationAsync() override;
  engine::Task<std::optional<ServerResponse<GuildTodayBuffResponse>>> GetGuildTodayBuffAsync() override;
  engine::Task<std::optional<ServerResponse<GuildRerollBuffResponse>>> RerollGuildBuffAsync() override;
  engine::Task<std::optional<ServerResponse<GuildDiscountTodayResponse>>> GetGuildDiscountTodayAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountParticipateResponse>>> ParticipateGuildDiscountAsync();
  engine::Task<std::optional<ServerResponse<GuildDiscountPurchaseResponse>>> PurchaseGuildDiscountAsync();
  engine::Task<std::optional<ServerResponse<GuildQuestStatusResponse>>> GetGuildQuestStatusAsync();
  engine::Task<std::optional<ServerResponse<GuildQuestClaimMissionResponse>>> ClaimGuildQuestMissionAsync(int32_t questId);
  engine::Task<std::optional<ServerResponse<GuildQuestClaimProgressResponse>>> ClaimGuildQuestProgressAsync(int32_t index);
  engine::Task<std::optional<ServerResponse<GuildQuestIncrementResponse>>> IncrementGuildQuestProgressAsync(int32_t questCondition, int32_t amount = 1);
  engine::Task<std::optional<ServerResponse<GuildShopCatalogResponse>>> GetGuildShopCatalogAsync();
  engine::Task<std::optional<ServerResponse<GuildShopBuyResponse>>> BuyGuildShopItemAsync(int32_t itemID, int32_t quantity = 1) override;
  engine::Task<std::optional<ServerResponse<GuildRaidEnterResponse>>> EnterGuildRaidAsync() override;
  engine::Task<std::optional<ServerResponse<GuildRaidClearResponse>>> ClearGuildRaidAsync(GuildRaidClearRequest request) override;
  engine::Task<std::optional<ServerResponse<GuildRaidStrengthenDoc>>> StrengthenGuildRaidBuffAsync() override;
  engine::Task<std::optional<ServerResponse<GuildRaidRankingResponse>>> GetGuildRaidRankingAsync() override;
  engine::Task<std::optional<ServerResponse<GuildRaidQuestStatusResponse>>> GetGuildRaidQuestStatusAsync() override;
  engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimResponse>>> ClaimGuildRaidQuestAsync(std::optional<std::string> track, int32_t questId) override;
  engine::Task<std::optional<ServerResponse<GuildRaidQuestClaimMultiResponse>>> ClaimGuildRaidQuestsAsync(std::optional<std::string> track, std::vector<int32_t> questIds) override;
  engine::Task<std::optional<ServerResponse<GuildRentalListCandidatesResponse>>> ListGuildRentalCandidatesAsync(std::vector<std::string> excludeGamerIds = {});
  engine::Task<std::optional<ServerResponse<GuildRentalConfirmResponse>>> ConfirmGuildRentalAsync(std::string lenderGamerId);
  engine::Task<std::optional<ServerResponse<GuildRentalSetMinionInfoResponse>>> SetMyGuildMinionInfoAsync(bool hasMinion, int64_t minionCombatPower, std::vector<std::optional<GuildRentalMinionLoadoutEntry>> minions);

  engine::Task<std::optional<ServerObjectResponse>> RaceTowerClearAsync(std::optional<RaceTowerClearRequest> request);
  engine::Task<std::optional<ServerResponse<RaceTowerRankResponse>>> GetRaceTowerRankAsync(EUnitRaceType raceType);
  engine::Task<std::optional<ServerResponse<RaceTowerServerPrizeResponse>>> GetRaceTowerServerPrizeAsync(
      EUnitRaceType raceType);
  engine::Task<std::optional<ServerResponse<std::vector<RaceMyRankItem>>>> GetRaceAllMyRankAsync();
  engine::Task<std::optional<ServerResponse<PunchKingEnterResponse>>> EnterPunchKingAsync(bool isDev);
  engine::Task<std::optional<ServerObjectResponse>> ClearPunchKingAsync(std::optional<PunchKingClearRequest> request);
  engine::Task<std::optional<ServerObjectResponse>> ResetPunchKingLastSeasonDataAsync();
  engine::Task<std::optional<ServerResponse<PunchKingGetRankResponse>>> GetPunchKingRankingAsync();

  // ---- event record and curtain-call calls ----
  // Plain, apart from the zergling record and the curtain-call enter and add-point (15 s / 10 s).
  // Every record call answers the event's winners list, as the list calls do.
  using EventRecordListReply = ServerResponse<std::vector<EventRecordListItem>>;
  engine::Task<std::optional<EventRecordListReply>> SendEventZerglingRewardDataAsync(
      std::optional<EventZerglingRewardData> rewardData);
  engine::Task<std::optional<EventRecordListReply>> GetEventZerglingRewardListAsync(int32_t seasonNumber,
                                                                                    int32_t userCount);
  engine::Task<std::optional<EventRecordListReply>> LuckyRollRecordAsync(std::optional<LuckyRollRecordRequest> recordData,
                                                                         bool isLuckyRoll2);
  engine::Task<std::optional<EventRecordListReply>> GetLuckyRollRecordListAsync(int32_t seasonNumber, int32_t count,
                                                                                bool isLuckyRoll2);
  engine::Task<std::optional<EventRecordListReply>> BurgerPyramidRecordAsync(
      std::optional<BurgerPyramidRecordRequest> recordData);
  engine::Task<std::optional<EventRecordListReply>> GetBurgerPyramidRecordListAsync(int32_t seasonNumber, int32_t count);
  engine::Task<std::optional<EventRecordListReply>> LuckyCapsuleRecordAsync(
      std::optional<LuckyCapsuleRecordRequest> recordData, EEventType eventType);
  engine::Task<std::optional<EventRecordListReply>> GetLuckyCapsuleRecordListAsync(int32_t seasonNumber, int32_t count,
                                                                                   EEventType eventType);
  engine::Task<std::optional<EventRecordListReply>> LuckyMinionRecordAsync(
      std::optional<LuckyMinionRecordRequest> recordData);
  engine::Task<std::optional<EventRecordListReply>> GetLuckyMinionRecordListAsync(int32_t seasonNumber, int32_t count);
  virtual engine::Task<std::optional<ServerResponse<CurtainCallEnterResponse>>> EnterCurtainCallAsync(int32_t previousSeasonId,
                                                                                              int32_t currentSeasonId);
  // Sends the player's profile frame and icon (0 without the player data) and applied pass type
  // (0 without the membership manager), read once before the loading popup.
  virtual engine::Task<std::optional<ServerObjectResponse>> AddCurtainCallPointAsync(int32_t currentSeasonId,
                                                                                     int32_t addPoint);
  virtual engine::Task<std::optional<ServerResponse<CurtainCallResetResponse>>> ResetCurtainCallLastSeasonDataAsync(
      int32_t seasonId);
  virtual engine::Task<std::optional<ServerResponse<CurtainCallRankData>>> GetCurtainCallRankAsync(int32_t seasonId);
  // ---- Ark season calls (behind the delayed loading popup, 15 s / 10 s) ----
  virtual engine::Task<std::optional<ServerResponse<ArkEnterResponse>>> EnterArkAsync();
  virtual engine::Task<std::optional<ServerObjectResponse>> ResetArkLastSeasonDataAsync();

  // ---- notice calls (plain) ----
  virtual engine::Task<std::optional<ServerResponse<NoticeListResponse>>> GetNoticeListAsync();
  // The alerts (a silent request).
  virtual engine::Task<std::optional<ServerResponse<AlertListResponse>>> GetAlertListAsync();

  // ---- purchase calls (plain) ----
  // The grants of the server applied this session (cleared with the connection).
  ServerGrantLedger& GrantLedger() { return _grantLedger; }
  engine::Task<std::optional<ServerResponse<PurchaseGrantData>>> VerifyPurchaseAsync(engine::StoreReceipt receipt);
  engine::Task<std::optional<ServerResponse<PendingGrantsData>>> GetPendingGrantsAsync();
  engine::Task<std::optional<ServerObjectResponse>> SendStoreCallAsync(std::string path, engine::json::Json body);
  // A draw the server decides (PurchaseService's gacha paths): the queued saves go first, so the
  // server checks the balance the client shows; the reply's data is the grant.
  engine::Task<std::optional<ServerObjectResponse>> SendGachaCallAsync(std::string path, engine::json::Json body);

  // ---- request pipeline ----
  template <class T>
  engine::Task<std::optional<T>> RequestApiWithAutoReloginAsync(std::string url,
                                                                std::optional<engine::json::Json> requestData,
                                                                int32_t maxRetriesCount, bool skipQueueWait,
                                                                bool silentMode);
  // One request with its queue wait and tries, without the relogin.
  template <class T>
  engine::Task<std::optional<T>> RequestApiInternalAsync(std::string url, std::optional<engine::json::Json> requestData,
                                                         int32_t maxRetriesCount, bool skipQueueWait, bool silentMode);
  // Logs in again as the device's guest; true also when another relogin ended with a token.
  engine::Task<bool> TryAutoReloginAsync();
  // Whether the device's guest login lands in the logged-in account: true without a logged-in
  // account or without its link list, else when the list holds this device's guest login.
  bool GuestLoginReachesCurrentAccount() const;
  // A request to a path whose effect may have happened without a reply (engine/net/SaveOrdering.h)
  // gets a "requestId" unless it has one: the one of the facade call it belongs to (so a rerun
  // after the time-out popup sends the same id), else a new one. Every try and the resend after a
  // relogin send the body as it is, id included. Other paths are left as they are.
  void AttachRequestId(std::string_view url, engine::json::Json& requestData);
  // While a facade call of an effect path starts its service call, the request id that call's
  // requests use (empty until the first of them takes one).
  struct RequestIdSlot {
    explicit RequestIdSlot(std::shared_ptr<std::string> id) : _previous(State()._facadeRequestId) {
      State()._facadeRequestId = std::move(id);
    }
    ~RequestIdSlot() { State()._facadeRequestId = std::move(_previous); }
    RequestIdSlot(const RequestIdSlot&) = delete;
    RequestIdSlot& operator=(const RequestIdSlot&) = delete;

   private:
    std::shared_ptr<std::string> _previous;
  };

  static bool RequiresAuthentication(std::string_view url) { return engine::net::RequiresAuthentication(url); }
  static bool ShouldSkipEncryption(std::string_view url) { return engine::net::ShouldSkipEncryption(url); }
  // Sets "deviceUniqId" to the device's unique identifier.
  static void AddBaseField(engine::json::Json& requestData);
  // The request body: compact JSON, enciphered with the pass phrase when one is given. Throws
  // std::runtime_error when the JSON cannot be written or the cipher fails.
  static std::string ApplyRequestDataToBytes(const engine::json::Json& requestData,
                                             const std::optional<std::string>& passPhrase);
  static std::string GetPlatformString() { return "ANDROID"; }
  static std::string GetAppVersion();
  static int32_t PendingRequestCount() { return static_cast<int32_t>(State()._httpRequests.size()); }
  static bool ProcessingNetworkPacket() { return State()._processingNetworkPacket; }
  // Requests begun whose caller has not had the reply yet: those still waiting for the end of the
  // frame or their turn in the queue, and those answered whose reply is still on its way up
  // through a facade call (PendingRequestCount counts only the ones that took their turn).
  static int32_t RequestsUnderway() { return State()._requestsUnderway; }
  // Counts one request underway while it lives.
  struct RequestUnderway {
    RequestUnderway() { ++State()._requestsUnderway; }
    ~RequestUnderway() { --State()._requestsUnderway; }
    RequestUnderway(const RequestUnderway&) = delete;
    RequestUnderway& operator=(const RequestUnderway&) = delete;
  };
  // While one lives, a request goes out at once instead of after the end of the frame: for the
  // last saves at shutdown, when no frame follows to send them.
  struct ScopedSendWithoutFrameWait {
    ScopedSendWithoutFrameWait() { ++State()._sendWithoutFrameWait; }
    ~ScopedSendWithoutFrameWait() { --State()._sendWithoutFrameWait; }
    ScopedSendWithoutFrameWait(const ScopedSendWithoutFrameWait&) = delete;
    ScopedSendWithoutFrameWait& operator=(const ScopedSendWithoutFrameWait&) = delete;
  };
  static std::vector<HttpRequestEntry> PendingRequests() { return State()._httpRequests; }

  // ---- delayed loading wrapper ----
  // Runs apiCall behind the server loading popup (visible after delaySeconds). With a positive
  // timeoutSeconds the wait is limited (ComputeEffectiveTimeout, game frame time); when the
  // limit passes, the network timeout popup asks: exit gives the default of T, retry waits again.
  // A retry never sends the call a second time while its first run is still going, and uses the
  // first run's result when it has arrived meanwhile; only a run that ended without a result is
  // started again.
  template <class T>
  engine::Task<T> ExecuteWithDelayedLoadingAsync(std::function<engine::Task<T>()> apiCall, std::string loadingMessage,
                                                 float delaySeconds, float timeoutSeconds);
  // base + 10 s per pending request; pendingCount receives that count.
  static double ComputeEffectiveTimeout(float baseSeconds, int32_t& pendingCount);

  // ---- connection popups ----
  static bool HasConnectedNetwork();
  static bool ShowRequireNetworkMessageIfNeeded() { return HasConnectedNetwork(); }
  engine::Task<bool> ShowNetworkErrorPopupAndWaitAsync();
  engine::Task<> InfinityWaitNetworkConnectFlow();
  // Under the command line's --autoplay nobody but the autoplay answers the time-out popup, and
  // its retry cannot bring back a server that the last try could not reach at all (refused, no
  // such host: HttpResponse::unreachable). So instead of the popup the run ends
  // (SERVER_UNREACHABLE_EXIT_CODE, the answer false) and AbandonedServer names the server. A
  // server that took the tries and failed them (a dropped connection, an error status) is
  // retried, so an autoplay run goes on through a bad network.
  engine::Task<bool> ShowNetworkTimeoutPopupAsync();
  static constexpr int32_t SERVER_UNREACHABLE_EXIT_CODE = 6;
  // "scheme://host:port" of the server an autoplay run gave up on, or empty.
  static std::string AbandonedServer() { return State()._abandonedServer; }
  void HandleUpdate(bool isRequired, bool hasOptionalUpdate);
  void HandleMaintenance(const UserData& userData);
  void HandleSessionExpired();
  void HandleBannedUser(std::optional<std::string> bannedGamerId);
  void OpenInquiryEmail(std::optional<std::string> overrideGamerId);
  // The support mail's body for a gamer id: the player's, build and device lines, a rule and the
  // localised placeholder text.
  static std::string InquiryMailBody(const std::string& gamerId);
  static bool IsSessionExpiredPopupShown() { return State()._isSessionExpiredPopupShown; }
  static bool IsBannedPopupShown() { return State()._isBannedPopupShown; }
  static bool IsMaintenancePopupShown() { return State()._isMaintenancePopupShown; }

  // ---- balance-table calls (no loading popup) ----
  // While the connection is not initialised they log "[ServerManager] 서버가 초기화되지
  // 않았습니다." and answer "Server not initialized" (the update list: nothing). Replies are cleaned
  // of rows without a name, hash or text.
  virtual engine::Task<std::optional<ServerResponse<BalanceHashRows>>> GetBalanceHashAsync();
  virtual engine::Task<std::optional<ServerResponse<BalanceDataRows>>> GetBalanceDataAsync(
      std::vector<std::string> balanceNames);
  // The listed tables whose stored hash differs from the server's.
  virtual engine::Task<std::vector<std::string>> GetUpdateRequiredTablesAsync(BalanceHashRows serverRows);
  // Drop null rows and rows failing HasValidHash / HasValidPayload; a dropped row that has a name
  // is logged. "data" is replaced only when something was dropped; no reply stays none.
  static std::optional<ServerResponse<BalanceHashRows>> SanitizeBalanceHashResponse(
      std::optional<ServerResponse<BalanceHashRows>> reply);
  static std::optional<ServerResponse<BalanceDataRows>> SanitizeBalanceDataResponse(
      std::optional<ServerResponse<BalanceDataRows>> reply);

  // Per-try HTTP limits in place of the 10 s ones (none: back to them). For tests of time-outs.
  static void OverrideHttpTimeoutsForTests(std::optional<double> seconds) { State()._timeoutOverride = seconds; }

 protected:
  // False: logs that the connection is not initialised.
  bool CheckServerInitialized() const;

  // One facade call: "Server not initialized" (logged) before start-up; "Service not
  // initialized" without the service; else apiCall, behind the loading popup when the row asks.
  template <class R>
  engine::Task<std::optional<R>> FacadeAsync(ServerFacadeRow row, bool serviceExists,
                                             std::function<engine::Task<std::optional<R>>()> apiCall);
  // FacadeAsync over a service held by the manager: call(service) runs on the service as it was
  // when the facade was called (so a clean-up meanwhile leaves it alive until the call ends).
  template <class R, class S, class Call>
  engine::Task<std::optional<R>> ServiceFacadeAsync(ServerFacadeRow row, const std::shared_ptr<S>& service, Call call) {
    std::function<engine::Task<std::optional<R>>()> apiCall = [service, call] { return call(*service); };
    return FacadeAsync<R>(row, service != nullptr, std::move(apiCall));
  }
  // The loading popup's text ("server_loading_default").
  static std::string LoadingMessage();
  // The stamp of the next save write of the logged-in account (none before a login).
  SaveStamp NextSaveStamp() const;
  // A save reply raises the account's save count to the number the server tells it applied.
  void NoteSaveReply(const std::optional<ServerObjectResponse>& reply) const;
  // A save facade call (the row's popup), then NoteSaveReply.
  engine::Task<std::optional<ServerObjectResponse>> SaveThroughFacadeAsync(
      ServerFacadeRow row, std::function<engine::Task<std::optional<ServerObjectResponse>>()> call);
  static bool AutoLoginEnabled();

  // Stores the gamer id of the logged-in account (none: empty); nothing when it is unchanged.
  void SetCurrentGamerId(std::optional<std::string> gamerId);
  // Step 6 of an attempt: true when the login is applied; never returns under maintenance.
  engine::Task<bool> ApplyLoginAsync(const UserReply& reply);
  // The connection-information check: true to go on, false when the player chose to quit; never
  // returns under a required update.
  engine::Task<bool> CheckConnectionInfoAsync();
  // The services in their order, those that exist.
  std::vector<BaseServerService*> Services() const;

  // Reads an accepted reply text into the caller's record; false with the reason when it does not fit.
  using ReplyReader = std::function<bool(const std::string& text, std::string& error)>;
  template <class T>
  static ReplyReader ReaderInto(std::shared_ptr<std::optional<T>> reply) {
    return [reply](const std::string& text, std::string& error) {
      engine::json::JsonError failure;
      *reply = engine::json::FromJsonText<T>(text, &failure);
      if (!*reply) error = failure.ToString();
      return reply->has_value();
    };
  }

  engine::Task<bool> RequestWithAutoReloginCoreAsync(std::string url, std::optional<engine::json::Json> requestData,
                                                     int32_t maxRetriesCount, bool skipQueueWait, bool silentMode,
                                                     ReplyReader reader);
  engine::Task<bool> RequestInternalCoreAsync(std::string url, std::optional<engine::json::Json> requestData,
                                              int32_t maxRetriesCount, bool skipQueueWait, bool silentMode,
                                              ReplyReader reader);
  // One try of the request with this sequence number; true when the reader took a reply.
  engine::Task<bool> SendOnceAsync(int32_t sequence, bool enciphered, const ReplyReader& reader);
  bool HandleReplyText(const std::string& body, bool enciphered, const ReplyReader& reader);
  // Until the queue is empty and every request that began to wait earlier has gone.
  engine::Task<> WaitForQueueTurnAsync();

  static void RemoveRequest(int32_t sequence);
  static bool HasRequest(int32_t sequence);
  static void ClearQueueLocked();

  engine::Task<> ShowUpdatePopupAsync(bool isRequired);
  engine::Task<> ShowMaintenancePopupAsync(std::string startTime, std::string endTime);
  engine::Task<> ShowSessionExpiredPopupAsync();
  engine::Task<> ShowBannedUserPopupAsync(std::string bannedGamerId);

  struct ClassState {
    std::vector<HttpRequestEntry> _httpRequests;
    int32_t _packetSeq = 1;
    bool _processingNetworkPacket = false;
    bool _isReloggingIn = false;
    bool _isSessionExpiredPopupShown = false;
    bool _isMaintenancePopupShown = false;
    bool _isBannedPopupShown = false;
    bool _isOptionalUpdatePopupShown = false;
    // Tickets of the requests waiting for the queue, in the order they began to wait.
    std::vector<int64_t> _queueWaiters;
    int64_t _nextQueueTicket = 1;
    std::optional<double> _timeoutOverride;
    std::optional<std::string> _encryptKey;  // ENCRYPT_KEY
    bool _encryptKeyRead = false;
    int32_t _sendWithoutFrameWait = 0;
    int32_t _requestsUnderway = 0;
    std::shared_ptr<std::string> _facadeRequestId;
    // The server ("scheme://host:port") the last try could not reach at all; empty when it was
    // reached.
    std::string _unreachableServer;
    std::string _abandonedServer;
  };
  static ClassState& State();
  // ENCRYPT_KEY, the cipher's pass phrase (a setting: engine::crypto::LoadPassPhrase), read on
  // first use after Init; none when no valid pass phrase is configured.
  static const std::optional<std::string>& EncryptKey();
  static std::mutex& ReloginLock();

  bool _isServerInitialized = false;
  bool _isLoggedIn = false;
  bool _isNewAccount = false;
  int64_t _loginLastSaveSeq = 0;
  double _lastPackageStopWatch = 0.0;  // real time at the last send
  std::shared_ptr<AuthService> _authService;
  std::shared_ptr<ServerInfoService> _serverInfoService;
  std::shared_ptr<BalanceDataService> _balanceDataService;
  std::shared_ptr<LogService> _logService;
  std::shared_ptr<GameDataService> _gameDataService;
  std::shared_ptr<StageService> _stageService;
  std::shared_ptr<CouponService> _couponService;
  std::shared_ptr<RankingService> _rankingService;
  std::shared_ptr<HordeServerService> _hordeServerService;
  std::shared_ptr<GuildServerService> _guildServerService;
  std::shared_ptr<ArkService> _arkService;
  std::shared_ptr<MailService> _mailService;
  std::shared_ptr<NoticeService> _noticeService;
  std::shared_ptr<PurchaseService> _purchaseService;
  std::shared_ptr<RaceTowerServerService> _raceTowerServerService;
  std::shared_ptr<PunchKingService> _punchKingService;
  std::shared_ptr<EventZerglingService> _eventZeglingService;
  std::shared_ptr<EventLuckyRollService> _eventLuckyRollService;
  std::shared_ptr<EventBurgerPyramidService> _eventBurgerPyramidService;
  std::shared_ptr<EventLuckyMinionService> _eventLuckyMinionService;
  std::shared_ptr<EventLuckyCapsuleService> _eventLuckyCapsuleService;
  std::shared_ptr<CurtainCallService> _curtainCallService;
  ServerGrantLedger _grantLedger;
  std::optional<std::vector<LinkAccountData>> _cachedLinkAccountData;
  std::string _currentGamerId;
};

// ---- templates ----

template <class T>
engine::Task<std::optional<T>> ServerManager::RequestApiWithAutoReloginAsync(std::string url,
                                                                             std::optional<engine::json::Json> requestData,
                                                                             int32_t maxRetriesCount, bool skipQueueWait,
                                                                             bool silentMode) {
  auto reply = std::make_shared<std::optional<T>>();
  ReplyReader reader = ReaderInto(reply);
  engine::Task<bool> request = RequestWithAutoReloginCoreAsync(std::move(url), std::move(requestData), maxRetriesCount,
                                                               skipQueueWait, silentMode, std::move(reader));
  const bool ok = co_await request;
  if (!ok) co_return std::nullopt;
  co_return *reply;
}

template <class T>
engine::Task<std::optional<T>> ServerManager::RequestApiInternalAsync(std::string url,
                                                                      std::optional<engine::json::Json> requestData,
                                                                      int32_t maxRetriesCount, bool skipQueueWait,
                                                                      bool silentMode) {
  auto reply = std::make_shared<std::optional<T>>();
  ReplyReader reader = ReaderInto(reply);
  engine::Task<bool> request = RequestInternalCoreAsync(std::move(url), std::move(requestData), maxRetriesCount,
                                                        skipQueueWait, silentMode, std::move(reader));
  const bool ok = co_await request;
  if (!ok) co_return std::nullopt;
  co_return *reply;
}

namespace detail {
template <class T>
bool IsEmptyResult(const T&) {
  return false;
}
template <class T>
bool IsEmptyResult(const std::optional<T>& value) {
  return !value.has_value();
}
// Hides the server loading popup when the wrapper ends, whichever way.
struct LoadingPopupCloser {
  LoadingPopupCloser() = default;
  LoadingPopupCloser(const LoadingPopupCloser&) = delete;
  LoadingPopupCloser& operator=(const LoadingPopupCloser&) = delete;
  ~LoadingPopupCloser();
};
void ShowServerLoadingPopup(const std::string& message, float delaySeconds);
void HideServerLoadingPopup();
double GameTimeNow();
}  // namespace detail

template <class T>
engine::Task<T> ServerManager::ExecuteWithDelayedLoadingAsync(std::function<engine::Task<T>()> apiCall,
                                                              std::string loadingMessage, float delaySeconds,
                                                              float timeoutSeconds) {
  detail::LoadingPopupCloser closer;
  std::optional<engine::Task<T>> running;
  for (;;) {
    detail::ShowServerLoadingPopup(loadingMessage, delaySeconds);
    if (timeoutSeconds <= 0.0f) {
      if (!running) running = apiCall();
      co_return co_await *running;
    }
    int32_t pending = 0;
    const double limit = ComputeEffectiveTimeout(timeoutSeconds, pending);
    if (!running) running = apiCall();
    const double start = detail::GameTimeNow();
    engine::Task<T> call = *running;
    auto endedOrLate = [call, start, limit] { return call.IsCompleted() || detail::GameTimeNow() - start >= limit; };
    co_await engine::WaitUntil(endedOrLate);
    if (running->IsCompleted()) co_return co_await *running;

    detail::HideServerLoadingPopup();
    const bool retry = co_await ShowNetworkTimeoutPopupAsync();
    if (!retry) {
      if constexpr (std::is_void_v<T>) {
        co_return;
      } else {
        co_return T{};
      }
    }
    // The first run ended while the player was asked: its result stands; a run that ended with
    // no result (or failed) is started again; one still going is waited for again.
    if (running->IsCompleted()) {
      bool empty = running->Status() != engine::TaskStatus::Succeeded;
      if constexpr (!std::is_void_v<T>) {
        if (!empty) empty = detail::IsEmptyResult(running->GetResult());
      }
      if (!empty) co_return co_await *running;
      running.reset();
    }
  }
}

template <class R>
engine::Task<std::optional<R>> ServerManager::FacadeAsync(ServerFacadeRow row, bool serviceExists,
                                                          std::function<engine::Task<std::optional<R>>()> apiCall) {
  const RequestUnderway underway;
  if (!CheckServerInitialized()) co_return R::MakeError("Server not initialized");
  if (!serviceExists) co_return R::MakeError("Service not initialized");
  if (engine::net::IsResentEffectPath(row.path)) {
    // Every run of this call sends its effect under one request id.
    auto id = std::make_shared<std::string>();
    apiCall = [inner = std::move(apiCall), id] {
      RequestIdSlot slot(id);
      return inner();
    };
  }
  if (row.IsLoading()) {
    engine::Task<std::optional<R>> loading = ExecuteWithDelayedLoadingAsync<std::optional<R>>(
        std::move(apiCall), LoadingMessage(), row.delaySeconds, row.timeoutSeconds);
    co_return co_await loading;
  }
  engine::Task<std::optional<R>> call = apiCall();
  co_return co_await call;
}


}  // namespace game
