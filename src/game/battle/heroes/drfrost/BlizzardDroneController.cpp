/*
 * Takes one attack from launch to report. LaunchToTarget stores the blizzard's values and arms the
 * flags, Update flies the drone and starts ArriveAsync a single time, and ArriveAsync plays the
 * attack start before RaiseBlizzardAsync creates the blizzard and hands on the card switches.
 * Control then returns to Update, which polls the blizzard and ends through ReportAndDestroy. The
 * moving, arrived and waiting flags are the state of this sequence. The card state is read only
 * when the blizzard is raised, so it has to be set before then.
 */
#include "game/battle/heroes/drfrost/BlizzardDroneController.h"

#include <algorithm>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr float kDroneSoundVolume = 0.5f;
constexpr float kDroneSoundFadeSeconds = 0.5f;

// Fades a playing source to silence over the time, then stops it.
engine::Task<> FadeDroneSoundOut(engine::Ref<engine::AudioSource> source, float seconds) {
  engine::AudioSource* playing = source.Get();
  // A missing or silent source ends the fade at once; otherwise the fade starts from whatever
  // volume the source has now.
  if (playing == nullptr || !playing->isPlaying()) co_return;
  const float from = playing->volume();
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    // The reference is resolved again after each frame, because the source can be destroyed while
    // the coroutine is suspended and the old pointer would dangle.
    playing = source.Get();
    if (playing == nullptr) co_return;
    elapsed += engine::Time::deltaTime();
    // A fade from 0.5 over 0.5 s gives 0.375 after 0.125 s. The lower bound keeps a last frame
    // that overshoots the time from producing a negative volume.
    playing->SetVolume(from * std::max(0.0f, 1.0f - elapsed / seconds));
  }
  if (engine::AudioSource* done = source.Get()) done->Stop();
}

}  // namespace

void BlizzardDroneController::LaunchToTarget(DrFrostController* sourceUnit,
                                             std::shared_ptr<const engine::GameObjectTemplate> blizzardTemplate,
                                             engine::Vector2 targetPosition, float damage, float duration, float width,
                                             float damageInterval, float slowEffect, float slowEffectIncrement) {
  _sourceUnit = engine::Ref<DrFrostController>(sourceUnit);
  _blizzardTemplate = std::move(blizzardTemplate);
  _targetPosition = {TARGET_X, targetPosition.y};
  _blizzardDamage = damage;
  _blizzardDuration = duration;
  _blizzardWidth = width;
  _blizzardDamageInterval = damageInterval;
  _blizzardSlowEffect = slowEffect;
  _blizzardSlowEffectIncrement = slowEffectIncrement;
  // Until this flag is set Update leaves the drone where it was created.
  _isMoving = true;
  _hasArrived = false;
  _isWaitingForBlizzardEnd = false;
  _hasCooldownApplied = false;
}

void BlizzardDroneController::SetCardEffects(const DrFrostCardState& card) { _card = card; }

void BlizzardDroneController::ApplySkinAnimator(std::shared_ptr<const engine::AnimatorController> controller) {
  engine::Animator* animator = _animator.Get();
  if (controller != nullptr && animator != nullptr) animator->SetRuntimeAnimatorController(std::move(controller));
}

void BlizzardDroneController::SetAnimationState(const std::string& name) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  try {
    // Names other than these three are ignored without a log entry. A trigger that throws is
    // caught, so a broken animation cannot stop the attack sequence.
    if (name == "Flying" || name == "Attack_Start" || name == "Attack_Active") animator->SetTrigger(name);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 설정 중 오류 발생: ") + e.what());
  }
}

float BlizzardDroneController::GetAnimationLength(const std::string& name) const {
  const engine::Animator* animator = _animator.Get();
  if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return 0.0f;
  for (const engine::AnimationClip& clip : animator->runtimeAnimatorController()->animationClips()) {
    // The name is matched as a substring and the first hit wins. A result of 0 tells the caller
    // that no length is known.
    if (clip.name.find(name) != std::string::npos) return clip.length;
  }
  return 0.0f;
}

void BlizzardDroneController::Start() {
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationState("Flying");
}

void BlizzardDroneController::Update() {
  if (_isMoving && !_hasArrived) {
    const engine::Vector2 position = transform()->position();
    const engine::Vector2 toTarget = _targetPosition - position;
    const float distance = toTarget.magnitude();
    const float step = _moveSpeed * engine::Time::deltaTime();
    // Snapping to the target when the step would reach it prevents overshooting, and the zero test
    // keeps the division valid. With a step of 0.004 and a distance of 1.0 the drone covers 0.4
    // percent of the way.
    const engine::Vector2 next = distance <= step || distance <= 0.0f ? _targetPosition : position + toTarget * (step / distance);
    transform()->SetPosition(next);
    if ((_targetPosition - next).magnitude() <= _arrivalThreshold) {
      // Both flags change before the coroutine starts, so a later frame cannot begin a second
      // arrival.
      _isMoving = false;
      _hasArrived = true;
      ArriveAsync().Forget();
    }
  }
  if (_isWaitingForBlizzardEnd) {
    BlizzardController* blizzard = _currentBlizzard.Get();
    // An empty reference covers a blizzard that was destroyed as well as one that was never
    // raised; both lead to the report.
    if (blizzard == nullptr || !blizzard->IsActive()) ReportAndDestroy();
  }
}

engine::Task<> BlizzardDroneController::ArriveAsync() {
  transform()->SetPosition(_targetPosition);
  SetAnimationState("Attack_Start");
  engine::Task<engine::AudioSource*> sound = AudioUtils::PlaySFX("DrFrostAttack", kDroneSoundVolume);
  engine::AudioSource* source = co_await sound;
  // The drone can be destroyed while the sound is awaited, so members are touched only after this
  // check.
  if (IsDestroyed()) co_return;
  _attackStartSound = engine::Ref<engine::AudioSource>(source);
  const float clip = GetAnimationLength("FrozenDrone_Attack");
  // A clip of 0.75 s gives 750 ms; an unknown clip falls back to 200 ms.
  const auto waitMs = clip > 0.0f ? static_cast<int32_t>(clip * 1000.0f) : DEFAULT_ATTACK_WAIT_MS;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  if (co_await engine::SuppressCancellationThrow(engine::Delay(waitMs, engine::DelayType::Scaled, token))) co_return;
  co_await RaiseBlizzardAsync();
  if (IsDestroyed()) co_return;
  // Set only after the attempt to raise has finished. Any earlier, Update would find no current
  // blizzard and report while the effect is still playing.
  _isWaitingForBlizzardEnd = true;
}

engine::Task<> BlizzardDroneController::RaiseBlizzardAsync() {
  if (!_blizzardTemplate) co_return;
  const engine::Vector2 at{0.0f, _targetPosition.y};
  if (auto* effects = FindBattleService<EffectManager>()) {
    co_await effects->PlayEffectAsync(EEffectType::IceDroneEffect, engine::Vector3(at));
    if (IsDestroyed()) co_return;
  }
  engine::GameObject* object = engine::Object::Instantiate(*_blizzardTemplate);
  object->transform()->SetPosition(at);
  auto* blizzard = object->GetComponent<BlizzardController>();
  if (blizzard == nullptr) {
    engine::Object::Destroy(object);
    co_return;  // the drone then reports at once: the hero must not wait for this attack
  }
  _blizzardWasRaised = true;
  blizzard->Initialize(_blizzardDamage, _blizzardDuration, _blizzardWidth, _blizzardDamageInterval, _blizzardSlowEffect,
                       _blizzardSlowEffectIncrement, _sourceUnit.Get(), EUnitRaceType::Human);
  // A switch is passed on only when its card flag is set. The explosion damage multiplier and the
  // maximum stack have no flag and are passed in every case, so their values in the card state
  // must be usable even without a card.
  if (_card.disruptStackEnabled) blizzard->EnableDisruptStack();
  if (_card.freezeEffectEnabled) blizzard->EnableFreezeEffect(_card.freezeChance);
  if (_card.knockbackToStartEnabled) blizzard->EnableKnockbackToStart(_card.knockbackToStartChance);
  if (_card.knockbackToOriginEnabled) blizzard->EnableKnockbackToOrigin(_card.knockbackToOriginChance);
  if (_card.explosionOnDisruptEnabled) blizzard->EnableExplosionOnDisrupt(_card.disruptExplosionCount);
  blizzard->SetDisruptExplosionDamageMultiplier(_card.disruptExplosionDamageMultiplier);
  blizzard->SetDisruptMaxStack(_card.disruptMaxStack);
  if (_card.speedBasedDamageEnabled) blizzard->EnableSpeedBasedDamage(_card.speedBasedDamageMax);
  if (_card.blizzardEndExplosionEnabled) blizzard->EnableBlizzardEndExplosion();
  if (_card.archonLaserBeamEnabled) blizzard->EnableArchonLaserBeam();
  if (_card.knockbackMaxHealthDamageEnabled) blizzard->EnableKnockbackMaxHealthDamage(_card.knockbackMaxHealthDamagePercent);
  if (_card.pullToCenterEnabled) blizzard->EnablePullToCenter(_card.pullToCenterStrength);
  _currentBlizzard = engine::Ref<BlizzardController>(blizzard);
  if (DrFrostController* hero = _sourceUnit.Get()) hero->CountBlizzardRaised();
  SetAnimationState("Attack_Active");
  // The fade receives its own copy of the reference, so clearing the member on the next line does
  // not interrupt it.
  FadeDroneSoundOut(_attackStartSound, kDroneSoundFadeSeconds).Forget();
  _attackStartSound = {};
  AudioUtils::PlaySFXLoop("DrFrostAttackLoop", _blizzardDuration, kDroneSoundVolume, 1.0f).Forget();
}

void BlizzardDroneController::ReportAndDestroy() {
  _isWaitingForBlizzardEnd = false;
  // This flag keeps the report to one per launch, since a report reopens the hero's attack and
  // restarts its cooldown. A hero that is already gone is skipped.
  if (!_hasCooldownApplied) {
    _hasCooldownApplied = true;
    if (DrFrostController* hero = _sourceUnit.Get()) hero->ApplyCooldownAfterBlizzard();
  }
  DestroyDrone();
}

void BlizzardDroneController::DestroyDrone() {
  _currentBlizzard = {};
  engine::Object::Destroy(gameObject());
}

}  // namespace game
