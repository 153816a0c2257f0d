#pragma once
// The Turret, the missile hero. Each time its cooldown allows (also while moving) it fires a
// volley of homing missiles (MissileController) in one frame: the first at the priority target,
// every further one at a random living targetable enemy, each leaving at its own launch angle
// (CalculateLaunchAngles). A missile explodes where it meets its target and asks the Turret for
// the follow-up strikes: small-missile volleys, a chained small missile, small missiles on kill
// (chip 517), chained missiles (chip 600), burn areas, the AirMan's whirlpool, the Templer's mini
// storm, the skin's super missiles and the relic's delayed explosion. The chip's extra volleys
// (516) follow a volley 0.5 s later, 0.3 s apart, and never roll the chip again. An enemy that
// dies while it burns sets off an explosion here when the option is on; those explosions run at
// most four a frame, the first inside the dying enemy's death.
//
// The four missile kinds launch from one profile table (MissileProfile), written into the missile
// after it is taken from its pool; missiles in flight keep the values they were launched with.
// Set-up (the data asset, the upgrade row's "explosionRadius", the horde buffs, chips 105 and 106,
// the skin skills and templates, the relic rows) runs once in InitializeAsync. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/SkinSkillCounters.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class BaseEnemyController;
class EffectManager;
class MissileController;
class SkinSkillEffectConfigSO;

struct TurretCardState {
  float directDamageMultiplier = 1.0f;
  float explosionDamageMultiplier = 1.0f;
  int32_t missileCount = 1;
  float explosionRangeMultiplier = 1.0f;
  int32_t smallMissileCount = 0;
  float smallMissileExplosionChance = 0.0f;
  bool hasIgniteEffect = false;
  float igniteDamageMultiplier = 1.0f;
  bool explosionOnHit = false;
  float damagePercentageModifier = 1.0f;
  float burnDuration = 3.0f;
  float burnDamageMultiplier = 0.25f;
  bool hasBurnAfterExplosion = false;
  float smallMissileChainChance = 0.6f;
  bool hasIgniteOnPath = false;
  bool hasLightningOnKill = false;
  bool hasDamageOnPath = false;
  float pathDamageMultiplier = 0.25f;
  bool hasWhirlpoolOnExplosion = false;
  bool hasExplosionOnIgniteDeath = false;
  float missileSpeed = 2.0f;
  float missileLifetime = 7.0f;
  float explosionRadius = 0.8f;
};

enum class EMissileKind : int32_t { Main, Chained, Small, Super };

// What a launcher writes into a missile of one kind.
struct MissileProfile {
  float speed = 0.0f;
  float lifetime = 0.0f;
  float explosionRadius = 0.0f;
  float explosionRangeMultiplier = 1.0f;
  float convergenceSpeed = 15.0f;
  float orbitRadius = 2.0f;
  float orbitSpeed = 180.0f;
  bool hasIgniteEffect = false;
  bool hasIgniteOnPath = false;
  bool hasDamageOnPath = false;
  float pathDamageMultiplier = 0.25f;
  float smallMissileChainChance = 0.0f;
  float damagePercentageModifier = 1.0f;
  bool hasLightningOnKill = false;
  float smallMissileExplosionChance = 0.0f;
  bool hasIntenseExplosion = false;
  bool isSmall = false;
  bool isChained = false;
  bool isSuper = false;
  float superDirectDamageMultiplier = 0.25f;
  float superExplosionDamageMultiplier = 0.25f;
};

// What the Turret has done in a battle (shown by the developer's runs and the tests).
struct TurretStatistics {
  int32_t volleys = 0;
  int32_t missiles = 0;
  int32_t explosions = 0;
};

class TurretController : public HeroDataController<TurretDataSO>, public IIgniteDeathPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr int32_t MaxIgniteExplosionsPerFrame = 4;
  static constexpr int32_t IDLE_RETURN_MS = 1000;
  static constexpr const char* MISSING_DATA_TEXT = "TurretDataSO를 찾을 수 없습니다!";

  // Logs MISSING_DATA_TEXT and stays uninitialised when the record is not the Turret's.
  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  EUnitType UnitType() const override { return EUnitType::Turret; }
  EAttackType AttackType() const override { return EAttackType::Missile; }
  bool CanDetectStealth() const override { return false; }
  // Alive and ready; unlike the base rule a moving Turret may attack.
  bool CanAttack() const override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::TurretDelayedExplosion; }
  void ActivateUltraEnergyMode() override;
  float CalculateExplosionDamage(float percentageModifiers, engine::Vector2 targetPosition) override;

  const TurretCardState& CardState() const { return _card; }
  const TurretStatistics& Statistics() const { return _statistics; }
  float CurrentDirectDamageMultiplier() const { return _card.directDamageMultiplier; }
  bool HasBurnAfterExplosion() const { return _card.hasBurnAfterExplosion; }
  bool HasWhirlpoolOnExplosion() const { return _card.hasWhirlpoolOnExplosion; }
  bool HasDelayedExplosion() const { return HasRelicSkill(); }
  bool HasExplosionOnIgniteDeath() const override { return _card.hasExplosionOnIgniteDeath; }
  int32_t MainMissileHitCounter() const { return _superMissileCounter.Count(); }

  // --- the volley ---
  // Launch angles in degrees (0 right, 90 up): 1 -> 140; 2 -> 150, 30; otherwise a left group
  // (count / 2, from 120 up to 160) and a right group (from 60 down to 20).
  static std::vector<float> CalculateLaunchAngles(int32_t count);
  // A uniformly drawn living targetable enemy of the alive list, or null.
  BaseEnemyController* GetRandomEnemy();
  void LaunchMissiles(BaseEnemyController* target, bool allowChipAdditionalAttacks);
  MissileProfile Profile(EMissileKind kind) const;
  // Takes a missile of the kind from its pool, writes the profile and launches it; null when the
  // target is gone or no missile could be made.
  MissileController* LaunchMissile(EMissileKind kind, engine::Vector2 start, BaseEnemyController* target, float angle);

  // --- follow-up strikes (called by missiles) ---
  void OnMainMissileHit(int32_t hitEnemyCount, engine::Vector2 hitPosition);
  void CreateSmallMissiles(engine::Vector2 position);
  void CreateSingleChainSmallMissile(engine::Vector2 position);
  void TriggerSmallMissilesOnKill(engine::Vector2 position);
  void TriggerLightningOnKill(engine::Vector2 position);
  void CreateChainedMissilesAtPosition(engine::Vector2 position, int32_t missileCount);
  void CreateBurnArea(engine::Vector2 position);
  void CreateWhirlpoolOnExplosion(engine::Vector2 position);
  float CalculateBurnDamage(engine::Vector2 position);
  void CreateDelayedExplosion(engine::Vector2 center);
  void NoteExplosion() { ++_statistics.explosions; }
  // An ignited enemy died at the position.
  void TriggerExplosionOnIgniteDeath(engine::Vector2 position) override;
  void ExecuteIgniteExplosion(engine::Vector2 position);
  void PlayDelayedExplosionEffect(engine::Vector2 position);
  void TriggerSuperMissiles(engine::Vector2 triggerPosition);

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);      // direct and explosion, each >= 0.01
  void ModifyCooldown(float amount);                  // seconds, >= 0.1 s
  void ModifyAttackSpeed(float amount);               // seconds, >= 0.1 s
  void ModifyMissileCount(int32_t amount);            // >= 1
  void ModifyExplosionRadius(float amount) { _card.explosionRangeMultiplier += amount; }
  void ModifySmallMissileCount(int32_t amount);       // >= 0
  void SetSmallMissileExplosionChance(float chance);  // percent, clamped to 0-1
  void AddIgniteEffect() { _card.hasIgniteEffect = true; }
  void ModifyIgniteDamageMultiplier(float multiplier);  // >= 0.1
  void ModifyDirectDamageMultiplier(float multiplier);  // >= 0.1
  void EnableExplosionOnHit() { _card.explosionOnHit = true; }
  void ModifyDamagePercentage(float modifier);  // sets, >= 0.1
  void EnableBurnAfterExplosion(float duration);
  void SetSmallMissileChainChance(float chance);  // clamped to 0-1
  void EnableIgniteOnPath() { _card.hasIgniteOnPath = true; }
  void EnableLightningOnKill() { _card.hasLightningOnKill = true; }
  void EnableDamageOnPath() { _card.hasDamageOnPath = true; }
  void EnableWhirlpoolOnExplosion() { _card.hasWhirlpoolOnExplosion = true; }
  void EnableExplosionOnIgniteDeath() { _card.hasExplosionOnIgniteDeath = true; }
  void ModifyExplosionDamageMultiplier(float multiplier);  // x, >= 0.1
  void ModifyMissileSpeed(float amount);                    // >= 1
  void ModifyMissileLifetime(float amount);                 // >= 0.5
  void ModifyBurnDuration(float duration);                  // sets, >= 0.5

  // The template's parts (the template builder sets them).
  Template _missilePrefab;
  Template _smallMissilePrefab;
  Template _superMissilePrefab;
  Template _burnAreaPrefab;
  engine::Ref<engine::Transform> _muzzlePoint;
  engine::Ref<engine::Animator> _animator;
  int32_t _specialAttackHitRequired = 24;
  float _superMissileExplosionRadius = 2.0f;
  // The super missiles' damage factors; without it they keep the missile's own 0.25 and 0.25.
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;

 protected:
  void ReadHeroData(const TurretDataSO& data) override;
  void AttackTarget(BaseEnemyController* target) override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  void SetupComponents() override;
  void Cleanup() override;

 private:
  void ApplyHordeBuffs();
  void ApplyChipEffects();
  void InitializeSkinSkills();
  void InitializeSkinResource();
  void EnsureDefaultMissileTemplates();
  void SetAnimationState(const std::string& stateName);
  void PlayMuzzleFlashEffect(float launchAngle);
  const Template& GetActiveMissilePrefab() const { return _skinMissilePrefab ? _skinMissilePrefab : _missilePrefab; }
  const Template& GetActiveSmallMissilePrefab() const {
    return _skinSmallMissilePrefab ? _skinSmallMissilePrefab : _smallMissilePrefab;
  }
  const Template& PrefabOf(EMissileKind kind) const;
  BaseEnemyController* PickAliveEntry();
  engine::Task<> ReturnToIdleAsync();
  engine::Task<> TriggerMultiAttackSkillAsync();
  engine::Task<> DrainIgniteExplosionsAsync();
  engine::Task<> DelayedExplosionAsync(engine::Vector2 center);
  EffectManager* Effects() const;

  TurretCardState _card;
  TurretStatistics _statistics;
  AdditionalAttackOnAttack _chipAttacks;
  EveryFourthCounter _attackCounter;
  HitThresholdCounter _superMissileCounter;
  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  bool _hasSpecialAttackOnHitSkill = false;
  int32_t _specialAttackMissileCount = 0;
  float _superDirectDamageMultiplier = 0.25f;
  float _superExplosionDamageMultiplier = 0.25f;
  Template _skinMissilePrefab;
  Template _skinSmallMissilePrefab;
  std::deque<engine::Vector2> _igniteExplosionQueue;
  bool _igniteExplosionDraining = false;
  float _relicExplosionDelay = 0.0f;
  float _relicDamagePercent = 0.0f;
  float _relicZoneDamageMultiplier = 0.0f;
  float _relicIgniteDuration = 0.0f;
  engine::Ref<EffectManager> _effectManager;
};

}  // namespace game
