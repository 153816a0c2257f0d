#pragma once
// The client side of guilds (a plain-object manager of the lobby): the player's guild as last
// received from the server, the main red-dot summary, the join-request list and count, the group
// ranking, the guild table modules, and every guild operation of the screens.
//
// The server owns all guild data and checks every right; the manager keeps short-lived copies.
// A reply counts only when present, without error and with data: anything else changes nothing
// and is handed back unchanged. Without the server facade nothing is sent and the reply is the
// local error "ServerManager not ready". Copies are fresh for CacheTtl (5 minutes of server time,
// strictly less); concurrent refreshes of one kind share one request (RunDedupedAsync), and
// Cleanup cancels the joiners of a refresh in flight ("GuildManager Cleanup") while its first
// caller completes with the fetch. Every cache change is announced on the broker after the cache
// holds it (GuildMessages.h).
//
// A paid change (creating, renaming, a new flag) is charged by the server on its currency record;
// after such a reply the manager reads the server's currency back into the wallet before it
// completes, so a later save of the wallet cannot write the charge back.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/Enum.h"
#include "engine/util/DateTime.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/guild/core/EGuildLevelEffect.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildDiscountModule.h"
#include "game/social/guild/core/GuildRentalModule.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"
#include "game/social/guild/core/api/GuildWireRecords.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"

namespace pellum {
class ITickService;
}

namespace game {

class GuildQuestModule;
class IServerService;
class ServerManager;
struct DailyResetMessage;

#define EGUILD_API_KEY_MEMBERS(X) \
  X(MyGuild, 0)                   \
  X(MainRedDot, 1)                \
  X(Shop, 2)                      \
  X(Discount, 3)                  \
  X(Quest, 4)                     \
  X(Donation, 5)                  \
  X(Rental, 6)                    \
  X(Ranking, 7)                   \
  X(JoinRequests, 8)              \
  X(Raid, 9)
VORDAN_ENUM(EGuildApiKey, int32_t, EGUILD_API_KEY_MEMBERS)

// The cancellation that Cleanup hands the joiners of a refresh in flight.
class GuildManagerCleanupCanceled : public engine::OperationCanceled {
 public:
  const char* what() const noexcept override { return "GuildManager Cleanup"; }
};

class GuildManager : public BaseService {
 public:
  static constexpr int64_t CacheTtlTicks = 5 * 60 * engine::TimeSpan::TicksPerSecond;
  static constexpr std::array<ECurrencyType, 3> GiftCurrencies = {ECurrencyType::ClanGiftEpic,
                                                                  ECurrencyType::ClanGiftLegendary,
                                                                  ECurrencyType::ClanGiftMythic};
  static constexpr const char* NOT_READY_MESSAGE = "ServerManager not ready";

  // The member profile sent with creating and joining.
  struct LocalMemberInfo {
    int32_t level = 0;
    int32_t profileBorder = 0;
    int32_t profileIcon = 0;
    int64_t combatPower = 0;
  };

  struct GuildShopBuyResult {
    std::optional<ServerResponse<GuildShopBuyResponse>> Response;
    std::map<ECurrencyType, int32_t> ObtainedRewards;
  };

  template <class T>
  using Reply = std::optional<ServerResponse<T>>;

  GuildManager();
  // Stops the chat poll and ends the season check's tick subscription when Cleanup did not run.
  ~GuildManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- the player's guild
  bool HasGuild() const { return _cachedMyGuild && !_cachedMyGuild->Disbanded; }
  std::shared_ptr<Guild> CachedMyGuild() const { return _cachedMyGuild; }
  bool IsMyGuildCacheFresh() const { return HasGuild() && IsWithinTtl(_lastMyGuildRefreshUtc); }
  engine::Task<> RefreshMyGuildAsync();
  engine::Task<> EnsureMyGuildFreshAsync();
  void ApplyGuildDocFromResponse(const GuildDoc* doc, bool leveledUp);
  void ClearCache();

  // ---- the main red-dot summary
  const std::optional<GuildMainRedDotResponse>& CachedMainRedDot() const { return _cachedMainRedDot; }
  bool IsMainRedDotLoaded() const { return _cachedMainRedDot.has_value(); }
  bool HasGuildFromRedDot() const { return _cachedMainRedDot && _cachedMainRedDot->has_guild; }
  engine::Task<> RefreshMainRedDotAsync();

  // ---- the lobby
  // Nothing without a guild; else the seven loads of the guild lobby at once, failing with the
  // first that fails (the others run on).
  engine::Task<> PrewarmLobbyDataAsync();

  // The live guild's level effect as a fraction; 0 without a guild.
  float GetMyLevelEffectRatio(EGuildLevelEffect effect) const;

  // ---- membership and management
  engine::Task<Reply<GuildCreateResponse>> CreateGuildAsync(std::string name, std::string intro, std::string notice,
                                                            int32_t iconIdx, EGuildJoinType joinType);
  engine::Task<Reply<GuildJoinResponse>> JoinGuildAsync(int32_t guildIdx, std::string message);
  engine::Task<Reply<GuildQuickJoinResponse>> QuickJoinAsync(std::vector<int32_t> candidateGuildIdxes);
  engine::Task<Reply<GuildCancelJoinRequestResponse>> CancelJoinRequestAsync(int32_t guildIdx);
  engine::Task<Reply<GuildLeaveResponse>> LeaveGuildAsync();
  engine::Task<Reply<GuildUpdateNoticeResponse>> UpdateNoticeAsync(std::string notice);
  engine::Task<Reply<GuildUpdateIntroResponse>> UpdateIntroAsync(std::string intro);
  engine::Task<Reply<GuildUpdateIconResponse>> UpdateGuildIconAsync(int32_t iconIdx);
  engine::Task<Reply<GuildUpdateNameResponse>> UpdateGuildNameAsync(std::string newName);
  engine::Task<Reply<GuildUpdateJoinTypeResponse>> UpdateJoinTypeAsync(EGuildJoinType joinType);
  engine::Task<Reply<GuildKickMemberResponse>> KickMemberAsync(std::string targetGamerId);
  engine::Task<Reply<GuildSetMemberRankResponse>> SetMemberRankAsync(std::string targetGamerId,
                                                                     EGuildMemberRank newRank);
  engine::Task<Reply<GuildTransferLeaderResponse>> TransferLeaderAsync(std::string targetGamerId);
  engine::Task<Reply<GuildAcceptJoinRequestResponse>> AcceptJoinRequestAsync(std::string targetGamerId);
  engine::Task<Reply<GuildRejectJoinRequestResponse>> RejectJoinRequestAsync(std::string targetGamerId);
  engine::Task<> SyncMyCombatPowerAsync();
  // The upgrade screens' closing: starts SyncMyCombatPowerAsync of the guild manager when there
  // is one, guild or no guild, and does not wait for it.
  static void StartCombatPowerSync();
  bool IsMyGuildLeader() const;

  // ---- join requests, ranking and the shop
  engine::Task<> RefreshPendingJoinRequestsAsync();
  const std::optional<GuildJoinRequestListResponse>& CachedJoinRequests() const { return _cachedJoinRequests; }
  bool IsJoinRequestsFresh() const { return _cachedJoinRequests && IsWithinTtl(_lastJoinRequestsFetchedUtc); }
  int32_t CachedPendingJoinRequestCount() const { return _cachedPendingJoinRequestCount; }
  bool IsPendingJoinRequestCountLoaded() const { return _isPendingJoinRequestCountLoaded; }
  engine::Task<> RefreshGuildRankingAsync();
  const std::optional<GuildGroupRankingResponse>& CachedRanking() const { return _cachedRanking; }
  bool IsRankingFresh() const { return _cachedRanking && IsWithinTtl(_lastRankingFetchedUtc); }
  engine::Task<GuildShopBuyResult> BuyShopItemAsync(int32_t itemID, int32_t quantity);

  // ---- modules (none before InitializeAsync and after Cleanup)
  GuildLevelTableModule* LevelTable() const { return _levelTable.get(); }
  GuildFlagCatalogModule* FlagCatalog() const { return _flagCatalog.get(); }
  GuildContributionModule* Contribution() const { return _contribution.get(); }
  GuildShopCatalogModule* ShopCatalog() const { return _shopCatalog.get(); }
  GuildShopGroupTableModule* ShopGroupTable() const { return _shopGroupTable.get(); }
  GuildGiftCatalogModule* GiftCatalog() const { return _giftCatalog.get(); }
  GuildGiftSeasonModule* GiftSeason() const { return _giftSeason.get(); }
  GuildRaidSeasonModule* RaidSeason() const { return _raidSeason.get(); }
  GuildRaidMemberRewardModule* RaidMemberReward() const { return _raidMemberReward.get(); }
  GuildRaidPersonalRewardModule* RaidPersonalReward() const { return _raidPersonalReward.get(); }
  GuildDiscountModule* Discount() const { return _discount.get(); }
  // The mission module this manager creates at initialisation and drops at cleanup.
  GuildQuestModule* Quest() const;
  GuildRentalModule* Rental() const { return _rental.get(); }

  // ---- guild chat and direct messages (GuildManagerChat.cpp)
  // Lines live on the server; the manager keeps the newest page (RecentChats) and announces each
  // line new to it once (GuildChatReceivedMessage): sent lines and polled pages, never history
  // pages (those are for the panel that asked). At most ChatSpamMaxMessages accepted sends per
  // ChatSpamWindowSeconds of server time; the poll runs every ChatPollIntervalMs of real time while
  // the panel keeps it started and the player is in a live guild.
  static constexpr int32_t ChatSpamWindowSeconds = 60;
  static constexpr int32_t ChatSpamMaxMessages = 20;
  static constexpr int32_t ChatPollIntervalMs = 5000;
  static constexpr int32_t ChatPollFetchLimit = 100;
  static constexpr int32_t ChatPollPreviewLimit = 1;

  struct LocalProfileInfo {
    int32_t profileBorder = 0;
    int32_t profileIcon = 0;
    int32_t appliedPassType = 0;
  };

  engine::Task<std::optional<GuildChatMessage>> SendChatAsync(std::string text);
  engine::Task<std::vector<GuildChatMessage>> GetChatListAsync(std::optional<int32_t> limit = std::nullopt,
                                                               std::optional<engine::DateTime> beforeCreatedAt = std::nullopt);
  engine::Task<bool> SendDmAsync(std::string targetGamerId, std::string text);
  engine::Task<std::vector<GuildChatMessage>> GetDmListAsync(std::optional<int32_t> limit = std::nullopt);
  void StartChatPolling();
  void StopChatPolling();
  void SetChatPanelExpanded(bool expanded) { _isChatPanelExpanded = expanded; }
  bool IsChatPolling() const { return _isChatPolling; }
  const std::vector<GuildChatMessage>& RecentChats() const { return _chatCache; }
  int32_t RemainingChatSendCount();
  int32_t CountRecentSendsInWindow();
  void ResetChatState();
  static engine::DateTime GetNowUtc();
  static void NotifyDailyQuestChatSent();
  static LocalProfileInfo ResolveLocalProfileInfo();

  // ---- gifts and gift seasons (GuildManagerGifts.cpp)
  static constexpr float GiftSeasonTickInterval = 1.0f;

  engine::Task<Reply<GuildSendGiftResponse>> SendGiftAsync(int32_t grade);
  engine::Task<Reply<GuildClaimGiftResponse>> ClaimGiftAsync(int32_t giftIdx);
  // Credits each successful claim; with `outRewards`, adds each credited amount to its currency.
  engine::Task<Reply<GuildClaimGiftMultiResponse>> ClaimGiftMultiAsync(std::vector<int32_t> giftIdxs,
                                                                      std::map<ECurrencyType, int32_t>* outRewards);
  engine::Task<Reply<GuildGiftInfoResponse>> GetGiftInfoAsync(int32_t giftIdx);
  // Fetches the gift box and shows its detail popup (the box as seen by the player); nothing is
  // shown for a number of 0 or below or when the fetch fails.
  engine::Task<> OpenGiftDetailAsync(int32_t giftIdx);
  std::vector<int32_t> CopySelfPendingClaimGiftIdxs() const;
  void MarkGiftClaimedAndPublish(const std::vector<int32_t>& giftIdxs, int32_t myClaimedAmount);
  // The currency a claim pays in (rewardType first, then the key's name ignoring case); -1 for none.
  static int32_t ResolveGiftRewardCurrency(int32_t rewardType, std::string_view currencyKey);
  // What a claim of many adds to its tally: each successful result's share above 0 under the
  // currency it resolves to, summed per currency and held at the int32 end.
  static void TallyGiftClaims(const GuildClaimGiftMultiResponse& data, std::map<ECurrencyType, int32_t>& totals);
  void OnGiftSeasonTick(float deltaTime);
  void DetectGiftSeasonTransition();
  int32_t LastActiveGiftSeasonIndex() const { return _lastActiveGiftSeasonIndex; }
  static engine::DateTime GetGiftSeasonNowUtc();
  static void ClearGiftCurrencies();

  // ---- donations, the daily buff and the minion loadout (GuildManagerDonation.cpp)
  int32_t CachedDailyDonationCount() const { return _cachedDailyDonationCount; }
  bool CanDonateWithAd() const { return _canDonateWithAd; }
  bool IsDailyDonationLoaded() const { return _isDailyDonationLoaded; }
  bool IsDailyDonationFresh() const { return _isDailyDonationLoaded; }
  int32_t CachedDailyDonationMax() const;
  static int32_t CachedDailyDonationGemCost();
  static int32_t ResolveDonationGemCost(EGuildDonateType donateType);
  engine::Task<Reply<GuildDailyDonationResponse>> GetDailyDonationAsync();
  engine::Task<bool> EnsureDailyDonationFreshAsync();
  void ResetDailyDonationCacheStamp();
  engine::Task<Reply<GuildDonateResponse>> DonateAsync(EGuildDonateType donateType);
  void ApplyDonateResponse(const GuildDonateResponse* data, EGuildDonateType donateType, int32_t gemCost);
  engine::Task<Reply<GuildTodayBuffResponse>> GetTodayBuffAsync();
  engine::Task<Reply<GuildRerollBuffResponse>> RerollBuffAsync();
  engine::Task<> SyncMyMinionInfoToServerAsync();

  // ---- the raid (GuildManagerRaid.cpp)
  // Today's status, fresh for CacheTtl, refreshed through one request at a time; a refresh first
  // waits for the last clear submission so that the clear is counted. The boss comes from the
  // stage and enemy tables, not from the server. A paid entry is charged RAID_SPEND_GEM gems only
  // after the server accepted its clear; a submission that fails in any way clears the paid mark,
  // and a failed submission never stops a later refresh.
  const std::optional<GuildRaidStatus>& CachedRaidStatus() const { return _cachedRaidStatus; }
  // The cached status for callers that adjust it before a battle (an expired buff's stack).
  std::optional<GuildRaidStatus>& MutableCachedRaidStatus() { return _cachedRaidStatus; }
  bool IsRaidStatusCacheFresh() const { return _cachedRaidStatus && IsWithinTtl(_lastRaidStatusRefreshUtc); }
  engine::Task<bool> EnsureRaidStatusFreshAsync();
  engine::Task<> RefreshRaidStatusAsync();
  static engine::Task<> ResolveRaidBossAsync(GuildRaidStatus* status);
  void SetPendingRaidEntryPaid(bool paid) { _pendingRaidEntryPaid = paid; }
  bool PendingRaidEntryPaid() const { return _pendingRaidEntryPaid; }
  // Sends the raid boss damage of one battle without waiting; the next refresh awaits it.
  virtual void SubmitRaidClear(int64_t damage);
  static GuildRaidClearRequest BuildClearRequest(int64_t damage);
  engine::Task<> PendingRaidClear() const { return _pendingRaidClear; }
  virtual engine::Task<Reply<GuildRaidClearResponse>> ClearRaidBattleAsync(GuildRaidClearRequest request);
  engine::Task<Reply<GuildRaidStrengthenDoc>> StrengthenRaidBuffAsync();
  engine::Task<Reply<GuildRaidRankingResponse>> GetRaidRankingAsync();
  void ResetRaidCache();
  void OnDailyResetForRaid();

  // ---- raid quests
  const std::optional<GuildRaidQuestStatusResponse>& CachedRaidQuestStatus() const { return _cachedRaidQuestStatus; }
  bool HasClaimableRaidQuest() const;
  void CacheRaidQuestStatus(const std::optional<GuildRaidQuestStatusResponse>& status);
  engine::Task<bool> EnsureRaidQuestStatusFreshAsync();
  engine::Task<Reply<GuildRaidQuestStatusResponse>> GetRaidQuestStatusAsync();
  engine::Task<Reply<GuildRaidQuestClaimResponse>> ClaimRaidQuestAsync(std::string track, int32_t questId);
  engine::Task<Reply<GuildRaidQuestClaimMultiResponse>> ClaimRaidQuestsAsync(std::string track,
                                                                             std::vector<int32_t> questIds);
  void MarkRaidQuestClaimed(const std::string& track, int32_t questId);
  // The reward of each tier of the track newly claimed by a successful claim reply, credited to
  // the wallet unless the server's grants of them were applied already; the amounts credited per currency.
  std::map<ECurrencyType, int32_t> GrantRaidQuestRewards(const std::string& track, const std::vector<int32_t>& questIds,
                                                         const std::vector<std::string>& grantIds);

  static bool IsWithinTtl(engine::DateTime stampUtc);
  static engine::DateTime NowUtcOrFallback();
  static LocalMemberInfo ResolveLocalMemberInfo();
  static int64_t ResolveLocalCombatPower();

 protected:
  using Fetcher = std::function<engine::Task<>()>;
  // The loads of the lobby prewarm, in their order.
  virtual std::vector<Fetcher> PrewarmLoads();
  engine::Task<> RunDedupedAsync(EGuildApiKey key, Fetcher fetcher);

 private:
  IServerService* Server() const;
  template <class T>
  static Reply<T> NotReady() {
    return ServerResponse<T>::MakeError(NOT_READY_MESSAGE);
  }
  template <class T>
  static bool Succeeded(const Reply<T>& reply) {
    return reply && !reply->hasError && reply->data;
  }
  // True (and logged) when Cleanup ran since `session` was read: the reply of a request sent
  // then belongs to a player who has gone, so it touches neither this manager's caches nor the
  // other managers (a claim's share stays a grant on the server for the next login to take).
  bool CleanedUpSince(uint64_t session, const char* operation) const;

  engine::Task<> RunDedupedInternalAsync(EGuildApiKey key, Fetcher fetcher);
  engine::Task<> RefreshMyGuildCoreAsync();
  engine::Task<> RefreshMainRedDotCoreAsync();
  engine::Task<> RefreshPendingJoinRequestsCoreAsync();
  engine::Task<> RefreshGuildRankingCoreAsync();

  void SetCachedMyGuild(std::shared_ptr<Guild> guild);
  void ApplyGuildDoc(const GuildDoc* doc);
  void DropMyGuild();
  void ResetAllCacheStamps();
  void OnDailyResetForMainRedDot(const DailyResetMessage& message);
  void SetPendingJoinRequestCount(int32_t count);
  void DecrementPendingJoinRequestCount();
  void ApplyShopBuyResult(const GuildShopBuyResponse& data, std::map<ECurrencyType, int32_t>& obtainedRewards);
  // The server's currency record into the wallet after a reply the server charged for.
  engine::Task<> ReloadChargedCurrencyAsync(bool charged);
  void PublishGuildChange(bool hadGuild);
  void PublishJoined();
  template <class M>
  static void StartModule(std::unique_ptr<M>& module) {
    module = std::make_unique<M>();
    module->Initialize();
  }
  template <class M>
  static void StopModule(std::unique_ptr<M>& module) {
    if (module) module->Cleanup();
    module.reset();
  }
  // A management reply: apply its guild (when it succeeded and carries one).
  template <class T>
  bool ApplyManagementReply(const Reply<T>& reply) {
    if (!Succeeded(reply) || !reply->data->guild) return false;
    ApplyGuildDoc(&*reply->data->guild);
    return true;
  }
  template <class T, class Call>
  engine::Task<Reply<T>> SendAsync(Call call);

  engine::Task<> ChatPollLoopAsync(engine::CancellationToken token);
  void InitializeGiftSeason();
  void CleanupGiftSeason();
  void InitializeRaidModules();
  void CleanupRaidModules();
  void CreditGiftClaim(int32_t rewardType, const std::string& currencyKey, int32_t amount, const char* caller);
  std::string LocalGamerId() const;

  std::queue<engine::DateTime> _recentSendTimestamps;
  std::set<std::string> _seenChatIds;
  std::set<std::string> _seenDmIds;
  std::vector<GuildChatMessage> _chatCache;
  std::optional<engine::CancellationTokenSource> _chatPollCts;
  bool _isChatPolling = false;
  bool _isChatPanelExpanded = false;
  // Expires with the manager: a poll whose reply comes after it touches nothing.
  std::shared_ptr<int> _chatAlive = std::make_shared<int>(0);

  std::set<int32_t> _selfPendingClaimGiftIdxs;
  pellum::ITickService* _giftSeasonTickService = nullptr;
  float _giftSeasonTickAccumulator = 0.0f;
  int32_t _lastActiveGiftSeasonIndex = 0;

  int32_t _cachedDailyDonationCount = 0;
  bool _canDonateWithAd = false;
  std::optional<int32_t> _serverDailyDonationMax;
  bool _isDailyDonationLoaded = false;

  engine::Ref<ServerManager> _serverManagerRef;
  bool _hasServer = false;
  // Moves on at every Cleanup; a request remembers it to tell whether its player is still here.
  uint64_t _session = 0;
  bool _subscribedToDailyReset = false;
  std::shared_ptr<Guild> _cachedMyGuild;
  engine::DateTime _lastMyGuildRefreshUtc;
  std::optional<GuildMainRedDotResponse> _cachedMainRedDot;
  std::map<EGuildApiKey, std::vector<engine::TaskCompletionSource<>>> _inflightWaiters;

  int32_t _cachedPendingJoinRequestCount = 0;
  bool _isPendingJoinRequestCountLoaded = false;
  std::optional<GuildJoinRequestListResponse> _cachedJoinRequests;
  engine::DateTime _lastJoinRequestsFetchedUtc;
  std::optional<GuildGroupRankingResponse> _cachedRanking;
  engine::DateTime _lastRankingFetchedUtc;

  std::unique_ptr<GuildLevelTableModule> _levelTable;
  std::unique_ptr<GuildFlagCatalogModule> _flagCatalog;
  std::unique_ptr<GuildContributionModule> _contribution;
  std::unique_ptr<GuildShopCatalogModule> _shopCatalog;
  std::unique_ptr<GuildShopGroupTableModule> _shopGroupTable;
  std::unique_ptr<GuildGiftCatalogModule> _giftCatalog;
  std::unique_ptr<GuildGiftSeasonModule> _giftSeason;
  std::unique_ptr<GuildRaidSeasonModule> _raidSeason;
  std::unique_ptr<GuildRaidMemberRewardModule> _raidMemberReward;
  std::unique_ptr<GuildRaidPersonalRewardModule> _raidPersonalReward;
  std::unique_ptr<GuildDiscountModule> _discount;
  std::unique_ptr<GuildRentalModule> _rental;

  engine::Task<> RefreshRaidStatusCoreAsync();
  engine::Task<> SubmitRaidClearCoreAsync(GuildRaidClearRequest request);
  void PublishRaidStatusUpdated();
  std::optional<GuildRaidStatus> _cachedRaidStatus;
  engine::DateTime _lastRaidStatusRefreshUtc = engine::DateTime::MinValue();
  std::optional<std::string> _lastRaidStatusJson;
  engine::Task<> _pendingRaidClear = engine::CompletedTask();
  bool _pendingRaidEntryPaid = false;
  std::optional<GuildRaidQuestStatusResponse> _cachedRaidQuestStatus;
  std::optional<std::string> _lastRaidQuestJson;
};

// The facade call of an operation, or the local "ServerManager not ready" reply without one.
// (IServerService is complete where this is instantiated: the operation files include it.)
template <class T, class Call>
engine::Task<GuildManager::Reply<T>> GuildManager::SendAsync(Call call) {
  IServerService* server = Server();
  if (server == nullptr) co_return NotReady<T>();
  engine::Task<Reply<T>> request = call(*server);
  co_return co_await request;
}

}  // namespace game
