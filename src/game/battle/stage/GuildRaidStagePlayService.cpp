/*
 * Runs a guild raid battle: the boss spawns first, then a loop plays the stage's waves, repeating
 * the last one until the service goes inactive or its token is cancelled. Meanwhile damage
 * messages keep overwriting one running total, which shares no step with the loop. When the stage
 * completes or the game is over, that total goes to the guild and, with copies of the damage
 * statistics, to the result screen. Initialize must run before the waves, since the loop returns
 * at once without a context.
 */
#include "game/battle/stage/GuildRaidStagePlayService.h"

#include <algorithm>
#include <optional>

#include "engine/tasks/Awaitables.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StagePlaySteps.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Copies of the entries, each with its damage per second over the game time: the statistics
// service keeps its own entries untouched.
template <class Map>
Map CopiesWithDps(const Map& entries, float gameTime) {
  Map copies;
  for (const auto& [key, stats] : entries) {
    if (!stats) continue;
    // The maps handed in are copies, but their shared pointers still lead to the statistics
    // service's entries. CalculateDPS on those would write into them, so each entry is cloned
    // first.
    auto copy = std::make_shared<typename Map::mapped_type::element_type>(*stats);
    copy->CalculateDPS(gameTime);
    copies.emplace(key, std::move(copy));
  }
  return copies;
}

}  // namespace

void GuildRaidStagePlayService::Initialize(IStageServiceContext* context) {
  BaseStagePlayService::Initialize(context);
  // The broker pointer doubles as the "subscribed" mark: a second Initialize without a Cleanup
  // between them does not subscribe again.
  if (_messageBroker == nullptr) {
    _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
    if (_messageBroker != nullptr) {
      _messageBroker->Subscribe<GuildRaidDamageEventData>(this, &GuildRaidStagePlayService::OnDamageUpdated);
    }
  }
}

void GuildRaidStagePlayService::ResetState() {
  BaseStagePlayService::ResetState();
  // The subscription outlives a reset; only the total and the once-per-battle flag start over, so
  // the next battle can show its own result.
  _lastTotalDamage = 0;
  _resultShown = false;
}

void GuildRaidStagePlayService::Cleanup() {
  if (_messageBroker != nullptr) {
    _messageBroker->Unsubscribe<GuildRaidDamageEventData>(this);
    // Clearing the pointer lets a later Initialize subscribe anew.
    _messageBroker = nullptr;
  }
  BaseStagePlayService::Cleanup();
}

void GuildRaidStagePlayService::HandleLevelUp(int32_t newLevel) {
  if (IsSandbox() || !_currentStageData || newLevel < StagePlaySteps::CLEAR_LEVEL) return;
  _hasReachedLevel20 = true;
}

void GuildRaidStagePlayService::SyncWaveDataState(std::shared_ptr<WaveDataData> wave, int32_t index) {
  _currentWaveData = wave;
  _currentWaveIndex = index;
  // The member took its copy above, because the move leaves `wave` empty.
  if (_context != nullptr) _context->SyncCurrentWaveData(std::move(wave), index);
}

engine::Task<> GuildRaidStagePlayService::ProcessWavesAsync(engine::CancellationToken token) {
  engine::Ref<EnemyManager> enemies(FindEnemyManager());
  if (!enemies || !_currentStageData || _context == nullptr) co_return;
  // This local pointer keeps the same stage alive across every co_await, even if the member is
  // changed meanwhile.
  const std::shared_ptr<StageDataSO> stage = _currentStageData;
  const int32_t waveCount = WaveCount();
  if (waveCount > 0) {
    // The first wave becomes the current one before the boss spawns, without a wave-started
    // message; the loop sends that when it reaches cursor 0.
    std::shared_ptr<WaveDataData> first = co_await _context->LoadWaveDataAsync(stage->waveIDs.front());
    if (first) SyncWaveDataState(first, 0);
  }
  // The boss first, whatever wave it is listed for.
  co_await SpawnBossForWaveAsync(enemies, stage->bossSpawnWave, token);
  // Without waves the raid is the boss alone. Going on would clamp the index below to -1, and at()
  // would throw.
  if (waveCount == 0) co_return;
  try {
    for (int32_t cursor = 0; _isActive && !token.IsCancellationRequested(); ++cursor) {
      // With 3 waves, cursors 0, 1, 2, 3, 4 pick entries 0, 1, 2, 2, 2. The messages get the
      // unclamped cursor, so the wave index keeps rising past the list's end.
      const int32_t waveID = stage->waveIDs.at(static_cast<size_t>(std::min(cursor, waveCount - 1)));
      if (_context == nullptr) co_return;
      std::shared_ptr<WaveDataData> wave = co_await _context->LoadWaveDataAsync(waveID);
      // Context and enemy manager are tested again because either may have gone during the load. A
      // wave that did not load spawns nothing, yet the pause below still runs and keeps the loop
      // from spinning.
      if (wave && _context != nullptr && enemies) {
        SyncWaveDataState(wave, cursor);
        _context->DispatchWaveStartedEvent(wave, cursor);
        co_await StagePlaySteps::SpawnWaveAsync(enemies, wave, token);
      }
      try {
        // Waits for the spawning to finish, not for the enemies to die, so waves can overlap on
        // the field.
        while (_isActive && enemies && enemies->IsSpawning() && !token.IsCancellationRequested()) {
          co_await engine::Delay(StagePlaySteps::SPAWN_POLL_MS, engine::DelayType::Scaled, token);
        }
      } catch (const engine::OperationCanceled&) {
        // Only the wait ends here; the pause below ends the loop.
      }
      if (_context != nullptr) _context->DispatchWaveCompletedEvent();
      co_await engine::Delay(WAVE_INTERVAL_MS, engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
}

void GuildRaidStagePlayService::ShowResult() {
  if (_resultShown) return;
  // Set before any work, so stage completion and game over, which both lead here, cannot submit
  // the damage twice.
  _resultShown = true;
  if (!IsSandbox()) {
    if (GuildManager* guild = FindGuildManager()) guild->SubmitRaidClear(_lastTotalDamage);
  }
  // These stay unset when there is no statistics service, which differs from a map without
  // entries.
  std::optional<UnitStatsMap> units;
  std::optional<MinionStatsMap> minions;
  std::optional<MinionStatsMap> rentals;
  if (GameStatisticsManager* statistics = FindGameStatistics()) {
    const float gameTime = statistics->GetGameElapsedTime();
    units = CopiesWithDps(statistics->UnitDamageStatsMap(), gameTime);
    minions = CopiesWithDps(statistics->MinionDamageStatsMap(), gameTime);
    rentals = CopiesWithDps(statistics->RentalMinionDamageStatsMap(), gameTime);
  }
  const int32_t stageID = _currentStageData ? _currentStageData->stageID : 0;
  ShowResultScreen(GameResultData::FromGuildRaid(_lastTotalDamage, stageID, std::move(units), std::move(minions),
                                                 std::move(rentals)));
}

GuildManager* GuildRaidStagePlayService::FindGuildManager() const { return FindManagerQuietly<GuildManager>(); }

void GuildRaidStagePlayService::ShowResultScreen(GameResultData result) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Without a UI manager the result is dropped; the guild submission has already been made by
  // then.
  if (ui == nullptr) return;
  UIParams params;
  params.emplace_back(std::move(result));
  ui->Show<GameResultUI>(params);
}

}  // namespace game
