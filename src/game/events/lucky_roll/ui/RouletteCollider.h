#pragma once
// A circle of the roulette board in the physics world that follows its object: a pin, which the
// needle's trigger area meets, or that trigger area itself, whose events go to `callbackTarget`.
// The circle is made when the object starts and remade at each enabling, with the fields as they
// are then; it is gone while the object is disabled. `radius` and `center` are in the object's
// own units and scale with it.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "engine/core/Vector2.h"

namespace game {

class RouletteCollider : public engine::Component {
 public:
  // The board's pins and its needle, on the UI layer; the needle hears nothing else.
  static constexpr engine::PhysicsMask CATEGORY = physics::PhysicsLayerMapping::UI;

  float radius = 7.0f;
  engine::Vector2 center;
  bool isTrigger = false;
  engine::Ref<engine::Object> callbackTarget;

  bool HasShape() const { return _shape.IsValid(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Create();
  void Release();
  bool _started = false;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
