#pragma once
// The zealot: its basic attack waits for the "OnAttackHit" event of its attack clip and then
// fires homing shots at the target; its special skill, on its own cooldown, is rapid fire at short
// intervals for a few seconds (shots that may explode), retargeting the nearest enemy and ending
// once the target is out of reach. A basic attack whose hit event has not come by the end of the
// attack clip (3 s without one) is dropped, so a clip without the event never stalls the zealot.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/skills/HomingShotSkill.h"

namespace engine {
class Animator;
}

namespace game {

class ZealotProjectileSkill : public HomingShotSkill {
 public:
  static constexpr float DEFAULT_SKILL_COOLDOWN = 15.0f;
  static constexpr float DEFAULT_BASIC_PERCENT = 122.0f;
  static constexpr float DEFAULT_DURATION = 5.0f;
  static constexpr float DEFAULT_INTERVAL = 0.2f;
  static constexpr float MIN_INTERVAL = 0.05f;
  static constexpr float DEFAULT_SKILL_PERCENT = 67.5f;
  static constexpr float DEFAULT_AOE_RADIUS = 1.0f;
  static constexpr float PENDING_ATTACK_FALLBACK = 3.0f;

  struct SkillParams {
    float duration = DEFAULT_DURATION;
    float attackInterval = DEFAULT_INTERVAL;
    float damage = 0.0f;
    bool hasAoE = false;
    float aoeDamage = 0.0f;
    float aoeRadius = DEFAULT_AOE_RADIUS;
  };

  static void Register();
  static void SetProjectilePrefab(MinionSkillContext& context, std::shared_ptr<const engine::GameObjectTemplate> prefab);
  static void SetSkillProjectilePrefab(MinionSkillContext& context, std::shared_ptr<const engine::GameObjectTemplate> prefab);
  static void SetFirePoint(MinionSkillContext& context, engine::Transform* point);
  static void SetSkillFirePoint(MinionSkillContext& context, engine::Transform* point);
  static void SetAnimator(MinionSkillContext& context, engine::Animator* animator, int32_t attackTrigger);

  EMinionSkillType SkillType() const override { return EMinionSkillType::ZealotProjectile; }
  bool UseAnimationEvent() const override { return true; }
  float GetSpecialSkillCooldown(MinionSkillContext&) override { return _cachedSkillCooldown; }
  void OnAnimationEvent(const std::string& eventName) override;
  bool HasPendingAttack() const { return _hasPendingAttack; }
  SkillParams ComputeSkillParams(MinionSkillContext& context);

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext&) override { return !_isExecutingSkill && !_hasPendingAttack; }
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnSkillUpdate(MinionSkillContext& context) override;
  void OnCleanup() override;

 private:
  void ClearPendingAttack();
  engine::Task<> RapidFireAsync(SkillParams params, engine::Ref<engine::Transform> target, engine::CancellationToken token);

  float _cachedSkillCooldown = DEFAULT_SKILL_COOLDOWN;
  bool _hasSkillData = false;
  bool _hasPendingAttack = false;
  MinionSkillContext* _pendingContext = nullptr;
  engine::Ref<engine::Transform> _pendingTarget;
  float _pendingExpiresAt = 0.0f;
};

}  // namespace game
