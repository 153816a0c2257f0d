#pragma once
// A springy needle that shakes when a pin passes it: each pin (a collider tagged "rouletteColl")
// that enters the needle's trigger area knocks 300 degrees per second off its angular velocity;
// it then settles back on scaled time, turning only its own object (the pointer's jolt turns the
// pointer root above it).

#include <string_view>

#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class NeedleWobble : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  static constexpr const char* PIN_TAG = "rouletteColl";
  float springForce = 100.0f;
  float damping = 10.0f;
  float maxAngle = 30.0f;

  void OnTriggerEnter(std::string_view tag);
  void Tick(float dt);
  float CurrentAngle() const { return currentAngle; }
  bool IsWobbling() const { return isWobbling; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  engine::PhysicsMask HeardVisitors() const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float currentAngle = 0.0f;
  float angularVelocity = 0.0f;
  bool isWobbling = false;
  float _restRotation = 0.0f;
};

}  // namespace game
