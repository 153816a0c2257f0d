/*
 * Deals periodic damage to the enemies listed as standing in a trigger circle. Initialize sets the
 * amount and the timers, Start builds the body and the look, and the trigger events keep
 * `_enemiesInArea` up to date. Update first counts down the lifetime, then deals a tick when one
 * is due, and finally strikes off enemies that no longer live.
 */
#include "game/battle/vordan/TrapAreaDamageComponent.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/vordan/VordanBattleServices.h"

namespace game {

using physics::LowLevelPhysicsHelper;

void TrapAreaDamageComponent::Initialize(float damagePercent, float duration) {
  _damagePercent = damagePercent;
  _duration = duration;
  _remainingTime = duration;
  // The first tick comes one full interval after this call, not at once.
  _nextDamageTime = engine::SceneTime::time() + _damageInterval;
}

// Radius and prefab are read here, so they must be set before Start runs; later changes to them
// have no effect.
void TrapAreaDamageComponent::Start() {
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  physics::BodyAndShape created =
      LowLevelPhysicsHelper::CreateStaticCircle(engine::PhysicsWorld::Default(), transform()->position(), _damageRadius,
                                                true, physics::PhysicsLayerMapping::Default, this);
  _body = created.first;
  _shape = created.second;
  if (_shape.IsValid()) {
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(this);
  }
  if (_areaEffectPrefab != nullptr) {
    engine::GameObject* look = engine::Object::Instantiate(*_areaEffectPrefab, transform());
    look->transform()->SetPosition(transform()->position());
    _activeEffect = engine::Ref<engine::GameObject>(look);
  }
}

void TrapAreaDamageComponent::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !enemy->IsAlive()) return;
  // Listing an enemy once keeps it from taking a tick's damage twice.
  if (std::find(_enemiesInArea.begin(), _enemiesInArea.end(), enemy) == _enemiesInArea.end())
    _enemiesInArea.emplace_back(enemy);
}

void TrapAreaDamageComponent::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) return;
  std::erase(_enemiesInArea, engine::Ref<BaseEnemyController>(enemy));
}

void TrapAreaDamageComponent::Update() {
  _remainingTime -= engine::Time::deltaTime();
  // Checked before the tick, so a tick falling due in the frame the area expires is not dealt.
  if (_remainingTime <= 0.0f) {
    Remove();
    return;
  }
  if (engine::SceneTime::time() >= _nextDamageTime) {
    // The hits go through a copy, because a hit may change `_enemiesInArea` while the loop runs.
    _enemiesSnapshot = _enemiesInArea;
    if (const std::optional<float> attack = vordandevices::BaseAttackPower()) {
      ++_tickCount;
      // A base attack of 200 at 50 percent gives 100 per tick.
      const float damage = *attack * _damagePercent / 100.0f;
      for (const engine::Ref<BaseEnemyController>& enemy : _enemiesSnapshot)
        vordandevices::HitAsVordan(enemy.Get(), damage, {});
    }
    // Counted from now, so a long frame yields one tick without catching up: a tick due at 1.0 but
    // dealt at 1.3 puts the next at 2.3.
    _nextDamageTime = engine::SceneTime::time() + _damageInterval;
  }
  std::erase_if(_enemiesInArea, [](const engine::Ref<BaseEnemyController>& enemy) {
    return !vordandevices::IsLiving(enemy.Get());
  });
}

void TrapAreaDamageComponent::Remove() {
  if (engine::GameObject* look = _activeEffect.Get()) engine::Object::Destroy(look);
  _activeEffect = {};
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  engine::Object::Destroy(gameObject());
}

void TrapAreaDamageComponent::OnDestroy() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

}  // namespace game
