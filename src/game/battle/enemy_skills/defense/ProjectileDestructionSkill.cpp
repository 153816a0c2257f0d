/*
 * Scans the circle round the owner for destroyable projectiles and destroys the first one that
 * passes the filters. Update runs the scan each frame while the owner is alive and out of attack
 * range; CheckProjectileDetection runs the same scan on demand. Both entry points share _cooldown,
 * so a hit made through one also delays the other.
 */
#include "game/battle/enemy_skills/defense/ProjectileDestructionSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/heroes/kit/IDestroyableProjectile.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

REGISTER_ENEMY_SKILL(ProjectileDestruction);

void ProjectileDestructionSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void ProjectileDestructionSkill::Update() {
  if (!IsOwnerAlive() || IsInAttackRange()) return;
  if (_cooldown <= 0.0f) {
    DetectAndDestroyProjectiles();
  } else {
    // Clamped at 0; the frame that reaches 0 does not scan yet, the next Update does.
    _cooldown = std::max(_cooldown - engine::Time::deltaTime(), 0.0f);
  }
}

void ProjectileDestructionSkill::CheckProjectileDetection() {
  if (_cooldown <= 0.0f) DetectAndDestroyProjectiles();
}

bool ProjectileDestructionSkill::IsProjectileInDestructionRange(engine::Vector2 owner, engine::Vector2 projectile) {
  const engine::Vector2 offset = projectile - owner;
  // An offset this short has no usable direction to normalize, so a projectile on top of the owner
  // counts as inside.
  if (offset.magnitude() < 0.00001f) return true;
  const engine::Vector2 direction = offset.normalized();
  // The dot product with (0, -1) is just -y. Offset (1, -2) gives 0.894, about 27°, inside; (2,
  // -1) gives 0.447, about 63°, outside. The clamp keeps rounding from leaving the domain of acos,
  // which would yield NaN and fail the comparison below.
  const float cosine = std::clamp(-direction.y, -1.0f, 1.0f);  // against (0, -1)
  const float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
  return degrees <= DESTRUCTION_CONE_DEGREES;
}

void ProjectileDestructionSkill::DetectAndDestroyProjectiles() {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || !owner->IsAlive()) return;
  const float radius = owner->ProjectileDetectionRadius();
  if (radius <= 0.0f) return;
  const engine::Vector2 here = owner->Position();
  std::vector<engine::PhysicsShape> shapes;
  physics::LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), here, radius,
                                                physics::PhysicsLayerMapping::HitMarineFilter, shapes);
  for (const engine::PhysicsShape& shape : shapes) {
    if (!shape.IsValid() || !shape.body().IsValid()) continue;
    auto* projectile = dynamic_cast<IDestroyableProjectile*>(shape.GetOwner<engine::Object>());
    if (projectile == nullptr || !projectile->CanBeDestroyed()) continue;
    engine::Transform* at = projectile->ProjectileTransform();
    if (at == nullptr || !IsProjectileInDestructionRange(here, at->position())) continue;
    projectile->DestroyByEnemy();
    ++_destroyedCount;
    // The wait starts only after a hit; a scan that destroys nothing leaves the cooldown at 0 and
    // is repeated.
    _cooldown = Arg1();
    if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(DESTRUCTION_TRIGGER);
    return;
  }
}

}  // namespace game
