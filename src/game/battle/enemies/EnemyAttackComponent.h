#pragma once
// Decides when an enemy has reached the Vordan and hits it. Each frame it tests an elliptical
// zone around the Vordan (half-width 3.28, half-height 0.97, grown vertically by 1.2 x the
// attack range), starts and stops contact on entering and leaving it, waits one attack delay
// after entering, then performs the row's attack: a melee hit, a projectile, a self-destruct,
// two quick hits, a ramping laser or the punch-king boss's counting punch.
//
// The delayed hit, the second hit, the laser loop and the 200 ms reset of IsAttacking run as
// started-and-forgotten continuations; each checks the enemy's SpawnVersion when it resumes,
// so an enemy that died and came back from its pool meanwhile is never acted on for its
// previous life.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/enemies/EnemyComponentBase.h"
#include "game/battle/enemies/EnemyEffects.h"

namespace game {
class BaseController;
}  // namespace game

namespace engine {
class Animator;
class Transform;
class GameObjectTemplate;
}  // namespace engine

namespace game {

class BaseController;
class EffectInstance;
class EnemyProjectile;

class EnemyAttackComponent : public EnemyComponentBase {
 public:
  static constexpr float BASE_X_RADIUS = 3.28f;
  static constexpr float BASE_Y_RADIUS = 0.97f;
  static constexpr float RANGE_FACTOR = 1.2f;
  static constexpr int32_t ATTACKING_RESET_MS = 200;
  static constexpr int32_t DUAL_HIT_DELAY_MS = 100;
  static constexpr float DEFAULT_LASER_TICK = 0.5f;
  static constexpr float DEFAULT_LASER_RAMP_INTERVAL = 2.0f;
  static constexpr float DEFAULT_LASER_RAMP_PERCENT = 10.0f;
  static constexpr const char* ATTACK_TRIGGER = "Attack";
  static constexpr const char* ATTACK1_TRIGGER = "Attack1";
  static constexpr const char* ATTACK2_TRIGGER = "Attack2";
  static constexpr const char* ATTACK3_TRIGGER = "Attack3";
  static constexpr const char* IDLE_TRIGGER = "Idle";
  static constexpr const char* SLOW_IDLE_TRIGGER = "SlowIdle";
  static constexpr const char* SKILL_ATTACK_TRIGGER = "SkillAttack";
  static constexpr const char* PUNCH_SOUND = "PunchKingPunch";
  static constexpr float LASER_ORIGIN_DROP = 0.44f;
  static constexpr float LASER_RAY_LENGTH = 100.0f;
  static constexpr float LASER_EFFECT_STRETCH = 1.1f;
  // A hit's crack turns by half the angle of its approach; a projectile's by the whole angle.
  static constexpr float CRACK_ANGLE_SHARE = 0.5f;

  engine::Event<int32_t> OnAttackAnimationTriggered;

  void UpdateComponent() override;

  bool IsInAttackRange() const { return _isInAttackRange; }
  bool IsAttacking() const { return _isAttacking; }
  bool IsLaserActive() const { return _isLaserActive; }
  EffectInstance* LaserEffect() const { return _laserEffectInstance.Get(); }
  float TimeToNextAttack() const;
  // The zone's half-height at the enemy's position (0 without a Vordan).
  float GetAttackRangeThreshold(engine::Vector2 enemyPosition);
  float EffectiveAttackRange() const;
  // The zone's half-height for an enemy at `enemy` with the Vordan at `base`.
  static float ZoneThreshold(engine::Vector2 enemy, engine::Vector2 base, float range);
  void StopLaserAttack();

  // Template data of the enemy.
  std::shared_ptr<const engine::GameObjectTemplate> _projectilePrefab;
  engine::Ref<engine::Transform> _projectileSpawnPoint;
  engine::Ref<engine::Animator> _animator;
  float _attackAnimationDelay = 0.0f;
  std::string _attackSoundName;

  // For tests: the Vordan this component attacks (normally found at initialisation).
  void SetTargetBase(engine::Component* base);

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  bool IsTargetAlive() const;
  // Whether the enemy is still the life `version` started for, alive, and the Vordan stands.
  bool StillValid(int32_t version) const;
  void PerformAttack();
  void ExecuteAttack();
  void MeleeHit();
  void RangedAttack();
  void SelfDestruct();
  void PunchKingPunch();
  void PerformRushAttack();
  void StartLaser();
  float EliteReduction(float damage) const;
  void HitBase(float damage);
  void SetIdleTrigger();
  void SetTrigger(const char* name);
  void PlayAttackSound();
  void FireProjectile(engine::Vector2 direction, float damage);
  void PlayVordanCrackEffect();
  void PlaySelfDestructEffect();
  void ShowLaserEffect();
  void HideLaserEffect();
  engine::Task<> DelayedExecuteAsync(int32_t version, int32_t delayMs);
  void RockThrowMeleeHit();
  engine::Task<> DelayedRockThrowMeleeHitAsync(int32_t version, int32_t delayMs);
  static void BreakStealth(BaseEnemyController& enemy);
  engine::Task<> SecondHitAsync(int32_t version);
  // Where the target Vordan stands (its Ref checked by the caller).
  engine::Vector2 TargetPosition() const;
  engine::Task<> ResetAttackingAsync(int32_t version);
  engine::Task<> RushResetAsync(int32_t version);
  engine::Task<> LaserLoopAsync(int32_t version, engine::CancellationToken token);

  bool _isInAttackRange = false;
  bool _isAttacking = false;
  float _lastAttackTime = 0.0f;
  engine::Ref<engine::Component> _targetBase;
  // The same Vordan as its class, cast once when it is set (read every frame); used only while
  // _targetBase still holds it.
  const BaseController* _targetVordan = nullptr;
  float _baseAttackRange = 0.0f;
  bool _isLaserActive = false;
  float _laserStartTime = 0.0f;
  std::optional<engine::CancellationTokenSource> _laserCancellationTokenSource;
  enemyeffects::KeptEffect _laserEffectInstance;
  int32_t _laserEffectPlay = 0;  // the show an arriving laser effect was started for
  int32_t _punchKingAttackCounter = 0;
};

}  // namespace game
