/*
 * Accrues patrol rewards from the server time passed since LastPatrolCheckTime and pays them in
 * whole hours up to a cap that membership can raise. Start-up waits for the time manager, loads
 * the reward rows, prepares the record and catches up on a missed daily reset. A claim calculates
 * the rewards, checks that all can be received, grants them, and only then moves the check time
 * and saves. Tick announces a full patrol once, and only after `_stateReady` is set. The claim,
 * the tick and the calculations share the check time, the chip carry and the membership mark.
 */
#include "game/modes/patrol/PatrolManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Saturate.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"
#include "pellum/services/ITickService.h"

namespace game {

REGISTER_MANAGER(PatrolManager);

namespace {

constexpr int32_t DEPENDENCY_POLL_MS = 100;

engine::DateTime DateOf(const engine::DateTime& time) { return time.Date(); }

// A stored packed date, or none for 0 or a value that is no date.
std::optional<engine::DateTime> Unpack(int64_t packed) {
  if (packed == 0) return std::nullopt;
  return engine::DateTime::TryFromBinary(packed);
}

}  // namespace

PatrolManager::PatrolManager() = default;

PatrolManager::~PatrolManager() {
  // Cleanup clears the flag, so this acts only when Cleanup has not run. The broker is looked up
  // again because it may already be gone.
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<DailyResetMessage>(this);
  }
}

// ---------------------------------------------------------------- lifecycle

engine::Task<> PatrolManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Ticks can arrive while the start-up is still waiting below; Tick ignores them until the record
  // is ready.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &PatrolManager::Tick);
  // The order matters: the clock must be available before InitializePatrolData reads it, and the
  // reset check compares against the date which that step leaves behind.
  co_await InitializeDependenciesAsync();
  LoadPatrolRewardData();
  InitializePatrolData();
  CheckAndProcessOfflineDailyReset();
  // The flag keeps a repeated start-up from subscribing a second time.
  if (!_subscribed) {
    MessageBroker().Subscribe<DailyResetMessage>(this, &PatrolManager::OnDailyReset);
    _subscribed = true;
  }
  co_await BaseService::InitializeAsync();
}

void PatrolManager::Cleanup() {
  // The stored pointer is only compared, not used, until the installer confirms that it still
  // holds the same service; one that was removed or replaced is just forgotten.
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &PatrolManager::Tick);
  _tickService = nullptr;
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<DailyResetMessage>(this);
    _subscribed = false;
  }
  BaseService::Cleanup();
}

engine::Task<> PatrolManager::InitializeDependenciesAsync() {
  auto pin = PinForCoroutine();
  _serverTimeManager = GetManager<ServerTimeManager>();
  // With ServerClock set, the missing managers are no error, since Now does not ask them.
  if (_serverTimeManager == nullptr && !ServerClock)
    RLog::LogError(std::string(LOG_TAG) + "ServerTimeManager를 찾을 수 없습니다.");
  _timeManager = GetManager<TimeManager>();
  if (_timeManager == nullptr && !ServerClock) RLog::LogError(std::string(LOG_TAG) + "TimeManager를 찾을 수 없습니다.");
  // The manager is fetched anew after each wait, so one that disappears ends the loop instead of
  // being polled through an old pointer.
  while (_timeManager != nullptr && !_timeManager->IsInitialized()) {
    co_await engine::Delay(DEPENDENCY_POLL_MS, engine::DelayType::Unscaled);
    _timeManager = GetManager<TimeManager>();
  }
}

void PatrolManager::LoadPatrolRewardData() {
  // Rows handed in through SetRewardRows are not overwritten by the assets.
  if (_rowsSupplied) return;
  try {
    _patrolRewardData.clear();
    engine::AssetDatabase& db = engine::AssetDatabase::Default();
    // Only the plain data part of each asset is copied into the list; empty entries are skipped.
    for (const std::shared_ptr<PatrolRewardDataSO>& row : db.LoadAll<PatrolRewardDataSO>(PatrolRewardDataSO::FOLDER))
      if (row) _patrolRewardData.push_back(static_cast<const PatrolRewardData&>(*row));
    _fastPatrolRewardData = db.Load<FastPatrolRewardDataSO>(FastPatrolRewardDataSO::PATH);
  } catch (...) {
    // A half-loaded table would pay too little, so it is dropped. The empty list also makes
    // EnsurePatrolRewardDataLoaded try again at the next calculation.
    _patrolRewardData.clear();
    RLog::LogError("Failed to load patrol reward data: " + RLog::MessageOf(std::current_exception()));
  }
}

void PatrolManager::EnsurePatrolRewardDataLoaded() {
  // Either table missing reloads both.
  if (_patrolRewardData.empty() || !_fastPatrolRewardData) LoadPatrolRewardData();
}

void PatrolManager::SetRewardRows(std::vector<PatrolRewardData> rows, std::shared_ptr<const FastPatrolRewardDataSO> fast) {
  _patrolRewardData = std::move(rows);
  _fastPatrolRewardData = std::move(fast);
  _rowsSupplied = true;
}

void PatrolManager::InitializePatrolData() {
  // A manager that was handed no record (a new account the player data did not set up) starts as
  // a new player: an unset check time would read as centuries of patrol.
  // A clock that is not synchronised yet fails the start-up, which the manager framework retries.
  if (!_stateReady) {
    InitializeForFirstTime();
    return;
  }
  // Today's date, not the minimum, keeps the following offline check from seeing a reset as
  // overdue.
  if (LastDailyResetDate == engine::DateTime::MinValue()) LastDailyResetDate = DateOf(Now());
}

// ---------------------------------------------------------------- clock

engine::DateTime PatrolManager::Now() {
  // The injected clock takes precedence. The server clock can fail while it is not synchronised,
  // so callers that must carry on catch the exception.
  if (ServerClock) return ServerClock();
  return ServerTimeManager::GetSafeServerTime();
}

// Whole minutes since the last check, cut towards zero and limited to the cap: 125.9 minutes give
// 125. There is no lower limit, so a clock behind the check time yields a negative number, which
// CalculateAccumulatedRewards treats as less than an hour.
int32_t PatrolManager::AccumulatedMinutes(const engine::DateTime& now) {
  const double minutes = (now - LastPatrolCheckTime).TotalMinutes();
  const int64_t cap = static_cast<int64_t>(MaxAccumulationHours()) * 60;
  // The range is tested on the double, because converting a value that does not fit the integer
  // type is undefined.
  int64_t m = minutes >= static_cast<double>(INT32_MAX) ? INT32_MAX
              : minutes <= static_cast<double>(INT32_MIN) ? INT32_MIN
                                                          : static_cast<int64_t>(minutes);
  return static_cast<int32_t>(std::min(m, cap));
}

// Unlike AccumulatedMinutes this keeps the fraction of a minute and does not go below zero.
engine::TimeSpan PatrolManager::GetAccumulatedTime() {
  const engine::TimeSpan elapsed = Now() - LastPatrolCheckTime;
  const engine::TimeSpan cap = engine::TimeSpan::FromTicks(MaxAccumulationHours() * engine::TimeSpan::TicksPerHour);
  if (elapsed > cap) return cap;
  if (elapsed > engine::TimeSpan::Zero()) return elapsed;
  return engine::TimeSpan::Zero();
}

// ---------------------------------------------------------------- membership

int32_t PatrolManager::GetMembershipPatrolTimeIncreaseRate() {
  // A missing membership manager means a rate of 0, which leaves the base cap in force.
  MembershipManager* membership = GetManager<MembershipManager>();
  return membership != nullptr ? membership->GetTotalPatrolMaxTimeIncrease() : 0;
}

int32_t PatrolManager::GetMembershipPatrolRewardIncreaseRate() {
  MembershipManager* membership = GetManager<MembershipManager>();
  return membership != nullptr ? membership->GetTotalPatrolRewardIncreaseRate() : 0;
}

bool PatrolManager::HasUnlimitedQuickPatrol() {
  MembershipManager* membership = GetManager<MembershipManager>();
  return membership != nullptr && membership->HasUnlimitedQuickPatrol();
}

// The rate is a percentage and the result is cut to whole hours: for a base of 10, a rate of 25
// gives 10 + 250 / 100 = 12.
int32_t PatrolManager::MaxAccumulationHours() {
  const int32_t rate = GetMembershipPatrolTimeIncreaseRate();
  if (rate < 1) return BaseMaxAccumulationHours;
  return BaseMaxAccumulationHours + rate * BaseMaxAccumulationHours / 100;
}

void PatrolManager::OnMembershipActivated() {
  try {
    // This mark splits the running patrol: CalculateAccumulatedRewards gives the bonus only to
    // hours that end after it. A mark of 0 reads as no mark, and every hour then qualifies.
    MembershipActivationAccumulatedMinutes = AccumulatedMinutes(Now());
    SavePatrolData();
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "멤버십 활성화 시점 기록 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void PatrolManager::AddPatrolTimeForTutorial(int32_t seconds) {
  try {
    // The check time is replaced, not shifted: 7200 seconds leave exactly two hours accumulated,
    // whatever stood there before, within the cap.
    LastPatrolCheckTime = Now().AddSeconds(-static_cast<double>(seconds));
    SavePatrolData();
    MessageBroker().PublishSafe(PatrolRewardAvailableMessage::Instance());
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "튜토리얼용 순찰 시간 추가 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- stage progress

int32_t PatrolManager::GetMaxClearedStageInRange(int32_t min, int32_t max, int32_t defaultValue) {
  // Finds the highest cleared stage with min <= id < max, or the default if there is none.
  PlayerDataManager* player = GetManager<PlayerDataManager>();
  if (player == nullptr) return defaultValue;
  int32_t best = defaultValue;
  bool found = false;
  for (const std::string& text : player->ClearedStages()) {
    int32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, id);
    // The ids are stored as text. An entry that is empty, too large or followed by other
    // characters, such as "12a", is skipped.
    if (error != std::errc() || last != end) continue;
    if (id < min || id >= max) continue;
    // The first match replaces the default even when it is smaller, so the default stands only if
    // nothing matched.
    if (!found || id > best) best = id;
    found = true;
  }
  return best;
}

int32_t PatrolManager::GetTotalClearedPatrolStages() {
  // Progress is the distance of the highest id from its base, not a count of entries: an id 7
  // above the base counts as 7 even if stages between are not listed. The floor of 0 covers ids
  // below the base.
  const int32_t normal = std::max(0, GetMaxClearedNormalStage() - FIRST_NORMAL_STAGE_BASE);
  int32_t elite = 0;
  // Elite progress counts only once the unlock manager reports the first elite stage as cleared.
  if (StageUnlockManager* unlocks = GetManager<StageUnlockManager>(); unlocks != nullptr && unlocks->HasClearedFirstEliteStage())
    elite = std::max(0, GetMaxClearedEliteStage() - FIRST_ELITE_STAGE_BASE);
  return normal + elite;
}

int32_t PatrolManager::GetBaseHourlyRewardAmount(const PatrolRewardData& row, bool applyMembershipBonus) {
  int32_t amount = row.baseAmount;
  if (applyMembershipBonus && IsMembershipApplicableCurrency(row.currencyType)) {
    const int32_t rate = GetMembershipPatrolRewardIncreaseRate();
    // The product is formed in 64 bits and the percentage is rounded down: 55 at a rate of 10
    // gives 55 + 550 / 100 = 60.
    if (rate > 0) amount = engine::SaturateToInt32(amount + static_cast<int64_t>(amount) * rate / 100);
  }
  return amount;
}

int32_t PatrolManager::GetStageHourlyRewardAmount(const PatrolRewardData& row, int32_t currentStage,
                                                  bool applyMembershipBonus) {
  // The stage part gets its bonus apart from the base part, so each is rounded on its own: 55 and
  // 55 at a rate of 10 give 60 + 60 = 120, where 110 in one sum would give 121.
  int32_t amount = PatrolRewardDataSO::StageIncreaseAmount(row, currentStage);
  if (amount == 0) return 0;
  if (applyMembershipBonus && IsMembershipApplicableCurrency(row.currencyType)) {
    const int32_t rate = GetMembershipPatrolRewardIncreaseRate();
    if (rate > 0) amount = engine::SaturateToInt32(amount + static_cast<int64_t>(amount) * rate / 100);
  }
  return amount;
}

// ---------------------------------------------------------------- rewards

void PatrolManager::AddRewardAmount(RewardMap* target, ECurrencyType currencyType, int32_t amount) {
  // Amounts of 0 or less create no entry, so an empty map means that there is nothing to pay;
  // ClaimAccumulatedRewards relies on this.
  if (target == nullptr || amount <= 0) return;
  int32_t& entry = (*target)[currencyType];
  // The sum is formed in 64 bits and stops at INT32_MAX instead of overflowing.
  entry = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(entry) + amount, INT32_MAX));
}

void PatrolManager::MergeRewardDictionary(RewardMap* target, const RewardMap* source) {
  if (target == nullptr || source == nullptr) return;
  for (const auto& [type, amount] : *source) AddRewardAmount(target, type, amount);
}

bool PatrolManager::IsPatrolLocked() {
  ContentUnlockManager* unlocks = GetManager<ContentUnlockManager>();
  // Without an unlock manager the patrol counts as open.
  return unlocks != nullptr && !unlocks->IsContentUnlocked(EContentType::Feature_Patrol);
}

void PatrolManager::CalculateBaseReward(RewardMap& rewards, bool applyMembershipBonus) {
  for (const PatrolRewardData& row : _patrolRewardData) {
    if (row.patrolType != EPatrolType::Normal) continue;
    // Several rows of the same currency add up.
    AddRewardAmount(&rewards, row.currencyType, GetBaseHourlyRewardAmount(row, applyMembershipBonus));
  }
}

void PatrolManager::CalculateStageRewards(RewardMap& rewards, int32_t progress, bool applyMembershipBonus) {
  for (const PatrolRewardData& row : _patrolRewardData) {
    if (row.patrolType != EPatrolType::Normal) continue;
    AddRewardAmount(&rewards, row.currencyType, GetStageHourlyRewardAmount(row, progress, applyMembershipBonus));
  }
}

RewardMap PatrolManager::CalculateRewardsForOneHour(int32_t progress, bool applyMembershipBonus) {
  RewardMap rewards;
  CalculateBaseReward(rewards, applyMembershipBonus);
  if (progress >= 1) CalculateStageRewards(rewards, progress, applyMembershipBonus);
  return rewards;
}

// Works out what a claim would pay now without changing the record, so it can be called repeatedly
// for display.
RewardMap PatrolManager::CalculateAccumulatedRewards() {
  EnsurePatrolRewardDataLoaded();
  RewardMap result;
  if (IsPatrolLocked()) return result;
  const int32_t minutes = AccumulatedMinutes(Now());
  // Nothing is paid before the first full hour; this also catches negative minutes.
  if (minutes < 60) return result;
  const int32_t hours = minutes / 60;
  const int32_t progress = GetTotalClearedPatrolStages();
  const bool membership = GetMembershipPatrolRewardIncreaseRate() > 0 || GetMembershipPatrolTimeIncreaseRate() > 0;
  for (int32_t i = 0; i < hours; ++i) {
    // Hour i ends at (i + 1) * 60 minutes. With a mark of 90 the first hour ends at 60 and gets no
    // bonus, while the second ends at 120 and gets it in full.
    const bool bonus = membership && (MembershipActivationAccumulatedMinutes < 1 ||
                                      (i + 1) * 60 > MembershipActivationAccumulatedMinutes);
    const RewardMap hour = CalculateRewardsForOneHour(progress, bonus);
    MergeRewardDictionary(&result, &hour);
  }
  // PatrolChipRewardClaimCount carries the hours that earlier claims left short of a roll. If a
  // roll took 4 hours, a carry of 3 plus 6 new hours would make 9 / 4 = 2 rolls, and the claim
  // would store the remaining 1.
  const int32_t rolls = PatrolChipRewardClaimCount + hours;
  if (rolls >= HOURS_PER_CHIP_ROLL) GiveChipReward(&result, rolls / HOURS_PER_CHIP_ROLL);
  return result;
}

RewardMap PatrolManager::CalculateHourlyRewards() {
  EnsurePatrolRewardDataLoaded();
  if (IsPatrolLocked()) return {};
  // This is the present hourly rate: the bonus applies regardless of the activation mark, and chip
  // rolls are left out.
  return CalculateRewardsForOneHour(GetTotalClearedPatrolStages(), true);
}

std::shared_ptr<StageDataSO> PatrolManager::StageRecord(int32_t stageID) {
  // An injected lookup replaces the stage manager entirely.
  if (StageRecords) return StageRecords(stageID);
  StageManager* stages = GetManager<StageManager>();
  return stages != nullptr ? stages->LoadStageData(stageID) : nullptr;
}

void PatrolManager::GiveChipReward(RewardMap* rewards, int32_t chipRolls) {
  if (rewards == nullptr || chipRolls <= 0) return;
  if (!StageRecords && GetManager<StageManager>() == nullptr) return;
  std::vector<ECurrencyType> chips;
  // The best normal stage comes first and the best elite stage second. An id of 0 or less, or a
  // stage without a record, offers no chip.
  for (const int32_t stageID : {GetMaxClearedNormalStage(), GetMaxClearedEliteStage()}) {
    if (stageID <= 0) continue;
    if (std::shared_ptr<StageDataSO> record = StageRecord(stageID)) chips.push_back(record->clearChipReward);
  }
  if (chips.empty()) return;
  const auto k = static_cast<int32_t>(chips.size());
  for (int32_t j = 0; j < k; ++j) {
    // The rolls are split evenly and the remainder goes to the earlier entries: 5 rolls over two
    // chips give 3 and 2. If both stages name the same chip, the shares add up again.
    const int32_t share = chipRolls / k + (j < chipRolls % k ? 1 : 0);
    AddRewardAmount(rewards, chips[static_cast<size_t>(j)], share);
  }
}

// ---------------------------------------------------------------- grants

bool PatrolManager::NeedsDetailedRewardHandling(ECurrencyType currencyType) {
  // Granting these types yields kits, chips or equipment in place of a balance, so the grant has
  // to collect what came out.
  return currencyType == ECurrencyType::RandomKit || CurrencyManager::IsRandomChipType(currencyType) ||
         CurrencyManager::IsRandomEquipmentType(currencyType) || CurrencyManager::IsSkinBoxType(currencyType) ||
         CurrencyManager::IsSpecificRarityChipType(currencyType);
}

bool PatrolManager::CanReceiveAll(CurrencyManager& currencyManager, const RewardMap& rewards, const char* caller) {
  for (const auto& [type, amount] : rewards) {
    // Amounts below 1 are passed over here just as GrantRewards passes over them.
    if (amount < 1 || currencyManager.CanReceive(type, amount)) continue;
    RLog::LogError(std::string(LOG_TAG) + caller + ": 보상을 받을 수 없어 아무것도 바꾸지 않습니다: " +
                   engine::EnumToString(type) + ", " + std::to_string(amount));
    return false;
  }
  return true;
}

bool PatrolManager::TryGrantSpecialReward(CurrencyManager& currencyManager, ECurrencyType currencyType, int32_t amount,
                                          std::vector<Chip>& rewardedChips, std::vector<Equipment>& rewardedEquipments,
                                          RewardMap& grantedRewards, bool& granted) {
  granted = false;
  // The return value says whether the type was handled here, `granted` whether anything was
  // credited. False sends GrantRewards down its plain currency path.
  if (amount < 1 || !NeedsDetailedRewardHandling(currencyType)) return false;
  CurrencyManager::CurrencyMap kits;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (currencyManager.ModifyCurrency(currencyType, amount, kits, chips, equipments, false, false, "TryGrantSpecialReward")) {
    for (const auto& [kit, count] : kits) AddRewardAmount(&grantedRewards, kit, count);
    // Results are appended, since one claim may open several boxes into the same lists.
    rewardedChips.insert(rewardedChips.end(), chips.begin(), chips.end());
    rewardedEquipments.insert(rewardedEquipments.end(), equipments.begin(), equipments.end());
    granted = true;
  }
  // A refused box adds nothing and still counts as handled.
  return true;
}

bool PatrolManager::GrantRewards(CurrencyManager& currencyManager, const RewardMap& rewards, const char* caller,
                                 RewardMap& granted, std::vector<Chip>& chips, std::vector<Equipment>& equipments) {
  bool any = false;
  for (const auto& [type, amount] : rewards) {
    if (amount < 1) continue;
    // Each reward has its own try, so one that throws is logged and the others are still credited.
    // The method returns true as soon as one of them succeeded.
    try {
      bool ok = false;
      if (!TryGrantSpecialReward(currencyManager, type, amount, chips, equipments, granted, ok)) {
        ok = currencyManager.ModifyCurrency(type, amount, false, false, caller);
        if (ok) {
          AddRewardAmount(&granted, type, amount);
        } else {
          RLog::LogError("ModifyCurrency failed: " + engine::EnumToString(type) + ", " + std::to_string(amount) +
                         ". refused");
        }
      }
      any = any || ok;
    } catch (...) {
      RLog::LogError("ModifyCurrency failed: " + engine::EnumToString(type) + ", " + std::to_string(amount) + ". " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
  return any;
}

void PatrolManager::PublishRewardEvent(EPatrolType type, const RewardMap& granted, bool usedAd, int32_t count) {
  PatrolRewardEventData event;
  event.PatrolType = type;
  // The map holds what was credited. A box has no entry of its own, because TryGrantSpecialReward
  // adds only its kits to the map; chips and equipment travel in the lists.
  for (const auto& [currency, amount] : granted) engine::AddSaturated(event.Rewards[currency], amount);
  event.UsedAd = usedAd;
  event.RewardCount = count;
  event.UpdateTimestamp();
  MessageBroker().PublishSafe(event);
}

void PatrolManager::SaveGrantedItems(CurrencyManager& currencyManager, bool chips, bool equipments) {
  // The currencies are saved after every claim, chips and equipment only if the claim brought
  // some. None of the saves is awaited.
  currencyManager.SaveCurrencyDataAsync().Forget();
  if (chips) {
    if (ChipManager* manager = GetManager<ChipManager>()) manager->SaveChipDataAsync().Forget();
  }
  if (equipments) {
    if (EquipmentManager* manager = GetManager<EquipmentManager>()) manager->SaveEquipmentDataAsync().Forget();
  }
}

RewardMap PatrolManager::ClaimAccumulatedRewards(std::vector<Chip>& rewardedChips,
                                                 std::vector<Equipment>& rewardedEquipments) {
  const RewardMap rewards = CalculateAccumulatedRewards();
  // The lists are emptied before the first early return, so a caller does not find the items of a
  // previous claim in them.
  rewardedChips.clear();
  rewardedEquipments.clear();
  if (rewards.empty()) return {};
  CurrencyManager* currencyManager = GetManager<CurrencyManager>();
  if (currencyManager == nullptr) return {};
  // Nothing moves unless every reward can be credited: a refused grant would lose its hours.
  if (!CanReceiveAll(*currencyManager, rewards, "ClaimAccumulatedRewards")) return {};
  RewardMap granted;
  // If nothing was credited, the method leaves before the record changes, and the hours can be
  // claimed again.
  if (!GrantRewards(*currencyManager, rewards, "ClaimAccumulatedRewards", granted, rewardedChips, rewardedEquipments)) {
    rewardedChips.clear();
    rewardedEquipments.clear();
    return {};
  }

  const engine::DateTime now = Now();
  // The hours must be read before the check time moves, because they are measured from it.
  const int32_t hours = AccumulatedMinutes(now) / 60;
  PatrolChipRewardClaimCount = (hours + PatrolChipRewardClaimCount) % HOURS_PER_CHIP_ROLL;
  const engine::TimeSpan cap = engine::TimeSpan::FromTicks(MaxAccumulationHours() * engine::TimeSpan::TicksPerHour);
  // At the cap the patrol restarts from now and the time beyond it is dropped. Below the cap only
  // the paid hours are taken off: after 3 h 25 min the check time advances by 3 h and the 25 min
  // keep counting.
  if (now - LastPatrolCheckTime >= cap) {
    LastPatrolCheckTime = now;
  } else {
    LastPatrolCheckTime = LastPatrolCheckTime.AddTicks(hours * engine::TimeSpan::TicksPerHour);
  }
  ++TotalPatrolRewardClaimCount;
  // The mark was measured from the old check time and means nothing after the move.
  MembershipActivationAccumulatedMinutes = 0;
  // This lets Tick announce the next full patrol.
  _hasNotifiedFullReward = false;
  PublishRewardEvent(EPatrolType::Normal, granted, false, 1);
  SavePatrolData();
  SaveGrantedItems(*currencyManager, !rewardedChips.empty(), !rewardedEquipments.empty());
  return granted;
}

// ---------------------------------------------------------------- full notice and resets

void PatrolManager::Tick(float /*deltaTime*/) {
  // Until the record is ready the check time is unset, and the patrol would look full at once.
  if (!_stateReady) return;
  // An injected clock needs no synchronisation; the server clock does.
  if (!ServerClock && (_serverTimeManager == nullptr || !_serverTimeManager->IsServerTimeSynced())) return;
  try {
    CheckMaxRewardNotification();
  } catch (...) {
    // The clock went away between the check and the read; the next frame asks again.
  }
}

void PatrolManager::CheckMaxRewardNotification() {
  if (_hasNotifiedFullReward) return;
  if (GetAccumulatedTime().TotalHours() >= static_cast<double>(MaxAccumulationHours())) {
    // The flag is set before publishing, so a listener that leads back here does not publish
    // again. A claim, a daily reset or a fresh load of the record clears it.
    _hasNotifiedFullReward = true;
    MessageBroker().PublishSafe(PatrolRewardAvailableMessage::Instance());
  }
}

void PatrolManager::OnDailyReset(const DailyResetMessage& message) {
  // Only the fast patrol counters start over; the check time and the chip carry run on across
  // days. Clearing the flag means that a patrol still full is announced once more.
  TodayFastPatrolCount = 0;
  TodayAdFastPatrolCount = 0;
  LastDailyResetDate = DateOf(message.ResetDateTime);
  _hasNotifiedFullReward = false;
  SavePatrolData();
}

void PatrolManager::CheckAndProcessOfflineDailyReset() {
  try {
    const engine::DateTime today = DateOf(Now());
    // Dates are compared without the time of day. Several missed days cause a single reset, and a
    // stored date of today or later causes none.
    if (DateOf(LastDailyResetDate) < today) {
      TodayFastPatrolCount = 0;
      TodayAdFastPatrolCount = 0;
      LastDailyResetDate = today;
      _hasNotifiedFullReward = false;
      SavePatrolData();
    }
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "오프라인 일일 리셋 체크 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------- the record

void PatrolManager::LoadFromSaveData(const PatrolSaveDataType* patrolData) {
  if (patrolData == nullptr) {
    InitializeForFirstTime();
    return;
  }
  // The clock is read before any field is set, so a failure here leaves the state as it was.
  const engine::DateTime now = Now();
  const std::optional<engine::DateTime> check = Unpack(patrolData->lastPatrolCheckTime);
  // A check time that is missing, unreadable or in the future becomes now, which starts the patrol
  // at zero instead of below it.
  LastPatrolCheckTime = check && *check <= now ? *check : now;
  TodayFastPatrolCount = patrolData->todayFastPatrolCount;
  TodayAdFastPatrolCount = patrolData->todayAdFastPatrolCount;
  TotalPatrolRewardClaimCount = patrolData->totalPatrolRewardClaimCount;
  PatrolChipRewardClaimCount = patrolData->patrolChipRewardClaimCount;
  MembershipActivationAccumulatedMinutes = patrolData->membershipActivationAccumulatedMinutes;
  const std::optional<engine::DateTime> reset = Unpack(patrolData->lastDailyResetDate);
  // Without a usable date the reset counts as done today, so the stored fast patrol counts are
  // kept until the next reset.
  LastDailyResetDate = reset && *reset != engine::DateTime::MinValue() ? *reset : DateOf(now);
  _hasNotifiedFullReward = false;
  _stateReady = true;
}

void PatrolManager::InitializeForFirstTime() {
  // Accumulation starts at this moment. Nothing is stored here; the record first reaches the save
  // with the next SavePatrolData.
  const engine::DateTime now = Now();
  LastPatrolCheckTime = now;
  TodayFastPatrolCount = 0;
  TodayAdFastPatrolCount = 0;
  TotalPatrolRewardClaimCount = 0;
  LastDailyResetDate = DateOf(now);
  _hasNotifiedFullReward = false;
  _stateReady = true;
}

std::shared_ptr<PatrolSaveDataType> PatrolManager::GetPatrolDataForSave() const {
  auto record = std::make_shared<PatrolSaveDataType>();
  // Dates are stored in the packed form that Unpack reads back. The full notice flag is not
  // stored, so a patrol that is still full is announced again after a load.
  record->lastPatrolCheckTime = LastPatrolCheckTime.ToBinary();
  record->todayFastPatrolCount = TodayFastPatrolCount;
  record->todayAdFastPatrolCount = TodayAdFastPatrolCount;
  record->lastDailyResetDate = LastDailyResetDate.ToBinary();
  record->totalPatrolRewardClaimCount = TotalPatrolRewardClaimCount;
  record->patrolChipRewardClaimCount = PatrolChipRewardClaimCount;
  record->membershipActivationAccumulatedMinutes = MembershipActivationAccumulatedMinutes;
  return record;
}

void PatrolManager::SavePatrolData() {
  SaveDataManager* store = GetManager<SaveDataManager>();
  if (store == nullptr) return;
  try {
    // The record is a snapshot taken at this call, so callers change the fields first. The save is
    // not awaited, and without a save manager the change stays in memory only.
    store->SaveDataAsync(ESaveDataType::Patrol, GetPatrolDataForSave()).Forget();
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + "순찰 데이터 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
