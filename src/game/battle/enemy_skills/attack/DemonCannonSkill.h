#pragma once
// Code DemonCannon (33): the holder's attacks play its "Attack" animation, whose fire events
// (DemonCannonAnimEventReceiver) launch cannon balls straight down from its left and right muzzles
// (the holder's own position for a muzzle it lacks), each of Arg1 % of its attack × its outgoing
// factor, from the attack component's projectile pool. At or below Arg3 % health an attack that
// finds no burst running queues ExtraShotCycles (⌊Arg4⌋ / 2, at least 1) extra attack animations,
// the first Arg2 seconds after it and then every Arg2 seconds; a reset ends a burst at once.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class EnemyAttackComponent;

class DemonCannonSkill : public BaseEnemySkill {
 public:
  static constexpr const char* FIRE_TRIGGER = "Attack";

  EEnemySkillType SkillType() const override { return EEnemySkillType::DemonCannon; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool OnAttackHit() override;

  // One ball from the left or right muzzle (the animation's fire events).
  void FireFromAnimEvent(bool isLeft);

  float DamageMultiplier() const { return Arg1() / 100.0f; }
  float ExtraShotInterval() const { return Arg2(); }
  float ExtraShotHpThreshold() const { return Arg3(); }
  int32_t ExtraShotCycles() const;
  int32_t PendingExtraShots() const { return _pendingExtraShots; }
  bool IsFiringExtra() const { return _isFiringExtra; }

 private:
  void SetFireTrigger() const;
  void SpawnProjectile(bool isLeft);

  int32_t _pendingExtraShots = 0;
  float _extraShotTimer = 0.0f;
  bool _isFiringExtra = false;
  engine::Ref<EnemyAttackComponent> _attackComponent;
};

}  // namespace game
