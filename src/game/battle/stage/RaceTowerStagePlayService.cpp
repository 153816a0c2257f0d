/*
 * Plays one race-tower floor, from spawning the race's heroes to the reward screen. The
 * preparation loads the tower data, spawns heroes and minions, then runs card rounds that poll a
 * flag until the completion message lowers it, and publishes the start message. The floor's
 * records are converted to the common stage and wave types, so the base class can play them. When
 * the last wave is out and no enemy is left, the clear is reported, a challenge is consumed and
 * the result is shown. Managers are looked up again after several awaits, as they may be gone by
 * then.
 */
#include "game/battle/stage/RaceTowerStagePlayService.h"

#include <exception>
#include <string>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* RT_PLAY_LOG = "[RaceTowerStagePlayService] ";

// The pointer stays null when nothing is found; callers test it rather than TryGet's answer.
template <class T>
T* FindRaceTowerNeighbour() {
  T* found = nullptr;
  ServiceAccessor::TryGet<T>(found);
  return found;
}

}  // namespace

void RaceTowerStagePlayService::Initialize(IStageServiceContext* context) {
  BaseStagePlayService::Initialize(context);
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Besides dropping the floor's record, this lowers the selection flag, which ends a wait still
// polling it.
void RaceTowerStagePlayService::ResetState() {
  BaseStagePlayService::ResetState();
  _currentRaceTowerStageData.reset();
  _isGameStarted = false;
  _isWaitingForCardSelection = false;
}

// ---------------------------------------------------------------------------------------------
// Preparation

engine::Task<> RaceTowerStagePlayService::StartRaceTowerGameFlowAsync() {
  RaceTowerManager* tower = FindRaceTowerManager();
  // Without a UI manager no selection screen could open, and the first round's wait would have
  // nothing to end it.
  if (FindUIManager() == nullptr || tower == nullptr || FindSceneManager() == nullptr) {
    RLog::LogError(std::string(RT_PLAY_LOG) + "게임 시작 실패 - 매니저 참조 없음");
    co_return;
  }
  co_await tower->EnsureDataLoadedAsync();
  // The load may take many frames, so the old pointer is not used again; the manager may have gone
  // in the meantime.
  tower = FindRaceTowerManager();
  if (tower == nullptr) co_return;
  // Copied out before the next await, so the tower manager is not needed after the spawn.
  const EUnitRaceType race = tower->SelectedRaceType;
  UnitSpawnManager* spawner = FindUnitSpawnManager();
  if (spawner != nullptr) co_await spawner->SpawnRaceUnitsAsync(race);
  // Looked up again after the spawn. The minions are placed at an anchor the spawner supplies, so
  // they come after it and are left out when it is missing.
  spawner = FindUnitSpawnManager();
  if (MinionManager* minions = FindMinionManager(); minions != nullptr && spawner != nullptr) {
    minions->SpawnEquippedMinions(spawner->GetAnchorTransformForMinions());
  }
  co_await ShowInitialCardSelectionsAsync();
}

engine::Task<> RaceTowerStagePlayService::ShowInitialCardSelectionsAsync() {
  if (CardManager* cards = FindCardManager()) {
    // Clearing comes first; after the pre-battle effects it could wipe what they had added.
    cards->ClearInGameCardData();
    cards->ApplyPreBattleCardEffects();
    cards->SetPreserveInitialSelection(true);
  }
  if (SceneManager* scenes = FindSceneManager()) scenes->HideLoadingUI();
  for (int32_t round = 1; round <= InitialSelectionRounds; ++round) {
    std::optional<CardChoiceList> choices = DrawInitialChoices(InitialCardChoiceCount);
    // Too few cards, or none for want of a card manager, skip the round without a screen. If every
    // round is skipped, the start message is still published.
    if (!choices || static_cast<int32_t>(choices->size()) < InitialCardChoiceCount) continue;
    RaceTowerInitialSelectionData data;
    data.CurrentRound = round;
    data.TotalRounds = InitialSelectionRounds;
    // Copied rather than moved, because PrepareRaceTowerCardSelection still reads `choices` on the
    // next step.
    data.Choices = *choices;
    if (CardManager* cards = FindCardManager()) cards->PrepareRaceTowerCardSelection(*choices);
    // Raised before subscribing and before the screen opens, so a completion sent during the
    // opening is kept and the loop ends at once.
    _isWaitingForCardSelection = true;
    if (_messageBroker != nullptr) {
      _messageBroker->Subscribe<RaceTowerInitialCardSelectionCompleteMessage>(
          this, &RaceTowerStagePlayService::OnInitialCardSelectionComplete);
    }
    // An exception from the screen or the wait is held here, so that the unsubscribe runs on both
    // paths before it is thrown on. Otherwise a failed round would leave its handler subscribed.
    std::exception_ptr failure;
    try {
      ShowInitialSelection(std::move(data));
      while (_isWaitingForCardSelection) co_await engine::NextFrame();
    } catch (...) {
      failure = std::current_exception();
    }
    if (_messageBroker != nullptr) _messageBroker->Unsubscribe<RaceTowerInitialCardSelectionCompleteMessage>(this);
    if (failure) std::rethrow_exception(failure);
    // Leaving the battle closes the selection screen, which ends the wait: the floor must not
    // start in the scene being left, among managers already cleaned up.
    if (SceneManager* scenes = FindSceneManager(); scenes == nullptr || scenes->IsLoading) co_return;
  }
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(RaceTowerGameStartMessage::Instance());
}

// The handler only lowers the flag; the round goes on in the waiting coroutine, not inside this
// callback.
void RaceTowerStagePlayService::OnInitialCardSelectionComplete(
    const RaceTowerInitialCardSelectionCompleteMessage& /*message*/) {
  _isWaitingForCardSelection = false;
}

// ---------------------------------------------------------------------------------------------
// The floor

void RaceTowerStagePlayService::OnRaceTowerGameStart(engine::CancellationToken token) {
  SceneManager* scenes = FindSceneManager();
  // Other modes leave the floor untouched: no flag is set and no screen opens.
  if (scenes == nullptr || scenes->CurrentGameMode != GameModeType::RaceTower) return;
  _isGameStarted = true;
  ShowBattleScreen();
  StartStageByIDAsync(scenes->SelectedStageID, token).Forget();
}

// The coefficients are passed in because the HP one depends on the chosen race and cannot be read
// from the record alone.
std::shared_ptr<StageDataSO> RaceTowerStagePlayService::ConvertToStageDataSO(const RaceTowerStageDataData& stage,
                                                                            float hpCoefficient,
                                                                            float atkCoefficient) {
  auto out = std::make_shared<StageDataSO>();
  out->stageID = stage.stageID;
  out->stageName = stage.stageName;
  out->description = stage.description;
  out->stageHpCoefficient = hpCoefficient;
  out->stageAtkCoefficient = atkCoefficient;
  out->waveIDs = stage.waveIDs;
  out->eliteEnemyIDs = stage.eliteEnemyIDs;
  out->eliteSpawnWaves = stage.eliteSpawnWaves;
  // The boss fields are fixed at 0 here, not taken from the record.
  out->bossID = 0;
  out->bossSpawnWave = 0;
  return out;
}

// The lists and coefficients are carried over unchanged; no scaling happens here.
std::shared_ptr<WaveDataData> RaceTowerStagePlayService::ConvertToWaveData(const RaceTowerWaveDataData& wave) {
  auto out = std::make_shared<WaveDataData>();
  out->waveID = wave.waveID;
  out->enemyIDs = wave.enemyIDs;
  out->enemyCounts = wave.enemyCounts;
  out->spawnIntervals = wave.spawnIntervals;
  out->spawnDelays = wave.spawnDelays;
  out->waveHpCoefficients = wave.waveHpCoefficients;
  out->waveAtkCoefficients = wave.waveAtkCoefficients;
  return out;
}

engine::Task<> RaceTowerStagePlayService::StartStageByIDAsync(int32_t stageID, engine::CancellationToken token) {
  RaceTowerManager* tower = FindRaceTowerManager();
  if (tower == nullptr || !tower->StageService) {
    RLog::LogError(std::string(RT_PLAY_LOG) + "RaceTowerManager.StageService를 찾을 수 없습니다");
    co_return;
  }
  // Read without waiting, so it relies on the tower data already being loaded, as
  // StartRaceTowerGameFlowAsync does before the rounds.
  std::shared_ptr<RaceTowerStageDataData> record = tower->StageService->GetStageData(stageID);
  if (!record) {
    RLog::LogError(engine::Format("{0}RaceTowerStageData 로드 실패 - StageID: {1}", RT_PLAY_LOG, stageID));
    co_return;
  }
  _currentRaceTowerStageData = record;
  // The schedule is sized by the number of wave IDs: a floor that lists 10 waves passes 10.
  // Without a card service the floor starts with no schedule made.
  if (tower->CardService) tower->CardService->GenerateSpecialCardSchedule(static_cast<int32_t>(record->waveIDs.size()));
  const float hp = RaceTowerUtility::GetHpCoefficient(tower->SelectedRaceType, *record);
  // The converted waves go into the context's cache before StartStageAsync, because the stage
  // passed to it names them only by ID. An ID without a record adds nothing.
  if (_context != nullptr) {
    for (int32_t waveID : record->waveIDs) {
      if (std::shared_ptr<RaceTowerWaveDataData> wave = tower->StageService->GetWaveData(waveID)) {
        _context->AddWaveDataToCache(waveID, ConvertToWaveData(*wave));
      }
    }
  }
  co_await StartStageAsync(ConvertToStageDataSO(*record, hp, record->stageAtkCoefficient), token);
}

// ---------------------------------------------------------------------------------------------
// The clear

bool RaceTowerStagePlayService::CheckClearCondition() {
  if (IsSandbox() || !_isActive || !_currentStageData) return false;
  EnemyManager* enemies = FindEnemyManager();
  if (enemies == nullptr) return false;
  // All the tests are needed together: the alive count can be 0 between two spawns or waves. With
  // 10 waves, an index of 9 is not yet a clear, nor is 10 while enemies are still spawning or an
  // elite is left.
  if (_currentWaveIndex < WaveCount() || enemies->IsSpawning() || enemies->AliveEnemyCount() != 0 ||
      !CheckAllElitesKilled()) {
    return false;
  }
  // This lowers `_isActive`, so the next check returns false and the clear is not processed twice.
  OnStageCompleted();
  return true;
}

bool RaceTowerStagePlayService::TryProcessClearCondition() {
  // A pause-screen exit after the floor was cleared counts as the clear.
  if (!IsSandbox() && _isStageCompleted) return true;
  return CheckClearCondition();
}

void RaceTowerStagePlayService::OnStageCompleted() {
  if (IsSandbox() || !_currentStageData) return;
  // Both flags change before the event goes out, so a listener that asks for the clear again gets
  // true from TryProcessClearCondition without starting a second one.
  _isActive = false;
  _isStageCompleted = true;
  if (_context != nullptr) _context->DispatchStageCompletedEvent(_currentStageData);
  ProcessStageClearAsync().Forget();
}

engine::Task<> RaceTowerStagePlayService::ProcessStageClearAsync() {
  RaceTowerManager* tower = FindRaceTowerManager();
  if (tower == nullptr || FindUIManager() == nullptr || !_currentStageData) co_return;
  // Held locally, with the race and ID copied, because `_currentStageData` may be reset or
  // replaced while the awaits below are pending.
  const std::shared_ptr<StageDataSO> stage = _currentStageData;
  const EUnitRaceType race = tower->SelectedRaceType;
  const int32_t stageID = stage->stageID;
  // The server's answer to the report is not used: the floor counts as cleared either way.
  engine::Task<bool> report = tower->ClearStageAsync(race, stageID);
  co_await report;
  // The tower manager is fetched again after each await; if it is gone, the remaining steps and
  // the result screen are skipped.
  tower = FindRaceTowerManager();
  if (tower == nullptr) co_return;
  tower->SetMaxClearedStage(race, stageID);
  co_await tower->ConsumeChallenge(race);
  tower = FindRaceTowerManager();
  if (tower == nullptr) co_return;
  const RewardMap rewards = tower->GetStageClearReward(race, stageID);
  GameResultData result;
  // The statistics give the full result when present. Otherwise a minimal one is filled in by
  // hand, with the base health shown as 100 percent.
  if (GameStatisticsManager* statistics = FindGameStatistics()) {
    result = statistics->CreateGameResultData(true);
  } else {
    result.IsCleared = true;
    result.StageID = stageID;
    result.StageName = stage->stageName;
    result.BaseHealthPercentage = 100.0f;
  }
  // Replaces any items from the statistics with the floor's reward, and the two clears below drop
  // generated equipment and chips, so the result lists the reward alone.
  result.AcquiredItems = rewards;
  result.GeneratedEquipments.clear();
  result.GeneratedChips.clear();
  ShowResultScreen(std::move(result));
}

// ---------------------------------------------------------------------------------------------
// Neighbours

RaceTowerManager* RaceTowerStagePlayService::FindRaceTowerManager() const {
  return FindRaceTowerNeighbour<RaceTowerManager>();
}
CardManager* RaceTowerStagePlayService::FindCardManager() const { return FindRaceTowerNeighbour<CardManager>(); }
UnitSpawnManager* RaceTowerStagePlayService::FindUnitSpawnManager() const {
  return FindRaceTowerNeighbour<UnitSpawnManager>();
}
MinionManager* RaceTowerStagePlayService::FindMinionManager() const { return FindRaceTowerNeighbour<MinionManager>(); }
SceneManager* RaceTowerStagePlayService::FindSceneManager() const { return FindRaceTowerNeighbour<SceneManager>(); }
UIManager* RaceTowerStagePlayService::FindUIManager() const { return FindRaceTowerNeighbour<UIManager>(); }

// Nullopt marks a missing card manager; the caller treats it like a short draw and skips the
// round.
std::optional<CardChoiceList> RaceTowerStagePlayService::DrawInitialChoices(int32_t count) {
  CardManager* cards = FindCardManager();
  if (cards == nullptr) return std::nullopt;
  return cards->GetCardChoicesArray(count);
}

// Does nothing without a UI manager, which the flow has tested for before the first round.
void RaceTowerStagePlayService::ShowInitialSelection(RaceTowerInitialSelectionData data) {
  UIManager* ui = FindUIManager();
  if (ui == nullptr) return;
  UIParams params;
  params.emplace_back(std::move(data));
  ui->Show<CardSelectionUI>(params);
}

void RaceTowerStagePlayService::ShowBattleScreen() {
  if (UIManager* ui = FindUIManager()) ui->Show<GameUI>();
}

// The result is moved into the screen's parameters; without a UI manager it is dropped, though the
// clear has already been recorded by then.
void RaceTowerStagePlayService::ShowResultScreen(GameResultData result) {
  UIManager* ui = FindUIManager();
  if (ui == nullptr) return;
  UIParams params;
  params.emplace_back(std::move(result));
  ui->Show<GameResultUI>(params);
}

}  // namespace game
