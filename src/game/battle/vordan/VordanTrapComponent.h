#pragma once
// One trap of the Vordan skill VordanTrap: a static trigger circle of `_explosionDistance`. An
// enemy that enters it is listed and turns the trap to its alert look; once any listed enemy comes
// within `_explosionDistance` of the trap's centre in the screen plane the trap fires once: every
// living enemy within `_explosionRadius` takes `_damagePercent` % of the base attack power, the
// explosion look stays 3 s, a damage area is left behind while TrapAreaDamage is unlocked, and
// the trap is gone. When the last listed enemy leaves, the trap goes back to idle.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/util/Event.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;

class VordanTrapComponent : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  static constexpr float EXPLOSION_LOOK_SECONDS = 3.0f;
  static constexpr float DEFAULT_AREA_PERCENT = 50.0f;
  static constexpr float AREA_DURATION = 5.0f;

  void Initialize(float damagePercent) { _damagePercent = damagePercent; }
  bool IsTriggered() const { return _isTriggered; }
  bool IsAlert() const;
  size_t DetectedCount() const { return _detectedEnemies.size(); }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

  float _explosionDistance = 1.0f;
  float _explosionRadius = 1.0f;
  std::shared_ptr<const engine::GameObjectTemplate> _explosionEffectPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _areaDamagePrefab;
  engine::Ref<engine::GameObject> _idleStateObject;
  engine::Ref<engine::GameObject> _detectedStateObject;
  float _damagePercent = 500.0f;
  // Raised once, when the trap fires; the flag tells whether it left a damage area.
  engine::Event<bool> OnFired;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowLook(bool alert);
  void BackToIdle();
  void Fire();
  bool LeaveDamageArea();

  bool _isTriggered = false;
  std::vector<engine::Ref<BaseEnemyController>> _detectedEnemies;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
