#pragma once
// The turtle: its basic attack fires homing shots at the target (then its "AttackTrigger"); its
// special skill, on its own cooldown, is a volley of strong shots a few seconds apart that may be
// critical and explode on impact (explosions reach stealthed enemies too), retargeting the nearest
// enemy when the first dies, and ends one basic cooldown after the last shot.

#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/battle/minions/skills/HomingShotSkill.h"

namespace game {

class TurtleProjectileSkill : public HomingShotSkill {
 public:
  static constexpr float DEFAULT_SKILL_COOLDOWN = 10.0f;
  static constexpr float DEFAULT_BASIC_PERCENT = 70.0f;
  static constexpr int32_t DEFAULT_SKILL_SHOTS = 3;
  static constexpr float DEFAULT_ATTACK_DELAY = 5.0f;
  static constexpr float DEFAULT_SKILL_PERCENT = 380.0f;
  static constexpr float DEFAULT_AOE_RADIUS = 1.5f;
  static constexpr float DEFAULT_BASIC_COOLDOWN = 2.0f;
  static constexpr float CRIT_MULTIPLIER = 1.5f;

  struct SkillParams {
    int32_t attackCount = DEFAULT_SKILL_SHOTS;
    float damage = 0.0f;
    float attackDelay = DEFAULT_ATTACK_DELAY;
    bool hasAoE = false;
    float aoeDamage = 0.0f;
    float aoeRadius = DEFAULT_AOE_RADIUS;
    float critChance = 0.0f;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::TurtleProjectile; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override { return SkillCooldown(context); }
  static float SkillCooldown(const MinionSkillContext& context) { return context.TierCooldown(DEFAULT_SKILL_COOLDOWN); }
  SkillParams ComputeSkillParams(MinionSkillContext& context);
  static float GetBasicAttackCooldown(const MinionSkillContext& context);

 protected:
  void OnInitialize(MinionSkillContext& context) override { StartShots(context); }
  bool OnCanExecute(MinionSkillContext&) override { return !_isExecutingSkill; }
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override { StopShots(); }

 private:
  void FireTrigger(MinionSkillContext& context, const char* key);
  float RollDamage(const SkillParams& params);
  engine::Task<> VolleyAsync(SkillParams params, engine::Ref<engine::Transform> target, engine::CancellationToken token);
};

}  // namespace game
