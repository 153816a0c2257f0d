#pragma once
// The medic's two actions on two clocks: the hero buff (damage, cooldown acceleration, critical
// chance for a few seconds) on its own cooldown and without needing an enemy, through the damage
// calculation service; and, on the attack cooldown with a target, an area on the target's spot
// that hurts every visible enemy in it at a fixed tick for a few seconds, with its area effect.
// While an area runs nothing new starts, so a buff that comes due waits for the area's end.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace game {

class MedicHeroBuffSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_BUFF_COOLDOWN = 12.0f;
  static constexpr float DEFAULT_DAMAGE_PERCENT = 20.0f;
  static constexpr float DEFAULT_COOLDOWN_ACCEL_PERCENT = 20.0f;
  static constexpr float DEFAULT_BUFF_DURATION = 2.0f;
  static constexpr float DEFAULT_TICK_INTERVAL = 0.5f;
  static constexpr float DEFAULT_TICK_COEF = 39.0f;
  static constexpr float DEFAULT_AREA_DURATION = 2.0f;
  static constexpr float DEFAULT_AREA_RADIUS = 1.5f;
  static constexpr float AREA_EFFECT_SCALE = 1.5f;
  static constexpr float AREA_EFFECT_DEPTH = -5.0f;

  struct BuffParams {
    float damagePercent = DEFAULT_DAMAGE_PERCENT;
    float cooldownAccelPercent = DEFAULT_COOLDOWN_ACCEL_PERCENT;
    float critChanceBonus = 0.0f;
    float duration = DEFAULT_BUFF_DURATION;
  };
  struct AreaParams {
    float radius = DEFAULT_AREA_RADIUS;
    float tickDamage = 0.0f;
    float tickInterval = DEFAULT_TICK_INTERVAL;
    float duration = DEFAULT_AREA_DURATION;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::MedicHeroBuff; }
  bool RequiresEnemyForSpecialSkill() const override { return false; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override { return GetSkillCooldown(context); }
  bool CanExecute(MinionSkillContext& context) override;
  void Execute(MinionSkillContext& context, engine::Transform* target) override;

  static float GetSkillCooldown(MinionSkillContext& context);
  static BuffParams ComputeBuffParams(MinionSkillContext& context);
  AreaParams ComputeAreaParams(MinionSkillContext& context);
  bool CanUseHeroBuffSkill(MinionSkillContext& context) const;
  bool IsAreaRunning() const { return _isExecutingArea; }
  int32_t RunningRoutines() const { return _routines.RunningCount(); }

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  void ExecuteHeroBuffSkill(MinionSkillContext& context);
  void ExecuteAreaAttack(MinionSkillContext& context, engine::Vector2 position);
  engine::Task<> BuffTimer(float duration, engine::CancellationToken token);
  engine::Task<> AreaRoutine(MinionSkillContext* context, engine::Vector2 position, AreaParams params,
                             engine::CancellationToken token);
  static void ApplyAreaDamageExcludingStealth(MinionSkillContext& context, engine::Vector2 center, float radius,
                                              float damage);

  float _lastSkillTime = 0.0f;
  bool _isExecutingArea = false;
  int32_t _areaRoutine = 0;
  int32_t _buffTimer = 0;
  MinionSkillRoutines _routines;
};

}  // namespace game
