#pragma once
// The golem: a cone blast at its target on its own basic cooldown, and on the skill cooldown a
// sandstorm of blasts at a fixed interval that set the enemies in the cone on fire (extra blasts
// at the higher tiers). A target beyond range blocks both; the skill cooldown counts from the
// sandstorm's end. A followed enemy that dies or hides is dropped for the nearest visible one.

#include <cstdint>
#include <optional>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"

namespace engine {
class Animator;
}

namespace game {

class SandstormConeSkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_SKILL_COOLDOWN = 18.0f;
  static constexpr float DEFAULT_INTERVAL = 1.5f;
  static constexpr float MIN_INTERVAL = 0.1f;
  static constexpr float DEFAULT_DAMAGE_COEF = 7.0f;
  static constexpr float DEFAULT_CONE_ANGLE = 40.0f;
  static constexpr float DEFAULT_RADIUS = 4.5f;
  static constexpr float DEFAULT_DURATION = 5.0f;
  static constexpr float DEFAULT_IGNITE_DURATION = 5.0f;
  static constexpr float MYTHIC_IGNITE_DURATION = 9999.0f;
  static constexpr float DEFAULT_BASIC_COOLDOWN = 5.0f;
  static constexpr float DEFAULT_BASIC_CONE_ANGLE = 40.0f;
  static constexpr float DEFAULT_BASIC_RADIUS = 2.5f;
  static constexpr float DEFAULT_BASIC_COEF = 128.0f;

  struct SkillParams {
    float interval = DEFAULT_INTERVAL;
    float damageCoef = DEFAULT_DAMAGE_COEF;
    float coneAngle = DEFAULT_CONE_ANGLE;
    float radius = DEFAULT_RADIUS;
    float duration = DEFAULT_DURATION;
    int32_t extraAttacks = 0;
    float igniteDuration = DEFAULT_IGNITE_DURATION;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::SandstormCone; }
  bool IsExecuting() const override { return _isExecutingSkill; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override { return GetSkillCooldown(context); }
  bool CanExecute(MinionSkillContext& context) override;

  static float GetSkillCooldown(MinionSkillContext& context);
  static SkillParams ComputeSkillParams(MinionSkillContext& context);
  static float BasicCooldown(MinionSkillContext& context);

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  bool CanExecuteSkill(MinionSkillContext& context) const;
  void ExecuteBasicAttackInternal(MinionSkillContext& context, engine::Transform* target);
  void ExecuteSkillInternal(MinionSkillContext& context, engine::Transform* target);
  void SetSkillAnimationState(bool on);
  engine::Task<> SandstormRoutine(MinionSkillContext* context, engine::Ref<engine::Transform> target, SkillParams params,
                                  engine::CancellationToken token);
  std::optional<engine::Vector2> AttackPoint(MinionSkillContext& context) const;

  float _lastBasicAttackTime = -DEFAULT_BASIC_COOLDOWN;
  float _lastSkillTime = -DEFAULT_SKILL_COOLDOWN;
  bool _isExecutingSkill = false;
  int32_t _sandstormRoutine = 0;
  engine::Ref<engine::Animator> _animator;
  bool _hasIsUsingSkillParam = false;
  MinionSkillRoutines _routines;
};

}  // namespace game
