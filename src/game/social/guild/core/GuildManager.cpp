/*
 * Holds the client's view of the player's guild and turns server replies into cached state and
 * messages. Refreshes of the guild, red dot, join requests and ranking go through RunDedupedAsync,
 * so callers that ask while one is running share its result. Player actions note what they need
 * from the old state, await the reply, update the cache and then publish. InitializeAsync has to
 * come first, as it finds the server and starts the modules the lobby and shop use; Cleanup takes
 * them down, fails the waiting callers and raises the session number.
 */
#include "game/social/guild/core/GuildManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/social/guild/core/GuildQuestModule.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(GuildManager);

GuildManager::GuildManager() = default;

// Only chat polling and the gift season are ended here; the subscription, the table modules and
// the waiting callers are dealt with in Cleanup.
GuildManager::~GuildManager() {
  StopChatPolling();
  CleanupGiftSeason();
}

// ---- clock, server access and the runner

engine::DateTime GuildManager::NowUtcOrFallback() {
  ServerTimeManager* clock = nullptr;
  // The server's clock is preferred and the device's is the fallback. Stamps for IsWithinTtl
  // should be taken from here, because it measures their age against this same clock.
  if (ServiceAccessor::TryGet<ServerTimeManager>(clock) && clock != nullptr) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

bool GuildManager::IsWithinTtl(engine::DateTime stampUtc) {
  // MinValue marks a cache that was never filled, so it is stale whatever the clock says. For a
  // real stamp, an age of exactly CacheTtlTicks is already too old.
  if (stampUtc.Ticks() == engine::DateTime::MinValue().Ticks()) return false;
  return (NowUtcOrFallback() - stampUtc).Ticks() < CacheTtlTicks;
}

IServerService* GuildManager::Server() const {
  // The flag is set only when InitializeAsync found a server and is cleared by Cleanup, so callers
  // get null before the one and after the other, and must test for it.
  if (!_hasServer) return nullptr;
  return _serverManagerRef.Get();
}

// The first caller for a key runs its fetcher; later ones get a task that ends with that run, and
// their own fetchers are dropped unused. Three overlapping requests for Ranking thus make one
// server call, with two callers in the waiting list.
engine::Task<> GuildManager::RunDedupedAsync(EGuildApiKey key, Fetcher fetcher) {
  if (auto found = _inflightWaiters.find(key); found != _inflightWaiters.end()) {
    engine::TaskCompletionSource<> joiner;
    found->second.push_back(joiner);
    return joiner.GetTask();
  }
  // Indexing creates an empty list, and its presence marks the key as busy. It has to exist before
  // the fetch starts, so that a request made from then on joins instead of starting a second
  // fetch.
  _inflightWaiters[key];
  return RunDedupedInternalAsync(key, std::move(fetcher));
}

engine::Task<> GuildManager::RunDedupedInternalAsync(EGuildApiKey key, Fetcher fetcher) {
  std::exception_ptr failure;
  try {
    engine::Task<> fetch = fetcher();
    co_await fetch;
  } catch (...) {
    // The exception is kept for later so that success and failure both pass through the removal
    // and the notifying below.
    failure = std::current_exception();
  }
  // The entry leaves the map before any joiner is completed. A joiner that resumes at once and
  // asks again then starts a new fetch instead of waiting on one that has ended. The node can be
  // empty when Cleanup has already taken the list and failed its joiners.
  auto node = _inflightWaiters.extract(key);
  if (!node.empty()) {
    for (const engine::TaskCompletionSource<>& joiner : node.mapped()) {
      if (failure) joiner.TrySetException(failure);
      else joiner.TrySetResult();
    }
  }
  // The caller that started the fetch is not in the list, so it gets the failure through its own
  // task.
  if (failure) std::rethrow_exception(failure);
}

// ---- lifecycle

engine::Task<> GuildManager::InitializeAsync() {
  // Stops a repeated call from subscribing a second time and starting the modules again.
  if (IsInitialized()) co_return;
  ServerManager* server = GetManager<ServerManager>();
  _serverManagerRef = server;
  _hasServer = server != nullptr;
  MessageBroker().Subscribe<DailyResetMessage>(this, &GuildManager::OnDailyResetForMainRedDot);
  _subscribedToDailyReset = true;

  // The table modules, each made and loaded in turn.
  StartModule(_levelTable);
  StartModule(_flagCatalog);
  StartModule(_discount);
  StartModule(_contribution);
  StartModule(_shopCatalog);
  StartModule(_shopGroupTable);
  // The quest module is started through its own static function and reached later through Quest(),
  // so it is not a member here. It is awaited before the rental module starts.
  engine::Task<> quest = GuildQuestModule::Start();
  co_await quest;
  StartModule(_rental);
  // The battle start confirms the lender picked here.
  IGuildRentalModule::Bind(_rental.get());
  // The gift catalogue is loaded before the season begins; Cleanup ends the season first and stops
  // the catalogue after it.
  StartModule(_giftCatalog);
  InitializeGiftSeason();
  InitializeRaidModules();

  engine::Task<> base = BaseService::InitializeAsync();
  co_await base;
}

// The raid's three tables: the season, the members' and the personal rewards, in that order.
void GuildManager::InitializeRaidModules() {
  StartModule(_raidSeason);
  StartModule(_raidMemberReward);
  StartModule(_raidPersonalReward);
}

void GuildManager::CleanupRaidModules() {
  StopModule(_raidSeason);
  StopModule(_raidMemberReward);
  StopModule(_raidPersonalReward);
}

void GuildManager::Cleanup() {
  // The lists are moved to a local first: completing a joiner may resume code that calls
  // RunDedupedAsync, which would change the map while it is being walked.
  auto waiters = std::move(_inflightWaiters);
  // A moved-from map is valid but its contents are unspecified, hence the explicit clear.
  _inflightWaiters.clear();
  for (auto& [key, joiners] : waiters) {
    // Only joiners are failed here. The caller that started a fetch waits on the fetch itself and
    // ends when that ends.
    for (const engine::TaskCompletionSource<>& joiner : joiners)
      joiner.TrySetException(std::make_exception_ptr(GuildManagerCleanupCanceled()));
  }
  // The flag keeps Cleanup from unsubscribing when InitializeAsync never got that far or Cleanup
  // has already run.
  if (_subscribedToDailyReset) {
    MessageBroker().Unsubscribe<DailyResetMessage>(this);
    _subscribedToDailyReset = false;
  }

  ResetChatState();
  CleanupGiftSeason();
  CleanupRaidModules();
  StopModule(_giftCatalog);
  // The binding is removed only if it is this manager's module, so one bound by someone else
  // stays. This comes before the module is stopped, while the pointers can still be compared.
  if (IGuildRentalModule::Current() == _rental.get()) IGuildRentalModule::Bind(nullptr);
  StopModule(_rental);
  GuildQuestModule::Stop();
  StopModule(_shopGroupTable);
  StopModule(_shopCatalog);
  StopModule(_contribution);
  StopModule(_discount);
  StopModule(_flagCatalog);
  StopModule(_levelTable);

  // Empties the caches without a GuildLeftMessage; ClearCache is the variant that announces it.
  ResetAllCacheStamps();
  _serverManagerRef = nullptr;
  _hasServer = false;
  // Operations that noted the earlier number can now tell, through CleanedUpSince, that their
  // reply belongs to a finished session.
  ++_session;
  BaseService::Cleanup();
}

// An operation notes _session before it awaits and passes it here afterwards. If it noted 4 and
// Cleanup has since made it 5, this logs a warning and returns true, and the caller should then
// drop the reply. Equal numbers return false without a log entry.
bool GuildManager::CleanedUpSince(uint64_t session, const char* operation) const {
  if (session == _session) return false;
  engine::Log::Warning(std::string("[GuildManager] ") + operation + ": 응답 전에 정리되어 결과를 적용하지 않습니다.");
  return true;
}

// ---- the player's guild

void GuildManager::SetCachedMyGuild(std::shared_ptr<Guild> guild) {
  // Has to be read before the assignment below, after which HasGuild speaks of the new guild.
  const bool hadGuild = HasGuild();
  _cachedMyGuild = std::move(guild);
  // Null only empties the guild; the stamp and the red dot stay as they were. DropMyGuild clears
  // those as well.
  if (!_cachedMyGuild) return;
  // A disbanded guild is held but not stamped, so storing it does not renew the cache's age.
  if (!_cachedMyGuild->Disbanded) _lastMyGuildRefreshUtc = NowUtcOrFallback();
  // The red dot is asked for only on the step from no guild to a live one, and only if the held
  // answer is missing or says there is no guild. Ordinary guild updates therefore cause no extra
  // request.
  if (!hadGuild && !_cachedMyGuild->Disbanded && (!_cachedMainRedDot || !_cachedMainRedDot->has_guild))
    RefreshMainRedDotAsync().Forget();
}

void GuildManager::ApplyGuildDoc(const GuildDoc* doc) {
  if (doc == nullptr) return;
  // Taken before the guild is replaced, because it chooses the message: updated if there was a
  // guild, joined if not.
  const bool hadGuild = HasGuild();
  SetCachedMyGuild(std::make_shared<Guild>(doc->ToModel()));
  PublishGuildChange(hadGuild);
}

void GuildManager::PublishGuildChange(bool hadGuild) {
  if (hadGuild) {
    GuildUpdatedMessage message;
    message.Guild = _cachedMyGuild;
    MessageBroker().PublishSafe(message);
  } else {
    PublishJoined();
  }
}

void GuildManager::PublishJoined() {
  GuildJoinedMessage message;
  message.Guild = _cachedMyGuild;
  MessageBroker().PublishSafe(message);
}

// Applies the guild in a reply and then reports a level-up. With level 4 cached and a document of
// level 5, the guild change is published first and then a level-up from 4 to 5. A null document
// skips both, even when leveledUp is set.
void GuildManager::ApplyGuildDocFromResponse(const GuildDoc* doc, bool leveledUp) {
  if (doc == nullptr) return;
  // Read before ApplyGuildDoc replaces the guild; without a cached guild the old level is reported
  // as 0.
  const int32_t oldLevel = _cachedMyGuild ? _cachedMyGuild->Level : 0;
  ApplyGuildDoc(doc);
  // The caller's flag decides, not a comparison of the two levels.
  if (!leveledUp) return;
  GuildLevelUpMessage message;
  message.OldLevel = oldLevel;
  message.NewLevel = _cachedMyGuild ? _cachedMyGuild->Level : oldLevel;
  MessageBroker().PublishSafe(message);
}

// Publishes nothing: callers note the guild's index beforehand and send GuildLeftMessage
// themselves. The pending request count keeps its value and only loses its "loaded" mark.
void GuildManager::DropMyGuild() {
  _cachedMyGuild.reset();
  _lastMyGuildRefreshUtc = engine::DateTime::MinValue();
  _cachedMainRedDot.reset();
  _isPendingJoinRequestCountLoaded = false;
}

engine::Task<> GuildManager::RefreshMyGuildAsync() {
  Fetcher fetch = [this] { return RefreshMyGuildCoreAsync(); };
  return RunDedupedAsync(EGuildApiKey::MyGuild, std::move(fetch));
}

engine::Task<> GuildManager::EnsureMyGuildFreshAsync() {
  if (IsMyGuildCacheFresh()) co_return;
  engine::Task<> refresh = RefreshMyGuildAsync();
  co_await refresh;
}

engine::Task<> GuildManager::RefreshMyGuildCoreAsync() {
  IServerService* server = Server();
  if (server == nullptr) {
    RLog::LogError("[GuildManager] ServerManager 가 준비되지 않았습니다.");
    co_return;
  }
  engine::Task<Reply<GuildGetMyResponse>> request = server->GetMyGuildAsync();
  Reply<GuildGetMyResponse> reply = co_await request;
  // A failed reply leaves the guild and its stamp alone, so a lost connection is not taken for
  // having left. Only a successful reply without a guild leads to the drop below.
  if (!Succeeded(reply)) co_return;
  const bool hadGuild = HasGuild();
  // Noted now because DropMyGuild discards the guild that the left message has to name.
  const int32_t oldIdx = _cachedMyGuild ? _cachedMyGuild->GuildIdx : 0;
  if (reply->data->guild) {
    SetCachedMyGuild(std::make_shared<Guild>(reply->data->guild->ToModel()));
    PublishGuildChange(hadGuild);
    co_return;
  }
  DropMyGuild();
  ResetDailyDonationCacheStamp();
  if (hadGuild) {
    GuildLeftMessage message;
    message.GuildIdx = oldIdx;
    message.Disbanded = false;
    MessageBroker().PublishSafe(message);
  }
}

// Values and stamps are cleared in pairs, so that no old stamp can vouch for an emptied cache.
void GuildManager::ResetAllCacheStamps() {
  _cachedMyGuild.reset();
  _lastMyGuildRefreshUtc = engine::DateTime::MinValue();
  _cachedRanking.reset();
  _lastRankingFetchedUtc = engine::DateTime::MinValue();
  _cachedJoinRequests.reset();
  _lastJoinRequestsFetchedUtc = engine::DateTime::MinValue();
  ResetDailyDonationCacheStamp();
  ResetRaidCache();
}

void GuildManager::ClearCache() {
  const bool hadGuild = _cachedMyGuild != nullptr;
  // The index is saved before the reset, and the message goes out only after everything is
  // cleared, so a handler already finds no guild.
  const int32_t oldIdx = hadGuild ? _cachedMyGuild->GuildIdx : 0;
  ResetAllCacheStamps();
  _cachedMainRedDot.reset();
  _isPendingJoinRequestCountLoaded = false;
  if (!hadGuild) return;
  GuildLeftMessage message;
  message.GuildIdx = oldIdx;
  MessageBroker().PublishSafe(message);
}

// ---- the main red dot, the lobby, the day

engine::Task<> GuildManager::RefreshMainRedDotAsync() {
  Fetcher fetch = [this] { return RefreshMainRedDotCoreAsync(); };
  return RunDedupedAsync(EGuildApiKey::MainRedDot, std::move(fetch));
}

engine::Task<> GuildManager::RefreshMainRedDotCoreAsync() {
  IServerService* server = Server();
  if (server == nullptr) co_return;
  engine::Task<Reply<GuildMainRedDotResponse>> request = server->GetGuildMainRedDotAsync();
  Reply<GuildMainRedDotResponse> reply = co_await request;
  // On failure the previous red dot is kept and no message is sent.
  if (!Succeeded(reply)) co_return;
  _cachedMainRedDot = *reply->data;
  MessageBroker().PublishSafe(GuildMainRedDotChangedMessage{});
}

std::vector<GuildManager::Fetcher> GuildManager::PrewarmLoads() {
  // What the guild lobby shows, started in this order: the shop catalogue, the discount, the
  // missions (asked every time), today's donations, the rental candidates, the raid status and
  // the raid missions (asked every time). A missing module counts as a load that succeeded.
  std::vector<Fetcher> loads;
  // The bool each load returns is awaited but dropped, so a load that reports false does not fail
  // the prewarm; only an exception does. The "ensure fresh" loads may be answered from their
  // cache.
  loads.push_back([this]() -> engine::Task<> {
    if (_shopCatalog == nullptr) co_return;
    engine::Task<bool> load = _shopCatalog->EnsureFreshAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    if (_discount == nullptr) co_return;
    engine::Task<bool> load = _discount->EnsureFreshAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    GuildQuestModule* quest = Quest();
    if (quest == nullptr) co_return;
    engine::Task<bool> load = quest->RefreshStatusAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    engine::Task<bool> load = EnsureDailyDonationFreshAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    if (_rental == nullptr) co_return;
    engine::Task<bool> load = _rental->EnsureFreshAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    engine::Task<bool> load = EnsureRaidStatusFreshAsync();
    co_await load;
  });
  loads.push_back([this]() -> engine::Task<> {
    engine::Task<bool> load = EnsureRaidQuestStatusFreshAsync();
    co_await load;
  });
  return loads;
}

engine::Task<> GuildManager::PrewarmLobbyDataAsync() {
  if (!HasGuild()) co_return;
  std::vector<Fetcher> loads = PrewarmLoads();
  if (loads.empty()) co_return;
  // Fails with the first failure; the other loads run on.
  engine::TaskCompletionSource<> done;
  // The counter is shared because the watchers can outlive this function when an early failure
  // ends the wait.
  auto left = std::make_shared<size_t>(loads.size());
  std::vector<engine::Task<>> running;
  // Every load is called before the first is awaited, so slow requests overlap instead of adding
  // up.
  for (Fetcher& load : loads) {
    running.push_back(load());
  }
  for (engine::Task<>& task : running) {
    // The lambda captures nothing and takes all it needs as parameters. A coroutine's parameters
    // are copied into its frame, while captures live in the lambda object, which is gone at the
    // end of each loop turn.
    auto watch = [](engine::Task<> task, engine::TaskCompletionSource<> done, std::shared_ptr<size_t> left) -> engine::Task<> {
      try {
        co_await task;
      } catch (...) {
        // Only the first call to complete the source counts; later failures are swallowed.
        done.TrySetException(std::current_exception());
      }
      // Each watcher counts down, whether its load failed or not. With the seven loads above, the
      // seventh to finish brings the count to 0 and completes the wait, unless a failure already
      // has.
      if (--*left == 0) done.TrySetResult();
    };
    watch(task, done, left).Forget();
  }
  engine::Task<> all = done.GetTask();
  co_await all;
}

void GuildManager::OnDailyResetForMainRedDot(const DailyResetMessage&) {
  RefreshMainRedDotAsync().Forget();
  // The modules are tested because a reset can arrive while one of them is not there.
  if (_shopCatalog) _shopCatalog->InvalidateCache();
  if (GuildQuestModule* quest = Quest()) quest->InvalidateCache();
  ResetDailyDonationCacheStamp();
  OnDailyResetForRaid();
}

GuildQuestModule* GuildManager::Quest() const { return GuildQuestModule::Current(); }

float GuildManager::GetMyLevelEffectRatio(EGuildLevelEffect effect) const {
  if (!HasGuild() || _levelTable == nullptr) return 0.0f;
  // The table holds percentages, so a value of 15 comes back as 0.15. Without a guild or a level
  // table the answer is 0, which means no bonus.
  return _levelTable->GetEffectValue(_cachedMyGuild->Level, effect) / 100.0f;
}

// ---- membership and management

GuildManager::LocalMemberInfo GuildManager::ResolveLocalMemberInfo() {
  // Without a player data manager, the level, border and icon keep their default values; the
  // combat power is worked out separately and does not depend on it.
  LocalMemberInfo info;
  PlayerDataManager* player = nullptr;
  if (ServiceAccessor::TryGet<PlayerDataManager>(player) && player != nullptr) {
    info.level = player->CurrentLevel();
    info.profileBorder = player->EquippedFrameIndex();
    info.profileIcon = player->EquippedIconIndex();
  }
  info.combatPower = ResolveLocalCombatPower();
  return info;
}

int64_t GuildManager::ResolveLocalCombatPower() {
  DamageCalculationManager* damage = nullptr;
  if (!ServiceAccessor::TryGet<DamageCalculationManager>(damage) || damage == nullptr) return 0;
  const float power = damage->BaseAttackPower();
  // NaN, infinity and negative power are all sent as 0.
  if (!std::isfinite(power) || power < 0.0f) return 0;
  // As a float, the largest int64 rounds up to 2^63, which no longer fits. The test with >=
  // catches that value too, since converting an out-of-range float is undefined. Below it the cast
  // just drops the fraction: 1234.9 becomes 1234.
  if (power >= static_cast<float>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(power);
}

// Replaces the local currency amounts with the server's after an action the server charged for.
// Callers can pass the success of their reply as the flag, so a failed action reloads nothing. A
// failed reload is logged and the caller carries on, because the action itself has gone through.
engine::Task<> GuildManager::ReloadChargedCurrencyAsync(bool charged) {
  if (!charged) co_return;
  PlayerDataManager* player = nullptr;
  if (!ServiceAccessor::TryGet<PlayerDataManager>(player) || player == nullptr) co_return;
  engine::Task<bool> reload = player->LoadAndApplyServerCurrencyDataAsync();
  if (!co_await reload) RLog::LogError("[GuildManager] 서버 재화 데이터를 다시 불러오지 못했습니다.");
}

engine::Task<GuildManager::Reply<GuildCreateResponse>> GuildManager::CreateGuildAsync(std::string name, std::string intro,
                                                                                       std::string notice, int32_t iconIdx,
                                                                                       EGuildJoinType joinType) {
  const LocalMemberInfo me = ResolveLocalMemberInfo();
  // Capturing by reference works because the arguments and `me` live in this coroutine's frame,
  // which stays in place while the send is awaited. The other actions below rely on the same.
  auto call = [&](IServerService& s) {
    return s.CreateGuildAsync(name, notice, iconIdx, joinType, me.level, me.profileBorder, me.profileIcon, me.combatPower);
  };
  engine::Task<Reply<GuildCreateResponse>> send = SendAsync<GuildCreateResponse>(call);
  Reply<GuildCreateResponse> reply = co_await send;
  // A success without a guild is returned as it is, with nothing cached or announced.
  if (!Succeeded(reply) || !reply->data->guild) co_return reply;
  // The server took the founding gems from its record: read it back before anything saves.
  engine::Task<> reload = ReloadChargedCurrencyAsync(true);
  co_await reload;
  SetCachedMyGuild(std::make_shared<Guild>(reply->data->guild->ToModel()));
  // The intro is not part of the create request, so it follows as a second call, which needs the
  // guild to exist. Whatever becomes of it, the caller gets the reply to the creation.
  if (!intro.empty()) {
    if (IServerService* server = Server()) {
      engine::Task<Reply<GuildUpdateIntroResponse>> introCall = server->UpdateGuildIntroAsync(intro);
      Reply<GuildUpdateIntroResponse> introReply = co_await introCall;
      ApplyManagementReply(introReply);
    }
  }
  // The joined message waits until the intro call is over.
  PublishJoined();
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildJoinResponse>> GuildManager::JoinGuildAsync(int32_t guildIdx, std::string message) {
  const LocalMemberInfo me = ResolveLocalMemberInfo();
  auto call = [&](IServerService& s) {
    return s.JoinGuildAsync(guildIdx, message, me.level, me.profileBorder, me.profileIcon, me.combatPower);
  };
  engine::Task<Reply<GuildJoinResponse>> send = SendAsync<GuildJoinResponse>(call);
  Reply<GuildJoinResponse> reply = co_await send;
  if (!Succeeded(reply)) co_return reply;
  // There are two good outcomes. A pending request leaves the player without a guild, so only the
  // sent request is announced; otherwise the guild is cached first and the joining announced after
  // it.
  if (reply->data->pending) {
    GuildJoinRequestSentMessage sent;
    sent.GuildIdx = guildIdx;
    MessageBroker().PublishSafe(sent);
  } else if (reply->data->guild) {
    SetCachedMyGuild(std::make_shared<Guild>(reply->data->guild->ToModel()));
    PublishJoined();
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildQuickJoinResponse>> GuildManager::QuickJoinAsync(
    std::vector<int32_t> candidateGuildIdxes) {
  const LocalMemberInfo me = ResolveLocalMemberInfo();
  auto call = [&](IServerService& s) {
    return s.QuickJoinGuildAsync(candidateGuildIdxes, me.level, me.profileBorder, me.profileIcon, me.combatPower);
  };
  engine::Task<Reply<GuildQuickJoinResponse>> send = SendAsync<GuildQuickJoinResponse>(call);
  Reply<GuildQuickJoinResponse> reply = co_await send;
  // A success may carry no guild; then the state stays as it was and the caller learns the outcome
  // from the reply.
  if (Succeeded(reply) && reply->data->guild) {
    SetCachedMyGuild(std::make_shared<Guild>(reply->data->guild->ToModel()));
    PublishJoined();
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildCancelJoinRequestResponse>> GuildManager::CancelJoinRequestAsync(int32_t guildIdx) {
  auto call = [&](IServerService& s) { return s.CancelJoinRequestAsync(guildIdx); };
  engine::Task<Reply<GuildCancelJoinRequestResponse>> send = SendAsync<GuildCancelJoinRequestResponse>(call);
  Reply<GuildCancelJoinRequestResponse> reply = co_await send;
  // Success alone is not enough: the message goes out only if the server says the request was
  // really cancelled.
  if (Succeeded(reply) && reply->data->canceled) {
    GuildJoinRequestCanceledMessage canceled;
    canceled.GuildIdx = guildIdx;
    MessageBroker().PublishSafe(canceled);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildLeaveResponse>> GuildManager::LeaveGuildAsync() {
  // Noted before the send, since the cached guild can change during the wait and is dropped before
  // the message is built.
  const int32_t oldIdx = _cachedMyGuild ? _cachedMyGuild->GuildIdx : 0;
  auto call = [](IServerService& s) { return s.LeaveGuildAsync(); };
  engine::Task<Reply<GuildLeaveResponse>> send = SendAsync<GuildLeaveResponse>(call);
  Reply<GuildLeaveResponse> reply = co_await send;
  if (!Succeeded(reply)) co_return reply;
  DropMyGuild();
  ResetDailyDonationCacheStamp();
  // Goes through the setter so that listeners to the count hear of the change. The left message
  // follows once all of the guild's state is gone.
  SetPendingJoinRequestCount(0);
  GuildLeftMessage left;
  left.GuildIdx = oldIdx;
  left.Disbanded = reply->data->disbanded;
  MessageBroker().PublishSafe(left);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildUpdateNoticeResponse>> GuildManager::UpdateNoticeAsync(std::string notice) {
  auto call = [&](IServerService& s) { return s.UpdateGuildNoticeAsync(notice); };
  engine::Task<Reply<GuildUpdateNoticeResponse>> send = SendAsync<GuildUpdateNoticeResponse>(call);
  Reply<GuildUpdateNoticeResponse> reply = co_await send;
  ApplyManagementReply(reply);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildUpdateIntroResponse>> GuildManager::UpdateIntroAsync(std::string intro) {
  auto call = [&](IServerService& s) { return s.UpdateGuildIntroAsync(intro); };
  engine::Task<Reply<GuildUpdateIntroResponse>> send = SendAsync<GuildUpdateIntroResponse>(call);
  Reply<GuildUpdateIntroResponse> reply = co_await send;
  ApplyManagementReply(reply);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildUpdateIconResponse>> GuildManager::UpdateGuildIconAsync(int32_t iconIdx) {
  auto call = [&](IServerService& s) { return s.UpdateGuildIconAsync(iconIdx); };
  engine::Task<Reply<GuildUpdateIconResponse>> send = SendAsync<GuildUpdateIconResponse>(call);
  Reply<GuildUpdateIconResponse> reply = co_await send;
  // The wallet is read back before the guild change is applied, so the new balance is in place by
  // the time the new icon is.
  engine::Task<> reload = ReloadChargedCurrencyAsync(Succeeded(reply));
  co_await reload;
  ApplyManagementReply(reply);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildUpdateNameResponse>> GuildManager::UpdateGuildNameAsync(std::string newName) {
  auto call = [&](IServerService& s) { return s.UpdateGuildNameAsync(newName); };
  engine::Task<Reply<GuildUpdateNameResponse>> send = SendAsync<GuildUpdateNameResponse>(call);
  Reply<GuildUpdateNameResponse> reply = co_await send;
  // A rename follows the order of the icon change; a refused name passes false and skips the
  // reload.
  engine::Task<> reload = ReloadChargedCurrencyAsync(Succeeded(reply));
  co_await reload;
  ApplyManagementReply(reply);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildUpdateJoinTypeResponse>> GuildManager::UpdateJoinTypeAsync(EGuildJoinType joinType) {
  auto call = [&](IServerService& s) { return s.UpdateGuildJoinTypeAsync(joinType); };
  engine::Task<Reply<GuildUpdateJoinTypeResponse>> send = SendAsync<GuildUpdateJoinTypeResponse>(call);
  Reply<GuildUpdateJoinTypeResponse> reply = co_await send;
  if (ApplyManagementReply(reply)) {
    GuildJoinTypeChangedMessage changed;
    changed.JoinType = joinType;
    MessageBroker().PublishSafe(changed);
    // A guild open to everyone has no requests waiting for approval. Switching to APPROVAL leaves
    // the count alone.
    if (joinType == EGuildJoinType::FREE) SetPendingJoinRequestCount(0);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildKickMemberResponse>> GuildManager::KickMemberAsync(std::string targetGamerId) {
  auto call = [&](IServerService& s) { return s.KickGuildMemberAsync(targetGamerId); };
  engine::Task<Reply<GuildKickMemberResponse>> send = SendAsync<GuildKickMemberResponse>(call);
  Reply<GuildKickMemberResponse> reply = co_await send;
  // The reply is applied first, so the cache is brought up to date before the member's removal is
  // announced.
  if (ApplyManagementReply(reply)) {
    GuildMemberLeftMessage left;
    left.GamerId = targetGamerId;
    left.WasKicked = true;
    MessageBroker().PublishSafe(left);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildSetMemberRankResponse>> GuildManager::SetMemberRankAsync(std::string targetGamerId,
                                                                                               EGuildMemberRank newRank) {
  auto call = [&](IServerService& s) { return s.SetGuildMemberRankAsync(targetGamerId, newRank); };
  engine::Task<Reply<GuildSetMemberRankResponse>> send = SendAsync<GuildSetMemberRankResponse>(call);
  Reply<GuildSetMemberRankResponse> reply = co_await send;
  ApplyManagementReply(reply);
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildTransferLeaderResponse>> GuildManager::TransferLeaderAsync(std::string targetGamerId) {
  // Copied before the send because applying the reply can replace the guild, and with it the old
  // leader's id. It is empty when no guild is cached.
  const std::string oldLeader = _cachedMyGuild ? _cachedMyGuild->LeaderGamerId : std::string();
  auto call = [&](IServerService& s) { return s.TransferGuildLeaderAsync(targetGamerId); };
  engine::Task<Reply<GuildTransferLeaderResponse>> send = SendAsync<GuildTransferLeaderResponse>(call);
  Reply<GuildTransferLeaderResponse> reply = co_await send;
  if (ApplyManagementReply(reply)) {
    GuildLeaderChangedMessage changed;
    changed.OldGamerId = oldLeader;
    changed.NewGamerId = targetGamerId;
    MessageBroker().PublishSafe(changed);
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildAcceptJoinRequestResponse>> GuildManager::AcceptJoinRequestAsync(
    std::string targetGamerId) {
  auto call = [&](IServerService& s) { return s.AcceptGuildJoinRequestAsync(targetGamerId); };
  engine::Task<Reply<GuildAcceptJoinRequestResponse>> send = SendAsync<GuildAcceptJoinRequestResponse>(call);
  Reply<GuildAcceptJoinRequestResponse> reply = co_await send;
  if (ApplyManagementReply(reply)) {
    GuildMemberJoinedMessage joined;
    // The id is taken from the reply, not from the argument, so the message names whom the server
    // accepted.
    joined.GamerId = reply->data->accepted_gamer_id;
    MessageBroker().PublishSafe(joined);
    DecrementPendingJoinRequestCount();
  }
  co_return reply;
}

engine::Task<GuildManager::Reply<GuildRejectJoinRequestResponse>> GuildManager::RejectJoinRequestAsync(
    std::string targetGamerId) {
  auto call = [&](IServerService& s) { return s.RejectGuildJoinRequestAsync(targetGamerId); };
  engine::Task<Reply<GuildRejectJoinRequestResponse>> send = SendAsync<GuildRejectJoinRequestResponse>(call);
  Reply<GuildRejectJoinRequestResponse> reply = co_await send;
  // Only an error-free reply is asked for, as its data is not read. A rejection adds no member, so
  // just the count changes.
  if (reply && !reply->hasError) DecrementPendingJoinRequestCount();
  co_return reply;
}

engine::Task<> GuildManager::SyncMyCombatPowerAsync() {
  IServerService* server = Server();
  if (server == nullptr) co_return;
  engine::Task<Reply<GuildCombatPowerResponse>> send = server->SetMyGuildCombatPowerAsync(ResolveLocalCombatPower());
  // The reply is awaited but not examined; no cached state depends on it.
  co_await send;
}

void GuildManager::StartCombatPowerSync() {
  // Lets code without a manager at hand start the sync. It does nothing when there is no manager,
  // and the caller does not wait for the result.
  if (GuildManager* guild = FindManagerQuietly<GuildManager>()) guild->SyncMyCombatPowerAsync().Forget();
}

bool GuildManager::IsMyGuildLeader() const {
  if (!_cachedMyGuild) return false;
  ServerManager* server = nullptr;
  if (!ServiceAccessor::TryGet<ServerManager>(server) || server == nullptr) return false;
  const std::string& me = server->CurrentGamerId();
  // An empty id has to be ruled out, or a player without one would match a guild whose leader id
  // is empty as well.
  return !me.empty() && me == _cachedMyGuild->LeaderGamerId;
}

// ---- join requests and the count

engine::Task<> GuildManager::RefreshPendingJoinRequestsAsync() {
  Fetcher fetch = [this] { return RefreshPendingJoinRequestsCoreAsync(); };
  return RunDedupedAsync(EGuildApiKey::JoinRequests, std::move(fetch));
}

engine::Task<> GuildManager::RefreshPendingJoinRequestsCoreAsync() {
  IServerService* server = Server();
  if (server == nullptr) co_return;
  engine::Task<Reply<GuildJoinRequestListResponse>> request = server->ListGuildJoinRequestsAsync();
  Reply<GuildJoinRequestListResponse> reply = co_await request;
  if (!Succeeded(reply)) co_return;
  _cachedJoinRequests = *reply->data;
  _lastJoinRequestsFetchedUtc = NowUtcOrFallback();
  // Marked as loaded before the count is set, so a handler of the count message already sees it as
  // known.
  _isPendingJoinRequestCountLoaded = true;
  // A reply without a list counts as no requests.
  SetPendingJoinRequestCount(_cachedJoinRequests->requests ? static_cast<int32_t>(_cachedJoinRequests->requests->size()) : 0);
}

void GuildManager::SetPendingJoinRequestCount(int32_t count) {
  // Negative counts become 0, and an unchanged count sends no message. From 3, setting -1 stores
  // and publishes 0; setting -1 again does nothing.
  if (count < 0) count = 0;
  if (count == _cachedPendingJoinRequestCount) return;
  _cachedPendingJoinRequestCount = count;
  GuildPendingJoinRequestCountChangedMessage changed;
  changed.Count = count;
  MessageBroker().PublishSafe(changed);
}

void GuildManager::DecrementPendingJoinRequestCount() {
  // A local adjustment that saves reading the list again; the next refresh puts the server's count
  // in its place. At 0 it stays at 0.
  if (_cachedPendingJoinRequestCount > 0) SetPendingJoinRequestCount(_cachedPendingJoinRequestCount - 1);
}

// ---- ranking

engine::Task<> GuildManager::RefreshGuildRankingAsync() {
  Fetcher fetch = [this] { return RefreshGuildRankingCoreAsync(); };
  return RunDedupedAsync(EGuildApiKey::Ranking, std::move(fetch));
}

engine::Task<> GuildManager::RefreshGuildRankingCoreAsync() {
  IServerService* server = Server();
  if (server == nullptr) co_return;
  engine::Task<Reply<GuildGroupRankingResponse>> request = server->GetGuildGroupRankingAsync();
  Reply<GuildGroupRankingResponse> reply = co_await request;
  if (!Succeeded(reply)) co_return;
  _cachedRanking = *reply->data;
  // Stamped when the reply arrives, not when it was asked for. A failed reply returns earlier and
  // leaves both the old ranking and its age.
  _lastRankingFetchedUtc = NowUtcOrFallback();
}

// ---- the shop

engine::Task<GuildManager::GuildShopBuyResult> GuildManager::BuyShopItemAsync(int32_t itemID, int32_t quantity) {
  GuildShopBuyResult result;
  IServerService* server = Server();
  if (server == nullptr) {
    result.Response = NotReady<GuildShopBuyResponse>();
    co_return result;
  }
  // Without a catalogue, or for an item it does not know, the purchase is sent as a plain item.
  const GuildShopCatalogItem* item = _shopCatalog ? _shopCatalog->GetServerItem(itemID) : nullptr;
  const bool group = item != nullptr && item->groupId > 0;
  // A grouped item is bought through its group, one at a time. Item 12 in group 3 with quantity 5
  // is sent as id 3, quantity 1; item 12 without a group and with quantity 0 is sent as id 12,
  // quantity 1.
  const int32_t sendId = group ? item->groupId : itemID;
  const int32_t sendQuantity = group ? 1 : std::max(1, quantity);
  engine::Task<Reply<GuildShopBuyResponse>> send = server->BuyGuildShopItemAsync(sendId, sendQuantity);
  result.Response = co_await send;
  // A refused purchase ends here, before the catalogue, the wallet or any quest is touched.
  if (!Succeeded(result.Response)) co_return result;
  if (_shopCatalog) _shopCatalog->ApplyBuyResponse(&*result.Response->data);
  ApplyShopBuyResult(*result.Response->data, result.ObtainedRewards);
  // After a group purchase the catalogue is read anew, and this is awaited so the caller gets the
  // result only once that read has ended.
  if (group && _shopCatalog) {
    engine::Task<bool> refresh = _shopCatalog->RefreshAsync();
    co_await refresh;
  }
  DailyQuestManager* quests = nullptr;
  if (ServiceAccessor::TryGet<DailyQuestManager>(quests) && quests != nullptr)
    quests->UpdateQuestProgress(EDailyQuestCondition::ClanShopPurchase, 1);
  // Daily quests and guild missions are counted separately, each by one per purchase whatever the
  // quantity.
  if (GuildQuestModule* missions = GuildQuestModule::Current()) missions->IncrementProgress(EDailyQuestCondition::ClanShopPurchase, 1);
  co_return result;
}

void GuildManager::ApplyShopBuyResult(const GuildShopBuyResponse& data,
                                      std::map<ECurrencyType, int32_t>& obtainedRewards) {
  // Without a wallet nothing is charged or credited, and obtainedRewards stays as the caller
  // passed it.
  CurrencyManager* wallet = GetManager<CurrencyManager>();
  if (wallet == nullptr) return;
  constexpr const char* CALLER = "ApplyShopBuyResult";
  const ECurrencyType cost = GuildShopCurrencyMapper::Resolve(data.costType);
  if (cost != ECurrencyType::None && data.costAmount > 0) {
    // The wallet takes 32-bit changes, so the cost is capped before it is negated: 3,000,000,000
    // is charged as 2,147,483,647. A cost of zero or less, or one that resolves to no currency, is
    // skipped.
    const int64_t charged = std::min<int64_t>(data.costAmount, std::numeric_limits<int32_t>::max());
    wallet->ModifyCurrency(cost, -static_cast<int32_t>(charged), false, false, CALLER);
  }
  const ECurrencyType reward = GuildShopCurrencyMapper::Resolve(data.rewardCurrencyType);
  if (reward != ECurrencyType::None && data.rewardAmount > 0) {
    CurrencyManager::CurrencyMap obtained;
    // The wallet fills `obtained` with what the credit came to, and that, not the amount in the
    // reply, is reported to the caller.
    wallet->ModifyCurrency(reward, data.rewardAmount, obtained, false, false, CALLER);
    for (const auto& [type, amount] : obtained) {
      // Added to what is already listed for the currency and held at the 32-bit limit instead of
      // wrapping; amounts below 1 are left out.
      if (amount >= 1) engine::AddSaturated(obtainedRewards[type], amount);
    }
  }
  // One save covers both the charge and the reward. It is not awaited, so the purchase does not
  // wait for it.
  wallet->SaveCurrencyDataAsync().Forget();
}

}  // namespace game
