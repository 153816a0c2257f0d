#pragma once
// The Vordan during a battle: a scene component on the structure's object that
// BaseSystemManager creates and initialises. It holds the health (with the maximum computed at
// most once a frame), the shield, the timed immunity and the Ark module charges, runs the damage
// pipeline every enemy attack goes through, heals, freezes, keeps the minion damage-reduction
// buff, reports melee enemies touching it, and raises OnBaseDestroyed when the health reaches 0.
// While stage 2002 is still locked (the first stage never cleared) a lethal hit restores the
// health to min(1500, maximum) instead.
//
// The upgrade, skill, skin, chip, Ark and horde values come through CurrentModifiers(): each is
// neutral while its feature is absent. A heal never raises a fallen structure. Message records
// are reused for every publish. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/battle/vordan/VordanSkillController.h"
#include "game/battle/vordan/VordanSkinSkillController.h"
#include "game/meta/chips/EChipEffectType.h"

namespace engine {
class SpriteRenderer;
}

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class BaseDataSO;
class BaseEnemyController;
class EffectInstance;
struct AppliedChipEffect;
struct EnemyDiedMessage;

// The breakdown of the Vordan's health and damage reduction for display.
struct VordanStatsData {
  float baseHealth = 0.0f;
  float baseDamageReduction = 0.0f;
  float upgradeHealth = 0.0f;
  float skillHealth = 0.0f;
  float upgradeDamageReduction = 0.0f;
  float skillDamageReduction = 0.0f;
  float chipHealth = 0.0f;
  float chipDamageReduction = 0.0f;
  float skinHealth = 0.0f;
  float totalHealth = 0.0f;
  float totalDamageReduction = 0.0f;
};

// What the lobby features add to the Vordan in this battle; every value is neutral by default.
struct VordanModifiers {
  bool isArkMode = false;
  float arkVordanHealth = 0.0f;            // the whole maximum health in Ark mode
  float arkDamageReductionPercent = 0.0f;  // added to the percent part in Ark mode
  float upgradeHealthIncrease = 0.0f;      // 0 while the upgrade feature is locked
  float skillHealthBonusPercent = 0.0f;    // the skills' share of the upgrade increase (display only)
  float upgradeDamageReduction = 0.0f;     // flat, 0 while the upgrade feature is locked
  float skillDamageReductionPercent = 0.0f;  // of the flat upgrade reduction, 0 while locked
  float chipHealth = 0.0f;                 // the VordanDefense chip value
  float chipDamageReduction = 0.0f;        // its sub-value (flat)
  float chipCriticalDefensePercent = 0.0f;
  float skinMaxHealthBonus = 0.0f;
  std::optional<float> hordeHealthPercent;  // the horde dungeon's VordanHealthPercent buff
  float dodgeChancePercent = 0.0f;          // 0 while the DodgeChance skill is locked
  bool isPunchKingMode = false;
};

class BaseController : public engine::Component, public engine::PhysicsTriggerCallback {
 public:
  static constexpr float FIRST_STAGE_GUARD_HEALTH = 1500.0f;
  static constexpr int32_t FIRST_STAGE_GUARD_STAGE_ID = 2002;
  static constexpr float DEFAULT_DETECTION_RANGE = 15.0f;
  static constexpr const char* IMMUNE_TEXT_KEY = "vordan_immune";
  static constexpr const char* TUTORIAL_EXTRA_KEY = "tutorial_extra";
  static constexpr const char* TUTORIAL_EVENT = "tutorial_63";
  // The chip shock waves: their spacing, reach and front speed, and their share of the base
  // attack power.
  static constexpr int32_t VORDAN_WAVE_INTERVAL_MS = 500;
  static constexpr float VORDAN_WAVE_RANGE = 12.0f;
  static constexpr float VORDAN_WAVE_SPEED = 12.0f;
  static constexpr float VORDAN_WAVE_DAMAGE_SHARE = 0.25f;

  // Computes the maximum health, fills the health, creates the trigger body and announces the
  // structure (BaseEventData, then BaseDamageEventData with Damage 0). Complete on return.
  engine::Task<> InitializeAsync(std::shared_ptr<const BaseDataSO> baseData);

  // The damage pipeline; inert once fallen or before initialisation.
  void TakeDamage(float damage, BaseEnemyController* attacker = nullptr, bool ignoreImmunity = false,
                  bool ignoreDamageReduction = false, float maxHealthReduction = 0.0f,
                  bool ignoreReflectShield = false);
  void Heal(float amount);
  void SetShield(float shieldAmount);
  void ReduceMaxHealth(float amount);
  bool ApplyFreeze(float duration);
  bool ApplyMinionDamageReductionBuff(float reductionPercent, float duration);
  void ApplyModuleImmunity(int32_t charges);
  void ApplyVordanSkinImmunity(float duration);
  // The fall. Until the first stage is cleared the guard restores health instead, for the pause
  // screen's exit too: a new player's first battle ends only in its clear.
  void DestroyBase();
  void RegisterMeleeContactingEnemy(BaseEnemyController* enemy);
  void UnregisterMeleeContactingEnemy(BaseEnemyController* enemy);

  float GetHealthPercentage() const;
  float HealthRatio() const { return GetHealthPercentage(); }
  float MaxHealth() const;
  bool IsAlive() const { return CurrentHealth > 0.0f; }
  engine::Vector2 Position() const;
  float DetectionRange() const;
  bool IsFrozen() const { return _isFrozen; }
  bool IsImmune() const { return _isImmune; }
  bool IsInitialized() const { return _isInitialized; }
  float CurrentHealth = 0.0f;
  float CurrentShield = 0.0f;
  float MaxShield = 0.0f;
  const std::shared_ptr<const BaseDataSO>& BaseData() const { return _baseData; }
  int32_t ModuleImmunityCharges() const { return _moduleImmunityCharges; }
  VordanStatsData GetDetailedStats() const;
  const engine::PhysicsShape& PhysicsShape() const { return _physicsShape; }
  VordanSkillController* SkillController() const { return _vordanSkillController.Get(); }
  VordanSkinSkillController* SkinSkillController() const { return _vordanSkinSkillController.Get(); }

  // --- chip reactions ---
  // (health bonus, flat reduction) of the VordanDefense chips; (0, 0) in the Ark mode.
  std::pair<float, float> GetChipVordanDefenseBonus() const;
  // The VordanCriticalDefense percent for the health right now.
  float GetChipVordanCriticalDefenseBonus() const;
  int32_t ReflectShieldCharges() const { return _reflectShieldCharges; }
  size_t MeleeContactingEnemyCount() const { return _meleeContactingEnemies.size(); }
  // Shock waves started in this battle.
  int32_t VordanWaveCount() const { return _vordanWaveCount; }

  engine::Event<BaseController*> OnBaseDestroyed;

  // The definition used when the object was placed in a scene by hand.
  void SetDefaultBaseData(std::shared_ptr<const BaseDataSO> data) { _defaultBaseData = std::move(data); }
  void SetSpriteRenderer(engine::SpriteRenderer* renderer) { _spriteRenderer = renderer; }
  // The collision outline: a capsule (default) or a box.
  void SetCapsuleOutline(engine::CapsuleGeometry geometry) {
    _baseCapsuleGeometry = geometry;
    _isCapsuleBase = true;
  }
  void SetBoxOutline(engine::Vector2 size, engine::Vector2 offset) {
    _baseBoxSize = size;
    _baseBoxOffset = offset;
    _isCapsuleBase = false;
  }
  // The dodge roll's source (the engine's shared one by default).
  void UseRandom(engine::Random& random) { _random = &random; }

  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // What the lobby features add right now (neutral by default).
  virtual VordanModifiers CurrentModifiers() const;
  // Whether stage 2002 is still locked (the first-stage guard); false without the unlock manager.
  virtual bool IsFirstStageGuardActive();
  // Attacker facts: alive, a boss (never dodged).
  virtual bool IsAttackerAlive(const BaseEnemyController& attacker) const;
  virtual bool IsBossAttacker(const BaseEnemyController& attacker) const;
  // The chip effects socketed for the Vordan plus the global ones (none without the chip manager
  // and in the Ark mode).
  virtual const std::vector<AppliedChipEffect>& VordanChipEffects() const;

 private:
  float ComputeMaxHealth() const;
  float ApplyDamageReduction(float damage, const VordanModifiers& modifiers);
  bool CheckAndApplyDodgeChance(const VordanModifiers& modifiers);
  void SetImmuneState(bool immune, float duration);
  void CreatePhysicsBody();
  void DestroyPhysicsBody();
  void Announce();
  void ShowImmuneText();
  void PublishHeal(float amount);
  void OnEnemyKilled(const EnemyDiedMessage& message);
  void AttachDevices();
  float SumChipValue(EChipEffectType effectType, bool subValue) const;
  void InitializeReflectShield();
  bool CheckAndApplyReflectShield(BaseEnemyController* attacker);
  void CheckAndTriggerImmunity();
  void CheckAndTriggerVordanWaves();
  engine::Task<> FireVordanWaveAsync(int32_t delayMs);
  engine::Task<> VordanWaveHitAsync(engine::Ref<BaseEnemyController> enemy, int32_t spawnVersion, int32_t delayMs);
  void TickTemplerContactLightning();
  void TryTemplerContactLightning(BaseEnemyController* enemy);
  engine::Task<> ShowTutorialExtraMessageAsync();
  engine::Task<> StartFrostEffectAsync();
  void StopFrostEffect();
  engine::Task<> PlayDissolveAsync();
  void CleanupController();

  std::map<float, bool> _immunityThresholdsTriggered;
  bool _isImmune = false;
  float _immunityEndTime = 0.0f;
  BaseImmunityChangedMessage _baseImmunityChangedMessage;
  int32_t _reflectShieldCharges = 0;
  bool _hasReflectShieldInitialized = false;
  float _lastHealthPercentageCheckpoint = 100.0f;
  float _templerContactLightningCooldownEnd = 0.0f;
  std::vector<engine::Ref<BaseEnemyController>> _meleeContactingEnemies;
  int32_t _vordanWaveCount = 0;
  int32_t _moduleImmunityCharges = 0;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::shared_ptr<const BaseDataSO> _baseData;
  mutable float _cachedMaxHealth = 0.0f;
  mutable int32_t _maxHealthCacheFrame = -1;
  float _maxHealthReduction = 0.0f;
  bool _isInitialized = false;
  std::shared_ptr<const BaseDataSO> _defaultBaseData;
  engine::CapsuleGeometry _baseCapsuleGeometry{{-2.6f, 0.2f}, {2.6f, 0.2f}, 0.75f};
  engine::Vector2 _baseBoxSize{6.56f, 1.94f};
  engine::Vector2 _baseBoxOffset{};
  bool _isCapsuleBase = true;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::Ref<VordanSkillController> _vordanSkillController;
  engine::Ref<VordanSkinSkillController> _vordanSkinSkillController;
  bool _isFrozen = false;
  float _frozenTimer = 0.0f;
  engine::Ref<EffectInstance> _frostEffect;
  int32_t _frostEffectPlay = 0;
  float _minionDamageReductionPercent = 0.0f;
  float _minionDamageReductionEndTime = 0.0f;
  BaseEventData _baseEventData;
  BaseDamageEventData _baseDamageEventData;
  BaseHealEventData _baseHealEventData;
  ShieldDamageEventData _shieldDamageEventData;
  ShieldHealEventData _shieldHealEventData;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
  engine::Random* _random = nullptr;
  bool _subscribed = false;
};

}  // namespace game
