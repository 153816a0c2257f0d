#pragma once
// Code ProjectileDestruction (9): while the holder is alive and not yet in attack range, it looks
// for hero projectiles (the Marine category) within its projectile detection radius and destroys
// at most one a detection that comes at it from below (within 45° of straight down), with the
// animator trigger "ProjectileDestruction"; then it waits Arg1 seconds.

#include "engine/core/Vector2.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class ProjectileDestructionSkill : public BaseEnemySkill {
 public:
  static constexpr float DESTRUCTION_CONE_DEGREES = 45.0f;
  static constexpr const char* DESTRUCTION_TRIGGER = "ProjectileDestruction";

  EEnemySkillType SkillType() const override { return EEnemySkillType::ProjectileDestruction; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override { _cooldown = 0.0f; }
  void CheckProjectileDetection() override;

  float Cooldown() const { return _cooldown; }
  int32_t DestroyedCount() const { return _destroyedCount; }
  // Whether a projectile at `projectile` lies in the cone below an owner at `owner`.
  static bool IsProjectileInDestructionRange(engine::Vector2 owner, engine::Vector2 projectile);

 private:
  void DetectAndDestroyProjectiles();

  float _cooldown = 0.0f;
  int32_t _destroyedCount = 0;
};

}  // namespace game
