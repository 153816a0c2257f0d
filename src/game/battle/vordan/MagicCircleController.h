#pragma once
// The slowing circle of the Vordan skin skill MagicCircleSlow: a static trigger circle around the
// Vordan. Every living enemy that enters it moves and attacks `_slowdownPercent` slower (at most
// 99 %) until it leaves, dies, returns to its pool or the circle ends after `_duration` seconds.
// Deactivation happens once (on time, or when the circle is destroyed): the slowdown comes off
// every enemy still listed, the body goes and OnDeactivated is raised.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/util/Event.h"

namespace game {

class BaseEnemyController;

class MagicCircleController : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  static constexpr float DEFAULT_RADIUS = 5.0f;

  void Initialize(float slowdownPercent, float duration, float radius);
  void Deactivate();
  bool IsActive() const { return _isActive; }
  float Radius() const { return _radius; }
  float SlowdownPercent() const { return _slowdownPercent; }
  size_t AffectedCount() const { return _affectedEnemies.size(); }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

  engine::Event<> OnDeactivated;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateBody();

  float _radius = DEFAULT_RADIUS;
  float _slowdownPercent = 0.0f;
  float _duration = 0.0f;
  float _elapsedTime = 0.0f;
  // An entry holds the enemy's spawn version: a pooled enemy reused meanwhile is a new enemy.
  struct Affected {
    engine::Ref<BaseEnemyController> enemy;
    int32_t spawnVersion = 0;
  };
  bool IsCurrent(const Affected& entry) const;
  std::vector<Affected> _affectedEnemies;
  bool _isActive = false;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
