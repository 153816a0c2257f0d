#pragma once
// A hero projectile that an enemy skill may remove while it flies: the enemy asks whether it can
// still be destroyed (flying and active) and destroys it at once, without its hit effects.

namespace engine {
class Transform;
}

namespace game {

class IDestroyableProjectile {
 public:
  virtual ~IDestroyableProjectile() = default;
  virtual bool CanBeDestroyed() const = 0;
  virtual void DestroyByEnemy() = 0;
  // Where the projectile is (its position holder).
  virtual engine::Transform* ProjectileTransform() = 0;
};

}  // namespace game
