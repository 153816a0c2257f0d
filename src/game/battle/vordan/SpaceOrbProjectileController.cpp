/*
 * Moves an orb by sweeping its circle each frame and ends it at the first suitable enemy or at the
 * end of its lifetime. Contacts arrive by two routes, the sweep in Update and the trigger event,
 * and both lead into Meet, where `_hasThrown` lets just one through. Meet then plays the hit
 * effect, throws the enemy and removes the orb. Because the orb is moved through its transform,
 * its body has to be synchronised after each move.
 */
#include "game/battle/vordan/SpaceOrbProjectileController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/IBossController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void SpaceOrbProjectileController::Initialize(engine::Vector2 startPosition, engine::Vector2 direction, float speed,
                                              std::shared_ptr<const SpaceOrbConfigData> config) {
  transform()->SetPosition(startPosition);
  // A direction too short to normalise becomes zero; such an orb stays in place until it meets an
  // enemy or its lifetime ends.
  _direction = direction.magnitude() < 0.00001f ? engine::Vector2{} : direction.normalized();
  _speed = speed;
  _config = std::move(config);
  _currentLifetime = 0.0f;
  _isActive = true;
  _hasThrown = false;
  _effectManager = FindBattleService<EffectManager>();
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  // Without a config the body still gets a radius, but the first Update removes the orb.
  const float radius = _config ? _config->projectileRadius : 0.2f;
  physics::BodyAndShape created = LowLevelPhysicsHelper::CreateKinematicCircle(
      engine::PhysicsWorld::Default(), startPosition, radius, true, PhysicsLayerMapping::Marine, {}, nullptr, this);
  _body = created.first;
  _shape = created.second;
  if (_shape.IsValid()) {
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(this);
  }
}

// The object test comes first, so the enemy is dereferenced only after passing it.
bool SpaceOrbProjectileController::CanMeet(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() &&
         dynamic_cast<const IBossController*>(enemy) == nullptr && enemy->IsAlive();
}

void SpaceOrbProjectileController::Update() {
  if (!_isActive) return;
  const float dt = engine::Time::deltaTime();
  _currentLifetime += dt;
  if (_config == nullptr || _currentLifetime >= _config->maxLifetime) {
    Remove();
    return;
  }
  const float step = _speed * dt;
  // With no time passed or no speed there is nothing to sweep.
  if (step <= 0.0f) return;
  const engine::Vector2 from = transform()->position();
  // Testing the whole step keeps a fast orb from jumping over an enemy: at speed 20 and a 0.05 s
  // frame it covers one full unit. If the first hit is unsuitable, the orb flies on through it.
  const auto hit = LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld::Default(), from, _config->projectileRadius,
                                                     _direction, step, PhysicsLayerMapping::HitEnemyFilter);
  if (hit && hit->shape.IsValid() && hit->shape.body().IsValid()) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(*hit);
    if (CanMeet(enemy)) {
      transform()->SetPosition(hit->point);
      LowLevelPhysicsHelper::SyncBodyToTransform(_body, hit->point);
      Meet(enemy, hit->point);
      return;
    }
  }
  const engine::Vector2 to = from + _direction * step;
  transform()->SetPosition(to);
  LowLevelPhysicsHelper::SyncBodyToTransform(_body, to);
}

void SpaceOrbProjectileController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (!_isActive) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !CanMeet(enemy)) return;
  Meet(enemy, enemy->Position());
}

void SpaceOrbProjectileController::Meet(BaseEnemyController* enemy, engine::Vector2 hitPoint) {
  if (_hasThrown) return;
  // Set before the throw, so a contact reported while this one is being handled is ignored. An
  // immune enemy uses up the orb as well.
  _hasThrown = true;
  if (_config) PlayEffect(_config->hitEffectType, hitPoint);
  Throw(enemy);
  Remove();
}

void SpaceOrbProjectileController::Throw(BaseEnemyController* enemy) {
  if (_config == nullptr || enemy->IsImmuneToTeleport()) return;
  const engine::Vector2 at = enemy->Position();
  const float distance = EnemyBattleRandom::Source().Range(_config->teleportMinDistance, _config->teleportMaxDistance);
  // Only the height changes, capped at the top: from y 3 with distance 4 and a top of 6 the enemy
  // lands at 6, not 7.
  const engine::Vector2 landing{at.x, std::min(at.y + distance, _config->screenTopY)};
  enemy->transform()->SetPosition(landing);
  PlayEffect(_config->teleportEffectType, landing);
}

void SpaceOrbProjectileController::PlayEffect(EEffectType type, engine::Vector2 at) const {
  if (_effectManager == nullptr || type == EEffectType::None) return;
  enemyeffects::Play([type, at](EffectManager& effects) { return effects.PlayEffectAsync(type, at); },
                     "우주 구체 이펙트 재생 실패: ");
}

void SpaceOrbProjectileController::Remove() {
  _isActive = false;
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  engine::Object::Destroy(gameObject());
}

void SpaceOrbProjectileController::OnDestroy() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

}  // namespace game
