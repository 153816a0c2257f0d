/*
 * Runs a seasonal event around one save record, shared by its roulette, quest, pass and shop
 * services. InitializeAsync finds the other managers, loads the record and binds callbacks for
 * this event kind; the prepareForSeason callback then leads to PrepareForSeasonAsync, which resets
 * the record for a new season, creates the services and checks the daily reset. Saves go through
 * `_saver`, and a record that only stands in for an unloaded one is not written. Wins are sent to
 * the server, whose replies refresh the winners feed.
 */
#include "game/events/burger_pyramid/BurgerPyramidManager.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/burger_pyramid/BurgerPyramidPassService.h"
#include "game/events/burger_pyramid/BurgerPyramidQuestService.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(BurgerPyramidManager);

namespace {

constexpr const char* kLog = "[BurgerPyramidManager] ";

// The winners feed's rules for this event: only a reply without an error replaces the list, and a
// fetch that brought none empties it.
const LuckyEventPolicy& FeedRules() {
  // Built on the first call and constant afterwards, so every use of the feed follows the same
  // rules.
  static const LuckyEventPolicy rules = [] {
    LuckyEventPolicy policy{};
    policy.kind = EEventType::BurgerPyramid;
    policy.errorReplyListUsed = false;
    policy.feedEmptiedOnFailure = true;
    return policy;
  }();
  return rules;
}

// Five entries, missing ones 0 (a stored array of another length is read this way).
std::vector<int32_t> FiveOf(const std::vector<int32_t>& values) {
  // {3, 1} becomes {3, 1, 0, 0, 0} and a sixth entry is dropped, so callers can index 0 to 4
  // without a check.
  std::vector<int32_t> five(5, 0);
  for (size_t i = 0; i < five.size() && i < values.size(); ++i) five[i] = values[i];
  return five;
}

}  // namespace

// The thresholds start at the defaults and are replaced once the roulette service has rows. The
// saver gets the function that writes and a test of whether the record may be written; with no
// save manager the test passes and WriteRecordAsync answers false. Both capture `this`.
BurgerPyramidManager::BurgerPyramidManager()
    : _floorPityThresholds(DefaultFloorPityThresholds.begin(), DefaultFloorPityThresholds.end()),
      _saver(
          "BurgerPyramidManager", [this](bool) { return WriteRecordAsync(); },
          [this] { return _saveDataManager == nullptr || _record.CanWrite(); }) {}

// Covers a manager destroyed without Cleanup. TryResolve is used because the broker may be gone by
// then. The bound callbacks capture `this`, so they must not outlive the object; after a Cleanup
// both steps do nothing.
BurgerPyramidManager::~BurgerPyramidManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  UnbindKind();
}

// An injected generator wins over the shared one, which allows repeatable draws.
engine::Random& BurgerPyramidManager::RandomSource() {
  return _random != nullptr ? *_random : engine::Random::Shared();
}

// ---------------------------------------------------------------- life cycle

engine::Task<> BurgerPyramidManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // None of these managers is required to go on: a missing one leaves a null pointer, which the
  // code below checks before use. Only the first two are reported as errors.
  _serverManager = FindManagerQuietly<ServerManager>();
  if (_serverManager == nullptr) RLog::LogError(std::string(kLog) + "ServerManager를 찾을 수 없습니다.");
  _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
  if (_eventScheduleManager == nullptr) RLog::LogError(std::string(kLog) + "EventScheduleManager를 찾을 수 없습니다.");
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _shopManager = FindManagerQuietly<ShopManager>();
  // Keeps a repeated initialization from subscribing twice; Cleanup clears the flag, so a later
  // one subscribes again.
  if (!_subscribed) {
    auto& broker = MessageBroker();
    broker.Subscribe<EventScheduleEndedEventData>(this, &BurgerPyramidManager::HandleEventScheduleEnded);
    broker.Subscribe<DailyResetMessage>(this, &BurgerPyramidManager::OnDailyReset);
    _subscribed = true;
  }
  // The record comes first, then the flag, then the binding. A season callback arriving before
  // `_isInitialized` is set would be dropped by PrepareForSeasonAsync.
  co_await LoadOrCreateRecordAsync();
  _isInitialized = true;
  BindKind();
}

// Undoes InitializeAsync but keeps the record and the current season number. The services are
// destroyed, and the next PrepareForSeasonAsync creates them again.
void BurgerPyramidManager::Cleanup() {
  BaseManager::Cleanup();
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<EventScheduleEndedEventData>(this);
    broker.Unsubscribe<DailyResetMessage>(this);
    _subscribed = false;
  }
  UnbindKind();
  CleanupServices();
  _isInitialized = false;
  _isEventActive = false;
}

// Acts only when the pause begins. The save is started and not awaited, so this method returns
// before it is finished.
void BurgerPyramidManager::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) return;
  SendProgressSnapshotLog("session_end");
  SaveImmediateAsync(false).Forget();
}

void BurgerPyramidManager::BindKind() {
  if (_bound) return;
  EventKindBinding binding;
  // The preparation runs detached, and the callback answers false without waiting for its result.
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    PrepareForSeasonAsync(season.seasonNumber, EEventType::BurgerPyramid).Forget();
    return false;
  };
  binding.shopRecord = [this] {
    EventShopRecordView view;
    BurgerPyramidSaveData* record = Record();
    if (record == nullptr) return view;
    view.daily = &record->bpShopDailyPurchases;
    view.season = &record->bpShopSeasonPurchases;
    view.tabNew = &record->bpEventShopTabNew;
    view.lastDailyResetDate = &record->bpShopLastDailyResetDate;
    view.seasonNumber = &record->seasonNumber;
    view.loaded = _record.CanWrite();
    return view;
  };
  binding.currentSeasonNumber = [this] { return _currentSeasonNumber; };
  binding.requestSave = [this] { RequestSave(); };
  EventKindTable::Bind(EEventType::BurgerPyramid, std::move(binding));
  _bound = true;
}

// Guarded by the flag, so Cleanup followed by the destructor unbinds once.
void BurgerPyramidManager::UnbindKind() {
  if (!_bound) return;
  EventKindTable::Unbind(EEventType::BurgerPyramid);
  _bound = false;
}

// ---------------------------------------------------------------- the record

engine::Task<> BurgerPyramidManager::LoadOrCreateRecordAsync() {
  if (_saveDataManager == nullptr) {
    // No save store at all: a local record for this session, nothing to write it to.
    if (_record.Record() == nullptr) {
      _record.SetLoaded(nullptr);
      // Marks the record as the session's own, so that EnsureSeasonConsistency only renumbers it
      // and takes no currency away.
      _recordFromServer = false;
    }
    co_return;
  }
  std::shared_ptr<BurgerPyramidSaveData> loaded;
  bool failed = false;
  // Before the player's records have arrived a missing record says nothing: a fresh one adopted
  // now would later be written over the stored one.
  const bool storeReady = _saveDataManager->IsDataLoaded();
  if (storeReady) {
    try {
      loaded = co_await _saveDataManager->LoadDataAsync<BurgerPyramidSaveData>(ESaveDataType::BurgerPyramid);
    } catch (...) {
      // A failed load is treated below like a store that isn't ready.
      failed = true;
    }
  }
  if (!storeReady || failed) {
    if (!_record.CanWrite()) _record.SetStandIn();
    co_return;
  }
  // `loaded` may be null here; as the store is ready, that means the player has no record yet.
  _record.SetLoaded(loaded);
  _recordFromServer = true;
  ReconcileSpinsSinceLastJackpot();
}

// Brings a loaded record into the shape the rest of the class relies on: five entries per list, a
// floor from 1 to MaxFloor, and no more spins since the last jackpot than the floors add up to.
// With floor counts {4, 2, 0, 0, 0} a stored 9 becomes 6, while a stored 5 stays.
void BurgerPyramidManager::ReconcileSpinsSinceLastJackpot() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  // A stored record of another shape is read as five floors.
  record->bpFloorSpinCounts = FiveOf(record->bpFloorSpinCounts);
  record->bpCycleJackpotAdvanceCounts = FiveOf(record->bpCycleJackpotAdvanceCounts);
  record->bpCycleFloorPityAdvanceCounts = FiveOf(record->bpCycleFloorPityAdvanceCounts);
  record->bpCurrentFloor = std::clamp(record->bpCurrentFloor, 1, MaxFloor);
  // Summed in 64 bits, so five large counters can't overflow.
  const int64_t sum = std::accumulate(record->bpFloorSpinCounts.begin(), record->bpFloorSpinCounts.end(), int64_t{0});
  if (sum < record->bpSpinsSinceLastJackpot) record->bpSpinsSinceLastJackpot = static_cast<int32_t>(sum);
}

// Takes a record the caller already holds, without asking the store, then treats it as a
// successful load.
engine::Task<> BurgerPyramidManager::LoadFromSaveDataAsync(std::shared_ptr<BurgerPyramidSaveData> data) {
  _record.SetLoaded(std::move(data));
  _recordFromServer = true;
  ReconcileSpinsSinceLastJackpot();
  co_return;
}

engine::Task<bool> BurgerPyramidManager::WriteRecordAsync() {
  if (_saveDataManager == nullptr || !_record.CanWrite()) co_return false;
  co_return co_await _saveDataManager->SaveDataAsync(ESaveDataType::BurgerPyramid, _record.Record());
}

// Having no save manager counts as success, since there is nothing to write to. The bool argument
// is ignored here and in SaveImmediateAsync.
engine::Task<bool> BurgerPyramidManager::SaveAsync(bool) {
  if (_saveDataManager == nullptr) co_return true;
  co_return co_await _saver.RequestSave();
}

engine::Task<bool> BurgerPyramidManager::SaveImmediateAsync(bool) {
  if (_saveDataManager == nullptr) co_return true;
  co_return co_await _saver.SaveImmediateAsync();
}

// True between reaching the target and claiming it; once claimed, the pending flag no longer
// matters.
bool BurgerPyramidManager::IsTargetPendingClaim() const {
  const BurgerPyramidSaveData* record = Record();
  return record != nullptr && !record->bpTargetItemClaimed && record->bpIsTargetPending;
}

bool BurgerPyramidManager::HasSeenTutorialForCurrentSeason() {
  const BurgerPyramidSaveData* record = Record();
  return record != nullptr && record->bpTutorialSeenSeason == _currentSeasonNumber;
}

// Stores the season number instead of a flag, so a new season counts as unseen without a reset: a
// stored 3 no longer matches in season 4.
void BurgerPyramidManager::MarkTutorialSeen() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  record->bpTutorialSeenSeason = _currentSeasonNumber;
  RequestSave();
}

// Without a record this answers true, the opposite of the tutorial check, so the showcase is not
// reported as unseen when that couldn't be remembered.
bool BurgerPyramidManager::HasSeenShowcaseForCurrentSeason() {
  const BurgerPyramidSaveData* record = Record();
  return record == nullptr || record->bpShowcaseSeenSeason == _currentSeasonNumber;
}

void BurgerPyramidManager::MarkShowcaseSeen() {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  record->bpShowcaseSeenSeason = _currentSeasonNumber;
  RequestSave();
}

// Kept in the local preferences and not in the save record, so a season reset leaves it alone. A
// missing key reads as off.
bool BurgerPyramidManager::IsSkipAnimationEnabled() const {
  return engine::Prefs::Default().GetInt(SkipAnimationPrefKey, 0) == 1;
}

void BurgerPyramidManager::SetSkipAnimationEnabled(bool enabled) {
  engine::Prefs::Default().SetInt(SkipAnimationPrefKey, enabled ? 1 : 0);
  engine::Prefs::Default().Save();
}

// ---------------------------------------------------------------- season and day

bool BurgerPyramidManager::IsEventActiveInternal() const {
  // Needs both this manager's flag and a running schedule of this kind, so either one is enough to
  // end the event.
  if (!_isEventActive || _eventScheduleManager == nullptr) return false;
  for (const auto& schedule : _eventScheduleManager->GetActiveEventSchedules())
    if (schedule != nullptr && schedule->eventType == EEventType::BurgerPyramid) return true;
  return false;
}

engine::Task<> BurgerPyramidManager::PrepareForSeasonAsync(int32_t seasonNumber, EEventType) {
  // A call that comes while another preparation is waiting is dropped, not queued.
  if (!_isInitialized || _isPreparingForSeason) co_return;
  _isPreparingForSeason = true;
  // The destructor clears the flag on every way out, including an exception; otherwise no later
  // season could be prepared.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{_isPreparingForSeason};
  // A record that failed to load is tried again before the season is prepared on it.
  if (_record.GetState() == EventRecordSlot<BurgerPyramidSaveData>::State::StandIn) co_await LoadOrCreateRecordAsync();
  const int32_t previous = _currentSeasonNumber;
  _currentSeasonNumber = seasonNumber;
  // Handles a season change within one session. After a start `previous` is 0, and
  // EnsureSeasonConsistency compares the record's own number instead. When this reset has run, the
  // numbers already match there, so it isn't done twice.
  if (previous != 0 && previous != seasonNumber) ResetForNewSeason(seasonNumber);
  EnsureSeasonConsistency(seasonNumber);
  // Set before the services are created, because they subscribe to events only while the flag is
  // true.
  _isEventActive = true;
  InitializeServicesIfNeeded();
  // Comes after the services: the daily reset skips a missing quest service but still stamps the
  // day, so that day's quest reset would be lost.
  EnsureDailyResetConsistency();
}

void BurgerPyramidManager::ResetForNewSeason(int32_t newSeason) {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr) return;
  // Sent before anything is cleared, so it reports the old season's number and counters.
  SendProgressSnapshotLog("season_end");
  record->seasonNumber = newSeason;
  record->lastSeasonResetTimestamp = engine::DateTime::UtcNow().ToUnixTimeSeconds();
  record->bpCurrentFloor = 1;
  record->bpFloorSpinCounts.assign(5, 0);
  record->bpTargetItemClaimed = false;
  record->bpIsTargetPending = false;
  record->bpFieldResetCount = 0;
  record->bpSeasonTotalSpins = 0;
  record->bpSpinsSinceLastJackpot = 0;
  record->bpTotalSpins = 0;
  record->bpCycleJackpotAdvanceCounts.assign(5, 0);
  record->bpCycleFloorPityAdvanceCounts.assign(5, 0);
  record->bpCycleGlobalPityTriggered = 0;
  record->bpClaimedProgressRewards.clear();
  record->bpConditionProgressList.clear();
  record->bpClaimedQuestIds.clear();
  record->bpPassClaimedRewards.clear();
  record->bpPackageDailyPurchases.clear();
  record->bpPackageSeasonPurchases.clear();
  record->bpShopDailyPurchases.clear();
  record->bpShopSeasonPurchases.clear();
  // A 0 stamp reads as never reset, so the daily check at the end of the preparation runs a reset
  // if the clock is synchronised.
  record->bpDailyLastResetDate = 0;
  record->bpPackageLastDailyResetDate = 0;
  record->bpShopLastDailyResetDate = 0;
  record->bpPassCurrentXP = 0;
  record->bpPassCurrentLevel = 0;
  record->bpPassPremiumUnlocked = false;
  record->bpEventShopTabNew = false;
  // The services are told after the record is cleared, so they see the new season's values. On the
  // first preparation they don't exist yet and are skipped.
  if (_rouletteService) _rouletteService->ResetForNewSeason();
  if (_questService) _questService->HandleSeasonReset();
  if (_passService) _passService->ResetForNewSeason();
  if (_shopService) _shopService->OnSeasonChanged(newSeason);
  if (_currencyManager != nullptr) ResetBurgerPyramidCurrency(ECurrencyType::BurgerPyramidCurrency);
  RequestSave();
}

// Takes away exactly what is held: 12 tickets give a change of -12. With none held, no change is
// made.
void BurgerPyramidManager::ResetBurgerPyramidCurrency(ECurrencyType currencyType) {
  if (_currencyManager == nullptr) return;
  const int32_t held = _currencyManager->GetCurrency(currencyType);
  if (held > 0) _currencyManager->ModifyCurrency(currencyType, -held, false, true, "ResetBurgerPyramidCurrency");
}

void BurgerPyramidManager::EnsureSeasonConsistency(int32_t seasonNumber) {
  BurgerPyramidSaveData* record = Record();
  if (record == nullptr || record->seasonNumber == seasonNumber) return;
  // Only the player's stored record starts the new season (and gives up its tickets); a session's
  // own record only takes the season's number.
  if (_record.CanWrite() && _recordFromServer) {
    ResetForNewSeason(seasonNumber);
  } else {
    record->seasonNumber = seasonNumber;
  }
}

void BurgerPyramidManager::EnsureDailyResetConsistency() {
  BurgerPyramidSaveData* record = Record();
  // Without a synchronised clock the day is unknown, so nothing is reset or stamped.
  if (record == nullptr || !SeasonClock::IsSynchronized()) return;
  const engine::DateTime today = SeasonClock::Today();
  const std::optional<engine::DateTime> last =
      record->bpDailyLastResetDate < 1 ? std::nullopt : DayStamp::Decode(record->bpDailyLastResetDate);
  // Only an earlier day leads to a reset. A stamp of today or of a later day, as after the clock
  // moved back, does nothing, while a missing or unreadable stamp counts as due.
  if (last && !(last->Date() < today.Date())) return;
  PerformDailyReset();
  record->bpDailyLastResetDate = DayStamp::Of(today);
  RequestSave();
}

// The snapshot goes out before the quests are reset. The shop is not handled here; OnDailyReset
// does that itself.
void BurgerPyramidManager::PerformDailyReset() {
  SendProgressSnapshotLog("daily_reset");
  if (_questService) _questService->PerformDailyResetIfNeeded();
}

void BurgerPyramidManager::OnDailyReset(const DailyResetMessage&) {
  if (!_isEventActive) return;
  PerformDailyReset();
  if (_shopService) _shopService->OnDailyReset(false);
  // Stamping today keeps EnsureDailyResetConsistency from repeating the reset. With no
  // synchronised clock the stamp is 0, so the next check that has one resets again.
  if (BurgerPyramidSaveData* record = Record())
    record->bpDailyLastResetDate = SeasonClock::IsSynchronized() ? DayStamp::Of(SeasonClock::Today()) : 0;
  RequestSave();
}

// Only silences the quest and pass services and keeps all four alive; the next season's
// preparation subscribes them again. Ends of other event kinds are ignored.
void BurgerPyramidManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  if (data.Schedule == nullptr || data.Schedule->eventType != EEventType::BurgerPyramid) return;
  _isEventActive = false;
  if (_questService) _questService->UnsubscribeFromEvents();
  if (_passService) _passService->UnsubscribeFromEvents();
}

// ---------------------------------------------------------------- services

void BurgerPyramidManager::InitializeServicesIfNeeded() {
  // Passed as a function, so the quest and shop services get the state at the moment they ask, not
  // the one at their creation.
  auto active = [this] { return IsEventActiveInternal(); };
  if (!_rouletteService) {
    _rouletteService = std::make_unique<BurgerPyramidRouletteService>();
    _rouletteService->Initialize(this, _currencyManager);
    // Replaces the defaults as soon as the service can supply thresholds.
    TakeFloorPityThresholds();
  }
  if (!_questService) {
    _questService = std::make_unique<BurgerPyramidQuestService>();
    _questService->Initialize(this, active);
  }
  if (!_passService) {
    _passService = std::make_unique<BurgerPyramidPassService>();
    _passService->Initialize(this, _currencyManager);
  }
  if (!_shopService) {
    _shopService = std::make_unique<BurgerPyramidShopService>();
    _shopService->Initialize(this, active);
  }
  // Outside the creation checks on purpose: services kept from an earlier season were unsubscribed
  // when it ended.
  if (_isEventActive) {
    _questService->SubscribeToEvents();
    _passService->SubscribeToEvents();
  }
}

// Falls back to the defaults when there is no service or it has no thresholds, so values from
// older rows don't linger.
void BurgerPyramidManager::TakeFloorPityThresholds() {
  if (auto thresholds = _rouletteService ? _rouletteService->GetPityThresholdsPerFloor(MaxFloor) : std::nullopt)
    _floorPityThresholds = *thresholds;
  else
    _floorPityThresholds.assign(DefaultFloorPityThresholds.begin(), DefaultFloorPityThresholds.end());
}

// Creates the services if needed and reads the thresholds again, since they come from the rows
// just replaced.
void BurgerPyramidManager::SetRouletteRowsForTests(std::vector<std::shared_ptr<const BurgerPyramidTableSO>> rows) {
  if (!_rouletteService) InitializeServicesIfNeeded();
  _rouletteService->SetRowsForTests(std::move(rows));
  TakeFloorPityThresholds();
}

// All four are disposed before the first is destroyed, so a Dispose never runs after another
// service is gone.
void BurgerPyramidManager::CleanupServices() {
  if (_rouletteService) _rouletteService->Dispose();
  if (_questService) _questService->Dispose();
  if (_passService) _passService->Dispose();
  if (_shopService) _shopService->Dispose();
  _rouletteService.reset();
  _questService.reset();
  _passService.reset();
  _shopService.reset();
}

void BurgerPyramidManager::RefreshRedDot() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckBurgerPyramidAvailability();
}

// ---------------------------------------------------------------- winners and records

engine::Task<> BurgerPyramidManager::GetRewardInfoListAsync() {
  if (_serverManager == nullptr) co_return;
  std::exception_ptr failure;
  try {
    auto reply = co_await _serverManager->GetBurgerPyramidRecordListAsync(_currentSeasonNumber, RewardInfoListCount);
    // A reply the feed doesn't accept is handled as a failed fetch.
    if (!_feed.ApplyReply(FeedRules(), reply)) _feed.ApplyFetchFailure(FeedRules());
  } catch (...) {
    // Kept and handled after the try block, so logging and emptying the list happen outside the
    // handler.
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError(std::string(kLog) + "당첨 기록 조회 예외: " + RLog::MessageOf(failure));
    // The list is emptied without a notification.
    _feed.ApplyFetchException(FeedRules());
  }
}

BurgerPyramidRecordRequest BurgerPyramidManager::BuildRecordRequest(ECurrencyType rewardType, int32_t rewardAmount) {
  BurgerPyramidRecordRequest request;
  // The level sent when there is no player manager; the border and icon then keep the request's
  // defaults.
  request.level = 1;
  if (auto* player = FindManagerQuietly<PlayerDataManager>()) {
    request.level = player->CurrentLevel();
    request.profile_border = player->EquippedFrameIndex();
    request.profile_icon = player->EquippedIconIndex();
  }
  const BurgerPyramidSaveData* record = Record();
  request.applied_pass_type = record != nullptr && record->bpPassPremiumUnlocked ? 1 : 0;
  // Has to be read before ResetSpinsSinceLastJackpot, or the server would get 0 for a target win.
  request.select_count = record != nullptr ? record->bpSpinsSinceLastJackpot : 0;
  RewardItem item;
  // The reward travels as the enum member's name, not its number, so renaming a currency changes
  // what is sent.
  item.item_id = engine::EnumToString(rewardType);
  item.item_count = rewardAmount;
  request.rewardItem = item;
  request.season_number = _currentSeasonNumber;
  return request;
}

engine::Task<> BurgerPyramidManager::SendRecordAsync(ECurrencyType rewardType, int32_t rewardAmount, bool isTarget) {
  if (_serverManager == nullptr) co_return;
  std::exception_ptr failure;
  try {
    // Built before the first wait, so the request carries the counters of this moment.
    const BurgerPyramidRecordRequest request = BuildRecordRequest(rewardType, rewardAmount);
    auto reply = co_await _serverManager->BurgerPyramidRecordAsync(request);
    // The spin counter is reset only for a target win whose reply was accepted. After a failure it
    // stands, and the next request carries the higher count.
    if (_feed.ApplyReply(FeedRules(), reply) && isTarget) ResetSpinsSinceLastJackpot();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The exception ends here: it is logged and not passed on, so a caller can't tell from the
    // task that sending failed.
    RLog::LogError(std::string(kLog) + (isTarget ? "타겟 보상 기록 전송 예외: " : "어나운스 보상 기록 전송 예외: ") +
                   RLog::MessageOf(failure));
  }
}

// An announced win leaves the spin counter as it is, because only a target win ends the count.
engine::Task<> BurgerPyramidManager::SendAnnounceRecordAsync(ECurrencyType rewardType, int32_t rewardAmount) {
  return SendRecordAsync(rewardType, rewardAmount, false);
}

// Not a coroutine itself, so the cycle is logged during the call, before the reply can reset the
// spin counter. Without a server nothing is logged, and the returned task has nothing to send.
engine::Task<> BurgerPyramidManager::SendTargetRewardRecordAsync(ECurrencyType rewardType, int32_t rewardAmount) {
  if (_serverManager == nullptr) return SendRecordAsync(rewardType, rewardAmount, true);
  LogCycleComplete();
  return SendRecordAsync(rewardType, rewardAmount, true);
}

// ---------------------------------------------------------------- analytics

void BurgerPyramidManager::SendProgressSnapshotLog(const std::string& reason) {
  const BurgerPyramidSaveData* record = Record();
  // A record with no spins that is still on floor 1 has no progress to report, so no event is
  // sent.
  if (record == nullptr || (record->bpTotalSpins == 0 && record->bpCurrentFloor == 1)) return;
  const std::vector<int32_t> spins = FiveOf(record->bpFloorSpinCounts);
  AnalyticsEventParams params("burger_pyramid_progress_snapshot");
  params.WithParameter("season_number", record->seasonNumber)
      .WithParameter("completed_cycles", record->bpFieldResetCount)
      .WithParameter("current_floor", record->bpCurrentFloor);
  // Floor 3 reads entry 2 and is sent as "floor3_spins". The fifth entry has no parameter of its
  // own.
  for (int32_t floor = 1; floor <= 4; ++floor)
    params.WithParameter("floor" + std::to_string(floor) + "_spins", spins[static_cast<size_t>(floor - 1)]);
  params.WithParameter("total_spins", record->bpTotalSpins).WithParameter("snapshot_reason", reason).AirbridgeOnly();
  AnalyticsEventLogger::LogEvent(params);
}

// Still logs when there is no record, with zeros in place of its counters.
void BurgerPyramidManager::LogCycleComplete() {
  const BurgerPyramidSaveData* record = Record();
  const std::vector<int32_t> none(5, 0);
  const std::vector<int32_t> jackpot = record ? FiveOf(record->bpCycleJackpotAdvanceCounts) : none;
  const std::vector<int32_t> pity = record ? FiveOf(record->bpCycleFloorPityAdvanceCounts) : none;
  const std::vector<int32_t> spins = record ? FiveOf(record->bpFloorSpinCounts) : none;
  AnalyticsEventParams params("burger_pyramid_cycle_complete");
  // The finishing cycle is numbered one above the resets counted so far: after 2 resets this is
  // cycle 3.
  params.WithParameter("season_number", _currentSeasonNumber)
      .WithParameter("cycle_number", (record ? record->bpFieldResetCount : 0) + 1);
  // Three separate loops keep the parameters grouped by kind: jackpots, then floor pity, then
  // spins.
  for (int32_t floor = 1; floor <= 4; ++floor)
    params.WithParameter("floor" + std::to_string(floor) + "_jackpot", jackpot[static_cast<size_t>(floor - 1)]);
  for (int32_t floor = 1; floor <= 4; ++floor)
    params.WithParameter("floor" + std::to_string(floor) + "_floor_pity", pity[static_cast<size_t>(floor - 1)]);
  params.WithParameter("global_pity_triggered", record ? record->bpCycleGlobalPityTriggered : 0);
  for (int32_t floor = 1; floor <= 4; ++floor)
    params.WithParameter("floor" + std::to_string(floor) + "_spins", spins[static_cast<size_t>(floor - 1)]);
  params.AirbridgeOnly();
  AnalyticsEventLogger::LogEvent(params);
}

}  // namespace game
