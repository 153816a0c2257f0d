#pragma once
// Fire boss 16301, a two-phase melee boss. After the default entrance to (0, 3.5) it walks down
// x = 0 at moveSpeed until it is within attackRange + 0.05 of the Vordan; one attackDelay after
// it arrives, and then every attackDelay, it fires "Attack" and 0.1 s later deals its attack ×
// its outgoing factor. When a boss hit takes it to half health the phase change waits until
// neither the current nor the next animator state is an attack state, then fires "PhaseChange"
// into "Fire_Boss_2Phase_Start", starts the class-wide move-speed boost (enemyArg1 % for enemyArg2
// s, bosses excepted; nothing when one runs) and, once that state has played through (a state
// that never plays keeps it waiting until the boss stops), falls towards the Vordan with a speed that grows exponentially (start
// multiplier, growth rate per interval, capped) to enemyArg3, where it attacks every attackDelay
// × (1 + enemyArg5 / 100) for × (1 + enemyArg4 / 100) with 0.3 s of delay. Its own movement and
// attack components are off for good. Its death cancels pending hits, hides it, plays
// VFX_Fire_Boss_Die and ends in the enemy's death.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/bosses/BaseBossController.h"

namespace engine {
class Animator;
}

namespace game {

class FireBoss16301 : public BaseBossController {
 public:
  static constexpr const char* EFFECT_DIE = "VFX_Fire_Boss_Die";
  static constexpr const char* ANIM_PHASE2_START = "Fire_Boss_2Phase_Start";
  static constexpr const char* ANIM_PHASE1_ATTACK = "Fire_Boss_Attack";
  static constexpr const char* ANIM_PHASE2_ATTACK = "Fire_Boss_2Phase_Attack";
  static constexpr const char* TRIGGER_ATTACK = "Attack";
  static constexpr const char* TRIGGER_PHASE_CHANGE = "PhaseChange";
  static constexpr float SPAWN_Y = 3.5f;
  static constexpr float PHASE_CHANGE_HEALTH_THRESHOLD = 0.5f;
  static constexpr float ATTACK_RANGE_TOLERANCE = 0.05f;
  static constexpr float FALLBACK_FALL_SPEED_SHARE = 0.01f;

  // Template values.
  float _phase1DamageDelay = 0.1f;
  float _phase2DamageDelay = 0.3f;
  float _phase2FallStartSpeedMultiplier = 0.0f;
  float _phase2FallMaxSpeedMultiplier = 3.0f;
  float _phase2FallGrowthRate = 0.4f;
  float _phase2FallGrowthInterval = 0.1f;

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, SPAWN_Y}; }
  engine::Task<> StartBossLogicAsync() override;
  void OnPhaseChange(float healthPercentage) override;
  engine::Task<> OnBossDefeatedAsync() override;

  bool IsPhase2Active() const { return _isPhase2Active; }
  bool IsPhaseTransitioning() const { return _isPhaseTransitioning; }
  bool IsPhaseChangePending() const { return _pendingPhaseChange; }
  bool HasReachedPhase2Position() const { return _hasReachedPhase2Position; }
  float Phase2FallSpeed() const { return _phase2FallSpeed; }
  float GetPhase1Damage() const;
  float GetPhase2Damage() const { return GetPhase1Damage() * _phase2DamageMultiplier; }
  bool IsInAttackState() const;

 protected:
  engine::Task<> InitializeBossAsync() override;
  void Update() override;

 private:
  void UpdatePhase1Attack();
  void UpdatePhase2Movement();
  void UpdatePhase2Attack();
  engine::Task<> StartPhase2TransitionAsync();
  void DisableDefaultComponents();
  void CacheEffectObjects();
  void SetTrigger(const char* trigger) const;
  bool IsInAttackRange(float range) const;
  void MoveTowardAttackRange(float range);
  void MoveTowardAttackRangeWithAcceleration(float range);
  void ResetPhase2FallSpeed();
  engine::Task<> ApplyDamageAfterDelayAsync(float damage, float delaySeconds, engine::CancellationToken token);
  engine::Task<> WaitForStateExitAsync(const char* state, engine::CancellationToken token);

  engine::Ref<engine::Animator> _animator;
  float _phase1AttackCooldown = 0.0f;
  float _phase2AttackCooldown = 0.0f;
  float _phase2DamageMultiplier = 0.0f;
  float _phase2AttackRange = 0.0f;
  float _phase2FallSpeed = 0.0f;
  float _phase2FallGrowthTimer = 0.0f;
  float _lastAttackTime = 0.0f;
  bool _isPhase2Active = false;
  bool _isPhaseTransitioning = false;
  bool _hasReachedPhase2Position = false;
  bool _pendingPhaseChange = false;
  bool _isInPhase1Range = false;
};

}  // namespace game
