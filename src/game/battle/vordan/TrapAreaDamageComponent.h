#pragma once
// The damage area an exploded Vordan trap leaves while TrapAreaDamage is unlocked: a static
// trigger circle of `_damageRadius` whose listed enemies take `_damagePercent` % of the base
// attack power every `_damageInterval` seconds until `_duration` runs out (with the defaults:
// ticks at 1, 2, 3 and 4 s of a 5 s area).

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;

class TrapAreaDamageComponent : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  void Initialize(float damagePercent, float duration);
  int32_t TickCount() const { return _tickCount; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

  float _damageRadius = 0.85f;
  std::shared_ptr<const engine::GameObjectTemplate> _areaEffectPrefab;
  float _damagePercent = 50.0f;
  float _duration = 5.0f;
  float _damageInterval = 1.0f;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Remove();

  float _remainingTime = 5.0f;
  float _nextDamageTime = 0.0f;
  std::vector<engine::Ref<BaseEnemyController>> _enemiesInArea;
  std::vector<engine::Ref<BaseEnemyController>> _enemiesSnapshot;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  engine::Ref<engine::GameObject> _activeEffect;
  int32_t _tickCount = 0;
};

}  // namespace game
