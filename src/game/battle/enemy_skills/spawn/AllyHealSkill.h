#pragma once
// Code AllyHeal (23): a healer that does not attack until its health falls to Arg1 % of its
// maximum. Then, once in its life, it heals every normal and elite enemy within Arg2 of itself
// (never a boss, never itself) by Arg3 % of that enemy's own maximum, plays "Skill", stands for the
// heal animation's length (1 s without one) and from then on attacks as usual. Its death puts its
// animator back to the default state.

#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class AllyHealSkill : public BaseEnemySkill {
 public:
  static constexpr const char* SKILL_TRIGGER = "Skill";
  static constexpr float DEFAULT_HEAL_ANIMATION_LENGTH = 1.0f;

  EEnemySkillType SkillType() const override { return EEnemySkillType::AllyHeal; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override { _hasTriggered = false; }
  void Cleanup() override;
  bool OnDeath() override;

  bool HasTriggered() const { return _hasTriggered; }
  void TriggerHeal();
  float HealAnimationLength() const;

 private:
  void HealAllies() const;

  bool _hasTriggered = false;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
