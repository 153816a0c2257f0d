#pragma once
// The generic area skill: every enemy within the skill radius of the target takes the hit; the
// "EffectPrefab" template, when set, is shown at the centre for a second.

#include "game/battle/minions/BaseMinionSkill.h"

namespace game {

class BasicAreaSkill : public BaseMinionSkill {
 public:
  EMinionSkillType SkillType() const override { return EMinionSkillType::BasicArea; }

 protected:
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
};

}  // namespace game
