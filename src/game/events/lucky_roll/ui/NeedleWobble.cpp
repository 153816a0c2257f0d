/*
 * Models the needle as a damped spring: a pin's entry gives it a kick, and Tick integrates until
 * it is at rest again.
 */
#include "game/events/lucky_roll/ui/NeedleWobble.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/events/lucky_roll/ui/RouletteCollider.h"

namespace game {

void NeedleWobble::Awake() { _restRotation = transform()->localRotation(); }

void NeedleWobble::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (const auto* pin = physics::LowLevelPhysicsHelper::GetOwner<engine::GameObject>(e.visitorShape)) {
    OnTriggerEnter(pin->tag());
  }
}

engine::PhysicsMask NeedleWobble::HeardVisitors() const { return RouletteCollider::CATEGORY; }

void NeedleWobble::OnTriggerEnter(std::string_view tag) {
  if (tag != PIN_TAG) return;
  angularVelocity -= 300.0f;
  isWobbling = true;
}

void NeedleWobble::Update() { Tick(engine::Time::deltaTime()); }

void NeedleWobble::Tick(float dt) {
  if (!isWobbling) return;
  // Speed is updated before angle. From rest, a kick of -300 with default damping and dt 0.02
  // gives -240, then an angle of -4.8.
  angularVelocity += dt * (-springForce * currentAngle - damping * angularVelocity);
  currentAngle = std::clamp(currentAngle + angularVelocity * dt, -maxAngle, maxAngle);
  transform()->SetLocalRotation(_restRotation + currentAngle);
  // Both must be small: at full swing the speed passes zero, and at the centre the angle does.
  if (std::fabs(angularVelocity) < 0.01f && std::fabs(currentAngle) < 0.01f) {
    isWobbling = false;
    angularVelocity = 0.0f;
    currentAngle = 0.0f;
    transform()->SetLocalRotation(_restRotation);
  }
}

}  // namespace game
