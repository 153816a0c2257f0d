/*
 * Builds one box body per wall definition in the default physics world when the component is
 * enabled and destroys them on disable or destruction. Only OnEnable turns _walls into bodies, so
 * a change made through walls() shows at the next enable. Each body carries its wall's reflection
 * flag in the user data, where IsReflectionWall reads it without needing the component.
 */
#include "game/battle/physics/WallBoundaryPhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game::physics {

std::vector<WallDefinition> WallBoundaryPhysicsBody::DefaultWalls() {
  return {
      {"Box_Top", {0.0f, 7.52f}, {10.0f, 4.506876f}, {0.0f, 1.753438f}, false, true},
      {"Box_Bottom", {0.0f, -5.69f}, {10.0f, 4.291068f}, {0.0f, -1.645534f}, false, false},
      {"Box_Right", {3.85f, 0.0f}, {6.09f, 20.0f}, {2.616668f, 0.0f}, true, true},
      {"Box_Left", {-3.85f, 0.0f}, {6.664954f, 20.0f}, {-2.832477f, 0.0f}, true, true},
  };
}

bool WallBoundaryPhysicsBody::IsReflectionWall(const engine::PhysicsBody& body) {
  return body.IsValid() && body.userData().flag;
}

void WallBoundaryPhysicsBody::OnEnable() {
  // Bodies left from an earlier enable go first; otherwise _bodies would hold two boxes for each
  // wall.
  DestroyBodies();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  LowLevelPhysicsHelper::EnsureWorldCallbacks(world);
  _bodies.reserve(_walls.size());
  for (const WallDefinition& wall : _walls) {
    engine::PhysicsBodyDefinition def;
    def.type = wall.isKinematic ? engine::PhysicsBodyType::Kinematic : engine::PhysicsBodyType::Static;
    // The top wall's centre is y 7.52 + 1.753438 = 9.273438; half its height, 2.253438, below that
    // gives the inner face at 7.02.
    def.position = wall.position + wall.offset;
    def.userData.owner = engine::Ref<engine::Object>(this);
    def.userData.flag = wall.isReflection;
    engine::PhysicsBody body = world.CreateBody(def);
    engine::PhysicsShapeDefinition shape;
    shape.categories = PhysicsLayerMapping::Wall;
    shape.contactMask = engine::kPhysicsMaskAll;
    body.CreateShape(shape, engine::BoxGeometry{wall.size, {}});
    _bodies.push_back(body);
  }
}

void WallBoundaryPhysicsBody::OnDisable() { DestroyBodies(); }
void WallBoundaryPhysicsBody::OnDestroy() { DestroyBodies(); }

void WallBoundaryPhysicsBody::DestroyBodies() {
  for (engine::PhysicsBody& body : _bodies) LowLevelPhysicsHelper::SafeDestroy(body);
  _bodies.clear();
}

}  // namespace game::physics
