/*
 * Plays an ark stage by turning its single data record into an ordinary stage with one generated
 * wave, which then runs through the base service's StartStageAsync. The record stays in
 * _arkStageData, set before the stage starts, because the overridden steps read the countdown, the
 * shield condition and the elites from it. Managers are looked up at each use, and a missing one
 * skips the step that needs it.
 */
#include "game/battle/stage/ArkStagePlayService.h"

#include <algorithm>
#include <cmath>

#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/StagePlaySteps.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
constexpr const char* ARK_PLAY_LOG = "[ArkStagePlayService] ";
}  // namespace

// Without the record the overridden steps set no countdown or shield, and the waves run without
// ark elites.
void ArkStagePlayService::ResetState() {
  BaseStagePlayService::ResetState();
  _arkStageData.reset();
}

// The stage's waveIDs are left for StartArkStageAsync to fill. The name shows the ID's last three
// digits without leading zeros: 12007 gives "Stage 7".
std::shared_ptr<StageDataSO> ArkStagePlayService::BuildStage(const ArkStageDataSO& arkData) {
  auto stage = std::make_shared<StageDataSO>();
  stage->stageID = arkData.stageID;
  stage->stageHpCoefficient = arkData.stageHpCoefficient;
  stage->stageAtkCoefficient = arkData.stageAtkCoefficient;
  stage->stageName = "Stage " + std::to_string(arkData.stageID % 1000);
  stage->bossID = 0;
  return stage;
}

std::shared_ptr<WaveDataData> ArkStagePlayService::BuildWave(const ArkStageDataSO& arkData) {
  auto wave = std::make_shared<WaveDataData>();
  // Negating the ID keeps the generated wave apart from positive wave IDs in the context's cache:
  // stage 12007 gets wave -12007.
  wave->waveID = -arkData.stageID;
  wave->enemyIDs = arkData.enemyIDs;
  wave->enemyCounts = arkData.enemyCounts;
  wave->spawnIntervals = arkData.spawnIntervals;
  wave->spawnDelays = 0.0f;
  wave->waveHpCoefficients = 1.0f;
  wave->waveAtkCoefficients = 1.0f;
  return wave;
}

// Rounds down but keeps at least one enemy: 7 at a reduction of 0.25 is 5.25, so 5 remain; 1 at
// 0.5 is 0.5, floored to 0 and raised to 1.
int32_t ArkStagePlayService::ReducedCount(int32_t listedCount, float reduction) {
  // Single precision, as the tables' percentages are kept: (1 - 0.1) x 100 is 90, not 89.
  const float reduced = std::floor((1.0f - reduction) * static_cast<float>(listedCount));
  return std::max(1, static_cast<int32_t>(reduced));
}

engine::Task<> ArkStagePlayService::StartArkStageAsync(std::shared_ptr<ArkStageDataSO> arkData,
                                                       engine::CancellationToken token) {
  if (!arkData) {
    RLog::LogError(std::string(ARK_PLAY_LOG) + "StartArkStageAsync - arkData가 null입니다!");
    co_return;
  }
  _arkStageData = arkData;
  if (_context != nullptr) _context->SetCurrentArkStageData(arkData);
  std::shared_ptr<StageDataSO> stage = BuildStage(*arkData);
  std::shared_ptr<WaveDataData> wave = co_await CreateDynamicWaveDataAsync(arkData);
  // The context is tested again because it can change while the enemy data loads, and the next
  // line dereferences it.
  if (_context == nullptr) co_return;
  _context->AddWaveDataToCache(wave->waveID, wave);
  // The stage names its wave only by ID, so the wave is cached under that ID before the stage
  // starts.
  stage->waveIDs = {wave->waveID};
  co_await StartStageAsync(std::move(stage), token);
}

engine::Task<std::shared_ptr<WaveDataData>> ArkStagePlayService::CreateDynamicWaveDataAsync(
    std::shared_ptr<ArkStageDataSO> arkData) {
  std::shared_ptr<WaveDataData> wave = BuildWave(*arkData);
  co_await ApplyNormalEnemyReductionAsync(wave);
  co_return wave;
}

// Lowers the wave's counts in place, for groups of Normal enemies only. A group whose enemy data
// does not load keeps its listed count.
engine::Task<> ArkStagePlayService::ApplyNormalEnemyReductionAsync(std::shared_ptr<WaveDataData> wave) {
  ArkManager* ark = FindArkManager();
  if (ark == nullptr || !CanLoadEnemyData() || !wave) co_return;
  // The reduction is a fraction, 0.1 for ten percent; the cap of 0.99 keeps the remaining share
  // above zero.
  const float reduction = std::min(ark->GetNormalEnemyCountReductionPercent(), 0.99f);
  if (reduction <= 0.0f) co_return;
  // The shorter list sets the bound, so an ID without a count, or a count without an ID, is not
  // touched.
  const size_t groups = std::min(wave->enemyIDs.size(), wave->enemyCounts.size());
  for (size_t i = 0; i < groups; ++i) {
    const int32_t listed = wave->enemyCounts[i];
    std::shared_ptr<const EnemyDataSO> enemy = co_await LoadEnemyDataAsync(wave->enemyIDs[i]);
    if (enemy && enemy->enemyType == EEnemyType::Normal) wave->enemyCounts[i] = ReducedCount(listed, reduction);
  }
}

engine::Task<> ArkStagePlayService::OnBeforeStageStartAsync(std::shared_ptr<StageDataSO> stageData,
                                                            engine::CancellationToken token) {
  co_await BaseStagePlayService::OnBeforeStageStartAsync(stageData, token);
  if (_arkStageData && _arkStageData->countDown > 0.0f) SetHudCountdown(_arkStageData->countDown);
  // Despite its name this is a plain call that finishes before the step does, so the shield is set
  // by the time the step completes.
  ApplyArkShieldAsync();
}

// The shield amount is worked out from the Vordan's maximum health, so nothing happens without a
// current Vordan. An amount of zero or less leaves the existing shield as it is.
void ArkStagePlayService::ApplyArkShieldAsync() {
  ArkManager* ark = FindArkManager();
  if (ark == nullptr || !ark->IsArkMode() || !_arkStageData) return;
  float maxHealth = 0.0f;
  if (!TryGetVordanMaxHealth(maxHealth)) return;
  const float shield = ark->GetStartBattleShieldAmount(maxHealth);
  if (shield > 0.0f) SetVordanShield(shield);
}

engine::Task<> ArkStagePlayService::ProcessWavesAsync(engine::CancellationToken token) {
  if (!_arkStageData || _arkStageData->eliteEnemyIDs.empty()) {
    co_await BaseStagePlayService::ProcessWavesAsync(token);
    co_return;
  }
  // Elites spawn alongside the regular wave, and the step ends only when both tasks have finished.
  co_await engine::WhenAll(BaseStagePlayService::ProcessWavesAsync(token), SpawnArkElitesAsync(_arkStageData, token));
}

engine::Task<> ArkStagePlayService::SpawnArkElitesAsync(std::shared_ptr<ArkStageDataSO> data,
                                                        engine::CancellationToken token) {
  // The lambda reads _isActive afresh at each call, so the spawning sees a later change; it
  // captures this, so the service must outlive the task.
  co_await StagePlaySteps::SpawnArkElitesAsync(engine::Ref<EnemyManager>(FindEnemyManager()), std::move(data),
                                               [this] { return _isActive; }, ARK_PLAY_LOG, token);
}

// Deliberately empty override: the ark's elites come from ProcessWavesAsync, and the generated
// stage has boss ID 0.
engine::Task<> ArkStagePlayService::SpawnEliteAndBossAsync(engine::Ref<EnemyManager> /*enemyManager*/,
                                                           engine::CancellationToken /*token*/) {
  co_return;
}

// ---------------------------------------------------------------------------------------------
// Neighbours

ArkManager* ArkStagePlayService::FindArkManager() const { return FindManagerQuietly<ArkManager>(); }

// Checked once before the reduction loop, since without a ResourceManager every load would give
// nullptr and no count would change.
bool ArkStagePlayService::CanLoadEnemyData() const { return FindManagerQuietly<ResourceManager>() != nullptr; }

engine::Task<std::shared_ptr<const EnemyDataSO>> ArkStagePlayService::LoadEnemyDataAsync(int32_t enemyID) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) co_return nullptr;
  co_return co_await resources->LoadResourceAsync<EnemyDataSO>("ScriptableObjects/EnemyData/" + std::to_string(enemyID));
}

// Writes maxHealth only when it returns true.
bool ArkStagePlayService::TryGetVordanMaxHealth(float& maxHealth) const {
  BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
  BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr;
  if (vordan == nullptr) return false;
  maxHealth = vordan->MaxHealth();
  return true;
}

void ArkStagePlayService::SetVordanShield(float shield) {
  BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
  if (BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr) vordan->SetShield(shield);
}

void ArkStagePlayService::SetHudCountdown(float seconds) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The cast gives nullptr when no GameUI is open, and the countdown is then skipped.
  if (auto* hud = dynamic_cast<GameUI*>(ui->IsOpened<GameUI>())) hud->SetCountdownMode(seconds);
}

}  // namespace game
