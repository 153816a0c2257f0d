#pragma once
// The template every minion skill derives from: the gate of CanExecute (a target in range waits
// for the base-attack cooldown; without one, only a skill that needs no enemy goes on), Execute
// stamping the attack time, and the shared damage, targeting and effect operations. Damage goes to
// the damage service's minion formula (without it: the rental attack, or the minion's attack
// coefficient, 50 without a minion manager); every hit carries the controller's statistics key.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/EMinionSkillType.h"
#include "game/battle/minions/IMinionSkill.h"
#include "game/battle/minions/MinionSkillContext.h"

namespace game {

class BaseEnemyController;
class MinionSkillEffectMappingSO;

class BaseMinionSkill : public IMinionSkill {
 public:
  static constexpr float DEFAULT_CRIT_MULTIPLIER = 1.5f;
  static constexpr float FALLBACK_DAMAGE = 50.0f;

  virtual EMinionSkillType SkillType() const = 0;
  bool IsExecuting() const override { return false; }
  bool UseAnimationEvent() const override { return false; }
  virtual bool RequiresEnemyForSpecialSkill() const { return true; }
  float GetSpecialSkillCooldown(MinionSkillContext& context) override;
  void Initialize(MinionSkillContext& context) override;
  bool CanExecute(MinionSkillContext& context) override;
  void Execute(MinionSkillContext& context, engine::Transform* target) override;
  void OnUpdate(MinionSkillContext& context) override;
  void Cleanup() override;
  void OnAnimationEvent(const std::string&) override {}
  bool IsInitialized() const { return _isInitialized; }

  // The statistics key every hit carries (0 without a controller) and the minion's position.
  static int32_t StatKeyOf(const MinionSkillContext& context);
  static engine::Vector2 PositionOf(const MinionSkillContext& context);

  MinionDamageResult CalculateDamageResult(MinionSkillContext& context, engine::Vector2 targetPosition,
                                           float criticalChance, float criticalMultiplier);
  MinionDamageResult CalculateDamageResultWithCoefficient(MinionSkillContext& context, float damageCoefficient,
                                                          engine::Vector2 targetPosition, float criticalChance,
                                                          float criticalMultiplier);
  float CalculateDamage(MinionSkillContext& context, engine::Vector2 targetPosition);
  engine::Transform* FindTarget(MinionSkillContext& context);
  // Every living enemy within the radius (stealthed ones only with `includeStealthed`) takes the
  // damage from the minion's position; the number hit.
  int32_t ApplyAreaDamage(engine::Vector2 center, float radius, float damage, EUnitRaceType race,
                          MinionSkillContext& context, bool playHitEffect, bool includeStealthed = false);
  bool ApplySingleDamage(engine::Transform* target, float damage, EUnitRaceType race, MinionSkillContext& context,
                         bool playHitEffect);
  // As above with the outcome's final damage (the coefficient and the skill flag are for logs).
  bool ApplySingleDamageWithLogging(engine::Transform* target, const MinionDamageResult& outcome, EUnitRaceType race,
                                    MinionSkillContext& context, float skillCoefficient, bool isSkillActive,
                                    bool playHitEffect);
  int32_t ApplyAreaDamageWithLogging(engine::Vector2 center, float radius, const MinionDamageResult& outcome,
                                     EUnitRaceType race, MinionSkillContext& context, float skillCoefficient,
                                     bool isSkillActive, bool playHitEffect);
  void PlayHitEffect(engine::Vector2 position, EEffectType effectTypeOverride = EEffectType::None);
  static void PlayEffect(EEffectType effectType, engine::Vector2 position, engine::Transform* followTarget = nullptr);
  static void PlayEffectWithScale(EEffectType effectType, engine::Vector2 position, engine::Vector3 scale);
  virtual EEffectType GetHitEffectType();
  // Forgets the process-wide effect mapping (tests).
  static void ResetEffectMapping();

 protected:
  virtual void OnInitialize(MinionSkillContext&) {}
  virtual bool OnCanExecute(MinionSkillContext&) { return true; }
  virtual void OnExecute(MinionSkillContext& context, engine::Transform* target) = 0;
  virtual void OnSkillUpdate(MinionSkillContext&) {}
  virtual void OnCleanup() {}

 private:
  bool _isInitialized = false;
};

}  // namespace game
