#pragma once
// Thor's thrown hammer: his own one is a child of Thor; the extra hammers of his skin skill come
// from a pool and go back to it when their launch has completed. A launch flies in an arc (one
// unit high at the middle, on unscaled time while the game is paused) to where its target stood,
// explodes there (every enemy shape the circle overlaps, each enemy once per launch; with the
// outer-ring option an enemy whose position lies beyond the base radius takes the reduced share),
// runs the hit options, waits 0.3 s (scaled), then bounces to the nearest un-hit enemy standing
// 1.0 or more away (else the nearest) or flies back beside Thor. The launch completes only when
// the hammer is back. With the relic field on, each explosion leaves an electric field that ticks
// and, from rank 10, pulls. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/core/pools/PooledObject.h"

namespace game {

class BaseEnemyController;
class ThorController;

enum class EHammerState : int32_t { Idle = 0, Flying = 1, Exploding = 2, Returning = 3 };

class HammerProjectile : public PooledObject<HammerProjectile> {
 public:
  static constexpr float EXPLOSION_DELAY = 0.3f;
  static constexpr float WRATH_SEARCH_RADIUS = 2.5f;
  static constexpr float BOUNCE_PREFERRED_DISTANCE = 1.0f;
  static constexpr float RETURN_OFFSET_X = 0.34f;
  static constexpr float RETURN_OFFSET_Y = 0.5f;

  void Initialize(ThorController* ownerThor);
  void InitializeAsExtra(ThorController* ownerThor, bool isExtra);

  // --- options ---
  void SetLaunchSide(bool isFacingRight) { _launchedFromRightSide = isFacingRight; }
  void SetExplosionRadiusMultiplier(float multiplier) { _explosionRadiusMultiplier = multiplier; }
  void EnableParalysisDebuff(bool enabled) { _paralysisDebuffEnabled = enabled; }
  void EnableLightningFieldAfterExplosion(bool enabled, float duration);
  void EnableWrathLightningOnHit(bool enabled, int32_t count);
  void EnableMiniLightningOnAttack(bool enabled, int32_t count);
  void EnableRuptureLaserOnHit(bool enabled, float chance);
  void SetOuterDamageReduction(bool enabled, float reductionPercent);
  void EnableRelicField(bool enabled, float duration, float interval, float damageRatio);
  void AddRelicFieldExtraDuration(float extra) { _relicFieldExtraDuration = extra; }
  void EnableRelicFieldPull(bool enabled, float interval, float force);

  // --- flight ---
  engine::Task<> LaunchHammer(BaseEnemyController* target, DamageResult damageResult, int32_t bounceCount);
  // The launch; an extra hammer then goes back to its pool.
  engine::Task<> LaunchHammerAndReturn(BaseEnemyController* target, DamageResult damageResult, int32_t bounceCount);

  // The bolts' targets of one explosion: fresh enemies first (random order, at most n), then
  // random members of the hit ones for the rest (repeats allowed).
  static std::vector<BaseEnemyController*> ChooseWrathTargets(const std::vector<BaseEnemyController*>& inRange,
                                                              const std::vector<BaseEnemyController*>& hitEnemies, int32_t n);
  int32_t GetChipChargeWrathLightningCount() const;
  const std::vector<BaseEnemyController*>& GetEnemiesInRange(engine::Vector2 center, float range);

  EHammerState CurrentState() const { return _currentState; }
  bool IsActive() const { return _currentState != EHammerState::Idle; }
  bool IsExtraHammer() const { return _isExtraHammer; }
  bool LaunchedFromRightSide() const { return _launchedFromRightSide; }
  float ExplosionRadiusMultiplier() const { return _explosionRadiusMultiplier; }
  bool HasOuterDamageReduction() const { return _hasOuterDamageReduction; }
  float OuterDamageReduction() const { return _outerDamageReduction; }
  bool ParalysisDebuffEnabled() const { return _paralysisDebuffEnabled; }
  int32_t RemainingBounces() const { return _remainingBounces; }
  int32_t ExplosionCount() const { return _explosionCount; }
  float CurrentRadius() const;

  float _moveSpeed = 15.0f;
  float _explosionRadius = 0.5f;

 protected:
  void OnSpawn() override;
  void OnDespawn() override {}
  void OnDestroy() override;

 private:
  engine::Task<> FlyToTarget(engine::Vector2 position);
  engine::Task<> FlyToPosition(engine::Vector2 targetPoint);
  engine::Task<> ProcessExplosion(engine::Vector2 position);
  engine::Task<> PlayExplosionEffect(engine::Vector2 position, float radius);
  engine::Task<> ProcessBounce(engine::Vector2 position);
  BaseEnemyController* FindNextBounceTarget(engine::Vector2 position);
  engine::Task<> ReturnToThor();
  void ProcessCardEffects(engine::Vector2 position);
  engine::Task<> RunRelicFieldAsync(engine::Vector2 position, float radius);
  engine::Task<> PlayRelicFieldEffectAsync(engine::Vector2 position, float fieldRadius, float totalDuration);
  void DealRelicFieldTick(engine::Vector2 position, float radius);
  void PullEnemiesInRelicField(engine::Vector2 position, float radius);
  bool WasHit(const BaseEnemyController* enemy) const;
  void ResetOptions();
  engine::CancellationToken MovementToken() const;

  EHammerState _currentState = EHammerState::Idle;
  engine::Ref<ThorController> _ownerThor;
  bool _launchedFromRightSide = true;
  bool _isExtraHammer = false;
  float _damage = 0.0f;
  int32_t _remainingBounces = 0;
  int32_t _initialBounces = 0;
  DamageResult _damageResult;
  engine::Ref<BaseEnemyController> _currentTarget;
  std::vector<engine::Ref<BaseEnemyController>> _hitEnemies;
  bool _isFirstExplosion = false;
  int32_t _explosionCount = 0;
  float _explosionRadiusMultiplier = 1.0f;
  bool _hasOuterDamageReduction = false;
  float _outerDamageReduction = 0.0f;
  bool _paralysisDebuffEnabled = false;
  bool _createLightningFieldAfterExplosion = false;
  float _lightningFieldDuration = 0.0f;
  bool _createWrathLightningOnHit = false;
  int32_t _wrathLightningCount = 0;
  bool _createMiniLightningOnAttack = false;
  int32_t _miniLightningCount = 0;
  bool _createRuptureLaserOnHit = false;
  float _ruptureLaserChance = 0.0f;
  bool _relicFieldEnabled = false;
  float _relicFieldDuration = 0.0f;
  float _relicFieldDamageInterval = 0.0f;
  float _relicFieldDamageRatio = 0.0f;
  float _relicFieldExtraDuration = 0.0f;
  bool _relicFieldPullEnabled = false;
  float _relicFieldPullInterval = 0.0f;
  float _relicFieldPullForce = 0.0f;
  std::unique_ptr<engine::CancellationTokenSource> _movementCts;
  AreaDamage _area;
  std::vector<BaseEnemyController*> _kept;
};

}  // namespace game
