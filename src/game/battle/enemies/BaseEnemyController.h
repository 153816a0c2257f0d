#pragma once
// The base of every enemy in battle: a pooled scene component on the enemy's object. It owns the
// enemy's table row, its health and attack after the stage and wave coefficients, its behaviour
// components (IEnemyComponent, last registered updated first), its one skill, its
// DebuffController, a kinematic trigger circle in the battle's physics world and its boss or
// elite health-bar message. Every hit enters through one of the TakeDamage forms and runs one
// pipeline (blocks, evasion, race resistance, debuff and chip factors, floors, procs, the
// number, the bar, death); Die hands the enemy to EnemyManager and returns it to its pool.
//
// SpawnVersion grows on every spawn from the pool: a holder of a pointer that resumes later
// (a delayed hit, a laser loop) compares the version it started with and leaves an enemy that
// was reused meanwhile alone. Absent managers, components or a missing skill give the neutral
// value (factor 1, bonus 0, no message), never a failure.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeIndex.h"
#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/damage/EDamageTextType.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/IEnemyComponent.h"
#include "game/battle/enemies/IEnemySkill.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/pools/PooledObject.h"
#include "game/data/units/EnemyDataSO.h"

namespace engine {
class GameObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaseController;
class DebuffController;
class EffectInstance;
class EnemyDevouredComponent;
class EnemyKnockbackComponent;
class EnemyManager;
class EnemyStealthComponent;

class BaseEnemyController : public PooledObject<BaseEnemyController> {
 public:
  static constexpr float WOUNDED_HEAL_REDUCTION = 0.5f;
  static constexpr int32_t ENEMY_OBJECT_LAYER = 6;
  static constexpr float DEFAULT_PHYSICS_RADIUS = 0.44f;
  static constexpr float MAX_SLOWDOWN_FRACTION = 0.99f;
  static constexpr float MIN_SPEED_FACTOR = 0.01f;
  static constexpr float TEXT_OFFSET = 0.5f;
  static constexpr float DEBUFF_TEXT_OFFSET = 0.7f;
  static constexpr float FULL_HEALTH_TOLERANCE = 0.01f;
  static constexpr float RACE_FACTOR_MIN = 0.1f;
  static constexpr float RACE_FACTOR_MAX = 3.0f;
  static constexpr float ELITE_DEATH_EFFECT_SCALE = 1.5f;

  ~BaseEnemyController() override;

  // --- identity and state ---
  int32_t EnemyID() const { return _enemyID; }
  const std::shared_ptr<const EnemyDataSO>& EnemyData() const { return _enemyData; }
  bool IsInitialized() const { return _isInitialized; }
  int32_t SpawnVersion() const { return _spawnVersion; }
  engine::Component* GetBaseController() const { return _baseController.Get(); }
  engine::Vector2 BasePosition() const;
  engine::Vector2 Position() const;

  float CurrentHealth = 0.0f;
  float FinalAttackDamage = 0.0f;
  float FinalMaxHealth = 0.0f;
  bool ShouldGiveExperience = true;
  int32_t ExtraExpCount = 0;
  bool IsSplitEnemy = false;
  std::string SplitGroupID;
  engine::Vector2 PreviousFramePosition;
  float AccumulatedDamage = 0.0f;

  bool IsAlive() const { return CurrentHealth > 0.0f && !_isBeingDestroyed && !_isReturnedToPool; }
  bool IsInPool() const { return _isReturnedToPool; }
  bool IsBeingDestroyed() const { return _isBeingDestroyed; }
  bool IsDevoured() const { return _isDevoured; }
  bool AreVisualsHidden() const { return _areVisualsHidden; }
  // Asked every frame by the movement, the skill and the knockback: a bit test unless confused.
  bool IsConfused() const { return MayHaveDebuff(DebuffKindBit(EDebuffType::Confuse)) && HasDebuff(EDebuffType::Confuse); }
  bool IsStealthed() const;
  bool IsBoss() const;
  bool IsElite() const;
  bool IsEnemyType(EEnemyType type) const { return _enemyData && _enemyData->enemyType == type; }
  bool IsSkill(EEnemySkillType type) const { return _enemyData && _enemyData->skillType == type; }
  engine::SpriteRenderer* SpriteRenderer() const;
  // For a template whose look is drawn by a child (a body) rather than by the enemy's own object.
  void UseSpriteRenderer(engine::SpriteRenderer* renderer);
  DebuffController* GetDebuffController() const;

  virtual bool IsKnockbackActive() const;
  virtual bool IsImmuneToKnockback() const;
  virtual bool IsImmuneToTeleport() const;
  virtual bool IsImmuneToDevour() const;
  // False while an ambushing skill hides the enemy.
  virtual bool IsTargetable() const { return !IsAmbushing(); }
  virtual std::optional<int32_t> SortingOrderOverride() const { return std::nullopt; }
  virtual float GetBossCustomAttackRange() const { return 0.0f; }

  engine::Event<bool> OnVisualsHiddenChanged;

  // The template's immunity visuals (up to four; the damage-immunity skill hides one per charge).
  std::array<engine::Ref<engine::GameObject>, 4> _immunityVisualObjects;
  // Template values of particular skills: the rock thrower's carried rocks (objects with a
  // RockProjectile) and its flying rock, the hit circle after a form change (a radius of 0 or
  // less keeps the circle), and the object shown once an absorber has swallowed another enemy.
  std::array<engine::Ref<engine::GameObject>, 3> _rockProjectiles;
  std::shared_ptr<const engine::GameObjectTemplate> _rockProjectilePrefab;
  float _formChangeRadius = 0.0f;
  engine::Vector2 _formChangeCenter;
  engine::Ref<engine::GameObject> _absorptionEnhancementEffect;
  // The burst virus's two spine templates (objects with a VirusSpineProjectile), and the absorbing
  // virus's growing visual and the visual that shifts with its absorptions.
  std::shared_ptr<const engine::GameObjectTemplate> _spineProjectilePrefab1;
  std::shared_ptr<const engine::GameObjectTemplate> _spineProjectilePrefab2;
  engine::Ref<engine::GameObject> _virusAbsorptionSkillObject;
  engine::Ref<engine::GameObject> _virusAbsorptionFollowObject;
  // The demon cannon's two muzzles (empty: the enemy's own position) and the flamethrower's flame
  // visuals, stretched as it rises.
  engine::Ref<engine::Transform> _demonCannonFirePointLeft;
  engine::Ref<engine::Transform> _demonCannonFirePointRight;
  std::vector<engine::Ref<engine::Transform>> _flamethrowerVfxTransforms;
  // The teleport shield's immunity visual: an object of the enemy's template, hidden until the
  // shield rises and hidden again when it drops (empty: the shield shows only its effect).
  engine::Ref<engine::GameObject> _immunityVisualPrefab;
  // The root of the enemy's visuals (the centre of an area evasion field; empty: the enemy's
  // position).
  // stays empty: every enemy template draws its look on the enemy's own object, so an area
  // evasion field centres on the enemy itself.
  engine::Ref<engine::Transform> _VFXRootTransform;  // stays empty (see above)
  engine::GameObject* ImmunityVisualPrefab() const { return _immunityVisualPrefab.Get(); }
  engine::Transform* VFXRootTransform() const { return _VFXRootTransform.Get(); }

  // --- life cycle ---
  // Must be awaited before the enemy is enabled and registered; a fault leaves it uninitialised.
  virtual engine::Task<> InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData);
  void OnSpawn() override;
  void OnDespawn() override;
  // Stops the enemy without a death (no kill, no experience, no effect); nothing before it is
  // initialised.
  virtual void ForceStop();
  // Back to the pool once (or destroyed without a pool).
  void ImmediateReturnToPool();

  // --- components ---
  template <class T>
  T* AddEnemyComponent();
  template <class T>
  T* GetEnemyComponent();
  const std::vector<IEnemyComponent*>& EnemyComponents() const { return _enemyComponents; }

  // --- damage, heals and death ---
  virtual void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                          engine::Vector2 damageSource);
  virtual void TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                          engine::Vector2 damageSource);
  virtual void TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical, engine::Vector2 damageSource);
  virtual void TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource);
  virtual void TakeDamage(float damage, EUnitRaceType attackerRace, int32_t minionId, engine::Vector2 damageSource);
  virtual bool ShouldIgnoreProjectile(EUnitType attackerUnitType) const;
  virtual void ApplyMovementStop(float duration);
  virtual void ReduceMaxHealth(float reductionPercent);
  virtual void Heal(float healAmount);
  float GetHealReductionMultiplier() const;
  virtual void Die();
  float CalculateRaceDamageMultiplier(EUnitRaceType attackerRace) const;

  virtual void ShowDamageEffect(float damage, bool isCritical);
  virtual void ShowDamageText(float damage, bool isCritical);
  virtual engine::Vector2 GetDamageTextOrigin() const { return Position(); }
  // The look of a non-critical number; an enemy kind may colour its numbers otherwise.
  virtual EDamageTextType GetDamageTextType(float /*damage*/) const { return EDamageTextType::Normal; }
  virtual void ShowHealEffect(float amount);
  virtual void ShowHealText(float amount);
  virtual void ShowDebuffText(const std::string& debuffName);
  void ShowDefenseText();
  void ShowEvasionText();

  // --- debuffs (forwarded to the DebuffController; neutral without one) ---
  // The enemy's own refusal of a debuff, asked before every other immunity; none here.
  virtual bool IsDebuffImmune(EDebuffType /*debuffType*/) const { return false; }
  virtual void ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks, float sourceDamage,
                           UnitController* sourceUnit, std::optional<float> fixedDuration = std::nullopt,
                           float effectMultiplier = 1.0f);
  virtual void RemoveDebuff(EDebuffType debuffType);
  bool HasDebuff(EDebuffType debuffType) const;
  int32_t GetDebuffStacks(EDebuffType debuffType) const;

  // --- modifiers ---
  virtual bool CanMove() const;
  virtual bool CanAttack() const;
  float GetMoveSpeedMultiplier() const;
  float GetConfuseSpeedMultiplier() const;
  float GetOutgoingDamageMultiplier() const;
  float GetIncomingDamageMultiplier() const;
  float GetIncomingDamageMultiplierForRace(EUnitRaceType attackerRace) const;
  void ApplyModuleMovementSlowdown(float slowdownPercent);
  void ApplyModuleAttackSlowdown(float slowdownPercent);
  float GetModuleAttackDelayMultiplier() const;
  void ApplyMagicCircleSlowdown(float slowdownPercent);
  void RemoveMagicCircleSlowdown();
  float GetMagicCircleAttackDelayMultiplier() const;
  void SetSkillImmunity(bool knockbackImmune, bool teleportImmune);

  // Class-wide buffs (all enemies at once); EnemyManager ticks them once a frame.
  static bool ApplyGlobalDamageReduction(float reductionPercent, float duration);
  static bool ApplyGlobalMoveSpeedBoost(float boostPercent, float duration);
  static void TickGlobalBuffTimers();
  static float GetGlobalDamageReductionMultiplier();
  static float GetGlobalMoveSpeedBoostMultiplier();
  static void ResetGlobalBuffs();

  // --- knockback and devour ---
  virtual void ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce);
  virtual void MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce);
  // Nothing for an enemy immune to devour or not alive; else the devoured component (added on the
  // first devour) swallows it for `duration` seconds, to be released beside `spitter` + offset.
  virtual void BeginDevour(float duration, engine::Transform* spitter, engine::Vector2 spitOffset);
  virtual void EndDevour(float flightDuration);

  // --- external shield ---
  void GrantExternalShield();
  void StopExternalShieldEffect();
  bool HasExternalShield() const { return _hasExternalShield; }
  EffectInstance* ExternalShieldEffect() const { return _externalShieldEffect.Get(); }

  // --- experience and split marks ---
  void SetExperienceGrant(bool shouldGive) { ShouldGiveExperience = shouldGive; }
  void AddExtraExp(int32_t count) { ExtraExpCount += count; }
  void SetAsSplitEnemy(const std::string& groupID, bool shouldGiveExp);
  void ClearSplitInfo();

  // --- physics body ---
  void CreatePhysicsBody();
  void DestroyPhysicsBody();
  void SetColliderEnabled(bool enabled);
  float GetColliderRadius() const { return _physicsRadius; }
  engine::Vector2 GetColliderCenter() const { return _physicsCenter; }
  void SetColliderRadius(float radius) { SetColliderGeometry(radius, _physicsCenter); }
  void SetColliderGeometry(float radius, engine::Vector2 center);
  const engine::PhysicsBody& PhysicsBodyHandle() const { return _physicsBody; }
  const engine::PhysicsShape& PhysicsShapeHandle() const { return _physicsShape; }

  // --- health bars ---
  void InitializeBossHealthBar();
  void InitializeEliteHealthBar();
  void NotifyHealthChanged();
  void SendBossHealthUpdateEvent();
  void SendEliteHealthUpdateEvent();
  void SendBossHealthDeactivateEvent();
  void SendEliteHealthDeactivateEvent();
  // Tenth of the bar (1..10) and how full that tenth is (0..1).
  static std::pair<int32_t, float> HealthPhaseOf(float currentHealth, float maxHealth);

  // --- skill bridge ---
  IEnemySkill* CurrentSkill() const { return _currentSkill.get(); }
  void InitializeSkill();
  void UpdateSkillTimers();
  void ResetSkillStates();
  void CleanupSkill();
  bool TryActivateFrostAttack();
  bool TryActivateRushAttackSkill();
  void HandleProjectileDetection();
  float GetSkillMoveSpeedMultiplier() const;
  bool IsSkillSlowed() const;
  bool IsSkillActivating() const;
  bool ShouldSkillBlockMovement() const;
  bool IsCurrentSkillImmuneToDebuff(EDebuffType debuffType) const;
  // Queries that hold only for particular skill classes; each answers its default when the enemy's
  // skill is of another class.
  bool IsInSpeedField(const BaseEnemyController* enemy) const;
  float GetSpeedFieldBoostMultiplier() const;
  float GetRushAttackDamageMultiplier() const;
  bool IsGliding() const;
  bool IsTransformed() const;
  float GetDeathTransformDamageMultiplier() const;
  float GetDeathTransformAttackRange() const;
  bool IsAmbushing() const;
  float GetShrinkRebirthAttackRange() const;
  int32_t GetShrinkRebirthCount() const;
  bool IsChromosomeFollower() const;
  bool IsChromosomeCrossPairMergeMain() const;
  BaseEnemyController* GetChromosomeMovePartner() const;
  bool HasMeleeToRangedSwitched() const;
  float GetMeleeToRangedAttackRange() const;
  float GetRockThrowAttackRange() const;
  int32_t GetRockThrowAttackTriggerHash() const;
  bool IsRockThrowMeleePhase() const;
  void OnDiveAttackStartMovingUp();
  void OnDemonCannonFire(bool isLeft);
  void OnRockThrowLaunch(int32_t rockIndex);
  // Evasion-field figures from the row (0 unless the row names that skill).
  float EvasionFieldRadius() const;
  float EvasionChance() const;
  // Where an evasion-field holder opened its field (elsewhere: the enemy's position).
  engine::Vector2 EvasionFieldPosition() const;
  float AreaEvasionFieldRadius() const;
  float AreaEvasionChance() const;
  // The projectile-destruction radius of the enemy's template (default 2).
  float ProjectileDetectionRadius() const { return _projectileDetectionRadius; }
  void SetProjectileDetectionRadius(float radius) { _projectileDetectionRadius = radius; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual engine::Task<> InitializeComponents();
  virtual void Cleanup();
  // After a hit of any damage form added to AccumulatedDamage (the enemies that cannot die);
  // nothing here.
  virtual void OnAccumulatedDamageRaised() {}
  // For stand-ins that become targets without the enemy initialisation (a raid boss's body parts).
  void SetInitializedFlag(bool value) { _isInitialized = value; }
  virtual engine::Vector2 AreaEvasionCenter() const;

  void TakeDamageInternal(float damage, EUnitRaceType attackerRace, bool isCritical, EUnitType attackerUnitType,
                          int32_t attackerMinionId, engine::Vector2 damageSource);
  bool ShouldEvade() const;

 private:
  // A burning enemy's death sets off the deployed Turret's explosion when its option is on.
  void TryTriggerExplosionOnIgniteDeath();
  friend class EnemyDevouredComponent;
  void SetDevouredFlag(bool value) { _isDevoured = value; }
  friend class DebuffController;
  // The kinds its debuff controller holds (DebuffController::ActiveKinds), handed over on every
  // change: a question about a kind whose bit is clear has its neutral answer without asking.
  void SetDebuffKinds(uint32_t kinds) { _debuffKinds = kinds; }
  bool MayHaveDebuff(uint32_t kindBits) const { return (_debuffKinds & kindBits) != 0; }
  // Raises OnVisualsHiddenChanged when the value changes.
  void SetVisualsHiddenFlag(bool value);
  void SetupBaseComponents();
  void RegisterExistingEnemyComponents();
  void ResetToDefaultState();
  void UpdateComponents();
  void HandleForceCleanup();
  void SendHealthUpdate();
  void SyncPhysicsBody();
  float HealthFloor() const;
  float ApplyHighHealthDamageBonus(EUnitType unitType) const;
  float ApplyDebuffedTargetDamageBonus(EUnitType unitType) const;
  float ApplyEliteBossTargetDamageBonus(EUnitType unitType) const;
  float GetMinionEliteBossDamageMultiplier() const;
  float ApplyFullHealthCriticalChipEffect(float damage, EUnitType unitType, bool& isCritical) const;
  float GetRaceEnemyModuleBonus() const;
  float GetEnemyBookDamageBonus() const;
  float ProcessCriticalMaxHealthDamage(bool isCritical, float damage, EUnitType unitType);
  float ProcessProcCriticalDamage(EUnitType unitType);
  float ProcessAllAttackMaxHealthDamage(EUnitType unitType);
  void DealProcDamage(float extra, EUnitType unitType, bool asCritical);
  void PlayDeathEffectAtPosition(engine::Vector2 position);
  float DrawPercent() const;

  std::unique_ptr<IEnemySkill> _currentSkill;
  float _projectileDetectionRadius = 2.0f;
  int32_t _enemyID = 0;
  std::shared_ptr<const EnemyDataSO> _enemyData;
  bool _isInitialized = false;
  int32_t _spawnVersion = 0;
  engine::Ref<engine::Component> _baseController;
  engine::Ref<EnemyManager> _enemyManager;  // found at initialisation
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<DebuffController> _debuffController;
  uint32_t _debuffKinds = 0;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
  float _physicsRadius = DEFAULT_PHYSICS_RADIUS;
  engine::Vector2 _physicsCenter;
  engine::Vector2 _lastSyncedPosition;
  std::vector<IEnemyComponent*> _enemyComponents;
  // The components the per-frame questions ask about, kept with the list (none when absent).
  EnemyStealthComponent* _stealthComponent = nullptr;
  EnemyKnockbackComponent* _knockbackComponent = nullptr;
  void NoteComponent(IEnemyComponent* component);
  // GetEnemyComponent's answers by the asked type's id (engine/core/TypeIndex.h): the component as
  // that type, converted to void*, or null for a kind the enemy lacks. A handful of entries.
  struct CachedComponent {
    uint32_t type = 0;
    void* typed = nullptr;
  };
  std::vector<CachedComponent> _componentCache;
  void RememberComponent(uint32_t type, void* typed);
  BossHealthUpdateEventData _bossHealthEventData;
  bool _bossHealthBarInitialized = false;
  EliteHealthUpdateEventData _eliteHealthEventData;
  bool _eliteHealthBarInitialized = false;
  bool _isUnregistered = false;
  bool _isReturnedToPool = false;
  bool _isBeingDestroyed = false;
  float _movementStopTimer = 0.0f;
  bool _skillKnockbackImmune = false;
  bool _skillTeleportImmune = false;
  bool _hasExternalShield = false;
  enemyeffects::KeptEffect _externalShieldEffect;
  int32_t _externalShieldPlay = 0;  // the shield grant the arriving visual was started for
  float _moduleMovementSlowdown = 0.0f;
  float _moduleAttackSlowdown = 0.0f;
  float _magicCircleMovementSlowdown = 0.0f;
  float _magicCircleAttackSlowdown = 0.0f;
  bool _isDevoured = false;
  bool _areVisualsHidden = false;
  bool _cleanedUp = false;

  static bool _globalDamageReductionActive;
  static float _globalDamageReductionPercent;
  static float _globalDamageReductionTimer;
  static bool _globalMoveSpeedBoostActive;
  static float _globalMoveSpeedBoostPercent;
  static float _globalMoveSpeedBoostTimer;
};

template <class T>
T* BaseEnemyController::AddEnemyComponent() {
  T* component = gameObject()->GetComponent<T>();
  if (component == nullptr) component = gameObject()->AddComponent<T>();
  auto* asEnemyComponent = static_cast<IEnemyComponent*>(component);
  bool listed = false;
  for (IEnemyComponent* existing : _enemyComponents) listed = listed || existing == asEnemyComponent;
  if (!listed) {
    _enemyComponents.push_back(asEnemyComponent);
    std::erase_if(_componentCache, [](const CachedComponent& entry) { return entry.typed == nullptr; });
    RememberComponent(engine::TypeIdOf<T>(), static_cast<void*>(component));
    NoteComponent(asEnemyComponent);
  }
  return component;
}

// An absent kind is remembered too (as null; a later AddEnemyComponent forgets those), since the
// battle asks every enemy for components most of them do not have, every frame.
template <class T>
T* BaseEnemyController::GetEnemyComponent() {
  const uint32_t type = engine::TypeIdOf<T>();
  for (const CachedComponent& entry : _componentCache)
    if (entry.type == type) return static_cast<T*>(entry.typed);
  for (IEnemyComponent* component : _enemyComponents) {
    if (T* typed = dynamic_cast<T*>(component)) {
      RememberComponent(type, static_cast<void*>(typed));
      return typed;
    }
  }
  RememberComponent(type, nullptr);
  return nullptr;
}

}  // namespace game
