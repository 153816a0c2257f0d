#pragma once
// The punch-king dungeon: a timed damage run against the boss of the day. The manager owns the
// "punchking" record (save type 46): today's challenges (1 free, up to 2 more bought for 100 gems
// each), the best damage of the day and of the Friday-to-Friday week (UTC, server clock), the shop
// counters and the lobby visit. The daily reset runs at start and on every DailyResetMessage; the
// weekly reset runs at start, on WeeklyResetMessage and on every daily reset too, so a running game
// crossing Friday 00:00 UTC starts the new week at once.
//
// Today's stage and boss come from the server date alone (a subtractive generator seeded with the
// date's ticks), so every device plays the same boss on a given day. A run: StartGame, AddDamage
// for each rise of the boss's damage (one reused PunchKingDamageEventData), CheckEnrageCondition
// every statistics tick (enrage once per run after the enrage time of scaled game time), then
// EndGameAsync once: bests, save, the clear sent to the server, damage-band rewards, the result.
//
// The two reward tables ("JsonFiles/PunchKingRewardData", "JsonFiles/PunchKingRankingData") are
// read once at initialisation (PunchKingDungeonManagerRewards.cpp). Main thread only; every wait
// resumes on the main loop.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/battle/hud/GameResultData.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

struct DailyResetMessage;
struct WeeklyResetMessage;

class PunchKingDungeonManager : public BaseManager {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t BALANCE_ID_CARD_SELECTION_COUNT = 9;
  static constexpr int32_t BALANCE_ID_TIME_LIMIT = 11;
  static constexpr int32_t BALANCE_ID_LEVELUP_CARD_MAX_COUNT = 13;
  static constexpr int32_t DEFAULT_CARD_SELECTION_COUNT = 5;
  static constexpr int32_t DEFAULT_TIME_LIMIT_SECONDS = 360;
  static constexpr int32_t DEFAULT_LEVELUP_CARD_MAX_COUNT = 3;
  static constexpr int32_t MAX_PURCHASE_CHALLENGES_PER_DAY = 2;
  static constexpr int32_t CHALLENGE_PURCHASE_COST = 100;
  static constexpr float DEFAULT_ENRAGE_TIME_SECONDS = 60.0f;
  static constexpr const char* JSON_PATH_REWARD = PunchKingTableFiles::REWARD_PATH;
  static constexpr const char* JSON_PATH_RANKING = PunchKingTableFiles::RANKING_PATH;
  static constexpr int32_t STAGE_IDS[] = {7001, 7002, 7003, 7004, 7005};
  static constexpr int32_t BOSS_IDS[] = {11401, 12401, 13401, 14401, 15401};

  static bool IsPunchKingStage(int32_t stageID) {
    for (int32_t id : STAGE_IDS)
      if (id == stageID) return true;
    return false;
  }

  PunchKingDungeonManager();
  ~PunchKingDungeonManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The server clock (UTC, unscaled); none without ServerTimeManager. Replaceable for tools and tests.
  std::function<std::optional<engine::DateTime>()> ServerClock;

  // ---- the record ----
  int32_t CurrentChallenges() const { return _saveData ? _saveData->currentChallenges : 0; }
  int32_t PurchasedChallenges() const { return _saveData ? _saveData->purchasedChallenges : 0; }
  bool CanPurchaseChallenge() const {
    return !_saveData || _saveData->purchasedChallenges < MAX_PURCHASE_CHALLENGES_PER_DAY;
  }
  int32_t ChallengePurchaseCost() const { return CHALLENGE_PURCHASE_COST; }
  int64_t TodayBestDamage() const { return _saveData ? _saveData->todayBestDamage : 0; }
  int64_t WeeklyBestDamage() const { return _saveData ? _saveData->weeklyBestDamage : 0; }
  bool WeeklyRankRewardClaimed() const { return _saveData && _saveData->weeklyRankRewardClaimed; }
  const std::shared_ptr<PunchKingSaveDataType>& GetSaveData() const { return _saveData; }
  // Puts a record in place of the current one (tools, tests); none empties it.
  void SetSaveData(std::shared_ptr<PunchKingSaveDataType> record) { _saveData = std::move(record); }

  // ---- balance ----
  virtual int32_t CardSelectionCount() const;
  virtual int32_t TimeLimitSeconds() const;
  int32_t LevelUpCardMaxCount() const;

  // ---- today ----
  virtual int32_t GetTodayStageID() const;
  virtual int32_t GetTodayBossID() const;
  // The boss index (0 to 4) of a UTC date: the same on every device and every call.
  static int32_t BossIndexOfDate(const engine::DateTime& date);
  // 00:00 of the most recent Friday on or before the date of `time`.
  static engine::DateTime GetLastFridayUtc(const engine::DateTime& time);
  bool IsLobbyVisitedToday() const;
  bool TryMarkLobbyVisitedToday();

  // ---- challenges ----
  // Spends one challenge and saves in the background; false when none is left.
  bool TryUseChallenge();
  // Spends one challenge and sends the record at once; false when none is left.
  engine::Task<bool> TryUseChallengeAsync();
  // Gives back a challenge spent for a run that never started (and saves at once).
  engine::Task<> RefundChallengeAsync();
  engine::Task<bool> TryPurchaseChallengeAsync();

  // ---- a run ----
  int64_t CurrentSessionDamage() const { return _currentSessionDamage; }
  bool IsInGame() const { return _isInGame; }
  bool IsBossEnraged() const { return _isBossEnraged; }
  int32_t CurrentStageID() const { return _currentStageID; }
  int32_t CurrentBossID() const { return _currentBossID; }
  float EnrageTimeSeconds() const { return _enrageTimeSeconds; }
  bool CanSelectLevelUpCard() const { return _isInGame && _levelUpCardSelectionCount < LevelUpCardMaxCount(); }

  // Begins a run on today's stage (the argument is not used).
  virtual void StartGame(int32_t stageID);
  virtual void AddDamage(int64_t damage);
  virtual void SetEnrageTime(float seconds);
  void CheckEnrageCondition();
  void SetBossEnraged();
  void UseLevelUpCardSelection();
  // Ends the run once: none when no run is in progress.
  virtual engine::Task<std::optional<PunchKingGameResult>> EndGameAsync(bool isTimeOut, bool isVordanDestroyed);

  // ---- sweep and shop counters ----
  RewardMap CalculateSweepReward() const;
  // Spends a challenge and pays the week's best; none (and the challenge kept) when it pays nothing.
  engine::Task<std::optional<RewardMap>> ExecuteSweepAsync();
  int32_t GetShopPurchaseCount(int32_t itemId) const;
  void IncrementShopPurchaseCount(int32_t itemId);
  int32_t GetSeasonShopPurchaseCount(int32_t itemId) const;
  void IncrementSeasonShopPurchaseCount(int32_t itemId);
  void MarkWeeklyRankRewardClaimed();

  // ---- the reward tables ----
  void LoadRewardData();
  void LoadRankingData();
  const std::vector<PunchKingRewardData>& RewardDataList() const { return _rewardDataList; }
  // Puts rows in place of the tables, sorted as a load sorts them (tools, tests).
  void SetRewardRows(std::vector<PunchKingRewardData> rows);
  void SetRankingRows(std::vector<PunchKingRankingData> rows);
  // The first band holding the damage; none below every band.
  std::optional<PunchKingRewardData> GetRewardForDamage(int64_t damage) const;
  RewardMap GetRewardsForDamageAsDictionary(int64_t damage) const;
  // The band of a rank (1 and up); none for 0 or below (no rank) or without the table.
  std::optional<PunchKingRankingData> GetRankingReward(int32_t rank) const;
  RewardMap GetRankingRewardAsDictionary(int32_t rank) const;


  engine::Task<> ProcessDailyResetAsync();
  engine::Task<> ProcessWeeklyResetAsync();

 protected:
  // The engine's scaled game clock (tests step it through the manual clock).
  virtual float GameTime() const;

 private:
  std::optional<engine::DateTime> ServerNow() const;
  int32_t GetTodayBossIndex() const;
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void OnDailyReset(const DailyResetMessage& message);
  void OnWeeklyReset(const WeeklyResetMessage& message);
  engine::Task<> LoadSaveDataAsync();
  engine::Task<> SaveDataAsync();
  engine::Task<> SaveDataImmediateAsync();
  engine::Task<> SubmitClearResultToServerAsync(int64_t damage);
  void NotifyChallengeUsedForDailyQuest();
  void PayRewards(const RewardMap& rewards, const char* caller);
  int32_t BalanceWhole(int32_t id, int32_t fallback, bool positiveOnly) const;
  static void SafeForget(engine::Task<> task);

  std::shared_ptr<PunchKingSaveDataType> _saveData;
  std::vector<PunchKingRewardData> _rewardDataList;
  std::optional<std::vector<PunchKingRankingData>> _rankingDataList;
  int64_t _currentSessionDamage = 0;
  PunchKingDamageEventData _cachedDamageEvent;
  bool _isInGame = false;
  int32_t _currentStageID = 0;
  int32_t _currentBossID = 0;
  float _gameStartTime = 0.0f;
  bool _isBossEnraged = false;
  int32_t _levelUpCardSelectionCount = 0;
  float _enrageTimeSeconds = DEFAULT_ENRAGE_TIME_SECONDS;
  bool _subscribed = false;
};

}  // namespace game
