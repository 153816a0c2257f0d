/*
 * Runs one floating lightning from pool to pool as a small state machine driven by the frame tick
 * and one trigger event. ResetWeapon clears the state, Initialize or Place writes the strike's
 * values, and TickWeapon counts the lifetime down and builds the trigger circle once the arming
 * delay has passed. The trigger event then strikes and hands the return to a short task. The
 * physics body doubles as the armed flag, so it must be gone whenever the lightning is not armed.
 */
#include "game/battle/heroes/marauder/FloatingLightningController.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/marauder/MarauderShockIgnite.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void FloatingLightningController::ResetWeapon() {
  gameObject()->SetActive(true);
  _isTriggered = false;
  _currentLifetime = _lifeTime;
  // Place does not touch this timer, so the arming delay runs from the reset, not from the
  // placing.
  _startTime = 0.0f;
  _damage = 0.0f;
  _knockbackForce = 0.0f;
  _storedDamageResult = DamageResult{};
  engine::Vector2 position = transform()->position();
  if (position.y < LOWEST_HEIGHT) {
    position.y = LOWEST_HEIGHT;
    transform()->SetPosition(position);
  }
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

void FloatingLightningController::Initialize(float damage, float knockbackForce, const DamageResult& damageResult) {
  // Place clears the stored hit, so it has to run before the hit is copied in.
  Place(damage, knockbackForce);
  _storedDamageResult = damageResult;
}

void FloatingLightningController::Place(float damage, float knockbackForce) {
  _damage = damage;
  _knockbackForce = knockbackForce;
  _currentLifetime = _lifeTime;
  _isTriggered = false;
  _storedDamageResult = DamageResult{};
}

void FloatingLightningController::SetDetectionRadius(float radius) {
  _detectionRadius = radius;
  // An unarmed lightning only keeps the number; building here would arm it before its delay is
  // over.
  if (_body.IsValid()) BuildBody();
}

void FloatingLightningController::BuildBody() {
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateStaticCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                 _detectionRadius, true, PhysicsLayerMapping::Marine, this);
  _body = body;
  _shape = shape;
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
}

void FloatingLightningController::TickWeapon() {
  if (_isTriggered) return;
  const float dt = engine::Time::deltaTime();
  _currentLifetime -= dt;
  if (_currentLifetime <= 0.0f) {
    EndUse();
    return;
  }
  // The frame that completes the delay still returns, so the circle is built one frame later.
  if (_startTime < ARMING_DELAY) {
    _startTime += dt;
    return;
  }
  if (!_body.IsValid()) BuildBody();
}

void FloatingLightningController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (_isTriggered || !IsInUse()) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  // Set before any damage, so a second enemy touching the circle before the return is not struck.
  _isTriggered = true;
  const engine::Vector2 position = transform()->position();
  // A failure of the effect, at once or while its pool is first made, is logged; the strike goes on.
  enemyeffects::Play([at = engine::Vector3(position)](
                         EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::MarauderMineExplosion, at); },
                     "PlayMineExplosionEffectAsync 중 오류: ");
  AudioUtils::RequestPlaySFX("BullgomHit", 1.0f, 1.0f);
  const bool useStored = _storedDamageResult.calculationData.baseAttackPower > 0.0f;
  const float damage = useStored ? _storedDamageResult.finalDamage : _damage;
  const bool critical = useStored && _storedDamageResult.isCritical;
  enemy->TakeDamage(damage, EUnitRaceType::Human, critical, EUnitType::Marauder, {});
  MarauderShockIgnite::Apply(enemy, nullptr);
  // The strike may have killed or removed the enemy, so it is checked again before the push.
  if (engine::IsAlive(enemy)) HeroKnockback::PushAwayFrom(*enemy, position, _knockbackForce);
  ReturnAfterStrikeAsync(UseNumber()).Forget();
}

engine::Task<> FloatingLightningController::ReturnAfterStrikeAsync(int32_t useNumber) {
  // The number of the use that struck is kept across the wait, so EndUse is told which use to end
  // even if the object has been taken again.
  engine::Ref<FloatingLightningController> self(this);
  co_await engine::Delay(1, engine::DelayType::Scaled);
  if (self) EndUse(useNumber);
}

void FloatingLightningController::OnEndUse() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

void FloatingLightningController::OnDestroy() {
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  HeroWeapon<FloatingLightningController>::OnDestroy();
}

}  // namespace game
