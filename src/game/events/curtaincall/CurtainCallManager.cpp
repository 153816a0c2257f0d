/*
 * Takes one seasonal event through its life on the client: it enters a season with the server,
 * rolls the save record over when the season changes, and starts and stops the services behind the
 * event's features. A season handed over through the event kind table starts the services and
 * sends the enter request. Applying the reply may leave a rollover task in _pendingRollover, which
 * the entering awaits before it marks the season as entered. The save record is shared by these
 * steps, and its writes go through one saver. InitializeAsync comes first, because it finds the
 * managers, binds the callbacks and loads the record.
 */
#include "game/events/curtaincall/CurtainCallManager.h"

#include <exception>

#include "engine/time/Clock.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/CurtainCallPassService.h"
#include "game/events/curtaincall/CurtainCallProgressService.h"
#include "game/events/curtaincall/CurtainCallQuestService.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventChecker.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

REGISTER_MANAGER(CurtainCallManager);

// The second callback is the saver's gate. With no save manager it is open, and DoSaveAsync then
// reports success with nothing written; otherwise the record itself must be writable.
CurtainCallManager::CurtainCallManager()
    : _saver(
          "CurtainCallManager", [this](bool parallel) { return DoSaveAsync(parallel); },
          [this] { return _saveDataManager == nullptr || _saveData.CanWrite(); }) {}

// A manager dropped without its clean-up leaves no binding or subscription behind.
CurtainCallManager::~CurtainCallManager() {
  // The bound callbacks hold a raw pointer to this manager, so they must be gone before it is.
  // Cleanup clears both flags, which makes this destructor do nothing after a normal shutdown.
  if (_bound) {
    EventKindTable::Unbind(EEventType::CurtainCall);
    EventChecker::SetUnclaimedRewardCheck(nullptr);
  }
  if (_subscribed) {
    // The broker is looked up with a null test, so a teardown in which it no longer resolves
    // passes quietly.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
}

engine::Task<> CurtainCallManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  _serverManager = GetManager<ServerManager>();
  if (_serverManager == nullptr) RLog::LogError("[CurtainCallManager] ServerManager를 찾을 수 없습니다.");
  _eventScheduleManager = GetManager<EventScheduleManager>();
  if (_eventScheduleManager == nullptr) RLog::LogError("[CurtainCallManager] EventScheduleManager를 찾을 수 없습니다.");
  // The save manager is optional, unlike the two above, whose absence is logged. When it is null
  // the event runs on an unsaved record and the save methods report success.
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  if (!_subscribed) {
    auto& broker = MessageBroker();
    broker.Subscribe<EventScheduleEndedEventData>(this, &CurtainCallManager::HandleEventScheduleEnded);
    broker.Subscribe<DailyResetMessage>(this, &CurtainCallManager::OnDailyReset);
    broker.Subscribe<ApplicationPauseChangedMessage>(this, &CurtainCallManager::OnApplicationPauseChanged);
    _subscribed = true;
  }
  // Bound before the record is loaded, so a callback can arrive while there is no record yet;
  // shopRecord answers that case with an empty view.
  BindKindRow();
  co_await LoadOrCreateSaveDataAsync();
}

engine::Task<> CurtainCallManager::LoadOrCreateSaveDataAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) {
    _saveData.SetLoaded(nullptr);
    co_return;
  }
  // A load error is not caught: it fails the start-up, whose retries load again.
  std::shared_ptr<CurtainCallSaveData> loaded =
      co_await _saveDataManager->LoadDataAsync<CurtainCallSaveData>(ESaveDataType::CurtainCall);
  _saveData.SetLoaded(std::move(loaded));
}

// Undoes InitializeAsync. Clearing the flags lets a later InitializeAsync subscribe again and
// keeps the destructor from releasing twice. Callbacks are unbound before the services stop, so
// none of them reaches a half-stopped event.
void CurtainCallManager::Cleanup() {
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<EventScheduleEndedEventData>(this);
    broker.Unsubscribe<DailyResetMessage>(this);
    broker.Unsubscribe<ApplicationPauseChangedMessage>(this);
    _subscribed = false;
  }
  if (_bound) {
    EventKindTable::Unbind(EEventType::CurtainCall);
    EventChecker::SetUnclaimedRewardCheck(nullptr);
    _bound = false;
  }
  CleanupModules();
  _isEventActive = false;
  BaseService::Cleanup();
}

void CurtainCallManager::BindKindRow() {
  EventKindBinding binding;
  // The season is copied into a row of its own because the entering is a coroutine that goes on
  // after this callback has returned, when the reference may no longer be valid. The callback does
  // not wait for the server.
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    auto row = std::make_shared<EventScheduleSO>();
    row->index = season.index;
    row->eventType = season.eventType;
    row->seasonNumber = season.seasonNumber;
    row->unlockLevel = season.unlockLevel;
    row->unlockStage = season.unlockStage;
    row->startTimestamp = season.startTimestamp;
    row->endTimestamp = season.endTimestamp;
    TryEnterFromScheduleAsync(std::move(row)).Forget();
    return false;
  };
  binding.activeKind = [] { return std::optional<EEventType>(EEventType::CurtainCall); };
  // The view points into the record and owns nothing, so it must not be kept after the record is
  // replaced, as LoadFromSaveDataAsync does. The loaded flag follows CanWrite: a record that may
  // not be written back is shown as not loaded.
  binding.shopRecord = [this] {
    EventShopRecordView view;
    const std::shared_ptr<CurtainCallSaveData>& record = _saveData.Record();
    if (record == nullptr) return view;
    view.daily = &record->ccShopDailyPurchases;
    view.season = &record->ccShopSeasonPurchases;
    view.tabNew = &record->ccEventShopTabNew;
    view.lastDailyResetDate = &record->ccShopLastDailyResetDate;
    view.seasonNumber = &record->seasonNumber;
    view.loaded = _saveData.CanWrite();
    return view;
  };
  // The season the server entered, 0 before it answered (the shop then stamps the running season).
  binding.currentSeasonNumber = [this] { return _currentSeasonId; };
  binding.requestSave = [this] { SaveAsync().Forget(); };
  EventKindTable::Bind(EEventType::CurtainCall, std::move(binding));
  _bound = true;
  EventChecker::SetUnclaimedRewardCheck([this] {
    // The coroutine lambda captures nothing and takes the manager as a parameter. Parameters are
    // copied into the coroutine frame, while captures would stay in the closure object, which is
    // destroyed as soon as the outer callback returns, possibly with the check still suspended.
    auto check = [](CurtainCallManager* self) -> engine::Task<> {
      auto pin = self->PinForCoroutine();
      if (co_await self->CheckUnclaimedRewardsAsync()) self->ShowUnclaimedRewardPopup();
    };
    check(this).Forget();
  });
}

// While this is true, ApplyEnterResponse holds the season rollover back, so the record is not
// cleared before the player has claimed.
bool CurtainCallManager::HasUnclaimedPreviousSeasonReward() const {
  const auto& record = _saveData.Record();
  return record != nullptr && record->ccPrevSeasonRewardAvailable && !record->ccPrevSeasonRewardClaimed;
}

engine::Task<> CurtainCallManager::LoadFromSaveDataAsync(std::shared_ptr<CurtainCallSaveData> data) {
  _saveData.SetLoaded(std::move(data));
  co_return;
}

// ---- services ----

void CurtainCallManager::InitializeModules() {
  // Services are created once and reused by later starts. All of them exist before the first
  // Initialize runs, so a service that looks for another through the manager does not depend on
  // the order below.
  if (!_rankingService) _rankingService = std::make_unique<CurtainCallRankingService>();
  if (!_miniGameService) _miniGameService = std::make_unique<CurtainCallMiniGameService>();
  if (!_questService) _questService = std::make_unique<CurtainCallQuestService>();
  if (!_shopService) _shopService = std::make_unique<CurtainCallShopService>();
  if (!_passService) _passService = std::make_unique<CurtainCallPassService>();
  if (!_progressService) _progressService = std::make_unique<CurtainCallProgressService>();
  _rankingService->Initialize(this);
  _miniGameService->Initialize(this);
  _questService->Initialize(this);
  _shopService->Initialize(this);
  _passService->Initialize(this);
  _progressService->Initialize(this);
}

void CurtainCallManager::CleanupModules() {
  // The objects are kept after their clean-up, so a non-null pointer does not mean a running
  // service. That is why other methods also ask IsInitialized.
  if (_rankingService) _rankingService->Cleanup();
  if (_miniGameService) _miniGameService->Cleanup();
  if (_questService) _questService->Cleanup();
  if (_shopService) _shopService->Cleanup();
  if (_passService) _passService->Cleanup();
  if (_progressService) _progressService->Cleanup();
}

// Safe to call repeatedly: an entering calls it before the request and again when the reply is
// applied. The flag is set before the services start, so a nested call returns at once.
void CurtainCallManager::StartServices() {
  if (_isEventActive) return;
  _isEventActive = true;
  InitializeModules();
}

void CurtainCallManager::SetEventActive(bool active) {
  if (_isEventActive == active) return;
  if (active) {
    StartServices();
  } else {
    _isEventActive = false;
    CleanupModules();
  }
}

void CurtainCallManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& message) {
  // Other kinds' endings and an already stopped event are ignored. Only the services stop; the
  // ended season's data stays in the record until the next rollover.
  if (message.Schedule == nullptr || message.Schedule->eventType != EEventType::CurtainCall || !_isEventActive) return;
  _isEventActive = false;
  CleanupModules();
}

// ---- entering ----

engine::Task<> CurtainCallManager::TryEnterFromScheduleAsync(std::shared_ptr<EventScheduleSO> schedule) {
  auto pin = PinForCoroutine();
  if (schedule == nullptr || schedule->seasonNumber <= 0) co_return;
  const int32_t season = schedule->seasonNumber;
  StartServices();
  // The services are started before this test, so a season entered in an earlier session opens
  // without another request.
  if (GetSaveData()->ccSeasonLastEntered == season) co_return;
  // A call that arrives while an entering is waiting is dropped, not queued. This also keeps two
  // enterings from sharing _pendingRollover.
  if (_isEnterInProgress) co_return;
  _isEnterInProgress = true;
  std::exception_ptr failure;
  try {
    _pendingRollover.reset();
    // Season 5 is entered as (4, 5) and season 1 as (0, 1), where 0 means there is no previous
    // season.
    ServerResponse<CurtainCallEnterResponse> reply = co_await EnterEventAsync(std::max(0, season - 1), season);
    bool rolledOver = true;
    // With a record of season 4 and a reply for season 5, ApplyEnterResponse leaves the reset of
    // season 4 here. The member is emptied before the wait, so a finished rollover is not picked
    // up again. With no pending rollover, rolledOver stays true.
    if (!reply.hasError && _pendingRollover) {
      engine::Task<bool> rollover = *_pendingRollover;
      _pendingRollover.reset();
      rolledOver = co_await rollover;
    }
    // The season counts as entered only once its record is rolled over (or the rollover waits
    // for the previous-season claim); a refused reset is asked again at the next entering.
    if (!reply.hasError && rolledOver && _saveData.Record() != nullptr) {
      auto record = GetSaveData();
      record->ccSeasonLastEntered = season;
      record->seasonNumber = season;
      co_await SaveAsync();
    }
  } catch (...) {
    // The error is kept and rethrown after the flag is cleared. Otherwise one failed request would
    // leave _isEnterInProgress set and block later enterings.
    failure = std::current_exception();
  }
  _isEnterInProgress = false;
  if (failure) std::rethrow_exception(failure);
}

// Asks the server and applies a good reply before returning it, so the caller finds
// _pendingRollover already set. A missing server manager or an empty reply comes back as an error
// response with a message, not as an exception.
engine::Task<ServerResponse<CurtainCallEnterResponse>> CurtainCallManager::EnterEventAsync(int32_t previousSeasonId,
                                                                                          int32_t currentSeasonId) {
  auto pin = PinForCoroutine();
  ServerResponse<CurtainCallEnterResponse> built;
  built.hasError = true;
  if (_serverManager == nullptr) {
    built.message = "ServerManager not found";
    co_return built;
  }
  // Stored before the request because ApplyEnterResponse and ApplyPreviousSeasonRanking read it to
  // tell which season the ranking and the reset belong to.
  _lastEnterPreviousSeasonId = previousSeasonId;
  std::optional<ServerResponse<CurtainCallEnterResponse>> reply =
      co_await _serverManager->EnterCurtainCallAsync(previousSeasonId, currentSeasonId);
  if (!reply) {
    built.message = "Null response";
    co_return built;
  }
  if (!reply->hasError && reply->data) ApplyEnterResponse(*reply->data);
  co_return *reply;
}

// In reward-check-only mode just the previous season's ranking is taken from the reply: the
// current season, the rollover and the services are left alone.
void CurtainCallManager::ApplyEnterResponse(const CurtainCallEnterResponse& response) {
  if (!_isRewardCheckOnlyMode) {
    _currentSeasonId = response.seasonId;
    _rankingUnlockAt = response.rankingUnlockAt;
  }
  const int32_t recordSeason = _saveData.Record() != nullptr ? _saveData.Record()->seasonNumber : 0;
  // Must come before the rollover test below, since it sets the flags that
  // HasUnclaimedPreviousSeasonReward reads.
  ApplyPreviousSeasonRanking(response.prevRankingInfo);
  if (_isRewardCheckOnlyMode) return;
  // A rollover is due when the server's season differs from the record's and no claim is waiting.
  // If the request named no previous season, it is derived: current 5 gives 4, and current 1 gives
  // 0, which the reset accepts without asking the server.
  if (_currentSeasonId >= 1 && _currentSeasonId != recordSeason && !HasUnclaimedPreviousSeasonReward()) {
    const int32_t previous = _lastEnterPreviousSeasonId > 0 ? _lastEnterPreviousSeasonId : _currentSeasonId - 1;
    _pendingRollover = ResetSeasonWithoutRewardAsync(previous, _currentSeasonId);
  }
  StartServices();
}

void CurtainCallManager::ApplyPreviousSeasonRanking(const std::optional<CurtainCallRankData>& ranking) {
  _previousSeasonRankingInfo = ranking;
  const std::shared_ptr<CurtainCallSaveData>& record = _saveData.Record();
  if (record == nullptr) return;
  // Without a rank of the player's own there is nothing to claim, so the three reward fields are
  // cleared together.
  if (!ranking || !ranking->myRankInfo) {
    record->ccPrevSeasonRewardAvailable = false;
    record->ccPrevSeasonRewardSeasonId = 0;
    record->ccPrevSeasonRewardClaimed = false;
  } else {
    record->ccPrevSeasonRewardAvailable = true;
    int32_t season = 0;
    // The requested previous season wins; without one, current 5 gives 4. Current 1 gives 0, and
    // the stored reward season and claimed flag then stay as they are.
    if (_lastEnterPreviousSeasonId > 0) {
      season = _lastEnterPreviousSeasonId;
    } else if (_currentSeasonId - 1 >= 1) {
      season = _currentSeasonId - 1;
    }
    // The same reward season keeps its claimed flag: a claimed reward is never offered again.
    if (season > 0 && season != record->ccPrevSeasonRewardSeasonId) {
      record->ccPrevSeasonRewardSeasonId = season;
      record->ccPrevSeasonRewardClaimed = false;
    }
  }
  SaveAsync().Forget();
  RefreshRedDots();
}

// ---- season rollover ----

engine::Task<bool> CurtainCallManager::ResetSeasonWithoutRewardAsync(int32_t seasonId, int32_t currentSeasonId) {
  auto pin = PinForCoroutine();
  // A false here makes the entering leave the season unmarked, so a reset that is already running
  // is not doubled and the later entering can try again.
  if (_serverManager == nullptr || _isSeasonResetInProgress) co_return false;
  // The first season: there is no earlier season to reset, and the record keeps what it holds.
  if (seasonId < 1) co_return true;
  _isSeasonResetInProgress = true;
  bool ok = false;
  std::exception_ptr failure;
  try {
    auto reply = co_await _serverManager->ResetCurtainCallLastSeasonDataAsync(seasonId);
    // The local record is cleared only after the server has accepted its own reset. An empty or
    // failed reply returns false and leaves the record untouched.
    if (reply && !reply->hasError && _saveData.Record() != nullptr) {
      GetSaveData()->ccSeasonLastEntered = currentSeasonId;
      ResetSeasonDataAfterPrevReward();
      co_await SaveAsync();
      RefreshRedDots();
      ok = true;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  _isSeasonResetInProgress = false;
  if (failure) std::rethrow_exception(failure);
  co_return ok;
}

// Expects _currentSeasonId to be the new season already, as it is stamped into the record. It does
// not save; ResetSeasonWithoutRewardAsync does so afterwards. The previous-season reward fields
// are left alone here.
void CurtainCallManager::ResetSeasonDataAfterPrevReward() {
  std::shared_ptr<CurtainCallSaveData> record = GetSaveData();
  record->ccCurrentPoint = 0;
  record->seasonNumber = _currentSeasonId;
  record->ccConditionProgressList.clear();
  record->ccClaimedQuestIds.clear();
  record->ccDailyLastResetDate = 0;
  record->ccMiniGameInProgress = false;
  record->ccMiniGameWinStreak = 0;
  record->ccMiniGameMaxWinStreak = 0;
  record->ccMiniGameMultiplierIndex = 0;
  record->ccPendingSyncPoint = 0;
  record->ccPendingSyncSeasonId = 0;
  record->ccShopDailyPurchases.clear();
  record->ccShopSeasonPurchases.clear();
  record->ccShopLastDailyResetDate = 0;
  record->ccEventShopTabNew = false;
  record->ccPackageDailyPurchases.clear();
  record->ccPackageSeasonPurchases.clear();
  record->ccPackageLastDailyResetDate = 0;
  // The progress track's paid steps belong to the season that paid them.
  record->ccProgressRewardAccepted.clear();
  // The services are told after the fields above are cleared, so what they read from the record
  // belongs to the new season. The mini game gets the same 0 as the record's point.
  if (_passService) _passService->ResetForNewSeason();
  if (_questService) _questService->HandleSeasonReset();
  if (_miniGameService) _miniGameService->SyncPointFromServer(0);
  if (_progressService) _progressService->SetProgressRewardAccepted();
  if (auto* shops = FindManagerQuietly<EventShopManager>()) shops->OnSeasonChanged(EEventType::CurtainCall, _currentSeasonId);
}

// ---- daily consistency ----

void CurtainCallManager::OnDailyReset(const DailyResetMessage&) { EnsureDailyResetConsistency(); }

// Packages and shop keep separate reset dates, so each is cleared at most once a day here. If the
// packages were reset today and the shop yesterday, just the shop is handled. When both are done
// the method returns early, so repeated calls are harmless.
void CurtainCallManager::EnsureDailyResetConsistency() {
  const std::shared_ptr<CurtainCallSaveData>& record = _saveData.Record();
  if (record == nullptr) return;
  const int64_t today = DayStamp::Of(SeasonClock::Today());
  const bool packageDone = DayStamp::IsSameDay(record->ccPackageLastDailyResetDate, today);
  const bool shopDone = DayStamp::IsSameDay(record->ccShopLastDailyResetDate, today);
  if (packageDone && shopDone) return;
  if (!packageDone) {
    // If the shop service is not running, the counts are cleared directly, so yesterday's
    // purchases do not use up today's limits.
    if (_shopService && _shopService->IsInitialized()) _shopService->EnsureDailyResetIfNeeded();
    else record->ccPackageDailyPurchases.clear();
    record->ccPackageLastDailyResetDate = today;
  }
  bool handedToShops = false;
  if (!shopDone) {
    if (auto* shops = FindManagerQuietly<EventShopManager>()) {
      shops->OnDailyReset();
      handedToShops = true;
    } else {
      record->ccShopDailyPurchases.clear();
    }
    // Stamped after the hand-over because the view from shopRecord exposes this same date to the
    // shop; stamped earlier, it could make the day look already reset.
    record->ccShopLastDailyResetDate = today;
  }
  if (_questService && _questService->IsInitialized()) _questService->PerformDailyResetIfNeeded();
  if (!handedToShops) SaveAsync().Forget();
}

// ---- saves ----

engine::Task<bool> CurtainCallManager::SaveAsync(bool parallel) {
  // With nothing to write to, the save counts as done, so callers that wait for it carry on.
  if (_saveDataManager == nullptr) return engine::FromResult(true);
  return _saver.RequestSave(parallel);
}

engine::Task<bool> CurtainCallManager::SaveImmediateAsync(bool parallel) {
  if (_saveDataManager == nullptr) return engine::FromResult(true);
  return _saver.SaveImmediateAsync(parallel);
}

engine::Task<bool> CurtainCallManager::DoSaveAsync(bool parallel) {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return true;
  // Tested at the moment of writing as well as in the saver's gate. An unwritable record reports
  // failure and the stored data is not overwritten.
  if (!_saveData.CanWrite()) co_return false;
  if (parallel) co_return co_await _saveDataManager->SaveDataSilentParallelAsync(ESaveDataType::CurtainCall, GetSaveData());
  co_return co_await _saveDataManager->SaveDataSilentAsync(ESaveDataType::CurtainCall, GetSaveData());
}

void CurtainCallManager::OnApplicationPauseChanged(const ApplicationPauseChangedMessage& message) {
  // Only going into the background is passed on; a resume has nothing to flush.
  if (message.IsPaused && _saveDataManager != nullptr) _saver.OnApplicationPause(true);
}

// ---- store grants ----

std::optional<bool> CurtainCallManager::ApplyStorePassUnlock(ECurtainCallPassTrack track) {
  // Three answers are possible: empty when the service has not been created yet, false when the
  // grant was refused or failed, true when it was applied.
  if (!_passService) return std::nullopt;
  // A grant on a record that is never written back would be lost at the next start.
  if (_saveData.Record() == nullptr || (_saveDataManager != nullptr && !_saveData.CanWrite())) return false;
  // A purchase can arrive while the event is stopped. The service is then started for this grant
  // alone and stopped again, while one that was already running is left running.
  const bool started = !_passService->IsInitialized();
  if (started) _passService->Initialize(this);
  const bool ok = track == ECurtainCallPassTrack::Iap ? _passService->UnlockIap(true) : _passService->UnlockPremium(true);
  if (started) _passService->Cleanup();
  return ok;
}

std::optional<bool> CurtainCallManager::ApplyStorePackage(const std::string& productId) {
  if (!_shopService) return std::nullopt;
  // Without a save manager the record in memory is enough; with one, the record must also be
  // writable, as for the pass unlock.
  if (_saveData.Record() == nullptr || (_saveDataManager != nullptr && !_saveData.CanWrite())) return false;
  const bool started = !_shopService->IsInitialized();
  if (started) _shopService->Initialize(this);
  const bool ok = _shopService->OnIapProductPurchased(productId);
  if (started) _shopService->Cleanup();
  return ok;
}

void CurtainCallManager::RefreshRedDots() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckCurtainCallEntryAvailability();
}

}  // namespace game
