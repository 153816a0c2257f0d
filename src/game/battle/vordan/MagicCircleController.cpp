/*
 * Slows living enemies that enter a trigger circle and lifts the slowdown again when their entry
 * ends. Initialize starts the timer and builds the body; trigger events then add and drop entries
 * in `_affectedEnemies`, while Update prunes stale ones and ends the circle once its time is up.
 * Every removal of a slowdown first compares the stored spawn version, so a reused enemy is not
 * touched on behalf of its former life.
 */
#include "game/battle/vordan/MagicCircleController.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/vordan/VordanBattleServices.h"

namespace game {

using physics::LowLevelPhysicsHelper;

void MagicCircleController::Initialize(float slowdownPercent, float duration, float radius) {
  _slowdownPercent = slowdownPercent;
  _duration = duration;
  _radius = radius;
  _elapsedTime = 0.0f;
  _isActive = true;
  CreateBody();
}

void MagicCircleController::CreateBody() {
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  physics::BodyAndShape created = LowLevelPhysicsHelper::CreateStaticCircle(
      engine::PhysicsWorld::Default(), transform()->position(), _radius, true, physics::PhysicsLayerMapping::Default, this);
  _body = created.first;
  _shape = created.second;
  if (_shape.IsValid()) {
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(this);
  }
}

bool MagicCircleController::IsCurrent(const Affected& entry) const {
  const BaseEnemyController* enemy = entry.enemy.Get();
  return vordandevices::IsLiving(enemy) && enemy->SpawnVersion() == entry.spawnVersion;
}

void MagicCircleController::Update() {
  if (!_isActive) return;
  _elapsedTime += engine::Time::deltaTime();
  // An entry goes stale when its enemy dies, is pooled, destroyed or reused. The slowdown comes
  // off only within the same life: an entry with version 3 whose enemy is now at version 4 is
  // simply dropped.
  std::erase_if(_affectedEnemies, [this](const Affected& entry) {
    if (IsCurrent(entry)) return false;
    if (BaseEnemyController* enemy = entry.enemy.Get(); enemy != nullptr && enemy->SpawnVersion() == entry.spawnVersion)
      enemy->RemoveMagicCircleSlowdown();
    return true;
  });
  if (_elapsedTime >= _duration) Deactivate();
}

void MagicCircleController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (!_isActive) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) || !vordandevices::IsLiving(enemy)) return;
  // A second begin event in the same life must not slow the enemy twice. A stale entry does not
  // block a reused enemy, which gets its own entry beside the old one.
  for (const Affected& entry : _affectedEnemies)
    if (entry.enemy.Get() == enemy && IsCurrent(entry)) return;
  _affectedEnemies.push_back({engine::Ref<BaseEnemyController>(enemy), enemy->SpawnVersion()});
  enemy->ApplyMagicCircleSlowdown(_slowdownPercent);
}

void MagicCircleController::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  if (!_isActive) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) return;
  std::erase_if(_affectedEnemies, [enemy](const Affected& entry) {
    if (entry.enemy.Get() != enemy) return false;
    if (enemy->SpawnVersion() == entry.spawnVersion) enemy->RemoveMagicCircleSlowdown();
    return true;
  });
}

void MagicCircleController::Deactivate() {
  if (!_isActive) return;
  // Cleared first, so a nested call, for instance from an OnDeactivated handler, returns at once.
  _isActive = false;
  for (const Affected& entry : _affectedEnemies) {
    BaseEnemyController* enemy = entry.enemy.Get();
    if (enemy != nullptr && enemy->SpawnVersion() == entry.spawnVersion) enemy->RemoveMagicCircleSlowdown();
  }
  _affectedEnemies.clear();
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  OnDeactivated.Invoke();
}

void MagicCircleController::OnDestroy() {
  Deactivate();
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

}  // namespace game
