#pragma once
// The repair minion: whenever the Vordan is damaged and the repair cooldown has run out, it heals
// the Vordan in ticks for a few seconds (no enemy needed), with a chance of double heals and, at
// the top tier, a damage-reduction buff on the Vordan; otherwise a homing shot at a visible target.

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace engine {
class Animator;
}

namespace game {

class SCVRepairSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_REPAIR_COOLDOWN = 60.0f;
  static constexpr float DEFAULT_DURATION = 15.0f;
  static constexpr float DEFAULT_TICK_INTERVAL = 1.0f;
  static constexpr float DEFAULT_HEAL_PER_TICK = 40.0f;
  static constexpr float DEFAULT_ATTACK_COEF = 137.5f;

  struct RepairParams {
    float duration = DEFAULT_DURATION;
    float healPerTick = DEFAULT_HEAL_PER_TICK;
    float tickInterval = DEFAULT_TICK_INTERVAL;
    float doubleHealChance = 0.0f;
    bool hasDamageReductionBuff = false;
    float damageReductionPercent = 0.0f;
    float buffDuration = 0.0f;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::SCVRepair; }
  bool IsExecuting() const override { return _isExecutingRepair; }
  bool RequiresEnemyForSpecialSkill() const override { return false; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override { return GetSkillCooldown(context); }
  bool CanExecute(MinionSkillContext& context) override;

  static float GetSkillCooldown(MinionSkillContext& context);
  static RepairParams ComputeRepairParams(MinionSkillContext& context);
  static bool IsVordanDamaged();

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  bool IsRepairDue(MinionSkillContext& context) const;
  void ExecuteRepairSkill(MinionSkillContext& context);
  void ExecuteBasicAttack(MinionSkillContext& context, engine::Transform* target);
  void EnsureCacheInitialized(MinionSkillContext& context);
  void SetRepairVisible(bool visible);
  engine::Task<> RepairRoutine(RepairParams params, engine::CancellationToken token);

  float _lastRepairTime = 0.0f;
  bool _isExecutingRepair = false;
  int32_t _repairRoutine = 0;
  MinionSkillContext* _cachedContext = nullptr;
  engine::Ref<engine::GameObject> _cachedRepairEffect;
  engine::Ref<engine::Animator> _cachedAnimator;
  bool _hasIsUsingSkillParam = false;
  bool _isCacheInitialized = false;
  MinionSkillRoutines _routines;
};

}  // namespace game
