#pragma once
// The trigger callback of a heroes' shot (a shape of category Marine: the Marine's bullets, the
// Turret's missiles, the Marauder's shells and mines, the Ninja's shurikens, the Vordan's space
// orb). A shot acts on enemies, walls and the Vordan, whose shapes never carry the shots'
// category, so it hears no other shot: the battle's world lists no pair of two shots (in a
// volley of a dozen bullets, most of the pairs a step would list).

#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game::physics {

class HeroShotTriggerCallback : public engine::PhysicsTriggerCallback {
 public:
  engine::PhysicsMask HeardVisitors() const override {
    return PhysicsLayerMapping::All & ~PhysicsLayerMapping::Marine;
  }
};

}  // namespace game::physics
