#pragma once
// A body part of a guild raid boss (a fist, an axe, a hand) that the heroes can target while a
// pattern shows it. It has no health of its own: while active it stands in the detection manager
// as a living enemy with a kinematic trigger circle that follows the part, and every hit goes to
// its boss (whose damage numbers move to the part's centre). Debuffs go to the boss too; the part
// never dies, moves or attacks.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/enemies/BaseEnemyController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GuildBossController;

class GuildRaidPatternController : public BaseEnemyController {
 public:
  // The template's hit circle: radius and centre in the part's local space.
  float _patternPhysicsRadius = 0.5f;
  engine::Vector2 _patternPhysicsCenter{0.0f, 0.0f};

  void ActivateAsPatternTarget(GuildBossController* ownerBoss);
  void DeactivateAsPatternTarget();
  void SetSpriteAlpha(float alpha);
  bool IsActiveTarget() const { return _isActiveTarget; }
  GuildBossController* OwnerBoss() const;
  // The world point of the hit circle's centre.
  engine::Vector2 PatternCenter() const;
  const engine::PhysicsBody& PatternBody() const { return _patternBody; }

  bool IsTargetable() const override { return _isActiveTarget; }
  using BaseEnemyController::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                  engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource) override;
  void TakeDamage(float damage, EUnitRaceType attackerRace, int32_t minionId, engine::Vector2 damageSource) override;
  void Die() override { CurrentHealth = 1.0f; }
  bool IsImmuneToKnockback() const override;
  bool IsImmuneToTeleport() const override;
  bool IsImmuneToDevour() const override;
  void ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks, float sourceDamage,
                   UnitController* sourceUnit, std::optional<float> fixedDuration = std::nullopt,
                   float effectMultiplier = 1.0f) override;
  void RemoveDebuff(EDebuffType debuffType) override;

 protected:
  // Only the hit circle follows the part: no enemy logic runs.
  void Update() override;
  void Cleanup() override;

 private:
  // The owner boss after noting the hit at the part's centre; none without an owner.
  GuildBossController* RouteHit();

  engine::Ref<GuildBossController> _ownerBoss;
  bool _isActiveTarget = false;
  engine::PhysicsBody _patternBody;
  engine::PhysicsShape _patternShape;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
  bool _spriteRenderersCached = false;
};

}  // namespace game
