#pragma once
// What the turtle and the zealot share: homing shots from their templates (a skill shot takes
// "SkillProjectilePrefab" and "SkillFirePoint" when set, else the plain ones; without a template
// the target takes the damage directly), the basic attack of n such shots, an exploding hit that
// also reaches stealthed enemies (damage from the minion's position), and the special skill's
// cooldown, running flag and frame-stepped routine, stopped at Cleanup. A shot still flying after
// the skill is gone explodes no more.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace game {

class MinionProjectile;

class HomingShotSkill : public BaseMinionSkill {
 public:
  bool IsExecuting() const override { return _isExecutingSkill; }
  float LastSkillTime() const { return _lastSkillTime; }

  // Shots per basic attack (the base-attack row's arg2 truncated, none below 1, one without the
  // row) and their damage (D x arg3 / 100, D x `defaultPercent` / 100 without the row).
  struct BasicShots {
    int32_t count = 1;
    float damage = 0.0f;
  };
  BasicShots ComputeBasicShots(MinionSkillContext& context, float defaultPercent);

 protected:
  void StartShots(MinionSkillContext& context);
  void StopShots();
  void FireBasicShots(MinionSkillContext& context, engine::Transform* target, const BasicShots& shots);
  // A homing shot at the target; an `aoeDamage` above 0 makes its hit explode. Null when it was
  // a direct hit (no template) or nothing could be fired.
  MinionProjectile* FireProjectile(MinionSkillContext& context, engine::Transform* target, float damage, bool skillShot,
                                   float aoeDamage = 0.0f, float aoeRadius = 0.0f);
  int32_t ApplyAreaDamageWithStealth(MinionSkillContext& context, engine::Vector2 center, float radius, float damage);
  // Ends the special skill: the flag drops and its cooldown starts now.
  void FinishSkill();

  MinionSkillContext* _context = nullptr;
  float _lastSkillTime = 0.0f;
  bool _isExecutingSkill = false;
  int32_t _skillRoutine = 0;
  MinionSkillRoutines _routines;

 private:
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
