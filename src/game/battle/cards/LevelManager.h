#pragma once
// The battle's level (a plain-object gameplay manager, made for each battle). Kills of normal
// enemies raise it: each level asks for as many kill credits as the stage's wave of the same rank
// holds normal enemies (the boss, the elites and split children left out); reaching that number
// raises the level by one (by two in a guild raid, capped at 20; the race tower stops at 10),
// drops the excess credit and publishes LevelUpEventData. Elite and boss kills publish
// CardSelectionEventData instead (not in Ark mode). The enemy manager calls ProcessEnemyKill
// directly for every counted death.
//
// The requirement of a level is worked out asynchronously after each stage start and level-up;
// until the first one of a battle has finished the requirement is 0 and no level-up happens (a
// kill in that span is counted and judged at the next kill). Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/CardMessages.h"

namespace game {

class BaseEnemyController;
class StageManager;
struct StageDataSO;
struct StageStartedMessage;
struct WaveDataData;

class LevelManager : public BaseService {
 public:
  static constexpr int32_t MIN_LEVEL = 1;
  static constexpr int32_t MAX_LEVEL = 20;
  static constexpr int32_t MAX_LEVEL_RACE_TOWER = 10;
  static constexpr int32_t GUILD_RAID_START_LEVEL = 4;
  static constexpr int32_t GUILD_RAID_LEVEL_STEP = 2;

  LevelManager();

  // Subscribes to the stage start, resets the state and opens the level display (not in Ark
  // mode nor in a guild raid).
  engine::Task<> InitializeAsync() override;
  // Closes the level display, drops the subscription.
  void Cleanup() override;

  // Every counted enemy death (isFromSplitGroup: a finished split group; treatAsElite: the group
  // or the parent was an elite).
  void ProcessEnemyKill(BaseEnemyController* enemy, bool isFromSplitGroup = false, bool treatAsElite = false);
  // The separate experience total (it raises the level by the kill rule, too).
  void GainExperience(int32_t amount, BaseEnemyController* source);

  // (level, experience, experience to next, progress, kill credit, required credit, kill progress)
  std::tuple<int32_t, int32_t, int32_t, float, int32_t, int32_t, float> GetLevelInfo() const;
  void ShowLevelUI();
  void ResetLevel();
  // Ignored outside 1..20; kill credit and requirement stay.
  void SetLevel(int32_t targetLevel);
  void UpdateExperienceRequirement();

  bool IsMaxLevel() const;
  float ExperienceProgress() const;

  // The requirement of a level: the normal enemies of the stage's wave of that rank, at least 1;
  // level + 1 where there is no such wave.
  engine::Task<int32_t> GetRequiredKillsForCurrentLevel(StageManager* stageManager, int32_t level);
  engine::Task<int32_t> CalculateNormalEnemyCountAsync(std::shared_ptr<WaveDataData> waveData,
                                                       std::shared_ptr<StageDataSO> stageData);
  static int32_t CalculateNormalEnemyCount(const WaveDataData& waveData, const StageDataSO& stageData);
  static bool IsEliteOrBossEnemy(int32_t enemyID, const StageDataSO& stageData);
  // Started and not awaited: sets RequiredNormalEnemyKills for CurrentLevel.
  engine::Task<> UpdateRequiredNormalEnemyKillsAsync();

  int32_t CurrentLevel = 1;
  int32_t CurrentLevelNormalEnemyKills = 0;
  int32_t RequiredNormalEnemyKills = 0;
  int32_t CurrentExperience = 0;
  int32_t ExperienceToNextLevel = 0;

 private:
  void OnStageStarted(const StageStartedMessage& message);
  void ProcessNormalEnemyKill(BaseEnemyController* enemy, int32_t credit);
  void CheckForLevelUp();
  void PerformLevelUp();
  void PublishCardSelection(bool isBossKill);
  void PublishExperience(BaseEnemyController* source, int32_t gained, int32_t current);
  engine::Task<> CreateLevelUIAsync();
  int32_t ComputeExperienceToNextLevel() const;
  bool IsGuildRaid() const;
  bool IsArkModeRunning() const;

  ExperienceEventData _experienceEventData;
  LevelUpEventData _levelUpEventData;
  bool _subscribed = false;
};

}  // namespace game
