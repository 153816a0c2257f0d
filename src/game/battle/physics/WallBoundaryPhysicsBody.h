#pragma once
// The arena's four walls as static or kinematic boxes of the Wall category in the default physics
// world, made when the component is enabled and destroyed when it is disabled. Each body's user
// data holds this component and whether projectiles bounce off the wall (IsReflectionWall).

#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace game::physics {

struct WallDefinition {
  std::string name;
  engine::Vector2 position;
  engine::Vector2 size;    // full width and height of the box
  engine::Vector2 offset;  // added to position
  bool isKinematic = false;
  bool isReflection = false;
};

class WallBoundaryPhysicsBody : public engine::Component {
 public:
  // The arena's walls: the inner faces lie at y 7.02 (top), y -5.19 (bottom), x 3.421668 (right)
  // and x -3.35 (left).
  static std::vector<WallDefinition> DefaultWalls();

  // True for a valid wall body whose wall reflects projectiles.
  static bool IsReflectionWall(const engine::PhysicsBody& body);

  std::vector<WallDefinition>& walls() { return _walls; }
  const std::vector<engine::PhysicsBody>& bodies() const { return _bodies; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DestroyBodies();

  std::vector<WallDefinition> _walls = DefaultWalls();
  std::vector<engine::PhysicsBody> _bodies;
};

}  // namespace game::physics
