#pragma once
// One blizzard on the battlefield: a trigger band that lists the enemies inside it (in order of
// entry) and, every damage interval for its whole duration, damages each of them and applies its
// afflictions in a fixed order: damage, the chip's max-health strike on vulnerable enemies, the
// hit effect, the slow (effect value = the slow increment), the freeze roll, disrupt stacks with
// their explosions (200 ms apart, radius 0.7), the two knockbacks, the pull toward the centre, the
// relic freeze and the hero's fan counter. The first tick comes one interval after creation and
// none at the end: 3 s at 1 s ticks twice.
//
// Three kinds share it: the main blizzard of a drone (card effects through the switches), the mini
// blizzard of the Dragoon (mini mode: small, no card effects, no growth, no fan counter) and the
// fan blizzard (a subclass with its own area and a damage fixed at creation). When the hero is
// gone a main blizzard still ends on time but deals and applies nothing; a fan blizzard keeps
// dealing its fixed damage. Knockbacks never move bosses, Boss-typed or teleport-immune enemies
// and never send an enemy above y 7. Relic growth adds to the band's height every interval and
// rebuilds the area. Created from a template, destroyed at its end (not pooled). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;
class DebuffController;
class DrFrostController;

class BlizzardController : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  static constexpr float SCREEN_TOP_Y = 7.0f;
  static constexpr float TemplateColliderSize = 11.0f;
  static constexpr int32_t DefaultDisruptMaxStack = 3;
  static constexpr float DISRUPT_EXPLOSION_RADIUS = 0.7f;
  static constexpr float DISRUPT_EXPLOSION_DAMAGE_FACTOR = 0.25f;
  static constexpr int32_t DISRUPT_EXPLOSION_GAP_MS = 200;
  static constexpr float END_EXPLOSION_DAMAGE_FACTOR = 0.25f;
  static constexpr int32_t END_EXPLOSION_DELAY_MS = 400;
  static constexpr float KNOCKBACK_MAX_HEALTH_CAP = 60000.0f;
  static constexpr float ARCHON_BEAM_HALF_WIDTH = 5.7f;
  static constexpr float ARCHON_BEAM_HIT_BAND = 0.5f;
  static constexpr float ARCHON_BEAM_DAMAGE_FACTOR = 0.25f;

  void Initialize(float damage, float duration, float width, float damageInterval, float slowEffect,
                  float slowEffectIncrement, DrFrostController* sourceUnit, EUnitRaceType unitRace);
  void InitializeAsMiniBlizzard(float damage, float duration, float width, float damageInterval, float slowEffect,
                                float slowEffectIncrement, DrFrostController* sourceUnit, EUnitRaceType unitRace);

  // --- effect switches (the drone sets them after Initialize) ---
  void EnableDisruptStack() { _disruptStackEnabled = true; }
  void EnableFreezeEffect(float chance);
  void EnableKnockbackToStart(float chance);
  void EnableKnockbackToOrigin(float chance);
  void EnableExplosionOnDisrupt(int32_t count);  // values below 2 become 1
  void SetDisruptExplosionDamageMultiplier(float multiplier) { _disruptExplosionDamageMultiplier = multiplier; }
  void SetDisruptMaxStack(int32_t stacks);  // values below 2 become 1
  void EnableSpeedBasedDamage(float maxMultiplier);
  void EnableBlizzardEndExplosion() { _blizzardEndExplosionEnabled = true; }
  void EnableArchonLaserBeam() { _archonLaserBeamEnabled = true; }
  void EnableKnockbackMaxHealthDamage(float fraction);
  void EnablePullToCenter(float strength);

  // --- queries ---
  // Active, still existing and younger than its duration (false from the end of the duration on,
  // even before the next frame starts the end).
  bool IsActive() const;
  bool IsEnemyInArea(const BaseEnemyController* enemy) const;
  float GetBlizzardTopY() const;
  float GetScreenTopY() const { return SCREEN_TOP_Y; }
  bool IsMiniBlizzard() const { return _isMiniBlizzard; }
  bool IsDestroying() const { return _isDestroying; }
  float CurrentDamage() const { return _currentDamage; }
  float CurrentDuration() const { return _currentDuration; }
  float CurrentDamageInterval() const { return _currentDamageInterval; }
  float SlowEffectIncrement() const { return _slowEffectIncrement; }
  int32_t TickCount() const { return _tickCount; }
  int32_t DisruptExplosionCount() const { return _disruptExplosionCount; }
  int32_t DisruptMaxStack() const { return _disruptMaxStack; }
  const std::vector<engine::Ref<BaseEnemyController>>& EnemiesInArea() const { return _enemiesInArea; }
  engine::PhysicsBody Body() const { return _physicsBody; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void SetupBlizzardSize();
  virtual void CreatePhysicsBody();
  // Called every frame before the tick: an area without trigger events tracks its enemies here.
  virtual void UpdateArea() {}
  void DestroyPhysicsBody();
  void SetMiniBlizzardMode() { _isMiniBlizzard = true; }
  void SetPrecalculatedDamage() { _usePrecalculatedDamage = true; }
  void AddEnemyToArea(BaseEnemyController* enemy);
  void RemoveEnemyFromArea(BaseEnemyController* enemy);
  DrFrostController* SourceUnit() const;

  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;

 private:
  void SweepEnemies();
  void ApplyDamageToEnemiesInArea();
  DebuffController* CachedDebuffs(BaseEnemyController* enemy);
  float SpeedFactor(BaseEnemyController* enemy);
  engine::Task<> KnockbackAsync(engine::Ref<BaseEnemyController> enemy, bool toOrigin);
  engine::Task<> DisruptExplosionAsync(engine::Vector2 position);
  engine::Task<> ArchonBeamAsync();
  engine::Task<> DestroyBlizzardAsync();

  float _currentDamage = 0.0f;
  float _currentDuration = 0.0f;
  float _currentWidth = 0.0f;
  float _currentDamageInterval = 0.0f;
  float _currentSlowEffect = 0.0f;
  float _slowEffectIncrement = 0.0f;
  bool _isActive = true;
  bool _isDestroying = false;
  bool _disruptStackEnabled = false;
  bool _freezeEffectEnabled = false;
  float _freezeChance = 0.0f;
  bool _knockbackToStartEnabled = false;
  float _knockbackToStartChance = 0.0f;
  bool _knockbackToOriginEnabled = false;
  float _knockbackToOriginChance = 0.0f;
  bool _explosionOnDisruptEnabled = false;
  int32_t _disruptExplosionCount = 1;
  float _disruptExplosionDamageMultiplier = 1.0f;
  int32_t _disruptMaxStack = DefaultDisruptMaxStack;
  bool _speedBasedDamageEnabled = false;
  float _speedBasedDamageMax = 2.0f;
  bool _blizzardEndExplosionEnabled = false;
  bool _archonLaserBeamEnabled = false;
  bool _knockbackMaxHealthDamageEnabled = false;
  float _knockbackMaxHealthDamagePercent = 3.0f;
  bool _pullToCenterEnabled = false;
  float _pullToCenterStrength = 5.0f;
  float _spawnTime = 0.0f;
  float _lastDamageTime = 0.0f;
  engine::Ref<DrFrostController> _sourceUnit;
  bool _hadSourceUnit = false;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  bool _isMiniBlizzard = false;
  bool _usePrecalculatedDamage = false;
  bool _relicGrowthEnabled = false;
  float _relicGrowthInterval = 0.0f;
  float _relicGrowthPercent = 0.0f;
  bool _relicFreezeEnabled = false;
  float _relicFreezeDuration = 0.0f;
  bool _relicFreezeExplosionEnabled = false;
  float _relicFreezeExplosionPercent = 0.0f;
  int32_t _lastGrowthSecond = 0;
  int32_t _tickCount = 0;
  engine::Ref<engine::GameObject> _archonLaserObject;

  EnemyPointerMap<int32_t> _disruptStacks;
  EnemyPointerMap<engine::Ref<DebuffController>> _debuffCache;
  std::vector<engine::Ref<BaseEnemyController>> _enemiesInArea;
  EnemyPointerSet _enemiesInAreaSet;
  std::vector<BaseEnemyController*> _tempEnemyBuffer;
};

}  // namespace game
