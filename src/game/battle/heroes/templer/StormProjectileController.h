#pragma once
// The Templer's travelling storm, one pooled class for three kinds: the main storm (the hero's
// cycle, its extra and additional attacks), the phantom storm that flies beside each main storm
// with the phantom card, and the mini storm spawned at a point (it finds its own target).
//
// A storm flies straight at its speed; the first enemy of the detection snapshot (stealthed ones
// included) whose position its path of the frame passes within 0.5 of is hit, and no other enemy
// is tested that frame. After a hit it turns toward the nearest enemy it has not hit yet, at any
// distance (the bounce range is carried, not used); with no such enemy it flies on and still uses
// up a bounce. It ends by its lifetime (10 s), by using up its bounces, by a zero direction, by a
// bounce target nearer than 0.1 or without the detection manager at a bounce.
//
// Damage: the owner's damage multiplier (plus the rank-5 relic percent on a paralysed enemy, the
// hit that paralyses included) through DamageCalculationManager; phantom and mini storms deal a
// quarter of it, a main storm with the relic multi-hit deals it as a series of blows that stop at
// the enemy's death. The options are what the Templer handed over at launch; the mini-lightning
// damage, the knock-up force, the split's and the tracking durations are carried only.
// Main thread only; delayed steps hold the storm and the enemy by weak handles.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace game {

class BaseEnemyController;
class EffectManager;
class ProjectileEffectController;
class TemplerController;

// The options a storm carries, as the Templer hands them over (defaults after each spawn).
struct StormOptions {
  bool paralysisEffectEnabled = false;
  float paralysisDurationMultiplier = 1.0f;
  bool miniStormOnParalysisEnabled = false;
  bool maxHealthDamageOnParalysis = false;
  float lightningOnHitChance = 0.0f;
  bool miniLightningOnHitEnabled = false;
  int32_t miniLightningTriggerCount = 0;
  bool miniLightningOnDamageEnabled = false;
  float miniLightningDamageTrackingDuration = 2.0f;
  bool radiationTrailEnabled = false;
  float radiationTrailDuration = 2.0f;
  bool paralysisOnMiniLightningEnabled = false;
  float miniLightningParalysisDuration = 1.0f;
  float miniLightningDamageMultiplier = 0.0f;
  bool knockbackOnAllLightningEnabled = false;
  float knockbackForce = 5.0f;
  bool splitEnabled = false;
  float splitChance = 0.0f;
  bool applySlowEnabled = false;
  float slowDuration = 0.0f;
  bool delayedMiniLightningEnabled = false;
  float delayedMiniLightningDelay = 0.0f;
  int32_t delayedMiniLightningCount = 0;
  bool ultraEnergyFirstHitEnabled = false;
};

struct RadiationTrailPoint {
  engine::Vector2 position{};
  float createTime = 0.0f;
  float duration = 0.0f;
  bool IsExpired(float now) const { return now - createTime > duration; }
};

class StormProjectileController : public HeroWeapon<StormProjectileController> {
 public:
  static constexpr float PARALYSIS_MAX_HEALTH_DAMAGE_PERCENT = 0.03f;
  static constexpr float HIT_RADIUS = 0.5f;
  static constexpr float SIDE_STORM_DAMAGE_FACTOR = 0.25f;
  static constexpr float TRAIL_INTERVAL = 0.2f;
  static constexpr float SCREEN_TOP_Y = 7.0f;

  void Initialize(BaseEnemyController* target, float speed, int32_t bounceCount, float bounceRange,
                  TemplerController* templerController, ProjectileEffectController* effect, EUnitRaceType unitRace);
  void InitializeAsPhantom(BaseEnemyController* target, float speed, int32_t bounceCount, float bounceRange,
                           TemplerController* templerController, ProjectileEffectController* effect, EUnitRaceType unitRace);
  void InitializeAsMiniStorm(float speed, int32_t bounceCount, float bounceRange, TemplerController* templerController,
                             ProjectileEffectController* effect, EUnitRaceType unitRace);

  // --- option setters (Enable... also turns the option on) ---
  void EnableParalysisEffect(float durationMultiplier);
  void EnableMiniStormOnParalysis() { _options.miniStormOnParalysisEnabled = true; }
  void EnableMaxHealthDamageOnParalysis() { _options.maxHealthDamageOnParalysis = true; }
  void SetLightningOnHitChance(float chance) { _options.lightningOnHitChance = chance; }
  void EnableMiniLightningOnHit(int32_t triggerCount);
  void EnableMiniLightningOnDamage(float duration);
  void EnableRadiationTrailOnPath(float duration);
  void EnableParalysisToMiniLightning(float durationMultiplier);
  void SetMiniLightningDamageMultiplier(float value) { _options.miniLightningDamageMultiplier = value; }
  void EnableKnockbackToAllLightning(float knockbackForce);
  void EnableMiniLightningSplit(float chance);
  void EnableSlowEffect(float duration);
  void EnableDelayedMiniLightning(float delay, int32_t count);
  void EnableUltraEnergyFirstHit();

  // The segment test: true when `end` is within `radius` of the point, or the segment's nearest
  // point is.
  // The knock-up of the knockback card: the enemy rises by 1.5-2 (never above y 7); a boss, or
  // an enemy immune to teleports, stays.
  engine::Task<> ApplyLightningTeleport(engine::Ref<BaseEnemyController> enemy);

  static bool DidPassThroughEnemy(engine::Vector2 start, engine::Vector2 end, engine::Vector2 enemyPosition, float radius);

  bool IsActive() const { return _isActive && IsInUse(); }
  bool IsPhantom() const { return _isPhantom; }
  bool IsMiniStorm() const { return _isMiniStorm; }
  int32_t RemainingBounces() const { return _remainingBounces; }
  float BounceRange() const { return _bounceRange; }
  float MoveSpeed() const { return _currentMoveSpeed; }
  engine::Vector2 Direction() const { return _direction; }
  BaseEnemyController* Target() const { return _target.Get(); }
  const StormOptions& Options() const { return _options; }
  const std::vector<RadiationTrailPoint>& RadiationTrails() const { return _radiationTrails; }
  ProjectileEffectController* CurrentEffect() const;
  int32_t HitCount() const { return _hitEnemies.Count(); }

  float _maxLifetime = 10.0f;
  engine::Ref<engine::GameObject> _radiationTrailVisualEffect;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;

 private:
  void SetUp(float speed, int32_t bounceCount, float bounceRange, TemplerController* templer,
             ProjectileEffectController* effect, EUnitRaceType race);
  void AimAt(BaseEnemyController* target);
  void FindNearestTarget();
  void HitEnemy(BaseEnemyController* enemy);
  void ApplyParalysisEffect(BaseEnemyController& enemy);
  void ApplySlowEffect(BaseEnemyController& enemy);
  void BounceToNearbyEnemies(BaseEnemyController* hitEnemy);
  void CreateRadiationTrail();
  void ResetTrailRenderers();
  void DestroyProjectile();
  engine::Task<> ApplyMultiHitAsync(engine::Ref<BaseEnemyController> enemy, float damage, bool critical);
  engine::Task<> TriggerDelayedMiniLightning(engine::Ref<BaseEnemyController> enemy, engine::Ref<TemplerController> owner,
                                             int32_t count, float delay);

  engine::Ref<BaseEnemyController> _target;
  engine::Vector2 _direction{};
  float _currentMoveSpeed = 0.0f;
  int32_t _remainingBounces = 0;
  float _bounceRange = 0.0f;
  float _spawnTime = 0.0f;
  bool _isActive = false;
  bool _isPhantom = false;
  bool _isMiniStorm = false;
  engine::Ref<TemplerController> _templerController;
  engine::Ref<ProjectileEffectController> _currentEffect;
  engine::Ref<EffectManager> _effectManager;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  EnemyHitSet _hitEnemies;
  StormOptions _options;
  int32_t _currentMiniLightningCount = 0;
  bool _isFirstHit = true;
  std::vector<RadiationTrailPoint> _radiationTrails;
  float _lastTrailTime = 0.0f;
  std::vector<engine::Ref<engine::TrailRenderer>> _trailRenderers;
  std::vector<BaseEnemyController*> _snapshot;
};

}  // namespace game
