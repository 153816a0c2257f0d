#pragma once
// The horde dungeon: a score mode (GameModeType Horde) of five themes 41 to 45, one playable per
// UTC day, rotating at 00:00 UTC from 2025-09-22 (theme 41). A stage id is theme x 100 +
// difficulty (4101, 4102, ...; every horde stage lies in 4000-4999). The manager owns the record
// "hordedungeon" (save type 21): the highest unlocked stage per theme (a theme moves on by one
// stage once the clear reward of its highest stage was claimed), three free runs a day plus runs
// bought for 50 x n gems (the n-th of the day), the Friday-to-Friday week's played flag, the
// claimed level rewards (levels 2, 4, ... 18, then the clear), the best score and the best level
// reached per stage, the day's buffs and the highest tier reached.
//
// Time is the server clock (UTC, unscaled); without it today's theme is 41, the lobby counts as
// visited and the resets do nothing. The battle hooks follow StageStartedMessage, LevelUpEventData,
// StageCompletedMessage and GameOverEventData of horde stages. Saves are started and not awaited;
// each builds its record when it starts.
//
// The buff half (HordeDungeonManagerBuffs.cpp): the table "JsonFiles/HordeBuffData", the day's
// three server buffs or the one personal draw a day, and the queries and run counters the battle
// code reads (also as the heroes' IHordeDungeonService). Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "engine/util/TimeSpan.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/horde/ETierType.h"
#include "game/modes/horde/HordeDailyBuff.h"
#include "game/modes/horde/HordeRankingService.h"
#include "game/save/SaveRecords.h"

namespace game {

struct StageStartedMessage;
struct StageCompletedMessage;
struct LevelUpEventData;
struct GameOverEventData;
struct BaseDamageEventData;
struct DailyResetMessage;
struct WeeklyResetMessage;
struct UnitEventData;

// A snapshot of one stage's progress for the screens; changing it changes nothing.
struct HordeDungeonProgress {
  int32_t stageID = 0;
  int32_t maxReachedLevel = 0;
  bool isCompleted = false;
  std::vector<int32_t> claimedRewardIndices;
};

struct HordeThemeInfo {
  int32_t themeNumber = 0;
  int32_t highestStageID = 0;
  bool isPlayableToday = false;
  engine::TimeSpan timeUntilAvailable;

  // "horde_dungeon_theme_a" ... "_e" for themes 41 to 45, else "horde_dungeon_theme" with the number.
  std::string GetThemeName() const;
};

class HordeDungeonManager : public BaseService, public IHordeDungeonService {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t FIRST_THEME = 41;
  static constexpr int32_t LAST_THEME = 45;
  static constexpr int32_t THEME_COUNT = 5;
  static constexpr int32_t FIRST_STAGE_ID = 4101;
  static constexpr int32_t CLEAR_REWARD_INDEX = 9;
  static constexpr int32_t REWARD_SLOT_COUNT = 10;
  static constexpr int32_t CLEARED_LEVEL = 20;
  static constexpr int32_t MAX_BATTLE_LEVEL = 19;
  static constexpr int32_t PURCHASE_PRICE_STEP = 50;
  static constexpr int32_t NEVER_LEVEL = 2147483647;
  static constexpr const char* BATTLE_PASS_ID = "HordeBattlePass";
  static constexpr const char* BUFF_TABLE_PATH = "JsonFiles/HordeBuffData";

  static bool IsHordeStage(int32_t stageID) { return stageID >= 4000 && stageID <= 4999; }
  static int32_t GetThemeNumberFromStageID(int32_t stageID) { return stageID / 100; }
  static int32_t GetNextStageID(int32_t currentStageID) { return currentStageID + 1; }
  // The theme playable on the UTC date of `now` (2025-09-22 is 41, the next day 42, ...).
  static int32_t ThemeOfDate(const engine::DateTime& now);
  static int32_t GetRequiredLevelForReward(int32_t rewardIndex);
  // The (currency, amount) pair of a reward index of a row (index 9 the clear reward).
  static std::pair<ECurrencyType, int32_t> RewardOfIndex(const HordeRewardData& row, int32_t rewardIndex);
  static engine::DateTime GetNextFridayUtc(const engine::DateTime& utcNow);

  HordeDungeonManager();
  ~HordeDungeonManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The server clock (UTC, unscaled); none without ServerTimeManager. Replaceable for tools and tests.
  std::function<std::optional<engine::DateTime>()> ServerClock;
  // Whether a stage exists for theme progress; without it the stage manager, else the reward table.
  std::function<bool(int32_t)> StageExists;

  // ---- the current run ----
  int32_t CurrentStageID() const { return _currentStageID; }
  int32_t CurrentReachedLevel() const { return _currentReachedLevel; }
  bool IsCurrentStageCompleted() const { return _isCurrentStageCompleted; }
  int32_t GetCurrentThemeNumber() const { return _currentStageID / 100; }
  int32_t CurrentThemeNumber() const { return GetCurrentThemeNumber(); }
  int32_t GetTodaysThemeNumber() const;
  int32_t TodaysThemeNumber() const { return GetTodaysThemeNumber(); }

  // ---- themes and stages ----
  bool IsThemePlayableToday(int32_t themeNumber) const { return themeNumber == GetTodaysThemeNumber(); }
  bool IsStagePlayableToday(int32_t stageID) const { return IsThemePlayableToday(stageID / 100); }
  engine::TimeSpan GetTimeUntilThemeAvailable(int32_t themeNumber) const;
  // The theme's highest unlocked stage; moves the theme on (and saves) once its clear reward was claimed.
  int32_t GetThemeHighestStage(int32_t themeNumber);
  int32_t GetTodaysHighestStage() { return GetThemeHighestStage(GetTodaysThemeNumber()); }
  std::vector<HordeThemeInfo> GetAllThemeInfos();
  bool TryGetPendingStageDowngrade(int32_t themeNumber, int32_t& fromStage, int32_t& toStage);
  bool HasStageData(int32_t stageID) const { return _hordeRewardDataMap.count(stageID) > 0; }
  std::shared_ptr<const HordeRewardDataSO> GetRewardData(int32_t stageID) const;
  // Puts rows in place of the stage reward table (tools, tests).
  void SetRewardRows(const std::vector<HordeRewardData>& rows);

  // ---- stage progress and rewards ----
  int32_t GetStageMaxReachedLevel(int32_t stageID) const;
  HordeDungeonProgress GetDungeonProgress(int32_t stageID);
  bool IsRewardClaimed(int32_t stageID, int32_t rewardIndex) const;
  bool CanClaimReward(int32_t stageID, int32_t rewardIndex);
  std::vector<int32_t> GetClaimableRewardIndices(int32_t stageID);
  RewardMap ClaimRewards(int32_t stageID);
  int32_t GetLowestUnclaimedClearedStageID(int32_t themeNumber);

  // ---- runs of the day ----
  int32_t CurrentChallenges() const { return _dailyChallenges.currentChallenges; }
  int32_t MaxChallenges() const { return _dailyChallenges.maxChallenges; }
  int32_t UsedChallenges() const { return _dailyChallenges.usedChallenges; }
  bool ConsumeChallenge();
  int32_t GetPurchasePrice() const { return PURCHASE_PRICE_STEP + PURCHASE_PRICE_STEP * _dailyChallenges.purchasedChallenges; }
  bool CanPurchaseAdditionalChallenge(int32_t& requiredGemAmount) const;
  bool CanPurchaseAdditionalChallenge() const {
    int32_t price = 0;
    return CanPurchaseAdditionalChallenge(price);
  }
  bool PurchaseAdditionalChallenge();
  bool IsLobbyVisitedToday() const;
  bool TryMarkLobbyVisitedToday();

  // ---- scores ----
  bool UpdateStageScore(int32_t stageID, int32_t score);
  int32_t GetStageHighScore(int32_t stageID) const;
  int32_t GetThemeBestScore(int32_t themeNumber) const;
  bool CheckIfNewScoreRecord(int32_t stageID, int32_t currentScore) const;

  // ---- week, tier and entry ----
  int32_t GetSecondsUntilNextFriday() const;
  bool HasPlayedThisWeek() const { return _weeklyStatus.hasPlayedThisWeek; }
  void MarkPlayedThisWeek();
  ETierType HighestAchievedTier() const { return _highestAchievedTier; }
  // Raises the highest tier (None is ignored; an equal or lower tier changes nothing) and saves.
  engine::Task<> UpdateHighestAchievedTierAsync(ETierType tier);
  HordeRankingService& RankingService() { return *_rankingService; }
  const HordeRankingService& RankingService() const { return *_rankingService; }
  std::shared_ptr<const HordeRankRewardData> GetRankRewardData(int32_t rank) const {
    return _rankingService->GetRankRewardData(rank);
  }
  HordeRankingService::RewardMap GetRankRewards(int32_t rank) const { return _rankingService->GetRankRewards(rank); }
  std::shared_ptr<const HordeTierRewardData> GetRankRewardData(ETierType tier, int32_t grade) const {
    return _rankingService->GetRankRewardData(tier, grade);
  }
  HordeRankingService::RewardMap GetRankRewards(ETierType tier, int32_t grade) const { return _rankingService->GetRankRewards(tier, grade); }
  int32_t GetRewardIconId(ETierType tier) const { return _rankingService->GetRewardIconId(tier); }
  int32_t GetMinClearPoint(ETierType tier, int32_t grade) const { return _rankingService->GetMinClearPoint(tier, grade); }
  // "/infinityRanking/enter" behind the loading popup: the lobby with the reply, the notice on
  // 6000 (maintenance) and 6001 (tally), the toast "maintenance_message" on any other failure.
  engine::Task<> TryEnterHordeLobbyAsync();

  // ---- the record ----
  std::shared_ptr<HordeDungeonSaveDataType> GetSaveData() const;
  // Applies a record as a load does (tools, tests).
  void ApplySaveData(const HordeDungeonSaveDataType& record);
  void SaveDungeonProgress();
  engine::Task<> ProcessDailyChallengeResetAsync();
  engine::Task<> ProcessWeeklyRewardResetAsync();

  // ---- battle hooks ----
  void OnStageStarted(const StageStartedMessage& message);
  void OnLevelUp(const LevelUpEventData& data);
  void OnStageCompleted(const StageCompletedMessage& message);
  void OnGameOver(const GameOverEventData& data);
  void OnBaseDamaged(const BaseDamageEventData& data);

  // ================================================================ buffs
  // The live list of active buffs (0 to 3, in id order); none before the buff system is set up.
  std::shared_ptr<std::vector<HordeDailyBuff>> CurrentDailyBuffs;
  // The random source of the personal draw (the engine's shared one unless set).
  engine::Random* BuffRandom = nullptr;

  bool IsBuffSystemInitialized() const override { return _isBuffSystemInitialized; }
  // Reads the buff table and builds the day's list (part of the initialisation).
  void InitializeBuffSystem();
  // Puts rows in place of the buff table and rebuilds the list (tools, tests).
  void SetBuffRows(const std::vector<HordeBuffData>& rows);
  std::map<int32_t, HordeBuffData> GetAllBuffData() const;
  const HordeDailyBuff* GetActiveBuffByEffectType(HordeBuffEffectType effectType) const;
  bool IsBuffActive(HordeBuffEffectType effectType) const { return GetActiveBuffByEffectType(effectType) != nullptr; }
  bool IsBuffActive(int32_t buffId) const override;
  bool IsBuffEffectActive(int32_t effectType) const override {
    return IsBuffActive(static_cast<HordeBuffEffectType>(effectType));
  }
  int32_t GetBuffValueByEffectType(HordeBuffEffectType effectType) const;
  int32_t GetBuffValueByEffectType(int32_t effectType) const override {
    return GetBuffValueByEffectType(static_cast<HordeBuffEffectType>(effectType));
  }
  bool IsHordeDungeonContext() const;

  void UpdateDailyBuffsFromServer(const std::optional<std::vector<int32_t>>& dailyBuffIds);
  engine::Task<> RefreshDailyBuffsOnDateChangeAsync();
  bool CanRefreshPersonalBuffs() const;
  bool RefreshPersonalBuffs();
  // One weighted draw among the rows with a value at exactly that level (0: none left).
  int32_t SelectRandomBuffByLevel(HordeBuffLevel level, const std::vector<int32_t>& excluded);
  // The three personal ids, drawn at levels 1, 2 and 3, none twice (an empty draw is 0).
  std::vector<int32_t> GeneratePersonalBuffs();
  bool CanShowBuffPopupToday() const;
  void MarkBuffPopupShownToday();
  bool ShouldShowBuffPopupForCurrentStage() const;
  const HordeDailyBuffSaveData& DailyBuffSaveData() const { return _dailyBuffSaveData; }

  // Run counters and the battle's queries.
  void OnUnitAttack(EUnitType unitType) override;
  int32_t GetAttackCountDamageBonus(EUnitType unitType) const;
  void OnEnemyKilled();
  int32_t GetKillCountDamageBonus() const;
  int32_t GetLevelUpDamageBonus() const;
  bool IsHealthMaintainBuffActivated() const;
  int32_t GetHealthMaintainDamageBonus() const;
  void OnCriticalHit(EUnitType unitType) override;
  int32_t GetCriticalHitDamageBonus(EUnitType unitType) const;
  int32_t ConsumeCriticalHitStacks(EUnitType unitType);
  int32_t GetUnitPromotionCount(EUnitType unitType) const;
  int32_t GetPromotionCooldownReduction(EUnitType unitType) const;
  std::vector<EUnitType> GetOverlappingRaceUnits() const;
  bool IsUnitInOverlappingRace(EUnitType unitType) const;
  bool IsUnitInMiddleSlots(EUnitType unitType) const;
  // In a horde run, whether a unit of that type stands in a hero slot.
  bool IsUnitDeployed(EUnitType unitType) const;
  std::vector<EUnitType> GetMiddleSlotUnits() const;
  std::vector<EUnitType> GetNonOverlappingRaceUnits() const;
  void ApplyNonOverlapTypeCooldownBuff();
  int32_t GetOtherUnitsCardSelectionTotal(EUnitType excludeUnitType) const;
  // The cooldown speed factor 1 / (1 - x / 100) of a reduction of x percent, x capped at 99;
  // 1 below 1.
  static float CooldownFactorOf(int32_t reductionPercent);
  void ResetAttackCounts();
  void ResetKillCounts();
  void ResetLevelUpCounts();
  void ResetHealthMaintainTracking();
  void ResetCriticalHitStacks();

 private:
  std::optional<engine::DateTime> ServerNow() const;
  bool StageExistsForProgress(int32_t stageID) const;
  void LoadRewardTable();
  void LoadThemeProgress(const std::vector<HordeThemeProgressSaveData>& rows);
  void CompleteThemeProgress();
  void UpdateThemeProgress(int32_t stageID);
  HordeRewardStatusSaveData* FindClaimEntry(int32_t stageID);
  const HordeRewardStatusSaveData* FindClaimEntry(int32_t stageID) const;
  void MigrateOldRewardData(const HordeDungeonSaveDataType& record);
  engine::Task<> LoadDungeonProgressAsync();
  engine::Task<> SaveDungeonProgressAsync();
  void Subscribe();
  void Unsubscribe();
  void ReleaseHeroService();
  void OnDailyReset(const DailyResetMessage& message);
  void OnWeeklyReset(const WeeklyResetMessage& message);
  void OnUnitSpawnedForCooldownBuff(const UnitEventData& data);
  void ResetBattleCounters();
  void OnLevelUpForBuffs(int32_t newLevel);
  void UpdateCurrentDailyBuffsList();
  bool ArePersonalBuffsValidToday() const;

  std::map<int32_t, std::shared_ptr<const HordeRewardDataSO>> _hordeRewardDataMap;
  int32_t _currentStageID = FIRST_STAGE_ID;
  int32_t _currentReachedLevel = 0;
  bool _isCurrentStageCompleted = false;
  std::map<int32_t, int32_t> _themeProgressMap;
  HordeDailyChallengesSaveData _dailyChallenges;
  HordeWeeklyStatusSaveData _weeklyStatus;
  std::vector<HordeRewardStatusSaveData> _rewardStatusList;
  engine::DateTime _themeRotationBaseDate;
  std::map<int32_t, int32_t> _stageHighScores;
  std::map<int32_t, int32_t> _stageMaxReachedLevels;
  std::map<int32_t, std::pair<int32_t, int32_t>> _pendingStageDowngrades;

  std::map<int32_t, std::shared_ptr<const HordeBuffData>> _buffDataMap;
  HordeDailyBuffSaveData _dailyBuffSaveData;
  bool _isBuffSystemInitialized = false;
  engine::DateTime _lastBuffPopupShowDate;

  std::unique_ptr<HordeRankingService> _rankingService;
  ETierType _highestAchievedTier = ETierType::None;

  std::map<EUnitType, int32_t> _unitAttackCounts;
  std::map<EUnitType, int32_t> _unitAttackBonusStacks;
  int32_t _totalKillCount = 0;
  int32_t _killCountBonusStacks = 0;
  int32_t _totalLevelUpCount = 0;
  int32_t _levelUpBonusStacks = 0;
  bool _healthMaintainConditionMet = true;
  bool _healthMaintainBuffActivated = false;
  int32_t _criticalHitStacks = 0;
  std::map<EUnitType, int32_t> _unitCriticalStacks;
  bool _subscribed = false;
};

}  // namespace game
