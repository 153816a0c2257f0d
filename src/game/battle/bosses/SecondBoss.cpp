/*
 * Drives a boss that fades in at one side, drifts diagonally downward between two side limits and
 * summons minions on the way. The entrance works out the drift direction, the logic start switches
 * on drift and summons, and the frame update then moves the boss and watches the summon cooldown.
 * Damage can start a second, longer summon when enough health is lost; while it runs, the periodic
 * summon starts no further minion. Both summons run detached from their callers and hold a token
 * of the boss's own cancellation source, which defeat, a forced stop and destruction cancel. They
 * check that token and the boss's state after their waits, because either may have changed
 * meanwhile.
 */
#include "game/battle/bosses/SecondBoss.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
constexpr float BOSS_FADE_SECONDS = 1.0f;
constexpr float BOSS_FADE_START_SCALE = 0.5f;
constexpr float MINION_FADE_SECONDS = 1.5f;
constexpr float MINION_FADE_START_SCALE = 0.3f;
constexpr float MINION_DROP = 0.6f;
const engine::Vector2 SUMMON_OFFSET{0.0f, -1.1f};
const engine::Vector2 SUMMON_EFFECT_OFFSET{0.0f, -1.77f};
const engine::Vector2 SKILL_SPAWN_OFFSET{0.0f, -0.4f};

}  // namespace

// ------------------------------------------------------------------ set-up and entrance

engine::Task<> SecondBoss::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  // Cancelling the old source before the new one is made ends summons still waiting from an
  // earlier initialisation; they hold the old token and would not notice the new source.
  CancelOwnSource(true);
  _cancellationTokenSource.emplace();
  _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // A missing animator or effect manager is only logged. Later uses check the reference again, so
  // the boss still fights without its animations or effects.
  if (!_animator) RLog::LogError("SecondBoss: Animator 컴포넌트를 찾을 수 없습니다");
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) RLog::LogError("SecondBoss: EffectManager를 찾을 수 없습니다");
  DisableDefaultMovement();
  DisableDefaultAttack();
  PlayAnimation(ANIM_IDLE);
}

// Only the engine switch goes off: the enemy's frame update runs a component while its own flag is
// on, so the boss still walks toward the Vordan and strikes it beside its drift.
void SecondBoss::DisableDefaultMovement() {
  if (EnemyMovementComponent* movement = GetEnemyComponent<EnemyMovementComponent>()) movement->SetEnabled(false);
}

void SecondBoss::DisableDefaultAttack() {
  if (EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>()) attack->SetEnabled(false);
}

void SecondBoss::PlayAnimation(const char* state) {
  if (engine::Animator* animator = _animator.Get()) animator->Play(state);
}

// A summon takes its token once, at its start, and so stays bound to the source of that moment
// even if InitializeBossAsync replaces it later.
engine::CancellationToken SecondBoss::OwnToken() const {
  return _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken{};
}

// With dispose false the cancelled source stays in place, so OwnToken() keeps handing out a
// cancelled token and a summon started afterwards ends at its first check. With dispose true the
// source is gone, and calling this again does nothing.
void SecondBoss::CancelOwnSource(bool dispose) {
  if (!_cancellationTokenSource) return;
  _cancellationTokenSource->Cancel();
  if (dispose) {
    _cancellationTokenSource->Dispose();
    _cancellationTokenSource.reset();
  }
}

engine::Vector2 SecondBoss::GetDesiredSpawnPosition() const {
  // Side 0 is the left edge, any other value the right. InitializeDiagonalMovement reads the side
  // back from the sign of x, so the two must agree.
  const int32_t side = EnemyBattleRandom::Source().Range(0, 2);
  return {side == 0 ? -SIDE_X : SIDE_X, SPAWN_Y};
}

// The drift direction is set only after the fade-in, from the target position, so this has to
// finish before StartBossLogicAsync lets the boss move.
engine::Task<> SecondBoss::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  co_await PlayBossFadeInAnimation();
  InitializeDiagonalMovement(targetPosition);
}

// Grows the boss from half to full size, with OutBack's slight overshoot, while its alpha rises
// from 0 to the value the sprite had before. Errors are logged and not passed on, so a failed
// animation does not stop the entrance.
engine::Task<> SecondBoss::PlayBossFadeInAnimation() {
  engine::Transform* t = transform();
  if (t == nullptr) {
    RLog::LogError("SecondBoss Transform이 null입니다");
    co_return;
  }
  bool failed = false;
  try {
    t->SetLocalScale({BOSS_FADE_START_SCALE, BOSS_FADE_START_SCALE});
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Scale(t, 1.0f, BOSS_FADE_SECONDS)->SetEase(engine::Ease::OutBack));
    if (engine::SpriteRenderer* sprite = SpriteRenderer()) {
      // The colour is read before the sprite is hidden, since its alpha is the fade's goal. Each
      // step writes this red, green and blue again, so a tint set by other code during the fade is
      // overwritten.
      const engine::Color shown = sprite->color();
      engine::Color hidden = shown;
      hidden.a = 0.0f;
      sprite->SetColor(hidden);
      engine::Ref<engine::SpriteRenderer> held(sprite);
      auto fade = engine::Tweens::To<float>([held] { return held ? held->color().a : 0.0f; },
                                            [held, shown](const float& a) {
                                              if (engine::SpriteRenderer* s = held.Get()) {
                                                engine::Color c = shown;
                                                c.a = a;
                                                s->SetColor(c);
                                              }
                                            },
                                            shown.a, BOSS_FADE_SECONDS);
      fade->SetEase(engine::Ease::OutQuad).SetTarget(sprite);
      engine::Tweens::Link(*fade, sprite);
      sequence->Join(fade);
    }
    // Unscaled time lets the entrance run on while the game's time scale is slowed or zero.
    sequence->SetUpdate(engine::TweenTime::Unscaled).SetTarget(t);
    engine::Tweens::Link(*sequence, this);
    co_await engine::Tweens::WaitForCompletion(sequence);
  } catch (...) {
    RLog::LogError("SecondBoss 페이드인 애니메이션 실행 중 오류: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  // A failure may leave the scale anywhere between 0.5 and 1, so full size is set directly.
  if (failed && !IsDestroyed()) transform()->SetLocalScale({1.0f, 1.0f});
}

void SecondBoss::InitializeDiagonalMovement(engine::Vector2 start) {
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (!data) return;
  // enemyArg4 is the angle below the horizontal in degrees; zero or less selects DEFAULT_ANGLE.
  _movementAngle = data->enemyArg4 > 0.0f ? data->enemyArg4 : DEFAULT_ANGLE;
  const float radians = _movementAngle * DEGREES_TO_RADIANS;
  // The boss heads inward and down. At 30 degrees a start on the left gives about (0.87, -0.5),
  // and a start on the right, or at x = 0, gives (-0.87, -0.5).
  const engine::Vector2 direction{start.x < 0.0f ? std::cos(radians) : -std::cos(radians), -std::sin(radians)};
  _movementDirection = direction.magnitude() > 1e-5f ? direction.normalized() : engine::Vector2{};
}

// ------------------------------------------------------------------ logic and frames

engine::Task<> SecondBoss::StartBossLogicAsync() {
  // The base start is awaited first because ExecuteSpecialLogicAsync gives up at once while
  // IsBossLogicActive() is false.
  co_await BaseBossController::StartBossLogicAsync();
  _isMovementActive = true;
  StartSpecialLogic();
}

// The first summon starts here without waiting for the cooldown. Cooldowns count from the start of
// a summon, not its end: with enemyArg2 = 8, summons are due at about 0, 8 and 16 s.
void SecondBoss::StartSpecialLogic() {
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (!data) return;
  _isSpecialLogicActive = true;
  _specialLogicCooldown = data->enemyArg2;
  _lastSpecialLogicTime = engine::SceneTime::time();
  ExecuteSpecialLogicAsync().Forget();
}

void SecondBoss::Update() {
  BaseBossController::Update();
  if (!IsInitialized() || !IsAlive() || !IsBossLogicActive()) return;
  UpdateDiagonalMovement();
  UpdateSpecialLogic();
}

void SecondBoss::UpdateDiagonalMovement() {
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (!_isMovementActive || !IsBossLogicActive() || !data) return;
  engine::Transform* t = transform();
  // Reaching the lowest height ends the drift until StartBossLogicAsync runs again; the summons go
  // on from where the boss stands. The test comes before the step, so the last step may end
  // slightly below the limit.
  if (t->position().y <= _minYPosition) {
    _isMovementActive = false;
    return;
  }
  t->SetPosition(t->position() + _movementDirection * (data->moveSpeed * engine::Time::deltaTime()));
  CheckWallCollisionAndBounce();
}

// The bounce is measured against the main camera's view; without a camera there is none.
void SecondBoss::CheckWallCollisionAndBounce() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector2 at = transform()->position();
  // The direction is tested along with the position so that a boss still outside the limit after
  // turning is not turned again in the next frame, which would leave it jittering at the edge.
  if ((at.x <= -SIDE_X && _movementDirection.x < 0.0f) || (at.x >= SIDE_X && _movementDirection.x > 0.0f)) {
    _movementDirection.x = -_movementDirection.x;
  }
  const float top = camera->ViewportToWorldPoint({1.0f, 1.0f}).y;
  if (at.y >= top - TOP_MARGIN && _movementDirection.y > 0.0f) _movementDirection.y = -_movementDirection.y;
}

void SecondBoss::UpdateSpecialLogic() {
  const float now = engine::SceneTime::time();
  if (!_isSpecialLogicActive || !IsBossLogicActive() || now < _lastSpecialLogicTime + _specialLogicCooldown) return;
  // The time is stored even if the summon then gives up because the health skill is running. That
  // turn is skipped, and the next one is due a full cooldown later.
  _lastSpecialLogicTime = now;
  ExecuteSpecialLogicAsync().Forget();
}

// ------------------------------------------------------------------ the periodic summon

engine::Task<> SecondBoss::ExecuteSpecialLogicAsync() {
  // The shared pointer is copied, not referenced, so the data outlives the waits below.
  const std::shared_ptr<const EnemyDataSO> data = EnemyData();
  if (!data || !IsBossLogicActive() || _isSpecialSkillActive) co_return;
  const engine::CancellationToken token = OwnToken();
  if (token.IsCancellationRequested()) co_return;
  const int32_t count = bossargs::Count(data->enemyArg1);
  const float maxPause = data->enemyArg3;
  engine::Ref<EnemyManager> enemies(FindBattleService<EnemyManager>());
  if (!enemies) {
    RLog::LogError("EnemyManager를 찾을 수 없어 특수 로직을 실행할 수 없습니다");
    co_return;
  }
  // The conditions are checked between minions: a health skill that starts meanwhile lets the
  // current minion finish and drops the rest.
  for (int32_t i = 0; i < count && IsBossLogicActive() && !_isSpecialSkillActive && !token.IsCancellationRequested();
       ++i) {
    bool cancelled = false;
    try {
      PlayAnimation(ANIM_ATTACK);
      co_await engine::Delay(bossargs::Milliseconds(SPAWN_DELAY), token);
      if (token.IsCancellationRequested() || IsDestroyed()) co_return;
      // The position is read after the delay because the boss drifts during it. From (1, 3) the
      // effect plays at (1, 1.23) and the minion appears at (1, 1.9), then slides to (1, 1.3) in
      // its fade-in.
      const engine::Vector2 spawnPoint = Position() + SUMMON_OFFSET;
      if (EffectManager* effects = _effectManager.Get()) {
        // The minion waits for the effect's task to end. Without an effect manager the sound is
        // skipped too and the minion comes at once.
        co_await effects->PlayEffectAsync(EEffectType::VFX_Zerg_Boss_Spawn, engine::Vector3(Position() + SUMMON_EFFECT_OFFSET));
        AudioUtils::RequestPlaySFX("12301SpawnSkill", 1.0f, 1.0f);
      }
      if (token.IsCancellationRequested() || IsDestroyed()) co_return;
      co_await SpawnMinionWithFadeInAsync(enemies, MINION_ID, spawnPoint, token);
      if (token.IsCancellationRequested() || IsDestroyed()) co_return;
      PlayAnimation(ANIM_IDLE);
      // There is no pause after the last minion: a count of 3 gives two pauses, each drawn between
      // 0 and enemyArg3 seconds.
      if (i != count - 1) {
        const float pause = EnemyBattleRandom::Source().Range(0.0f, maxPause);
        co_await engine::Delay(bossargs::Milliseconds(pause), token);
      }
    } catch (const engine::OperationCanceled&) {
      cancelled = true;
    } catch (...) {
      // An ordinary failure costs only this minion and the loop moves on to the next index; a
      // cancellation ends the whole summon.
      if (IsDestroyed()) co_return;
      RLog::LogError("SecondBoss 미니언 생성 실패: " + std::to_string(MINION_ID) + ", " +
                     RLog::MessageOf(std::current_exception()));
      PlayAnimation(ANIM_IDLE);
    }
    if (cancelled) co_return;
  }
}

// ------------------------------------------------------------------ health steps

void SecondBoss::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                            engine::Vector2 damageSource) {
  if (!engine::IsAlive(gameObject()) || !gameObject()->activeInHierarchy() || !IsAlive()) return;
  // The base applies the damage first, since the threshold check needs the reduced health and must
  // see whether the hit killed the boss.
  BaseBossController::TakeDamage(damage, attackerRace, isCritical, attackerUnitType, damageSource);
  CheckHealthThresholds();
}

void SecondBoss::CheckHealthThresholds() {
  if (!IsAlive() || !IsBossLogicActive() || !EnemyData() || _isSpecialSkillActive || FinalMaxHealth <= 0.0f) return;
  // Counts the whole steps of health lost. With a step of 0.2, health 55 of 100 gives 0.45 / 0.2 =
  // 2.25, so 2. One hit that crosses two steps starts a single skill. Steps crossed while a skill
  // runs are not recorded, because of the return above, so the first hit after it ends can still
  // trigger one.
  const auto lost = static_cast<int32_t>(std::floor((1.0f - CurrentHealth / FinalMaxHealth) / HEALTH_THRESHOLD));
  if (lost <= _healthThresholdsTriggered) return;
  _healthThresholdsTriggered = lost;
  ExecuteHealthBasedSpecialSkillAsync().Forget();
}

engine::Task<> SecondBoss::ExecuteHealthBasedSpecialSkillAsync() {
  const std::shared_ptr<const EnemyDataSO> data = EnemyData();
  const engine::CancellationToken token = OwnToken();
  if (_isSpecialSkillActive || !data || !IsBossLogicActive() || token.IsCancellationRequested()) co_return;
  // Set before the first wait, so that another hit cannot start a second skill and the periodic
  // summon stops before its next minion.
  _isSpecialSkillActive = true;
  try {
    const float duration = data->enemyArg5;
    const int32_t total = bossargs::Count(data->enemyArg6);
    engine::Ref<EnemyManager> enemies(FindBattleService<EnemyManager>());
    if (!enemies) {
      RLog::LogError("EnemyManager를 찾을 수 없어 특수 스킬을 실행할 수 없습니다");
    } else {
      PlayAnimation(ANIM_ATTACK_LOOP);
      const float start = engine::SceneTime::time();
      int32_t spawned = 0;
      // For 10 s and 5 minions this is 2 s. The effect and the fade-in take their time on top of
      // it, so the duration may end the loop before the total is reached. A total of 0 avoids the
      // division and skips the loop.
      const float interval = total > 0 ? duration / static_cast<float>(total) : 0.0f;
      bool ended = false;
      while (!ended && engine::SceneTime::time() - start < duration && IsBossLogicActive() && IsAlive() &&
             !token.IsCancellationRequested() && spawned < total) {
        try {
          if (IsDestroyed()) break;
          const engine::Vector2 spawnPoint = Position() + SKILL_SPAWN_OFFSET;
          if (EffectManager* effects = _effectManager.Get()) {
            co_await effects->PlayEffectAsync(EEffectType::VFX_Zerg_Boss_Spawn, engine::Vector3(spawnPoint));
          }
          if (token.IsCancellationRequested() || IsDestroyed()) break;
          co_await SpawnMinionWithFadeInAsync(enemies, MINION_ID, spawnPoint, token);
          // SpawnMinionWithFadeInAsync keeps its failures to itself, so a minion that did not
          // appear counts towards the total as well.
          ++spawned;
          if (token.IsCancellationRequested() || IsDestroyed()) break;
          if (spawned < total) co_await engine::Delay(bossargs::Milliseconds(interval), token);
        } catch (const engine::OperationCanceled&) {
          ended = true;
        } catch (...) {
          if (IsDestroyed()) {
            ended = true;
          } else {
            RLog::LogError("SecondBoss 특수 스킬 미니언 생성 실패: " + RLog::MessageOf(std::current_exception()));
          }
        }
      }
      if (!ended && !token.IsCancellationRequested() && !IsDestroyed()) PlayAnimation(ANIM_IDLE);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    if (!IsDestroyed()) {
      RLog::LogError("SecondBoss 특수 스킬 실행 중 오류: " + RLog::MessageOf(std::current_exception()));
      PlayAnimation(ANIM_IDLE);
    }
  }
  // Each path after the flag was set has to arrive here, which is why errors are caught above. An
  // early co_return in between would leave it set and block both kinds of summon.
  _isSpecialSkillActive = false;
}

// ------------------------------------------------------------------ minions

engine::Task<> SecondBoss::SpawnMinionWithFadeInAsync(engine::Ref<EnemyManager> enemyManager, int32_t enemyID,
                                                      engine::Vector2 spawnPosition, engine::CancellationToken token) {
  if (token.IsCancellationRequested() || !enemyManager) co_return;
  try {
    engine::Ref<BaseEnemyController> minion =
        co_await enemyManager->SpawnSingleEnemyAtPositionAsync(enemyID, spawnPosition, false);
    if (!minion) {
      RLog::LogError("미니언 생성 실패: " + std::to_string(enemyID) + " at (" + std::to_string(spawnPosition.x) + ", " +
                     std::to_string(spawnPosition.y) + ")");
      co_return;
    }
    // A cancellation during the spawn skips only the fade-in; the minion already created stays on
    // the field.
    if (token.IsCancellationRequested()) co_return;
    // Awaiting the fade-in holds the caller for its 1.5 s, so one summon brings its minions one
    // after another.
    co_await PlayMinionFadeInAnimation(minion, spawnPosition);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    if (!IsDestroyed()) {
      RLog::LogError("미니언 페이드인 생성 중 오류: " + std::to_string(enemyID) + ", " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
}

engine::Task<> SecondBoss::PlayMinionFadeInAnimation(engine::Ref<BaseEnemyController> minion,
                                                     engine::Vector2 startPosition) {
  BaseEnemyController* live = minion.Get();
  if (live == nullptr || live->transform() == nullptr) {
    RLog::LogError("미니언 컨트롤러 또는 Transform이 null입니다");
    co_return;
  }
  const engine::Vector2 target = startPosition + engine::Vector2{0.0f, -MINION_DROP};
  bool failed = false;
  try {
    engine::Transform* t = live->transform();
    t->SetLocalScale({MINION_FADE_START_SCALE, MINION_FADE_START_SCALE});
    const int32_t version = live->SpawnVersion();
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Move(t, target, MINION_FADE_SECONDS)->SetEase(engine::Ease::OutQuad));
    sequence->Join(engine::Tweens::Scale(t, 1.0f, MINION_FADE_SECONDS)->SetEase(engine::Ease::OutBack));
    // A minion that dies meanwhile goes back to its pool: its next life must not be moved.
    sequence->SetUpdate(engine::TweenTime::Unscaled).SetTarget(t).SetLink([minion, version] {
      const BaseEnemyController* m = minion.Get();
      return m != nullptr && m->SpawnVersion() == version && !m->IsInPool();
    });
    co_await engine::Tweens::WaitForCompletion(sequence);
  } catch (...) {
    RLog::LogError("미니언 페이드인 애니메이션 실행 중 오류: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  // A broken animation may leave the minion small and part-way down, so it is given the size and
  // place the animation would have ended with.
  if (failed) {
    if (BaseEnemyController* still = minion.Get()) {
      still->transform()->SetLocalScale({1.0f, 1.0f});
      still->transform()->SetPosition(target);
    }
  }
}

// ------------------------------------------------------------------ the end

engine::Task<> SecondBoss::OnBossDefeatedAsync() {
  // The source is cancelled but kept, so that hits or frames arriving during the death effect
  // cannot start a new summon.
  CancelOwnSource(false);
  _isMovementActive = false;
  _isSpecialLogicActive = false;
  // The sprite is hidden at once, leaving only the death effect to be seen while it is awaited.
  if (engine::SpriteRenderer* sprite = SpriteRenderer()) sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  if (EffectManager* effects = _effectManager.Get()) {
    // A failed death effect must not keep the boss from dying: the stage would never clear.
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Zerg_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
    }
  }
  // The boss may have been destroyed while the effect played, and DieAsEnemy must not run on it
  // then.
  if (IsDestroyed()) co_return;
  DieAsEnemy();
}

void SecondBoss::ForceBossStop() {
  _isMovementActive = false;
  _isSpecialLogicActive = false;
  // Cancelling wakes the summons waiting in a delay; they end through OperationCanceled, which
  // they treat as a normal end and do not log.
  CancelOwnSource(false);
  BaseBossController::ForceBossStop();
}

void SecondBoss::OnDestroy() {
  // Here the source is disposed of as well, since no later summon will ask for its token.
  CancelOwnSource(true);
  _isMovementActive = false;
  _isSpecialLogicActive = false;
  BaseBossController::OnDestroy();
}

}  // namespace game
