#include "game/battle/enemies/VirusSpineProjectile.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void VirusSpineProjectile::OnSpawn() {
  gameObject()->SetActive(true);
  _lifeTimer = 0.0f;
  _isInitialized = false;
  _direction = {};
}

void VirusSpineProjectile::Initialize(BaseEnemyController* sourceEnemy, engine::Vector2 direction, float healPercent) {
  _sourceEnemy = engine::Ref<BaseEnemyController>(sourceEnemy);
  _healPercent = healPercent;
  _direction = direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector2{};
  _lifeTimer = 0.0f;
  _isInitialized = true;
  transform()->SetRotation(std::atan2(_direction.y, _direction.x) * 57.29577951308232f - 90.0f);
}

void VirusSpineProjectile::Update() {
  if (!_isInitialized) return;
  _lifeTimer += engine::Time::deltaTime();
  if (_lifeTimer >= _maxLifetime) {
    ReturnToPool();
    return;
  }
  const float step = _speed * engine::Time::deltaTime();
  const engine::Vector2 position = transform()->position();
  const auto hit = LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), position, _direction, step,
                                                  PhysicsLayerMapping::HitEnemyFilter);
  if (auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(hit)) {
    ApplyHeal(*enemy);
    return;
  }
  const engine::Vector2 next = position + _direction * step;
  transform()->SetPosition(next);
  if (next.x < _minX || next.x > _maxX || next.y < _minY || next.y > _maxY) ReturnToPool();
}

void VirusSpineProjectile::ApplyHeal(BaseEnemyController& enemy) {
  if (&enemy == _sourceEnemy.Get() || !enemy.IsAlive() || enemy.IsBoss()) return;
  enemy.Heal(enemy.FinalMaxHealth * _healPercent / 100.0f);
  const engine::Vector3 at = enemy.Position();
  enemyeffects::Play([at](EffectManager& effects) {
    return effects.PlayEffectAsync(EEffectType::VFX_Virus_Common2_Heal, at);
  }, "바이러스 가시 회복 이펙트 재생 실패: ");
  ReturnToPool();
}

void VirusSpineProjectile::ReturnToPool() {
  _isInitialized = false;
  if (!Despawn()) {
    OnDespawn();
    engine::Object::Destroy(gameObject());
  }
}

void VirusSpineProjectile::OnDespawn() {
  _sourceEnemy = {};
  _isInitialized = false;
  _direction = {};
  gameObject()->SetActive(false);
}

}  // namespace game
