/*
 * Runs one lucky event of the kind its policy names, over a save record and the roulette, shop,
 * quest and pass services it owns. InitializeAsync finds the managers and loads the record, then
 * PrepareSeason marks the event active and readies the services; broker messages drive the daily
 * reset, the schedule's end and the save on pause. Methods reach the record through a
 * LuckyRecordView, whose pointers can be null for fields a record kind lacks. They change the
 * record in memory and then request a save, which DoSaveAsync refuses while the record is not
 * writable.
 */
#include "game/events/kit/LuckyEventManager.h"

#include <exception>

#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/LuckyEventServices.h"
#include "game/events/kit/LuckyRouletteService.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// The policy is kept by address, so `For` has to return an object that outlives the manager. The
// saver's last callback is false only when a save manager exists and the record may not be
// written.
LuckyEventManager::LuckyEventManager(EEventType kind)
    : _policy(&LuckyEventPolicy::For(kind)),
      _saver(
          _policy->managerName, [this](bool parallel) { return DoSaveAsync(parallel); },
          [this] { return _saveDataManager == nullptr || CanWriteRecord(); }) {}

// Cleanup clears `_subscribed`, so this runs only for a manager destroyed without it. The broker
// is resolved with a try because it may be gone by then.
LuckyEventManager::~LuckyEventManager() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
}

engine::Random& LuckyEventManager::RandomSource() {
  return _random != nullptr ? *_random : engine::Random::Shared();
}

engine::Task<> LuckyEventManager::InitializeAsync() {
  // The pin is a local of the coroutine frame and so is held across the awaits below; it has to be
  // taken before the first of them.
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  const std::string owner = std::string("[") + _policy->managerName + "] ";
  _serverManager = FindManagerQuietly<ServerManager>();
  _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
  if (_policy->kind != EEventType::LuckyCapsule) {
    if (_serverManager == nullptr) RLog::LogError(owner + "ServerManager를 찾을 수 없습니다.");
    if (_eventScheduleManager == nullptr) RLog::LogError(owner + "EventScheduleManager를 찾을 수 없습니다.");
  }
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  // The lucky minion keeps no shop reference (its own manager looks up the minions instead).
  if (_policy->kind != EEventType::LuckyMinion) _shopManager = FindManagerQuietly<ShopManager>();
  // The flag keeps a second initialization from subscribing the same handlers twice.
  if (!_subscribed) {
    auto& broker = MessageBroker();
    broker.Subscribe<EventScheduleEndedEventData>(this, &LuckyEventManager::HandleEventScheduleEnded);
    broker.Subscribe<DailyResetMessage>(this, &LuckyEventManager::OnDailyReset);
    // Without this subscription the lucky capsule does not save when the application pauses.
    if (_policy->kind != EEventType::LuckyCapsule)
      broker.Subscribe<ApplicationPauseChangedMessage>(this, &LuckyEventManager::OnApplicationPauseChanged);
    _subscribed = true;
  }
  // The capsule's services exist before its record is loaded; the other kinds get theirs in
  // PrepareSeason. The event is not marked active by this step, so the quest service is subscribed
  // later.
  if (_policy->kind == EEventType::LuckyCapsule) InitializeServicesIfNeeded();
  co_await LoadOrCreateSaveDataAsync();
  _isInitialized = true;
}

void LuckyEventManager::Cleanup() {
  // The lucky capsule disposes its services before it lets go of its messages; the others after.
  const bool servicesFirst = _policy->kind == EEventType::LuckyCapsule;
  if (servicesFirst) CleanupServices();
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<EventScheduleEndedEventData>(this);
    broker.Unsubscribe<DailyResetMessage>(this);
    broker.Unsubscribe<ApplicationPauseChangedMessage>(this);
    _subscribed = false;
  }
  if (!servicesFirst) CleanupServices();
  // A save still waiting is written now: at shutdown no frame follows to run it.
  _saver.Cancel();
  BaseService::Cleanup();
}

// Needs both the manager's own flag and a matching schedule among the active ones. The two roll
// kinds count as one family: a running LuckyRoll2 schedule also makes a LuckyRoll manager active,
// and the reverse.
bool LuckyEventManager::IsEventActiveInternal() const {
  if (!_isEventActive || _eventScheduleManager == nullptr) return false;
  for (const auto& schedule : _eventScheduleManager->GetActiveEventSchedules()) {
    if (schedule == nullptr) continue;
    const bool rollFamily = schedule->eventType == EEventType::LuckyRoll || schedule->eventType == EEventType::LuckyRoll2;
    if (_policy->kind == EEventType::LuckyRoll || _policy->kind == EEventType::LuckyRoll2) {
      if (rollFamily) return true;
    } else if (schedule->eventType == _policy->kind) {
      return true;
    }
  }
  return false;
}

// Only the policy pointer changes. The record, the season number and services already created stay
// as they are, so a caller that needs them to match the new kind must prepare them itself.
void LuckyEventManager::SwitchPolicy(EEventType kind) { _policy = &LuckyEventPolicy::For(kind); }

// Retries a load that came too early or failed. It does nothing once the record is writable, so
// changes made in memory are not replaced by a second load.
engine::Task<> LuckyEventManager::LoadRecordIfItArrivedAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr || CanWriteRecord() || !_saveDataManager->IsDataLoaded()) co_return;
  co_await LoadOrCreateSaveDataAsync();
}

// May be called repeatedly. The season is settled first, then the services are readied, and the
// daily check comes last so that its reset reaches services that already exist.
void LuckyEventManager::PrepareSeason(int32_t seasonNumber) {
  const int32_t previous = _currentSeasonNumber;
  _currentSeasonNumber = seasonNumber;
  if (_policy->kind == EEventType::LuckyCapsule) {
    LuckyRecordView view = View();
    // The capsule judges by the season stored in the record. A stored 0 is stamped without a
    // reset; a stored 3 with season 4 coming in is reset.
    if (view.Valid() && *view.seasonNumber != 0 && *view.seasonNumber != seasonNumber) ResetForNewSeason(seasonNumber);
    if (view.Valid()) *view.seasonNumber = seasonNumber;
  } else {
    // The other kinds compare the season held in memory first. Going from 3 to 4, the reset stamps
    // a valid record with 4 and the check below then finds nothing to do; on the first call
    // `previous` is 0 and the record alone decides.
    if (previous != 0 && previous != seasonNumber) ResetForNewSeason(seasonNumber);
    EnsureSeasonConsistency(seasonNumber);
  }
  // Must be set before the services are readied, because the quest service is subscribed there
  // only while this flag is true.
  _isEventActive = true;
  InitializeServicesIfNeeded();
  EnsureDailyResetConsistency();
}

// Clears what belongs to one season. Lifetime pulls and the skip setting survive, and the tutorial
// and showcase marks need no clearing because they hold a season number that stops matching.
void LuckyEventManager::ResetForNewSeason(int32_t newSeason) {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  *v.seasonNumber = newSeason;
  *v.lastSeasonResetTimestamp = engine::DateTime::UtcNow().Ticks() / engine::TimeSpan::TicksPerSecond - 62135596800LL;
  *v.guaranteedProgress = 0;
  *v.seasonTotalSpins = 0;
  *v.spinsSinceLastJackpot = 0;
  if (v.guaranteedRewardPending != nullptr) *v.guaranteedRewardPending = false;
  // The value meaning "no choice" comes from the view, as it depends on the record kind;
  // GetGuaranteedSkinSelection reads both 0 and -1 as none.
  if (v.guaranteedChoice != nullptr) *v.guaranteedChoice = v.guaranteedChoiceCleared;
  v.claimedProgressRewards->clear();
  if (v.conditionProgress != nullptr) v.conditionProgress->clear();
  if (v.claimedQuestIds != nullptr) v.claimedQuestIds->clear();
  // This one test stands for the whole group below, including the daily reset date, so a view that
  // sets `passCurrentXP` must set the other four pointers as well.
  if (v.passCurrentXP != nullptr) {
    *v.dailyLastResetDate = 0;
    *v.passCurrentXP = 0;
    *v.passCurrentLevel = 0;
    *v.passPremiumUnlocked = false;
    v.passClaimedRewards->clear();
  }
  // The package and shop fields are used without a null test: a valid view has to supply them for
  // every record kind.
  v.packageDailyPurchases->clear();
  v.packageSeasonPurchases->clear();
  *v.packageLastDailyResetDate = 0;
  v.shopDailyPurchases->clear();
  v.shopSeasonPurchases->clear();
  *v.shopLastDailyResetDate = 0;
  // The services hear of the season after the record's fields are cleared. On a first preparation
  // they may not exist yet, hence the tests.
  if (_rouletteService) _rouletteService->ResetForNewSeason();
  if (_questService) _questService->HandleSeasonReset();
  if (_shopService) _shopService->OnSeasonChanged(newSeason);
  if (_passService) _passService->ResetForNewSeason();
  if (_currencyManager != nullptr) ResetSeasonTickets();
  RequestSave();
}

void LuckyEventManager::ResetSeasonTickets() { ResetTicketCurrency(_policy->ticket, "ResetForNewSeason"); }

void LuckyEventManager::ResetTicketCurrency(ECurrencyType currencyType, const char* source) {
  if (_currencyManager == nullptr) return;
  const int32_t held = _currencyManager->GetCurrencyAmount(currencyType);
  // Takes the whole balance away: 7 tickets held become a change of -7, and an empty balance makes
  // no call.
  if (held > 0) _currencyManager->ModifyCurrency(currencyType, -held, false, true, source);
}

void LuckyEventManager::EnsureSeasonConsistency(int32_t seasonNumber) {
  LuckyRecordView v = View();
  if (!v.Valid() || *v.seasonNumber == seasonNumber) return;
  if (CanWriteRecord()) {
    ResetForNewSeason(seasonNumber);
  } else {
    *v.seasonNumber = seasonNumber;  // a stand-in is only renumbered
  }
}

void LuckyEventManager::EnsureDailyResetConsistency() {
  LuckyRecordView v = View();
  // Until the clock is synchronized nothing is reset or stamped; the check runs again at the next
  // preparation.
  if (!v.Valid() || v.dailyLastResetDate == nullptr || !SeasonClock::IsSynchronized()) return;
  const int64_t today = DayStamp::Of(SeasonClock::Today());
  if (DayStamp::IsSameDay(*v.dailyLastResetDate, today)) return;
  // A stored day later than today is left alone, so a clock that steps back causes no extra reset.
  // With the 12th stored, the 11th and the 12th do nothing and the 13th resets and moves the
  // stamp.
  if (auto last = DayStamp::Decode(*v.dailyLastResetDate); last && *last > SeasonClock::Today()) return;
  PerformDailyReset();
  *v.dailyLastResetDate = today;
  RequestSave();
}

void LuckyEventManager::PerformDailyReset() {
  if (_questService) _questService->PerformDailyResetIfNeeded();
  if (_shopService) _shopService->OnDailyReset(false);
}

// Resets on the message itself, without comparing days. Stamping today afterwards keeps
// EnsureDailyResetConsistency from resetting a second time that day; with an unsynchronized clock
// the stamp becomes 0, as after a season reset.
void LuckyEventManager::OnDailyReset(const DailyResetMessage&) {
  if (!_isEventActive) return;
  PerformDailyReset();
  LuckyRecordView v = View();
  if (v.Valid() && v.dailyLastResetDate != nullptr)
    *v.dailyLastResetDate = SeasonClock::IsSynchronized() ? DayStamp::Of(SeasonClock::Today()) : 0;
  RequestSave();
}

// Stops the event without dropping its record or services. A later PrepareSeason sets the flag
// again and subscribes the quest service anew.
void LuckyEventManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& data) {
  if (data.Schedule == nullptr || data.Schedule->eventType != _policy->kind) return;
  _isEventActive = false;
  if (_questService) _questService->UnsubscribeFromEvents();
}

void LuckyEventManager::OnApplicationPauseChanged(const ApplicationPauseChangedMessage& msg) {
  // The handler cannot wait, so the save is started and left to finish by itself. It takes the
  // immediate path, as a delayed request might not run once the application is paused.
  if (msg.IsPaused) SaveImmediateAsync(false).Forget();
}

// ---- saving

engine::Task<bool> LuckyEventManager::SaveAsync(bool parallel) {
  // With no save manager there is nothing to store, and callers are told the save succeeded.
  if (_saveDataManager == nullptr) co_return true;
  co_return co_await _saver.RequestSave(parallel);
}

engine::Task<bool> LuckyEventManager::SaveImmediateAsync(bool parallel) {
  if (_saveDataManager == nullptr) co_return true;
  co_return co_await _saver.SaveImmediateAsync(parallel);
}

// ---- counters

void LuckyEventManager::AddTicketUsage(int32_t amount) {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  // The policy and the record view go in together, so the counting rule for the kind stays in
  // PityCounter and this method only requests the save.
  PityCounter(*_policy, v).AddUsage(amount);
  RequestSave();
}

// These four read 0 when there is no valid record, which callers cannot tell from a real count of
// 0.
int32_t LuckyEventManager::GetSeasonTotalSpins() { auto v = View(); return v.Valid() ? *v.seasonTotalSpins : 0; }
int32_t LuckyEventManager::GetGuaranteedProgress() { auto v = View(); return v.Valid() ? *v.guaranteedProgress : 0; }
int32_t LuckyEventManager::GetLifetimeTotalPulls() { auto v = View(); return v.Valid() ? *v.lifetimeTotalPulls : 0; }
int32_t LuckyEventManager::GetSpinsSinceLastJackpot() { auto v = View(); return v.Valid() ? *v.spinsSinceLastJackpot : 0; }

void LuckyEventManager::SetSpinsSinceLastJackpot(int32_t value) {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  *v.spinsSinceLastJackpot = value;
  RequestSave();
}

// ---- guaranteed reward

int32_t LuckyEventManager::GetRemainingSpinsForGuaranteed() { return PityCounter(*_policy, View()).Remaining(); }
// The view is handed over unchecked, so PityCounter has to accept one that is not valid.
bool LuckyEventManager::CanClaimGuaranteedReward() { return PityCounter(*_policy, View()).IsClaimable(); }

void LuckyEventManager::CheckAndSetGuaranteedRewardPending() {
  LuckyRecordView v = View();
  // Kinds whose record has no pending flag stop here, and a flag already set causes no further
  // save.
  if (!v.Valid() || v.guaranteedRewardPending == nullptr || *v.guaranteedRewardPending) return;
  // Reaching the threshold is enough: with a threshold of 200, a progress of 199 returns and 200
  // sets the flag.
  if (*v.guaranteedProgress < _policy->threshold) return;
  *v.guaranteedRewardPending = true;
  RequestSave();
}

void LuckyEventManager::ResetGuaranteedProgressOnJackpot(bool claimableBeforeSpin) {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  PityCounter(*_policy, v).ClearOnJackpot(claimableBeforeSpin);
  RequestSave();
}

// Works out the reward without paying or changing anything. An empty result covers both "not
// claimable yet" and "claimable, but nothing valid to pay", so ClaimGuaranteedReward refuses in
// either case and the progress is kept.
std::optional<std::pair<ECurrencyType, int32_t>> LuckyEventManager::GuaranteedRewardToPay() {
  if (!CanClaimGuaranteedReward()) return std::nullopt;
  switch (_policy->guaranteed) {
    case LuckyGuaranteedReward::LowestWeightSlot: {
      if (!_rouletteService) return std::nullopt;
      const auto [type, amount] = _rouletteService->GetLowestWeightReward();
      if (type == ECurrencyType::None || amount <= 0) return std::nullopt;
      return std::make_pair(type, amount);
    }
    case LuckyGuaranteedReward::LowestRowPieces: {
      if (!_rouletteService) return std::nullopt;
      const LuckySlot* row = _rouletteService->GetMinWeightRewardData();
      if (row == nullptr || row->rewardType == ECurrencyType::None || row->rewardAmount <= 0) return std::nullopt;
      return std::make_pair(row->rewardType, row->rewardAmount);
    }
    case LuckyGuaranteedReward::ChosenSkin: {
      // Without a chosen skin there is nothing to pay: the claim is refused rather than spent.
      const int32_t skin = GetGuaranteedSkinSelection();
      if (skin <= 0) return std::nullopt;
      // A skin is paid through the currency manager like any other reward, its number serving as
      // the currency type and the amount being 1.
      return std::make_pair(static_cast<ECurrencyType>(skin), 1);
    }
  }
  return std::nullopt;
}

// On false the outputs are None and 0 and the record is untouched.
bool LuckyEventManager::ClaimGuaranteedReward(ECurrencyType& claimedRewardType, int32_t& claimedRewardAmount) {
  claimedRewardType = ECurrencyType::None;
  claimedRewardAmount = 0;
  // Must be worked out before the claim is consumed: it depends on the claim still being open and,
  // for a chosen skin, on the choice still being stored.
  auto reward = GuaranteedRewardToPay();
  if (!reward || _currencyManager == nullptr) return false;
  // Payment comes before the claim is used up, so a refused payment leaves the claim open for
  // another try.
  if (!_currencyManager->ModifyCurrency(reward->first, reward->second, false, true, "ClaimGuaranteedReward")) return false;
  claimedRewardType = reward->first;
  claimedRewardAmount = reward->second;
  LuckyRecordView v = View();
  PityCounter(*_policy, v).ConsumeClaim();
  // The lucky roll and the lucky minion forget the choice with the claim; the capsule keeps it.
  if (_policy->storesPending && v.guaranteedChoice != nullptr) *v.guaranteedChoice = v.guaranteedChoiceCleared;
  RequestSave();
  return true;
}

bool LuckyEventManager::ClaimGuaranteedReward() {
  ECurrencyType type;
  int32_t amount;
  return ClaimGuaranteedReward(type, amount);
}

EventRecordFields LuckyEventManager::RecordFieldsOf(ECurrencyType rewardType, int32_t amount, int32_t selectCount) {
  EventRecordFields fields;
  // Level 1 is what gets reported when no player manager is found.
  fields.level = 1;
  if (auto* player = FindManagerQuietly<PlayerDataManager>()) {
    fields.level = player->CurrentLevel();
    fields.profile_border = player->EquippedFrameIndex();
    fields.profile_icon = player->EquippedIconIndex();
  }
  LuckyRecordView v = View();
  // Reads 1 only when this kind has a pass service and its record shows the premium track
  // unlocked; otherwise 0.
  fields.applied_pass_type = _passService && v.passPremiumUnlocked != nullptr && *v.passPremiumUnlocked ? 1 : 0;
  fields.select_count = selectCount;
  RewardItem item;
  // The reward travels as the enum value's name, so renaming a value changes what is sent.
  item.item_id = engine::EnumToString(rewardType);
  item.item_count = amount;
  fields.rewardItem = item;
  fields.season_number = _currentSeasonNumber;
  return fields;
}

engine::Task<std::optional<LuckyEventManager::ListReply>> LuckyEventManager::SendRecordAsync(const EventRecordFields& fields,
                                                                                             int32_t spins) {
  auto pin = PinForCoroutine();
  if (_serverManager == nullptr) co_return ListReply::MakeError("ServerManager is null");
  switch (_policy->kind) {
    case EEventType::LuckyCapsule: {
      LuckyCapsuleRecordRequest request;
      // Assigns only the shared base part of the request; fields the request type adds, such as
      // the spin count, are set separately.
      static_cast<EventRecordFields&>(request) = fields;
      request.spins_since_last_jackpot = spins;
      co_return co_await _serverManager->LuckyCapsuleRecordAsync(request, EEventType::LuckyCapsule);
    }
    // The lucky minion shares this path with both rolls, and only LuckyRoll2 sets the second
    // argument.
    default: {
      LuckyRollRecordRequest request;
      static_cast<EventRecordFields&>(request) = fields;
      request.spins_since_last_jackpot = spins;
      co_return co_await _serverManager->LuckyRollRecordAsync(request, _policy->kind == EEventType::LuckyRoll2);
    }
  }
}

engine::Task<> LuckyEventManager::SendGuaranteedRewardRecordAsync(ECurrencyType rewardType, int32_t rewardAmount) {
  auto pin = PinForCoroutine();
  if (_serverManager == nullptr) co_return;
  // Depending on the policy this is the full threshold or what is left of it: with a threshold of
  // 200 and a progress of 30, it is 170. It reads the progress at the time of the call, so calling
  // before or after the claim is consumed matters.
  const int32_t selectCount = _policy->guaranteedSelectCount == LuckyGuaranteedSelectCount::Threshold
                                  ? _policy->threshold
                                  : _policy->threshold - GetGuaranteedProgress();
  std::exception_ptr failure;
  try {
    EventRecordFields fields = RecordFieldsOf(rewardType, rewardAmount, selectCount);
    auto reply = co_await SendRecordAsync(fields, GetSpinsSinceLastJackpot());
    // The spin counter changes only when the feed accepts the reply. The rolls restart it from the
    // progress still on the record, the other kinds reset it.
    if (_feed.ApplyGuaranteedRecordReply(reply)) {
      if (_policy->kind == EEventType::LuckyRoll || _policy->kind == EEventType::LuckyRoll2)
        SetSpinsSinceLastJackpot(GetGuaranteedProgress());
      else
        ResetSpinsSinceLastJackpot();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed send is logged and goes no further: the caller sees a normal finish, and the spin
  // counter keeps its value if the send itself threw.
  if (failure)
    RLog::LogError(std::string("[") + _policy->managerName + "] 200회 확정 보상 당첨 기록 전송 예외: " + RLog::MessageOf(failure));
}

int32_t LuckyEventManager::GetGuaranteedSkinSelection() {
  LuckyRecordView v = View();
  // No record, no such field and a stored 0 all read as -1, so callers test for a single "none"
  // value.
  if (!v.Valid() || v.guaranteedChoice == nullptr || *v.guaranteedChoice == 0) return -1;
  return *v.guaranteedChoice;
}

void LuckyEventManager::SetGuaranteedSkinSelection(int32_t skinType) {
  LuckyRecordView v = View();
  // Choosing the same skin again requests no save.
  if (!v.Valid() || v.guaranteedChoice == nullptr || *v.guaranteedChoice == skinType) return;
  *v.guaranteedChoice = skinType;
  RequestSave();
}

void LuckyEventManager::ValidateGuaranteedSkinSelection() {
  const int32_t skin = GetGuaranteedSkinSelection();
  // Drops a choice that no slot's box offers any more. A choice of -1 is skipped, as there is
  // nothing to check.
  if (skin != -1 && !IsGuaranteedSelectionInAnyBox(skin)) SetGuaranteedSkinSelection(-1);
}

bool LuckyEventManager::IsSkinOfferedByBox(int32_t rewardBoxId, int32_t skin) {
  // Without a shop the answer here is false, while IsGuaranteedSelectionInAnyBox answers true in
  // that case; validation must go through that method or it would drop choices it cannot check.
  if (_shopManager == nullptr || rewardBoxId <= 0 || skin <= 0) return false;
  ShopManager::BoxPtr box;
  return _shopManager->TryGetSkinSelectionBox(rewardBoxId, box) && _shopManager->BoxOffersSkin(box, skin);
}

bool LuckyEventManager::IsGuaranteedSelectionInAnyBox(int32_t skin) {
  // What cannot be checked (no shop, no roulette, a slot table still loading) keeps the choice.
  if (_shopManager == nullptr || !_rouletteService || !_rouletteService->IsDataLoaded()) return true;
  for (const LuckySlot& slot : _rouletteService->GetAllSlotData())
    if (slot.isSkinBox && IsSkinOfferedByBox(slot.rewardBoxId, skin)) return true;
  return false;
}

bool LuckyEventManager::IsHeroSkinBox(int32_t rewardBoxId) {
  if (rewardBoxId <= 0 || _shopManager == nullptr) return false;
  ShopManager::BoxPtr box;
  // The box pointer is tested as well as the lookup's result before its type is read.
  return _shopManager->TryGetSkinSelectionBox(rewardBoxId, box) && box && box->boxType == ESelectionBoxType::HeroSkin;
}

// ---- progress rewards and flags

bool LuckyEventManager::IsProgressRewardClaimed(int32_t index) {
  LuckyRecordView v = View();
  return v.Valid() && MilestoneTrack::IsClaimed(*v.claimedProgressRewards, index);
}

void LuckyEventManager::ClaimProgressReward(int32_t index) {
  LuckyRecordView v = View();
  // Keeps each index in the list at most once. The method only books the claim; whether the
  // milestone was reached, and paying for it, are the caller's part.
  if (!v.Valid() || MilestoneTrack::IsClaimed(*v.claimedProgressRewards, index)) return;
  v.claimedProgressRewards->push_back(index);
  RequestSave();
}

bool LuckyEventManager::HasSeenTutorialForCurrentSeason() {
  LuckyRecordView v = View();
  // Without a record the tutorial counts as not seen, the opposite of the showcase below.
  return v.Valid() && *v.tutorialSeenSeason == _currentSeasonNumber;
}

void LuckyEventManager::MarkTutorialSeen() {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  *v.tutorialSeenSeason = _currentSeasonNumber;
  RequestSave();
}

bool LuckyEventManager::HasSeenShowcaseForCurrentSeason() {
  LuckyRecordView v = View();
  // Without a record the showcase counts as seen, so it is not offered while the mark could not be
  // stored.
  return !v.Valid() || *v.showcaseSeenSeason == _currentSeasonNumber;
}

void LuckyEventManager::MarkShowcaseSeen() {
  LuckyRecordView v = View();
  if (!v.Valid()) return;
  *v.showcaseSeenSeason = _currentSeasonNumber;
  RequestSave();
}

bool LuckyEventManager::IsSkipAnimationEnabled() {
  // A policy without a key keeps the setting in the save record; one with a key keeps it in the
  // local preferences, where a missing entry reads as off.
  if (*_policy->skipKey == '\0') {
    LuckyRecordView v = View();
    return v.Valid() && *v.skipAnimationEnabled;
  }
  return engine::Prefs::Default().GetInt(_policy->skipKey, 0) == 1;
}

void LuckyEventManager::SetSkipAnimationEnabled(bool enabled) {
  if (*_policy->skipKey == '\0') {
    LuckyRecordView v = View();
    if (!v.Valid()) return;
    *v.skipAnimationEnabled = enabled;
    RequestSave();
    return;
  }
  engine::Prefs::Default().SetInt(_policy->skipKey, enabled ? 1 : 0);
  // Preferences are written at once and do not pass through the record's saver.
  engine::Prefs::Default().Save();
}

// ---- winners feed

engine::Task<> LuckyEventManager::GetRewardInfoListAsync() {
  auto pin = PinForCoroutine();
  if (_serverManager == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::optional<ListReply> reply;
    switch (_policy->kind) {
      case EEventType::LuckyMinion:
        reply = co_await _serverManager->GetLuckyMinionRecordListAsync(_currentSeasonNumber, RewardInfoListCount);
        break;
      case EEventType::LuckyCapsule:
        reply = co_await _serverManager->GetLuckyCapsuleRecordListAsync(_currentSeasonNumber, RewardInfoListCount,
                                                                        EEventType::LuckyCapsule);
        break;
      default:
        reply = co_await _serverManager->GetLuckyRollRecordListAsync(_currentSeasonNumber, RewardInfoListCount,
                                                                     _policy->kind == EEventType::LuckyRoll2);
    }
    // A reply the feed does not accept is handled as a failed fetch; an exception takes its own
    // path below, so only one of the two is applied for a thrown request.
    if (!_feed.ApplyReply(*_policy, reply)) _feed.ApplyFetchFailure(*_policy);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const char* text = _policy->kind == EEventType::LuckyCapsule ? "] 기록 조회 예외: " : "] 당첨 기록 조회 예외: ";
    RLog::LogError(std::string("[") + _policy->managerName + text + RLog::MessageOf(failure));
    _feed.ApplyFetchException(*_policy);
  }
}

// ---- services

void LuckyEventManager::CreateServices() {
  if (!_rouletteService) _rouletteService = std::make_unique<LuckyRouletteService>();
  if (!_shopService) _shopService = std::make_unique<LuckyShopService>();
  // Quest and pass services are made only when the policy names their table, so they can be null
  // and callers test for them. The roulette and the shop are made for every kind.
  if (*_policy->questTable != '\0' && !_questService) _questService = std::make_unique<LuckyQuestService>();
  if (*_policy->passTable != '\0' && !_passService) _passService = std::make_unique<LuckyPassService>();
}

void LuckyEventManager::InitializeServicesIfNeeded() {
  // Noted before CreateServices runs, so that only services made by this call are initialized and
  // repeated calls leave the existing ones alone.
  const bool hadRoulette = _rouletteService != nullptr, hadQuest = _questService != nullptr,
             hadShop = _shopService != nullptr, hadPass = _passService != nullptr;
  CreateServices();
  // Evaluated whenever a service asks, so the end of a schedule is noticed. It captures this
  // manager, so the services must not use it after the manager is gone.
  auto active = [this] { return IsEventActiveInternal(); };
  if (!hadRoulette) _rouletteService->Initialize(this, _currencyManager);
  if (_questService && !hadQuest) _questService->Initialize(this, active);
  if (!hadShop) _shopService->Initialize(this, active);
  if (_passService && !hadPass) _passService->Initialize(this, _currencyManager);
  // Runs on each call while the event is active, which is how the quest service is subscribed
  // again after a schedule has ended.
  if (_isEventActive && _questService) _questService->SubscribeToEvents();
}

void LuckyEventManager::CleanupServices() {
  // All are disposed before any is destroyed, so a service that reaches another through the
  // manager while disposing still finds it.
  if (_rouletteService) _rouletteService->Dispose();
  if (_questService) _questService->Dispose();
  if (_shopService) _shopService->Dispose();
  if (_passService) _passService->Dispose();
  _rouletteService.reset();
  _questService.reset();
  _shopService.reset();
  _passService.reset();
}

void LuckyEventManager::RefreshRedDot() {
  auto* redDots = FindManagerQuietly<RedDotManager>();
  if (redDots == nullptr) return;
  switch (_policy->kind) {
    case EEventType::LuckyRoll2: redDots->CheckLuckyRoll2Availability(); break;
    case EEventType::LuckyMinion: redDots->CheckLuckyMinionAvailability(); break;
    case EEventType::LuckyCapsule: redDots->CheckLuckyCapsuleAvailability(); break;
    default: redDots->CheckLuckyRollAvailability();
  }
}

// ---- record slots

template <class Record>
engine::Task<> LuckyEventManagerOf<Record>::LoadOrCreateSaveDataAsync() {
  auto pin = PinForCoroutine();
  // Cleared before anything else and set again only at the very end, so the record does not count
  // as loaded while the load is pending.
  _saveDataLoadedFromServer = false;
  if (_saveDataManager == nullptr) {
    _saveData = std::make_shared<Record>();
    co_return;
  }
  // Before the player's records have arrived a missing record says nothing: a fresh one taken
  // as loaded now would later be written over the stored one. A stand-in holds until the next
  // preparation finds the records there.
  if (!_saveDataManager->IsDataLoaded()) {
    if (_saveData == nullptr) _saveData = std::make_shared<Record>();
    co_return;
  }
  std::exception_ptr failure;
  std::shared_ptr<Record> loaded;
  try {
    loaded = co_await _saveDataManager->LoadDataAsync<Record>(_policy->saveType);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (_saveData == nullptr) _saveData = std::make_shared<Record>();
    co_return;
  }
  // A successful load that finds nothing means the player has no record yet; the fresh one counts
  // as loaded and can be stored.
  _saveData = loaded ? loaded : std::make_shared<Record>();
  _saveDataLoadedFromServer = true;
}

template <class Record>
engine::Task<bool> LuckyEventManagerOf<Record>::DoSaveAsync(bool parallel) {
  auto pin = PinForCoroutine();
  // Reports failure here, unlike SaveAsync, which returns true when there is no save manager.
  if (_saveDataManager == nullptr || !CanWriteRecord()) co_return false;
  // The lucky capsule queues its record with the plain save; the others save silently.
  if (_policy->kind == EEventType::LuckyCapsule) co_return co_await _saveDataManager->SaveDataAsync(_policy->saveType, _saveData);
  // `parallel` matters only from here on; the capsule's save above ignores it.
  if (parallel) co_return co_await _saveDataManager->SaveDataSilentParallelAsync(_policy->saveType, _saveData);
  co_return co_await _saveDataManager->SaveDataSilentAsync(_policy->saveType, _saveData);
}

// The template's members are defined in this source file, so each record type needs its
// instantiation here; a new one without it would fail to link.
template class LuckyEventManagerOf<LuckyRollSaveData>;
template class LuckyEventManagerOf<LuckyMinionSaveData>;
template class LuckyEventManagerOf<LuckyCapsuleSaveData>;

}  // namespace game
