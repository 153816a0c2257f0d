/*
 * Runs the boss as several detached coroutines that cooperate through member flags. The approach
 * raises _hasReachedPosition, which both the attack loop and the charge trigger in
 * HandleBossDamage require. While _isChargingAttack is on, the loop holds its fire and further
 * hits start no charge. The waits here take no cancellation token, so code resuming from one tests
 * IsDestroyed, a Ref or the state flags before it touches the boss again. Death and forced stop
 * lower the flags and then silence sounds, visuals and shakes.
 */
#include "game/battle/bosses/Boss13201Controller.h"

#include <exception>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/battle/bosses/Boss13201ProjectileController.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/damage/CameraShakeManager.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/util/RLog.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr float MOVE_LOOP_VOLUME = 0.3f;
constexpr float MOVE_START_VOLUME = 0.8f;
constexpr float CHARGING_VOLUME = 0.8f;
// Applies to the flight loop's fade in StopMoveLoopSound; StopAllLoopSounds cuts without a fade.
constexpr float LOOP_FADE_SECONDS = 0.3f;

}  // namespace

// ------------------------------------------------------------------ set-up

engine::Task<> Boss13201Controller::InitializeBossAsync() {
  // The base goes first: it makes the cancellation source that BossToken() hands out.
  co_await BaseBossController::InitializeBossAsync();
  if (const std::shared_ptr<const EnemyDataSO>& data = EnemyData()) {
    // Both thresholds are compared with HealthPercent(), so they are on a 0 to 100 scale, unlike
    // the 0 to 1 ratio of the base's _phaseChangeHealthThreshold. Without enemy data all four
    // values stay 0.
    _firstChargeHealthThreshold = data->enemyArg1;
    _secondChargeHealthThreshold = data->enemyArg2;
    _chargeDamage = data->enemyArg3;
    _chargeTime = data->enemyArg4;
  }
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  _cameraShakeManager = engine::Ref<CameraShakeManager>(FindBattleService<CameraShakeManager>());
  DisableBasicMovement();
  InitializeProjectilePool();
  // With no muzzle set in the template, shots and charge effects start from the boss's own
  // position.
  if (!_projectileSpawnPoint) _projectileSpawnPoint = engine::Ref<engine::Transform>(transform());
  SetActive(_moveEffect, false);
  SetActive(_moveStopEffect, false);
  // The attack component goes off with its flag too: the enemy's frame update runs a component
  // while its own flag is on, whatever the engine switch says.
  if (EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>()) {
    attack->SetEnabled(false);
    attack->SetIsEnabled(false);
  }
}

void Boss13201Controller::DisableBasicMovement() {
  if (EnemyMovementComponent* movement = GetEnemyComponent<EnemyMovementComponent>()) {
    movement->SetIsEnabled(false);
    movement->SetEnabled(false);
  }
}

// Without a pool service _projectilePool stays null, and FireProjectile then returns without a
// shot or a sound.
void Boss13201Controller::InitializeProjectilePool() {
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (pools == nullptr) return;
  if (!_projectilePrefab) {
    // A bare projectile with no visuals.
    _projectilePrefab = std::make_shared<engine::GameObjectTemplate>("Boss13201Projectile", [](engine::GameObject& root) {
      root.AddComponent<Boss13201ProjectileController>();
      root.SetActive(false);
    });
  }
  _projectilePool = pools->GetPool<Boss13201ProjectileController>(_projectilePrefab);
}

void Boss13201Controller::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Health on a 0 to 100 scale: 30 of 120 gives 25. A maximum of 0 or less gives 0 instead of a
// division by zero.
float Boss13201Controller::HealthPercent() const {
  return FinalMaxHealth > 0.0f ? CurrentHealth / FinalMaxHealth * 100.0f : 0.0f;
}

void Boss13201Controller::StopAllShakes() const {
  if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->StopAllShakes();
}

// ------------------------------------------------------------------ the approach

engine::Task<> Boss13201Controller::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  (void)targetPosition;
  // Detached so that the caller gets control back during the flight. The flight goes to
  // _targetPosition, whatever target was passed in.
  PlayBossEnterAnimationBackground().Forget();
  co_return;
}

// Flies, then shows the arrival visual, then reports ready. An exception on the way is only noted
// in the catch; the code after it puts the boss on the target and makes it ready at once, so a
// failed effect or sound can't leave it unready.
engine::Task<> Boss13201Controller::PlayBossEnterAnimationBackground() {
  const engine::Vector2 target = _targetPosition;
  const float delay = EnemyData() ? EnemyData()->attackDelay : 0.0f;
  bool failed = false;
  try {
    StartMoveEffect();
    if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->StartBossMoveShake();
    co_await MoveToTargetWithMoveSpeed(target);
    if (IsDestroyed()) co_return;
    // Set before the arrival visual, so the cooldown runs and a hit can start a charge during that
    // second, while IsBossReady is still false.
    _hasReachedPosition = true;
    // Restarts the countdown that StartAttackLoop may already have run down in flight. With an
    // attackDelay of 2 the first shot comes about 2 s after arrival, not on the arrival frame.
    _attackCooldownTimer = delay;
    StopAllShakes();
    co_await StopMoveEffect();
    if (!IsDestroyed()) IsBossReady = true;
  } catch (...) {
    failed = true;
  }
  if (!failed || IsDestroyed()) co_return;
  transform()->SetPosition(target);
  _hasReachedPosition = true;
  _attackCooldownTimer = delay;
  StopMoveEffectSafely();
  StopAllShakes();
  IsBossReady = true;
}

// Moves by speed × frame time in a straight line. At speed 2 and a 0.02 s frame the step is 0.04:
// from 0.06 away the boss goes to 0.02, which is within ARRIVAL_THRESHOLD, and the next pass sets
// it exactly on the target. Also returns when the boss dies on the way.
engine::Task<> Boss13201Controller::MoveToTargetWithMoveSpeed(engine::Vector2 target) {
  const std::shared_ptr<const EnemyDataSO> data = EnemyData();
  if (!data) co_return;
  const float speed = data->moveSpeed;
  while (!IsDestroyed() && IsAlive()) {
    engine::Transform* t = transform();
    const engine::Vector2 at = t->position();
    const float distance = (target - at).magnitude();
    if (distance <= ARRIVAL_THRESHOLD) {
      t->SetPosition(target);
      co_return;
    }
    const float step = speed * engine::Time::deltaTime();
    // A step longer than the remaining distance lands on the target, so a long frame can't
    // overshoot. The division can't meet zero, since distances up to ARRIVAL_THRESHOLD have
    // returned above.
    t->SetPosition(distance < step ? target : at + (target - at) / distance * step);
    co_await engine::NextFrame();
  }
}

void Boss13201Controller::StartMoveEffect() {
  SetActive(_moveEffect, true);
  AudioUtils::RequestPlaySFX("13201MoveStart", MOVE_START_VOLUME, 1.0f);
  PlayMoveLoopSound().Forget();
}

engine::Task<> Boss13201Controller::PlayMoveLoopSound() {
  const float speed = EnemyData() ? EnemyData()->moveSpeed : 0.0f;
  // Flight time is distance over speed: from (0, 9.5) to (0, 2.7) at speed 2 it is 6.8 / 2 = 3.4
  // s, so the loop is requested for 4.4 s. A speed of 0 counts as no flight time.
  const float flight = speed > 0.0f ? (_targetPosition - Position()).magnitude() / speed : 0.0f;
  engine::Ref<Boss13201Controller> self(this);
  engine::AudioSource* source = co_await AudioUtils::PlaySFXLoopUnscaled("13201MoveLoop", flight + 1.0f, MOVE_LOOP_VOLUME, 1.0f);
  // The boss may be gone when the request returns, so the source is stored through the Ref and not
  // through this.
  if (Boss13201Controller* boss = self.Get(); boss != nullptr && source != nullptr) {
    boss->_moveLoopAudioSource = engine::Ref<engine::AudioSource>(source);
  }
}

// Fades the loop to silence, then stops it. The field keeps the source until the fade completes,
// so StopAllLoopSounds can still cut it short. The callbacks hold Refs because the source or the
// boss may disappear during the fade.
void Boss13201Controller::StopMoveLoopSound() {
  engine::AudioSource* source = _moveLoopAudioSource.Get();
  if (source == nullptr || !source->isPlaying()) return;
  engine::Ref<engine::AudioSource> held(source);
  engine::Ref<Boss13201Controller> self(this);
  auto fade = engine::Tweens::To<float>([held] { return held ? held->volume() : 0.0f; },
                                        [held](const float& v) {
                                          if (engine::AudioSource* s = held.Get()) s->SetVolume(v);
                                        },
                                        0.0f, LOOP_FADE_SECONDS);
  fade->OnComplete([held, self] {
    if (engine::AudioSource* s = held.Get()) s->Stop();
    if (Boss13201Controller* boss = self.Get()) boss->_moveLoopAudioSource = {};
  });
  engine::Tweens::Link(*fade, source);
}

// The caller awaits this, which is what delays IsBossReady until the arrival visual has ended.
engine::Task<> Boss13201Controller::StopMoveEffect() {
  StopMoveLoopSound();
  SetActive(_moveEffect, false);
  SetActive(_moveStopEffect, true);
  co_await engine::Delay(ARRIVAL_VISUAL_MS);
  if (!IsDestroyed()) SetActive(_moveStopEffect, false);
}

// The variant without a wait, for failure, stop and death: it also hides the arrival visual at
// once.
void Boss13201Controller::StopMoveEffectSafely() {
  StopMoveLoopSound();
  SetActive(_moveEffect, false);
  SetActive(_moveStopEffect, false);
}

void Boss13201Controller::StopAllLoopSounds() {
  for (engine::Ref<engine::AudioSource>* held : {&_moveLoopAudioSource, &_chargingAudioSource}) {
    if (engine::AudioSource* source = held->Get(); source != nullptr && source->isPlaying()) source->Stop();
    *held = {};
  }
}

// ------------------------------------------------------------------ normal attacks

engine::Task<> Boss13201Controller::StartBossLogicAsync() {
  // The base switches IsBossLogicActive on. The attack loop tests it before its first shot and
  // would end at once if started earlier.
  co_await BaseBossController::StartBossLogicAsync();
  StartAttackLoop().Forget();
}

engine::Task<> Boss13201Controller::StartAttackLoop() {
  const std::shared_ptr<const EnemyDataSO> data = EnemyData();
  _attackCooldownTimer = data ? data->attackDelay : 0.0f;
  while (!IsDestroyed() && IsBossLogicActive() && IsAlive()) {
    // The countdown goes on during a charge, though no shot is fired then. If the charge ends
    // without hitting, a timer that has run out lets the next shot go at once; a charge that hits
    // restarts it.
    if (_attackCooldownTimer > 0.0f) _attackCooldownTimer -= engine::Time::deltaTime();
    if (_hasReachedPosition && !_isChargingAttack && !_isAttacking && _attackCooldownTimer <= 0.0f) {
      co_await PerformNormalAttack();
      if (IsDestroyed()) co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Task<> Boss13201Controller::PerformNormalAttack() {
  if (_isChargingAttack) co_return;
  _isAttacking = true;
  try {
    // Reset before firing, so a shot that throws still costs a full attackDelay and isn't retried
    // on the next frame. The empty catch keeps the attack loop running.
    _attackCooldownTimer = EnemyData() ? EnemyData()->attackDelay : 0.0f;
    if (IsAlive() && IsBossLogicActive()) FireProjectile({0.0f, -1.0f}, FinalAttackDamage);
  } catch (...) {
  }
  _isAttacking = false;
}

void Boss13201Controller::FireProjectile(engine::Vector2 direction, float damage) {
  if (!_projectilePool) return;
  Boss13201ProjectileController* projectile = _projectilePool->Spawn();
  if (projectile == nullptr) return;
  const engine::Transform* spawnPoint = _projectileSpawnPoint.Get();
  projectile->Initialize(spawnPoint != nullptr ? spawnPoint->position() : Position(), direction, damage, this,
                         PROJECTILE_SPEED);
  AudioUtils::RequestPlaySFX("13201NormalAttack", 1.0f, 1.0f);
}

// ------------------------------------------------------------------ charges

void Boss13201Controller::HandleBossDamage(float damage) {
  BaseBossController::HandleBossDamage(damage);
  const float percent = HealthPercent();
  if (!IsAlive() || _isChargingAttack || !_hasReachedPosition) return;
  // Nothing is left once the first charge is used and the second is either used or skipped.
  if (_hasUsedFirstCharge && (_hasUsedSecondCharge || _skipSecondCharge)) return;
  // The charges come strictly in order, at most one per hit. With thresholds 70 and 30, a hit down
  // to 25 starts the first; hits during it are ignored here, and the second needs another boss hit
  // after the first has ended.
  const float threshold = _hasUsedFirstCharge ? _secondChargeHealthThreshold : _firstChargeHealthThreshold;
  if (percent <= threshold) StartChargeAttack(!_hasUsedFirstCharge).Forget();
}

engine::Task<> Boss13201Controller::StartChargeAttack(bool isFirstCharge) {
  if (_isChargingAttack) co_return;
  // Raised before the first wait, so a hit landing meanwhile can't start a second charge.
  // CheckForSecondChargeSkip also needs it on, together with _hasUsedFirstCharge, or it would end
  // at once.
  _isChargingAttack = true;
  engine::Ref<Boss13201Controller> self(this);
  try {
    if (isFirstCharge) {
      // Spent at the start: a charge that breaks off early or throws is not given back.
      _hasUsedFirstCharge = true;
      CheckForSecondChargeSkip().Forget();
    } else {
      _hasUsedSecondCharge = true;
    }
    co_await PerformChargeAttack();
  } catch (...) {
  }
  // Reached even after an exception, and through the Ref because the boss may have been destroyed
  // during the charge.
  if (Boss13201Controller* boss = self.Get()) boss->_isChargingAttack = false;
}

// Runs beside the first charge and ends with it, when StartChargeAttack lowers _isChargingAttack.
// Healing back above the limit doesn't undo a skip.
engine::Task<> Boss13201Controller::CheckForSecondChargeSkip() {
  while (!IsDestroyed() && _isChargingAttack && _hasUsedFirstCharge && !_hasUsedSecondCharge) {
    if (HealthPercent() <= SKIP_SECOND_CHARGE_PERCENT) {
      _skipSecondCharge = true;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Task<> Boss13201Controller::PerformChargeAttack() {
  EffectManager* effects = _effectManager.Get();
  if (effects == nullptr || !IsBossLogicActive() || !IsAlive()) co_return;
  const engine::Transform* spawnPoint = _projectileSpawnPoint.Get();
  // Copied as a value before the waits, so both effects use the same point and the raw spawnPoint
  // pointer isn't needed after a wait.
  const engine::Vector3 at(spawnPoint != nullptr ? spawnPoint->position() : Position());
  _isChargingAttack = true;
  engine::Ref<EffectManager> heldEffects(effects);
  EffectInstance* charge = co_await effects->PlayEffectAsync(EEffectType::VFX_Terran_Boss_Charge, at);
  engine::Ref<EffectInstance> chargeRef(charge);
  EffectInstance* laser = nullptr;
  // The manager is looked up again through its Ref, as it may have gone during the previous wait;
  // the laser is then left out and the charge goes on.
  if (EffectManager* again = heldEffects.Get()) laser = co_await again->PlayEffectAsync(EEffectType::VFX_Terran_Boss_Laser, at);
  engine::Ref<EffectInstance> laserRef(laser);
  if (IsDestroyed()) co_return;
  engine::AudioSource* charging = co_await AudioUtils::PlaySFX("13201Charging", CHARGING_VOLUME);
  if (IsDestroyed()) co_return;
  _chargingAudioSource = engine::Ref<engine::AudioSource>(charging);
  // Remembered so that a stop or death can end them early. Entries stay in the list after the
  // charge; ClearActiveEffectsSafely passes over those gone or no longer playing.
  if (chargeRef) _activeEffects.push_back(chargeRef);
  if (laserRef) _activeEffects.push_back(laserRef);
  if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->StartBossChargeShake(_chargeTime);
  co_await engine::Delay(bossargs::Milliseconds(_chargeTime));
  if (IsDestroyed()) co_return;
  if (engine::AudioSource* source = _chargingAudioSource.Get(); source != nullptr && source->isPlaying()) {
    source->Stop();
    _chargingAudioSource = {};
  }
  engine::Component* base = GetBaseController();
  // The delay above isn't cut short by a stop or a death, so both are tested here, at the moment
  // of impact. A boss stopped or killed in mid-charge deals no damage.
  if (IsBossLogicActive() && IsAlive() && base != nullptr && IsBaseAlive(base)) {
    AudioUtils::RequestPlaySFX("13201ChargingAttack", 1.0f, 1.0f);
    DamageBase(base, _chargeDamage, this);
    _attackCooldownTimer = EnemyData() ? EnemyData()->attackDelay : 0.0f;
  }
}

engine::Task<> Boss13201Controller::ClearActiveEffectsSafely() {
  if (_activeEffects.empty()) co_return;
  // Iterates over a copy, so a change to _activeEffects while an effect stops can't invalidate the
  // loop. Each stop has its own try, so one failure doesn't keep the others playing.
  const std::vector<engine::Ref<EffectInstance>> copy = _activeEffects;
  for (const engine::Ref<EffectInstance>& held : copy) {
    try {
      if (EffectInstance* effect = held.Get(); effect != nullptr && effect->IsPlaying()) effect->StopEffect();
    } catch (...) {
    }
  }
  _activeEffects.clear();
  // Nothing touches the boss after this wait, so it needs no check. An empty list returned earlier
  // without waiting.
  co_await engine::Delay(CLEAR_EFFECTS_MS);
}

// ------------------------------------------------------------------ stop and death

void Boss13201Controller::ForceBossStop() {
  try {
    // The base clears IsBossReady and IsBossLogicActive and cancels the token; the attack loop
    // ends at its next test.
    BaseBossController::ForceBossStop();
    _isAttacking = false;
    // A later Die() returns at once, so the death sequence doesn't start from there after a forced
    // stop.
    _isDying = true;
    _isChargingAttack = false;
    // Comes before StopMoveEffectSafely, which then finds no move loop to fade: the sound is cut
    // at once.
    StopAllLoopSounds();
    ClearActiveEffectsSafely().Forget();
    StopMoveEffectSafely();
    StopAllShakes();
  } catch (...) {
    RLog::LogError("Boss13201 강제 중단 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

void Boss13201Controller::Die() {
  if (_isDying) return;
  // Set before the sequence starts, so a repeated Die() during its waits can't start it again.
  _isDying = true;
  HandleBossDeathAsync().Forget();
}

engine::Task<> Boss13201Controller::OnBossDefeatedAsync() { co_await HandleBossDeathAsync(); }

engine::Task<> Boss13201Controller::HandleBossDeathAsync() {
  bool failed = false;
  try {
    // Taken before the first wait. Without a transform it stays at the origin, which the test
    // below treats as no place for an effect.
    const engine::Vector2 at = transform() != nullptr ? Position() : engine::Vector2{};
    _isChargingAttack = false;
    _isAttacking = false;
    co_await ClearActiveEffectsSafely();
    if (IsDestroyed()) co_return;
    StopAllLoopSounds();
    StopMoveEffectSafely();
    StopAllShakes();
    if (_effectManager && at.sqrMagnitude() >= 1e-10f) {
      const engine::Vector3 point(at);
      enemyeffects::Play([point](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Terran_Boss_Die, point); },
                         "Boss13201 사망 이펙트 재생 실패: ");
    }
    if (CameraShakeManager* shakes = _cameraShakeManager.Get()) shakes->BossDeathShake();
    co_await engine::Delay(DEATH_PAUSE_MS);
    if (IsDestroyed()) co_return;
    // Takes the place of BaseEnemyController::Die, so the bookkeeping has to be complete there.
    // The object is deactivated after it.
    ExecuteBaseEnemyDeathLogic();
    gameObject()->SetActive(false);
  } catch (...) {
    RLog::LogError("Boss13201 사망 처리 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    failed = true;
  }
  // After a failure the cleanup and bookkeeping run again with no effect, shake or wait, so a
  // broken visual can't keep the enemy from being counted as dead.
  if (!failed || IsDestroyed()) co_return;
  try {
    _isChargingAttack = false;
    _isAttacking = false;
    StopAllLoopSounds();
    StopMoveEffectSafely();
    StopAllShakes();
    ExecuteBaseEnemyDeathLogic();
    gameObject()->SetActive(false);
  } catch (...) {
    RLog::LogError("Boss13201 긴급 사망 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Each service is optional: a missing one skips its own step and the rest still run. Split enemies
// aren't entered in the enemy book, and the closing health record goes out for the Boss type
// alone.
void Boss13201Controller::ExecuteBaseEnemyDeathLogic() {
  CurrentHealth = 0.0f;
  if (DebuffController* debuffs = GetDebuffController()) debuffs->ClearAllDebuffs();
  if (EnemyData() && EnemyData()->enemyType == EEnemyType::Boss) SendBossHealthDeactivateEvent();
  if (!IsSplitEnemy) {
    if (EnemyBookManager* book = FindBattleService<EnemyBookManager>()) book->RecordEnemyKill(EnemyID());
  }
  if (EnemyManager* enemies = FindBattleService<EnemyManager>()) enemies->HandleEnemyDeath(this);
}

}  // namespace game
