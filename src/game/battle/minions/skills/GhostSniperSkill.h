#pragma once
// The ghost's sniping cycles: when the cycle cooldown has passed and a target is in range, for a
// few seconds it shoots, at a fixed interval, the enemy nearest the Vordan not yet shot in this
// cycle (never a stealthed one), each shot landing 0.9 s after it is fired. The cycle ends early
// once every living enemy was shot. The higher tiers bind the shot enemies, let the damage grow
// with every finished cycle, shorten the interval, hurt bound enemies every second and lengthen
// binds; while the Marauder was on the field when the cycle started, every tracked bind ends
// with a blast around the bound enemy that pushes it away from the Vordan.

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace engine {
class Animator;
}

namespace game {

class BaseController;
class BaseEnemyController;

class GhostSniperSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_CYCLE_COOLDOWN = 12.0f;
  static constexpr float DEFAULT_ATTACK_INTERVAL = 0.8f;
  static constexpr float DEFAULT_DAMAGE_COEF = 1200.0f;
  static constexpr float DEFAULT_CYCLE_DURATION = 4.0f;
  static constexpr float DEFAULT_KNOCKBACK_FORCE = 0.005f;
  static constexpr float DEFAULT_KNOCKBACK_AREA_COEF = 2000.0f;
  static constexpr float DEFAULT_RARE_STACK_PERCENT = 40.0f;
  static constexpr float DEFAULT_RARE_MAX_STACK = 400.0f;
  static constexpr float DEFAULT_EPIC_INTERVAL_REDUCTION = 0.25f;
  static constexpr float MIN_ATTACK_INTERVAL = 0.1f;
  static constexpr float DEFAULT_LEGENDARY_DOT_COEF = 1000.0f;
  static constexpr float DEFAULT_MYTHIC_BIND_MULTIPLIER = 1.5f;
  static constexpr float DEFAULT_BIND_DURATION = 3.0f;
  static constexpr float SHOT_TRAVEL_TIME = 0.9f;
  static constexpr float CYCLE_END_WAIT = 0.5f;
  static constexpr float CANDIDATE_RANGE = 9999.0f;
  static constexpr float BLAST_RADIUS = 2.0f;

  struct SkillParams {
    float cycleCooldown = DEFAULT_CYCLE_COOLDOWN;
    float attackInterval = DEFAULT_ATTACK_INTERVAL;
    float damageCoef = DEFAULT_DAMAGE_COEF;
    float cycleDuration = DEFAULT_CYCLE_DURATION;
    float bindDuration = 0.0f;
    float knockbackForce = DEFAULT_KNOCKBACK_FORCE;
    float knockbackAreaCoef = DEFAULT_KNOCKBACK_AREA_COEF;
    float rareStackPercent = 0.0f;
    float rareMaxStack = 0.0f;
    float legendaryDotCoef = 0.0f;
    bool hasBind = false;
    bool hasLegendaryDot = false;
    bool isMarauderDeployed = false;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::GhostSniper; }
  bool IsExecuting() const override { return _isExecutingCycle; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override;
  bool CanExecute(MinionSkillContext& context) override;

  // The parameters of a cycle started now (the Marauder test included).
  SkillParams ComputeParams(MinionSkillContext& context) const;
  int32_t CycleCount() const { return _cycleCount; }
  float BindBaseDuration() const { return _bindBaseDuration; }
  int32_t RunningRoutines() const { return _routines.RunningCount(); }

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  engine::Task<> CycleRoutine(MinionSkillContext* context, SkillParams params, engine::CancellationToken token);
  engine::Task<> BindTracker(MinionSkillContext* context, engine::Ref<BaseEnemyController> enemy, float duration,
                             float hitDamage, SkillParams params, engine::CancellationToken token);
  static engine::Task<> DelayedShot(engine::Ref<engine::Transform> owner, engine::Ref<BaseEnemyController> enemy,
                                    float damage, EUnitRaceType race, int32_t statKey, engine::CancellationToken token);
  BaseEnemyController* ChooseTarget(const std::vector<BaseEnemyController*>& candidates,
                                    engine::Vector2 vordan) const;
  engine::Vector2 VordanPosition();

  float _lastCycleTime = -DEFAULT_CYCLE_COOLDOWN;
  bool _isExecutingCycle = false;
  int32_t _cycleCount = 0;
  std::set<int32_t> _attackedIds;
  engine::Ref<BaseController> _cachedVordan;
  float _bindBaseDuration = DEFAULT_BIND_DURATION;
  engine::Ref<engine::Animator> _cachedAnimator;
  int32_t _attackTriggerHash = 0;
  int32_t _cycleRoutine = 0;
  std::vector<int32_t> _bindTrackers;
  MinionSkillRoutines _routines;
};

}  // namespace game
