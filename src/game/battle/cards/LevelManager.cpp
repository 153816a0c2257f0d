/*
 * Turns enemy deaths into kill credit and credit into levels. ProcessEnemyKill sorts a death by
 * enemy type, ProcessNormalEnemyKill adds and publishes the credit, and CheckForLevelUp compares
 * it with RequiredNormalEnemyKills. PerformLevelUp then empties the credit and starts the
 * computation of the next requirement from the stage's wave data, as a stage start does too. A
 * separate experience total runs alongside; it is published and feeds the progress value while no
 * kill requirement is known, but it does not decide a level-up.
 */
#include "game/battle/cards/LevelManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/battle/cards/ui/LevelUI.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

REGISTER_MANAGER(LevelManager);

// Level 1 is below every cap.
LevelManager::LevelManager() { ExperienceToNextLevel = CurrentLevel * 2 + 5; }

engine::Task<> LevelManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  // The flag keeps a repeated initialization from subscribing twice.
  if (!_subscribed) {
    MessageBroker().Subscribe<StageStartedMessage>(this, &LevelManager::OnStageStarted);
    _subscribed = true;
  }
  CurrentLevel = 1;
  CurrentLevelNormalEnemyKills = 0;
  RequiredNormalEnemyKills = 0;
  CurrentExperience = 0;
  // Reads CurrentLevel, so it has to follow the reset to 1; the result is 1 * 2 + 5 = 7.
  ExperienceToNextLevel = ComputeExperienceToNextLevel();
  co_await CreateLevelUIAsync();
}

void LevelManager::Cleanup() {
  // With neither a Managers instance nor a service locator left, the UI lookup is skipped; the
  // unsubscribe and the base cleanup still run.
  if (Managers::Instance() != nullptr || pellum::MainInstaller::TryResolve<IServiceLocator>() != nullptr) {
    UIManager* ui = GetManager<UIManager>();
    if (ui != nullptr && ui->IsOpened<LevelUI>() != nullptr) ui->Hide<LevelUI>();
  }
  if (_subscribed) {
    MessageBroker().Unsubscribe<StageStartedMessage>(this);
    _subscribed = false;
  }
  BaseService::Cleanup();
}

engine::Task<> LevelManager::CreateLevelUIAsync() {
  // Only the display is left out in these modes; kills are still processed. ShowLevelUI itself
  // does not check the mode.
  if (IsArkModeRunning() || IsGuildRaid()) co_return;
  ShowLevelUI();
}

void LevelManager::ShowLevelUI() {
  // A display that fails to open is logged and goes no further, so it cannot make InitializeAsync
  // fail.
  try {
    UIManager* ui = GetManager<UIManager>();
    if (ui != nullptr) ui->Show<LevelUI>();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("Failed to create level UI: ") + e.what());
  }
}

bool LevelManager::IsGuildRaid() const {
  auto* self = const_cast<LevelManager*>(this);
  SceneManager* scenes = self->GetManager<SceneManager>();
  return scenes != nullptr && scenes->CurrentGameMode == GameModeType::GuildRaid;
}

bool LevelManager::IsArkModeRunning() const {
  auto* self = const_cast<LevelManager*>(this);
  ArkManager* ark = self->GetManager<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}

// Without a SceneManager the cap is 20. The comparison is >= because SetLevel accepts levels up to
// 20 in every mode: level 15 in the race tower still counts as the maximum.
bool LevelManager::IsMaxLevel() const {
  auto* self = const_cast<LevelManager*>(this);
  SceneManager* scenes = self->GetManager<SceneManager>();
  const bool raceTower = scenes != nullptr && scenes->CurrentGameMode == GameModeType::RaceTower;
  return CurrentLevel >= (raceTower ? MAX_LEVEL_RACE_TOWER : MAX_LEVEL);
}

// 0 at the cap of the mode: 10 in the race tower, 20 elsewhere.
int32_t LevelManager::ComputeExperienceToNextLevel() const {
  if (IsMaxLevel()) return 0;
  return CurrentLevel * 2 + 5;
}

float LevelManager::ExperienceProgress() const {
  // A known kill requirement takes precedence, even at the level cap: 3 credits of 4 give 0.75.
  // The experience pair is used only while the requirement is 0.
  if (RequiredNormalEnemyKills >= 1) {
    return std::clamp(static_cast<float>(CurrentLevelNormalEnemyKills) / static_cast<float>(RequiredNormalEnemyKills),
                      0.0f, 1.0f);
  }
  if (IsMaxLevel()) return 1.0f;
  if (ExperienceToNextLevel < 1) return 0.0f;
  return std::clamp(static_cast<float>(CurrentExperience) / static_cast<float>(ExperienceToNextLevel), 0.0f, 1.0f);
}

std::tuple<int32_t, int32_t, int32_t, float, int32_t, int32_t, float> LevelManager::GetLevelInfo() const {
  // Unlike ExperienceProgress this ratio is not clamped. Credit keeps growing at the level cap, so
  // 6 credits against 4 give 1.5 here and 1.0 there.
  const float killProgress = RequiredNormalEnemyKills < 1 ? 0.0f
                                                          : static_cast<float>(CurrentLevelNormalEnemyKills) /
                                                                static_cast<float>(RequiredNormalEnemyKills);
  return {CurrentLevel, CurrentExperience, ExperienceToNextLevel, ExperienceProgress(), CurrentLevelNormalEnemyKills,
          RequiredNormalEnemyKills, killProgress};
}

void LevelManager::ResetLevel() {
  CurrentLevelNormalEnemyKills = 0;
  // A requirement of 0 blocks level-ups until UpdateRequiredNormalEnemyKillsAsync has set a new
  // one.
  RequiredNormalEnemyKills = 0;
  CurrentLevel = 1;
  CurrentExperience = 0;
  ExperienceToNextLevel = ComputeExperienceToNextLevel();
}

void LevelManager::SetLevel(int32_t targetLevel) {
  if (targetLevel < MIN_LEVEL || targetLevel > MAX_LEVEL) return;
  CurrentLevel = targetLevel;
  CurrentExperience = 0;
  ExperienceToNextLevel = ComputeExperienceToNextLevel();
}

void LevelManager::UpdateExperienceRequirement() { ExperienceToNextLevel = ComputeExperienceToNextLevel(); }

// ------------------------------------------------------------------ kills

void LevelManager::ProcessEnemyKill(BaseEnemyController* enemy, bool isFromSplitGroup, bool treatAsElite) {
  if (enemy == nullptr) return;
  const std::shared_ptr<const EnemyDataSO>& data = enemy->EnemyData();
  // An enemy without data counts as one normal kill.
  if (data == nullptr) {
    ProcessNormalEnemyKill(enemy, 1);
    return;
  }
  if (data->enemyType == EEnemyType::PunchingBag) return;
  // A split child gives nothing by itself; it counts only when the call stands for the finished
  // group.
  if (enemy->IsSplitEnemy && !isFromSplitGroup) return;
  // A boss never gives kill credit, in Ark mode either; there it just publishes no card offer.
  if (data->enemyType == EEnemyType::Boss) {
    if (!IsArkModeRunning()) PublishCardSelection(true);
    return;
  }
  int32_t credit = 0;
  if (data->enemyType == EEnemyType::Elite || treatAsElite) {
    if (!IsArkModeRunning()) PublishCardSelection(false);
    // An elite earns only its extra credit: 0 ends here, 2 gives 2. A normal enemy with the same
    // value of 2 gives 3, as its own kill is added below.
    credit = enemy->ExtraExpCount;
    if (credit < 1) return;
  } else {
    if (data->enemyType != EEnemyType::Normal) return;
    // A finished split group is credited even if this enemy is marked as giving no experience.
    if (!enemy->ShouldGiveExperience && !isFromSplitGroup) return;
    credit = enemy->ExtraExpCount + 1;
  }
  ProcessNormalEnemyKill(enemy, credit);
}

void LevelManager::ProcessNormalEnemyKill(BaseEnemyController* enemy, int32_t credit) {
  CurrentLevelNormalEnemyKills += credit;
  // Published before the level check, so listeners see the full credit before a level-up sets it
  // back to 0. At the cap credit is still added and published.
  PublishExperience(enemy, credit, CurrentLevelNormalEnemyKills);
  if (!IsMaxLevel()) CheckForLevelUp();
}

// The amount does not enter the kill credit. The check at the end can still raise the level if
// credit gathered earlier already meets the requirement.
void LevelManager::GainExperience(int32_t amount, BaseEnemyController* source) {
  if (amount <= 0 || IsMaxLevel()) return;
  CurrentExperience += amount;
  PublishExperience(source, amount, CurrentExperience);
  CheckForLevelUp();
}

void LevelManager::PublishExperience(BaseEnemyController* source, int32_t gained, int32_t current) {
  // One member record is refilled for each publication, so all its fields must be set every time.
  // CurrentExperience carries the kill credit when called for kills or a new requirement, and the
  // experience total when called from GainExperience.
  ExperienceEventData& message = _experienceEventData;
  message.Source = engine::Ref<BaseEnemyController>(source);
  message.ExperienceGained = gained;
  message.CurrentExperience = current;
  message.CurrentLevel = CurrentLevel;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void LevelManager::PublishCardSelection(bool isBossKill) {
  CardSelectionEventData message;
  message.TriggerLevel = CurrentLevel;
  message.IsBossLevelUp = isBossKill;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void LevelManager::CheckForLevelUp() {
  if (IsMaxLevel()) return;
  // The requirement is 0 only until the first computation of the battle has finished: no level
  // is reached against it.
  if (RequiredNormalEnemyKills < 1) return;
  // One kill can bring several credits and jump past the requirement. 3 of 4 plus a credit of 3
  // makes 6, which raises the level once and leaves 0.
  if (CurrentLevelNormalEnemyKills >= RequiredNormalEnemyKills) PerformLevelUp();
}

void LevelManager::PerformLevelUp() {
  const int32_t previous = CurrentLevel;
  CurrentLevelNormalEnemyKills = 0;
  // Must be set before the update below, which works out the requirement for CurrentLevel. In a
  // guild raid 4 becomes 6, and 19 would become 20. The other modes need no cap here because
  // CheckForLevelUp has already turned away the maximum level.
  CurrentLevel = IsGuildRaid() ? std::min(previous + GUILD_RAID_LEVEL_STEP, MAX_LEVEL) : previous + 1;
  UpdateRequiredNormalEnemyKillsAsync().Forget();
  _levelUpEventData.PreviousLevel = previous;
  _levelUpEventData.NewLevel = CurrentLevel;
  _levelUpEventData.CurrentExperience = CurrentLevelNormalEnemyKills;
  // This is the requirement held at this moment. If the update is still waiting for wave data, the
  // new level's value follows with the experience message it publishes.
  _levelUpEventData.ExperienceToNext = RequiredNormalEnemyKills;
  _levelUpEventData.IsBossKill = false;
  _levelUpEventData.LevelUpSource = ELevelUpSource::WaveBasedKill;
  _levelUpEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_levelUpEventData);
}

// ------------------------------------------------------------------ requirement

void LevelManager::OnStageStarted(const StageStartedMessage& message) {
  (void)message;
  // A guild raid goes back to level 4 at each stage start; other modes keep their level.
  if (IsGuildRaid()) CurrentLevel = GUILD_RAID_START_LEVEL;
  UpdateRequiredNormalEnemyKillsAsync().Forget();
}

engine::Task<> LevelManager::UpdateRequiredNormalEnemyKillsAsync() {
  StageManager* stage = GetManager<StageManager>();
  if (stage == nullptr || !stage->IsStageActive || stage->CurrentStageData == nullptr) {
    // Without an active stage the requirement is set directly, level 3 asking for 4, and no
    // message is published.
    RequiredNormalEnemyKills = CurrentLevel + 1;
    co_return;
  }
  const int32_t required = co_await GetRequiredKillsForCurrentLevel(stage, CurrentLevel);
  RequiredNormalEnemyKills = required;
  // A gain of 0 without a source tells listeners that the requirement has changed, not that
  // something was killed.
  PublishExperience(nullptr, 0, CurrentLevelNormalEnemyKills);
}

engine::Task<int32_t> LevelManager::GetRequiredKillsForCurrentLevel(StageManager* stageManager, int32_t level) {
  const int32_t fallback = level + 1;
  try {
    if (level < MIN_LEVEL || level > MAX_LEVEL) co_return fallback;
    if (stageManager == nullptr) co_return fallback;
    std::shared_ptr<StageDataSO> stageData = stageManager->CurrentStageData;
    if (stageData == nullptr) co_return fallback;
    // Guild raid levels 4, 6 and 8 map to waves 0, 1 and 2; elsewhere level 1 maps to wave 0.
    const int32_t index = IsGuildRaid() ? (level - GUILD_RAID_START_LEVEL) / GUILD_RAID_LEVEL_STEP : level - 1;
    if (index < 0 || index >= static_cast<int32_t>(stageData->waveIDs.size())) co_return fallback;
    const int32_t waveID = stageData->waveIDs[static_cast<size_t>(index)];
    if (waveID < 0) co_return fallback;
    std::shared_ptr<WaveDataData> wave = co_await stageManager->GetWaveDataAsync(waveID);
    if (wave == nullptr) co_return fallback;
    const int32_t count = co_await CalculateNormalEnemyCountAsync(wave, stageData);
    // Never below 1, because CheckForLevelUp treats a smaller requirement as not yet known and
    // would not raise the level.
    co_return std::max(count, 1);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("Failed to get required kills for current level: ") + e.what());
  }
  co_return fallback;
}

bool LevelManager::IsEliteOrBossEnemy(int32_t enemyID, const StageDataSO& stageData) {
  if (enemyID == stageData.bossID) return true;
  return std::find(stageData.eliteEnemyIDs.begin(), stageData.eliteEnemyIDs.end(), enemyID) !=
         stageData.eliteEnemyIDs.end();
}

int32_t LevelManager::CalculateNormalEnemyCount(const WaveDataData& waveData, const StageDataSO& stageData) {
  int32_t sum = 0;
  // IDs and counts are paired by position, and the shorter list sets the end. IDs 11, 12, 90 with
  // counts 5, 3, 1 and boss 90 give 8.
  const size_t n = std::min(waveData.enemyIDs.size(), waveData.enemyCounts.size());
  for (size_t i = 0; i < n; ++i) {
    if (!IsEliteOrBossEnemy(waveData.enemyIDs[i], stageData)) sum += waveData.enemyCounts[i];
  }
  return std::max(sum, 1);
}

engine::Task<int32_t> LevelManager::CalculateNormalEnemyCountAsync(std::shared_ptr<WaveDataData> waveData,
                                                                  std::shared_ptr<StageDataSO> stageData) {
  if (waveData == nullptr || stageData == nullptr) co_return 1;
  ResourceManager* resources = GetManager<ResourceManager>();
  // Split targets can only be found through the enemy data, so without a ResourceManager they are
  // counted like other enemies.
  if (resources == nullptr) co_return CalculateNormalEnemyCount(*waveData, *stageData);
  // All targets are collected before anything is summed, since a target may be listed ahead of the
  // enemy that splits into it. If 11 splits into 12 and the counts are 4 and 6, the sum is 4.
  std::set<int32_t> splitTargets;
  for (int32_t id : waveData->enemyIDs) {
    std::shared_ptr<const EnemyDataSO> data =
        co_await resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(id));
    if (data != nullptr && data->canSplit && data->splitTargetID > 0) splitTargets.insert(data->splitTargetID);
  }
  int32_t sum = 0;
  const size_t n = std::min(waveData->enemyIDs.size(), waveData->enemyCounts.size());
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = waveData->enemyIDs[i];
    if (splitTargets.contains(id) || IsEliteOrBossEnemy(id, *stageData)) continue;
    sum += waveData->enemyCounts[i];
  }
  co_return std::max(sum, 1);
}

}  // namespace game
