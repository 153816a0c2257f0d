/*
 * Extends the boss entrance with two groups of escorts and gives the defeat its own ending. The
 * escorts are awaited inside the entrance, one spawn after another, so whoever awaits the entrance
 * waits for them too. Cancelling the boss token ends both groups, while a single failed spawn
 * costs only that escort.
 */
#include "game/battle/bosses/FirstBoss.h"

#include <exception>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"

namespace game {

engine::Task<> FirstBoss::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  co_await BaseBossController::PlayEnterAnimationAsync(targetPosition);
  co_await ExecuteSpawnSpecialLogicAsync();
}

engine::Task<> FirstBoss::ExecuteSpawnSpecialLogicAsync() {
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (!data) {
    RLog::LogError("EnemyData가 null이어서 특수 로직을 실행할 수 없습니다");
    co_return;
  }
  if (!_bossCancellationTokenSource || _bossCancellationTokenSource->IsCancellationRequested()) co_return;
  const int32_t firstCount = bossargs::Count(data->enemyArg1);
  const int32_t secondCount = bossargs::Count(data->enemyArg2);
  const float maxInterval = data->enemyArg3;
  // The manager can go away during the awaits, so a Ref is held and the group loop tests it before
  // each spawn.
  engine::Ref<EnemyManager> enemies(FindBattleService<EnemyManager>());
  if (!enemies) {
    RLog::LogError("EnemyManager를 찾을 수 없어 특수 로직을 실행할 수 없습니다");
    co_return;
  }
  const engine::CancellationToken token = BossToken();
  try {
    co_await SpawnMinionGroup(enemies, FIRST_ESCORT_ID, firstCount, maxInterval, token);
    co_await SpawnMinionGroup(enemies, SECOND_ESCORT_ID, secondCount, maxInterval, token);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError("[FirstBoss] 미니언 스폰 중 예외 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> FirstBoss::SpawnMinionGroup(engine::Ref<EnemyManager> enemyManager, int32_t enemyID, int32_t count,
                                           float maxInterval, engine::CancellationToken token) {
  for (int32_t i = 0; i < count && !token.IsCancellationRequested() && enemyManager; ++i) {
    try {
      co_await enemyManager->SpawnSingleEnemyAsync(enemyID, false);
    } catch (const engine::OperationCanceled&) {
      // Passed on so that a stop in the first group also skips the second; the caller swallows it
      // and the entrance completes.
      throw;
    } catch (...) {
      RLog::LogError("[FirstBoss] 미니언 소환 실패: " + std::to_string(enemyID) + ", " +
                     RLog::MessageOf(std::current_exception()));
    }
    // No pause follows the last member, so the next group starts at once. A count of 3 with a
    // maxInterval of 2 gives two pauses, at most 4 s together; a count of 0 or less spawns
    // nothing.
    if (i < count - 1) {
      const float pause = EnemyBattleRandom::Source().Range(0.0f, maxInterval);
      co_await engine::Delay(bossargs::Milliseconds(pause), token);
    }
  }
}

engine::Task<> FirstBoss::OnBossDefeatedAsync() {
  ForceBossStop();
  if (engine::SpriteRenderer* sprite = SpriteRenderer()) sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  if (EffectManager* effects = FindBattleService<EffectManager>()) {
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Void_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      RLog::LogError("[FirstBoss] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  // The effect is awaited and the boss may be destroyed meanwhile; its death step is skipped then.
  if (IsDestroyed()) co_return;
  DieAsEnemy();
}

}  // namespace game
