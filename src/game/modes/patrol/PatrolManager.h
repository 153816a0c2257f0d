#pragma once
// The patrol: idle rewards that accumulate on the server clock while the player is away, and fast
// patrols that pay one batch at once for stamina. A plain service of the manager table (priority
// 334, essential) that owns the record "patrol" (save type 11).
//
// Accumulation: whole hours since LastPatrolCheckTime (GetSafeServerTime, UTC) up to
// MaxAccumulationHours (8, raised by the membership's patrol max-time increase). Every hour pays
// the Normal rows of "ScriptableObjects/PatrolRewardData" scaled by the stage progress (highest
// normal stage - 2000, plus highest elite stage - 3000 once 3001 is cleared); hours after a
// membership started pay its increase on gold and random kits. Every fourth hour, counted across
// claims (PatrolChipRewardClaimCount keeps the carry, 0 to 3), pays one chip roll of the highest
// cleared stages' chip currencies. A claim keeps the unfinished minutes of the current hour, or
// restarts at now once the cap was reached.
//
// Fast patrols (PatrolManagerFastPatrol.cpp): 5 stamina each, 3 a day plus 5 by rewarded ad
// (unlimited for members with unlimited quick patrol); a batch holds the Fast rows, weighted chip
// and equipment counts of the highest normal stage, and random kits split over two unlocked units.
//
// Grants: before anything changes every reward is checked against the wallet (CanReceive); a
// claim advances the clock, and a fast patrol spends its stamina and counts, only after at least
// one reward was granted. Every refusal changes nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "engine/util/Saturate.h"
#include "engine/util/TimeSpan.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/equipment/Equipment.h"
#include "game/save/SaveRecords.h"

namespace pellum {
class ITickService;
}

namespace game {

class CurrencyManager;
class ServerTimeManager;
class TimeManager;
struct DailyResetMessage;
struct StageDataSO;

// The outcome of a fast patrol: fresh map and lists in every result, empty on failure.
struct FastPatrolResult {
  bool success = false;
  RewardMap rewards;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
};

class PatrolManager : public BaseService {
 public:
  static constexpr int32_t UNLIMITED_FAST_PATROLS = 2147483647;
  static constexpr int32_t FIRST_NORMAL_STAGE_BASE = 2000;
  static constexpr int32_t FIRST_ELITE_STAGE_BASE = 3000;
  static constexpr int32_t HOURS_PER_CHIP_ROLL = 4;
  static constexpr const char* LOG_TAG = "[PatrolManager] ";

  PatrolManager();
  ~PatrolManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- settings ----
  int32_t BaseMaxAccumulationHours = 8;
  int32_t BaseDailyFastPatrols = 3;
  int32_t MaxDailyAdFastPatrols = 5;
  int32_t FastPatrolStaminaCost = 5;

  // ---- state (all but the flag are in the record) ----
  engine::DateTime LastPatrolCheckTime;
  int32_t TodayFastPatrolCount = 0;
  int32_t TodayAdFastPatrolCount = 0;
  engine::DateTime LastDailyResetDate;
  int32_t TotalPatrolRewardClaimCount = 0;
  int32_t PatrolChipRewardClaimCount = 0;
  int32_t MembershipActivationAccumulatedMinutes = 0;
  bool HasNotifiedFullReward() const { return _hasNotifiedFullReward; }

  // The server clock (UTC); throws while it is not synchronised. Replaceable for tools and tests.
  std::function<engine::DateTime()> ServerClock;
  // The stage record of an id, none when unknown; by default the stage manager's.
  std::function<std::shared_ptr<StageDataSO>(int32_t)> StageRecords;
  // The draws of the fast patrol; the shared source unless set.
  void UseRandom(engine::Random* random) { _random = random; }

  // ---- membership (virtual: the membership manager's sums; 0 / false without it) ----
  virtual int32_t GetMembershipPatrolTimeIncreaseRate();
  virtual int32_t GetMembershipPatrolRewardIncreaseRate();
  virtual bool HasUnlimitedQuickPatrol();
  int32_t MaxAccumulationHours();
  int32_t MaxDailyFastPatrols() { return HasUnlimitedQuickPatrol() ? UNLIMITED_FAST_PATROLS : BaseDailyFastPatrols; }
  static bool IsMembershipApplicableCurrency(ECurrencyType currencyType) {
    return currencyType == ECurrencyType::Gold || currencyType == ECurrencyType::RandomKit;
  }
  // The hero unit as the patrol counts it: the Marine alone.
  static bool IsHeroUnitForPatrol(EUnitType unitType) { return unitType == EUnitType::Marine; }

  // ---- accumulation and claim ----
  engine::TimeSpan GetAccumulatedTime();
  RewardMap CalculateAccumulatedRewards();
  RewardMap CalculateHourlyRewards();
  RewardMap ClaimAccumulatedRewards(std::vector<Chip>& rewardedChips, std::vector<Equipment>& rewardedEquipments);
  void OnMembershipActivated();
  void AddPatrolTimeForTutorial(int32_t seconds);

  // ---- stage progress and row amounts ----
  int32_t GetTotalClearedPatrolStages();
  int32_t GetMaxClearedStageInRange(int32_t min, int32_t max, int32_t defaultValue);
  int32_t GetMaxClearedNormalStage() { return GetMaxClearedStageInRange(2000, 3000, -1); }
  int32_t GetMaxClearedEliteStage() { return GetMaxClearedStageInRange(3000, 4000, -1); }
  int32_t GetBaseHourlyRewardAmount(const PatrolRewardData& row, bool applyMembershipBonus);
  int32_t GetStageHourlyRewardAmount(const PatrolRewardData& row, int32_t currentStage, bool applyMembershipBonus);
  int32_t CalculateTotalHourlyReward(const PatrolRewardData& row, int32_t currentStage, bool applyMembershipBonus) {
    return engine::SaturateToInt32(static_cast<int64_t>(GetBaseHourlyRewardAmount(row, applyMembershipBonus)) +
                                   GetStageHourlyRewardAmount(row, currentStage, applyMembershipBonus));
  }

  // ---- fast patrol ----
  engine::Task<FastPatrolResult> ExecuteFastPatrol(bool useAd);
  engine::Task<FastPatrolResult> ExecuteFastPatrolBulk(int32_t count, bool useAd);
  // (remaining without ad, remaining by ad)
  std::pair<int32_t, int32_t> GetRemainingFastPatrolCounts();
  RewardMap CalculateFastPatrolRewards();
  RewardMap SplitRandomKitIntoTwoTypes(int32_t amount);
  // The kits of the unlocked units (the wallet's kit table), else Turret, Archon and Marauder kits.
  std::vector<ECurrencyType> GetUnlockedUnitKitsForPatrol();

  // ---- the record ----
  void LoadFromSaveData(const PatrolSaveDataType* patrolData);
  void InitializeForFirstTime();
  void ResetToDefaultValues() { InitializeForFirstTime(); }
  std::shared_ptr<PatrolSaveDataType> GetPatrolDataForSave() const;

  // ---- the table ----
  // Puts rows (and the fast-patrol weights) in place of the data assets (tools, tests).
  void SetRewardRows(std::vector<PatrolRewardData> rows, std::shared_ptr<const FastPatrolRewardDataSO> fast);
  const std::vector<PatrolRewardData>& RewardRows() const { return _patrolRewardData; }

  // ---- shared helpers ----
  static void AddRewardAmount(RewardMap* target, ECurrencyType currencyType, int32_t amount);
  static void MergeRewardDictionary(RewardMap* target, const RewardMap* source);

  void Tick(float deltaTime);
  void OnDailyReset(const DailyResetMessage& message);
  void CheckAndProcessOfflineDailyReset();

 private:
  engine::DateTime Now();
  engine::Random& Draws() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  // Accumulated minutes (capped) as of `now`.
  int32_t AccumulatedMinutes(const engine::DateTime& now);
  bool IsPatrolLocked();
  void LoadPatrolRewardData();
  void EnsurePatrolRewardDataLoaded();
  void InitializePatrolData();
  engine::Task<> InitializeDependenciesAsync();
  RewardMap CalculateRewardsForOneHour(int32_t progress, bool applyMembershipBonus);
  // One hour's base amounts of the Normal rows, and their stage amounts at the progress.
  void CalculateBaseReward(RewardMap& rewards, bool applyMembershipBonus);
  void CalculateStageRewards(RewardMap& rewards, int32_t progress, bool applyMembershipBonus);
  void GiveChipReward(RewardMap* rewards, int32_t chipRolls);
  std::shared_ptr<StageDataSO> StageRecord(int32_t stageID);
  int32_t DrawCount(bool chips);
  void CheckMaxRewardNotification();

  // Every reward of `rewards` can be credited now (logged when not).
  bool CanReceiveAll(CurrencyManager& currencyManager, const RewardMap& rewards, const char* caller);
  // Grants every entry of at least 1; true when at least one entry was granted.
  bool GrantRewards(CurrencyManager& currencyManager, const RewardMap& rewards, const char* caller,
                    RewardMap& granted, std::vector<Chip>& chips, std::vector<Equipment>& equipments);
  bool TryGrantSpecialReward(CurrencyManager& currencyManager, ECurrencyType currencyType, int32_t amount,
                             std::vector<Chip>& rewardedChips, std::vector<Equipment>& rewardedEquipments,
                             RewardMap& grantedRewards, bool& granted);
  static bool NeedsDetailedRewardHandling(ECurrencyType currencyType);
  void PublishRewardEvent(EPatrolType type, const RewardMap& granted, bool usedAd, int32_t count);
  void SavePatrolData();
  void SaveGrantedItems(CurrencyManager& currencyManager, bool chips, bool equipments);

  std::vector<PatrolRewardData> _patrolRewardData;
  std::shared_ptr<const FastPatrolRewardDataSO> _fastPatrolRewardData;
  bool _rowsSupplied = false;
  bool _hasNotifiedFullReward = false;
  bool _stateReady = false;
  bool _subscribed = false;
  ServerTimeManager* _serverTimeManager = nullptr;
  TimeManager* _timeManager = nullptr;
  pellum::ITickService* _tickService = nullptr;
  engine::Random* _random = nullptr;
};

}  // namespace game
