/*
 * Settles one damage figure per execution, then either sends it off with a projectile or, without
 * a template or a firing position, applies it to the target at once.
 */
#include "game/battle/minions/BasicProjectileSkill.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/battle/minions/MinionProjectile.h"

namespace game {

void BasicProjectileSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  // Damage is settled before launch, so the projectile carries this value and does not work out
  // its own from the context.
  const float damage = CalculateDamageResult(context, {}, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  auto prefab = context.GetSkillData<std::shared_ptr<const engine::GameObjectTemplate>>("ProjectilePrefab", nullptr);
  engine::Transform* firePoint = context.GetSkillData<engine::Ref<engine::Transform>>("FirePoint", {}).Get();
  if (firePoint == nullptr) firePoint = context.Transform();
  if (prefab && firePoint != nullptr) {
    MinionProjectile::Fire(prefab, firePoint->position(), target, damage, context.RaceType(), StatKeyOf(context));
    return;
  }
  ApplySingleDamage(target, damage, context.RaceType(), context, true);
}

}  // namespace game
