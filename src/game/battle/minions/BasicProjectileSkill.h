#pragma once
// The generic shooting skill: a homing projectile from the "ProjectilePrefab" template at the
// "FirePoint" (the minion itself without one); an immediate hit without a template.

#include "game/battle/minions/BaseMinionSkill.h"

namespace game {

class BasicProjectileSkill : public BaseMinionSkill {
 public:
  EMinionSkillType SkillType() const override { return EMinionSkillType::BasicProjectile; }

 protected:
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
};

}  // namespace game
