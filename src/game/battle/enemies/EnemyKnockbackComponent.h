#pragma once
// The knockback behaviour of an enemy. Its movement is not in this build: the component is
// present (so enemies carry the standard set) but never moves the enemy and is never active.

#include "engine/core/Vector2.h"
#include "game/battle/enemies/EnemyComponentBase.h"

namespace game {

class EnemyKnockbackComponent : public EnemyComponentBase {
 public:
  void UpdateComponent() override {}
  bool IsKnockbackActive() const { return false; }
  void ApplyKnockback(engine::Vector2 direction, float force) {
    (void)direction;
    (void)force;
  }
  void MaintainKnockback(engine::Vector2 direction, float force) {
    (void)direction;
    (void)force;
  }
  void ForceStopKnockback() {}
};

}  // namespace game
