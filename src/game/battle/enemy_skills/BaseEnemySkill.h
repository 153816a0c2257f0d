#pragma once
// The base of every enemy skill: it keeps the owner, the owner's table row and the first animator
// found on the owner or its children, gives every hook its neutral answer (IEnemySkill), blocks
// movement while the skill is active, and shows the defence and evasion words ("enemy_defense",
// "enemy_evasion") half a unit above the owner through the battle's DamageTextManager (nothing
// without one). Subclasses read their tuning through Arg1..Arg5 (the row's enemyArg1..5; 0
// without a row) and reach the owner only through the accessors below, which answer neutral
// values once the skill has no owner.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/battle/enemies/IEnemySkill.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class EffectManager;
class EnemyDataSO;
class EnemyManager;

class BaseEnemySkill : public IEnemySkill {
 public:
  static constexpr const char* DEFENSE_TEXT_KEY = "enemy_defense";
  static constexpr const char* EVASION_TEXT_KEY = "enemy_evasion";
  static constexpr float TEXT_OFFSET = 0.5f;

  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Cleanup() override;
  bool ShouldBlockMovement() const override { return IsSkillActive(); }
  void ShowDefenseText() override;
  void ShowEvasionText() override;

  BaseEnemyController* Owner() const;

 protected:
  bool IsOwnerAlive() const;
  float CurrentHealth() const;
  float FinalMaxHealth() const;
  float Arg1() const;
  float Arg2() const;
  float Arg3() const;
  float Arg4() const;
  float Arg5() const;
  engine::Transform* OwnerTransform() const;
  void ApplyMovementStop(float duration);
  bool IsInAttackRange() const;
  engine::Animator* GetAnimator() const;
  static EnemyManager* GetEnemyManager();
  static EffectManager* GetEffectManager();
  // Shows one of the two words over the owner.
  void ShowText(const char* key) const;

  engine::Ref<BaseEnemyController> _owner;
  std::shared_ptr<const EnemyDataSO> _enemyData;
  engine::Ref<engine::Animator> _cachedAnimator;
};

}  // namespace game
