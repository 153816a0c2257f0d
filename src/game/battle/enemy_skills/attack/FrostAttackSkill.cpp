/*
 * Rolls a chance on each delivered attack and, when it passes, tries to start two separate timed
 * effects.
 */
#include "game/battle/enemy_skills/attack/FrostAttackSkill.h"

#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/vordan/BaseController.h"

namespace game {

REGISTER_ENEMY_SKILL(FrostAttack);

bool FrostAttackSkill::OnAttackHit() {
  // With Arg1 at 30 a roll of 0.25 passes and 0.4 fails.
  if (EnemyBattleRandom::Source().Value() * 100.0f >= Arg1()) return false;
  return Activate();
}

bool FrostAttackSkill::Activate() {
  bool started = false;
  const BaseEnemyController* owner = Owner();
  if (auto* base = owner != nullptr ? dynamic_cast<BaseController*>(owner->GetBaseController()) : nullptr) {
    started = base->ApplyFreeze(Arg3());
  }
  // The call stands left of || so that it runs even when the freeze has started.
  started = BaseEnemyController::ApplyGlobalDamageReduction(Arg2(), Arg3()) || started;
  return started;
}

}  // namespace game
