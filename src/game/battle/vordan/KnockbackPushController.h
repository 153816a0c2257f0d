#pragma once
// The pushing field of the Vordan skin skill KnockbackPush. Whenever its cooldown has run out and
// a living enemy stands within `_radius` of its centre, it re-shows its look and pushes every
// living enemy in the circle away from the centre (along the offset, through the enemy's
// knockback) with `_knockbackForce`, then waits COOLDOWN seconds. An enemy closer than 0.01 to the
// centre has no direction and is left alone. A follow target, when set, carries the field.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class KnockbackPushController : public engine::Component {
 public:
  static constexpr float COOLDOWN = 8.0f;
  static constexpr float DEFAULT_RADIUS = 3.0f;
  static constexpr float MIN_OFFSET = 0.01f;

  void Initialize(float force, float radius, engine::Transform* followTarget);
  void Deactivate() { _isActive = false; }
  bool IsActive() const { return _isActive; }
  float Radius() const { return _radius; }
  float Force() const { return _knockbackForce; }
  float CooldownRemaining() const { return _cooldownRemaining; }

  engine::Ref<engine::GameObject> _effectObject;
  engine::Event<> OnKnockbackTriggered;

 protected:
  void Update() override;

 private:
  void Push();

  float _radius = DEFAULT_RADIUS;
  float _knockbackForce = 0.0f;
  float _cooldownRemaining = 0.0f;
  bool _isActive = false;
  engine::Ref<engine::Transform> _followTarget;
};

}  // namespace game
