#pragma once
// One interceptor drone of the Carrier: a pooled object that flies out in a short formation
// (0.3 s along its launch angle), closes on the wave's shared first target, circles below it
// while it attacks on its attack interval, then hunts the nearest enemy within 999 of itself
// until its attacks are spent, flies back to where it started and fades out (0.5 s) into its
// pool.
//
// A target is valid while it lives, is detected, neither stealthed nor in ambush, and keeps the
// SpawnVersion it had when chosen (a pooled enemy back as a new one is dropped). Three searches
// in a row that find nothing send it home; a hunted target beyond 3 x the attack range is chased
// again; after 120 s of flight it turns home even mid-attack; when the Vordan falls it freezes
// where it is. Evolution (by its attack counts, or the chip's chance) refills the attacks and
// speeds it up.
//
// Each attack fires the patterns of its stage (one shot, two more at +-45 degrees at stage 3,
// penetration 2 from stage 2, a fan of extra shots side by side 0.15 apart, chip penetration),
// the damage stack and the pulse waves; in a horde stage the buff fans of 100025 and 100028. The
// skin-skill interceptor fires its own pulse after every attack and never evolves. Every option,
// the skin sprites and the ultra-energy glow are reset when it is taken from the pool.
// The same class serves the wave, split, echo, skin-skill and relic interceptors. Main thread.

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaseEnemyController;
class CarrierController;
class InterceptorProjectile;
class PulseProjectile;

enum class EInterceptorState : int32_t { Formation = 0, MovingToFirstTarget = 1, AttackingFirstTarget = 2, IndividualHunting = 3, Returning = 4 };

// The options the Carrier hands over (all back to these after a pool spawn).
struct InterceptorOptions {
  bool pulseWaveOnFirstAttack = false;
  bool pulseWaveOnLastAttack = false;
  bool pulseSlowEffectEnabled = false;
  int32_t evolveToStage2After = 0;
  int32_t evolveToStage3After = 0;
  bool splitOnKillEnabled = false;
  int32_t splitTargetStage = 1;
  bool damageStackEnabled = false;
  float damageStackPerAttack = 0.0f;  // percent
  int32_t additionalProjectilesPerAttack = 0;
  float splitProjectilesOnHitChance = 0.0f;
  int32_t splitProjectilesCount = 3;
};

// One launch (Initialize).
struct InterceptorLaunch {
  CarrierController* carrier = nullptr;
  BaseEnemyController* firstTarget = nullptr;
  int32_t attackCount = 1;
  float moveSpeed = 3.0f;
  float launchAngle = 0.0f;
  EUnitRaceType unitRace = EUnitRaceType::Alien;
  float attackRange = 2.0f;
  float attackInterval = 0.5f;
  bool priorityTargeting = false;
};

class InterceptorController : public HeroWeapon<InterceptorController> {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float FORMATION_DURATION = 0.3f;
  static constexpr float FORMATION_DISTANCE = 0.5f;
  static constexpr float TARGET_SEARCH_INTERVAL = 0.3f;
  static constexpr int32_t NULL_SEARCH_TOLERANCE = 3;
  static constexpr float HUNT_SEARCH_RANGE = 999.0f;
  static constexpr float CHASE_RANGE_FACTOR = 3.0f;
  static constexpr float BASE_INTERCEPTOR_SIZE = 0.5f;
  static constexpr float SIDE_SHOT_SPACING = 0.15f;
  static constexpr float STAGE3_SIDE_ANGLE = 45.0f;
  static constexpr int32_t DEFAULT_SPLIT_PROJECTILE_COUNT = 3;
  static constexpr float SPLIT_PROJECTILE_SIDE_ANGLE = 35.0f;
  static constexpr float SPLIT_PROJECTILE_DAMAGE_RATIO = 0.3f;
  static constexpr float SPLIT_PROJECTILE_SCALE_RATIO = 0.6f;
  static constexpr float CROWD_DISTANCE = 0.5f;
  static constexpr float ATTACK_ANGLE_LIMIT = 80.0f;
  static constexpr float TURN_RATE = 8.0f;
  static constexpr float RETURN_SPEED_FACTOR = 1.5f;
  static constexpr float FADE_SECONDS = 0.5f;
  static constexpr float V4_PULSE_LIFETIME = 8.0f;
  static constexpr float BUFF_FAN_SPREAD = 90.0f;
  static constexpr int32_t HORDE_TURRET_CARRIER_PROJECTILE_BUFF = 100025;
  static constexpr int32_t HORDE_HERO_CARRIER_PROJECTILE_BUFF = 100028;

  void Initialize(const InterceptorLaunch& launch);
  void SetOptions(const InterceptorOptions& options);
  void SetInitialStage(int32_t stage);
  void SetAsSplitInterceptor() {
    _isSplitInterceptor = true;
    _hasSplit = false;
  }
  void MarkAsEchoInterceptor() {
    _isEchoInterceptor = true;
    ApplyStageSprite();
  }
  void SetReturnPosition(engine::Vector2 position) { _spawnPosition = position; }
  void SetSpecialInterceptorMode(float bulletScale, float damagePercent, float attackInterval);
  // The skin-skill interceptor: never evolves, shows the fourth-stage sprite and fires its pulse
  // (its damage x the multiplier) after every attack. The pulse count is not used.
  void MarkAsV4Interceptor(float pulseDamageMultiplier, int32_t pulseCount);
  // The worn unit skin's three stage sprites (a null one keeps the plain sprite of that stage).
  void SetSkinSprites(std::shared_ptr<engine::Sprite> stage1, std::shared_ptr<engine::Sprite> stage2,
                      std::shared_ptr<engine::Sprite> stage3);
  // Shows the ultra-energy visual (hidden again when the interceptor is pooled or reused).
  void EnableUltraEnergyEffect();
  void StartReturnToCarrier();
  void ForceCleanup();
  void OnEnemyKilled(BaseEnemyController* enemy);
  void TryChipEvolution(int32_t targetStage);
  // The evolution effect, played where a split or echo interceptor appears.
  void PlaySplitEffect();

  // --- weapons ---
  void FireProjectile();
  void TriggerPulseWaveMultiple(engine::Vector2 baseDirection, int32_t count);
  void TriggerPulseWaveInDirection(engine::Vector2 direction);
  void FireUltraEnergyPulse();
  // The horde buff's fan: k shots at 90 / (k + 1) x i - 45 degrees from the base direction.
  void Fire3rdStageAdditionalProjectiles(engine::Vector2 baseDirection, int32_t penetration, const DamageResult& damage);
  void FireTurretCarrierBuffProjectiles(engine::Vector2 baseDirection, int32_t count, int32_t penetration, const DamageResult& damage);
  void SpawnSplitProjectiles(engine::Vector2 hitPosition, engine::Vector2 baseDirection, EUnitRaceType race, const DamageResult& source,
                             BaseEnemyController* exclude);
  static int32_t GetPenetrationCountByStage(int32_t stage) { return stage >= 2 ? 2 : 0; }

  // --- state ---
  bool IsActive() const { return IsInUse() && _isActive; }
  EInterceptorState CurrentState() const { return _currentState; }
  bool IsReturning() const { return _currentState == EInterceptorState::Returning; }
  int32_t CurrentStage() const { return _evolutionStage; }
  int32_t RemainingAttacks() const { return _remainingAttacks; }
  int32_t AttacksMade() const { return _attacksMade; }
  int32_t ShotsFired() const { return _shotsFired; }
  bool IsEchoInterceptor() const { return _isEchoInterceptor; }
  bool IsSplitInterceptor() const { return _isSplitInterceptor; }
  bool IsSpecialInterceptor() const { return _isSpecialInterceptorMode; }
  bool IsV4Interceptor() const { return _isV4Interceptor; }
  float UltraEnergyPulseDamage() const { return _ultraEnergyPulseDamage; }
  bool UltraEnergyEffectShown() const;
  engine::Sprite* ShownSprite() const;
  bool HasReachedTarget() const { return _hasReachedTarget; }
  bool HasLanded() const { return _hasReachedSpawn; }
  engine::Vector2 ReturnPosition() const { return _spawnPosition; }
  BaseEnemyController* CurrentTarget() const { return _currentTarget.Get(); }
  CarrierController* Carrier() const;
  const InterceptorOptions& Options() const { return _options; }
  float MoveSpeed() const { return _currentMoveSpeed; }
  float AttackRange() const { return _attackRange; }
  int32_t DamageStackCount() const { return _damageStackCount; }

  // The template's parts (the template builder sets them).
  Template _projectilePrefab;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Transform> _interceptorFirePoint;
  std::shared_ptr<engine::Sprite> _stage1Sprite;
  std::shared_ptr<engine::Sprite> _stage2Sprite;
  std::shared_ptr<engine::Sprite> _stage3Sprite;
  std::shared_ptr<engine::Sprite> _stage4Sprite;
  std::shared_ptr<engine::Sprite> _relicLaserSprite;
  std::shared_ptr<engine::Sprite> _echoStage1Sprite;
  std::shared_ptr<engine::Sprite> _echoStage2Sprite;
  std::shared_ptr<engine::Sprite> _echoStage3Sprite;
  Template _ultraEnergyPulsePrefab;
  engine::Ref<engine::GameObject> _ultraEnergyEffectInstance;
  float _maxLifetime = 120.0f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;

 private:
  bool IsTargetValid(const BaseEnemyController* target) const;
  static bool IsTargetUsable(const BaseEnemyController* target);
  void MoveToward(engine::Vector2 point, float dt);
  // Eases the rotation toward the direction (its art points up) by dt x TURN_RATE of the
  // remaining turn, the short way round; a direction shorter than 0.1 keeps the rotation.
  void TurnToward(engine::Vector2 direction, float dt);
  void TickFormation(float dt);
  void TickMovingToFirstTarget(float dt);
  void TickAttackingFirstTarget(float dt);
  void TickHunting(float dt);
  void TickReturn(float dt);
  void TransitionToIndividualHunting();
  bool SearchTarget();
  void EnterReach();
  void KeepAttackPosition(float dt);
  void TryAttack();
  void CheckEvolution();
  void Evolve(int32_t stage);
  void CompleteReturn();
  engine::Task<> FadeOut(int32_t useNumber);
  engine::Task<> DelayedStage3(int32_t useNumber);
  engine::Task<> PlayEvolutionEffectAsync();
  float ShotPercentageModifier();
  void FireSingleProjectile(engine::Vector2 direction, int32_t penetration, const DamageResult& damage, float offset);
  void TriggerPulseWave();
  engine::Vector2 FirePoint() const;
  void SetUltraEnergyEffectShown(bool shown);
  void ClearSkinSprites();
  void ApplyStageSprite();

  engine::Ref<CarrierController> _carrier;
  engine::Ref<BaseEnemyController> _firstTarget;
  engine::Ref<BaseEnemyController> _currentTarget;
  int32_t _targetSpawnVersion = -1;
  int32_t _firstTargetSpawnVersion = -1;  // the first target's version at launch
  EInterceptorState _currentState = EInterceptorState::Formation;
  InterceptorOptions _options;
  int32_t _remainingAttacks = 0;
  int32_t _maxAttacks = 0;
  int32_t _attacksMade = 0;
  int32_t _shotsFired = 0;
  float _currentMoveSpeed = 3.0f;
  bool _isActive = false;
  int32_t _evolutionStage = 1;
  bool _hasReachedTarget = false;
  float _lastAttackTime = 0.0f;
  float _spawnTime = 0.0f;
  float _formationStartTime = 0.0f;
  engine::Vector2 _formationDirection{};
  engine::Vector2 _spawnPosition{};
  bool _hasReachedSpawn = false;
  float _targetAngle = 0.0f;
  float _currentAngle = 0.0f;
  bool _movingRight = true;
  float _lastTargetSearchTime = 0.0f;
  int32_t _nullSearchCount = 0;
  bool _priorityTargeting = false;
  EUnitRaceType _unitRace = EUnitRaceType::Alien;
  float _attackInterval = 0.5f;
  float _attackRange = 2.0f;
  bool _isSpecialInterceptorMode = false;
  float _relicBulletScale = 1.0f;
  float _relicDamagePercent = 0.0f;
  bool _isEchoInterceptor = false;
  bool _isSplitInterceptor = false;
  bool _hasSplit = false;
  bool _isV4Interceptor = false;
  float _ultraEnergyPulseDamage = 0.0f;
  std::shared_ptr<engine::Sprite> _skinStage1Sprite;
  std::shared_ptr<engine::Sprite> _skinStage2Sprite;
  std::shared_ptr<engine::Sprite> _skinStage3Sprite;
  std::shared_ptr<pellum::IObjectPool<PulseProjectile>> _ultraEnergyPulsePool;
  int32_t _damageStackCount = 0;
  std::shared_ptr<pellum::IObjectPool<InterceptorProjectile>> _projectilePool;
  std::shared_ptr<pellum::IObjectPool<PulseProjectile>> _pulsePool;
};

}  // namespace game
