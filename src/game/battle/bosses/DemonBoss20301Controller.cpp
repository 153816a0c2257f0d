/*
 * Runs a stationary boss as a chain of coroutines: set-up reads the enemy data, the entrance marks
 * the boss ready, and StartBossLogicAsync launches a detached loop of cooldown, charge and laser.
 * The phases pass results through fields: _state decides whether knockback counts, ApplyKnockback
 * raises a flag that the charge loop polls, and the _chargeProgress left by the charge sets both
 * the effect and the damage of the shot. The boss can be gone when a wait ends, so the cycle tests
 * its Ref before it uses members again. Defeat is a separate path that takes over _state.
 */
#include "game/battle/bosses/DemonBoss20301Controller.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Enum.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// Paired with the 1.0f that DoCooldownAsync subtracts per step; changing one without the other
// changes how long enemyArg4 seconds last.
constexpr int32_t COOLDOWN_STEP_MS = 1000;
// Keeps the division defined for a charge of zero seconds: 0 / 0.0001 gives progress 0, so that
// laser deals its unscaled damage.
constexpr float MIN_CHARGE_DIVISOR = 0.0001f;
constexpr float DAMAGE_TEXT_RISE = 0.5f;
constexpr float DEBUFF_TEXT_RISE = 0.7f;

}  // namespace

// ------------------------------------------------------------------ set-up and entrance

engine::Task<> DemonBoss20301Controller::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  // Without data the three values keep their defaults of 0, which means no cooldown, no charge and
  // a multiplier of 1.
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    _chargeDuration = data->enemyArg2;
    _maxDamageMultiplierPercent = data->enemyArg3;
    _attackCooldown = data->enemyArg4;
  }
  SwitchOffEnemyComponents();
  _state = EBoss20301State::Idle;
  _chargeProgress = 0.0f;
  if (!_debuffContainer) _debuffContainer = engine::Ref<DebuffContainer>(GetComponentInChildren<DebuffContainer>(true));
  if (DebuffContainer* container = _debuffContainer.Get()) {
    engine::Transform* t = container->transform();
    // The template position is captured once, so a repeated set-up offsets from the same point:
    // with 1.5 the icons stay 1.5 up and do not climb to 3.0.
    if (!_debuffContainerOriginalPosCaptured) {
      _debuffContainerOriginalLocalPos = t->localPosition();
      _debuffContainerOriginalPosCaptured = true;
    }
    t->SetLocalPosition(_debuffContainerOriginalLocalPos + engine::Vector2{0.0f, _displayOffsetY});
  }
}

engine::Task<> DemonBoss20301Controller::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  engine::Ref<DemonBoss20301Controller> self(this);
  if (engine::Animator* animator = _animator.Get()) animator->Play(STATE_WALK, 0, 0.0f);
  co_await WaitForCurrentStateEndAsync(ANIMATION_TIMEOUT_MS);
  if (!self || BossToken().IsCancellationRequested()) co_return;
  SetAnimatorTrigger(TRIGGER_WALK_END);
  co_await WaitForCurrentStateEndAsync(ANIMATION_TIMEOUT_MS);
  if (!self || BossToken().IsCancellationRequested()) co_return;
  // Reached only when neither wait ended in cancellation. Until this is set, Die refuses the
  // death.
  IsBossReady = true;
}

// ------------------------------------------------------------------ the cycle

engine::Task<> DemonBoss20301Controller::StartBossLogicAsync() {
  co_await BaseBossController::StartBossLogicAsync();
  // Detached, so starting the logic returns while the cycle is still running; the token is what
  // stops it from outside.
  RunStateMachineAsync(BossToken()).Forget();
}

engine::Task<> DemonBoss20301Controller::RunStateMachineAsync(engine::CancellationToken token) {
  engine::Ref<DemonBoss20301Controller> self(this);
  try {
    while (self && IsBossLogicActive() && IsAlive() && !token.IsCancellationRequested()) {
      const int32_t frame = engine::Time::frameCount();
      co_await DoCooldownAsync(token);
      // self comes first because IsAlive is a member call and the boss may have been destroyed
      // during the wait.
      if (!self || token.IsCancellationRequested() || !IsAlive()) co_return;
      co_await DoChargingAsync(token);
      if (!self || token.IsCancellationRequested() || !IsAlive()) co_return;
      co_await DoFiringAsync();
      if (!self) co_return;
      // A pass that never waited (no animator, no cooldown, no charge) still takes a frame.
      if (engine::Time::frameCount() == frame &&
          co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) {
        co_return;
      }
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    // Nothing awaits this task, so an error has to be reported here. It also ends the cycle, as
    // the try block surrounds the whole loop.
    RLog::LogError(std::string(LOG_TAG) + " 상태머신 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> DemonBoss20301Controller::DoCooldownAsync(engine::CancellationToken token) {
  _state = EBoss20301State::Cooldown;
  SetAnimatorTrigger(TRIGGER_IDLE);
  engine::Ref<DemonBoss20301Controller> self(this);
  float remaining = _attackCooldown;
  while (remaining > 0.0f && IsAlive() && !token.IsCancellationRequested()) {
    // Tested after each step, so a cancelled or destroyed boss leaves without touching its
    // members.
    if (co_await engine::SuppressCancellationThrow(engine::Delay(COOLDOWN_STEP_MS, token)) || !self) co_return;
    remaining -= 1.0f;
  }
}

void DemonBoss20301Controller::UpdateChargeProgress(float elapsed) {
  _chargeProgress = std::clamp(elapsed / std::max(_chargeDuration, MIN_CHARGE_DIVISOR), 0.0f, 1.0f);
}

engine::Task<> DemonBoss20301Controller::DoChargingAsync(engine::CancellationToken token) {
  _state = EBoss20301State::Charging;
  // Knockback gathered in an earlier charge must not count towards this one, so the flag and the
  // sum both start afresh.
  _isKnockbackInterruptRequested = false;
  _accumulatedKnockback = 0.0f;
  SetAnimatorTrigger(TRIGGER_CHARGING);
  _chargeProgress = 0.0f;
  engine::Ref<DemonBoss20301Controller> self(this);
  float elapsed = 0.0f;
  while (elapsed < _chargeDuration && IsAlive() && !token.IsCancellationRequested()) {
    // Leaves the loop with elapsed as it stands, so an early laser is scaled by the time really
    // charged.
    if (_isKnockbackInterruptRequested) break;
    UpdateChargeProgress(elapsed);
    elapsed += engine::Time::deltaTime();
    if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token)) || !self) co_return;
  }
  // The loop publishes progress before adding the frame's time, so the last frame is still
  // missing. With a 2 s charge and 0.5 s frames it shows 0, 0.25, 0.5 and 0.75; this call brings
  // it to 1.
  UpdateChargeProgress(elapsed);
}

engine::Task<> DemonBoss20301Controller::DoFiringAsync() {
  _state = EBoss20301State::Firing;
  SetAnimatorTrigger(TRIGGER_LASER);
  ActivateLaserVFX();
  // Damage lands as the shot starts; the wait below only holds the cycle until the animation ends.
  ApplyLaserDamage();
  co_await WaitForCurrentStateEndAsync(ANIMATION_TIMEOUT_MS);
}

// The bounds are strict, so exactly 3.3 s already gives the medium effect.
EEffectType DemonBoss20301Controller::SelectLaserVFXByChargeTime(float chargedSeconds) {
  if (chargedSeconds < CHARGE_STAGE_INTERVAL) return EEffectType::VFX_Demon_Boss_Laser_Small;
  if (chargedSeconds < CHARGE_STAGE_INTERVAL * 2.0f) return EEffectType::VFX_Demon_Boss_Laser_Medium;
  return EEffectType::VFX_Demon_Boss_Laser_Large;
}

void DemonBoss20301Controller::ActivateLaserVFX() {
  // Turns progress back into seconds, capped at the full charge: 0.5 of a 10 s charge is 5 s, the
  // medium effect. A charge shorter than 3.3 s can only give the small one.
  const EEffectType effect = SelectLaserVFXByChargeTime(_chargeProgress * _chargeDuration);
  _lastLaserEffect = effect;
  const engine::Transform* firePoint = _firePoint.Get();
  if (!_effectManager || firePoint == nullptr) return;
  PlayLaserVFXAsync(effect, firePoint->position()).Forget();
}

engine::Task<> DemonBoss20301Controller::PlayLaserVFXAsync(EEffectType effectType, engine::Vector2 spawnPos) {
  EffectManager* effects = _effectManager.Get();
  if (effects == nullptr) co_return;
  try {
    co_await effects->PlayEffectAsync(effectType, engine::Vector3(spawnPos), _firePoint.Get(), nullptr);
  } catch (...) {
    RLog::LogError(std::string(LOG_TAG) + " [VFX] PlayEffectAsync 실패 type=" + engine::EnumToString(effectType) + ": " +
                   RLog::MessageOf(std::current_exception()));
  }
}

void DemonBoss20301Controller::ApplyLaserDamage() {
  // The count and the damage are recorded before the target is checked, so they advance even when
  // there is no living base to hit.
  ++_laserCount;
  // With enemyArg3 at 300 and half a charge: 1 + (3 - 1) × 0.5 = 2, double damage. At 100 the
  // charge adds nothing.
  const float multiplier = 1.0f + (_maxDamageMultiplierPercent / 100.0f - 1.0f) * std::clamp(_chargeProgress, 0.0f, 1.0f);
  _lastLaserDamage = FinalAttackDamage * GetOutgoingDamageMultiplier() * multiplier;
  engine::Component* base = GetBaseController();
  if (base == nullptr || !IsBaseAlive(base)) return;
  DamageBase(base, _lastLaserDamage, this);
}

// Moves nothing and ignores the direction; only the force counts. Against a threshold of 0.9, two
// hits of 0.4 make 0.8 and change nothing, while a third makes 1.2 and raises the flag, which
// DoChargingAsync sees on its next pass.
void DemonBoss20301Controller::ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  (void)knockbackDirection;
  if (!IsAlive() || !IsBossLogicActive() || _state != EBoss20301State::Charging) return;
  _accumulatedKnockback += knockbackForce;
  if (_accumulatedKnockback >= _knockbackInterruptThreshold) _isKnockbackInterruptRequested = true;
}

void DemonBoss20301Controller::SetAnimatorTrigger(const char* trigger) const {
  if (engine::Animator* animator = _animator.Get()) {
    animator->ResetTrigger(trigger);
    animator->SetTrigger(trigger);
  }
}

// One frame (so a trigger set just now can start its transition), then the transition, then the
// current state up to its end; never longer than timeoutMs of game time. A cancelled boss token
// ends the wait as if it had run its course.
engine::Task<> DemonBoss20301Controller::WaitForCurrentStateEndAsync(int32_t timeoutMs) {
  if (!_animator) co_return;
  // Holds its own Ref to the animator and not the boss, and a vanished animator counts as ended.
  // inTransition latches to false, so once the first transition is over a later one is not waited
  // for; from then on a normalizedTime of 1, one full pass of the state, ends the wait.
  std::function<bool()> ended = [animatorRef = _animator, firstTest = true, inTransition = true]() mutable {
    if (firstTest) {
      firstTest = false;
      return false;
    }
    const engine::Animator* animator = animatorRef.Get();
    if (animator == nullptr) return true;
    if (inTransition) inTransition = animator->IsInTransition(0);
    return !inTransition && animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
  };
  co_await WaitForAnimationAsync(std::move(ended), timeoutMs, BossToken());
}

// ------------------------------------------------------------------ death

void DemonBoss20301Controller::Die() {
  if (!IsBossReady) {
    CurrentHealth = 1.0f;
    return;
  }
  BaseBossController::Die();
}

engine::Task<> DemonBoss20301Controller::OnBossDefeatedAsync() {
  if (_state == EBoss20301State::Defeated) {
    co_await BaseBossController::OnBossDefeatedAsync();
    co_return;
  }
  // Set before the first wait, so a second call arriving during the escape animation takes the
  // branch above and goes straight to the base defeat.
  _state = EBoss20301State::Defeated;
  engine::Ref<DemonBoss20301Controller> self(this);
  if (engine::Animator* animator = _animator.Get()) {
    animator->Play(STATE_ESCAPE, 0, 0.0f);
    // A step of zero seconds, so the animator is updated after Play without using up any of the
    // escape clip.
    animator->Advance(0.0f);
  }
  co_await WaitForCurrentStateEndAsync(ANIMATION_TIMEOUT_MS);
  if (!self) co_return;
  co_await BaseBossController::OnBossDefeatedAsync();
}

// ------------------------------------------------------------------ texts

void DemonBoss20301Controller::ShowDamageText(float damage, bool isCritical) {
  if (DamageTextManager* texts = FindBattleService<DamageTextManager>()) {
    const engine::Vector2 at = Position() + engine::Vector2{0.0f, _displayOffsetY + DAMAGE_TEXT_RISE};
    texts->ShowDamageText(damage, engine::Vector3(at), isCritical ? EDamageTextType::Critical : GetDamageTextType(damage));
  }
}

void DemonBoss20301Controller::ShowDebuffText(const std::string& debuffName) {
  if (DamageTextManager* texts = FindBattleService<DamageTextManager>()) {
    // At 0.7 against 0.5 for damage, the debuff name appears 0.2 above a damage number shown at
    // the same position.
    const engine::Vector2 at = Position() + engine::Vector2{0.0f, _displayOffsetY + DEBUFF_TEXT_RISE};
    texts->ShowDebuffText(debuffName, engine::Vector3(at), EDamageTextType::Debuff);
  }
}

bool DemonBoss20301Controller::HasAnyInterruptDebuff() const {
  return std::any_of(INTERRUPT_DEBUFFS.begin(), INTERRUPT_DEBUFFS.end(),
                     [this](EDebuffType debuff) { return HasDebuff(debuff); });
}

}  // namespace game
