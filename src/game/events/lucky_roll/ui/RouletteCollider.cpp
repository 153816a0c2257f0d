/*
 * Keeps one kinematic circle per component, built by Create, which releases the old one first, and
 * given up by Release.
 */
#include "game/events/lucky_roll/ui/RouletteCollider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"

namespace game {

using physics::LowLevelPhysicsHelper;

void RouletteCollider::Start() {
  _started = true;
  Create();
}

void RouletteCollider::OnEnable() {
  // An enabling before Start does nothing here; Start makes that circle, and _started lets later
  // enablings remake it.
  if (_started) Create();
}

void RouletteCollider::OnDisable() { Release(); }
void RouletteCollider::OnDestroy() { Release(); }

void RouletteCollider::Create() {
  Release();
  engine::Transform* self = transform();
  // The absolute value keeps the radius positive on a mirrored object: 7 at scale -0.5 gives 3.5.
  const float scale = std::fabs(self->lossyScale().x);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  physics::BodyAndShape created = LowLevelPhysicsHelper::CreateKinematicCircle(
      world, self->position(), radius * scale, isTrigger, CATEGORY, center * scale, self, gameObject());
  _body = created.first;
  _shape = created.second;
  if (!_shape.IsValid()) return;
  _shape.SetTriggerEvents(true);
  if (isTrigger) {
    _shape.SetTriggerVisitors(CATEGORY);
    if (callbackTarget) _shape.SetCallbackTarget(callbackTarget);
  }
}

void RouletteCollider::Release() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

}  // namespace game
