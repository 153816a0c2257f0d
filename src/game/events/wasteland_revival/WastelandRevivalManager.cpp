/*
 * Runs the wasteland event: water is spent to advance a fixed-length cycle that pays milestone and
 * completion rewards, while quests, packages and a pass run alongside. These parts work on one
 * save record, which is also lent to the exchange shop through the event kind table.
 * Initialisation loads the record first and then brings its season, an unfinished cycle and its
 * daily stamps up to date. Rewards are paid during watering, but the cycle's reset waits until the
 * evolution has ended; a mark in the record lets a later load finish it. The quest controller is
 * dropped when a season ends and made again when one is prepared.
 */
#include "game/events/wasteland_revival/WastelandRevivalManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopManager.h"
#include "game/events/wasteland_revival/WastelandRevivalPackageController.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(WastelandRevivalManager);

namespace {

constexpr const char* kWrLog = "[WastelandRevivalManager] ";

// A stored day stamp that stands for `today` (0 and unreadable stamps never do).
bool IsWrStampToday(int64_t stamp, const engine::DateTime& today) {
  return stamp != DayStamp::NEVER && DayStamp::IsSameDay(stamp, DayStamp::Of(today));
}

// Quest rows: login first, then ads, then the rest; by id within a group (stable).
int32_t WrConditionRank(EDailyQuestCondition condition) {
  if (condition == EDailyQuestCondition::LoginDaily) return 0;
  if (condition == EDailyQuestCondition::WatchAds) return 1;
  return 2;
}

}  // namespace

WastelandRevivalManager::WastelandRevivalManager() = default;

// TryResolve is used because the message broker may already be gone at this point. Unbinding is
// essential: the functions handed to the kind table capture this manager and would outlive it.
WastelandRevivalManager::~WastelandRevivalManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  UnbindKind();
}

// ---------------------------------------------------------------- life cycle

engine::Task<> WastelandRevivalManager::InitializeAsync() {
  // Held for the whole coroutine, because the code after each suspension goes on using members.
  auto pin = PinForCoroutine();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_currencyManager == nullptr) RLog::LogError(std::string(kWrLog) + "CurrencyManager not found");
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  if (_saveDataManager == nullptr) RLog::LogError(std::string(kWrLog) + "SaveDataManager not found");
  _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
  if (_eventScheduleManager == nullptr) RLog::LogError(std::string(kWrLog) + "EventScheduleManager not found");
  _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  if (_serverTimeManager == nullptr) RLog::LogError(std::string(kWrLog) + "ServerTimeManager not found");
  // Not logged when missing, as the event can run without it: MeetsUnlockConditions then treats
  // the conditions as met.
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();

  auto& broker = MessageBroker();
  // Subscribed ahead of the load, unlike the two below. If a season ends while the load is
  // suspended, the handler finds no quest controller yet and has nothing to drop.
  if (!_subscribed) broker.Subscribe<EventScheduleEndedEventData>(this, &WastelandRevivalManager::HandleEventScheduleEnded);
  co_await LoadOrCreateAsync();
  // Has to run before ApplySeasonConsistency, which compares the record with the number set here.
  ApplySeasonNumber();
  if (!_packageController) {
    _packageController = std::make_unique<WastelandRevivalPackageController>();
    // Passed as a function, so the controller gets the state at the moment it asks and not the
    // state during initialisation.
    _packageController->Initialize(this, [this] { return IsEventActive(); });
  }
  // Cleanup keeps the pass service, so a repeated initialisation finds it here. The guard stops
  // the handlers from being added a second time, which would announce each change twice; only
  // Initialize below is repeated.
  if (!_passService) {
    _passService = std::make_unique<WastelandRevivalPassService>();
    _passService->OnXPChanged.Add(this, [this](int32_t xp, int32_t level) {
      OnPassXPChanged.Invoke(xp, level);
      RefreshWRRedDot();
    });
    _passService->OnLevelUp.Add(this, [this](int32_t level) {
      OnPassLevelUp.Invoke(level);
      RefreshWRRedDot();
    });
    _passService->OnRewardClaimed.Add(this, [this](int32_t level, bool isPremium) {
      OnPassRewardClaimed.Invoke(level, isPremium);
      RefreshWRRedDot();
    });
  }
  _passService->Initialize(this, _currencyManager);
  // Runs once the package controller and the pass service exist, so a change of season reaches
  // both. The quest controller is made afterwards and starts from a record that is already
  // settled.
  ApplySeasonConsistency();
  ApplyPendingCycleConsistency();
  EnsureQuestControllerInstance();
  _questController->SubscribeToEvents();
  if (!_subscribed) {
    broker.Subscribe<CurrencyChangedEventData>(this, &WastelandRevivalManager::HandleCurrencyChanged);
    broker.Subscribe<DailyResetMessage>(this, &WastelandRevivalManager::HandleDailyReset);
    _subscribed = true;
  }
  // Catches up on a day that changed before the subscription above, for which no DailyResetMessage
  // would arrive.
  EnsureDailyResetConsistency();
  // Comes after the season check, so whoever reads through the binding meets a record that already
  // carries the current season number.
  BindKind();
  co_await BaseService::InitializeAsync();
}

void WastelandRevivalManager::Cleanup() {
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<EventScheduleEndedEventData>(this);
    broker.Unsubscribe<CurrencyChangedEventData>(this);
    broker.Unsubscribe<DailyResetMessage>(this);
    _subscribed = false;
  }
  UnbindKind();
  if (_questController) {
    _questController->UnsubscribeFromEvents();
    DisposeQuestController(true);
  }
  if (_packageController) {
    _packageController->Dispose();
    _packageController.reset();
  }
  // Must follow UnbindKind and the quest controller's flushing shutdown: the binding hands out
  // pointers into the record, and the shutdown may still write to it.
  _saveData.Reset();
  _isPlayingEvolution = false;
  OnQuestProgressChanged.Clear();
  OnQuestClaimed.Clear();
  BaseService::Cleanup();
}

// The save is requested first because Cleanup drops the record it would take its data from.
engine::Task<> WastelandRevivalManager::CleanupAsync() {
  co_await FlushSaveAsync();
  Cleanup();
}

// Publishes functions that capture this manager, so each bind needs an UnbindKind before the
// manager goes away. _bound makes both calls repeatable without effect.
void WastelandRevivalManager::BindKind() {
  if (_bound) return;
  EventKindBinding binding;
  binding.prepareForSeason = [this](const EventScheduleSO& season, bool) {
    PrepareQuestsForSeason(season.seasonNumber);
    return false;
  };
  binding.suspendForSeasonEnd = [this] { SuspendQuestsForSeasonEnd(); };
  binding.shopRecord = [this] {
    EventShopRecordView view;
    WastelandRevivalSaveData* record = Record();
    // An empty view has null lists, which StandardEventShopContext::Record turns into no record at
    // all.
    if (record == nullptr) return view;
    view.daily = &record->wrShopDailyPurchases;
    view.season = &record->wrShopSeasonPurchases;
    view.tabNew = &record->wrEventShopTabNew;
    view.lastDailyResetDate = &record->wrShopLastDailyResetDate;
    view.seasonNumber = &record->seasonNumber;
    view.loaded = _saveData.CanWrite();
    return view;
  };
  // Purchases are stamped with the manager's number, not the record's. ApplySeasonConsistency
  // makes the two equal.
  binding.currentSeasonNumber = [this] { return _currentSeasonNumber; };
  binding.requestSave = [this] { RequestSave(); };
  EventKindTable::Bind(EEventType::WastelandRevival, std::move(binding));
  _bound = true;
}

void WastelandRevivalManager::UnbindKind() {
  if (!_bound) return;
  EventKindTable::Unbind(EEventType::WastelandRevival);
  _bound = false;
}

// ---------------------------------------------------------------- the record

engine::Task<> WastelandRevivalManager::LoadOrCreateAsync() {
  // Stays null when there is no save manager. The dereference below relies on SetLoaded providing
  // a record even when it is given null.
  std::shared_ptr<WastelandRevivalSaveData> loaded;
  if (_saveDataManager != nullptr)
    loaded = co_await _saveDataManager->LoadDataAsync<WastelandRevivalSaveData>(ESaveDataType::WastelandRevival);
  _saveData.SetLoaded(std::move(loaded));
  EnsureMilestoneFlags(*Record());
}

// Flags and milestones are paired by index, so TryWater may index the flags only when both have
// the same length. A fresh record, or one with another number of flags, gets a full set of false
// values.
void WastelandRevivalManager::EnsureMilestoneFlags(WastelandRevivalSaveData& record) {
  if (record.milestoneClaimed.size() != Milestones.size()) record.milestoneClaimed.assign(Milestones.size(), false);
}

void WastelandRevivalManager::RequestSave() {
  if (_saveDataManager == nullptr) return;
  // An exception thrown while the save is being started is logged and goes no further, so a caller
  // in the middle of a reset or a watering can finish its work.
  try {
    _saveDataManager->SaveDataAsync(ESaveDataType::WastelandRevival, GetSaveData()).Forget();
  } catch (...) {
    RLog::LogError(std::string(kWrLog) + "저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Completes as soon as the save has been requested. SaveAsync is the variant that awaits the save
// itself.
engine::Task<> WastelandRevivalManager::FlushSaveAsync() {
  RequestSave();
  co_return;
}

engine::Task<> WastelandRevivalManager::SaveAsync(bool parallel) {
  if (_saveDataManager == nullptr) co_return;
  // This shared pointer keeps the record alive while the save is suspended, even if Cleanup resets
  // the holder in the meantime.
  const std::shared_ptr<WastelandRevivalSaveData> record = GetSaveData();
  if (parallel)
    co_await _saveDataManager->SaveDataParallelAsync(ESaveDataType::WastelandRevival, record);
  else
    co_await _saveDataManager->SaveDataAsync(ESaveDataType::WastelandRevival, record);
}

// Swaps the record and repeats the order used at initialisation: milestone flags, season number,
// season reset, unfinished cycle. Pointers obtained from Record() before this call must not be
// used after it.
engine::Task<> WastelandRevivalManager::LoadFromSaveDataAsync(std::shared_ptr<WastelandRevivalSaveData> data) {
  _saveData.SetLoaded(std::move(data));
  EnsureMilestoneFlags(*Record());
  ApplySeasonNumber();
  ApplySeasonConsistency();
  ApplyPendingCycleConsistency();
  co_return;
}

// Reads the record's number, which can lag behind _currentSeasonNumber until
// ApplySeasonConsistency has run.
int32_t WastelandRevivalManager::GetPlayerCurrentSeasonNumber() const {
  const WastelandRevivalSaveData* record = Record();
  return record != nullptr ? record->seasonNumber : 0;
}

// Changes the record alone, with no reset and no save, and creates a record first if there is
// none. A number that differs from _currentSeasonNumber makes the next ApplySeasonConsistency
// treat it as a change of season.
void WastelandRevivalManager::SetEventSeasonNumber(int32_t seasonNumber) {
  if (Record() == nullptr) _saveData.SetLoaded(nullptr);
  Record()->seasonNumber = seasonNumber;
}

// ---------------------------------------------------------------- season

void WastelandRevivalManager::ApplySeasonNumber() {
  const auto schedule =
      _eventScheduleManager != nullptr ? _eventScheduleManager->GetActiveEventByType(EEventType::WastelandRevival) : nullptr;
  // A running season decides. Without one the stored number is adopted only while none is known: 0
  // with a stored 4 becomes 4, but a known 5 stays 5. So a gap between seasons does not look like
  // a change and wipes nothing.
  if (schedule != nullptr)
    _currentSeasonNumber = schedule->seasonNumber;
  else if (_currentSeasonNumber == 0 && Record() != nullptr)
    _currentSeasonNumber = Record()->seasonNumber;
}

// Carries out a change of season once. With 3 in the record and 4 current, the resets run and 4 is
// stored; the next call finds equal numbers and returns. That is why it can be called on each load
// and each season preparation.
void WastelandRevivalManager::ApplySeasonConsistency() {
  if (Record() == nullptr) _saveData.SetLoaded(nullptr);
  WastelandRevivalSaveData& record = *Record();
  if (record.seasonNumber == _currentSeasonNumber) return;
  // The stored quest data is cleared before the controller is told, so its own season reset starts
  // from zeroed progress.
  ResetQuestSaveData();
  if (_questController) _questController->HandleSeasonReset();
  if (_passService) _passService->ResetForNewSeason();
  // Written before the shops and the package controller are notified, so whatever they read from
  // the record during those calls belongs to the new season.
  record.seasonNumber = _currentSeasonNumber;
  record.lastSeasonResetTimestamp = engine::DateTime::UtcNow().ToUnixTimeSeconds();
  if (auto* shops = FindManagerQuietly<EventShopManager>()) shops->OnSeasonChanged(EEventType::WastelandRevival, _currentSeasonNumber);
  if (_packageController) _packageController->OnSeasonChanged(_currentSeasonNumber);
  RequestSave();
}

// Condition entries are kept and only their progress returns to 0, while the claimed ids are
// dropped. The reset date becomes 0, a stamp that stands for no day.
void WastelandRevivalManager::ResetQuestSaveData() {
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return;
  for (WRConditionProgressEntry& entry : record->wrConditionProgressList) entry.current = 0;
  record->wrClaimedQuestIds.clear();
  record->wrDailyLastResetDate = 0;
}

// Finishes a cycle whose evolution never reached EndEvolutionAndApplyResetIfNeeded, for example
// because the game was closed. The second test catches a full count without the mark: a count
// equal to CycleLength qualifies, one less does not. It grants nothing, since TryWater handles
// rewards when the cycle fills.
void WastelandRevivalManager::ApplyPendingCycleConsistency() {
  const WastelandRevivalSaveData* record = Record();
  if (record == nullptr || !(record->pendingCycleReset || record->wateredCountInCycle > CycleLength - 1)) return;
  ApplyCycleReset();
  RequestSave();
}

void WastelandRevivalManager::PrepareQuestsForSeason(int32_t seasonNumber) {
  _currentSeasonNumber = seasonNumber;
  // Settles the record before a quest controller is created from it; a controller that already
  // exists is told of the reset inside this call.
  ApplySeasonConsistency();
  EnsureQuestControllerInstance();
  _questController->SubscribeToEvents();
  // A controller made before the server clock synchronised counts its login day now, and the
  // daily resets that could not read the day then catch up.
  _questController->RunDeferredDailyCheck();
  EnsureDailyResetConsistency();
}

// Passes false for flushSave, where Cleanup passes true. PrepareQuestsForSeason builds a new
// controller for the next season.
void WastelandRevivalManager::SuspendQuestsForSeasonEnd() { DisposeQuestController(false); }

void WastelandRevivalManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  if (data.Schedule == nullptr || data.Schedule->eventType != EEventType::WastelandRevival) return;
  // An end message for another season is ignored: with 5 current, a late message about season 4
  // leaves the controller running. While the number is still 0, any ended season of this kind
  // counts.
  if (_currentSeasonNumber == 0 || _currentSeasonNumber == data.Schedule->seasonNumber) DisposeQuestController(false);
}

// The handlers are attached before Initialize, so events raised during it are passed on too. Each
// controller is a new object, so repeated seasons do not pile up handlers.
void WastelandRevivalManager::EnsureQuestControllerInstance() {
  if (_questController) return;
  _questController = std::make_unique<WastelandRevivalQuestController>();
  _questController->OnQuestProgressChanged.Add(
      this, [this](int32_t id, const WREventQuestProgress& progress) { OnQuestProgressChanged.Invoke(id, progress); });
  _questController->OnQuestClaimed.Add(this, [this](int32_t id) { OnQuestClaimed.Invoke(id); });
  _questController->Initialize(this, [this] { return IsEventActive(); });
}

void WastelandRevivalManager::DisposeQuestController(bool flushSave) {
  if (!_questController) return;
  _questController->Shutdown(flushSave);
  _questController.reset();
}

engine::Task<> WastelandRevivalManager::DisposeQuestControllerAsync(bool flushSave) {
  if (!_questController) co_return;
  WastelandRevivalQuestController* controller = _questController.get();
  co_await controller->ShutdownAsync(flushSave);
  // A different controller may have been installed while the shutdown was suspended; comparing
  // pointers keeps that newer one from being destroyed.
  if (_questController.get() == controller) _questController.reset();
}

void WastelandRevivalManager::UnsubscribeFromEvents() {
  if (_questController) _questController->UnsubscribeFromEvents();
}

// The season comparison matters at a change of season: the new one may already be running while
// this manager still works with the former number. The event then counts as inactive until the
// season has been applied.
bool WastelandRevivalManager::IsEventActive() const {
  if (!IsInitialized() || _eventScheduleManager == nullptr) return false;
  const auto schedule = _eventScheduleManager->GetActiveEventByType(EEventType::WastelandRevival);
  return schedule != nullptr && MeetsUnlockConditions(schedule.get()) && schedule->seasonNumber == _currentSeasonNumber;
}

// A level or stage below 1 means that the requirement does not exist. Without player data the
// conditions count as met, but a missing schedule never does.
bool WastelandRevivalManager::MeetsUnlockConditions(const EventScheduleSO* schedule) const {
  if (schedule == nullptr) return false;
  if (_playerDataManager == nullptr) return true;
  if (schedule->unlockLevel >= 1 && _playerDataManager->CurrentLevel() < schedule->unlockLevel) return false;
  if (schedule->unlockStage < 1) return true;
  // Stage requirements are looked up with an offset: an unlockStage of 12 asks for the clear
  // record 2012.
  return _playerDataManager->HasStageClearRecord(2000 + schedule->unlockStage);
}

// ---------------------------------------------------------------- the day

std::optional<engine::DateTime> WastelandRevivalManager::DayForResets() {
  // Before the first sync the server clock reads the zero instant: no day can be decided on.
  if (SeasonClock::HasServerClock() && !SeasonClock::IsSynchronized()) return std::nullopt;
  // Reached with a synchronised server clock or with no server clock at all.
  return SeasonClock::Today();
}

// Safe to call repeatedly in effect, because the package and shop parts carry separate day stamps
// and a part already stamped today is skipped. If only the shop is behind, the package counts stay
// as they are. While the day is unknown nothing is stamped, so a later call can still do the
// reset.
void WastelandRevivalManager::EnsureDailyResetConsistency() {
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return;
  const std::optional<engine::DateTime> today = DayForResets();
  if (!today) return;
  const bool packageToday = IsWrStampToday(record->wrPackageLastDailyResetDate, *today);
  const bool shopToday = IsWrStampToday(record->wrShopLastDailyResetDate, *today);
  if (packageToday && shopToday) return;
  const int64_t stamp = DayStamp::Of(*today);
  if (!packageToday) {
    // Stamped before the reset runs, so a nested call would find the package part done and not
    // repeat it.
    record->wrPackageLastDailyResetDate = stamp;
    if (_packageController)
      _packageController->OnDailyReset(false);
    else
      record->wrPackageDailyPurchases.clear();
  }
  bool handedToShop = false;
  if (!shopToday) {
    record->wrShopLastDailyResetDate = stamp;
    if (auto* shops = FindManagerQuietly<EventShopManager>()) {
      shops->OnDailyReset();
      handedToShop = true;
    } else {
      record->wrShopDailyPurchases.clear();
    }
  }
  if (!handedToShop) RequestSave();
}

void WastelandRevivalManager::HandleDailyReset(const DailyResetMessage&) { EnsureDailyResetConsistency(); }

void WastelandRevivalManager::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  // Listeners receive the balance read afresh through WaterAmount, which turns a negative or
  // unavailable balance into 0.
  if (data.CurrencyType == WaterCurrencyType) OnWaterAmountChanged.Invoke(WaterAmount());
}

// ---------------------------------------------------------------- watering

int32_t WastelandRevivalManager::WaterAmount() const {
  return _currencyManager != nullptr ? std::max(0, _currencyManager->GetCurrency(WaterCurrencyType)) : 0;
}

int32_t WastelandRevivalManager::WateredCountInCycle() const {
  const WastelandRevivalSaveData* record = Record();
  return record != nullptr ? record->wateredCountInCycle : 0;
}

// The smaller of the room left in the cycle and the water held: 3 steps left with 10 water gives
// 3, and 3 steps left with 2 water gives 2. The clamp covers stored counts outside the range, so a
// count above CycleLength leaves no room instead of a negative amount.
int32_t WastelandRevivalManager::GetMaxWaterUsableNow() const {
  const WastelandRevivalSaveData* record = Record();
  const int32_t room = record != nullptr ? std::clamp(CycleLength - record->wateredCountInCycle, 0, CycleLength) : CycleLength;
  return std::min(room, WaterAmount());
}

// A granter that has been set replaces the currency manager completely. Callers must treat false
// as nothing granted and leave their claimed marks unset.
bool WastelandRevivalManager::GrantReward(ECurrencyType type, int32_t amount, GrantedRewards& into) {
  if (_rewardGranter) return _rewardGranter(type, amount, into);
  return _currencyManager != nullptr && RewardGrant::Grant(*_currencyManager, type, amount, into, true);
}

// Pours up to the requested amount, limited by the water held and the room in the cycle; true
// means that water was spent, even if a reward was refused afterwards. Further calls are refused
// while an evolution is playing, until EndEvolutionAndApplyResetIfNeeded lifts the block.
bool WastelandRevivalManager::TryWater(int32_t requested) {
  WastelandRevivalSaveData* record = Record();
  if (!IsInitialized() || requested <= 0 || _isPlayingEvolution || record == nullptr) return false;
  const int32_t usable = GetMaxWaterUsableNow();
  if (usable <= 0) return false;
  int32_t amount = std::min({requested, usable, WaterAmount()});
  if (amount < 1) return false;
  amount = std::min(amount, CycleLength);
  // Payment comes before any progress, so a refusal leaves the record untouched. The immediate
  // save is declined here because the currencies are saved once at the end, with the rewards
  // included.
  if (!ConsumeWater(amount, false)) return false;

  const int32_t prev = record->wateredCountInCycle;
  record->wateredCountInCycle = std::min(prev + amount, CycleLength);
  // Each unit of water is worth one pass XP.
  if (_passService) _passService->AddXP(amount, false);

  WREventWateringResult result;
  result.addedWater = amount;
  // The amount was capped to the room left, so a cycle can be filled exactly but not overshot:
  // with 3 steps left, pouring 3 completes it and pouring 2 does not.
  result.completedCycle = prev + amount >= CycleLength;
  EnsureMilestoneFlags(*record);
  // One pour may pass several milestones. With thresholds of 5 and 10, say, going from 4 to 12
  // grants both in this loop.
  for (size_t i = 0; i < Milestones.size(); ++i) {
    const Milestone& milestone = Milestones[i];
    // A milestone reached earlier whose grant was refused is granted now: its flag is set only
    // by a grant that went through.
    if (milestone.threshold > record->wateredCountInCycle || record->milestoneClaimed[i]) continue;
    GrantedRewards granted;
    if (!GrantReward(milestone.rewardType, milestone.rewardAmount, granted)) {
      RLog::LogError(std::string(kWrLog) + "마일스톤 보상 지급 실패: " + std::to_string(milestone.threshold));
      // Skips this milestone only; the flag stays false and the remaining milestones are still
      // tried.
      continue;
    }
    record->milestoneClaimed[i] = true;
    result.reachedMilestones.push_back(milestone.threshold);
    // Adds up what was actually handed out rather than what the milestone lists. Saturating
    // addition stops a large total at its limit instead of letting it wrap.
    for (const auto& [type, count] : granted.currencies) engine::AddSaturated(result.aggregatedRewards[type], count);
  }
  if (result.completedCycle) {
    GrantedRewards granted;
    if (GrantReward(GoldFruitCurrencyType, CompletionGoldFruit, granted))
      engine::AddSaturated(result.aggregatedRewards[GoldFruitCurrencyType], CompletionGoldFruit);
    // The reset is postponed, so the count stays full while the evolution plays. The member serves
    // this session, and the copy in the record lets ApplyPendingCycleConsistency finish after a
    // restart.
    _pendingCycleReset = true;
    record->pendingCycleReset = true;
  }
  // One request covers the new count, the milestone flags and the pending mark, so they are stored
  // together.
  RequestSave();
  if (_currencyManager != nullptr) _currencyManager->SaveCurrencyDataAsync().Forget();
  // Set before listeners are told. A listener that waters again from its callback is refused, and
  // one that ends the evolution right there does not have its reset of the flag overwritten.
  if (result.completedCycle || !result.reachedMilestones.empty()) _isPlayingEvolution = true;
  OnWateringProcessed.Invoke(result);
  RefreshWRRedDot();
  return true;
}

// Has to be called once the evolution has been shown, after a plain milestone as well, or TryWater
// goes on refusing. Without a completed cycle it merely lifts the block and refreshes the red dot.
void WastelandRevivalManager::EndEvolutionAndApplyResetIfNeeded() {
  if (_pendingCycleReset) {
    ApplyCycleReset();
    _pendingCycleReset = false;
    RequestSave();
  }
  _isPlayingEvolution = false;
  RefreshWRRedDot();
}

// Clears both pending marks along with the count and the flags, but does not save; callers request
// that themselves. The member is cleared even when there is no record.
void WastelandRevivalManager::ApplyCycleReset() {
  _pendingCycleReset = false;
  WastelandRevivalSaveData* record = Record();
  if (record == nullptr) return;
  record->wateredCountInCycle = 0;
  record->milestoneClaimed.assign(Milestones.size(), false);
  record->pendingCycleReset = false;
}

engine::Task<> WastelandRevivalManager::OnCompleteCycleAsync() {
  auto pin = PinForCoroutine();
  GrantedRewards granted;
  GrantReward(GoldFruitCurrencyType, CompletionGoldFruit, granted);
  _isPlayingEvolution = true;
  // If the wait is interrupted the exception is swallowed, because the lines below must still lift
  // the evolution block and reset the cycle.
  try {
    co_await engine::Delay(800, engine::DelayType::Unscaled);
  } catch (...) {
  }
  _isPlayingEvolution = false;
  ApplyCycleReset();
  co_await FlushSaveAsync();
}

// ---------------------------------------------------------------- currencies

bool WastelandRevivalManager::GrantWater(int32_t amount, bool saveImmediately) {
  // Zero and negative amounts are refused, so this method cannot be used to take water away.
  // Listeners are told only after the wallet has accepted the change.
  if (amount < 1 || _currencyManager == nullptr) return false;
  if (!_currencyManager->ModifyCurrency(WaterCurrencyType, amount, false, saveImmediately, "GrantWater")) return false;
  OnWaterAmountChanged.Invoke(WaterAmount());
  return true;
}

// Takes the full amount or nothing: asking for 5 with 3 held changes nothing and returns false.
// The amount is given as positive and negated for the wallet.
bool WastelandRevivalManager::ConsumeWater(int32_t amount, bool saveImmediately) {
  if (amount <= 0 || _currencyManager == nullptr || WaterAmount() < amount) return false;
  if (!_currencyManager->ModifyCurrency(WaterCurrencyType, -amount, false, saveImmediately, "ConsumeWater")) return false;
  OnWaterAmountChanged.Invoke(WaterAmount());
  return true;
}

// Subtracts exactly the balance just read, which brings it to 0, and asks for an immediate save.
// An empty balance causes neither a change nor a notification.
void WastelandRevivalManager::ResetWaterCurrency() {
  const int32_t water = WaterAmount();
  if (water <= 0 || _currencyManager == nullptr) return;
  _currencyManager->ModifyCurrency(WaterCurrencyType, -water, false, true, "ResetWaterCurrency");
  OnWaterAmountChanged.Invoke(WaterAmount());
}

// The red dot manager works out the state itself, so callers change the data first and call this
// afterwards.
void WastelandRevivalManager::RefreshWRRedDot() {
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckWastelandRevivalAvailability();
}

// ---------------------------------------------------------------- quests

std::vector<WastelandRevivalManager::QuestRow> WastelandRevivalManager::GetAllQuests() const {
  // Between seasons there is no quest controller, and the list is then empty rather than an error.
  return _questController ? _questController->GetAllQuests() : std::vector<QuestRow>{};
}

std::vector<WastelandRevivalManager::QuestRow> WastelandRevivalManager::GetOrderedQuestList() const {
  // Sorted by the pair of rank and id. Rows with id 1 of another condition, id 7 for ads and id 9
  // for the daily login come out as 9, 7, 1.
  std::vector<QuestRow> rows = GetAllQuests();
  std::stable_sort(rows.begin(), rows.end(), [](const QuestRow& a, const QuestRow& b) {
    const int32_t ra = WrConditionRank(a->condition), rb = WrConditionRank(b->condition);
    return ra != rb ? ra < rb : a->eventquestID < b->eventquestID;
  });
  return rows;
}

std::optional<WREventQuestProgress> WastelandRevivalManager::GetQuestProgressById(int32_t questId) {
  return _questController ? _questController->GetQuestProgressById(questId) : std::nullopt;
}

bool WastelandRevivalManager::CanClaimQuest(int32_t questId) {
  return _questController && _questController->CanClaimQuest(questId);
}

bool WastelandRevivalManager::ClaimQuest(int32_t questId) {
  return IsInitialized() && _questController && _questController->ClaimQuest(questId);
}

// ---------------------------------------------------------------- water packages

std::vector<WastelandRevivalManager::PackageRow> WastelandRevivalManager::GetWaterPackages() const {
  return _packageController ? _packageController->GetPackages() : std::vector<PackageRow>{};
}

// The output is nulled first, so a caller's earlier row does not survive a call made without a
// controller.
bool WastelandRevivalManager::TryGetWaterPackage(int32_t packageId, PackageRow& package) const {
  package = nullptr;
  return _packageController && _packageController->TryGetPackage(packageId, package);
}

bool WastelandRevivalManager::TryGetWaterPackageByProductId(const std::string& productId, PackageRow& package) const {
  package = nullptr;
  return _packageController && _packageController->TryGetPackageByProductId(productId, package);
}

// The red dot is refreshed only after a completed purchase, since a refused one changes nothing it
// depends on.
engine::Task<bool> WastelandRevivalManager::PurchaseWaterPackageWithCurrencyAsync(int32_t packageId) {
  if (!_packageController) co_return false;
  const bool done = co_await _packageController->PurchasePackageWithCurrencyAsync(packageId);
  if (done) RefreshWRRedDot();
  co_return done;
}

bool WastelandRevivalManager::CompleteWaterPackageAdPurchase(int32_t packageId) {
  const bool done = _packageController && _packageController->CompleteAdPurchase(packageId);
  if (done) RefreshWRRedDot();
  return done;
}

// Without a controller the callback is not invoked; the false result is the only answer the caller
// gets.
bool WastelandRevivalManager::TryStartWaterPackageIAPPurchase(int32_t packageId, PurchaseCallback callback) {
  return _packageController && _packageController->TryStartIapPurchase(packageId, std::move(callback));
}

// Finds the package by store product id, not by package id. A missing controller is logged here,
// unlike in the neighbouring methods, because it leaves a bought product without its reward.
bool WastelandRevivalManager::OnWaterPackageIAPPurchased(const std::string& productId) {
  if (!_packageController) {
    RLog::LogError(std::string(kWrLog) + "PackageController가 null - 보상 지급 실패: " + productId);
    return false;
  }
  const bool done = _packageController->OnIapProductPurchased(productId);
  if (done) RefreshWRRedDot();
  return done;
}

bool WastelandRevivalManager::ClaimWaterPackageFree(int32_t packageId) {
  const bool done = _packageController && _packageController->ClaimFreePackage(packageId);
  if (done) RefreshWRRedDot();
  return done;
}

bool WastelandRevivalManager::IsWaterPackageSoldOut(int32_t packageId) {
  return _packageController && _packageController->IsSoldOut(packageId);
}

// The answer without a controller matches IsWaterPackageSoldOut, which is false then: neither
// reports a package as sold out, while the purchase methods refuse.
int32_t WastelandRevivalManager::GetWaterPackageRemainingCount(int32_t packageId) {
  return _packageController ? _packageController->GetRemainingPurchaseCount(packageId) : UnlimitedRemaining;
}

void WastelandRevivalManager::DropPackageControllerForTests() {
  if (_packageController) _packageController->Dispose();
  _packageController.reset();
}

// ---------------------------------------------------------------- pass

WastelandRevivalPassProgress WastelandRevivalManager::GetPassProgress() {
  return _passService ? _passService->GetProgress() : WastelandRevivalPassProgress{};
}

// The pointer leads into the pass service's own rows, so it must not be kept beyond the service's
// life. Null means that there is no service yet, which differs from an empty table.
const std::vector<EventPass::Row>* WastelandRevivalManager::GetPassData() const {
  return _passService ? &_passService->GetPassData() : nullptr;
}

int32_t WastelandRevivalManager::GetPassMaxLevel() const { return _passService ? _passService->GetMaxLevel() : 0; }

int32_t WastelandRevivalManager::GetPassRequiredXPForLevel(int32_t level) const {
  return _passService ? _passService->GetRequiredXPForLevel(level) : 0;
}

bool WastelandRevivalManager::CanClaimPassReward(int32_t level, bool isPremium) {
  return _passService && _passService->CanClaimReward(level, isPremium);
}

// Both outputs are set to false first, so they are defined even when the method returns false
// without a service.
bool WastelandRevivalManager::TryGetPassClaimState(int32_t level, bool& freeClaimed, bool& premiumClaimed) {
  freeClaimed = false;
  premiumClaimed = false;
  return _passService && _passService->TryGetClaimState(level, freeClaimed, premiumClaimed);
}

// The red dot is left to the OnRewardClaimed handler attached in InitializeAsync, whereas
// TryClaimAllPassRewards refreshes it on its own result. The map is emptied first, so it holds
// nothing from an earlier claim.
bool WastelandRevivalManager::TryClaimPassReward(int32_t level, bool isPremium, RewardMap& rewards) {
  rewards.clear();
  return _passService && _passService->TryClaimReward(level, isPremium, rewards);
}

bool WastelandRevivalManager::TryClaimAllPassRewards(RewardMap& rewards) {
  rewards.clear();
  const bool done = _passService && _passService->TryClaimAllRewards(rewards);
  if (done) RefreshWRRedDot();
  return done;
}

// Read straight from the record, so it answers even before the pass service has been made.
bool WastelandRevivalManager::IsPassPremiumUnlocked() const {
  const WastelandRevivalSaveData* record = Record();
  return record != nullptr && record->wrPassPremiumUnlocked;
}

// The service performs the unlock, so unlike the query above this fails without one, and the
// failure is logged.
bool WastelandRevivalManager::UnlockPassPremium(bool saveImmediately) {
  if (!_passService) {
    RLog::LogError(std::string(kWrLog) + "PassService가 null - 프리미엄 해금 실패");
    return false;
  }
  return _passService->UnlockPremium(saveImmediately);
}

}  // namespace game
