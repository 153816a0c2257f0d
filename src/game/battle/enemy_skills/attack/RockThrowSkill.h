#pragma once
// Code RockThrow (27): the holder carries three rocks (the template's _rockProjectiles). Its first
// three attacks play "Attack1", "Attack2" and "Attack3", whose throw events launch the carried rock
// of that index straight down as the template's flying rock (_rockProjectilePrefab, with the
// carried rock's picture) with one attack's damage, and hide it; the attack itself deals nothing.
// After the third launch it fights in melee with "Attack" from range Arg1 (the row's range when
// Arg1 is 0). The count follows launches: a template with fewer than three rocks never switches.
// Reset puts the rocks back.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace engine {
class GameObject;
class GameObjectTemplate;
class Sprite;
}  // namespace engine

namespace game {

class RockProjectile;

class RockThrowSkill : public BaseEnemySkill {
 public:
  static constexpr int32_t ROCK_COUNT = 3;

  EEnemySkillType SkillType() const override { return EEnemySkillType::RockThrow; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Reset() override;
  void Cleanup() override;

  bool HasSwitchedToMelee() const { return _hasSwitchedToMelee; }
  float MeleeAttackRange() const { return Arg1(); }
  int32_t ThrowCount() const { return _throwCount; }
  void LaunchRock(int32_t rockIndex, float damage);
  int32_t GetAttackTriggerHash() const;
  float GetCurrentAttackRange() const { return _hasSwitchedToMelee ? MeleeAttackRange() : 0.0f; }
  float AttackRangeNow() const override { return GetCurrentAttackRange(); }

 private:
  RockProjectile* Rock(int32_t index) const;
  void ResetAllRocks();
  void SpawnProjectileAtPosition(engine::Vector2 position, float damage, std::shared_ptr<engine::Sprite> rockSprite);

  int32_t _throwCount = 0;
  bool _hasSwitchedToMelee = false;
  std::array<engine::Ref<engine::GameObject>, ROCK_COUNT> _rockProjectiles;
  std::shared_ptr<const engine::GameObjectTemplate> _projectilePrefab;
};

}  // namespace game
