/*
 * Drives a boss through two attack phases from a per-frame Update, with coroutines for whatever
 * takes time. The phase flags link the two: OnPhaseChange raises a request, Update hands it to the
 * transition coroutine, and that coroutine opens phase 2 when its animation wait ends. Both phases
 * share _lastAttackTime and one delayed-damage coroutine, which checks the boss and the base again
 * before it hits. Cooldowns, phase 2 range and damage multiplier are read from the enemy data
 * once, at initialization.
 */
#include "game/battle/bosses/FireBoss16301.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// Lands exactly on the target once it is within maxStep, so a mover can't overshoot. From (0, 3)
// to (0, 1) with a step of 0.5 it gives (0, 2.5).
engine::Vector2 StepTowards(engine::Vector2 from, engine::Vector2 to, float maxStep) {
  const engine::Vector2 d = to - from;
  const float distance = d.magnitude();
  if (distance <= maxStep || distance <= 0.0f) return to;
  return from + d / distance * maxStep;
}

}  // namespace

engine::Task<> FireBoss16301::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _hasMultiplePhases = true;
  _phaseChangeHealthThreshold = PHASE_CHANGE_HEALTH_THRESHOLD;
  _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  CacheEffectObjects();
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    _phase1AttackCooldown = data->attackDelay;
    _phase2AttackRange = data->enemyArg3;
    // Both arguments are percentages on top of 100: an attackDelay of 2 with enemyArg5 at 50 gives
    // a cooldown of 3 s, and enemyArg4 at 50 gives 1.5 times the damage.
    _phase2AttackCooldown = data->attackDelay * (data->enemyArg5 / 100.0f + 1.0f);
    _phase2DamageMultiplier = data->enemyArg4 / 100.0f + 1.0f;
  }
  DisableDefaultComponents();
}

// Both switches go off: the enemy's frame update runs a component while its own flag is on.
void FireBoss16301::DisableDefaultComponents() { SwitchOffEnemyComponents(); }

void FireBoss16301::CacheEffectObjects() {
  for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
    if (t->gameObject()->name() == EFFECT_DIE) t->gameObject()->SetActive(false);
  }
}

engine::Task<> FireBoss16301::StartBossLogicAsync() { co_await BaseBossController::StartBossLogicAsync(); }

float FireBoss16301::GetPhase1Damage() const { return FinalAttackDamage * GetOutgoingDamageMultiplier(); }

void FireBoss16301::Update() {
  BaseBossController::Update();
  if (!IsInitialized() || !IsAlive() || !IsBossLogicActive() || _isPhaseTransitioning) return;
  // While an attack state plays, the request stays raised and the current phase goes on; clearing
  // it before the launch lets one request start one transition.
  if (_pendingPhaseChange && !IsInAttackState()) {
    _pendingPhaseChange = false;
    StartPhase2TransitionAsync().Forget();
    return;
  }
  if (!_isPhase2Active) {
    UpdatePhase1Attack();
  } else {
    UpdatePhase2Movement();
    UpdatePhase2Attack();
  }
}

bool FireBoss16301::IsInAttackRange(float range) const {
  if (GetBaseController() == nullptr) return false;
  return (Position() - BasePosition()).magnitude() <= range + ATTACK_RANGE_TOLERANCE;
}

void FireBoss16301::MoveTowardAttackRange(float range) {
  if (GetBaseController() == nullptr) return;
  const float speed = EnemyData() ? EnemyData()->moveSpeed : 0.0f;
  const engine::Vector2 target{0.0f, BasePosition().y + range};
  transform()->SetPosition(StepTowards(Position(), target, speed * engine::Time::deltaTime()));
}

void FireBoss16301::UpdatePhase1Attack() {
  const float range = EnemyData() ? EnemyData()->attackRange : 0.0f;
  if (!IsInAttackRange(range)) {
    _isInPhase1Range = false;
    MoveTowardAttackRange(range);
    return;
  }
  const float now = engine::SceneTime::time();
  // The arrival frame only starts the clock: arriving at 10 s with a cooldown of 2 s, the boss
  // first attacks at 12 s. Leaving the range clears the flag, so the next arrival waits afresh.
  if (!_isInPhase1Range) {
    _isInPhase1Range = true;
    _lastAttackTime = now;
    return;
  }
  if (now - _lastAttackTime < _phase1AttackCooldown) return;
  _lastAttackTime = now;
  SetTrigger(TRIGGER_ATTACK);
  // The damage is worked out now, so a multiplier that changes during the delay doesn't alter this
  // hit.
  ApplyDamageAfterDelayAsync(GetPhase1Damage(), _phase1DamageDelay, BossToken()).Forget();
}

// A hit can land in the middle of an attack, so this only raises a request for Update. Requests
// during or after the transition are dropped, which keeps phase 2 from being entered twice.
void FireBoss16301::OnPhaseChange(float healthPercentage) {
  BaseBossController::OnPhaseChange(healthPercentage);
  if (!_isPhase2Active && !_isPhaseTransitioning) _pendingPhaseChange = true;
}

engine::Task<> FireBoss16301::StartPhase2TransitionAsync() {
  if (_isPhase2Active) co_return;
  _isPhaseTransitioning = true;
  SetTrigger(TRIGGER_PHASE_CHANGE);
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    BaseEnemyController::ApplyGlobalMoveSpeedBoost(data->enemyArg1, data->enemyArg2);
  }
  const engine::CancellationToken token = BossToken();
  co_await WaitForStateExitAsync(ANIM_PHASE2_START, token);
  if (IsDestroyed()) co_return;
  _isPhase2Active = true;
  _isPhaseTransitioning = false;
  ResetPhase2FallSpeed();
}

void FireBoss16301::ResetPhase2FallSpeed() {
  _phase2FallGrowthTimer = 0.0f;
  _phase2FallSpeed = (EnemyData() ? EnemyData()->moveSpeed : 0.0f) * _phase2FallStartSpeedMultiplier;
}

void FireBoss16301::UpdatePhase2Movement() {
  if (_hasReachedPhase2Position) return;
  MoveTowardAttackRangeWithAcceleration(_phase2AttackRange);
  if (IsInAttackRange(_phase2AttackRange)) {
    _hasReachedPhase2Position = true;
    _lastAttackTime = engine::SceneTime::time();
  }
}

void FireBoss16301::MoveTowardAttackRangeWithAcceleration(float range) {
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (GetBaseController() == nullptr || !data) return;
  const float speed = data->moveSpeed;
  if (speed <= 0.0f) return;
  // Growth is by multiplication, so a speed of 0 would never rise. The default start multiplier
  // gives just that, and a moveSpeed of 2 then starts the fall at 0.02.
  if (_phase2FallSpeed <= 0.0f) _phase2FallSpeed = speed * FALLBACK_FALL_SPEED_SHARE;
  const float dt = engine::Time::deltaTime();
  if (_phase2FallGrowthInterval > 0.0f) {
    _phase2FallGrowthTimer += dt;
    // Only whole intervals count and the rest is carried over, so growth hardly depends on the
    // frame rate. With the defaults, 0.25 s on the timer gives 2 steps, leaves 0.05 s and
    // multiplies the speed by exp(0.1 × 0.4 × 2), about 1.083.
    const float steps = std::floor(_phase2FallGrowthTimer / _phase2FallGrowthInterval);
    if (steps > 0.0f) {
      _phase2FallGrowthTimer -= steps * _phase2FallGrowthInterval;
      _phase2FallSpeed = std::min(speed * _phase2FallMaxSpeedMultiplier,
                                  _phase2FallSpeed * std::exp(_phase2FallGrowthInterval * _phase2FallGrowthRate * steps));
    }
  }
  const engine::Vector2 target{0.0f, BasePosition().y + range};
  transform()->SetPosition(StepTowards(Position(), target, _phase2FallSpeed * dt));
}

void FireBoss16301::UpdatePhase2Attack() {
  if (!_hasReachedPhase2Position || !IsInAttackRange(_phase2AttackRange)) return;
  const float now = engine::SceneTime::time();
  if (now - _lastAttackTime < _phase2AttackCooldown) return;
  _lastAttackTime = now;
  SetTrigger(TRIGGER_ATTACK);
  ApplyDamageAfterDelayAsync(GetPhase2Damage(), _phase2DamageDelay, BossToken()).Forget();
}

// A cancelled delay comes back as a flag, so the forgotten task ends without an exception. The
// base is fetched after the delay, so the hit goes to the one present then.
engine::Task<> FireBoss16301::ApplyDamageAfterDelayAsync(float damage, float delaySeconds,
                                                         engine::CancellationToken token) {
  const bool cancelled =
      co_await engine::SuppressCancellationThrow(engine::Delay(bossargs::Milliseconds(delaySeconds), token));
  if (cancelled || IsDestroyed() || !IsAlive()) co_return;
  engine::Component* base = GetBaseController();
  if (base == nullptr || !IsBaseAlive(base)) co_return;
  DamageBase(base, damage, this);
}

void FireBoss16301::SetTrigger(const char* trigger) const {
  if (engine::Animator* animator = _animator.Get()) {
    animator->ResetTrigger(trigger);
    animator->SetTrigger(trigger);
  }
}

// A blend into an attack already counts as attacking. Without an animator the answer is false, so
// the phase change isn't held back.
bool FireBoss16301::IsInAttackState() const {
  const engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return false;
  const auto isAttack = [](const engine::AnimatorStateInfo& info) {
    return info.IsName(ANIM_PHASE1_ATTACK) || info.IsName(ANIM_PHASE2_ATTACK);
  };
  if (isAttack(animator->GetCurrentAnimatorStateInfo(0))) return true;
  return animator->IsInTransition(0) && isAttack(animator->GetNextAnimatorStateInfo(0));
}

// Waits for the state to start and then to end (or to play through once); cancellation ends the
// wait as if it had. A state that never plays keeps the wait going until the token is cancelled.
engine::Task<> FireBoss16301::WaitForStateExitAsync(const char* state, engine::CancellationToken token) {
  // The predicate may outlast the boss, hence the Ref. The state name is kept as a bare pointer,
  // so it must live as long as the wait, as the class constants do.
  engine::Ref<FireBoss16301> self(this);
  std::function<bool()> exited = [self, state, entered = false]() mutable {
    const FireBoss16301* boss = self.Get();
    if (boss == nullptr || boss->IsDestroyed()) return true;
    const engine::Animator* animator = boss->_animator.Get();
    if (animator == nullptr) return true;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The old state may still be playing right after the trigger; without this step it would count
    // as an exit.
    if (!entered) {
      entered = info.IsName(state);
      return false;
    }
    return !info.IsName(state) || (!animator->IsInTransition(0) && info.normalizedTime >= 1.0f);
  };
  co_await WaitForAnimationAsync(std::move(exited), -1, std::move(token));
}

engine::Task<> FireBoss16301::OnBossDefeatedAsync() {
  ForceBossStop();
  if (engine::SpriteRenderer* sprite = SpriteRenderer()) sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  if (EffectManager* effects = FindBattleService<EffectManager>()) {
    // A failed effect is only logged, so the base defeat step below still runs.
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Fire_Boss_Die, engine::Vector3(Position()));
    } catch (...) {
      RLog::LogError("[FireBoss16301] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (IsDestroyed()) co_return;
  co_await BaseBossController::OnBossDefeatedAsync();
}

}  // namespace game
