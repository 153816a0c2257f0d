/*
 * Strikes every enemy the area search finds around the target, using one damage value calculated
 * once at the target's position, then shows an optional effect there.
 */
#include "game/battle/minions/BasicAreaSkill.h"

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

namespace game {

void BasicAreaSkill::OnExecute(MinionSkillContext& context, engine::Transform* target) {
  if (target == nullptr) return;
  const float radius = context.SkillRadius();
  const EUnitRaceType race = context.RaceType();
  auto effect = context.GetSkillData<std::shared_ptr<const engine::GameObjectTemplate>>("EffectPrefab", nullptr);
  // Copied before any damage, so the effect below does not need the target again.
  const engine::Vector2 center = target->position();
  const float damage = CalculateDamageResult(context, center, 0.0f, DEFAULT_CRIT_MULTIPLIER).finalDamage;
  ApplyAreaDamage(center, radius, damage, race, context, true);
  if (effect) {
    engine::GameObject* instance = engine::Object::Instantiate(*effect);
    if (instance != nullptr) {
      instance->transform()->SetPosition(center);
      // The instance removes itself after one second; nothing here keeps hold of it.
      engine::Object::Destroy(instance, 1.0f);
    }
  }
}

}  // namespace game
