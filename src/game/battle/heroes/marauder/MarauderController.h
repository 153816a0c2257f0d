#pragma once
// The Marauder, the explosives hero. Each attack of the base loop is a burst: 1 + extra shells
// (ExplosiveProjectileController) 350 ms apart at the target (a dead target is replaced by the
// living enemy nearest to the hero within its range x range multiplier of the Vordan), then, with
// buckshot cards, a volley of penetrating pellets 500 ms later, and "Idle" 500 ms after that. An
// attack that arrives while a burst runs is dropped, though the loop has restarted the cooldown.
// In attack-count mode (chip 539 or the MultiAttackEveryFourth skin skill) the hero picks its
// targets in rotation and every so many bursts adds extra salvos at further enemies; the chip
// 516 may follow a burst with whole extra bursts at random enemies (0.5 s later, 1 s + 0.2 s per
// extra shell apart), which roll the chip again only while the chip starts less than one extra
// burst per burst on average (else the bursts would multiply without end). The SpecialAttackOnHit skin skill drops
// giga mines every 16 shells; the relic MarauderShotgunBlast adds pellets on every shell hit, a
// vulnerability and mines on vulnerable kills; card 517 releases the Archon's rupture lasers.
//
// It serves the partner bridge: floating lightning for the Ninja and the Templer, pellets for the
// Vessel. Set-up (the data asset, the upgrade row's "explosionRadius", horde buffs 100015 and
// 100029, chips 537, 538, 539 and 601, the relic rows, the templates, the skin's looks and the
// giga-mine skill) runs once in InitializeAsync. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/CooldownGate.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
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
class ExplosiveProjectileController;
class FloatingLightningController;
class MarauderGigaMineConfigSO;

// What the Marauder has done in a battle (shown by the developer's runs and the tests).
struct MarauderStatistics {
  int32_t bursts = 0;
  int32_t shells = 0;
  int32_t explosions = 0;
  int32_t pellets = 0;
  int32_t gigaMineDrops = 0;
};

class MarauderController : public HeroDataController<MarauderDataSO>,
                           public IFloatingLightningPartner,
                           public IBuckshotPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr const char* MISSING_DATA_TEXT = "MarauderDataSO를 찾을 수 없습니다!";
  static constexpr int32_t DefaultRuptureLasersPerShockHit = 2;
  static constexpr float RuptureLaserIntervalSeconds = 0.1f;
  static constexpr int32_t RelicBuckshotCount = 5;
  static constexpr int32_t SHOT_INTERVAL_MS = 350;
  static constexpr int32_t BUCKSHOT_DELAY_MS = 500;
  static constexpr int32_t IDLE_DELAY_MS = 500;
  static constexpr int32_t EXTRA_SHOT_INTERVAL_MS = 100;
  static constexpr int32_t EXTRA_SALVO_INTERVAL_MS = 200;
  static constexpr float BUCKSHOT_SPREAD = 30.0f;
  static constexpr int32_t BUCKSHOT_PENETRATION = 30;

  // Logs MISSING_DATA_TEXT and stays uninitialised when the record is not the Marauder's.
  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  EUnitType UnitType() const override { return EUnitType::Marauder; }
  EAttackType AttackType() const override { return EAttackType::Explosive; }
  bool CanDetectStealth() const override { return false; }
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::MarauderShotgunBlast; }
  void ActivateUltraEnergyMode() override;

  const MarauderStatistics& Statistics() const { return _statistics; }
  bool IsFiring() const { return _isFiring.IsBusy(); }
  float LiveExplosionRadius() const { return _explosionRadius; }
  float DirectHitDamageMultiplier() const { return _directHitDamageMultiplier; }
  float ExplosionDamageMultiplier() const { return _explosionDamageMultiplier; }
  int32_t RuptureLasersPerShockHit() const { return _ruptureLasersPerShockHit; }
  BaseEnemyController* LastTarget() const { return _lastTarget.Get(); }

  // --- read-only properties ---
  const std::shared_ptr<const MarauderDataSO>& MarauderData() const { return HeroData(); }
  float ExplosionRadius() const;  // the data asset's radius (1 without), not the live one
  float ExplosionDamage();
  float KnockbackForce() const { return _knockbackForce; }
  float FanAngle() const { return _fanAngle; }
  float ProjectileSpeed() const { return _projectileSpeed; }
  int32_t FloatingLightningCount() const { return _floatingLightningCount; }
  bool HasHighEnergyExplosion() const { return _hasHighEnergyExplosion; }
  bool HasDelayedExplosion() const { return _hasDelayedExplosion; }
  bool HasVesselSpawn() const { return _hasVesselSpawn; }
  float HitCountDamageBonus() const { return _hitCountDamageBonus; }
  float MaxHitCountDamage() const { return _maxHitCountDamage; }
  float CurrentExplosionRangeMultiplier() const { return _explosionRangeMultiplier; }
  bool HasRelicBuckshot() const { return _relicBuckshotEnabled; }
  float CurrentRange() const { return BaseRange * _rangeMultiplier; }
  int32_t MaxBuckshotOnKill() const { return _maxBuckshotOnKill; }
  int32_t CurrentBonusBuckshot() const { return _currentBonusBuckshot; }
  int32_t RequiredAttackCount() const { return _requiredAttackCount; }
  int32_t AdditionalAttacksOnTrigger() const { return _additionalAttacksOnTrigger; }
  bool HasGigaMineSkill() const { return _hasGigaMineSkill; }
  int32_t GigaMineCount() const { return _gigaMineCount; }
  int32_t GigaMineRequiredAttackCount() const { return _gigaMineRequiredAttackCount; }
  int32_t GigaMineAttackCounter() const { return _gigaMineAttackCounter.Count(); }
  bool RelicBuckshotEnabled() const { return _relicBuckshotEnabled; }
  bool RelicVulnerableEnabled() const { return _relicVulnerableEnabled; }
  bool RelicMineEnabled() const { return _relicMineEnabled; }
  float RelicBuckshotDamagePercent() const { return _relicBuckshotDamagePercent; }

  // --- firing (Parts of the burst, public for the partner bridge and the tests) ---
  ExplosiveProjectileController* FireExplosiveProjectile(engine::Vector2 direction, BaseEnemyController* target,
                                                         bool isShockShot);
  void PlayMuzzleFlashEffect(engine::Vector2 direction);
  void PlayAttackSound();
  const Template& GetActiveExplosiveProjectilePrefab() const;
  const Template& GetActivePenetratingBuckshotPrefab() const;
  const Template& GetActiveFloatingLightningPrefab() const;
  void TryTriggerAdditionalAttacks(BaseEnemyController* target, bool mayRoll = true);

  // --- buckshot, relic and rupture lasers ---
  // Pellet i flies along the aim turned by (spacing x i - 15) degrees.
  static std::vector<float> BuckshotAngles(int32_t count, bool isRelicVolley);
  // Straight up for 1, up and down for 2, else round the circle from up, counter-clockwise.
  static std::vector<engine::Vector2> PointVolleyDirections(int32_t shotCount);
  void FirePenetratingBuckshots(std::optional<engine::Vector2> overrideSpawnPosition,
                                std::optional<engine::Vector2> overrideDirection, BaseEnemyController* ignoredEnemy,
                                bool isRelicBuckshot);
  void FirePenetratingBuckshotsFromPosition(engine::Vector2 firePosition, int32_t shotCount) override;
  void FireSinglePenetratingBuckshotFromPosition(engine::Vector2 firePosition, engine::Vector2 direction) override;
  void OnEnemyKilledByShock();
  void TriggerRelicBuckshot(BaseEnemyController* firstTarget, engine::Vector2 direction);
  void OnRelicBuckshotHit(BaseEnemyController* enemy);
  void CreateRelicMine(engine::Vector2 position);
  void OnRelicKilledVulnerableEnemy(engine::Vector2 position) { CreateRelicMine(position); }
  void ApplyRelicExplosion(engine::Vector2 position);
  void NotifyShockHit(BaseEnemyController* target, engine::Vector2 hitPosition);
  engine::Task<> TriggerRuptureLasersAsync(engine::Ref<BaseEnemyController> target, engine::Vector2 hitPosition);
  void NoteExplosion() { ++_statistics.explosions; }

  // --- floating lightning ---
  void CreateFloatingLightning(engine::Vector2 position, int32_t count, engine::Vector2 direction) override;
  void CreateFloatingLightningAtExactPosition(engine::Vector2 position, int32_t count) override;
  engine::Vector2 GetRandomPositionInFan(engine::Vector2 center, float radius, float fanAngle, engine::Vector2 direction);

  // --- giga mines ---
  void InitializeGigaMineSkinSkill();
  void TryTriggerGigaMine();
  void SpawnGigaMines();
  void SpawnSingleGigaMine(engine::Vector2 position, float damage, bool isCritical);

  // --- attack-count mode ---
  BaseEnemyController* GetBestTargetForChipEffect();
  void ApplySkinSkillMultiAttackEffect();

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);       // direct hit and explosion, each >= 0.01
  void ModifyShockDamageMultiplier(float multiplier);  // direct hit, >= 0.01
  void ModifyKnockbackPower(float multiplier) { _knockbackForce *= 1.0f + multiplier; }
  void ModifyExplosionRadius(float multiplier) { _explosionRadius += multiplier; }
  void AddHighEnergyExplosion() { _hasHighEnergyExplosion = true; }
  void AddFloatingLightning(int32_t count) { _floatingLightningCount += count; }
  void ModifyLightningDamageMultiplier(float multiplier) { _lightningDamageMultiplier *= 1.0f + multiplier; }
  void ModifyLightningKnockbackMultiplier(float multiplier) { _lightningKnockbackMultiplier *= 1.0f + multiplier; }
  void EnableHitCountBasedDamage(float bonusPerHit, float maxBonus);
  void EnableDelayedExplosionOnHit() { _hasDelayedExplosion = true; }
  void EnableSpawnVesselOnExplosion() { _hasVesselSpawn = true; }
  void AddShockCount(int32_t count) { _additionalShockCount += count; }
  void AddPenetratingBuckshot(int32_t count) { _penetratingBuckshotCount += count; }
  void SetBuckshotOnKill(int32_t maxCount) { _maxBuckshotOnKill = maxCount; }
  void ModifyRange(float multiplier) { _rangeMultiplier *= 1.0f + multiplier / 100.0f; }
  void AddShockPenetration(int32_t count) { _shockPenetrationCount += count; }
  void ModifyBuckshotDamage(float multiplier) { _buckshotDamageMultiplier *= 1.0f + multiplier / 100.0f; }
  void AddExplosionPull(float force) { _explosionPullForce = force; }
  void ModifyBuckshotRange(float multiplier) { _buckshotRangeMultiplier *= 1.0f + multiplier / 100.0f; }
  void EnableRuptureLasersOnShockHit(int32_t laserCount);  // >= 1
  // The hero's cooldown acceleration x 1 / (1 - v) and x 1 / (1 + v); false (nothing changes)
  // when that divisor is not above 0.
  bool ModifyAttackSpeed(float multiplier);
  bool ModifyCooldown(float multiplier);

  // The template's parts (the template builder sets them).
  Template _explosiveProjectilePrefab;
  Template _penetratingBuckshotPrefab;
  Template _floatingLightningPrefab;
  std::shared_ptr<const MarauderGigaMineConfigSO> _gigaMineConfig;
  engine::Ref<engine::Transform> _firePoint;
  engine::Ref<engine::Transform> _muzzlePoint;
  engine::Ref<engine::Animator> _animator;
  float _projectileSpeed = 8.0f;
  float _baseTravelDistance = 4.0f;

 protected:
  void Update() override;
  void ReadHeroData(const MarauderDataSO& data) override;
  void AttackTarget(BaseEnemyController* target) override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  void SetupComponents() override;

 private:
  void ApplyHordeBuffs();
  void ApplyChipEffects();
  void InitializeSkinResource();
  void EnsureDefaultTemplates();
  void SetAnimationState(const std::string& stateName);
  void CustomUpdateWithTargetPriority();
  engine::Task<> StartBurstFire(engine::Ref<BaseEnemyController> target, bool mayRollChip);
  // The extra salvos a counted burst owes; true when the hero died meanwhile (the burst ends).
  engine::Task<bool> FireExtraSalvosAsync();
  // The living enemy of the range query nearest to the hero (squared distance), skipping `skip`.
  BaseEnemyController* NearestInRange(const EnemyPointerSet* skip);
  bool FillEnemiesInRange();
  engine::Vector2 FirePosition() const;
  ExplosiveProjectileController* SpawnPellet(engine::Vector2 position, engine::Vector2 direction, bool isRelic,
                                             BaseEnemyController* ignoredEnemy);
  FloatingLightningController* SpawnLightning(engine::Vector2 position);
  EffectManager* Effects() const;

  // Card options (the card processor changes them through the setters below).
  float _directHitDamageMultiplier = 1.0f;
  float _explosionDamageMultiplier = 1.0f;
  float _knockbackForce = 5.0f;
  float _fanAngle = 90.0f;
  float _explosionRadius = 1.0f;
  float _explosionRangeMultiplier = 1.0f;
  float _explosionPullForce = 0.0f;
  bool _hasHighEnergyExplosion = false;
  int32_t _floatingLightningCount = 0;
  float _lightningDamageMultiplier = 1.0f;
  float _lightningKnockbackMultiplier = 1.0f;
  float _hitCountDamageBonus = 0.0f;
  float _maxHitCountDamage = 0.0f;
  bool _hasDelayedExplosion = false;
  bool _hasVesselSpawn = false;
  int32_t _additionalShockCount = 0;
  int32_t _shockPenetrationCount = 0;
  int32_t _penetratingBuckshotCount = 0;
  int32_t _maxBuckshotOnKill = 0;
  float _rangeMultiplier = 1.0f;
  float _projectileScaleMultiplier = 1.0f;
  float _buckshotDamageMultiplier = 1.0f;
  float _buckshotRangeMultiplier = 1.0f;
  bool _createRuptureLasersOnShockHit = false;
  int32_t _ruptureLasersPerShockHit = 2;
  MarauderStatistics _statistics;
  CooldownGate _isFiring{ECooldownGateRule::DropWhileBusy};
  AdditionalAttackOnAttack _chipAttacks;
  AreaDamage _relicArea;
  engine::Ref<BaseEnemyController> _lastTarget;
  int32_t _currentBonusBuckshot = 0;
  // Attack-count mode.
  int32_t _requiredAttackCount = 0;
  int32_t _additionalAttacksOnTrigger = 0;
  int32_t _attackCountForBonus = 0;
  int32_t _pendingAdditionalAttacks = 0;
  EnemyPointerSet _attackedTargets;
  std::vector<BaseEnemyController*> _enemiesInRangeBuffer;
  // Giga mines.
  bool _hasGigaMineSkill = false;
  HitThresholdCounter _gigaMineAttackCounter;  // shells toward the next drop, back to 0 at each
  int32_t _gigaMineRequiredAttackCount = 0;
  int32_t _gigaMineCount = 0;
  // Relic.
  bool _relicBuckshotEnabled = false;
  float _relicBuckshotDamagePercent = 0.0f;
  bool _relicVulnerableEnabled = false;
  float _relicVulnerableDuration = 0.0f;
  bool _relicMineEnabled = false;
  // Skins.
  Template _skinExplosiveProjectilePrefab;
  Template _skinPenetratingBuckshotPrefab;
  Template _skinFloatingLightningPrefab;
  engine::Ref<EffectManager> _effectManager;
};

}  // namespace game
