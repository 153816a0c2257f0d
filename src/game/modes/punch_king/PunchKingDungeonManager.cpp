/*
 * Keeps the punch-king record in memory and changes it there first; saving follows, so later calls
 * see the new counts while a save is still under way. Initialisation loads the record, brings its
 * day and week up to date and then subscribes to the reset messages. A run lives in plain members
 * between StartGame and EndGameAsync and reaches the record only at its end, as best damage. The
 * weekly best feeds the sweep, which pays through the same damage bands as a finished run. Server
 * time decides the day, the week and the boss, while enrage runs on scaled game time.
 */
#include "game/modes/punch_king/PunchKingDungeonManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/bosses/BossNotificationUI.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceValueManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/skins/SkinManager.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(PunchKingDungeonManager);

namespace {

constexpr const char* PK_LOG = "[PunchKingDungeonManager] ";

pellum::IMessageBrokerService* PunchKingBroker() {
  return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Brings a clock value to UTC. A time of unspecified kind is taken to be UTC already and only
// relabelled; converting it would shift it by the device's offset and could move the day.
engine::DateTime PunchKingUtc(const engine::DateTime& time) {
  switch (time.Kind()) {
    case engine::DateTimeKind::Utc: return time;
    case engine::DateTimeKind::Local: return time.ToUniversalTime();
    default: return engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc);
  }
}

// The calendar day of a packed record time (the earliest day for 0).
engine::DateTime PunchKingRecordDate(int64_t packed) { return RaceTowerClock::Unpack(packed).Date(); }

// Relabels the value as UTC without shifting its hours, then packs it. Both reset stamps go
// through here as bare dates, so they compare by day.
int64_t PunchKingPackDate(const engine::DateTime& time) {
  return RaceTowerClock::Pack(engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc));
}

// One draw of Knuth's subtractive generator (the 55-entry form) seeded with `seed`, in [0, 1).
// The table arithmetic wraps at 32 bits as the published form does; it is done on unsigned
// values so the wrap is defined.
double PunchKingSubtractiveSample(int32_t seed) {
  // MBIG is the modulus: negative differences get it added to bring them back into range. MSEED is
  // only the offset the seed is subtracted from.
  constexpr int32_t MBIG = 2147483647;
  constexpr int32_t MSEED = 161803398;
  const auto sub = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  };
  const auto add = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  // Slot 0 stays unused; the algorithm counts from 1 to 55.
  std::array<int32_t, 56> table{};
  int32_t mj = sub(MSEED, seed);
  table[55] = mj;
  int32_t mk = 1;
  for (int32_t i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 reaches every slot from 1 to 54 once, in
    // scattered order: 21, 42, 8 and so on. Slot 55 was filled before the loop.
    const int32_t ii = (21 * i) % 55;
    table[ii] = mk;
    mk = sub(mj, mk);
    if (mk < 0) mk = add(mk, MBIG);
    mj = table[ii];
  }
  // Four passes mix the table in place. Slot 1 subtracts slot 32, and from slot 25 on the partner
  // is one already changed in the same pass, so the loop order is part of the result. Changing it
  // would change the boss of each date.
  for (int32_t k = 0; k < 4; ++k) {
    for (int32_t i = 1; i < 56; ++i) {
      table[i] = sub(table[i], table[1 + ((i + 30) % 55)]);
      if (table[i] < 0) table[i] = add(table[i], MBIG);
    }
  }
  // The positions the first draw reads. One number is taken per seed, so they are constants and
  // the table is not written back.
  const int32_t inext = 1;
  const int32_t inextp = 22;
  int32_t r = sub(table[inext], table[inextp]);
  // Keeps the result below 1: r ends at MBIG - 1 at most, and the caller's multiplication by the
  // boss count then stays under that count.
  if (r == MBIG) --r;
  if (r < 0) r = add(r, MBIG);
  return r * (1.0 / MBIG);
}

}  // namespace

PunchKingDungeonManager::PunchKingDungeonManager() = default;

// Covers a manager destroyed without Cleanup, since the broker was given this object as
// subscriber. After a Cleanup the flag is already false and the call does nothing.
PunchKingDungeonManager::~PunchKingDungeonManager() { UnsubscribeFromEvents(); }

// ---------------------------------------------------------------- lifecycle

engine::Task<> PunchKingDungeonManager::InitializeAsync() {
  // The pin is held in the coroutine frame to keep the manager alive across the waits, because
  // members are used after each one. The other member coroutines here take one for the same
  // reason.
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  LoadRewardData();
  LoadRankingData();
  // The record must be loaded before the two resets, which return at once without one. Subscribing
  // comes last, so a reset message cannot start work on a record that is still loading.
  co_await LoadSaveDataAsync();
  co_await ProcessDailyResetAsync();
  co_await ProcessWeeklyResetAsync();
  SubscribeToEvents();
}

void PunchKingDungeonManager::Cleanup() {
  UnsubscribeFromEvents();
  BaseManager::Cleanup();
}

void PunchKingDungeonManager::SubscribeToEvents() {
  if (_subscribed) return;
  pellum::IMessageBrokerService* broker = PunchKingBroker();
  // Without a broker the flag stays false, so a later unsubscribe has nothing to undo.
  if (broker == nullptr) return;
  broker->Subscribe<DailyResetMessage>(this, &PunchKingDungeonManager::OnDailyReset);
  broker->Subscribe<WeeklyResetMessage>(this, &PunchKingDungeonManager::OnWeeklyReset);
  _subscribed = true;
}

void PunchKingDungeonManager::UnsubscribeFromEvents() {
  if (!_subscribed) return;
  if (pellum::IMessageBrokerService* broker = PunchKingBroker()) {
    broker->Unsubscribe<DailyResetMessage>(this);
    broker->Unsubscribe<WeeklyResetMessage>(this);
  }
  // Cleared even when the broker is already gone, so that the flag does not claim a subscription
  // nobody holds.
  _subscribed = false;
}

// Every day turn also checks the week: the week turns on a Friday 00:00, which is a day turn.
void PunchKingDungeonManager::OnDailyReset(const DailyResetMessage& /*message*/) {
  // The lambda captures nothing on purpose: captures live in the lambda object, which ends with
  // this handler, while parameters are kept in the coroutine frame. The pin passed along keeps the
  // manager alive until both resets are done.
  auto both = [](PunchKingDungeonManager* self, engine::detail::CoroutinePin pin) -> engine::Task<> {
    co_await self->ProcessDailyResetAsync();
    co_await self->ProcessWeeklyResetAsync();
    (void)pin;
  };
  SafeForget(both(this, PinForCoroutine()));
}

void PunchKingDungeonManager::OnWeeklyReset(const WeeklyResetMessage& /*message*/) {
  SafeForget(ProcessWeeklyResetAsync());
}

void PunchKingDungeonManager::SafeForget(engine::Task<> task) {
  // Wraps the task in a coroutine that awaits it inside a try, so a failure in background work
  // ends up in the log. The task is moved into the wrapper's frame and lives until it finishes.
  auto watch = [](engine::Task<> inner) -> engine::Task<> {
    try {
      co_await inner;
    } catch (...) {
      RLog::LogError(std::string(PK_LOG) + "비동기 작업 실패: " + RLog::MessageOf(std::current_exception()));
    }
  };
  watch(std::move(task)).Forget();
}

engine::Task<> PunchKingDungeonManager::LoadSaveDataAsync() {
  auto pin = PinForCoroutine();
  std::shared_ptr<PunchKingSaveDataType> loaded;
  try {
    if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
      loaded = co_await store->LoadDataAsync<PunchKingSaveDataType>(ESaveDataType::PunchKing);
  } catch (...) {
    RLog::LogError(std::string(PK_LOG) + "저장 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
  // A missing store, a failed load and an empty answer all end in a new default record, so the
  // manager has one after this step. SetSaveData can still empty it later, hence the null checks
  // elsewhere.
  _saveData = loaded ? std::move(loaded) : std::make_shared<PunchKingSaveDataType>();
}

// Logs a failed save and returns normally, so callers carry on with the changed record in memory.
engine::Task<> PunchKingDungeonManager::SaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr || !_saveData) co_return;
  try {
    co_await store->SaveDataAsync(ESaveDataType::PunchKing, _saveData);
  } catch (...) {
    RLog::LogError(std::string(PK_LOG) + "저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Lets a failed save throw to the awaiting caller, unlike SaveDataAsync. Without a store or a
// record it returns quietly.
engine::Task<> PunchKingDungeonManager::SaveDataImmediateAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr || !_saveData) co_return;
  co_await store->SaveDataImmediateAsync(ESaveDataType::PunchKing, _saveData);
}

// ---------------------------------------------------------------- clock and resets

std::optional<engine::DateTime> PunchKingDungeonManager::ServerNow() const {
  if (ServerClock) {
    // A replacement clock decides alone: when it answers none, the server time manager is not
    // asked.
    std::optional<engine::DateTime> now = ServerClock();
    if (now) return PunchKingUtc(*now);
    return std::nullopt;
  }
  if (const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return PunchKingUtc(clock->NowUnscaled());
  return std::nullopt;
}

engine::DateTime PunchKingDungeonManager::GetLastFridayUtc(const engine::DateTime& time) {
  const int32_t dayOfWeek = static_cast<int32_t>(time.GetDayOfWeek());
  // Counts the days back to Friday with Sunday as 0: Friday (5) gives 7 % 7 = 0, Saturday (6)
  // gives 1, Sunday gives 2 and Thursday (4) gives 6. A time on Friday itself therefore stays on
  // that date.
  return time.Date().AddDays(-static_cast<double>((dayOfWeek + 2) % 7));
}

engine::Task<> PunchKingDungeonManager::ProcessDailyResetAsync() {
  auto pin = PinForCoroutine();
  const std::optional<engine::DateTime> now = ServerNow();
  if (!_saveData || !now) co_return;
  // Makes the reset safe to repeat: a second call on the same day stops here, and so does a clock
  // that reads earlier than the stamp.
  if (now->Date() <= PunchKingRecordDate(_saveData->lastDailyResetDate)) co_return;
  _saveData->todayBestDamage = 0;
  // Set to 1, not raised by 1, so unused challenges from the day before do not carry over. The
  // stamp below is written before the wait, so a call arriving during the save already finds
  // today's date.
  _saveData->currentChallenges = 1;
  _saveData->purchasedChallenges = 0;
  _saveData->lastDailyResetDate = PunchKingPackDate(now->Date());
  _saveData->dailyShopPurchases.clear();
  co_await SaveDataAsync();
}

engine::Task<> PunchKingDungeonManager::ProcessWeeklyResetAsync() {
  auto pin = PinForCoroutine();
  const std::optional<engine::DateTime> now = ServerNow();
  if (!_saveData || !now) co_return;
  const engine::DateTime friday = GetLastFridayUtc(*now);
  // The stamp holds the Friday that began the week, not the moment of the reset. With a stamp of
  // Friday the 7th, Wednesday the 12th still yields the 7th and stops; Friday the 14th is later
  // and resets.
  if (PunchKingRecordDate(_saveData->lastWeeklyResetDate) >= friday) co_return;
  _saveData->weeklyBestDamage = 0;
  _saveData->weeklyRankRewardClaimed = false;
  _saveData->lastWeeklyResetDate = PunchKingPackDate(friday);
  _saveData->seasonalShopPurchases.clear();
  co_await SaveDataAsync();
}

// ---------------------------------------------------------------- balance

int32_t PunchKingDungeonManager::BalanceWhole(int32_t id, int32_t fallback, bool positiveOnly) const {
  const BalanceValueManager* balance = FindManagerQuietly<BalanceValueManager>();
  if (balance == nullptr || !balance->HasData(id)) return fallback;
  // Fractions are cut before the check, so 0.5 becomes 0 and, with positiveOnly, gives the
  // fallback. Values beyond the 32-bit range are held at its limits.
  const int32_t whole = engine::SaturateFloatToInt32(std::trunc(balance->GetValue(id)));
  return positiveOnly && whole <= 0 ? fallback : whole;
}

int32_t PunchKingDungeonManager::CardSelectionCount() const {
  return BalanceWhole(BALANCE_ID_CARD_SELECTION_COUNT, DEFAULT_CARD_SELECTION_COUNT, true);
}
int32_t PunchKingDungeonManager::TimeLimitSeconds() const {
  // Zero and negative table values pass through here and in LevelUpCardMaxCount; only the card
  // selection count insists on a positive one. A card maximum of 0 means that no level-up card can
  // be chosen.
  return BalanceWhole(BALANCE_ID_TIME_LIMIT, DEFAULT_TIME_LIMIT_SECONDS, false);
}
int32_t PunchKingDungeonManager::LevelUpCardMaxCount() const {
  return BalanceWhole(BALANCE_ID_LEVELUP_CARD_MAX_COUNT, DEFAULT_LEVELUP_CARD_MAX_COUNT, false);
}

// ---------------------------------------------------------------- today

int32_t PunchKingDungeonManager::BossIndexOfDate(const engine::DateTime& date) {
  const int64_t ticks = date.Date().Ticks();
  // The remainder is between 0 and 2147483646, so the cast cannot overflow. Taking the date first
  // gives each moment of a day the same seed.
  const auto seed = static_cast<int32_t>(ticks % 2147483647);
  const double sample = PunchKingSubtractiveSample(seed);
  constexpr int32_t count = static_cast<int32_t>(std::size(BOSS_IDS));
  // Scales the sample to an index and cuts the fraction: with five bosses, 0.63 * 5 = 3.15 gives
  // index 3.
  return std::clamp(static_cast<int32_t>(sample * count), 0, count - 1);
}

int32_t PunchKingDungeonManager::GetTodayBossIndex() const {
  const std::optional<engine::DateTime> now = ServerNow();
  // Without a server time the first stage and boss are used.
  return now ? BossIndexOfDate(*now) : 0;
}

int32_t PunchKingDungeonManager::GetTodayStageID() const { return STAGE_IDS[GetTodayBossIndex()]; }

int32_t PunchKingDungeonManager::GetTodayBossID() const {
  // One index serves both the stage lookup and the fallback, so the two cannot come from different
  // days. The stage's own boss wins when it is above 0; the fixed list fills in otherwise.
  const int32_t index = GetTodayBossIndex();
  if (StageManager* stages = FindManagerQuietly<StageManager>()) {
    const std::shared_ptr<StageDataSO> stage = stages->LoadStageData(STAGE_IDS[index]);
    if (stage && stage->bossID > 0) return stage->bossID;
  }
  return BOSS_IDS[index];
}

bool PunchKingDungeonManager::IsLobbyVisitedToday() const {
  const std::optional<engine::DateTime> now = ServerNow();
  // An unknown date counts as visited, which also keeps TryMarkLobbyVisitedToday from writing a
  // stamp. A missing record is read as 0, the earliest day, and so counts as not visited.
  if (!now) return true;
  const int64_t visit = _saveData ? _saveData->lastLobbyVisitDate : 0;
  return PunchKingRecordDate(visit) >= now->Date();
}

bool PunchKingDungeonManager::TryMarkLobbyVisitedToday() {
  if (IsLobbyVisitedToday() || !_saveData) return false;
  const std::optional<engine::DateTime> now = ServerNow();
  // Reading the time here relies on the check above, which returns early when there is no clock.
  // The full time is packed, unlike the reset stamps; the comparison later drops the hours.
  _saveData->lastLobbyVisitDate = RaceTowerClock::Pack(*now);
  SafeForget(SaveDataAsync());
  return true;
}

// ---------------------------------------------------------------- challenges

void PunchKingDungeonManager::NotifyChallengeUsedForDailyQuest() {
  if (pellum::IMessageBrokerService* broker = PunchKingBroker())
    broker->PublishSafe(PunchKingChallengeUsedMessage::Instance());
}

bool PunchKingDungeonManager::TryUseChallenge() {
  if (!_saveData || _saveData->currentChallenges <= 0) return false;
  // Lowered before the background save starts, so a second call straight afterwards sees the
  // smaller count.
  --_saveData->currentChallenges;
  SafeForget(SaveDataAsync());
  NotifyChallengeUsedForDailyQuest();
  return true;
}

engine::Task<bool> PunchKingDungeonManager::TryUseChallengeAsync() {
  auto pin = PinForCoroutine();
  if (!_saveData || _saveData->currentChallenges < 1) co_return false;
  --_saveData->currentChallenges;
  // A save that throws leaves the function here, so the daily quest message goes out only after
  // the save call has come back without an error.
  co_await SaveDataImmediateAsync();
  NotifyChallengeUsedForDailyQuest();
  co_return true;
}

engine::Task<> PunchKingDungeonManager::RefundChallengeAsync() {
  auto pin = PinForCoroutine();
  if (!_saveData) co_return;
  // Leaves purchasedChallenges alone, so a refunded challenge that was bought still counts towards
  // the day's purchase limit.
  ++_saveData->currentChallenges;
  co_await SaveDataImmediateAsync();
}

engine::Task<bool> PunchKingDungeonManager::TryPurchaseChallengeAsync() {
  auto pin = PinForCoroutine();
  // The limit and the gems are checked with no wait before the payment, so overlapping calls
  // cannot both pass on the same purchase. With 250 gems, two purchases leave 50 and a third stops
  // at the limit.
  if (!_saveData || _saveData->purchasedChallenges >= MAX_PURCHASE_CHALLENGES_PER_DAY) co_return false;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr || wallet->GetCurrency(ECurrencyType::Gem) < CHALLENGE_PURCHASE_COST) co_return false;
  wallet->ModifyCurrency(ECurrencyType::Gem, -CHALLENGE_PURCHASE_COST, false, true, "TryPurchaseChallengeAsync");
  ++_saveData->currentChallenges;
  ++_saveData->purchasedChallenges;
  co_await SaveDataAsync();
  co_return true;
}

// ---------------------------------------------------------------- a run

float PunchKingDungeonManager::GameTime() const { return engine::SceneTime::time(); }

void PunchKingDungeonManager::StartGame(int32_t /*stageID*/) {
  // Stage and boss are fixed for the whole run here, so a run that crosses midnight keeps its
  // boss. No challenge is spent in this method; the caller does that separately.
  _currentStageID = GetTodayStageID();
  _currentBossID = GetTodayBossID();
  _currentSessionDamage = 0;
  _isInGame = true;
  _isBossEnraged = false;
  _gameStartTime = GameTime();
  _levelUpCardSelectionCount = 0;
  // Puts back the default on each start, so a different enrage time has to be set after StartGame
  // to take effect.
  _enrageTimeSeconds = DEFAULT_ENRAGE_TIME_SECONDS;
}

void PunchKingDungeonManager::SetEnrageTime(float seconds) {
  // Zero, negative and NaN values all fail the comparison and give the default.
  _enrageTimeSeconds = seconds > 0.0f ? seconds : DEFAULT_ENRAGE_TIME_SECONDS;
}

void PunchKingDungeonManager::AddDamage(int64_t damage) {
  if (!_isInGame) return;
  // The argument is an increase, while the event carries the run's total: calls with 300 and 200
  // publish 300 and then 500. Damage outside a run is dropped.
  _currentSessionDamage += damage;
  _cachedDamageEvent.TotalDamage = _currentSessionDamage;
  if (pellum::IMessageBrokerService* broker = PunchKingBroker()) broker->PublishSafe(_cachedDamageEvent);
}

void PunchKingDungeonManager::CheckEnrageCondition() {
  if (!_isInGame || _isBossEnraged) return;
  // Measured from the stored start: a run begun at 100.0 with 60 seconds enrages on the first
  // check at 160.0 or later.
  if (GameTime() - _gameStartTime >= _enrageTimeSeconds) SetBossEnraged();
}

void PunchKingDungeonManager::SetBossEnraged() {
  // Repeats the guard because this method is public and can be called without the time check. The
  // flag is set before the notice and the message, so a handler that calls back in stops here.
  if (!_isInGame || _isBossEnraged) return;
  _isBossEnraged = true;
  UIManager* ui = nullptr;
  if (ServiceAccessor::TryGet<UIManager>(ui) && ui != nullptr) ui->Show<BossNotificationUI>();
  if (pellum::IMessageBrokerService* broker = PunchKingBroker())
    broker->PublishSafe(PunchKingBossEnragedMessage::Instance());
}

void PunchKingDungeonManager::UseLevelUpCardSelection() {
  // Only counts; the limit is not applied here. Callers have to ask CanSelectLevelUpCard first.
  if (_isInGame) ++_levelUpCardSelectionCount;
}

void PunchKingDungeonManager::PayRewards(const RewardMap& rewards, const char* caller) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  for (const auto& [type, amount] : rewards) wallet->ModifyCurrency(type, amount, false, true, caller);
}

engine::Task<std::optional<PunchKingGameResult>> PunchKingDungeonManager::EndGameAsync(bool isTimeOut,
                                                                                      bool isVordanDestroyed) {
  auto pin = PinForCoroutine();
  if (!_isInGame) co_return std::nullopt;
  // Cleared before the first wait: a second call during the save returns none, and late damage no
  // longer counts.
  _isInGame = false;
  // Copied because the waits below give other code a chance to start a new run, which sets the
  // member back to 0.
  const int64_t damage = _currentSessionDamage;
  PunchKingGameResult result;
  result.TotalDamage = damage;
  result.IsTimeOut = isTimeOut;
  result.IsVordanDestroyed = isVordanDestroyed;
  if (_saveData) {
    // Strictly greater, so equalling a best of 500 with 500 is not a new best, and a run without
    // damage never beats a best of 0. Both flags are worked out before the record changes.
    result.IsNewWeeklyBest = _saveData->weeklyBestDamage < damage;
    result.IsNewDailyBest = _saveData->todayBestDamage < damage;
    if (result.IsNewWeeklyBest) _saveData->weeklyBestDamage = damage;
    if (result.IsNewDailyBest) _saveData->todayBestDamage = damage;
  }
  co_await SaveDataAsync();
  // Errors in the save and in the sending are logged inside those calls and not thrown, so the
  // rewards below are paid whether or not the server took the result.
  co_await SubmitClearResultToServerAsync(damage);
  RewardMap rewards = GetRewardsForDamageAsDictionary(damage);
  PayRewards(rewards, "EndGameAsync");
  GameStatisticsManager* stats = nullptr;
  ServiceAccessor::TryGet<GameStatisticsManager>(stats);
  // The statistics are read after the waits, so their manager must still hold this run's numbers
  // by then. Without it the time is 0, but both maps are empty too and no DPS is computed.
  const float gameTime = stats != nullptr ? stats->GetGameElapsedTime() : 0.0f;
  UnitStatsMap units = stats != nullptr ? stats->UnitDamageStatsMap() : UnitStatsMap{};
  MinionStatsMap minions = stats != nullptr ? stats->MinionDamageStatsMap() : MinionStatsMap{};
  for (auto& [type, entry] : units)
    if (entry) entry->CalculateDPS(gameTime);
  for (auto& [id, entry] : minions)
    if (entry) entry->CalculateDPS(gameTime);
  // Rewards stays unset when no damage band paid anything. The map is moved only now because
  // PayRewards needed it first.
  if (!rewards.empty()) result.Rewards = std::move(rewards);
  result.UnitStats = std::move(units);
  result.MinionStats = std::move(minions);
  co_return result;
}

engine::Task<> PunchKingDungeonManager::SubmitClearResultToServerAsync(int64_t damage) {
  auto pin = PinForCoroutine();
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  // Building the request is inside the try as well, so a failure there is logged like a failed
  // send. Fields whose manager is missing keep the request's defaults, except the two skin ids,
  // which are sent as "0".
  try {
    PunchKingClearRequest request;
    if (const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) {
      request.profile_border = player->EquippedFrameIndex();
      request.profile_icon = player->EquippedIconIndex();
    }
    if (const MembershipManager* membership = FindManagerQuietly<MembershipManager>())
      request.applied_pass_type = membership->GetAppliedPassType();
    const SkinManager* skins = FindManagerQuietly<SkinManager>();
    request.equip_weapon = std::to_string(skins != nullptr ? skins->EquippedWeaponSkinID() : 0);
    request.equip_body = std::to_string(skins != nullptr ? skins->EquippedHeroSkinID() : 0);
    if (const DamageCalculationManager* attack = FindManagerQuietly<DamageCalculationManager>())
      request.atk = engine::SaturateFloatToInt64(attack->BaseAttackPower());
    request.damage = damage;
    co_await server->ClearPunchKingAsync(request);
  } catch (...) {
    RLog::LogError(std::string(PK_LOG) + "클리어 결과 전송 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- sweep and counters

PunchKingDungeonManager::RewardMap PunchKingDungeonManager::CalculateSweepReward() const {
  // No damage this week means no reward, even if the lowest band would start at 0.
  if (!_saveData || _saveData->weeklyBestDamage <= 0) return {};
  return GetRewardsForDamageAsDictionary(_saveData->weeklyBestDamage);
}

// The week is checked first (a game running across Friday 00:00 pays the new week's best, none),
// and the challenge-used message goes out only when the sweep keeps its challenge.
engine::Task<std::optional<PunchKingDungeonManager::RewardMap>> PunchKingDungeonManager::ExecuteSweepAsync() {
  auto pin = PinForCoroutine();
  co_await ProcessWeeklyResetAsync();
  // Checked after the wait, because the reset or other code may have changed the record meanwhile.
  // From here to the decrement there is no further wait, so two sweeps cannot spend the same
  // challenge.
  if (!_saveData || _saveData->currentChallenges <= 0) co_return std::nullopt;
  RewardMap rewards = CalculateSweepReward();
  if (rewards.empty()) co_return std::nullopt;
  --_saveData->currentChallenges;
  SafeForget(SaveDataAsync());
  NotifyChallengeUsedForDailyQuest();
  PayRewards(rewards, "ExecuteSweepAsync");
  co_return rewards;
}

namespace {

int32_t PunchKingPurchaseCount(const std::vector<PunchKingShopPurchaseEntry>& list, int32_t itemId) {
  for (const PunchKingShopPurchaseEntry& entry : list)
    if (entry.itemId == itemId) return entry.count;
  return 0;
}

// Raises the existing entry or adds one with count 1. This keeps one entry per item, which the
// lookup above relies on since it returns the first match.
void PunchKingIncrementPurchase(std::vector<PunchKingShopPurchaseEntry>& list, int32_t itemId) {
  for (PunchKingShopPurchaseEntry& entry : list) {
    if (entry.itemId == itemId) {
      ++entry.count;
      return;
    }
  }
  list.push_back({itemId, 1});
}

}  // namespace

int32_t PunchKingDungeonManager::GetShopPurchaseCount(int32_t itemId) const {
  return _saveData ? PunchKingPurchaseCount(_saveData->dailyShopPurchases, itemId) : 0;
}

// Counts a purchase without checking a limit; the caller compares GetShopPurchaseCount with its
// own limit first. The daily reset empties this list.
void PunchKingDungeonManager::IncrementShopPurchaseCount(int32_t itemId) {
  if (!_saveData) return;
  PunchKingIncrementPurchase(_saveData->dailyShopPurchases, itemId);
  SafeForget(SaveDataAsync());
}

// Reads the list that the weekly reset empties, so a season here lasts from one Friday to the
// next.
int32_t PunchKingDungeonManager::GetSeasonShopPurchaseCount(int32_t itemId) const {
  return _saveData ? PunchKingPurchaseCount(_saveData->seasonalShopPurchases, itemId) : 0;
}

void PunchKingDungeonManager::IncrementSeasonShopPurchaseCount(int32_t itemId) {
  if (!_saveData) return;
  PunchKingIncrementPurchase(_saveData->seasonalShopPurchases, itemId);
  SafeForget(SaveDataAsync());
}

// Records the claim only and pays nothing. The flag holds until the next weekly reset clears it.
void PunchKingDungeonManager::MarkWeeklyRankRewardClaimed() {
  if (!_saveData) return;
  _saveData->weeklyRankRewardClaimed = true;
  SafeForget(SaveDataAsync());
}

}  // namespace game
