#pragma once
// The Marine, the main hero in the centre slot. Each attack fires a volley of pooled bullets
// (MarineProjectileController) along the gun's smoothed aim: `_maxProjectileCount` bullets 0.15
// apart across the aim line, plus two side bullets at +15 and -15 degrees with the auxiliary
// card. The steampack (once a steampack card was taken) fills with attacks and, while it runs for
// `_steampackDuration` attacks, halves the cooldown, adds 1 to the damage modifier, doubles the
// knockback, rupture chance and side bullets per hit, and fires the stimpack template; its state
// is published in one reused SteampackUpdateEventData. The 21 card setters keep their floors.
// Chips and horde buffs are read at start; hero-upgrade bonuses at setup and on every
// HeroUpgradeEventData.
//
// The player drags the Marine sideways along its line (touch 0, else mouse button 0, from a press
// inside its box; x clamped to [-3, 3], the pointer keeping its offset); while dragged it fires
// straight up. The first drag sets "MarineFirstDragCompleted" in the local store (through
// TutorialConstants, which owns the key). Every volley shows a muzzle flash (at most one per
// 0.1 s), plays "MarineAttack" and ejects a casing (effect 1008). At start it waits for the effect
// manager and prewarms 100 bullets per template.
//
// A ModifyAttackSpeed taken while the steampack runs also scales the cooldown saved at its start
// (floor 0.1 s), so the card survives the steampack's end.
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/util/Event.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/EMuzzleEffectType.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/meta/skins/ESkinType.h"
#include "game/core/messages/CardMessages.h"

namespace engine {
class Animator;
class AnimatorController;
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class EffectManager;
class MarineDataSO;
class MarineProjectileController;
class SkinDataSO;
struct HeroUpgradeEventData;
struct StageCompletedMessage;
struct GameOverEventData;
struct PunchKingGameOverEventData;

struct MuzzleEffectData {
  EMuzzleEffectType muzzleType = EMuzzleEffectType::None;
  engine::Ref<engine::GameObject> effectObject;
};

class MarineController : public UnitController {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr std::array<float, 2> AuxiliaryAngles{15.0f, -15.0f};
  static constexpr float BULLET_SPACING = 0.15f;
  static constexpr float MUZZLE_OFFSET = 0.2f;
  static constexpr float AUXILIARY_MUZZLE_OFFSET = 0.1f;
  static constexpr float GUN_MIN_ANGLE = 10.0f;
  static constexpr float GUN_MAX_ANGLE = 170.0f;
  static constexpr int32_t PREWARM_COUNT = 100;
  static constexpr int32_t FIXED_STEAMPACK_DURATION = 140;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr int32_t GUIDE_POLL_MS = 100;
  static constexpr const char* ATTACK_SOUND = "MarineAttack";

  // --- the unit base ---
  EUnitType UnitType() const override { return EUnitType::Marine; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  // The Marine may also fire while dragged; the cooldown is tested in ExecuteAttack.
  bool CanAttack() const override { return IsAlive(); }
  EUnitRaceType UnitRace() const override;
  bool CanDetectStealth() const override { return false; }
  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  DamageResult CalculateCurrentDamage(float percentageModifiers, float additionalDamage,
                                      engine::Vector2 targetPosition) override;

  const std::shared_ptr<const MarineDataSO>& MarineData() const { return _marineData; }

  // --- card setters ---
  void ModifyProjectileCount(int32_t amount);
  void ModifyDamageMultiplier(float change);
  void ModifyPenetration(int32_t amount);
  void ModifyProjectileSpeed(float change);
  void EnableAuxiliaryProjectiles() { _hasAuxiliaryProjectiles = true; }
  void EnableKnockback(float force);
  void EnableStormTriggerOnKill() { _triggerStormOnKill = true; }
  void ModifyAttackSpeed(float fraction);
  void EnableSteampackEffect();
  void DecreaseSteampackTrigger();
  void IncreaseSteampackDuration();
  void ModifyBasicPenetration(int32_t value) { _basicPenetrationBonus += value; }
  void EnableExplosionOnHit(float percent);
  void EnableAuxiliaryOnHit(int32_t count);
  void ModifyExplosionRadius(float percent) { _explosionRadiusMultiplier += percent / 100.0f; }
  void AddProjectileReflection(int32_t count) { _reflectionCount += count; }
  void ChangeDamageTypeToMachine() { _damageTypeIsMachine = true; }
  void ChangeDamageTypeToNature() { _damageTypeIsNature = true; }
  void IncreaseExplosionDamageAndChance(float value);
  void EnableRuptureOnHit(float percent);
  void EnableDisruptOnHit(float percent);

  // A kill's steampack charge (chip): the nearest integer, halves to even.
  void AddSteampackCharge(float charge);

  // --- state and the next volley's values ---
  bool IsSteampackActive() const { return _steampackActive; }
  bool IsSteampackCardSelected() const { return _steampackCardSelected; }
  bool IsMoving() const { return CurrentState() == EUnitState::Moving; }
  bool IsDragging() const { return _isDragging; }
  bool CanMove() const;
  float CurrentDamageMultiplier() const { return _damageMultiplier; }
  int32_t MaxProjectileCount() const { return _maxProjectileCount; }
  int32_t PenetrationCount() const { return _penetrationCount; }
  float ProjectileSpeed() const { return _projectileSpeed; }
  int32_t SteampackTriggerCount() const { return _steampackTriggerCount; }
  int32_t SteampackDuration() const { return _steampackDuration; }
  int32_t SteampackRemainingAttacks() const { return _steampackRemainingAttacks; }
  int32_t AttackCount() const { return _attackCount; }
  int32_t ReflectionCount() const { return _reflectionCount; }
  bool HasAuxiliaryProjectiles() const { return _hasAuxiliaryProjectiles; }
  int32_t GetCurrentBasicPenetration() const {
    return engine::SaturateToInt32(int64_t{_penetrationCount} + _basicPenetrationBonus);
  }
  EUnitRaceType GetCurrentAttackerRace() const;
  float GetCurrentExplosionChance() const { return _explosionChance + _explosionChanceBonus / 100.0f; }
  float GetCurrentExplosionDamageMultiplier() const {
    return _explosionDamageMultiplier * (1.0f + _explosionDamageBonus / 100.0f);
  }
  int32_t GetCurrentAuxiliaryOnHitCount() const { return _steampackActive ? _auxiliaryOnHitCount * 2 : _auxiliaryOnHitCount; }
  float GetCurrentRuptureChance() const { return _steampackActive ? _ruptureChance * 2.0f : _ruptureChance; }
  float GetCurrentKnockbackForce() const { return _steampackActive ? _knockbackForce * 2.0f : _knockbackForce; }
  float GetHeroEnhancedDamageMultiplier(bool isSteampack) const;
  float GetHeroEnhancedCriticalRate(bool isSteampack) const;
  float GetHeroEnhancedCriticalDamage(bool isSteampack) const;
  // True while the skin manager lists a skin skill placed for that hero.
  bool HasEquippedSkillForUnit(EUnitType unitType) const;
  // The worn weapon skin's hit effect for the Marine's bullets; None keeps the default (and in Ark mode).
  EEffectType SkinHitEffectType() const { return _skinHitEffectType; }
  // Takes up a worn weapon skin (none: the Marine's own gun): the bullet templates, the in-battle
  // gun sprite, the muzzle looks and the hit effect; what the skin leaves empty stays as it is.
  void ApplyWeaponSkin(const std::shared_ptr<SkinDataSO>& weapon);
  // Takes up a worn hero skin's animator (none: the Marine's own).
  void ApplyHeroSkin(const std::shared_ptr<SkinDataSO>& hero);
  // A skin worn during the battle: its type's look is taken up again; other types change nothing.
  void OnSkinEquippedHandler(int32_t skinId, ESkinType type);
  // A skin ranked up during the battle: the look stays as it is.
  void OnSkinRankUpHandler(int32_t skinId, int32_t newRank);
  // The skins taken up (none: the Marine's own look).
  const std::shared_ptr<SkinDataSO>& CurrentWeaponSkin() const { return _currentWeaponSkin; }
  const std::shared_ptr<SkinDataSO>& CurrentHeroSkin() const { return _currentHeroSkin; }
  engine::Vector2 CurrentGunDirection() const { return _currentGunDirection; }
  engine::Vector2 CurrentTargetDirection() const { return _currentTargetDirection; }
  float GunAngle() const;
  // The bullet template of the next volley (stimpack while the steampack runs).
  Template CurrentProjectileTemplate() const { return _steampackActive ? _stimpackProjectilePrefab : _normalProjectilePrefab; }
  int32_t VolleyCount() const { return _volleyCount; }
  int32_t BulletCount() const { return _bulletCount; }

  // --- presentation (set by the template) ---
  Template _normalProjectilePrefab;
  Template _stimpackProjectilePrefab;
  engine::Ref<engine::GameObject> _steampackLoopEffectObject;
  engine::Ref<engine::Transform> _gunPivot;
  engine::Ref<engine::SpriteRenderer> _weaponSpriteRenderer;  // the gun; a weapon skin shows its in-battle icon here
  engine::Ref<engine::Transform> _muzzleTransform;
  engine::Ref<engine::Animator> _animator;
  std::vector<MuzzleEffectData> _muzzleEffectList;
  float _muzzleEffectMinInterval = 0.1f;
  float _gunRotationSpeed = 5.0f;
  engine::Vector2 _colliderSize{1.0f, 1.0f};  // the touch box, centred on the Marine
  engine::GameObject* MuzzleEffectObject(EMuzzleEffectType type) const;
  EMuzzleEffectType CurrentNormalMuzzleType() const { return _currentNormalMuzzleType; }
  EMuzzleEffectType CurrentStimpackMuzzleType() const { return _currentStimpackMuzzleType; }

  // --- drag (the engine's input each frame; public for the screens that end a drag) ---
  void StartDrag(engine::Vector2 pointerWorldPosition);
  void UpdateDrag();
  void EndDrag();
  // Volley presentation.
  void PlayAttackEffects(engine::Vector2 direction);
  void PlayMuzzleEffect(engine::Vector2 direction);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController* target) override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void SetupComponents() override;
  bool SteampackFlag() const override { return _steampackActive; }

  // The horde buffs of a horde stage (buff id -> active) and the effect values they read.
  void ApplyHordeBuffs(float& range);
  void ApplyChipEffects();

 private:
  // Steampack.
  void CountAttackForSteampack();
  void ActivateSteampack();
  void DeactivateSteampack();
  void ShowSteampackLoop(bool visible);
  void PublishSteampackState();
  // Volleys.
  void FireVolley(engine::Vector2 effectDirection, engine::Vector2 bulletDirection);
  void CreateMainProjectile(int32_t index, int32_t count, engine::Vector2 direction, int32_t batchId);
  void CreateAuxiliaryProjectiles(engine::Vector2 baseDirection);
  MarineProjectileController* TakeProjectile(const char* poolMissingLog);
  Template EnsureProjectileTemplate();
  DamageResult CalculateProjectileDamage();
  engine::Vector2 MuzzlePosition() const;
  void SetTargetDirection(engine::Vector2 direction);
  void UpdateGunRotation();
  void PlayAttackSound();
  // Drag.
  void HandleDragInput();
  bool IsUIBlockingInput() const;
  bool PointerWorldPosition(engine::Vector2& world) const;
  bool InsideCollider(engine::Vector2 world) const;
  void HandleFirstDragCompleted();
  // The first-drag guide: shown once the first tutorial block's overlay has come and gone, for as
  // long as the Marine has never been dragged on this device.
  engine::Task<> ShowMarineGuideAfterTutorialAsync();
  void ShowMarineGuideIfFirstTime();
  // The guide teaches a battle in play: it goes when the battle ends (cleared, lost or left) or the
  // Marine goes, so it never stays over a result screen when no drag came.
  void HideMarineGuide();
  void OnStageCompleted(const StageCompletedMessage& message);
  void OnGameOver(const GameOverEventData& message);
  void OnPunchKingGameOver(const PunchKingGameOverEventData& message);
  void SetMovingAnimation(bool moving);
  void SetupGunPivot();
  void SetupMovementBounds();
  // Start.
  engine::Task<> InitializeEffectManager();
  void InitializeMuzzleEffectDictionary();
  engine::Task<> PrewarmProjectilePools();
  void ReadHeroUpgradeBonuses();
  void OnHeroUpgrade(const HeroUpgradeEventData& message);
  // The hero upgrades and the battle's end (for the guide), on the main broker.
  void SubscribeToHeroUpgrades();
  void UnsubscribeFromHeroUpgrades();

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::shared_ptr<const MarineDataSO> _marineData;
  float _projectileSpeed = 0.0f;
  int32_t _maxProjectileCount = 1;
  float _damageMultiplier = 1.0f;
  int32_t _penetrationCount = 0;
  bool _isDragging = false;
  engine::Vector2 _dragStartPosition;
  engine::Vector2 _originalPosition;
  float _minX = -3.0f;
  float _maxX = 3.0f;
  float _fixedY = 0.0f;
  engine::Vector2 _currentTargetDirection{0.0f, 1.0f};
  engine::Vector2 _currentGunDirection{0.0f, 1.0f};
  float _lastYRotation = 0.0f;
  std::map<EMuzzleEffectType, engine::Ref<engine::GameObject>> _muzzleEffectDictionary;
  // The looks before any skin, restored when a skin is taken off.
  Template _defaultNormalProjectilePrefab;
  Template _defaultStimpackProjectilePrefab;
  std::shared_ptr<const engine::AnimatorController> _defaultAnimatorController;
  bool _skinDefaultsKept = false;
  // Notes the looks before any skin (once).
  void BackupDefaultSettings();
  std::shared_ptr<engine::Sprite> _defaultWeaponSprite;
  std::shared_ptr<SkinDataSO> _currentWeaponSkin;
  std::shared_ptr<SkinDataSO> _currentHeroSkin;
  EEffectType _skinHitEffectType = EEffectType::None;
  std::vector<engine::EventSubscription> _skinSubscriptions;
  EMuzzleEffectType _currentNormalMuzzleType = EMuzzleEffectType::Basic;
  EMuzzleEffectType _currentStimpackMuzzleType = EMuzzleEffectType::BasicStimpack;
  engine::Ref<EffectManager> _effectManager;
  float _lastMuzzleEffectTime = 0.0f;
  bool _hasMuzzleFlashed = false;
  bool _hasAuxiliaryProjectiles = false;
  bool _triggerStormOnKill = false;
  bool _hasKnockback = false;
  float _knockbackForce = 0.0f;
  int32_t _basicPenetrationBonus = 0;
  bool _explosionOnHitEnabled = false;
  float _explosionChance = 0.0f;
  float _explosionDamageMultiplier = 3.0f;
  bool _auxiliaryOnHitEnabled = false;
  int32_t _auxiliaryOnHitCount = 1;
  float _explosionRadiusMultiplier = 1.0f;
  int32_t _reflectionCount = 0;
  bool _damageTypeIsMachine = false;
  bool _damageTypeIsNature = false;
  float _explosionDamageBonus = 0.0f;
  float _explosionChanceBonus = 0.0f;
  bool _ruptureOnHitEnabled = false;
  float _ruptureChance = 0.0f;
  bool _disruptOnHitEnabled = false;
  float _disruptChance = 0.0f;
  bool _steampackActive = false;
  bool _steampackCardSelected = false;
  int32_t _attackCount = 0;
  int32_t _steampackTriggerCount = 450;
  int32_t _steampackDuration = 70;
  int32_t _steampackRemainingAttacks = 0;
  float _steampackDamageBonus = 1.0f;
  float _originalBaseCooldown = 0.0f;
  SteampackUpdateEventData _steampackEventData;
  float _heroDamageBonus = 0.0f;
  float _heroCritRateBonus = 0.0f;
  float _heroCritDamageBonus = 0.0f;
  float _heroSteampackCritRateBonus = 0.0f;
  float _heroSteampackCritDamageBonus = 0.0f;
  bool _subscribedToHeroUpgrades = false;
  int32_t _volleyCount = 0;
  int32_t _bulletCount = 0;
};

}  // namespace game
