/*
 * Turns game events into mission progress and exchanges that progress with the server. Progress
 * and completion are kept per quest, while amounts waiting to be sent are kept per condition,
 * because one event can move several missions but is reported once. The binder feeds
 * IncrementProgress, Tick decides when a batch leaves, and the replies overwrite the local
 * numbers. A status response replaces the day's state, and its daily key marks that state as
 * loaded. Claims are checked against this local state first, then sent, and change it only after
 * an accepted reply. Coroutines keep a shared alive flag and test it after a suspension before
 * touching members.
 */
#include "game/social/guild/core/GuildQuestModule.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>

#include "engine/platform/VendorServices.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/QuestConditionBinder.h"
#include "game/server/ServerManager.h"
#include "game/social/guild/core/GuildDataLoader.h"
#include "game/social/guild/core/GuildManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

using QC = EDailyQuestCondition;

// Callers test the result for null on each use; RefreshStatusAsync even asks a second time after
// its flush, because the manager may have gone while it was suspended.
ServerManager* QuestFacade() {
  ServerManager* server = nullptr;
  ServiceAccessor::TryGet<ServerManager>(server);
  return server;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The single owner of the running module. Being a function-local static, it is built on first use
// and does not depend on the initialisation order of other statics.
std::unique_ptr<GuildQuestModule>& QuestSlot() {
  static std::unique_ptr<GuildQuestModule> current;
  return current;
}

}  // namespace

GuildQuestModule* GuildQuestModule::Current() { return QuestSlot().get(); }

// The old module is ended before the new one is built, so two modules are never subscribed at once
// and no event is counted twice.
engine::Task<> GuildQuestModule::Start() {
  Stop();
  QuestSlot() = std::make_unique<GuildQuestModule>();
  return QuestSlot()->InitializeAsync();
}

// Does nothing when no module runs, which lets Start call it unconditionally. The destructor that
// follows Cleanup finds the binder and tick pointer already empty and skips its own release.
void GuildQuestModule::Stop() {
  if (!QuestSlot()) return;
  QuestSlot()->Cleanup();
  QuestSlot().reset();
}

GuildQuestModule::GuildQuestModule() = default;

// Setting the flag to false tells suspended coroutines that the module is gone. They hold their
// own reference to the bool, so reading it stays valid after the members are destroyed.
GuildQuestModule::~GuildQuestModule() {
  *_alive = false;
  if (_binder) _binder->Dispose();
  // The stored pointer is used only if the installer still hands out the same service; a service
  // replaced or removed in the meantime may no longer exist, and calling through the old pointer
  // would be invalid.
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &GuildQuestModule::Tick);
}

double GuildQuestModule::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Missions with these conditions still move locally in IncrementProgress; the difference is that
// no entry is made in _pending.
bool GuildQuestModule::IsInternalCondition(EDailyQuestCondition condition) {
  return condition == QC::ClanChat || condition == QC::ClanContribution || condition == QC::ClanShopPurchase;
}

template <class M>
void GuildQuestModule::Publish(const M& message) const {
  // Without a broker the message is dropped, but the state change it describes stands.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
}

// ---- lifecycle

engine::Task<> GuildQuestModule::InitializeAsync() {
  // A second call returns here, so the tick and the triggers are not subscribed twice. The work
  // below runs without suspending; the returned task is already complete.
  if (_initialized) return engine::CompletedTask();
  LoadTables();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &GuildQuestModule::Tick, 0.0f, false, true);
  // Set before the triggers are bound, because the binder's gate reads this flag whenever it
  // decides whether to count.
  _initialized = true;
  BindTriggers();
  return engine::CompletedTask();
}

void GuildQuestModule::Cleanup() {
  // Triggers go first, so no event can count into the maps while they are being emptied. Amounts
  // still pending are discarded here, not sent.
  if (_binder) {
    _binder->Dispose();
    _binder.reset();
  }
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &GuildQuestModule::Tick);
  _tickService = nullptr;
  _byId.clear();
  _byCondition.clear();
  _activeQuests.clear();
  _tierByIndex.clear();
  _progressAll.clear();
  _progress.clear();
  _completed.clear();
  _claimedQuests.clear();
  _claimedTiers.clear();
  _claimableTiers.clear();
  _totalExp = 0;
  _pending.clear();
  _lastIncrementTime.reset();
  _firstPendingTime.reset();
  _isFlushing = false;
  _dailyKey.reset();
  _invalidatedDailyKey.reset();
  _initialized = false;
}

void GuildQuestModule::LoadTables() {
  // The containers are emptied first because the vectors are appended to; a reload would otherwise
  // list each mission twice.
  _byId.clear();
  _byCondition.clear();
  _activeQuests.clear();
  _tierByIndex.clear();
  _progressAll.clear();
  for (ClanQuestDataData& row : GuildDataLoader::LoadRows<ClanQuestDataData>("ClanQuestData")) {
    // One immutable row is shared by the lookup maps and the active list, and a claim in progress
    // can keep it alive beyond a reload.
    auto shared = std::make_shared<const ClanQuestDataData>(std::move(row));
    // With a repeated quest id the later row wins here, while the condition list below keeps both.
    _byId[shared->questID] = shared;
    _byCondition[shared->questCondition].push_back(shared);
    if (shared->isActive) _activeQuests.push_back(shared);
  }
  std::stable_sort(_activeQuests.begin(), _activeQuests.end(),
                   [](const auto& a, const auto& b) { return a->questID < b->questID; });
  for (ClanQuestProgressDataData& row : GuildDataLoader::LoadRows<ClanQuestProgressDataData>("ClanQuestProgressData")) {
    auto shared = std::make_shared<const ClanQuestProgressDataData>(std::move(row));
    _tierByIndex[shared->index] = shared;
    _progressAll.push_back(shared);
  }
  // GetMaxRequiredExp reads the last element, so it relies on this order.
  std::stable_sort(_progressAll.begin(), _progressAll.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
}

void GuildQuestModule::BindTriggers() {
  // Without a broker there are no triggers, yet direct calls to IncrementProgress still count.
  if (pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == nullptr) return;
  // Both callbacks capture this, so the binder has to be disposed before the module's members go;
  // Cleanup and the destructor both do so.
  _binder = std::make_unique<QuestConditionBinder>([this] { return _initialized; },
                                                   [this](QC condition, int32_t amount) { IncrementProgress(condition, amount); });
  _binder->Bind<ChipRefinedMessage>(QC::ChipRefine, 1);
  _binder->Bind<DoubleRewardClaimedMessage>(QC::ClaimDoubleReward, 1);
  _binder->Bind<PunchKingChallengeUsedMessage>(QC::ChallengeSimul, 1);
  _binder->Bind<ArkChallengeStartedMessage>(QC::ChallengeArk, 1);
  // An amount of 0 counts nothing, since IncrementProgress ignores values below 1. The filters
  // below use 0 in the same way to reject an event.
  _binder->Bind<EnemyDiedMessage>(QC::KillEnemies, [](const EnemyDiedMessage& m) {
    const BaseEnemyController* enemy = m.EnemyController.Get();
    return enemy != nullptr && enemy->EnemyData() ? 1 : 0;
  });
  _binder->Bind<GachaDrawEventData>(QC::DrawEpicGacha,
                                    [](const GachaDrawEventData& m) { return m.GachaType == EGachaType::Epic ? m.DrawCount : 0; });
  // Both ends of the stage range count: 4000 and 4999 give 1, while 3999 and 5000 give 0.
  _binder->Bind<StageStartedMessage>(QC::ChallengeHorde, [](const StageStartedMessage& m) {
    return m.StageData && m.StageData->stageID >= 4000 && m.StageData->stageID <= 4999 ? 1 : 0;
  });
  _binder->Bind<RaceTowerRewardClaimedMessage>(QC::RaceTowerGetReward,
                                               [](const RaceTowerRewardClaimedMessage& m) { return m.ConsumedCount; });
  // Turns a decrease into a positive amount: a change of -30 in the chosen currency counts 30, a
  // gain of 30 counts 0. The type is captured by value because the inner lambda outlives this
  // call.
  auto spent = [](ECurrencyType type) {
    return [type](const CurrencyChangedEventData& m) { return m.CurrencyType == type && m.ChangeAmount < 0 ? -m.ChangeAmount : 0; };
  };
  _binder->Bind<CurrencyChangedEventData>(QC::ConsumeStamina, spent(ECurrencyType::Stamina));
  _binder->Bind<CurrencyChangedEventData>(QC::SpendGem, spent(ECurrencyType::Gem));
  _binder->SubscribeAll();
}

// ---- readers

const ClanQuestDataData* GuildQuestModule::GetByQuestId(int32_t questId) const {
  // The pointer is owned by the table and ends with a reload or Cleanup. Code that suspends must
  // hold the shared row instead, as ClaimQuestRewardAsync does.
  auto found = _byId.find(questId);
  return found == _byId.end() ? nullptr : found->second.get();
}

std::vector<std::shared_ptr<const ClanQuestDataData>> GuildQuestModule::GetByCondition(EDailyQuestCondition condition) const {
  // Returns a copy of the list, so the caller's rows stay valid after the tables are reloaded.
  auto found = _byCondition.find(condition);
  return found == _byCondition.end() ? std::vector<std::shared_ptr<const ClanQuestDataData>>{} : found->second;
}

const ClanQuestProgressDataData* GuildQuestModule::GetProgressByIndex(int32_t index) const {
  auto found = _tierByIndex.find(index);
  return found == _tierByIndex.end() ? nullptr : found->second.get();
}

int32_t GuildQuestModule::GetMaxRequiredExp() const {
  // This is the requirement of the tier with the highest index; it is the largest one only as long
  // as the table's requirements rise with the index.
  return _progressAll.empty() ? 0 : _progressAll.back()->requiredTickets;
}

// Returns -1 for an unknown quest, so callers must not treat the result as a route without
// checking it.
int32_t GuildQuestModule::GetRouteType(int32_t questId) const {
  const ClanQuestDataData* row = GetByQuestId(questId);
  return row != nullptr ? static_cast<int32_t>(row->acquisitionRouteTypes) : -1;
}

int32_t GuildQuestModule::GetProgress(int32_t questId) const {
  auto found = _progress.find(questId);
  return found == _progress.end() ? 0 : found->second;
}

bool GuildQuestModule::IsQuestCompleted(const ClanQuestDataData* row) const {
  if (row == nullptr) return false;
  // A stored flag outranks the numbers. With a target of 10, progress 10 and a flag of false from
  // the server, the mission is not complete; the comparison below serves only quests without a
  // flag.
  auto flag = _completed.find(row->questID);
  if (flag != _completed.end()) return flag->second;
  return GetProgress(row->questID) >= row->targetValue;
}

// A condition is done for the day once every mission of it is complete (a larger mission of the
// same condition still counts after a smaller one completed).
bool GuildQuestModule::IsConditionBlocked(EDailyQuestCondition condition) const {
  auto found = _byCondition.find(condition);
  // all_of is true for an empty range, so without this test a condition with no missions would be
  // reported as blocked.
  if (found == _byCondition.end() || found->second.empty()) return false;
  return std::all_of(found->second.begin(), found->second.end(), [this](const auto& row) { return IsQuestCompleted(row.get()); });
}

bool GuildQuestModule::IsCountingAllowed() const {
  // Without a guild manager, or without a guild, events are neither counted locally nor queued.
  GuildManager* guild = FindManagerQuietly<GuildManager>();
  return guild != nullptr && guild->HasGuild();
}

// ---- counting and sending

void GuildQuestModule::IncrementProgress(EDailyQuestCondition condition, int32_t amount) {
  if (amount < 1 || !IsCountingAllowed()) return;
  // After InvalidateCache the block is lifted until a new day is confirmed. With a target of 3, a
  // fourth event is still queued for the server although the local mission is already full.
  if (!_invalidatedDailyKey && IsConditionBlocked(condition)) return;
  auto list = _byCondition.find(condition);
  bool changed = false;
  if (list != _byCondition.end()) {
    for (const auto& row : list->second) {
      const int32_t old = GetProgress(row->questID);
      // Added in 64 bits so a large amount cannot overflow before the clamp. With progress 8,
      // amount 5 and target 10, the sum 13 becomes 10.
      const int64_t sum = static_cast<int64_t>(old) + amount;
      const int32_t next = static_cast<int32_t>(std::min<int64_t>(row->targetValue, sum));
      if (next == old) continue;
      _progress[row->questID] = next;
      if (next >= row->targetValue) _completed[row->questID] = true;
      changed = true;
    }
  }
  // A condition that no mission uses is not worth a request, so it never enters _pending.
  if (list == _byCondition.end() || list->second.empty()) return;
  if (!IsInternalCondition(condition)) {
    // Must be read before the next line, because operator[] inserts the entry and the map would no
    // longer be empty.
    const bool first = _pending.empty();
    int32_t& pending = _pending[condition];
    // The full amount is queued, not the part that fitted a target. With missions at 3 of 3 and 8
    // of 10, an amount of 5 moves only the second one, by 2, yet 5 is sent.
    pending = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(pending) + amount, INT32_MAX));
    _lastIncrementTime = Now();
    if (first) _firstPendingTime = Now();
  }
  // Listeners hear nothing when no mission moved, even if the pending amount grew.
  if (changed) {
    ClanQuestProgressChangedMessage message;
    message.Condition = condition;
    Publish(message);
  }
}

void GuildQuestModule::Tick(float) {
  if (_pending.empty() || _isFlushing) return;
  const double now = Now();
  // Limits how long steady events can hold a batch back. With an increment every 0.5 s the quiet
  // test never passes, and this one releases the batch 5 s after the first.
  const bool capped = _firstPendingTime && now - *_firstPendingTime >= MAX_PENDING_SECONDS;
  const bool quiet = _lastIncrementTime && now - *_lastIncrementTime >= DEBOUNCE_SECONDS;
  if (capped || quiet) {
    _send = SendPendingAsync();
    _send.Forget();
  }
}

engine::Task<> GuildQuestModule::FlushPendingProgressAsync() {
  // Returns at once if a send is already running; it does not wait for that send to finish.
  if (_pending.empty() || _isFlushing) co_return;
  engine::Task<> send = SendPendingAsync();
  co_await send;
}

void GuildQuestModule::RestorePending(const std::map<EDailyQuestCondition, int32_t>& amounts) {
  for (const auto& [condition, amount] : amounts) {
    // Adds to the entry instead of replacing it, because new events may have been counted during
    // the send: 4 that failed and 2 counted since give 6.
    int32_t& pending = _pending[condition];
    pending = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(pending) + amount, INT32_MAX));
  }
  if (_pending.empty()) return;
  // A time set by increments that arrived during the send is older and is kept, so the maximum
  // wait still runs from them.
  if (!_firstPendingTime) _firstPendingTime = Now();
  // The next try waits a debounce, so a server that keeps failing is asked at most once a second.
  _lastIncrementTime = Now();
}

engine::Task<> GuildQuestModule::SendPendingAsync() {
  if (_isFlushing) co_return;
  _isFlushing = true;
  // The coroutine's own reference to the flag; after a suspension it is the one thing that can be
  // read without knowing whether the module still exists.
  const std::shared_ptr<bool> alive = _alive;
  // The batch is taken out before the first request, so events arriving during the awaits collect
  // in _pending as a new burst with its own start time.
  std::map<EDailyQuestCondition, int32_t> batch = std::move(_pending);
  // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
  _pending.clear();
  _firstPendingTime.reset();
  std::map<EDailyQuestCondition, int32_t> unsent;
  try {
    ServerManager* server = QuestFacade();
    if (server == nullptr) {
      RestorePending(batch);
      _isFlushing = false;
      co_return;
    }
    for (const auto& [condition, amount] : batch) {
      if (amount < 1) continue;
      engine::Task<std::optional<ServerResponse<GuildQuestIncrementResponse>>> call =
          server->IncrementGuildQuestProgressAsync(static_cast<int32_t>(condition), amount);
      std::optional<ServerResponse<GuildQuestIncrementResponse>> reply = co_await call;
      if (!*alive) co_return;
      // A failure sets aside just this condition's amount; the remaining conditions are still
      // tried, and the failed ones return to _pending together after the loop.
      if (!reply || reply->hasError || !reply->data) {
        // Kept for the next send instead of lost.
        engine::AddSaturated(unsent[condition], amount);
        continue;
      }
      const GuildQuestIncrementResponse& data = *reply->data;
      // The reply belongs to the day that InvalidateCache dropped. Writing its numbers would put
      // old progress back into the emptied maps.
      if (_invalidatedDailyKey && !data.daily_key.empty() && data.daily_key == *_invalidatedDailyKey) continue;
      if (!data.updated) continue;
      // The server's values replace the local ones, in either direction, and the stored completed
      // flag then decides IsQuestCompleted.
      for (const GuildQuestIncrementUpdatedItem& item : *data.updated) {
        _progress[item.questID] = item.progress;
        _completed[item.questID] = item.completed;
      }
      // A reply that carries a different day's key confirms the change, so the normal blocking of
      // completed conditions resumes.
      if (_invalidatedDailyKey && !data.daily_key.empty()) _invalidatedDailyKey.reset();
      ClanQuestProgressChangedMessage message;
      message.Condition = condition;
      Publish(message);
    }
  } catch (...) {
    // Without this reset an exception would leave the flag set, and neither Tick nor a flush would
    // send again.
    if (*alive) _isFlushing = false;
    throw;
  }
  if (!*alive) co_return;
  if (!unsent.empty()) RestorePending(unsent);
  _isFlushing = false;
}

// ---- the status

engine::Task<bool> GuildQuestModule::EnsureFreshAsync() {
  // The key is set by an applied status and removed by InvalidateCache, so its presence means no
  // request is needed.
  if (_dailyKey) co_return true;
  engine::Task<bool> refresh = RefreshStatusAsync();
  co_return co_await refresh;
}

engine::Task<bool> GuildQuestModule::RefreshStatusAsync() {
  if (QuestFacade() == nullptr) co_return false;
  const std::shared_ptr<bool> alive = _alive;
  // Counted amounts go out before the status is requested. Otherwise the status would lack them,
  // and applying it would set the local progress back.
  engine::Task<> flush = FlushPendingProgressAsync();
  co_await flush;
  if (!*alive) co_return false;
  ServerManager* server = QuestFacade();
  if (server == nullptr) co_return false;
  engine::Task<std::optional<ServerResponse<GuildQuestStatusResponse>>> call = server->GetGuildQuestStatusAsync();
  std::optional<ServerResponse<GuildQuestStatusResponse>> reply = co_await call;
  // The alive test stands first, and a failed reply leaves the current state as it was.
  if (!*alive || !reply || reply->hasError || !reply->data) co_return false;
  ApplyStatusResponse(*reply->data);
  co_return true;
}

void GuildQuestModule::ApplyStatusResponse(const GuildQuestStatusResponse& status) {
  // Differences are worth reporting only within the same day; after a day change they are
  // expected. In the report c is the local value and s the server's, so a local 30 against 20
  // reads totalExp(c=30,s=20).
  if (_dailyKey && *_dailyKey == status.daily_key) {
    std::ostringstream diff;
    const int32_t serverExp = std::max(0, status.progress_exp);
    if (_totalExp != serverExp) diff << engine::Format("totalExp(c={0},s={1}); ", _totalExp, serverExp);
    if (status.quests) {
      for (const GuildQuestStatusItem& q : *status.quests) {
        if (GetProgress(q.questID) != q.progress)
          diff << engine::Format("q{0}.progress(c={1},s={2}); ", q.questID, GetProgress(q.questID), q.progress);
        auto flag = _completed.find(q.questID);
        // A quest without a stored flag counts as not completed here, even if its progress has
        // reached the target.
        const bool mine = flag != _completed.end() && flag->second;
        if (mine != q.completed) diff << engine::Format("q{0}.completed(c={1},s={2}); ", q.questID, BoolText(mine), BoolText(q.completed));
        if (IsQuestClaimed(q.questID) != q.claimed)
          diff << engine::Format("q{0}.claimed(c={1},s={2}); ", q.questID, BoolText(IsQuestClaimed(q.questID)), BoolText(q.claimed));
      }
    }
    if (status.progress_stages) {
      for (const GuildQuestProgressStage& t : *status.progress_stages) {
        if (IsProgressTierClaimed(t.index) != t.claimed)
          diff << engine::Format("tier{0}.claimed(c={1},s={2}); ", t.index, BoolText(IsProgressTierClaimed(t.index)), BoolText(t.claimed));
      }
    }
    if (!diff.str().empty()) {
      // A failure in the reporter is swallowed so that it cannot keep the status below from being
      // applied.
      try {
        engine::CrashReporterServices::Reporter().Log(engine::Format(MISMATCH_FORMAT, *_dailyKey, diff.str()));
      } catch (...) {
      }
    }
  }
  // Kept for the comparison at the end. After InvalidateCache it is 0, so a positive total from
  // the server is announced.
  const int32_t before = _totalExp;
  // The status replaces the state and is not merged into it: a quest missing from the response
  // falls back to progress 0, not completed and not claimed.
  _progress.clear();
  _completed.clear();
  _claimedQuests.clear();
  _claimedTiers.clear();
  _claimableTiers.clear();
  _dailyKey = status.daily_key;
  _invalidatedDailyKey.reset();
  _totalExp = std::max(0, status.progress_exp);
  if (status.quests) {
    for (const GuildQuestStatusItem& q : *status.quests) {
      _progress[q.questID] = q.progress;
      _completed[q.questID] = q.completed;
      if (q.claimed) _claimedQuests.insert(q.questID);
    }
  }
  if (status.progress_stages) {
    for (const GuildQuestProgressStage& t : *status.progress_stages) {
      if (t.claimed) _claimedTiers.insert(t.index);
      if (t.claimable) _claimableTiers.insert(t.index);
    }
  }
  // Sent after the new state is fully in place, so listeners that read the module see consistent
  // values. The experience message follows only if the total changed.
  Publish(ClanQuestStatusRefreshedMessage{});
  if (_totalExp != before) {
    ClanQuestExpChangedMessage message;
    message.TotalExp = _totalExp;
    Publish(message);
  }
}

void GuildQuestModule::InvalidateCache() {
  // The dropped day's key is remembered so that SendPendingAsync can recognise late replies for
  // it. Pending amounts are left alone and still go out.
  _invalidatedDailyKey = _dailyKey;
  _progress.clear();
  _completed.clear();
  _claimedQuests.clear();
  _claimedTiers.clear();
  _claimableTiers.clear();
  _totalExp = 0;
  _dailyKey.reset();
}

// ---- claims

void GuildQuestModule::GrantRewards(ECurrencyType type, int32_t amount, ECurrencyType type2, int32_t amount2,
                                    const std::vector<std::string>& grantIds) const {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Leaving here adds nothing to the wallet, but the caller is not told and still marks the claim
  // as done.
  if (wallet == nullptr || !wallet->TakeServerGrants(grantIds)) return;
  if (amount > 0) wallet->ModifyCurrency(type, amount, false, false, "GuildQuestModule");
  if (amount2 > 0) wallet->ModifyCurrency(type2, amount2, false, false, "GuildQuestModule");
  wallet->SaveCurrencyDataAsync().Forget();
}

// After a claim the server accepted: its guild to the guild manager, then the claim and the
// experience announced.
template <class M>
void GuildQuestModule::FinishClaim(const GuildQuestClaimResponseBase& reply, const M& claimed) {
  // The claim methods must update _totalExp before calling this, since the experience message
  // below reads it. A reply without a guild passes null.
  if (GuildManager* guild = FindManagerQuietly<GuildManager>())
    guild->ApplyGuildDocFromResponse(reply.guild ? &*reply.guild : nullptr, reply.leveledUp);
  Publish(claimed);
  ClanQuestExpChangedMessage exp;
  exp.TotalExp = _totalExp;
  Publish(exp);
}

engine::Task<bool> GuildQuestModule::ClaimQuestRewardAsync(int32_t questId) {
  const ClanQuestDataData* row = GetByQuestId(questId);
  // Claims that the local state already rules out end here without a request.
  if (row == nullptr || IsQuestClaimed(questId) || !IsQuestCompleted(row)) co_return false;
  ServerManager* server = QuestFacade();
  if (server == nullptr) {
    RLog::LogError("[GuildQuestModule] ServerManager 없음 - claimMission 호출 불가");
    co_return false;
  }
  // Holds the row during the await, since a reload or Cleanup could release the table's copy. The
  // lookup above proved the id exists, so operator[] inserts nothing.
  const std::shared_ptr<const ClanQuestDataData> kept = _byId[questId];
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildQuestClaimMissionResponse>>> call = server->ClaimGuildQuestMissionAsync(questId);
  std::optional<ServerResponse<GuildQuestClaimMissionResponse>> reply = co_await call;
  if (!*alive || !reply || reply->hasError || !reply->data) co_return false;
  GrantRewards(kept->rewardType, kept->rewardAmount, kept->rewardType2, kept->rewardAmount2, reply->data->grantIds);
  _claimedQuests.insert(questId);
  // A positive total from the server wins; otherwise the mission's own experience is added. With
  // 40 locally and a contribution of 10, a reply of 60 gives 60 and a reply of 0 gives 50. A
  // negative contribution counts as 0.
  _totalExp = reply->data->progressExp >= 1 ? reply->data->progressExp
                                            : std::max(0, _totalExp + std::max(0, kept->contributionExp));
  ClanQuestClaimedMessage claimed;
  claimed.QuestId = questId;
  FinishClaim(*reply->data, claimed);
  co_return true;
}

engine::Task<bool> GuildQuestModule::ClaimProgressRewardAsync(int32_t progressIndex) {
  const ClanQuestProgressDataData* tier = GetProgressByIndex(progressIndex);
  // Experience is a threshold, not a price: with 120 a tier requiring 100 can be claimed, and the
  // claim subtracts nothing locally.
  if (tier == nullptr || IsProgressTierClaimed(progressIndex) || _totalExp < tier->requiredTickets) co_return false;
  ServerManager* server = QuestFacade();
  if (server == nullptr) co_return false;
  // Kept for the same reason as in ClaimQuestRewardAsync: the rewards are read from the row after
  // the await.
  const std::shared_ptr<const ClanQuestProgressDataData> kept = _tierByIndex[progressIndex];
  const std::shared_ptr<bool> alive = _alive;
  engine::Task<std::optional<ServerResponse<GuildQuestClaimProgressResponse>>> call =
      server->ClaimGuildQuestProgressAsync(progressIndex);
  std::optional<ServerResponse<GuildQuestClaimProgressResponse>> reply = co_await call;
  if (!*alive || !reply || reply->hasError || !reply->data) co_return false;
  GrantRewards(kept->rewardType, kept->rewardAmount, kept->rewardType2, kept->rewardAmount2, reply->data->grantIds);
  _claimedTiers.insert(progressIndex);
  _claimableTiers.erase(progressIndex);
  // A reply of 0 or less leaves the local total unchanged, as a tier brings no experience of its
  // own to add.
  if (reply->data->progressExp > 0) _totalExp = reply->data->progressExp;
  ClanQuestProgressTierClaimedMessage claimed;
  claimed.TierIndex = progressIndex;
  FinishClaim(*reply->data, claimed);
  co_return true;
}

}  // namespace game
