/*
 * Gathers the running totals of one battle and turns them into a result, a horde score and a stage
 * time record. Broker messages and the Record and Register calls feed the totals, while Tick
 * advances the clocks. OnStageStarted clears the previous battle and opens the two gates:
 * _isGameActive for most counting and _isGameTimeActive for the battle clock. The end of a stage
 * closes both gates but keeps the totals, so results must be read before the next stage start or
 * Cleanup resets them.
 */
#include "game/battle/stage/GameStatisticsManager.h"
#include "engine/util/Saturate.h"
#include "game/battle/stage/TreasureBoxManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/time/Clock.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/stage/WaveDataData.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/scenes/SceneManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/save/PlayerDataManager.h"
#include "pellum/services/ITickService.h"

namespace game {

// The first call wins. A hero entered at 0 when the stage starts keeps 0 even if a spawn message
// arrives at second 40.
void DamageStats::SetSpawnTime(float time) {
  if (_hasSpawned) return;
  SpawnTime = time;
  _hasSpawned = true;
}

void DamageStats::AddDamage(float damage) {
  ++AttackCount;
  TotalDamage += damage;
}

// Averages damage over the time since spawning: 600 damage, spawned at 20 and read at 80, gives 10
// per second. The 0.1 second floor prevents division by zero or a negative span for something that
// has just appeared. An entry without a spawn time reports 0.
void DamageStats::CalculateDPSSinceSpawn(float gameTime) {
  DamagePerSecond = _hasSpawned ? TotalDamage / std::max(gameTime - SpawnTime, 0.1f) : 0.0f;
}

void UnitDamageStats::CalculateDPS(float gameTime) {
  // These two types are averaged over the whole battle and need no spawn time; the others count
  // from their own spawn.
  if (UnitType == EUnitType::Vordan || UnitType == EUnitType::Marine) {
    DamagePerSecond = gameTime > 0.0f ? TotalDamage / gameTime : 0.0f;
  } else {
    CalculateDPSSinceSpawn(gameTime);
  }
}

REGISTER_MANAGER(GameStatisticsManager);

engine::Task<> GameStatisticsManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  auto& broker = MessageBroker();
  broker.Subscribe<StageStartedMessage>(this, &GameStatisticsManager::OnStageStarted);
  broker.Subscribe<WaveCompletedMessage>(this, &GameStatisticsManager::OnWaveCompleted);
  broker.Subscribe<StageCompletedMessage>(this, &GameStatisticsManager::OnStageCompleted);
  broker.Subscribe<EnemyDiedMessage>(this, &GameStatisticsManager::OnEnemyDied);
  broker.Subscribe<LevelUpEventData>(this, &GameStatisticsManager::OnLevelUp);
  broker.Subscribe<BaseEventData>(this, &GameStatisticsManager::OnBaseCreated);
  broker.Subscribe<BaseDamageEventData>(this, &GameStatisticsManager::OnBaseDamaged);
  broker.Subscribe<BaseHealEventData>(this, &GameStatisticsManager::OnBaseHealed);
  broker.Subscribe<GameOverEventData>(this, &GameStatisticsManager::OnGameOver);
  broker.Subscribe<CurrencyChangedEventData>(this, &GameStatisticsManager::OnCurrencyChanged);
  broker.Subscribe<UnitEventData>(this, &GameStatisticsManager::OnUnitSpawned);
  _subscribed = true;
  ResetStatistics();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Without a tick service both clocks stand still, and neither the survival messages nor the
  // enrage check run.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &GameStatisticsManager::Tick);
}

void GameStatisticsManager::Cleanup() {
  if (_tickService != nullptr) {
    // The stored pointer is only compared here, not followed, until the installer confirms that
    // the same service is still registered.
    if (pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService) {
      _tickService->UnsubscribeOnUpdate(this, &GameStatisticsManager::Tick);
    }
    _tickService = nullptr;
  }
  if (_subscribed) {
    _subscribed = false;
    // The broker may already be gone at teardown, hence the lookup that can return null. The list
    // below has to match the subscriptions made in InitializeAsync, so a message added there needs
    // its line here too.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<StageStartedMessage>(this);
      broker->Unsubscribe<WaveCompletedMessage>(this);
      broker->Unsubscribe<StageCompletedMessage>(this);
      broker->Unsubscribe<EnemyDiedMessage>(this);
      broker->Unsubscribe<LevelUpEventData>(this);
      broker->Unsubscribe<BaseEventData>(this);
      broker->Unsubscribe<BaseDamageEventData>(this);
      broker->Unsubscribe<BaseHealEventData>(this);
      broker->Unsubscribe<GameOverEventData>(this);
      broker->Unsubscribe<CurrencyChangedEventData>(this);
      broker->Unsubscribe<UnitEventData>(this);
    }
  }
  ResetStatistics();
  BaseService::Cleanup();
}

// Leaves the stage id, name, wave total and both clocks alone; OnStageStarted sets those itself. A
// maximum health of 0 stands for "no base known yet", and a horde ceiling of 0 for "no ceiling
// computed".
void GameStatisticsManager::ResetStatistics() {
  _bossesKilled = _completedWaves = _enemiesKilled = _elitesKilled = 0;
  _totalGoldEarned = _totalExpEarned = _totalGemEarned = 0;
  _baseMaxHealth = _baseCurrentHealth = 0.0f;
  _currentLevel = 1;
  _isPerfectClear = true;
  _isGameActive = false;
  _acquiredItems.clear();
  _unitDamageStats.clear();
  _minionDamageStats.clear();
  _rentalMinionDamageStats.clear();
  _cachedPunchKingManager = nullptr;
  _isPunchKingMode = false;
  _lastSurviveCheckIndex = 0;
  _cachedHordeMaxScore = 0;
}

void GameStatisticsManager::Tick(float deltaTime) {
  // This clock runs between stages as well; OnStageStarted stores its value as the battle's start
  // mark. _gameElapsedTime below advances only during a battle.
  _elapsedTime += deltaTime;
  if (!_isGameTimeActive) return;
  _gameElapsedTime += deltaTime;
  AnnounceSurvivedMinutes();
  CheckPunchKingEnrageCondition();
}

void GameStatisticsManager::CheckPunchKingEnrageCondition() {
  if (!_isPunchKingMode) return;
  if (PunchKingDungeonManager* dungeon = _cachedPunchKingManager.Get()) dungeon->CheckEnrageCondition();
}

// One message per crossed minute boundary; a frame over several sends one with the difference.
void GameStatisticsManager::AnnounceSurvivedMinutes() {
  if (!_isGameActive) return;
  const int32_t minutes = static_cast<int32_t>(std::floor(_gameElapsedTime / SURVIVE_CHECK_INTERVAL));
  // The index holds the last boundary announced. Going from index 2 to 5 in one frame sends a
  // single message with MinutesSurvived 3.
  if (minutes <= _lastSurviveCheckIndex) return;
  _surviveEventData.MinutesSurvived = minutes - _lastSurviveCheckIndex;
  _surviveEventData.GameElapsedTime = _gameElapsedTime;
  _surviveEventData.UpdateTimestamp();
  // Moved on before publishing, so whatever the message sets off already finds these minutes
  // counted.
  _lastSurviveCheckIndex = minutes;
  MessageBroker().PublishSafe(_surviveEventData);
}

float GameStatisticsManager::BaseHealthPercentage() const {
  // With no maximum known the base counts as untouched, which also avoids dividing by zero. 350 of
  // 1400 gives 25.
  return _baseMaxHealth > 0.0f ? _baseCurrentHealth / _baseMaxHealth * 100.0f : 100.0f;
}

void GameStatisticsManager::RecordUnitDamage(EUnitType unitType, float damage) {
  if (!_isGameActive) return;
  auto& entry = _unitDamageStats[unitType];
  // Sets no spawn time, unlike RecordMinionDamage; for heroes it comes from
  // InitializeExistingUnitStats or OnUnitSpawned.
  if (!entry) entry = std::make_shared<UnitDamageStats>(unitType);
  entry->AddDamage(damage);
}

// Splits a key into table and id: a key of RentalStatKeyOffset + 7 means rental minion 7, a plain
// 7 means equipped minion 7. The lookup creates an empty slot for a new id, and the caller must
// fill it, because CreateGameResultData follows every pointer in these tables without a null
// check.
std::shared_ptr<MinionDamageStats>& GameStatisticsManager::MinionEntry(int32_t key) {
  const bool rented = key >= RentalStatKeyOffset;
  const int32_t id = rented ? key - RentalStatKeyOffset : key;
  auto& entry = (rented ? _rentalMinionDamageStats : _minionDamageStats)[id];
  return entry;
}

void GameStatisticsManager::RecordMinionDamage(int32_t key, float damage) {
  if (key <= 0 || !_isGameActive) return;
  auto& entry = MinionEntry(key);
  if (!entry) {
    entry = std::make_shared<MinionDamageStats>(key >= RentalStatKeyOffset ? key - RentalStatKeyOffset : key);
    // A minion first seen through its damage is treated as spawning now. A later
    // RegisterMinionSpawn cannot move that time.
    entry->SetSpawnTime(_gameElapsedTime);
  }
  entry->AddDamage(damage);
}

// Does not check _isGameActive, so it also accepts calls outside a battle; entries made before a
// stage starts are dropped by the reset in OnStageStarted.
void GameStatisticsManager::RegisterMinionSpawn(int32_t key) {
  if (key < 1) return;
  auto& entry = MinionEntry(key);
  if (!entry) entry = std::make_shared<MinionDamageStats>(key >= RentalStatKeyOffset ? key - RentalStatKeyOffset : key);
  entry->SetSpawnTime(_gameElapsedTime);
}

void GameStatisticsManager::UpdateBaseHealthState(float currentHealth, float maxHealth) {
  _baseCurrentHealth = currentHealth;
  _baseMaxHealth = maxHealth;
  ApplyTolerance();
}

GameRewardData GameStatisticsManager::CreateRewardData() const {
  return GameRewardData{_totalGoldEarned, _totalExpEarned, _totalGemEarned, _isPerfectClear};
}

GameResultData GameStatisticsManager::CreateGameResultData(bool cleared) {
  // Spawn times are kept on _gameElapsedTime, which also starts from zero at the stage start, so
  // both can be subtracted from each other. _elapsedTime does not stop with the stage, so this
  // span runs up to the moment of the call.
  const float gameTime = _elapsedTime - _gameStartTime;
  for (auto& [type, stats] : _unitDamageStats) stats->CalculateDPS(gameTime);
  for (auto& [id, stats] : _minionDamageStats) stats->CalculateDPS(gameTime);
  for (auto& [id, stats] : _rentalMinionDamageStats) stats->CalculateDPS(gameTime);
  GameResultData result;
  result.StageName = _currentStageName;
  result.IsCleared = cleared;
  result.StageID = _currentStageID;
  result.ReachedLevel = _currentLevel;
  result.CompletedWaves = _completedWaves;
  result.TotalWaves = _totalWaves;
  result.EnemiesKilled = _enemiesKilled;
  result.ElitesKilled = _elitesKilled;
  result.BossesKilled = _bossesKilled;
  result.BaseHealthPercentage = BaseHealthPercentage();
  result.AcquiredItems = RewardMap(_acquiredItems);
  // The copied tables share their entries with this object. A later reset empties only the tables
  // here and the result keeps its entries, but damage recorded before that reset still shows in
  // it.
  result.UnitStats = _unitDamageStats;
  result.MinionStats = _minionDamageStats;
  result.RentalMinionStats = _rentalMinionDamageStats;
  // A lost battle leaves the rewards at their default.
  if (cleared) result.Rewards = CreateRewardData();
  return result;
}

int32_t GameStatisticsManager::CalculateHordeDungeonScore() const {
  if (!IsHordeDungeon(_currentStageID)) return 0;
  // The last two digits of the stage id are the difficulty: an id ending in 07 gives 7.
  const int64_t difficulty = _currentStageID % 100;
  // _enemiesKilled includes elites and bosses, so they are taken out here to avoid scoring them
  // twice. 120 kills with 10 elites and 2 bosses leave 108 normal kills at one point each.
  const int64_t normalKills = std::max(0, _enemiesKilled - _elitesKilled - _bossesKilled);
  int64_t score = difficulty * HORDE_DIFFICULTY_WEIGHT + int64_t{_currentLevel} * HORDE_LEVEL_WEIGHT +
                  int64_t{_bossesKilled} * HORDE_BOSS_WEIGHT + int64_t{_elitesKilled} * HORDE_ELITE_WEIGHT + normalKills;
  // The ceiling is computed in the background. Until it arrives it is 0 and the score goes
  // uncapped.
  if (_cachedHordeMaxScore >= 1) score = std::min<int64_t>(score, _cachedHordeMaxScore);
  return static_cast<int32_t>(std::max<int64_t>(score, 0));
}

// True for an empty table too. A hero that stood on the field without dealing damage does not
// count as a unit, and minion damage is not considered.
bool GameStatisticsManager::HasNoUnitsForClear() const {
  return std::none_of(_unitDamageStats.begin(), _unitDamageStats.end(),
                      [](const auto& entry) { return entry.second && entry.second->TotalDamage > 0.0f; });
}

// --- handlers ---

void GameStatisticsManager::OnStageStarted(const StageStartedMessage& message) {
  if (!message.StageData) return;
  _currentStageID = message.StageData->stageID;
  _currentStageName = message.StageData->stageName;
  _totalWaves = static_cast<int32_t>(message.StageData->waveIDs.size());
  // Must come before the lines below, since it clears the active flag, the mode, the damage tables
  // and the horde ceiling that they set up.
  ResetStatistics();
  _isGameActive = true;
  _gameStartTime = _elapsedTime;
  _gameElapsedTime = 0.0f;
  _isGameTimeActive = true;
  if (const SceneManager* scenes = FindManagerQuietly<SceneManager>()) {
    _isPunchKingMode = scenes->CurrentGameMode == GameModeType::PunchKing;
    // Cached once per stage because Tick needs it every frame.
    if (_isPunchKingMode) _cachedPunchKingManager = FindManagerQuietly<PunchKingDungeonManager>();
  }
  InitializeExistingUnitStats();
  if (IsHordeDungeon(_currentStageID)) PrecomputeHordeMaxScoreAsync(message.StageData).Forget();
}

// Heroes and minions already in place when the stage starts may send no spawn message during it,
// so they are entered here with spawn time 0. Several heroes of one type share one entry.
void GameStatisticsManager::InitializeExistingUnitStats() {
  for (EUnitType type : StandingHeroTypes()) {
    auto& entry = _unitDamageStats[type];
    if (!entry) entry = std::make_shared<UnitDamageStats>(type);
    entry->SetSpawnTime(0.0f);
  }
  for (int32_t id : EquippedMinionIds()) {
    if (id < 1) continue;
    auto& entry = _minionDamageStats[id];
    if (!entry) entry = std::make_shared<MinionDamageStats>(id);
    entry->SetSpawnTime(0.0f);
  }
}

std::vector<EUnitType> GameStatisticsManager::StandingHeroTypes() const {
  std::vector<EUnitType> types;
  if (const UnitSpawnManager* slots = FindManagerQuietly<UnitSpawnManager>()) {
    for (const UnitController* hero : slots->GetAllSpawnedUnits()) types.push_back(hero->UnitType());
  }
  return types;
}

std::vector<int32_t> GameStatisticsManager::EquippedMinionIds() const {
  std::vector<int32_t> ids;
  if (const MinionManager* minions = FindManagerQuietly<MinionManager>()) {
    for (const MinionSaveData& minion : minions->GetEquippedMinions()) ids.push_back(minion.minionId);
  }
  return ids;
}

// --- horde score ceiling ---

bool GameStatisticsManager::HasHordeCeilingSources() const {
  return FindManagerQuietly<StageManager>() != nullptr && FindManagerQuietly<ResourceManager>() != nullptr;
}

engine::Task<std::shared_ptr<WaveDataData>> GameStatisticsManager::FetchWaveDataSafeAsync(int32_t waveID) {
  StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr) co_return nullptr;
  // A wave that fails to load becomes null, so one bad wave does not fail the whole WhenAll in
  // PrecomputeHordeMaxScoreAsync.
  try {
    co_return co_await stages->GetWaveDataAsync(waveID);
  } catch (...) {
    co_return nullptr;
  }
}

engine::Task<EEnemyType> GameStatisticsManager::LoadEnemyTypeAsync(int32_t enemyID) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  // Any failure counts as Normal. Such an enemy adds to the normal total, so an unknown type
  // raises the score ceiling rather than cutting a player's score short.
  if (resources == nullptr) co_return EEnemyType::Normal;
  try {
    std::shared_ptr<const EnemyDataSO> record =
        co_await resources->LoadResourceAsync<EnemyDataSO>(std::string(EnemyDataSO::FOLDER) + "/" + std::to_string(enemyID));
    co_return record ? record->enemyType : EEnemyType::Normal;
  } catch (...) {
    co_return EEnemyType::Normal;
  }
}

// Works out the highest score a horde stage can give: every normal enemy in its waves, plus the
// difficulty, plus the maximum level, bosses and elites. Taking the stage data by value keeps it
// alive across the awaits.
engine::Task<> GameStatisticsManager::PrecomputeHordeMaxScoreAsync(std::shared_ptr<StageDataSO> stageData) {
  if (!stageData || !IsHordeDungeon(stageData->stageID) || !HasHordeCeilingSources()) co_return;
  const int32_t stageID = stageData->stageID;
  // The service may be cleaned up while the loads run: a gone service takes no result.
  const std::weak_ptr<BaseService> life = weak_from_this();
  // If no shared pointer owns the service, the weak pointer is expired from the start, and the
  // expiry checks below would always stop the work. They apply only when there was an owner to
  // lose.
  const bool owned = !life.expired();
  int64_t normalTotal = 0;
  if (!stageData->waveIDs.empty()) {
    std::vector<engine::Task<std::shared_ptr<WaveDataData>>> fetches;
    for (int32_t waveID : stageData->waveIDs) fetches.push_back(FetchWaveDataSafeAsync(waveID));
    std::vector<std::shared_ptr<WaveDataData>> waves = co_await engine::WhenAll(std::move(fetches));
    if (owned && life.expired()) co_return;
    // The set removes repeats, so an enemy used in several waves is loaded once.
    std::set<int32_t> enemyIDs;
    for (const auto& wave : waves) {
      if (wave) enemyIDs.insert(wave->enemyIDs.begin(), wave->enemyIDs.end());
    }
    const std::vector<int32_t> ids(enemyIDs.begin(), enemyIDs.end());
    std::vector<engine::Task<EEnemyType>> loads;
    for (int32_t id : ids) loads.push_back(LoadEnemyTypeAsync(id));
    const std::vector<EEnemyType> types = co_await engine::WhenAll(std::move(loads));
    if (owned && life.expired()) co_return;
    std::map<int32_t, EEnemyType> typeOf;
    // Pairs by position, relying on the results coming back in the order of ids.
    for (size_t i = 0; i < ids.size(); ++i) typeOf[ids[i]] = types[i];
    for (const auto& wave : waves) {
      if (!wave) continue;
      // Ids and counts are parallel lists; with 3 ids and 2 counts only the first 2 pairs are
      // used.
      const size_t count = std::min(wave->enemyIDs.size(), wave->enemyCounts.size());
      for (size_t i = 0; i < count; ++i) {
        if (wave->enemyCounts[i] > 0 && typeOf[wave->enemyIDs[i]] == EEnemyType::Normal) normalTotal += wave->enemyCounts[i];
      }
    }
  }
  // Another stage may have started during the loads, and its ceiling must not be overwritten by
  // this one.
  if (_currentStageID != stageID) co_return;
  constexpr int64_t bestRun = int64_t{HORDE_MAX_LEVEL} * HORDE_LEVEL_WEIGHT + int64_t{HORDE_MAX_BOSSES} * HORDE_BOSS_WEIGHT +
                              int64_t{HORDE_MAX_ELITES} * HORDE_ELITE_WEIGHT;
  // Mirrors the terms of CalculateHordeDungeonScore; a weight or term changed there has to change
  // here as well, or the cap no longer fits the score.
  const int64_t ceiling = normalTotal + int64_t{stageID % 100} * HORDE_DIFFICULTY_WEIGHT + bestRun;
  _cachedHordeMaxScore = static_cast<int32_t>(std::min<int64_t>(ceiling, INT32_MAX));
}

void GameStatisticsManager::OnWaveCompleted(const WaveCompletedMessage&) {
  if (_isGameActive) ++_completedWaves;
}

void GameStatisticsManager::OnStageCompleted(const StageCompletedMessage& message) {
  if (!message.StageData) return;
  _isGameActive = false;
  _isGameTimeActive = false;
  // The health values survive the end of the stage, so the boxes are judged by the base's final
  // state.
  if (auto* boxes = GetManager<TreasureBoxManager>()) {
    boxes->UpdateTreasureBoxStatesByGameResult(message.StageData->stageID, BaseHealthPercentage(), true);
  }
}

std::optional<std::pair<EEnemyType, bool>> GameStatisticsManager::KillKindOf(const EnemyDiedMessage& message) {
  BaseEnemyController* enemy = message.EnemyController.Get();
  if (enemy == nullptr || !enemy->EnemyData()) return std::nullopt;
  return std::make_pair(enemy->EnemyData()->enemyType, enemy->ShouldGiveExperience);
}

// Returns current health first and maximum second; OnBaseCreated relies on that order.
std::optional<std::pair<float, float>> GameStatisticsManager::ReadBaseHealth(const BaseEventData& message) {
  const BaseController* base = message.BaseController.Get();
  if (base == nullptr) return std::nullopt;
  return std::make_pair(base->CurrentHealth, base->MaxHealth());
}

void GameStatisticsManager::OnEnemyDied(const EnemyDiedMessage& message) {
  if (!_isGameActive) return;
  auto kind = KillKindOf(message);
  if (!kind) return;
  const auto [type, givesExperience] = *kind;
  if (type == EEnemyType::PunchingBag) return;
  // Normal enemies that give no experience are left out, while elites and bosses count either way.
  if (type == EEnemyType::Normal && !givesExperience) return;
  ++_enemiesKilled;
  if (type == EEnemyType::Boss) ++_bossesKilled;
  if (type == EEnemyType::Elite) ++_elitesKilled;
}

void GameStatisticsManager::OnLevelUp(const LevelUpEventData& message) {
  if (_isGameActive) _currentLevel = message.NewLevel;
}

// Not gated by _isGameActive. Health stored before a stage starts is wiped by its reset, and the
// percentage then reads 100 until the next health message.
void GameStatisticsManager::OnBaseCreated(const BaseEventData& message) {
  auto health = ReadBaseHealth(message);
  if (!health) return;
  _baseCurrentHealth = health->first;
  _baseMaxHealth = health->second;
}

void GameStatisticsManager::OnBaseDamaged(const BaseDamageEventData& message) {
  if (!_isGameActive) return;
  UpdateBaseHealthState(message.CurrentHealth, message.MaxHealth);
  // A hit of 0 damage refreshes the health but does not spoil the perfect clear.
  if (message.Damage > 0.0f) _isPerfectClear = false;
}

void GameStatisticsManager::OnBaseHealed(const BaseHealEventData& message) {
  if (_isGameActive) UpdateBaseHealthState(message.CurrentHealth, message.MaxHealth);
}

void GameStatisticsManager::OnGameOver(const GameOverEventData&) {
  _isGameActive = false;
  // Makes the result show 0 percent, provided a maximum health is known.
  _baseCurrentHealth = 0.0f;
  SaveStageTimeRecord();
  _isGameTimeActive = false;
}

// Keeps the longest survival time for a stage that has not been cleared yet. With 95 seconds
// stored, a run of 80 changes nothing and a run of 120 replaces it. The list belongs to the player
// data and is edited in place before the save, which is not awaited.
void GameStatisticsManager::SaveStageTimeRecord() {
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr || player->HasStageClearRecord(_currentStageID)) return;
  std::vector<StagePlayTimeRecordSaveData>& records = player->StagePlayTimeRecords();
  auto it = std::find_if(records.begin(), records.end(),
                         [this](const StagePlayTimeRecordSaveData& record) { return record.stageID == _currentStageID; });
  if (it == records.end()) records.push_back({_currentStageID, _gameElapsedTime});
  else it->playTime = std::max(it->playTime, _gameElapsedTime);
  player->SaveStagePlayTimeRecordAsync().Forget();
}

void GameStatisticsManager::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  // Only gains count, so spending does not lower the total: +50, -30, +20 records 70. The addition
  // stops at the type's limit instead of overflowing.
  if (_isGameActive && message.ChangeAmount > 0) engine::AddSaturated(_acquiredItems[message.CurrencyType], message.ChangeAmount);
}

void GameStatisticsManager::OnUnitSpawned(const UnitEventData& message) {
  if (!_isGameActive || !message.UnitController) return;  // a message that names no hero counts nothing
  auto& entry = _unitDamageStats[message.UnitType];
  if (!entry) entry = std::make_shared<UnitDamageStats>(message.UnitType);
  // Matters only for a type's first spawn in the stage; later spawns keep the earlier time.
  entry->SetSpawnTime(_gameElapsedTime);
}

}  // namespace game
