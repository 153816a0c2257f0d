#pragma once
// The numbers of one battle (a gameplay service): level reached, waves completed, kills by kind,
// the Vordan's health and whether it stayed untouched, currencies gained and the damage of every
// hero type and minion; the battle clock with its minute announcements, the horde dungeon score
// and the result record the result screen shows. It learns everything from broker messages and
// from the damage code's calls, and never changes the battle.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/hud/GameResultData.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/meta/currency/ECurrencyType.h"
#include "engine/object/Ref.h"

namespace pellum {
class ITickService;
}

namespace game {

struct LevelUpEventData;
struct BaseEventData;
struct BaseDamageEventData;
struct BaseHealEventData;
struct CurrencyChangedEventData;
struct WaveDataData;
class PunchKingDungeonManager;

// The damage numbers a hero type or a minion gathers in the battle.
struct DamageStats {
  float TotalDamage = 0.0f;
  float DamagePerSecond = 0.0f;
  int32_t AttackCount = 0;
  float SpawnTime = 0.0f;

  // Only the first call counts.
  void SetSpawnTime(float time);
  void AddDamage(float damage);
  bool HasSpawned() const { return _hasSpawned; }

 protected:
  // Damage over the time since the spawn (at least 0.1 s); 0 when never spawned.
  void CalculateDPSSinceSpawn(float gameTime);

 private:
  bool _hasSpawned = false;
};

// Damage of one hero type in the battle.
struct UnitDamageStats : DamageStats {
  explicit UnitDamageStats(EUnitType unitType) : UnitType(unitType) {}
  EUnitType UnitType;
  // The Vordan and the Marine stand from the start: their damage over the whole battle time.
  void CalculateDPS(float gameTime);
};

// Damage of one minion (equipped or rented) in the battle.
struct MinionDamageStats : DamageStats {
  explicit MinionDamageStats(int32_t minionId) : MinionId(minionId) {}
  int32_t MinionId;
  void CalculateDPS(float gameTime) { CalculateDPSSinceSpawn(gameTime); }
};

class GameStatisticsManager : public BaseService {
 public:
  static constexpr int32_t RentalStatKeyOffset = 1000000;
  static constexpr float FullHealthTolerance = 0.01f;
  static constexpr int32_t SURVIVE_CHECK_INTERVAL = 60;
  static constexpr int32_t HORDE_DIFFICULTY_WEIGHT = 100000;
  static constexpr int32_t HORDE_LEVEL_WEIGHT = 500;
  static constexpr int32_t HORDE_BOSS_WEIGHT = 50;
  static constexpr int32_t HORDE_ELITE_WEIGHT = 10;
  static constexpr int32_t HORDE_MAX_LEVEL = 20;
  static constexpr int32_t HORDE_MAX_BOSSES = 1;
  static constexpr int32_t HORDE_MAX_ELITES = 2;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  void ResetStatistics();
  // One frame of `deltaTime` seconds (the tick service's update).
  void Tick(float deltaTime);

  int32_t CurrentStageID() const { return _currentStageID; }
  int32_t CurrentLevel() const { return _currentLevel; }
  int32_t CompletedWaves() const { return _completedWaves; }
  int32_t TotalWaves() const { return _totalWaves; }
  int32_t EnemiesKilled() const { return _enemiesKilled; }
  int32_t ElitesKilled() const { return _elitesKilled; }
  int32_t BossesKilled() const { return _bossesKilled; }
  bool IsPerfectClear() const { return _isPerfectClear; }
  bool IsGameActive() const { return _isGameActive; }
  float BaseHealthPercentage() const;
  float GetGameElapsedTime() const { return _gameElapsedTime; }
  std::map<ECurrencyType, int32_t> AcquiredItems() const { return _acquiredItems; }
  std::map<EUnitType, std::shared_ptr<UnitDamageStats>> UnitDamageStatsMap() const { return _unitDamageStats; }
  std::map<int32_t, std::shared_ptr<MinionDamageStats>> MinionDamageStatsMap() const { return _minionDamageStats; }
  std::map<int32_t, std::shared_ptr<MinionDamageStats>> RentalMinionDamageStatsMap() const {
    return _rentalMinionDamageStats;
  }

  void RecordUnitDamage(EUnitType unitType, float damage);
  // A key of RentalStatKeyOffset or more is a rented minion's (its id + the offset).
  void RecordMinionDamage(int32_t key, float damage);
  void RegisterMinionSpawn(int32_t key);
  void UpdateBaseHealthState(float currentHealth, float maxHealth);
  // In the punch-king mode with a known dungeon manager: its enrage check (the boss enrages once
  // 60 s have passed since the dungeon's start). Each battle frame runs it; callers may ask sooner.
  void CheckPunchKingEnrageCondition();

  GameResultData CreateGameResultData(bool cleared);
  GameRewardData CreateRewardData() const;
  int32_t CalculateHordeDungeonScore() const;
  // The horde score's ceiling (0: none yet; the score is then only kept from going negative).
  int32_t HordeMaxScore() const { return _cachedHordeMaxScore; }
  // The ceiling of a horde stage (4000-4999): every normal enemy its waves send, the stage's
  // difficulty and the best level, boss and elite counts the mode allows. Started by the stage
  // start without awaiting; a result for a stage that is no longer the current one is dropped.
  engine::Task<> PrecomputeHordeMaxScoreAsync(std::shared_ptr<StageDataSO> stageData);
  static bool IsHordeDungeon(int32_t stageID) { return stageID >= 4000 && stageID <= 4999; }
  static bool IsLuckyDungeon(int32_t stageID) { return stageID >= 5001 && stageID <= 5999; }
  bool HasNoUnitsForClear() const;

  // The message handlers (public so the broker and tests reach them alike).
  void OnStageStarted(const StageStartedMessage& message);
  void OnWaveCompleted(const WaveCompletedMessage& message);
  void OnStageCompleted(const StageCompletedMessage& message);
  void OnEnemyDied(const EnemyDiedMessage& message);
  void OnLevelUp(const LevelUpEventData& message);
  void OnBaseCreated(const BaseEventData& message);
  void OnBaseDamaged(const BaseDamageEventData& message);
  void OnBaseHealed(const BaseHealEventData& message);
  void OnGameOver(const GameOverEventData& message);
  void OnCurrencyChanged(const CurrencyChangedEventData& message);
  void OnUnitSpawned(const UnitEventData& message);

 protected:
  // The dying enemy's kind and whether it grants experience (from its battle object); nothing when
  // the message names no enemy.
  virtual std::optional<std::pair<EEnemyType, bool>> KillKindOf(const EnemyDiedMessage& message);
  // The created Vordan's current and maximum health, read from its controller; nothing when the
  // message names no controller.
  virtual std::optional<std::pair<float, float>> ReadBaseHealth(const BaseEventData& message);
  // The heroes standing in the slots (the unit spawner's) and the equipped minions' ids (the
  // minion manager's); empty without those managers.
  virtual std::vector<EUnitType> StandingHeroTypes() const;
  virtual std::vector<int32_t> EquippedMinionIds() const;
  // The stage manager and the resource manager the horde ceiling reads from are there.
  virtual bool HasHordeCeilingSources() const;
  // One wave of the stage table; none when it is missing or its load fails.
  virtual engine::Task<std::shared_ptr<WaveDataData>> FetchWaveDataSafeAsync(int32_t waveID);
  // An enemy's kind from its record "ScriptableObjects/EnemyData/{id}"; Normal when it does not load.
  virtual engine::Task<EEnemyType> LoadEnemyTypeAsync(int32_t enemyID);

 private:
  std::shared_ptr<MinionDamageStats>& MinionEntry(int32_t key);
  void AnnounceSurvivedMinutes();
  // At the stage start: the heroes already standing and the equipped minions count as spawned at 0.
  void InitializeExistingUnitStats();
  // At game over: the longest survival of a stage that was never cleared goes into the player's
  // play-time records, which are then saved.
  void SaveStageTimeRecord();
  void ApplyTolerance() {
    _isPerfectClear = _baseMaxHealth <= 0.0f || _baseCurrentHealth >= _baseMaxHealth - FullHealthTolerance;
  }

  int32_t _currentLevel = 1;
  int32_t _completedWaves = 0;
  int32_t _totalWaves = 0;
  int32_t _enemiesKilled = 0;
  int32_t _elitesKilled = 0;
  int32_t _bossesKilled = 0;
  int32_t _currentStageID = 1;
  std::string _currentStageName;
  int32_t _totalGoldEarned = 0;
  int32_t _totalExpEarned = 0;
  int32_t _totalGemEarned = 0;
  float _baseMaxHealth = 0.0f;
  float _baseCurrentHealth = 0.0f;
  std::map<ECurrencyType, int32_t> _acquiredItems;
  std::map<EUnitType, std::shared_ptr<UnitDamageStats>> _unitDamageStats;
  std::map<int32_t, std::shared_ptr<MinionDamageStats>> _minionDamageStats;
  std::map<int32_t, std::shared_ptr<MinionDamageStats>> _rentalMinionDamageStats;
  float _elapsedTime = 0.0f;
  float _gameStartTime = 0.0f;
  float _gameElapsedTime = 0.0f;
  bool _isGameTimeActive = false;
  bool _isGameActive = false;
  bool _isPerfectClear = true;
  int32_t _lastSurviveCheckIndex = 0;
  SurviveMinutesEventData _surviveEventData;
  int32_t _cachedHordeMaxScore = 0;
  engine::Ref<PunchKingDungeonManager> _cachedPunchKingManager;
  bool _isPunchKingMode = false;
  bool _subscribed = false;
  pellum::ITickService* _tickService = nullptr;
};

}  // namespace game
