/*
 * Carries a boss from its entrance through damage and phase changes to its defeat, on top of the
 * common enemy behaviour. Initialisation runs the enemy part first, then renews the cancellation
 * source whose token boss waits can take. Each accepted hit lowers the health and then compares
 * the health ratio before and after it, which is how a phase change is found. The entrance and
 * death animations run on unscaled time and fall back to a plain delay when they fail, so whoever
 * awaits them still continues.
 */
#include "game/battle/bosses/BaseBossController.h"

#include <exception>
#include <functional>
#include <limits>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

constexpr int32_t DEATH_BLINKS = 5;
constexpr float DEATH_BLINK_ALPHA = 0.3f;
constexpr float DEATH_BLINK_SECONDS = 0.1f;
constexpr float DEATH_FADE_SECONDS = 0.5f;
constexpr int32_t DEATH_FALLBACK_MS = 1000;

engine::TweenPtr AlphaTo(engine::SpriteRenderer* sprite, float alpha, float seconds) {
  // The callbacks check this reference on every call, because the sprite may be destroyed while
  // the tween is still running.
  engine::Ref<engine::SpriteRenderer> held(sprite);
  auto tween = engine::Tweens::To<float>(
      [held] { return held ? held->color().a : 0.0f; },
      [held](const float& a) {
        if (engine::SpriteRenderer* s = held.Get()) {
          // The colour is read afresh at each step and only its alpha replaced, so a tint set
          // meanwhile by other code survives.
          engine::Color c = s->color();
          c.a = a;
          s->SetColor(c);
        }
      },
      alpha, seconds);
  tween->SetTarget(sprite);
  engine::Tweens::Link(*tween, sprite);
  return tween;
}

}  // namespace

engine::Task<> BaseBossController::InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) {
  co_await BaseEnemyController::InitializeAsync(enemyID, std::move(enemyData));
  // The base call must come first, since it sets up the health read here. A maximum of 0 counts as
  // full health, which avoids a division by zero.
  _previousHealthPercentage = FinalMaxHealth > 0.0f ? CurrentHealth / FinalMaxHealth : 1.0f;
  co_await InitializeBossAsync();
}

engine::Task<> BaseBossController::InitializeBossAsync() {
  // A boss can be initialised again, so the old source is cancelled before it is replaced;
  // otherwise waits from the earlier run would hold a token that nobody can cancel any more.
  if (_bossCancellationTokenSource) {
    _bossCancellationTokenSource->Cancel();
    _bossCancellationTokenSource->Dispose();
  }
  _bossCancellationTokenSource.emplace();
  if (IsInitialized() && IsEnemyType(EEnemyType::Boss)) InitializeBossHealthBar();
  co_return;
}

engine::CancellationToken BaseBossController::BossToken() const {
  // Before the first initialisation there is no source, and callers get a default token.
  return _bossCancellationTokenSource ? _bossCancellationTokenSource->Token() : engine::CancellationToken{};
}

engine::Task<EBossAnimationWait> BaseBossController::WaitForAnimationAsync(std::function<bool()> done,
                                                                         int32_t timeoutMs,
                                                                         engine::CancellationToken token) {
  // A negative timeout means no deadline at all; 1500 ms gives a deadline 1.5 s from now on scene
  // time.
  const float deadline = timeoutMs < 0 ? std::numeric_limits<float>::infinity()
                                       : engine::SceneTime::time() + static_cast<float>(timeoutMs) / 1000.0f;
  bool reached = false;
  // Named before the wait (a lambda temporary inside a co_await expression is destroyed twice by
  // the compiler in use).
  std::function<bool()> finished = [&reached, &done, deadline] {
    // The condition is asked before the deadline, so one that comes true in the very check that
    // passes the deadline still counts as Done. The captured references stay valid because this
    // coroutine's frame outlives the wait.
    reached = done();
    return reached || engine::SceneTime::time() >= deadline;
  };
  const bool cancelled =
      co_await engine::SuppressCancellationThrow(engine::WaitUntil(std::move(finished), std::move(token)));
  if (cancelled) co_return EBossAnimationWait::Stopped;
  co_return reached ? EBossAnimationWait::Done : EBossAnimationWait::TimedOut;
}

engine::Task<EBossAnimationWait> BaseBossController::WaitForAnimationAsync(const BossAnimationSignal& awaited,
                                                                         int32_t timeoutMs,
                                                                         engine::CancellationToken token) {
  // The mark is copied before the first suspension: the caller's signal may be renewed or gone
  // by the time the wait ends.
  const BossAnimationSignal signal = awaited;
  // With no signal to wait for, the caller goes straight on as if the animation had finished.
  if (!signal.Exists()) co_return EBossAnimationWait::Done;
  // Cancellation of the signal must end the wait too, or the caller would sit there until the
  // timeout. The check after the wait then turns that case from Done into Stopped.
  std::function<bool()> marked = [signal] { return signal.IsCompleted() || signal.IsCancelled(); };
  const EBossAnimationWait result = co_await WaitForAnimationAsync(std::move(marked), timeoutMs, std::move(token));
  if (result == EBossAnimationWait::Stopped || signal.IsCancelled()) co_return EBossAnimationWait::Stopped;
  co_return result;
}

engine::Vector2 BaseBossController::GetDesiredSpawnPosition() const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {0.0f, 4.0f};
  // The orthographic camera's conversion does not depend on the depth handed to it.
  return camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()) * SPAWN_SCREEN_X,
                                     static_cast<float>(engine::Screen::height()) * SPAWN_SCREEN_Y});
}

engine::Task<> BaseBossController::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  const float duration = _enterAnimationDuration;
  bool failed = false;
  try {
    engine::Transform* t = transform();
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::Tweens::Move(t, targetPosition, duration)->SetEase(engine::Ease::OutQuad));
    // Join starts the growth together with the move, and the shrink is appended after both. With a
    // duration of 1 s the boss moves for 1 s, grows during the first 0.5 s and returns to scale 1
    // in a further 0.5 s.
    sequence->Join(engine::Tweens::Scale(t, ENTRANCE_SCALE, duration * 0.5f)->SetEase(engine::Ease::OutBack));
    sequence->Append(engine::Tweens::Scale(t, 1.0f, duration * 0.5f)->SetEase(engine::Ease::InBack));
    sequence->SetUpdate(engine::TweenTime::Unscaled).SetTarget(t);
    engine::Tweens::Link(*sequence, this);
    co_await engine::Tweens::WaitForCompletion(sequence);
  } catch (...) {
    RLog::LogError("PlayEnterAnimationAsync 중 오류: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  // C++ allows no co_await inside a catch block, so the handler only sets a flag and the
  // substitute delay is awaited here. The boss becomes ready on either path.
  if (failed) co_await engine::Delay(static_cast<int32_t>(duration * 1000.0f), engine::DelayType::Unscaled);
  IsBossReady = true;
}

engine::Task<> BaseBossController::StartBossLogicAsync() {
  _isBossLogicActive = true;
  co_return;
}

bool BaseBossController::CanTakeBossHit() const {
  return engine::IsAlive(gameObject()) && gameObject()->activeInHierarchy() && CurrentHealth > 0.0f &&
         !IsBeingDestroyed() && !IsInPool();
}

void BaseBossController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                    EUnitType attackerUnitType, engine::Vector2 damageSource) {
  // Hits on a dead, inactive, pooled or vanishing boss are dropped here, before they can change
  // health or start a second defeat.
  if (!CanTakeBossHit()) return;
  // The damage has to be applied first, because HandleBossDamage reads the health that is left.
  TakeDamageInternal(damage, attackerRace, isCritical, attackerUnitType, 0, damageSource);
  HandleBossDamage(damage);
}
void BaseBossController::TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                                    engine::Vector2 damageSource) {
  TakeDamage(damage, attackerRace, false, attackerUnitType, damageSource);
}
void BaseBossController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                    engine::Vector2 damageSource) {
  TakeDamage(damage, attackerRace, isCritical, EUnitType::Marine, damageSource);
}
void BaseBossController::TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource) {
  TakeDamage(damage, attackerRace, false, EUnitType::Marine, damageSource);
}

void BaseBossController::HandleBossDamage(float damage) {
  (void)damage;
  // A maximum of 0 gives no finite ratio, so such a boss never crosses its threshold.
  const float ratio = CurrentHealth / FinalMaxHealth;
  // Only the hit that crosses the threshold changes the phase. With a threshold of 0.5, falling
  // from 0.6 to 0.45 triggers it, while the next hit from 0.45 to 0.3 does not. Health brought
  // back above the threshold arms it again once a hit has recorded the higher ratio. A killing
  // blow changes no phase, as the health must still be above 0.
  if (CurrentHealth > 0.0f && !IsBeingDestroyed() && !IsInPool() && _hasMultiplePhases &&
      _previousHealthPercentage > _phaseChangeHealthThreshold && ratio <= _phaseChangeHealthThreshold) {
    OnPhaseChange(ratio);
  }
  _previousHealthPercentage = ratio;
}

void BaseBossController::OnPhaseChange(float healthPercentage) {
  (void)healthPercentage;
  ++_currentPhase;
}

void BaseBossController::Die() {
  _isBossLogicActive = false;
  // Die cannot await, so the defeat runs as a detached task; the logic flag is already down when
  // it starts.
  OnBossDefeatedAsync().Forget();
}

engine::Task<> BaseBossController::OnBossDefeatedAsync() {
  DieAsEnemy();
  co_return;
}

// Five blinks of 0.2 s each and a 0.5 s fade make 1.5 s in all. Without a sprite, or when the
// sequence throws, a delay of 1 s stands in, awaited after the catch block for the same reason as
// in the entrance.
engine::Task<> BaseBossController::PlayBossDeathAnimation() {
  engine::SpriteRenderer* sprite = SpriteRenderer();
  bool played = false;
  if (sprite != nullptr) {
    try {
      auto sequence = engine::Tweens::Sequence();
      for (int32_t i = 0; i < DEATH_BLINKS; ++i) {
        sequence->Append(AlphaTo(sprite, DEATH_BLINK_ALPHA, DEATH_BLINK_SECONDS));
        sequence->Append(AlphaTo(sprite, 1.0f, DEATH_BLINK_SECONDS));
      }
      sequence->Append(AlphaTo(sprite, 0.0f, DEATH_FADE_SECONDS));
      sequence->SetUpdate(engine::TweenTime::Unscaled).SetTarget(sprite);
      engine::Tweens::Link(*sequence, sprite);
      co_await engine::Tweens::WaitForCompletion(sequence);
      played = true;
    } catch (...) {
      played = false;
    }
  }
  if (!played) co_await engine::Delay(DEATH_FALLBACK_MS, engine::DelayType::Unscaled);
}

void BaseBossController::ForceBossStop() {
  _isBossLogicActive = false;
  IsBossReady = false;
  // Tweens are killed by target: this reaches the entrance sequence, which is set on the
  // transform, but not the death sequence, which is set on the sprite.
  engine::Tweens::Kill(transform());
  // The cancelled source stays in place, so BossToken keeps handing out a cancelled token until
  // InitializeBossAsync creates a new source.
  if (_bossCancellationTokenSource) _bossCancellationTokenSource->Cancel();
}

void BaseBossController::ForceStop() {
  ForceBossStop();
  BaseEnemyController::ForceStop();
}

void BaseBossController::SwitchOffEnemyComponents() {
  // Either component may be absent. Where present, both its own flag and its engine enabled state
  // are switched off, so turning it on again means restoring both.
  if (EnemyMovementComponent* movement = GetEnemyComponent<EnemyMovementComponent>()) {
    movement->SetIsEnabled(false);
    movement->SetEnabled(false);
  }
  if (EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>()) {
    attack->SetIsEnabled(false);
    attack->SetEnabled(false);
  }
}

// Both knockback calls are empty here, so the direction and force of a hit do not move the boss.
void BaseBossController::ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  (void)knockbackDirection, (void)knockbackForce;
}
void BaseBossController::MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  (void)knockbackDirection, (void)knockbackForce;
}

}  // namespace game
