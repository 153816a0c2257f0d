#pragma once
// The Templer, the storm hero (its race from its data asset, Ancient as shipped). It does not use
// the base attack step (ExecuteAttack does nothing); each frame it runs its own charge-and-launch
// cycle on the accelerated cooldown: with 1 s or less left it charges (straight to waiting when
// nothing is left) and shows its feedback storm at the spawn point; after 1 s of charging it waits
// and turns the feedback storm toward the nearest enemy (angle + 90); when the cooldown has run
// out it launches a pooled storm at that enemy; after more than 11 s of waiting since the last
// charge start without a target it resets. A launch sets the last attack time, and again 1 s
// later, when the chip's additional attacks may follow (1000 ms charge, 100 ms wait, launch,
// 1000 ms rest; they never roll again). Every fourth launch through LaunchStormProjectile adds
// extra storms (skin skill MultiAttackEveryFourth, the highest level) 200 ms apart.
//
// It serves the partner bridge's mini storm (CreateMiniStormAtPosition): nothing without a live
// detected enemy within 2.5 of the point; half the storm speed, 3 + card bounces, a quarter of the
// damage. Its cards may repeat mini storms on paralysed and on damaged enemies, ring them in
// ultra-energy mode, ask a Marauder for floating lightning and, with the relic, damage an enemy
// when its paralysis ends (the same life only). Main storms count toward electric-orb volleys.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "pellum/services/IObjectPool.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BaseEnemyController;
class EffectManager;
class ElectricOrbController;
class ProjectileEffectController;
class SkinSkillEffectConfigSO;
class StormProjectileController;
struct StormOptions;

struct TemplerCardState {
  float damageMultiplier = 1.0f;
  float currentStormSpeed = 1.0f;
  bool stormPhantomEnabled = false;
  bool miniStormOnParalysisEnabled = false;
  bool paralysisEffectEnabled = false;
  float paralysisDurationMultiplier = 1.0f;
  float ancientUnitSpeedMultiplier = 1.0f;
  bool maxHealthDamageOnParalysis = false;
  int32_t additionalBounceCount = 0;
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
  bool miniLightningSplitEnabled = false;
  float miniLightningSplitChance = 0.0f;
  int32_t miniLightningAdditionalBounce = 0;
  // Chips.
  bool applySlowEnabled = false;
  float slowDuration = 0.0f;
  bool delayedMiniLightningEnabled = false;
  float delayedMiniLightningDelay = 0.0f;
  int32_t delayedMiniLightningCount = 0;
};

// What the Templer has done in a battle (shown by the developer's runs and the tests).
struct TemplerStatistics {
  int32_t storms = 0;       // main storms launched
  int32_t hits = 0;         // storm hits of every kind
  int32_t miniStorms = 0;   // mini storms made
  int32_t orbVolleys = 0;
};

class TemplerController : public HeroDataController<TemplerDataSO>, public IMiniStormPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr int32_t MINI_STORM_BASE_BOUNCE_COUNT = 3;
  static constexpr float MINI_STORM_REACH = 2.5f;
  static constexpr float CHARGE_SECONDS = 1.0f;
  static constexpr float WAIT_RESET_SECONDS = 11.0f;
  static constexpr int32_t STORM_POOL_CAPACITY = 10;
  static constexpr int32_t STORM_POOL_MAX = 50;
  static constexpr const char* MISSING_DATA_TEXT = "TemplerData가 설정되지 않았습니다.";

  EUnitType UnitType() const override { return EUnitType::Templer; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::TemplerMultiHit; }
  void ActivateUltraEnergyMode() override;
  const TemplerCardState& CardState() const { return _card; }
  const TemplerStatistics& Statistics() const { return _statistics; }

  // Written directly by the card applier (a fraction 0-1).
  float lightningOnHitChance = 0.0f;

  // --- read-only properties ---
  const std::shared_ptr<const TemplerDataSO>& TemplerData() const { return HeroData(); }
  float StormSpeed() const { return _card.currentStormSpeed; }
  int32_t BounceCount() const { return _currentBounceCount; }
  float BounceRange() const { return _currentBounceRange; }
  float ProjectileSpeed() const { return _currentProjectileSpeed; }
  int32_t AdditionalBounceCount() const { return _card.additionalBounceCount; }
  bool IsParalysisEnabled() const { return _card.paralysisEffectEnabled; }
  float ParalysisDurationMultiplier() const { return _card.paralysisDurationMultiplier; }
  bool IsStormPhantomEnabled() const { return _card.stormPhantomEnabled; }
  float AncientUnitSpeedMultiplier() const { return _card.ancientUnitSpeedMultiplier; }
  float DamageMultiplier() const { return _card.damageMultiplier; }
  int32_t RelicMultiHitCount() const { return _relicMultiHitCount; }
  float RelicMultiHitDamagePercent() const { return _relicMultiHitDamagePercent; }
  float RelicMultiHitInterval() const { return _relicMultiHitInterval; }
  bool RelicParalysisExtraDamageEnabled() const { return _relicParalysisExtraDamageEnabled; }
  float RelicParalysisExtraDamagePercent() const { return _relicParalysisExtraDamagePercent; }
  bool RelicParalysisRemoveDamageEnabled() const { return _relicParalysisRemoveDamageEnabled; }
  float RelicParalysisRemoveDamagePercent() const { return _relicParalysisRemoveDamagePercent; }
  bool IsCharging() const { return _isCharging; }
  bool IsChargingWait() const { return _isChargingWait; }
  bool IsShowingProjectile() const { return _isShowingProjectile; }
  int32_t MultiAttackEveryFourthCount() const { return _multiAttackEveryFourthCount; }
  bool HasElectricOrbSkill() const { return _hasElectricOrbSkill; }
  int32_t ElectricOrbCount() const { return _electricOrbCount; }
  int32_t ElectricOrbAttackCounter() const { return _electricOrbAttackCounter; }
  StormProjectileController* FeedbackStorm() const;
  const std::vector<engine::Ref<StormProjectileController>>& ActiveProjectiles() const { return _activeProjectiles; }

  // --- launches ---
  void LaunchStormProjectile(BaseEnemyController* target);
  void LaunchPhantomStorm(BaseEnemyController* mainTarget);
  void LaunchStormProjectileForMultiAttack(BaseEnemyController* target);
  engine::Task<> TriggerMultiAttackEveryFourth(engine::Ref<BaseEnemyController> firstTarget, int32_t attackCount);
  engine::Task<> TryTriggerAdditionalAttacks();
  engine::Task<> PerformAdditionalAttackWithCharging(engine::Ref<BaseEnemyController> target);
  BaseEnemyController* GetNearestEnemyExcludingMultiple(const std::vector<BaseEnemyController*>& skip);

  // --- storms' callbacks ---
  void OnProjectileHitEnemy();
  void NoteStormHit() { ++_statistics.hits; }
  ProjectileEffectController* CreateProjectileEffect(engine::Transform* parent, bool isPhantom, bool isMiniStorm);
  ProjectileEffectController* SwitchProjectileEffect(engine::Transform* storm, ProjectileEffectController* currentEffect,
                                                     bool isPhantom, bool isMiniStorm);
  void ReturnEffectToPool(ProjectileEffectController* effect);
  void RequestFloatingLightning(engine::Vector2 position);
  void CreateMiniStormAtPosition(engine::Vector2 position) override { CreateMiniStormAtPosition(position, true); }
  void CreateMiniStormAtPosition(engine::Vector2 position, bool enableSplit);
  void AddParalyzedEnemyForMiniStorm(BaseEnemyController* enemy, float duration);
  void AddDamagedEnemyForMiniLightning(BaseEnemyController* enemy);
  void CreateUltraEnergyMiniLightnings(engine::Vector2 position);
  void RegisterParalysisExpiryDamage(BaseEnemyController* enemy);
  size_t TrackedParalyzedEnemyCount() const { return _paralyzedEnemies.size(); }
  size_t TrackedDamagedEnemyCount() const { return _damagedEnemiesForMiniLightning.size(); }

  // --- electric orbs ---
  void TriggerElectricOrbs();
  std::vector<BaseEnemyController*> SelectTargetsForElectricOrbs(const std::vector<BaseEnemyController*>& enemies,
                                                                 int32_t count);
  void SpawnElectricOrb(BaseEnemyController* target, engine::Vector2 position, engine::Vector2 direction, float speed,
                        float maxDistance, float damageMultiplier);

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);          // adds, >= 0.01
  void ModifyDamageDecreaseMultiplier(float multiplier);  // subtracts, >= 0.01
  // Divides the base cooldown by the factor (>= 0.1 s) when it is above 0 and not 1; true when
  // it did, false when it changed nothing.
  bool ModifyCooldown(float accelerationMultiplier);
  void DecreaseCooldown(float decreasePercent);  // x (1 - p / 100), >= 0.1 s
  void ModifyStormSpeed(float multiplier);       // x (1 + m); carried, the launch speed is the data's
  void EnableStormPhantom() { _card.stormPhantomEnabled = true; }
  void EnableMiniStormOnParalysis() { _card.miniStormOnParalysisEnabled = true; }
  void EnableParalysisEffect() { _card.paralysisEffectEnabled = true; }
  void ModifyParalysisDuration(float multiplier);  // x (1 + m)
  // x (1 + m), then the Ancient race's cooldown acceleration becomes the multiplier.
  void ModifyAncientUnitAttackSpeed(float multiplier);
  void ApplyAncientUnitSpeedBonus();
  void SetLightningOnHitChance(float chance) { lightningOnHitChance = chance; }
  void EnableMaxHealthDamageOnParalysis() { _card.maxHealthDamageOnParalysis = true; }
  void ModifyLightningBounceCount(int32_t additionalBounces) { _card.additionalBounceCount += additionalBounces; }
  void EnableMiniLightningOnHit(int32_t triggerCount);
  void EnableMiniLightningOnDamage(float duration);
  void EnableRadiationTrailOnPath(float duration);
  void EnableParalysisToMiniLightning(float durationMultiplier);
  void ModifyMiniLightningDamage(float additionalDamagePercent) {
    _card.miniLightningDamageMultiplier += additionalDamagePercent / 100.0f;
  }
  void EnableKnockbackToAllLightning(float knockbackForce);
  void EnableMiniLightningSplit(float chance);
  void ModifyMiniLightningBounceCount(int32_t additionalBounces) { _card.miniLightningAdditionalBounce += additionalBounces; }

  // The template's parts (the template builder sets them).
  Template _stormProjectilePrefab;
  engine::Ref<engine::Transform> _projectileSpawnPoint;
  Template _normalEffectPrefab;
  Template _phantomEffectPrefab;
  Template _miniStormEffectPrefab;
  Template _electricOrbPrefab;
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;
  engine::Ref<engine::Animator> _animator;
  int32_t _electricOrbAttackRequired = 36;
  // A developer switch: a volley of _testMode_OrbCount orbs on every main launch. Off in the
  // shipped template.
  bool _testMode_InstantElectricOrb = false;
  int32_t _testMode_OrbCount = 3;

 protected:
  // Without its record the hero logs MISSING_DATA_TEXT, keeps its feedback storm and its cycle,
  // and has no storm pool, so every launch is logged and none flies.
  void OnHeroDataMissing() override;
  void ReadHeroData(const TemplerDataSO& data) override;
  void UpdateUnitSpecific() override;
  void AttackTarget(BaseEnemyController* target) override;
  void ExecuteAttack(BaseEnemyController* target) override { (void)target; }
  void OnForceStop() override { ResetAttackState(); }
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  void SetupComponents() override;
  void OnDestroy() override;

 private:
  void InitializeTemplerData(const TemplerDataSO& data);
  void SetupProjectileSpawnPoint();
  void SetupStormProjectilePrefab();
  void InitializeSkinSkills();
  engine::Vector2 SpawnPosition() const;
  void CleanupInactiveProjectiles();
  void UpdateProjectileVisibility();
  void UpdateParalyzedEnemies();
  void UpdateDamagedEnemiesForMiniLightning();
  void StartCharging();
  void StartChargingWait();
  void ResetAttackState();
  void ShowFeedbackStorm(bool visible);
  void TurnFeedbackStormToward(BaseEnemyController* enemy);
  void SetAnimationTrigger(const char* trigger);
  engine::Task<> LaunchStormProjectileImmediate(engine::Ref<BaseEnemyController> target);
  // A storm from the pool at the position, or null (with `logErrors`, each failure logged).
  StormProjectileController* TakeStorm(engine::Vector2 position, bool logErrors);
  // The main and phantom storms' options, as they stand now.
  StormOptions MainStormOptions() const;
  void ApplyOptions(StormProjectileController& storm, const StormOptions& options);
  void LaunchMainStorm(BaseEnemyController* target, bool logErrors);

  TemplerCardState _card;
  TemplerStatistics _statistics;
  int32_t _currentBounceCount = 0;
  float _currentBounceRange = 0.0f;
  float _currentProjectileSpeed = 0.0f;
  // Skin skills.
  int32_t _multiAttackEveryFourthCount = 0;
  int32_t _attackCount = 0;
  bool _hasElectricOrbSkill = false;
  int32_t _electricOrbCount = 0;
  int32_t _electricOrbAttackCounter = 0;
  // Relic.
  int32_t _relicMultiHitCount = 0;
  float _relicMultiHitDamagePercent = 0.0f;
  float _relicMultiHitInterval = 0.0f;
  bool _relicParalysisExtraDamageEnabled = false;
  float _relicParalysisExtraDamagePercent = 0.0f;
  bool _relicParalysisRemoveDamageEnabled = false;
  float _relicParalysisRemoveDamagePercent = 0.0f;
  struct ExpiryWatch {
    int32_t version = 0;
    engine::Ref<BaseEnemyController> enemy;
    engine::EventHandle subscription = 0;
  };
  // Each tracking table is keyed by the enemy's instance id, which no other object takes, so its
  // storms come in the enemies' creation order, the same in every run of a seed.
  std::map<int32_t, ExpiryWatch> _relicParalysisExpiryTracked;
  // Mini-storm tracking (enemy -> end time, enemy -> last storm time), by weak handle.
  struct Tracked {
    engine::Ref<BaseEnemyController> enemy;
    int32_t version = 0;
    float until = 0.0f;
    bool hasLast = false;
    float last = 0.0f;
  };
  std::map<int32_t, Tracked> _paralyzedEnemies;
  std::map<int32_t, Tracked> _damagedEnemiesForMiniLightning;
  // Cycle.
  bool _isCharging = false;
  bool _isChargingWait = false;
  float _chargingStartTime = 0.0f;
  bool _isShowingProjectile = false;
  engine::Ref<engine::GameObject> _feedbackProjectileInstance;
  engine::Ref<EffectManager> _effectManager;
  // Requested once at set-up; unset without the storm template or the pool service.
  std::shared_ptr<pellum::IObjectPool<StormProjectileController>> _stormProjectilePool;
  std::vector<engine::Ref<StormProjectileController>> _activeProjectiles;
};

}  // namespace game
